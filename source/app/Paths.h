#pragma once
// Asset ids of the game's files: which folder each kind of file lives in, which library a file
// is looked for in, and how a song title becomes its song folder.
#include <optional>
#include <string>

#include "platform/assets/AssetType.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

namespace zazovu::graphics::frames {
class FlxAtlasFrames;
}

class Paths : public rt::Object {
    RT_CLASS(Paths)
public:
    using Library = std::optional<std::string>;
    static constexpr const char* SOUND_EXT = "ogg";

    // The level (story week library) whose files are looked for first; none outside a week.
    static inline std::optional<std::string> currentLevel;

    static void setCurrentLevel(const std::string& name);

    static std::string getPreloadPath(const std::string& file);
    static std::string getLibraryPathForce(const std::string& file, const std::string& library);
    // "preload", "default" and none are the plain "assets/" tree.
    static std::string getLibraryPath(const std::string& file, const Library& library = std::nullopt);
    // The id of `file` of `type`: in the library given, unchecked; with none, the current
    // level's copy when there is a level and it has one, else the "shared" library's, else the
    // plain tree's.
    static std::string getPath(const std::string& file, platform::assets::AssetType type, const Library& library = std::nullopt);

    static std::string file(const std::string& file, platform::assets::AssetType type = platform::assets::AssetType::TEXT,
                            const Library& library = std::nullopt);
    static std::string txt(const std::string& key, const Library& library = std::nullopt);
    static std::string xml(const std::string& key, const Library& library = std::nullopt);
    static std::string json(const std::string& key, const Library& library = std::nullopt);
    static std::string lua(const std::string& key, const Library& library = std::nullopt);
    static std::string luaImage(const std::string& key, const Library& library = std::nullopt);
    static std::string image(const std::string& key, const Library& library = std::nullopt);
    static std::string sound(const std::string& key, const Library& library = std::nullopt);
    // sound(key + n) for a whole n drawn from min to max, both included.
    static std::string soundRandom(const std::string& key, rt::Int min, rt::Int max, const Library& library = std::nullopt);
    static std::string music(const std::string& key, const Library& library = std::nullopt);
    static std::string inst(const std::string& song);
    static std::string voices(const std::string& song);
    static std::string font(const std::string& key);
    // The song folder of a title: spaces to "-", lower case, two songs under other names.
    static std::string songFolder(const std::string& song);
    // Whether a title names one folder below the songs: not empty, no separator, no "..", no
    // control character. Any other title would make ids that climb out of their folder.
    static bool namesSongFolder(const std::string& song);

    // The sparrow atlas "images/<key>.png" with its "images/<key>.xml", each resolved on its
    // own; null when either is missing.
    static rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> getSparrowAtlas(const std::string& key, const Library& library = std::nullopt);
    // The same with a packer description "images/<key>.txt".
    static rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> getPackerAtlas(const std::string& key, const Library& library = std::nullopt);
};
