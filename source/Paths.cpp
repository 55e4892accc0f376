/*
 * Builds asset ids from short names: the public helpers add folder and extension, and getPath
 * chooses the library by asking Assets what exists.
 */
#include "source/Paths.h"

#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/assets/Assets.h"

using platform::assets::Assets;

// "images/a.png" in "week4" becomes "week4:assets/week4/images/a.png", but in "preload" it is
// "assets/images/a.png".
std::string Paths::getLibraryPath(const std::string& file, const std::string& library) {
    if (library == "preload" || library == "default") return "assets/" + file;
    return library + ":assets/" + library + "/" + file;
}

std::string Paths::getPath(const std::string& file, platform::assets::AssetType type, const std::optional<std::string>& library) {
    // A named library is taken without an existence check.
    if (library) return getLibraryPath(file, *library);
    if (currentLevel) {
        std::string levelPath = getLibraryPath(file, *currentLevel);
        if (Assets::exists(levelPath, type)) return levelPath;
    }
    std::string sharedPath = getLibraryPath(file, "shared");
    if (Assets::exists(sharedPath, type)) return sharedPath;
    // The last resort is unchecked too, so a returned id may name no file.
    return "assets/" + file;
}

std::string Paths::image(const std::string& key, const std::optional<std::string>& library) {
    return getPath("images/" + key + ".png", platform::assets::AssetType::IMAGE, library);
}

rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> Paths::getSparrowAtlas(const std::string& key, const std::optional<std::string>& library) {
    // Image and description are resolved separately, so without a library they may come from
    // different ones.
    std::string imageId = image(key, library);
    std::string description = getPath("images/" + key + ".xml", platform::assets::AssetType::TEXT, library);
    // Both need testing here because getPath can return the id of an absent file.
    if (!Assets::exists(imageId, platform::assets::AssetType::IMAGE) || !Assets::exists(description, platform::assets::AssetType::TEXT)) return nullptr;
    return zazovu::graphics::frames::FlxAtlasFrames::fromSparrow(rt::Dynamic(imageId), std::optional<std::string>(description));
}

std::string Paths::music(const std::string& name) { return getPath("music/" + name + ".ogg", platform::assets::AssetType::MUSIC); }
