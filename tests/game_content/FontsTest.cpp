// The game's texts are set in the generated stand-in fonts, by the family names the screens ask
// for, and a stand-in's line is tight enough for the lines the screens place near the bottom.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/text/FlxText.h"
#include "platform/text/Font.h"
#include "tests/game_content/GeneratedContent.h"

namespace {

using contenttest::built;

std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct StandInFonts : ::testing::Test {
    void SetUp() override {
        contenttest::loadGeneratedLibraries();
        if (HasFatalFailure() || IsSkipped()) return;
        // As the game starts: the engine's compiled-in copies first, then the game's files.
        zazovu::embedded::EmbeddedLibrary::install();
        ManifestResources::init(rt::Dynamic::record({{"rootPath", built.string() + "/"}}));
    }
};

TEST_F(StandInFonts, FamiliesTheScreensNameAreTheGameFiles) {
    struct Case {
        const char* family;
        const char* file;
    };
    for (auto c : {Case{"VCR OSD Mono", "assets/fonts/vcr.ttf"}, Case{"Comic Sans MS", "assets/fonts/comic.ttf"},
                   Case{"Pixel Arial 11 Bold", "assets/fonts/pixel.otf"}, Case{"Nokia Cellphone FC Small", "zazovu/fonts/nokiafc22.ttf"}}) {
        auto face = platform::text::Font::selectFace(c.family, false, false);
        ASSERT_TRUE(face.bytes) << c.family;
        EXPECT_TRUE(*face.bytes == fileBytes(built / c.file)) << c.family << " is not set in " << c.file;
    }
}

TEST_F(StandInFonts, ASixteenPixelLineFitsEighteenPixelsAboveTheBottom) {
    // The options screen's, the HUD editor's and the pause screen's bottom lines stand at the
    // screen's height less 18, with descenders and an outline.
    for (const char* family : {"VCR OSD Mono", "Nokia Cellphone FC Small"}) {
        auto text = rt::make<zazovu::text::FlxText>(0.0, 0.0, 0.0, std::string("Drag around gameplay elements, (jqy)"), 12);
        text->setFormat(std::string(family), 16, 0xFFFFFFFF, std::string("left"), zazovu::text::FlxTextBorderStyle::OUTLINE, 0xFF000000);
        text->drawFrame(true);
        EXPECT_LE(text->get_height(), 18) << family;
        text->destroy();
    }
}

}  // namespace
