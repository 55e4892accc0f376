// The mod loader's costs that grow with the mods: indexing a mod folder of 2,000 files,
// against a bare walk of the same tree with the standard library's directory iterator; merging
// a mod's merge file into a 1 MB chart, against the JSON library's own parse of the two texts
// (the least any merge that reads them must do); and merging 1,000, 10,000 and 100,000 frames
// into the letters' atlas (the README's marked root), against the XML library's own parse of
// the two texts. Prints ours ÷ peer for the wall time and for the thread's CPU time, and the
// XML merge's thread-CPU time an entry at each size: flat when the merge grows linearly.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "modloader/backends/ModlayerAssetLibrary.h"
#include "modloader/backends/StubBackend.h"
#include "modloader/format/JSONParseFormat.h"
#include "modloader/format/XMLParseFormat.h"
#include "runtime/Json.h"

namespace stdfs = std::filesystem;

namespace {

// 2,000 files in 40 folders of two levels, with the extensions a mod carries.
const stdfs::path& modFolder() {
    static const stdfs::path folder = [] {
        stdfs::path root = stdfs::temp_directory_path() / ("tunevale-bench-mod-" + std::to_string(::getpid()));
        stdfs::remove_all(root);
        const char* extensions[] = {"png", "xml", "json", "txt", "ogg"};
        for (int file = 0; file < 2000; ++file) {
            stdfs::path dir = root / ("group" + std::to_string(file % 8)) / ("part" + std::to_string(file % 5));
            stdfs::create_directories(dir);
            std::ofstream(dir / ("asset" + std::to_string(file) + "." + extensions[file % 5])) << "x";
        }
        return root;
    }();
    return folder;
}

void BM_IndexModFolder_Ours(benchmark::State& state) {
    auto dirs = rt::newList<std::optional<std::string>>({modFolder().string()});
    auto backend = rt::make<modlayer::backends::StubBackend>();
    for (auto _ : state) {
        auto index = rt::make<modlayer::backends::ModlayerAssetLibrary>(backend, dirs);
        benchmark::DoNotOptimize(index->type.size());
    }
}

// The walk alone: every file's path, as a listing that keeps them would hold them.
void BM_IndexModFolder_FilesystemWalk(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> files;
        for (auto& entry : stdfs::recursive_directory_iterator(modFolder()))
            if (entry.is_regular_file()) files.push_back(entry.path().string());
        benchmark::DoNotOptimize(files.size());
    }
}

// A chart of about 1 MB, as the editor writes one.
const std::string& chart() {
    static const std::string text = [] {
        std::string out =
            R"({"song":{"song":"Benchmark","bpm":150,"speed":2.4,"needsVoices":true,"player1":"bf","player2":"dad","notes":[)";
        unsigned seed = 7;
        auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16 & 0x7fff; };
        for (int section = 0; out.size() < 1000000; ++section) {
            if (section) out += ',';
            out += R"({"sectionNotes":[)";
            for (int n = 0; n < 8; ++n) {
                if (n) out += ',';
                out += "[" + rt::Json::formatNumber((section * 16 + n) * 100.0 + next() % 100 / 3.0) + "," + std::to_string(next() % 8) +
                       ",0]";
            }
            out += R"(],"lengthInSteps":16,"mustHitSection":)" + std::string(section % 2 ? "true" : "false") + "}";
        }
        return out + "]}}";
    }();
    return text;
}

const std::string MERGE =
    R"({"merge":[{"target":"song.speed","payload":3.1},{"target":"song.notes[10]","payload":{"mustHitSection":true,"altAnim":true}},)"
    R"({"target":"song.notes[200].sectionNotes[0]","payload":[1,2,0]}]})";

void BM_MergeJson_Ours(benchmark::State& state) {
    auto format = rt::make<modlayer::format::JSONParseFormat>();
    for (auto _ : state) {
        std::string merged = format->merge(chart(), MERGE, "data/bench/bench.json");
        benchmark::DoNotOptimize(merged.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(chart().size()));
}

// Both texts read into the library's own trees, with the correctly rounded numbers ours reads.
void BM_MergeJson_LibraryParse(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document base, merge;
        base.Parse<rapidjson::kParseFullPrecisionFlag>(chart().data(), chart().size());
        merge.Parse<rapidjson::kParseFullPrecisionFlag>(MERGE.data(), MERGE.size());
        benchmark::DoNotOptimize(base.IsObject() && merge.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(chart().size()));
}

// The letters' atlas as the game's is laid out: 400 frames, one a line.
const std::string& letterAtlas() {
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"alphabet.png\">\n";
        for (int i = 0; i < 400; ++i)
            out += "\t<SubTexture name=\"letter" + std::to_string(i) + "\" x=\"" + std::to_string(i % 20 * 50) + "\" y=\"" +
                   std::to_string(i / 20 * 50) + "\" width=\"48\" height=\"48\"/>\n";
        return out + "</TextureAtlas>\n";
    }();
    return text;
}

