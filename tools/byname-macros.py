#!/usr/bin/env python3
"""Rewrites by-name registration lines into the RT_ member macros of runtime/Reflect.h.

    c.field("x", &FlxObject::x);                              -> RT_FIELD(c, x);
    c.property("x", &FlxObject::x, nullptr, &FlxObject::set_x); -> RT_PROPERTY_SET(c, x);
    c.method("kill", &FlxBasic::kill);                        -> RT_METHOD(c, kill);

A line is rewritten only when it is one whole call whose name equals the C++ member and whose
class is the class being registered (the RT_REGISTER type, the describe builder's class, or a
local alias of it), so the macro expands to the very expression it replaces. Every other line is
left as written. Run it on files or folders after a merge brings in lines in the old form:

    tools/byname-macros.py engine source platform
"""
import os
import re
import sys

NAME = r"[A-Za-z_][A-Za-z0-9_]*"
QUAL = r"[A-Za-z_][A-Za-z0-9_:<>, ]*"

BLOCK_REGISTER = re.compile(r"RT_REGISTER\(\s*(" + QUAL + r")\s*,")
BLOCK_DESCRIBE = re.compile(r"describe\(\s*(?:::)?rt::ClassBuilder<\s*(" + QUAL + r")\s*>\s*&\s*c\s*\)")
ALIAS = re.compile(r"^\s*using\s+(" + NAME + r")\s*=\s*(" + QUAL + r")\s*;")

# (call, argument pattern with {q} for the class and {n} for the name, macro)
FORMS = [
    ("field", r"&{q}::{n}", "RT_FIELD"),
    ("property", r"&{q}::{n},\s*&{q}::get_{n},\s*&{q}::set_{n}", "RT_PROPERTY"),
    ("property", r"&{q}::{n},\s*&{q}::get_{n},\s*nullptr", "RT_PROPERTY_GET"),
    ("property", r"&{q}::{n},\s*nullptr,\s*&{q}::set_{n}", "RT_PROPERTY_SET"),
    ("computed", r"&{q}::get_{n},\s*&{q}::set_{n}", "RT_COMPUTED"),
    ("computed", r"&{q}::get_{n}", "RT_COMPUTED_GET"),
    ("computed", r"nullptr,\s*&{q}::set_{n}", "RT_COMPUTED_SET"),
    ("method", r"&{q}::{n}", "RT_METHOD"),
    ("staticField", r"&{q}::{n}", "RT_STATIC"),
    ("staticProperty", r"&{q}::{n},\s*&{q}::get_{n},\s*&{q}::set_{n}", "RT_STATIC_PROPERTY"),
    ("staticProperty", r"&{q}::{n},\s*&{q}::get_{n},\s*nullptr", "RT_STATIC_PROPERTY_GET"),
    ("staticProperty", r"&{q}::{n},\s*nullptr,\s*&{q}::set_{n}", "RT_STATIC_PROPERTY_SET"),
    ("staticMethod", r"&{q}::{n}", "RT_STATIC_METHOD"),
]

CALL = re.compile(r"^(\s*)c\.(" + NAME + r')\("(' + NAME + r')",\s*(.*)\);(\s*//.*)?$')


def last_component(qualified):
    qualified = re.sub(r"<.*>", "", qualified).strip()
    return qualified.split("::")[-1]


def convert_line(line, names):
    m = CALL.match(line.rstrip("\n"))
    if not m:
        return line
    indent, call, name, args, comment = m.group(1), m.group(2), m.group(3), m.group(4).strip(), m.group(5) or ""
    for qualifier in names:
        q = re.escape(qualifier)
        for form_call, pattern, macro in FORMS:
            if form_call != call:
                continue
            if re.fullmatch(pattern.format(q=q, n=re.escape(name)), args):
                return f"{indent}{macro}(c, {name});{comment}\n"
    return line


def convert_text(text):
    out = []
    names = []  # spellings of the class being registered
    for line in text.splitlines(keepends=True):
        block = BLOCK_REGISTER.search(line) or BLOCK_DESCRIBE.search(line)
        if block and "#define" not in line:
            cls = block.group(1).strip()
            names = sorted({cls, last_component(cls)}, key=len, reverse=True)
        alias = ALIAS.match(line)
        if alias and names and last_component(alias.group(2)) in {last_component(n) for n in names}:
            names = names + [alias.group(1)]
        out.append(convert_line(line, names) if names else line)
    return "".join(out)


def files(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, _, found in os.walk(path):
                for f in sorted(found):
                    if f.endswith((".cpp", ".h")):
                        yield os.path.join(root, f)
        else:
            yield path


def main(argv):
    changed = 0
    for path in files(argv[1:] or ["engine", "source", "platform", "runtime"]):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new = convert_text(text)
        if new != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
            changed += 1
    print(f"{changed} files rewritten")


if __name__ == "__main__":
    main(sys.argv)
