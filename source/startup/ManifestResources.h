#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

// Where the game's asset libraries are described, which of them the preloader loads before
// the game starts (all ten), and the fonts compiled into the program.
class ManifestResources : public rt::Object {
    RT_CLASS(ManifestResources)
public:
    struct Library {
        const char* name;
        const char* manifest;
    };
    static constexpr Library LIBRARIES[] = {
        {"songs", "manifest/songs.json"},     {"shared", "manifest/shared.json"}, {"tutorial", "manifest/tutorial.json"},
        {"week1", "manifest/week1.json"},     {"week2", "manifest/week2.json"},   {"week3", "manifest/week3.json"},
        {"week4", "manifest/week4.json"},     {"week5", "manifest/week5.json"},   {"week6", "manifest/week6.json"},
        {"default", "manifest/default.json"},
    };
    struct CompiledFont {
        const char* className;
        const char* asset;
    };
    static constexpr CompiledFont FONTS[] = {
        {"__ASSET__OPENFL__assets_fonts_comic_ttf", "assets/fonts/comic.ttf"},
        {"__ASSET__OPENFL__assets_fonts_pixel_otf", "assets/fonts/pixel.otf"},
        {"__ASSET__OPENFL__assets_fonts_vcr_ttf", "assets/fonts/vcr.ttf"},
        {"__ASSET__OPENFL__zazovu_fonts_nokiafc22_ttf", "zazovu/fonts/nokiafc22.ttf"},
        {"__ASSET__OPENFL__zazovu_fonts_monsterrat_ttf", "zazovu/fonts/monsterrat.ttf"},
    };

    static inline std::vector<rt::Ref<platform::assets::AssetLibrary>> preloadLibraries;
    static inline std::vector<std::string> preloadLibraryNames;
    static inline std::optional<std::string> rootPath;
    // The font classes registered by the last init, in order (a font whose file is missing
    // is listed but not registered with the text layer).
    static inline std::vector<std::string> registeredFonts;

    static void init(const rt::Dynamic& config = {});
};
