// Fuzz target: the asset-manifest reader. Any text either gives a manifest (or none) or fails
// with a message; a library built from what it gives answers its questions without failing.
#include <string>

#include "FuzzDriver.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetManifest.h"
#include "runtime/Failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    rt::Ref<platform::assets::AssetManifest> manifest;
    try {
        manifest = platform::assets::AssetManifest::parse(text, "fuzz-root");
    } catch (const rt::Failure&) {
        return 0;
    }
    if (!manifest) return 0;
    auto library = platform::assets::AssetLibrary::fromManifest(manifest);
    // Only questions that touch no file: a fuzzed path may name anything on this machine.
    for (auto& id : library->list()) {
        library->exists(id, platform::assets::AssetType::IMAGE);
        library->getType(id);
        library->getPath(id);
    }
    library->preloadIds();
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    return {
        R"({"name":"week1","libraryType":null,"libraryArgs":[],"rootPath":"../week1","assets":[{"path":"images/x.png","type":"IMAGE","size":12,"preload":true},{"id":"t","path":"t.txt","type":"TEXT"}]})",
        R"({"name":"songs","version":2,"rootPath":"","assets":"aoy4:pathy16:songs%2FInst.oggy4:typey5:MUSICy7:preloadtghh"})",
        R"({"assets":[{"pathGroup":["a.ogg","a.mp3"],"type":"SOUND","id":"a"},{"path":"f.ttf","type":"FONT","className":"__ASSET__f"}]})",
        R"({"version":1,"assets":"ar0h"})",
        R"({"libraryType":"some.Library","libraryArgs":["x"]})",
        "",
        "{}",
        "[]",
        "null",
    };
}

std::vector<std::string> dictionary() {
    return {"\"assets\"",
            "\"version\"",
            "\"rootPath\"",
            "\"libraryType\"",
            "\"libraryArgs\"",
            "\"name\"",
            "\"path\"",
            "\"id\"",
            "\"type\"",
            "\"IMAGE\"",
            "\"SOUND\"",
            "\"preload\"",
            "\"pathGroup\"",
            "\"size\"",
            "\"className\"",
            "{",
            "}",
            "[",
            "]",
            ":",
            ",",
            "null",
            "true",
            "2",
            "3",
            "-1",
            "1e400",
            "\"\\u0000\"",
            "\"\\ud800\"",
            "r0",
            "aoy4:pathy1:agh"};
}

}  // namespace fuzz
