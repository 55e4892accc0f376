#pragma once
// Asset ids of the game's files: which library a file is looked for in.
#include <optional>
#include <string>

#include "platform/assets/AssetType.h"
#include "runtime/Ref.h"

namespace zazovu::graphics::frames {
class FlxAtlasFrames;
}

class Paths {
public:
    // The level (story week library) whose files are looked for first; none outside a week.
    static inline std::optional<std::string> currentLevel;

    // The id of `file` of `type`: in the library given ("preload" and "default" are the plain
    // "assets/" tree), or with none, the current level's copy when it has one, else the "shared"
    // library's, else the plain tree's.
    static std::string getPath(const std::string& file, platform::assets::AssetType type, const std::optional<std::string>& library = std::nullopt);
    static std::string getLibraryPath(const std::string& file, const std::string& library);
    // The id of the music track "music/<name>.ogg".
    static std::string music(const std::string& name);
    static std::string image(const std::string& key, const std::optional<std::string>& library = std::nullopt);
    // The sparrow atlas "images/<key>.png" with its "images/<key>.xml"; null when either is missing.
    static rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> getSparrowAtlas(const std::string& key, const std::optional<std::string>& library = std::nullopt);
};

