// How the cost of one overlap query over a group grows with the group's size: FlxG.overlap
// through the collision tree against a plain all-pairs loop over the same boxes (the peer).
// The boxes keep one density (about 1,000 px² of world per box) at every size, so the number
// of overlapping pairs grows like the count and only the search itself can grow faster.
// Two tree settings are measured: the engine's default of 6 world divisions, and divisions
// grown with the world so that the leaves are 64 px at every size, which is what a game sets
// for a big world. The world's bounds are the boxes' square rounded up to 64 px times a power
// of two, so the scaled tree has leaves of one size over the same density at every count
// (the tree makes no node where there is no box). With the default the leaves grow with the
// world and the work with them: the counters give the nodes, list items and box tests of one
// query, measured outside the timing. The scaled setting runs once with a callback that counts
// the pairs and once with none, the answer alone (the query then holds no object), and once
// more with the callback over boxes of the same sizes and density that lie apart, one to a
// cell of a grid, so that the callback never runs, as in most frames of a game. Every
// benchmark is warm (the pools are full) and repeated, interleaved at random; the ratios are of
// the medians.
// After the table it prints t(10n)/t(n) of thread-CPU times (and of wall times) beside the
// n log n and n² ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/group/FlxTypedGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxLinkedList.h"
#include "engine/system/FlxQuadTree.h"

using zazovu::FlxBasic;
using zazovu::FlxG;
using zazovu::FlxObject;

namespace {

struct Box {
    double x, y, width, height;
};

struct Scene {
    // The boxes lie in [0, side)²; the world is [0, world)².
    double side = 0;
    double world = 0;
    std::vector<Box> boxes;
    rt::Ref<zazovu::group::FlxTypedGroup<FlxBasic>> group;
};

// The same boxes for a count in every benchmark of the run; `apart`, each in a cell of its own.
const Scene& sceneOf(int count, bool apart = false) {
    static std::map<std::pair<int, bool>, Scene> scenes;
    auto& scene = scenes[{count, apart}];
    if (scene.group) return scene;
    const double cell = std::sqrt(1000.0);
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    scene.side = apart ? columns * cell : std::sqrt(1000.0 * count);
    scene.world = 64 * std::exp2(std::ceil(std::log2(scene.side / 64)));
    std::mt19937 random(count);
    std::uniform_real_distribution<double> size(8, 24), place(0, scene.side - 24), inCell(0, 1);
    scene.group = rt::make<zazovu::group::FlxTypedGroup<FlxBasic>>();
    for (int i = 0; i < count; ++i) {
        Box box{place(random), place(random), size(random), size(random)};
        if (apart) {
            // Short of the cell's far edges by a pixel: no two boxes meet.
            box.x = (i % columns) * cell + inCell(random) * (cell - 1 - box.width);
            box.y = (i / columns) * cell + inCell(random) * (cell - 1 - box.height);
        }
        scene.boxes.push_back(box);
        scene.group->add(rt::make<FlxObject>(box.x, box.y, box.width, box.height));
    }
    return scene;
}

// The tree splits a node while it is wider than floor(world / divisions): world / 64
// divisions stop the splitting at leaves of exactly 64 px.
rt::Int scaledDivisions(const Scene& scene) { return static_cast<rt::Int>(scene.world / 64); }

double leafSide(double side, rt::Int divisions) {
    double limit = std::floor(side / divisions), size = side;
    while (size > limit) size /= 2;
    return size;
}

struct Work {
    int64_t nodes = 0, items = 0, tests = 0;
};

// The tree a query builds, walked before it runs: its nodes, the items of their lists and
// the box tests the run makes (each item against those after it in the same node).
Work workOf(const Scene& scene) {
    using zazovu::system::FlxQuadTree;
    Work work;
    FlxQuadTree::divisions = FlxG::worldDivisions;
    auto root = FlxQuadTree::recycle(0, 0, scene.world, scene.world);
    root->load(scene.group);
    std::vector<FlxQuadTree*> pending = {root.get()};
    while (!pending.empty()) {
        FlxQuadTree* node = pending.back();
        pending.pop_back();
        ++work.nodes;
        int64_t held = 0;
        for (auto* item = node->_headA.get(); item && item->object; item = item->next.get()) ++held;
        work.items += held;
        work.tests += held * (held - 1) / 2;
        for (auto* child : {&node->_northWestTree, &node->_northEastTree, &node->_southEastTree, &node->_southWestTree})
            if (*child) pending.push_back(child->get());
    }
    root->destroy();
    return work;
}

void runTree(benchmark::State& state, bool scaled, bool notified = true, bool apart = false) {
    const Scene& scene = sceneOf(static_cast<int>(state.range(0)), apart);
    FlxG::worldBounds = zazovu::math::FlxRect::get(0, 0, scene.world, scene.world);
    FlxG::worldDivisions = scaled ? scaledDivisions(scene) : 6;
    Work work = workOf(scene);
    int64_t pairs = 0;
    FlxG::NotifyCallback count;
    if (notified) count = [&pairs](rt::Ref<FlxObject>, rt::Ref<FlxObject>) { ++pairs; };
    // Warm: the first queries fill the pools and fault their memory in, and are several times
    // slower than those of a game that has been running a while; they are left out.
    for (int i = 0; i < 30; ++i) FlxG::overlap(scene.group, nullptr, count);
    pairs = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FlxG::overlap(scene.group, nullptr, count));
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
    state.counters["divisions"] = FlxG::worldDivisions;
    state.counters["leaf_px"] = leafSide(scene.world, FlxG::worldDivisions);
    state.counters["nodes"] = static_cast<double>(work.nodes);
    state.counters["items"] = static_cast<double>(work.items);
    state.counters["tests"] = static_cast<double>(work.tests);
}

