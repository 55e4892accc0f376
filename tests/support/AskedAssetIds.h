#pragma once
// What the game asks of its content on its way through the screens, against the hand-kept list
// assets/asset-ids.txt that the content test checks the generated tree with.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"

namespace testsupport {

// The ids assets/asset-ids.txt lists: an atlas entry, named without its extension, stands for
// its picture and its description.
inline std::set<std::string> listedAssetIds() {
    std::ifstream in(std::filesystem::path(TUNEVALE_SOURCE_DIR) / "assets" / "asset-ids.txt");
    std::set<std::string> ids;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line[0] == ' ') continue;
        std::string kind = line.substr(0, line.find(' ')), id = line.substr(line.find(' ') + 1);
        if (kind == "sparrow" || kind == "packer")
            for (const char* extension : {".png", ".xml", ".txt"}) ids.insert(id + extension);
        else
            ids.insert(id);
    }
    return ids;
}

// Every id the code asks for on its way through the screens, but a song's own files (its chart,
// instrumental and vocals, which the content test loads by the names the menus use) and the
// engine's compiled-in resources ("zazovu/...": the toolkit's skins, the engine's sounds), which
// no content provides.
struct AskedAssetIds {
    std::set<std::string> asked;
    AskedAssetIds() {
        platform::assets::Assets::onRequest = [this](const std::string& id) {
            if (id.find("assets/songs/") == std::string::npos && !id.ends_with(".json") && !id.starts_with("zazovu/")) asked.insert(id);
        };
    }
    ~AskedAssetIds() { platform::assets::Assets::onRequest = nullptr; }
    std::vector<std::string> unlisted() const {
        auto listed = listedAssetIds();
        std::vector<std::string> missing;
        for (auto& id : asked)
            if (!listed.count(id)) missing.push_back(id);
        return missing;
    }
};

}  // namespace testsupport
