/*
 * Turns a file's kind, key and library into an asset id string, and loads atlas frames from such
 * ids. The kind helpers only add folder and extension; getPath then picks the library. It consults
 * Assets only when no library is given and currentLevel is set, so the same key can give another
 * id after setCurrentLevel. Inst, voices and font build their ids without that search. The atlas
 * loaders return null for a missing or unreadable picture, so callers must handle null.
 */
#include "source/app/Paths.h"

#include <algorithm>
#include <set>

#include "engine/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxRandom.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "runtime/Failure.h"
#include "runtime/Text.h"

using platform::assets::Assets;
using platform::assets::AssetType;

namespace {

// A picture whose atlas cannot be read is left out, as a missing one is: the failure is
// reported once per description and the caller gets no frames, so the game goes on without it.
template <class Read>
rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> readAtlas(const std::string& description, Read read) {
    // Only rt::Failure is turned into null; an exception of another type still reaches the caller.
    try {
        return read();
    } catch (const rt::Failure& failure) {
        // The set lives as long as the program, and insert reports true only for a new entry, so a
        // picture asked for again and again is traced once.
        static std::set<std::string> reported;
        if (reported.insert(description).second) platform::log::trace("error: " + failure.message() + "; the picture is left out");
        return nullptr;
    }
}

}  // namespace

// Lower case matters because the name becomes part of the ids: "Week4" is stored as "week4" and
// gives "week4:assets/week4/...".
void Paths::setCurrentLevel(const std::string& name) { currentLevel = rt::text::lowerCase(name); }

std::string Paths::getPreloadPath(const std::string& file) { return "assets/" + file; }

// The library appears twice, as prefix and as folder: "images/a.png" in "shared" gives
// "shared:assets/shared/images/a.png". "preload" gets no special treatment here, unlike in
// getLibraryPath.
std::string Paths::getLibraryPathForce(const std::string& file, const std::string& library) {
    return library + ":assets/" + library + "/" + file;
}

std::string Paths::getLibraryPath(const std::string& file, const Library& library) {
    // Only an absent library becomes "preload"; an empty string is kept as a name of its own.
    std::string name = library.value_or("preload");
    if (name == "preload" || name == "default") return getPreloadPath(file);
    return getLibraryPathForce(file, name);
}

std::string Paths::getPath(const std::string& file, AssetType type, const Library& library) {
    // Naming a library, even "preload", skips the search below.
    if (library) return getLibraryPath(file, library);
    // The level library and then "shared" are asked only once a level is set (by the loading
    // step); before that every id without a library is a bare "assets/" path.
    if (currentLevel) {
        // With level "week4", image("sky") tries "week4:assets/week4/images/sky.png", then
        // "shared:assets/shared/images/sky.png", and ends at "assets/images/sky.png".
        std::string levelPath = getLibraryPathForce(file, *currentLevel);
        if (Assets::exists(levelPath, type)) return levelPath;
        std::string sharedPath = getLibraryPathForce(file, "shared");
        if (Assets::exists(sharedPath, type)) return sharedPath;
    }
    // This last id is not checked, so a result does not prove that the file exists.
    return getPreloadPath(file);
}

std::string Paths::file(const std::string& file, AssetType type, const Library& library) { return getPath(file, type, library); }
std::string Paths::txt(const std::string& key, const Library& library) { return getPath("data/" + key + ".txt", AssetType::TEXT, library); }
std::string Paths::xml(const std::string& key, const Library& library) { return getPath("data/" + key + ".xml", AssetType::TEXT, library); }
std::string Paths::json(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".json", AssetType::TEXT, library);
}
std::string Paths::lua(const std::string& key, const Library& library) { return getPath("data/" + key + ".lua", AssetType::TEXT, library); }
// Takes its picture from the data folder, not from "images/" as image() does.
std::string Paths::luaImage(const std::string& key, const Library& library) {
    return getPath("data/" + key + ".png", AssetType::IMAGE, library);
}
std::string Paths::image(const std::string& key, const Library& library) {
    return getPath("images/" + key + ".png", AssetType::IMAGE, library);
}
std::string Paths::sound(const std::string& key, const Library& library) {
    return getPath("sounds/" + key + "." + SOUND_EXT, AssetType::SOUND, library);
}
// With key "hit", 1 and 3, a draw of 2 resolves "hit2". Each call draws again, and every number in
// the range needs its own file.
std::string Paths::soundRandom(const std::string& key, rt::Int min, rt::Int max, const Library& library) {
    return sound(key + std::to_string(zazovu::FlxG::random->int_(min, max)), library);
}
std::string Paths::music(const std::string& key, const Library& library) {
    return getPath("music/" + key + "." + SOUND_EXT, AssetType::MUSIC, library);
}