void BM_OverlapTree_DefaultDivisions(benchmark::State& state) { runTree(state, false); }
void BM_OverlapTree_ScaledDivisions(benchmark::State& state) { runTree(state, true); }
// The answer alone, as a game asks whether anything at all meets: no callback, no pairs counted.
void BM_OverlapTree_ScaledNoCallback(benchmark::State& state) { runTree(state, true, false); }
// A callback over boxes that never meet.
void BM_OverlapTree_ScaledCallbackApart(benchmark::State& state) { runTree(state, true, true, true); }

// The peer: every pair of the same boxes tested once with the same strict comparison.
void BM_AllPairs(benchmark::State& state) {
    const Scene& scene = sceneOf(static_cast<int>(state.range(0)));
    const auto& boxes = scene.boxes;
    int64_t pairs = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& a = boxes[i];
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& b = boxes[j];
                if (a.x + a.width > b.x && b.x + b.width > a.x && a.y + a.height > b.y && b.y + b.height > a.y) ++pairs;
            }
        }
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
}

const std::vector<int64_t> counts = {100, 1000, 10000};

BENCHMARK(BM_OverlapTree_DefaultDivisions)->ArgsProduct({counts})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapTree_ScaledDivisions)->ArgsProduct({counts})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapTree_ScaledNoCallback)->ArgsProduct({counts})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapTree_ScaledCallbackApart)->ArgsProduct({counts})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllPairs)->ArgsProduct({counts})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    auto savedBounds = FlxG::worldBounds;
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    FlxG::worldBounds = savedBounds;
    auto timeOf = [&](const std::string& name, int64_t count) { return reporter.timeOf(name + "/" + std::to_string(count)); };
    auto cpuTimeOf = [&](const std::string& name, int64_t count) { return reporter.cpuTimeOf(name + "/" + std::to_string(count)); };
    const char* names[] = {"BM_OverlapTree_DefaultDivisions", "BM_OverlapTree_ScaledDivisions", "BM_OverlapTree_ScaledNoCallback",
                           "BM_OverlapTree_ScaledCallbackApart", "BM_AllPairs"};
    for (const char* name : names)
        for (int64_t count : counts) reporter.require(name + ("/" + std::to_string(count)));
    // Growth of thread-CPU time, with the wall time's in brackets.
    for (size_t i = 0; i + 1 < counts.size(); ++i) {
        double n = static_cast<double>(counts[i]), m = static_cast<double>(counts[i + 1]);
        double nLogN = m * std::log(m) / (n * std::log(n));
        std::printf("growth %lld -> %lld: n log n %.1f, n^2 %.0f;", static_cast<long long>(counts[i]),
                    static_cast<long long>(counts[i + 1]), nLogN, (m * m) / (n * n));
        for (const char* name : names) {
            double before = cpuTimeOf(name, counts[i]), after = cpuTimeOf(name, counts[i + 1]);
            double wallBefore = timeOf(name, counts[i]), wallAfter = timeOf(name, counts[i + 1]);
            if (before > 0 && after > 0 && wallBefore > 0)
                std::printf(" %s %.1f (%.2f of n log n; wall %.1f);", name + 3, after / before, after / before / nLogN,
                            wallAfter / wallBefore);
        }
        std::printf("\n");
    }
    for (int64_t count : counts) {
        double peer = cpuTimeOf("BM_AllPairs", count);
        if (peer <= 0) continue;
        std::printf(
            "thread-CPU ratio at %lld: default tree / all pairs %.3f, scaled tree / all pairs %.3f, scaled without callback / all pairs "
            "%.3f\n",
            static_cast<long long>(count), cpuTimeOf(names[0], count) / peer, cpuTimeOf(names[1], count) / peer,
            cpuTimeOf(names[2], count) / peer);
    }
    benchmark::Shutdown();
    return reporter.exitStatus();
}
