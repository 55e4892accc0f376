// Reading a chart-sized JSON document into loose values, against the underlying library's own
// parse of the same text into its document tree, with the full precision reading ours matches
// and with the library's default reading. Repetitions interleaved; prints the ratios ours /
// library of the medians at the end.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <climits>
#include <cstdio>
#include <string>

#include "bench/ChartText.h"
#include "bench/RatioReporter.h"
#include "runtime/Json.h"

namespace {

// A chart like the editor writes: sections of notes [time, lane, length], with fractional
// times and lengths, plus the section flags. Deterministic, about 1.5 MB.
std::string makeChart() {
    std::string text = R"({"song":{"song":"Benchmark","bpm":150,"speed":2.4,"needsVoices":true,"player1":"bf","player2":"dad",)"
                       R"("gfVersion":"gf","stage":"stage","noteStyle":"normal","validScore":true,"notes":[)";
    benchchart::appendSections(text, 12345, 4000, INT_MAX);
    text += "]}}";
    return text;
}

const std::string& chart() {
    static const std::string text = makeChart();
    return text;
}

void BM_ParseChart_Ours(benchmark::State& state) {
    const std::string& text = chart();
    for (auto _ : state) {
        rt::Dynamic value = rt::Json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The same exact decimal reading as ours, so the comparison is like for like.
void BM_ParseChart_LibraryOnly(benchmark::State& state) {
    const std::string& text = chart();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The library's default, faster but not always correctly rounded reading, for context.
void BM_ParseChart_LibraryDefaultPrecision(benchmark::State& state) {
    const std::string& text = chart();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_StringifyChart_Ours(benchmark::State& state) {
    rt::Dynamic value = rt::Json::parse(chart());
    for (auto _ : state) {
        std::string text = rt::Json::stringify(value);
        benchmark::DoNotOptimize(text.data());
    }
}

BENCHMARK(BM_ParseChart_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseChart_LibraryOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseChart_LibraryDefaultPrecision)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringifyChart_Ours)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::printf("chart document: %zu bytes\n", chart().size());
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    reporter.printRatio("ratio parse ours / library full-precision parse", "BM_ParseChart_Ours", "BM_ParseChart_LibraryOnly");
    reporter.printRatio("ratio parse ours / library default parse", "BM_ParseChart_Ours", "BM_ParseChart_LibraryDefaultPrecision");
    benchmark::Shutdown();
    return reporter.exitStatus();
}
