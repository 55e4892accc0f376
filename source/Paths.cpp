#include "source/Paths.h"

#include "platform/assets/Assets.h"

using platform::assets::Assets;

std::string Paths::getLibraryPath(const std::string& file, const std::string& library) {
    if (library == "preload" || library == "default") return "assets/" + file;
    return library + ":assets/" + library + "/" + file;
}

std::string Paths::getPath(const std::string& file, platform::assets::AssetType type, const std::optional<std::string>& library) {
    if (library) return getLibraryPath(file, *library);
    if (currentLevel) {
        std::string levelPath = getLibraryPath(file, *currentLevel);
        if (Assets::exists(levelPath, type)) return levelPath;
    }
    std::string sharedPath = getLibraryPath(file, "shared");
    if (Assets::exists(sharedPath, type)) return sharedPath;
    return "assets/" + file;
}

std::string Paths::music(const std::string& name) { return getPath("music/" + name + ".ogg", platform::assets::AssetType::MUSIC); }