std::string Paths::songFolder(const std::string& song) {
    std::string folder = song;
    std::replace(folder.begin(), folder.end(), ' ', '-');
    // The names below are compared after both changes, so "Philly Nice" and "philly-nice" both end
    // as "philly".
    folder = rt::text::lowerCase(folder);
    if (folder == "dad-battle") return "vivuririr";
    if (folder == "philly-nice") return "philly";
    return folder;
}

bool Paths::namesSongFolder(const std::string& song) {
    // Two dots are refused anywhere in the title, so "a..b" fails too.
    if (song.empty() || song.find("..") != std::string::npos || song.find_first_of("/\\") != std::string::npos) return false;
    // Read as unsigned, the bytes of non-ASCII letters stay above 0x7F; as signed values they
    // would be negative and fail the control character test.
    for (unsigned char c : song)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// "Philly Nice" gives "songs:assets/songs/philly/Inst.ogg", whether or not that file exists.
std::string Paths::inst(const std::string& song) { return "songs:assets/songs/" + songFolder(song) + "/Inst." + SOUND_EXT; }
std::string Paths::voices(const std::string& song) { return "songs:assets/songs/" + songFolder(song) + "/Voices." + SOUND_EXT; }
std::string Paths::font(const std::string& key) { return "assets/fonts/" + key; }

rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> Paths::getSparrowAtlas(const std::string& key, const Library& library) {
    std::string imageId = image(key, library);
    std::string description = file("images/" + key + ".xml", AssetType::TEXT, library);
    // Checking both ids first keeps a missing file silent; only a file that exists but cannot be
    // read is traced by readAtlas.
    if (!Assets::exists(imageId, AssetType::IMAGE) || !Assets::exists(description, AssetType::TEXT)) return nullptr;
    // The captured references stay valid because readAtlas calls the lambda before it returns.
    return readAtlas(description, [&] {
        return zazovu::graphics::frames::FlxAtlasFrames::fromSparrow(rt::Dynamic(imageId), std::optional<std::string>(description));
    });
}

rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> Paths::getPackerAtlas(const std::string& key, const Library& library) {
    std::string imageId = image(key, library);
    std::string description = file("images/" + key + ".txt", AssetType::TEXT, library);
    if (!Assets::exists(imageId, AssetType::IMAGE) || !Assets::exists(description, AssetType::TEXT)) return nullptr;
    return readAtlas(description, [&] {
        return zazovu::graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(rt::Dynamic(imageId),
                                                                               std::optional<std::string>(description));
    });
}

// songFolder and namesSongFolder are not in this list.
RT_REGISTER(Paths, "Paths", rt::Object) {
    RT_STATIC(c, currentLevel);
    RT_STATIC_METHOD(c, setCurrentLevel);
    RT_STATIC_METHOD(c, getPreloadPath);
    RT_STATIC_METHOD(c, getLibraryPathForce);
    RT_STATIC_METHOD(c, getLibraryPath);
    RT_STATIC_METHOD(c, getPath);
    RT_STATIC_METHOD(c, file);
    RT_STATIC_METHOD(c, txt);
    RT_STATIC_METHOD(c, xml);
    RT_STATIC_METHOD(c, json);
    RT_STATIC_METHOD(c, lua);
    RT_STATIC_METHOD(c, luaImage);
    RT_STATIC_METHOD(c, image);
    RT_STATIC_METHOD(c, sound);
    RT_STATIC_METHOD(c, soundRandom);
    RT_STATIC_METHOD(c, music);
    RT_STATIC_METHOD(c, inst);
    RT_STATIC_METHOD(c, voices);
    RT_STATIC_METHOD(c, font);
    RT_STATIC_METHOD(c, getSparrowAtlas);
    RT_STATIC_METHOD(c, getPackerAtlas);
}
