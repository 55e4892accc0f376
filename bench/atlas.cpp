// Reading a Sparrow atlas of 2,000 frames into a frame collection, against the XML library's
// bare parse of the same text. Prints the ratio ours / library of the medians at the end, and
// how that splits between reading the text and building the frames from what was read.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <string>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/SparrowScan.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "bench/RatioReporter.h"

namespace {

// 2,000 trimmed regions on a 2048 square sheet, every fifth one rotated, like an exported character.
const std::string& atlasText() {
    static const std::string text = [] {
        std::string t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"sheet.png\">\n";
        for (int i = 0; i < 2000; ++i) {
            char line[256];
            int x = (i % 40) * 51, y = (i / 40) * 40;
            std::snprintf(line, sizeof line,
                          "  <SubTexture name=\"dance idle%04d\" x=\"%d\" y=\"%d\" width=\"48\" height=\"37\" frameX=\"-3\" frameY=\"-2\" "
                          "frameWidth=\"54\" frameHeight=\"41\"%s/>\n",
                          i, x, y, i % 5 == 0 ? " rotated=\"true\"" : "");
            t += line;
        }
        return t + "</TextureAtlas>\n";
    }();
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

BENCHMARK(BM_SparrowAtlas_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparrowAtlas_ScanOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparrowAtlas_LibraryOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter, 9)) return 1;
    double whole = reporter.printRatio("ratio atlas ours / library (medians)", "BM_SparrowAtlas_Ours", "BM_SparrowAtlas_LibraryOnly");
    double scan = reporter.printRatio("ratio atlas text reading alone / library", "BM_SparrowAtlas_ScanOnly", "BM_SparrowAtlas_LibraryOnly");
    if (whole > 0 && scan > 0) std::printf("ratio atlas frame building (ours less text reading) / library: %.2f thread-CPU\n", whole - scan);
    benchmark::Shutdown();
    return 0;
}
