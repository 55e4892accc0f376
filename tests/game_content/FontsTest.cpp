// The game's texts are set in the generated stand-in fonts, by the family names the screens ask
// for, and a stand-in's line is tight enough for the lines the screens place near the bottom
// while the lines of a longer text keep their descenders clear of the next line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"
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

// The first and last pixel rows of a drawn text that hold ink: any (the border too), or only
// its own white letters.
struct Rows {
    int first = -1, last = -1;
};
Rows inkRows(zazovu::text::FlxText& text, bool lettersOnly) {
    text.drawFrame(true);
    auto& bitmap = text.graphic->bitmap;
    Rows rows;
    for (int y = 0; y < bitmap->get_height(); ++y)
        for (int x = 0; x < bitmap->get_width(); ++x) {
            uint32_t pixel = static_cast<uint32_t>(bitmap->getPixel32(x, y));
            bool ink = lettersOnly ? (pixel >> 24) >= 0x80 && ((pixel >> 16) & 0xFF) >= 0x80 : (pixel >> 24) >= 0x20;
            if (!ink) continue;
            if (rows.first < 0) rows.first = y;
            rows.last = y;
            break;
        }
    return rows;
}

TEST_F(StandInFonts, EachLineKeepsItsDescendersClearOfTheNextLinesLetters) {
    // Two texts of two lines laid out alike: the upper line alone, with underscores and
    // descenders, and the lower line alone, in capitals (the key-bind screen's pad list).
    struct Case {
        const char* family;
        int size, border;  // the border an outline this wide, 0 none
    };
    for (auto c : {Case{"VCR OSD Mono", 42, 2}, Case{"VCR OSD Mono", 24, 0}, Case{"VCR OSD Mono", 16, 1},
                   Case{"Nokia Cellphone FC Small", 16, 0}, Case{"Nokia Cellphone FC Small", 8, 0}}) {
        auto make = [&](const std::string& lines) {
            auto text = rt::make<zazovu::text::FlxText>(0.0, 0.0, 0.0, lines, 12);
            text->setFormat(std::string(c.family), c.size, 0xFFFFFFFF, std::string("left"),
                            c.border ? zazovu::text::FlxTextBorderStyle::OUTLINE : zazovu::text::FlxTextBorderStyle::NONE, 0xFF000000);
            if (c.border) text->set_borderSize(c.border);
            return text;
        };
        auto upper = make("DPAD_DOWN gjpqy_\n "), lower = make(" \nDPAD_DOWN");
        std::string where = std::string(c.family) + " " + std::to_string(c.size) + ", border " + std::to_string(c.border);
        ASSERT_EQ(upper->get_height(), lower->get_height()) << where;
        Rows upperLetters = inkRows(*upper, true), upperAll = inkRows(*upper, false);
        Rows lowerLetters = inkRows(*lower, true), lowerAll = inkRows(*lower, false);
        ASSERT_GE(upperLetters.last, 0) << where;
        ASSERT_GE(lowerLetters.first, 0) << where;
        EXPECT_LT(upperLetters.last + 1, lowerLetters.first) << where << ": a clear row between the lines' letters";
        EXPECT_LT(upperAll.last, lowerLetters.first) << where << ": the upper line's ink stays off the lower line's letters";
        EXPECT_LT(upperLetters.last, lowerAll.first) << where << ": the lower line's ink stays off the upper line's letters";
        upper->destroy();
        lower->destroy();
    }
}

}  // namespace
