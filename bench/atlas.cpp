// Reading a Sparrow atlas of 2,000 frames into a frame collection, against the XML library's
// bare parse of the same text. Prints the ratio ours / library of the medians at the end, and
// how that splits between reading the text and building the frames from what was read.
// A second case reads atlases of 20,000 to 300,000 frames and makes a sprite's animation of all
// of them, as the title does with its prompt's atlas, and prints how the cost of one frame grows
// with the atlas: a load that stays linear keeps that near 1. (It grew with the atlas while each
// frame of the animation was looked for through the whole frame list, which held a title of
// 300,000 frames for half a minute, and while every comparison of the frames' sort read both
// names' numbers again.)
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <string>

#include "bench/RatioReporter.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/SparrowScan.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

namespace {

// `count` trimmed regions on a 2048 square sheet, every fifth one rotated, like an exported character.
std::string makeAtlasText(int count) {
    std::string t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"sheet.png\">\n";
    for (int i = 0; i < count; ++i) {
        char line[256];
        int x = (i % 40) * 51, y = (i / 40 % 50) * 40;
        std::snprintf(line, sizeof line,
                      "  <SubTexture name=\"dance idle%04d\" x=\"%d\" y=\"%d\" width=\"48\" height=\"37\" frameX=\"-3\" frameY=\"-2\" "
                      "frameWidth=\"54\" frameHeight=\"41\"%s/>\n",
                      i, x, y, i % 5 == 0 ? " rotated=\"true\"" : "");
        t += line;
    }
    return t + "</TextureAtlas>\n";
}

const std::string& atlasText() {
    static const std::string text = makeAtlasText(2000);
    return text;
}

const std::string& largeAtlasText(int count) {
    static std::map<int, std::string> texts;
    auto& text = texts[count];
    if (text.empty()) text = makeAtlasText(count);
    return text;
}

void BM_SparrowAtlas_Ours(benchmark::State& state) {
    zazovu::FlxG::bitmap = rt::make<zazovu::system::frontEnds::BitmapFrontEnd>();
    auto sheet = rt::make<platform::display::BitmapData>(2048, 2048, true, 0);
    for (auto _ : state) {
        auto frames = zazovu::graphics::frames::FlxAtlasFrames::fromSparrow(sheet, atlasText());
        benchmark::DoNotOptimize(frames);
        if (!frames || frames->get_numFrames() != 2000) {
            state.SkipWithError("the atlas did not read into 2,000 frames");
            break;
        }
        state.PauseTiming();
        zazovu::FlxG::bitmap->reset();  // the next round reads the description again
        state.ResumeTiming();
    }
}

void BM_SparrowAtlas_LibraryOnly(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document document;
        auto result = document.load_buffer(atlasText().data(), atlasText().size());
        benchmark::DoNotOptimize(result);
    }
}

// Our reading of the text alone, without building frames: the regions handed over as the
// reader of the atlas gets them, only counted here.
void BM_SparrowAtlas_ScanOnly(benchmark::State& state) {
    using zazovu::graphics::frames::SparrowScan;
    for (auto _ : state) {
        size_t regions = 0;
        auto count = [](void* counted, const SparrowScan::Region&) { ++*static_cast<size_t*>(counted); };
        bool plain = SparrowScan::read(atlasText(), count, &regions);
        benchmark::DoNotOptimize(plain);
        if (!plain || regions != 2000) {
            state.SkipWithError("the atlas did not scan into 2,000 regions");
            break;
        }
    }
}

// A large atlas read and made into one animation of all its frames; the time is per frame.
void BM_SparrowAtlas_Growth(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    zazovu::FlxG::bitmap = rt::make<zazovu::system::frontEnds::BitmapFrontEnd>();
    auto sheet = rt::make<platform::display::BitmapData>(2048, 2048, true, 0);
    const std::string& text = largeAtlasText(count);
    for (auto _ : state) {
        auto frames = zazovu::graphics::frames::FlxAtlasFrames::fromSparrow(sheet, text);
        auto sprite = rt::make<zazovu::FlxSprite>();
        sprite->set_frames(frames);
        sprite->animation->addByPrefix("idle", "dance idle", 24);
        auto idle = sprite->animation->getByName("idle");
        if (!idle || static_cast<int>(idle->frames.size()) != count) {
            state.SkipWithError("the animation did not take every frame");
            break;
        }
        state.PauseTiming();
        sprite->destroy();
        zazovu::FlxG::bitmap->reset();
        state.ResumeTiming();
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SparrowAtlas_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparrowAtlas_Growth)->Arg(20000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SparrowAtlas_ScanOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparrowAtlas_LibraryOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter, 9)) return 1;
    double whole = reporter.printRatio("ratio atlas ours / library (medians)", "BM_SparrowAtlas_Ours", "BM_SparrowAtlas_LibraryOnly");
    double scan =
        reporter.printRatio("ratio atlas text reading alone / library", "BM_SparrowAtlas_ScanOnly", "BM_SparrowAtlas_LibraryOnly");
    if (whole > 0 && scan > 0)
        std::printf("ratio atlas frame building (ours less text reading) / library: %.2f thread-CPU\n", whole - scan);
    // The cost of one frame at each size, and its growth from 100,000 frames to 300,000: near 1
    // for a linear load, 3 for a quadratic one. The atlas of 20,000 frames (some 10 MB of frames,
    // names and index) mostly fits the processor's caches and the larger ones do not, so its
    // frames cost less for that alone; measured from 100,000 on, the growth is the load's own.
    double cost[3] = {};
    const int sizes[3] = {20000, 100000, 300000};
    for (int i = 0; i < 3; ++i)
        if (reporter.require("BM_SparrowAtlas_Growth/" + std::to_string(sizes[i])))
            cost[i] = reporter.cpuTimeOf("BM_SparrowAtlas_Growth/" + std::to_string(sizes[i])) / sizes[i];
    if (cost[0] > 0 && cost[1] > 0 && cost[2] > 0)
        std::printf(
            "atlas cost per frame at 20,000 / 100,000 / 300,000 frames: %.0f / %.0f / %.0f ns; growth 300,000 / 100,000: %.2f thread-CPU\n",
            cost[0] * 1e6, cost[1] * 1e6, cost[2] * 1e6, cost[2] / cost[1]);
    benchmark::Shutdown();
    return reporter.exitStatus();
}
