// Fuzz target: a mod's JSON merge and append files over a chart. Neither fails; a merge of a
// base that reads gives text that reads, and an append that changes the base gives text that
// reads as an object.
#include "FuzzDriver.h"
#include "ModFuzzSupport.h"
#include "modloader/format/JSONParseFormat.h"
#include "runtime/Json.h"

namespace {
const std::string CHART =
    R"({"song":{"song":"Test","bpm":150,"speed":1.8,"notes":[{"sectionNotes":[[0,1,0]],"mustHitSection":true},{"sectionNotes":[]}]}})";

bool reads(const std::string& text, bool object = false) {
    try {
        return !object || rt::Json::parse(text).isRecord();
    } catch (const rt::Failure&) {
        return false;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    modfuzz::countReports();
    auto [base, mod] = modfuzz::split(data, size, CHART);
    auto format = rt::make<modlayer::format::JSONParseFormat>();
    std::string merged = format->merge(base, mod, "data/test/test.json");
    modfuzz::require(merged == base || reads(merged), "a merge gives JSON or the base", base + "|" + mod);
    std::string appended = format->append(base, mod, "data/test/test.json");
    modfuzz::require(appended == base || reads(appended, true), "an append gives an object or the base", base + "|" + mod);
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    return {
        R"({"merge":[{"target":"song.speed","payload":2.5},{"target":"song.notes[1]","payload":{"mustHitSection":true}}]})",
        R"({"merge":[{"target":"song.notes[0].sectionNotes[0][1]","payload":3},{"target":"song.notes[9]","payload":[1]},{"target":"a[x]"}]})",
        R"({"merge":{}})",
        R"({"extra":1,"song2":{"a":[1,2]}})",
        std::string("{\"a\":{\"b\":[1,{\"c\":2}]}}") + '\0' +
            R"({"merge":[{"target":"a.b[1].c","payload":{"d":1}},{"target":"a","payload":null}]})",
        std::string("[1,2]") + '\0' + "{\"x\":1}",
        "",
        "{}",
    };
}

std::vector<std::string> dictionary() {
    return {"\"merge\"", "\"target\"", "\"payload\"",       "song", ".", "[", "]", "[0]", "[1]", "[99]", "{", "}", ":", ",", "null", "true",
            "1.5",       "\"x\"",      std::string(1, '\0')};
}

}  // namespace fuzz
