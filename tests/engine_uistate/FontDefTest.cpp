/*
 * Checks how font and border definitions are read from XML, text or an existing text object, and
 * how font names turn into files. The fixture swaps the default asset library for one whose
 * contents each test lists itself, so which files exist is under the test's control. Names gain a
 * folder, a style letter and an extension on their way to a file, and the map from family names to
 * files leads from a family back to its file. That map and the asset cache are static state, so
 * both are cleared before and after every test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/ui/BorderDef.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/FontFixer.h"
#include "engine/ui/U.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormatAlign.h"
#include "runtime/Failure.h"
#include "tests/support/GameHarness.h"

using platform::assets::AssetType;
using platform::text::TextFormatAlign;
using zazovu::text::FlxTextBorderStyle;
using zazovu::ui::BorderDef;
using zazovu::ui::FlxUI;
using zazovu::ui::FontDef;
using zazovu::ui::FontFixer;
using zazovu::ui::U;

namespace {

// A library of font files, each answering with the family name written "inside" it.
class FontLibrary : public platform::assets::AssetLibrary {
public:
    std::map<std::string, std::string> families;  // file id → family name
    // Without a type any listed id counts as existing. With one, only a request for a font
    // matches, since the library holds nothing else.
    bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt) override {
        return families.count(id) && (!type || *type == AssetType::FONT);
    }
    // Answers null for an unlisted id, otherwise a new font whose family name is the one stored
    // for the file.
    rt::Ref<platform::text::Font> getFont(const std::string& id) override {
        auto at = families.find(id);
        return at == families.end() ? nullptr : rt::make<platform::text::Font>(at->second);
    }
};

// Puts a font library in place of "default" and starts with no registered families.
class Fonts : public ::testing::Test {
protected:
    enginegame::GameHarness harness;
    // Members are initialised in the order declared and before SetUp runs, so this still sees the
    // library that the fixture is about to replace.
    rt::Ref<platform::assets::AssetLibrary> previous = platform::assets::Assets::getLibrary("default");
    rt::Ref<FontLibrary> library = rt::make<FontLibrary>();
    void SetUp() override {
        platform::assets::Assets::registerLibrary("default", library);
        // Cleared after the swap, so nothing cached from the former library can answer for the new
        // one.
        platform::assets::Assets::cache.clear();
        FontFixer::name2File = nullptr;
    }
    // Restores the library and clears the static state again, so later tests do not find this
    // test's fonts.
    void TearDown() override {
        platform::assets::Assets::registerLibrary("default", previous);
        platform::assets::Assets::cache.clear();
        FontFixer::name2File = nullptr;
    }
};

// Parsing gives a document node, so its first element is taken to reach the tag itself.
rt::Ref<rt::Xml> fontElement(const std::string& text) { return rt::Xml::parse(text)->firstElement(); }

}  // namespace

TEST_F(Fonts, BorderDef_FromXMLTakesTheStyleFromBorderOrTheFirstShorthandThatNamesOne) {
    struct Case {
        const char* xml;
        FlxTextBorderStyle style;
        rt::Int color;
        rt::Float size, quality;
    };
    const rt::Int green = static_cast<rt::Int>(0xFF00FF00u), blue = static_cast<rt::Int>(0xFF0000FFu);
    // When border is present it decides the style: border='none' keeps the shadow shorthand from
    // applying, and an unknown word gives NONE while border_color is still read. Otherwise the
    // shorthands are tried, passing over "false", "none" and empty values. The first one left
    // names the style and its value is the colour, or 0 if unreadable. Size 1 and quality 0 are
    // the defaults.
    for (const auto& c : {
             Case{"<t/>", FlxTextBorderStyle::NONE, 0, 1, 0},
             Case{"<t border='shadow' border_color='0xFF00FF00' border_size='2' border_quality='0.5'/>", FlxTextBorderStyle::SHADOW, green,
                  2, 0.5},
             Case{"<t border='outline_fast'/>", FlxTextBorderStyle::OUTLINE_FAST, 0, 1, 0},
             Case{"<t border='none' shadow='0xFF00FF00'/>", FlxTextBorderStyle::NONE, 0, 1, 0},
             Case{"<t border='sparkle' border_color='0xFF0000FF'/>", FlxTextBorderStyle::NONE, blue, 1, 0},
             Case{"<t shadow='0xFF00FF00'/>", FlxTextBorderStyle::SHADOW, green, 1, 0},
             Case{"<t shadow='false' outline='0xFF0000FF'/>", FlxTextBorderStyle::OUTLINE, blue, 1, 0},
             Case{"<t shadow='none' outline='' outline_fast='0xFF00FF00'/>", FlxTextBorderStyle::OUTLINE_FAST, green, 1, 0},
             Case{"<t outline='no colour here'/>", FlxTextBorderStyle::OUTLINE, 0, 1, 0},
         }) {
        auto border = BorderDef::fromXML(fontElement(c.xml));
        EXPECT_EQ(border->style, c.style) << c.xml;
        EXPECT_EQ(border->color, c.color) << c.xml;
        EXPECT_EQ(border->size, c.size) << c.xml;
        EXPECT_EQ(border->quality, c.quality) << c.xml;
    }
}

TEST_F(Fonts, BorderDef_AnUnreadableBorderColourFailsWithTheParserMessage) {
    // Unlike a shorthand's value, an unreadable border_color is not turned into 0 but throws. The
    // message shows the text in lower case, so "Nope" appears as "nope".
    try {
        BorderDef::fromXML(fontElement("<t border='shadow' border_color='Nope'/>"));
        FAIL() << "an unreadable colour was accepted";
    } catch (const rt::TextFailure& failure) {
        EXPECT_STREQ(failure.what(), "U.parseHex() unable to parse hex String nope");
    }
}

TEST_F(Fonts, FontDef_FromXMLReadsFaceStyleSizeColourAlignmentAndBorder) {
    auto plain = FontDef::fromXML(fontElement("<t/>"));
    EXPECT_EQ(plain->file, "") << "no font attribute: no file";
    EXPECT_EQ(plain->get_size(), 8);
    // An unset colour would read as 0 here and fail, so white must really have been stored.
    EXPECT_EQ(plain->format->color.value_or(0), static_cast<rt::Int>(0xFFFFFFFFu)) << "white when absent";
    EXPECT_EQ(plain->format->align, TextFormatAlign::LEFT);
    EXPECT_EQ(plain->border->style, FlxTextBorderStyle::NONE);

    auto text = rt::make<zazovu::text::FlxText>(0, 0, 100, std::string("hi"));
    // Remembered before the definition is applied, because an empty file name must leave the
    // text's font as it was.
    std::string fontBefore = text->get_font();
    plain->applyFlx(text);
    EXPECT_EQ(text->get_font(), fontBefore) << "a definition without a file passes no font";

    // Listed before the XML is read, since the file is looked up while parsing: "vera" with the
    // style bold becomes verab.ttf in the fonts folder.
    library->families["assets/fonts/verab.ttf"] = "Vera Sans Bold";
    auto styled =
        FontDef::fromXML(fontElement("<t font='vera' style='bold' size='14' color='0xFF102030' align='Center' outline='0xFF00FF00'/>"));
    EXPECT_EQ(styled->name.value_or(""), "vera");
    EXPECT_EQ(styled->file, "assets/fonts/verab.ttf");
    EXPECT_EQ(styled->get_size(), 14);
    EXPECT_EQ(styled->format->color.value_or(0), static_cast<rt::Int>(0xFF102030u));
    EXPECT_EQ(styled->format->align, TextFormatAlign::CENTER);
    EXPECT_TRUE(styled->format->bold.value_or(false));
    // The fallback is true, so the check passes only if italic was explicitly set to false. Bold
    // is checked the same way with the opposite fallback.
    EXPECT_FALSE(styled->format->italic.value_or(true));
    EXPECT_EQ(styled->border->style, FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(FontFixer::fix("Vera Sans Bold"), "assets/fonts/verab.ttf") << "resolving the face registers its family";
}

TEST_F(Fonts, FontIdsAddTheFolderAndStyleLetterAndFallBackToAnOtfFile) {
    struct Case {
        std::string name, style, expected;
    };
    // Bold adds b, italic adds i and both together add z, whatever the case. A regular or unknown
    // style adds nothing, and a name that already has the folder does not get it twice.
    for (const auto& c : {Case{"vera", "Bold", "assets/fonts/verab"}, Case{"vera", "italic-bold", "assets/fonts/veraz"},
                          Case{"vera", "ibold", "assets/fonts/veraz"}, Case{"vera", "i", "assets/fonts/verai"},
                          Case{"vera", "regular", "assets/fonts/vera"}, Case{"vera", "sparkly", "assets/fonts/vera"},
                          Case{"assets/fonts/vera", "", "assets/fonts/vera"}}) {
        // Two classes offer the same function, and both must give the same id.
        EXPECT_EQ(FlxUI::fontStr(c.name, c.style), c.expected) << c.name << " / " << c.style;
        EXPECT_EQ(U::fontStr(c.name, c.style), c.expected) << c.name << " / " << c.style;
    }
    // With no file to be found the answer is still a .ttf name. Once the .otf file is listed, the
    // same call gives that one.
    EXPECT_EQ(U::font("vera"), "assets/fonts/vera.ttf") << "neither file exists";
    library->families["assets/fonts/vera.otf"] = "Vera";
    EXPECT_EQ(U::font("vera"), "assets/fonts/vera.otf");
    EXPECT_EQ(FlxUI::fontSize("vera", 13), 13) << "no translator: the size passes unchanged";
}

TEST_F(Fonts, FontFixerMapsFamiliesToFilesAndLeavesTtfTextsAlone) {
    library->families["assets/fonts/vera.ttf"] = "Vera Sans";
    // The path comes back unchanged even though no such font exists. The call does create the map,
    // which is why its size can be read on the next line.
    EXPECT_EQ(FontFixer::add("assets/fonts/missing.ttf"), "assets/fonts/missing.ttf");
    EXPECT_EQ(FontFixer::name2File->size(), 0u) << "a file that is no font asset registers nothing";
    EXPECT_EQ(FontFixer::add("assets/fonts/vera.ttf"), "assets/fonts/vera.ttf");
    EXPECT_EQ(FontFixer::fix("Vera Sans"), "assets/fonts/vera.ttf");
    EXPECT_EQ(FontFixer::fix("Unknown"), "Unknown");
    // Plants an entry for a name ending in .ttf, so an answer of "elsewhere" would show that the
    // map had been asked.
    FontFixer::name2File->set("x.ttf", rt::Dynamic("elsewhere"));
    EXPECT_EQ(FontFixer::fix("x.ttf"), "x.ttf") << "a text holding .ttf never consults the map";
    // Vera Sans already belongs to vera.ttf, so the earlier file is returned and other.ttf does
    // not replace it.
    EXPECT_EQ(FontFixer::add("assets/fonts/other.ttf", std::string("Vera Sans")), "assets/fonts/vera.ttf")
        << "a known family keeps its file";
}

TEST_F(Fonts, FontDef_FromStrFindsTheFileOfAFamilyOrABareNameAndItsStyle) {
    library->families["assets/fonts/veraz.ttf"] = "Vera Sans Bold Italic";
    library->families["assets/fonts/mono.otf"] = "Mono";
    // Registers the family name, which the lookup below depends on.
    FontFixer::add("assets/fonts/veraz.ttf");

    auto byFamily = rt::make<FontDef>(std::string());
    // The family leads to its file through the map. The name is that file without its extension,
    // and the z at its end marks the font as both bold and italic.
    byFamily->fromStr(std::string("Vera Sans Bold Italic"));
    EXPECT_EQ(byFamily->file, "assets/fonts/veraz.ttf");
    EXPECT_EQ(byFamily->name.value_or(""), "assets/fonts/veraz");
    EXPECT_TRUE(byFamily->format->bold.value_or(false) && byFamily->format->italic.value_or(false));

    auto bare = rt::make<FontDef>(std::string());
    // The text is no known family but a path without an extension, and only the .otf file exists
    // for it.
    bare->fromStr(std::string("assets/fonts/mono"));
    EXPECT_EQ(bare->file, "assets/fonts/mono.otf") << "the extensions are tried in order";
    EXPECT_EQ(bare->name.value_or(""), "assets/fonts/mono");

    auto missing = rt::make<FontDef>(std::string("kept"), ".ttf", std::string("assets/fonts/kept.ttf"));
    // When nothing matches, the definition keeps the name and file it was built with instead of
    // being emptied.
    missing->fromStr(std::string("nowhere"));
    EXPECT_EQ(missing->name.value_or(""), "kept");
    EXPECT_EQ(missing->file, "assets/fonts/kept.ttf");
}

TEST_F(Fonts, FontDef_CopyFromFlxTextTakesTheFieldFormatAndTheBorder) {
    auto text = rt::make<zazovu::text::FlxText>(0, 0, 100, std::string("hi"), 17);
    text->set_color(static_cast<rt::Int>(0xFF336699u));
    text->set_alignment(std::string("right"));
    text->setBorderStyle(FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF00FF00u), 3, 0.5);
    auto def = FontDef::copyFromFlxText(text);
    EXPECT_EQ(def->get_size(), 17);
    // Compares without the alpha byte, so the check rests on the colour alone.
    EXPECT_EQ(def->format->color.value_or(0) & 0xFFFFFF, 0x336699);
    EXPECT_EQ(def->format->align, TextFormatAlign::RIGHT);
    // The border is not part of a text format, so style, colour, size and quality each have to be
    // carried over from the text object.
    EXPECT_EQ(def->border->style, FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(def->border->color, static_cast<rt::Int>(0xFF00FF00u));
    EXPECT_EQ(def->border->size, 3);
    EXPECT_EQ(def->border->quality, 0.5);
}
