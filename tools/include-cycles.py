#!/usr/bin/env python3
"""Prints the include cycles of the layers, largest first.

A unit is a header with the source of the same name beside it (engine/FlxG.h and
engine/FlxG.cpp); a unit reaches another when one of its files includes one of the other's,
every #include "..." read from the repository root. A cycle is a set of units each of which
reaches every other (a strongly connected component of more than one unit).

    tools/include-cycles.py            # sizes and layers of every cycle
    tools/include-cycles.py --units    # and the units of each
"""
import collections
import os
import re
import sys

LAYERS = ["runtime", "platform", "engine", "modloader", "source"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_graph(root):
    files = {}
    for layer in LAYERS:
        for folder, _, names in os.walk(os.path.join(root, layer)):
            for name in names:
                if os.path.splitext(name)[1] in (".h", ".hpp", ".inl", ".cpp"):
                    path = os.path.relpath(os.path.join(folder, name), root)
                    with open(os.path.join(root, path), errors="replace") as text:
                        files[path] = [m.group(1) for m in map(INCLUDE.match, text) if m]
    graph = collections.defaultdict(set)
    for path, includes in files.items():
        unit = os.path.splitext(path)[0]
        graph[unit]
        for header in includes:
            if header in files and os.path.splitext(header)[0] != unit:
                graph[unit].add(os.path.splitext(header)[0])
    return graph


def cycles(graph):
    # Tarjan's strongly connected components, without recursion.
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    for start in graph:
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, successors = work[-1]
            step = next(successors, None)
            if step is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[unit])
                if low[unit] == index[unit]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == unit:
                            break
                    if len(component) > 1:
                        found.append(sorted(component))
            elif step not in index:
                index[step] = low[step] = len(index)
                stack.append(step)
                on_stack.add(step)
                work.append((step, iter(sorted(graph[step]))))
            elif step in on_stack:
                low[unit] = min(low[unit], index[step])
    return sorted(found, key=len, reverse=True)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    for component in cycles(read_graph(root)):
        layers = collections.Counter(unit.split("/")[0] for unit in component)
        print(len(component), "units:", ", ".join(f"{layer} {count}" for layer, count in layers.items()))
        if "--units" in sys.argv[1:]:
            for unit in component:
                print("   ", unit)


if __name__ == "__main__":
    main()
