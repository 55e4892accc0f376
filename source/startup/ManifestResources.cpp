#include "source/startup/ManifestResources.h"

#include <filesystem>

#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "platform/storage/StorageFolder.h"
#include "platform/text/Font.h"

void ManifestResources::init(const rt::Dynamic& config) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    rootPath.reset();
    registeredFonts.clear();
    if (auto record = config.rec(); record && record->has("rootPath")) rootPath = config.field("rootPath").toString();
    if (!rootPath) rootPath = "./";

    // A compiled-in font is known by its asset path and by the family name in its file: text
    // formats name either, and a format that names the family before any screen has loaded the
    // file must not fall back to the default face.
    for (const auto& font : FONTS) {
        registeredFonts.push_back(font.className);
        std::string file = platform::storage::joinPath(*rootPath, font.asset);
        if (!std::filesystem::exists(file)) continue;
        try {
            platform::text::Font::registerFont(font.asset, file);
            platform::text::Font::registerFontFile(file);
        } catch (const std::exception& error) {
            platform::log::trace(std::string("cannot register font \"") + font.asset + "\": " + error.what());
        }
    }
    for (const auto& library : LIBRARIES)
        platform::assets::Assets::libraryPaths[library.name] = platform::storage::joinPath(*rootPath, library.manifest);
    for (const auto& library : LIBRARIES) {
        if (auto existing = platform::assets::Assets::getLibrary(library.name))
            preloadLibraries.push_back(existing);
        else
            preloadLibraryNames.push_back(library.name);
    }
}

RT_REGISTER(ManifestResources, "ManifestResources", rt::Object) {
    RT_STATIC(c, preloadLibraries);
    RT_STATIC(c, preloadLibraryNames);
    RT_STATIC(c, rootPath);
    RT_STATIC_METHOD(c, init);
}
