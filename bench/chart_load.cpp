// Loading a 5,000-note chart into the song model, against the JSON library's own parse of the
// same text into its document tree (the parse alone, nothing read from it), both with the full
// precision reading ours matches and with the library's default, faster reading. Also, for
// context, the same chart read through loose values. Prints the ratios model / library at the
// end, from the medians of interleaved repetitions.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <climits>
#include <cstdio>
#include <string>

#include "bench/ChartText.h"
#include "bench/RatioReporter.h"
#include "runtime/Json.h"
#include "source/song/Song.h"

namespace {

constexpr int kNotes = 5000;

// A chart as the editor writes it: sections of 16 steps with [time, lane, length] entries,
// fractional times and lengths, every section flag. Deterministic.
std::string makeChart() {
    std::string text = R"({"song":{"song":"Benchmark","notes":[)";
    benchchart::appendSections(text, 2024, INT_MAX, kNotes);
    text +=
        R"(],"bpm":150,"needsVoices":true,"player1":"bf","player2":"dad","gfVersion":"gf","noteStyle":"normal","stage":"stage","speed":2.4,"validScore":true}})";
    return text;
}

const std::string& chart() {
    static const std::string text = makeChart();
    return text;
}

void BM_LoadChart_Model(benchmark::State& state) {
    const std::string& text = chart();
    for (auto _ : state) {
        rt::Ref<Song> song = Song::parseJSONshit(text);
        benchmark::DoNotOptimize(song.get());
    }
}

// The same exact decimal reading as ours, so the comparison is like for like.
void BM_LoadChart_LibraryParse(benchmark::State& state) {
    const std::string& text = chart();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
}

void BM_LoadChart_ThroughLooseValues(benchmark::State& state) {
    const std::string& text = chart();
    for (auto _ : state) {
        rt::Ref<Song> song = Song::fromDynamic(rt::Json::parse(text).field("song"));
        benchmark::DoNotOptimize(song.get());
    }
}

// The library's default reading: faster, not always correctly rounded.
void BM_LoadChart_LibraryDefaultParse(benchmark::State& state) {
    const std::string& text = chart();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
}

BENCHMARK(BM_LoadChart_Model)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadChart_LibraryParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadChart_LibraryDefaultParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadChart_ThroughLooseValues)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    auto song = Song::parseJSONshit(chart());
    size_t notes = 0;
    for (auto& section : song->notes) notes += section->sectionNotes.size();
    std::printf("chart: %zu bytes, %zu sections, %zu notes\n", chart().size(), song->notes.size(), notes);
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    reporter.printRatio("ratio chart load model / library default parse", "BM_LoadChart_Model", "BM_LoadChart_LibraryDefaultParse");
    reporter.printRatio("ratio chart load model / library full-precision parse", "BM_LoadChart_Model", "BM_LoadChart_LibraryParse");
    reporter.printRatio("ratio chart load through loose values / library full-precision parse", "BM_LoadChart_ThroughLooseValues",
                        "BM_LoadChart_LibraryParse");
    benchmark::Shutdown();
    return reporter.exitStatus();
}
