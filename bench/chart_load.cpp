// Loading a 5,000-note chart into the song model, against the JSON library's own parse of the
// same text into its document tree (the parse alone, nothing read from it), both with the full
// precision reading ours matches and with the library's default, faster reading. Also, for
// context, the same chart read through loose values. Prints the ratios model / library at the
// end, from the medians of interleaved repetitions.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <string>

#include "bench/RatioReporter.h"
#include "runtime/Json.h"
#include "source/song/Song.h"

namespace {

constexpr int kNotes = 5000;

// A chart as the editor writes it: sections of 16 steps with [time, lane, length] entries,
// fractional times and lengths, every section flag. Deterministic.
std::string makeChart() {
    std::string text = R"({"song":{"song":"Benchmark","notes":[)";
    unsigned state = 2024;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    const double step = 60000.0 / 150 / 4;
    int written = 0;
    for (int section = 0; written < kNotes; ++section) {
        if (section) text += ',';
        text += R"({"sectionNotes":[)";
        int notes = std::min(4 + static_cast<int>(next() % 12), kNotes - written);
        for (int n = 0; n < notes; ++n) {
            double time = (section * 16 + n) * step + (next() % 3) * step / 3;
            int lane = static_cast<int>(next() % 8);
            double length = next() % 4 == 0 ? (next() % 8) * step / 3 : 0;
            if (n) text += ',';
            text += "[" + rt::Json::formatNumber(time) + "," + std::to_string(lane) + "," + rt::Json::formatNumber(length) + "]";
        }
        written += notes;
        text += R"(],"lengthInSteps":16,"typeOfSection":0,"mustHitSection":)";
        text += section % 2 ? "true" : "false";
        text += R"(,"bpm":150,"changeBPM":false,"altAnim":false})";
    }
    text += R"(],"bpm":150,"needsVoices":true,"player1":"bf","player2":"dad","gfVersion":"gf","noteStyle":"normal","stage":"stage","speed":2.4,"validScore":true}})";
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
    return 0;
}
