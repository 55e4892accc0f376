/*
 * Checks the resources compiled into the program, from their raw table up to the asset ids that
 * callers ask for. The first tests look up bytes by resource name, and picture tests turn them
 * into bitmaps through decode(). The library test goes through Assets instead; its registered
 * libraries are shared state, so that test resets them before installing and again at its end. The
 * last test runs the generator tool once more and compares its output with the table used in the
 * build.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/embedded/EmbeddedResources.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"

using namespace zazovu::embedded;
using platform::assets::Assets;
using platform::assets::AssetType;
using platform::display::BitmapData;

namespace {

// An unknown name gives null, so a test should assert the result before reading pixels from it.
rt::Ref<BitmapData> decode(const std::string& name) {
    auto bytes = EmbeddedResources::getBytes(name);
    if (!bytes) return nullptr;
    return BitmapData::fromBytes(*bytes, name);
}

// Counts pixels with any alpha at all in columns x0 to x0 + w - 1, over the full height. Passing
// 32 * k and 32 picks out tile k of a strip. The range must lie inside the bitmap.
int litPixels(const BitmapData& b, int x0, int w) {
    int n = 0;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = x0; x < x0 + w; ++x) n += (b.getPixel32(x, y) >> 24) != 0;
    return n;
}

// Binary mode leaves line endings alone, so the comparison between two generated files is byte for
// byte.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(EmbeddedResources, TableIsEndedAndFoundByExactName) {
    std::set<std::string> names, paths;
    size_t n = 0;
    // The table has no stored length in this walk: an entry with a null name marks its end. The
    // counter moves along with the pointer and is compared with count() afterwards.
    for (auto* r = EmbeddedResources::table(); r->name; ++r, ++n) {
        EXPECT_TRUE(names.insert(r->name).second) << "twice: " << r->name;
        // Resources without an asset path are reachable by name only and may be many, so
        // uniqueness is required just of the paths that are present.
        if (r->assetPath[0]) {
            EXPECT_TRUE(paths.insert(r->assetPath).second) << "twice: " << r->assetPath;
        }
        EXPECT_GT(r->size, 0u) << r->name;
        // Compares pointers: the lookup must return this very entry, not merely one with equal
        // contents.
        EXPECT_EQ(EmbeddedResources::find(r->name), r);
        std::string name = r->name;
        // Searching backwards from position 0 can match only at the start, so each of these terms
        // is a prefix test.
        bool known = name.rfind("__ASSET__:image_", 0) == 0 || name.rfind("__ASSET__:bitmap_", 0) == 0 ||
                     name.rfind("__ASSET__:file_", 0) == 0 || name.rfind("__ASSET__:sound_", 0) == 0 || name.rfind("LIME_font_", 0) == 0;
        EXPECT_TRUE(known) << name;
    }
    EXPECT_EQ(EmbeddedResources::count(), n);
    EXPECT_EQ(EmbeddedResources::find("__ASSET__:image___ASSET__zazovu_images_ui_button_pn"), nullptr);  // exact names only
    EXPECT_EQ(EmbeddedResources::getBytes("nothing"), nullptr);
    for (const char* name : {"__ASSET__:image___ASSET__zazovu_images_ui_button_png", "LIME_font___ASSET__assets_fonts_vcr_ttf",
                             "__ASSET__:sound_zazovu_addons_text_TypeSound", "__ASSET__:bitmap_zazovu_system_debug_GraphicCloseButton",
                             "__ASSET__:bitmap_zazovu_addons_transition__TransitionFade_GraphicDiagonalGradient"})
        EXPECT_NE(EmbeddedResources::find(name), nullptr) << name;
}

TEST(EmbeddedResources, PicturesHaveTheirSizes) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (auto c : {Case{"__ASSET__:image___ASSET__zazovu_images_ui_button_png", 80, 60},
                   Case{"__ASSET__:bitmap_zazovu_input_mouse__FlxMouse_GraphicCursor", 24, 32},
                   Case{"__ASSET__:image___ASSET__zazovu_zazovu_ui_img_button_toggle_png", 18, 108},
                   Case{"__ASSET__:image___ASSET__zazovu_zazovu_ui_img_tooltip_arrow_png", 60, 15},
                   Case{"__ASSET__:image___ASSET__zazovu_zazovu_ui_img_dropdown_mark_png", 10, 6},
                   Case{"__ASSET__:bitmap_zazovu_system_debug__Window_GraphicWindowHandle", 10, 10},
                   Case{"__ASSET__:bitmap_zazovu_system_debug_GraphicCloseButton", 8, 8},
                   Case{"__ASSET__:bitmap_zazovu_system_debug_GraphicInteractive", 11, 11}}) {
        auto bitmap = decode(c.name);
        ASSERT_TRUE(bitmap) << c.name;
        EXPECT_EQ(bitmap->get_width(), c.width) << c.name;
        EXPECT_EQ(bitmap->get_height(), c.height) << c.name;
    }
    auto cursor = decode("__ASSET__:bitmap_zazovu_input_mouse__FlxMouse_GraphicCursor");
    EXPECT_EQ(cursor->getPixel32(0, 0) >> 24, 0xFFu);  // the tip is the top-left pixel
    // The far end of the top row is fully transparent, which shows that alpha survives decoding.
    EXPECT_EQ(cursor->getPixel32(23, 0) >> 24, 0u);
}

TEST(EmbeddedResources, TransitionTilesAndGradientFollowTheirRules) {
    auto diamond = decode("__ASSET__:bitmap_zazovu_addons_transition_GraphicTransTileDiamond");
    ASSERT_TRUE(diamond);
    // 544 is 17 tiles of 32 pixels, numbered 0 to 16, which is why the frames below run from an
    // empty tile to one with all 32 × 32 = 1024 pixels lit.
    EXPECT_EQ(diamond->get_width(), 544);
    EXPECT_EQ(diamond->get_height(), 32);
    struct Frame {
        int k, pixels;
    };
    for (auto f : {Frame{0, 0}, Frame{1, 4}, Frame{8, 480}, Frame{15, 1012}, Frame{16, 1024}})
        EXPECT_EQ(litPixels(*diamond, 32 * f.k, 32), f.pixels) << f.k;
    EXPECT_EQ(diamond->getPixel32(32 * 16, 0), 0xFFFFFFFFu);
    auto square = decode("__ASSET__:bitmap_zazovu_addons_transition_GraphicTransTileSquare");
    // Tile k has as many lit pixels as a square of side 2k: 4 for k = 1, 256 for k = 8 and 900 for
    // k = 15.
    for (int k = 1; k <= 15; ++k) EXPECT_EQ(litPixels(*square, 32 * k, 32), 4 * k * k) << k;

    auto gradient = decode("__ASSET__:bitmap_zazovu_addons_transition__TransitionFade_GraphicDiagonalGradient");
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->get_width(), 128);
    struct Grey {
        int x, y;
        uint32_t argb;
    };
    // The shade follows x + y. Points with sums 0 and 84 are white, 60 + 67 = 127 is middle grey,
    // and sums of 170 and 254 are black.
    for (auto g :
         {Grey{0, 0, 0xFFFFFFFF}, Grey{40, 44, 0xFFFFFFFF}, Grey{60, 67, 0xFF808080}, Grey{85, 85, 0xFF000000}, Grey{127, 127, 0xFF000000}})
        EXPECT_EQ(gradient->getPixel32(g.x, g.y), g.argb) << g.x << "," << g.y;
}

TEST(EmbeddedResources, SoundsAreOggStreams) {
    for (const char* name : {"__ASSET__:sound_zazovu_addons_text_TypeSound", "__ASSET__:sound___ASSET__zazovu_sounds_beep_ogg",
                             "__ASSET__:sound___ASSET__zazovu_sounds_zazovu_ogg"}) {
        auto bytes = EmbeddedResources::getBytes(name);
        ASSERT_TRUE(bytes) << name;
        // The size is asserted first because the next line reads four bytes from the start of the
        // data.
        ASSERT_GT(bytes->size(), 4u);
        EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "OggS") << name;
    }
}

TEST(EmbeddedResources, LibraryServesAssetIdsAndFontsByFamily) {
    // Clears libraries left registered by earlier tests, so that what is found below comes from
    // the install that follows.
    Assets::reset();
    EmbeddedLibrary::install();
    EXPECT_TRUE(Assets::exists("zazovu/images/logo/default.png"));
    EXPECT_TRUE(Assets::exists("zazovu/images/ui/button.png", AssetType::IMAGE));
    EXPECT_TRUE(Assets::exists("zazovu/sounds/beep.ogg", AssetType::SOUND));
    EXPECT_TRUE(Assets::exists("zazovu/zazovu-ui/xml/defaults.xml", AssetType::TEXT));
    EXPECT_TRUE(Assets::exists("zazovu/fonts/nokiafc22.ttf", AssetType::FONT));
    EXPECT_FALSE(Assets::exists("zazovu/images/logo/missing.png"));
    // A library prefix restricts the search to that library, so the same path is not found under a
    // name that was not registered.
    EXPECT_FALSE(Assets::exists("week1:zazovu/images/logo/default.png"));
    auto logo = Assets::getBitmapData("zazovu/images/logo/default.png", false);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->get_width(), 16);
    EXPECT_NE(Assets::getText("zazovu/zazovu-ui/xml/default_popup.xml").value_or("").find("$POPUP_TITLE_DEFAULT"), std::string::npos);

    struct Case {
        const char* id;
        const char* family;
    };
    for (auto c : {Case{"zazovu/fonts/nokiafc22.ttf", "Nokia Cellphone FC Small"}, Case{"zazovu/fonts/monsterrat.ttf", "Monsterrat"},
                   Case{"assets/fonts/vcr.ttf", "VCR OSD Mono"}, Case{"assets/fonts/pixel.otf", "Pixel Arial 11 Bold"},
                   Case{"assets/fonts/comic.ttf", "Comic Sans MS"}}) {
        EXPECT_TRUE(platform::text::Font::find(c.family)) << c.family;  // registered by install()
        auto font = Assets::getFont(c.id);
        ASSERT_TRUE(font) << c.id;
        EXPECT_EQ(font->fontName, c.family);
    }
    // Fonts can also be requested by the class name derived from their path. A known name returns
    // the font, while an unknown one returns null instead of failing.
    auto byClass = EmbeddedLibrary::registerFontClass("__ASSET__OPENFL__assets_fonts_vcr_ttf");
    ASSERT_TRUE(byClass);
    EXPECT_EQ(byClass->fontName, "VCR OSD Mono");
    EXPECT_EQ(EmbeddedLibrary::registerFontClass("__ASSET__OPENFL__assets_fonts_none_ttf"), nullptr);

    // A manifest entry may name a compiled-in class instead of a file.
    auto library = rt::make<platform::assets::AssetLibrary>();
    // The entry has an empty path and names a class, so the picture has to come from the
    // compiled-in data. Its height of 60 below is that of the button picture checked earlier.
    library->addEntry({"skin", "", {}, AssetType::IMAGE, 100, false, "__ASSET__zazovu_images_ui_button_png"});
    Assets::registerLibrary("ui", library);
    auto viaClass = Assets::getBitmapData("ui:skin", false);
    ASSERT_TRUE(viaClass);
    EXPECT_EQ(viaClass->get_height(), 60);
    // Removes the extra "ui" library and the installed one, so that they do not leak into later
    // tests.
    Assets::reset();
}

TEST(EmbeddedResources, GeneratorGivesTheSameBytesEveryRun) {
    std::string tool = std::string(TUNEVALE_BINARY_DIR) + "/tools/embed/embed_resources";
    std::string built = std::string(TUNEVALE_BINARY_DIR) + "/generated/engine/embedded/EmbeddedResourceTable.cpp";
    std::string again = std::string(TUNEVALE_BINARY_DIR) + "/embedded-determinism-check.cpp";
    // The arguments are the output file, the font directory and the directory of XML files. Quotes
    // keep build and source paths with spaces in one piece. The output goes beside the build under
    // another name, so the generated table is not overwritten.
    std::string command = "'" + tool + "' '" + again + "' /usr/share/fonts/truetype/dejavu '" + TUNEVALE_SOURCE_DIR + "/tools/embed/xml'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Comparing inside EXPECT_TRUE means that a mismatch prints only the message and not the
    // contents of both files.
    EXPECT_TRUE(readAll(built) == readAll(again)) << "the generator's output changed between runs";
    std::remove(again.c_str());
}
