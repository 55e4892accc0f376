// Fuzz target: a mod folder's metadata text, its pack list and version texts. Any text gives a
// record or a report, never a failure; a record's versions compare equal to themselves, and
// the record writes JSON that reads back.
#include "FuzzDriver.h"
#include "ModFuzzSupport.h"
#include "modloader/ModMetadata.h"
#include "runtime/Json.h"

// Each input goes whole through three readers in turn: metadata, pack list, single version. A null
// record skips only the first group of checks, so text that is no metadata still reaches the other
// two.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    modfuzz::countReports();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto meta = modlayer::ModMetadata::fromJsonStr(text);
    if (meta) {
        for (auto& version : {meta->apiVersion, meta->modVersion}) {
            // The null test comes first, as the calls after it go through the pointer. A version
            // held against itself must compare as 0 and give 3 for compatibility.
            modfuzz::require(version && version->compare(version) == 0 && version->checkCompatibility(version) == 3,
                             "a version equals itself", text);
            // A major of -1 needs -1 in minor and patch too: -1, 2, 0 would stop the run, while 1,
            // 2, -1 passes on its major alone.
            modfuzz::require(version->major != -1 || (version->minor == -1 && version->patch == -1), "wildcards spread", text);
        }
        // The parsed value is dropped; what counts is that neither writing nor reading throws.
        try {
            rt::Json::parse(meta->toJsonStr());
        } catch (const rt::Failure&) {
            modfuzz::require(false, "the record writes readable JSON", text);
        }
    }
    // Even empty text, which is among the seeds, must give a pack with at least one name.
    auto pack = modlayer::Modlayer::getModPack(text);
    modfuzz::require(pack && pack->mods.size() == pack->versions.size() && !pack->mods.empty(), "a pack pairs every name with a pattern",
                     text);
    // A Failure is an accepted answer to a malformed version; an exception of another type would
    // still end the run.
    try {
        modlayer::util::SemanticVersion::fromString(text);
    } catch (const rt::Failure&) {}
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    return {
        R"({"title":"Intro Mod","description":"d","author":"a","api_version":"1.0.0","mod_version":"0.3.0-beta.2","license":"l","license_ref":"r","metadata":{"a":"b","n":3}})",
        R"({"api_version":"*.*.*","mod_version":"1.2.*-beta+build.5"})",
        R"({"api_version":"","mod_version":"1.0.0"})",
        R"({"title":12,"api_version":"1.02.3","mod_version":"1..3"})",
        "coolmod:1.0.0,othermod,a:1:2, b:*.*.*\n",
        "1.0.0-alpha.01",
        "{",
        "[]",
        "null",
        "",
    };
}

std::vector<std::string> dictionary() {
    return {"\"api_version\"",
            "\"mod_version\"",
            "\"metadata\"",
            "\"title\"",
            ":",
            ",",
            "{",
            "}",
            "\"",
            "*",
            ".",
            "-",
            "+",
            "0",
            "1.0.0",
            "-rc",
            "null",
            "true",
            "12"};
}

}  // namespace fuzz
