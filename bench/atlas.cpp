// Reading a Sparrow atlas of 2,000 frames into a frame collection, against the XML library's
// bare parse of the same text. Prints the ratio ours / library of the medians at the end.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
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

BENCHMARK(BM_SparrowAtlas_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparrowAtlas_LibraryOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// Keeps the median of each benchmark's repetitions beside the last run's time.
class MedianReporter : public RatioReporter {
public:
    std::map<std::string, double> median;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") median[run.run_name.str()] = run.GetAdjustedRealTime();
        RatioReporter::ReportRuns(runs);
    }
};

int main(int argc, char** argv) {
    // Interleaved repetitions by default: the machine is shared, so one run of each says little.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9", interleave = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (int i = 1; i < argc; ++i) given = given || std::string(argv[i]).starts_with("--benchmark_repetitions");
    if (!given) {
        args.push_back(repetitions.data());
        args.push_back(interleave.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& times = reporter.median.empty() ? reporter.perIteration : reporter.median;
    auto ours = times.find("BM_SparrowAtlas_Ours");
    auto library = times.find("BM_SparrowAtlas_LibraryOnly");
    if (ours != times.end() && library != times.end() && library->second > 0)
        std::printf("ratio atlas ours / library (%s): %.2f\n", reporter.median.empty() ? "one run" : "medians", ours->second / library->second);
    benchmark::Shutdown();
    return 0;
}
