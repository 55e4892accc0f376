// Fuzz target: the chart loader. Any text either gives a chart or a reported reason, never a
// failure; when it gives a chart, the typed reading equals the reading through loose values,
// and the chart's loose record reads back as the same chart.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "FuzzDriver.h"
#include "platform/log/Trace.h"
#include "runtime/Failure.h"
#include "runtime/Json.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::log::setTraceSink([](const std::string&) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    rt::Ref<Song> chart = Song::parseJSONshit(text, &error);
    if (!chart) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    rt::Dynamic parsed = rt::Json::parse(text);  // the chart loaded, so the text is JSON
    rt::Ref<Song> loose = Song::fromDynamic(parsed.field("song"));
    if (!loose) std::abort();
    loose->validScore = true;
    loose->present |= Song::VALID_SCORE;
    std::string typedText = rt::Json::stringify(chart->toDynamic());
    if (typedText != rt::Json::stringify(loose->toDynamic())) std::abort();
    // A chart written back reads as itself (numbers that are not finite are written as null,
    // which reads back as absent).
    if (typedText.find("null") == std::string::npos) {
        auto again = Song::parseJSONshit(R"({"song":)" + typedText + "}");
        if (!again || rt::Json::stringify(again->toDynamic()) != typedText) std::abort();
    }
    Conductor::mapBPMChanges(*chart);
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    return {
        R"({"song":{"song":"Bopeebo","bpm":100,"speed":1.8,"needsVoices":true,"player1":"bf","player2":"dad","notes":[{"sectionNotes":[[0,1,0],[150.5,5,300,2]],"lengthInSteps":16,"typeOfSection":0,"mustHitSection":true},{"sectionNotes":[],"lengthInSteps":8,"bpm":200,"changeBPM":true,"altAnim":false}]}})",
        R"({"song":{"song":5,"bpm":"x","notes":[{"sectionNotes":[[1.5,2.7,null,"x"],7,{}]}]},"extra":[1,[2]]})",
        R"({"song":{"song":"a","song":"b"},"song":{"notes":[[1]]}})",
        "{\"song\":{}}\n\0trailing",
        "",
        "{}",
        "[]",
        "null",
        "{\"song\":12}",
    };
}

std::vector<std::string> dictionary() {
    std::vector<std::string> words;
    auto add = [&](std::string_view name) {
        std::string word = "\"" + std::string(name) + "\"";
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    };
    for (auto name : chartrecord::memberNames<Song>()) add(name);
    for (auto name : chartrecord::memberNames<Section>()) add(name);
    for (const char* word :
         {"{", "}", "[", "]", ":", ",", "null", "true", "false", "0", "-0.0", "1e300", "4294967296", "1.5", "\"\\u0000\"", "[0,1,0]"})
        words.push_back(word);
    return words;
}

}  // namespace fuzz