// A merge file adding `entries` frames to the atlas, its root marked by the atlas's picture.
const std::string& framesMerge(int64_t entries) {
    static std::map<int64_t, std::string> made;
    auto& text = made[entries];
    if (text.empty()) {
        text = "<TextureAtlas imagePath=\"alphabet.png\"><merge key=\"imagePath\" imagePath=\"alphabet.png\"/>\n";
        for (int64_t i = 0; i < entries; ++i)
            text += "<SubTexture name=\"star" + std::to_string(i) + "\" x=\"1\" y=\"852\" width=\"42\" height=\"40\"/>\n";
        text += "</TextureAtlas>\n";
    }
    return text;
}

void BM_MergeXml_Ours(benchmark::State& state) {
    auto format = rt::make<modlayer::format::XMLParseFormat>();
    const std::string& merge = framesMerge(state.range(0));
    for (auto _ : state) {
        std::string merged = format->merge(letterAtlas(), merge, "images/alphabet.xml");
        benchmark::DoNotOptimize(merged.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// Both texts read into the library's own trees, with the options ours reads them with.
void BM_MergeXml_LibraryParse(benchmark::State& state) {
    constexpr unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
                                 pugi::parse_doctype | pugi::parse_ws_pcdata | pugi::parse_fragment;
    const std::string& merge = framesMerge(state.range(0));
    for (auto _ : state) {
        pugi::xml_document base, changes;
        auto a = base.load_buffer(letterAtlas().data(), letterAtlas().size(), options);
        auto b = changes.load_buffer(merge.data(), merge.size(), options);
        benchmark::DoNotOptimize(a && b);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

constexpr int64_t MERGED_ENTRIES[] = {1000, 10000, 100000};

BENCHMARK(BM_IndexModFolder_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexModFolder_FilesystemWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeJson_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeJson_LibraryParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeXml_Ours)->Arg(MERGED_ENTRIES[0])->Arg(MERGED_ENTRIES[1])->Arg(MERGED_ENTRIES[2])->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeXml_LibraryParse)->Arg(MERGED_ENTRIES[0])->Arg(MERGED_ENTRIES[1])->Arg(MERGED_ENTRIES[2])->Unit(benchmark::kMillisecond);

void printRatio(const RatioReporter& reporter, const char* what, const std::string& ours, const std::string& peer) {
    double wall = reporter.timeOf(peer) > 0 ? reporter.timeOf(ours) / reporter.timeOf(peer) : 0;
    double cpu = reporter.cpuTimeOf(peer) > 0 ? reporter.cpuTimeOf(ours) / reporter.cpuTimeOf(peer) : 0;
    std::printf("ratio %s ours / peer: %.2f wall, %.2f thread CPU\n", what, wall, cpu);
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("mod folder: 2000 files; chart: %zu bytes\n", chart().size());
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    printRatio(reporter, "index a mod folder", "BM_IndexModFolder_Ours", "BM_IndexModFolder_FilesystemWalk");
    printRatio(reporter, "merge a 1 MB JSON", "BM_MergeJson_Ours", "BM_MergeJson_LibraryParse");
    double firstPerEntry = 0;
    for (int64_t entries : MERGED_ENTRIES) {
        std::string ours = "BM_MergeXml_Ours/" + std::to_string(entries), peer = "BM_MergeXml_LibraryParse/" + std::to_string(entries);
        printRatio(reporter, ("merge " + std::to_string(entries) + " XML entries").c_str(), ours, peer);
        // Milliseconds an iteration, as microseconds an entry.
        double perEntry = reporter.cpuTimeOf(ours) * 1000.0 / static_cast<double>(entries);
        if (!firstPerEntry) firstPerEntry = perEntry;
        std::printf("XML merge of %lld entries: %.3f us thread CPU an entry, %.2f times the first size's\n",
                    static_cast<long long>(entries), perEntry, firstPerEntry > 0 ? perEntry / firstPerEntry : 0);
    }
    benchmark::Shutdown();
    stdfs::remove_all(modFolder());
    return reporter.exitStatus();
}
