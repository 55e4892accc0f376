// The basic widget elements: sprites, 9-slices, buttons, check boxes, texts, bars and boxes,
// with the places, sizes, fonts and colours the loader gives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/FlxUIBar.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUISprite.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/U.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "tests/engine_layout/LayoutSupport.h"

using layouttest::LayoutGame;
using layouttest::loadOne;
using zazovu::FlxSprite;
using zazovu::ui::FlxUI;

namespace {

// A sprite without a bitmap answers 0xDEADBEEF, a value that no row below expects, so a missing
// image fails as a colour mismatch instead of a null dereference. The cast to unsigned lets ARGB
// values with a high alpha compare equal to the literals of the tables.
uint32_t pixel(const rt::Ref<FlxSprite>& sprite, int x, int y) {
    auto bitmap = sprite->get_pixels();
    return bitmap ? static_cast<uint32_t>(bitmap->getPixel32(x, y)) : 0xDEADBEEFu;
}

// The markup of the tests below spells this same path out behind a "raw:" prefix. The two must
// stay alike, because the size of the loaded sprite is compared with the size of the bitmap found
// here.
const std::string chromeImage = "zazovu/zazovu-ui/img/chrome.png";

}  // namespace

TEST(FlxUILayoutWidgets, SpritesAndBoxesOfColour) {
    LayoutGame g;
    // The expected place and size in pixels, and the expected ARGB value of the pixel at 0,0.
    struct Case {
        const char* element;
        double x, y, w, h;
        uint32_t topLeft;
    };
    for (const auto& c : {
             // The rows cover an opaque fill, a missing colour (fully transparent), percentages
             // and a minimum size. Percentages are taken of a 1280 by 720 screen, so x="50%" gives
             // 640. The min_size child raises the height from 10 to 20 and leaves the width of 20
             // alone, since it names no width.
             Case{R"(<sprite name="w" x="5" y="6" width="20" height="10" color="0xff00ff00"/>)", 5, 6, 20, 10, 0xFF00FF00u},
             Case{R"(<sprite name="w" width="20" height="10"/>)", 0, 0, 20, 10, 0x00000000u},
             Case{R"(<sprite name="w" width="100%" height="100%" color="0x88000000"/>)", 0, 0, 1280, 720, 0x88000000u},
             Case{R"(<sprite name="w" width="20" height="10" color="0xff0000ff"><min_size height="20"/></sprite>)", 0, 0, 20, 20,
                  0xFF0000FFu},
             Case{R"(<box name="w" x="50%" width="100" height="40" thickness="3" color="0xffff0000"/>)", 640, 0, 100, 40, 0xFFFF0000u},
         }) {
        auto sprite = loadOne<FlxSprite>(g, c.element);
        ASSERT_TRUE(sprite) << c.element;
        EXPECT_DOUBLE_EQ(sprite->x, c.x) << c.element;
        EXPECT_DOUBLE_EQ(sprite->y, c.y) << c.element;
        EXPECT_DOUBLE_EQ(sprite->get_width(), c.w) << c.element;
        EXPECT_DOUBLE_EQ(sprite->get_height(), c.h) << c.element;
        EXPECT_EQ(pixel(sprite, 0, 0), c.topLeft) << c.element;
    }
    // A box is a frame of its thickness around a clear inside; a second equal box shares it.
    auto ui = g.load(R"(<data><box name="a" width="100" height="40" thickness="3" color="0xffff0000"/>
                             <box name="b" width="100" height="40" thickness="3" color="0xffff0000"/></data>)");
    auto a = ui->getAsset("a"), b = ui->getAsset("b");
    // With a thickness of 3 on 100 by 40, the frame covers columns 0 to 2 and 97 to 99, and rows 0
    // to 2 and 37 to 39. The points sit on both sides of that edge: 3,3 is the first clear pixel
    // and 96,36 the last one, while 97,37 is frame again.
    for (auto [x, y, expected] : {std::tuple{2, 20, 0xFFFF0000u}, {3, 3, 0u}, {96, 36, 0u}, {97, 37, 0xFFFF0000u}, {50, 39, 0xFFFF0000u}})
        EXPECT_EQ(pixel(a, x, y), expected) << x << "," << y;
    // Checked before the comparison, because two null graphics would also compare equal.
    ASSERT_TRUE(a->graphic && b->graphic);
    EXPECT_EQ(a->graphic, b->graphic);
    // The cache key is made of the size, the colour as a signed 32-bit number and the thickness.
    // 0xFFFF0000 read as signed is -65536. A change in how the key is put together breaks this
    // lookup even if the sharing still works.
    EXPECT_TRUE(zazovu::FlxG::bitmap->get("100x40:-65536:3"));
}

TEST(FlxUILayoutWidgets, SpritesOfImagesAndNineSlices) {
    LayoutGame g;
    auto source = platform::assets::Assets::getBitmapData(chromeImage);
    ASSERT_TRUE(source);
    // With neither width nor height in the markup, the sprite takes the size of its image.
    auto own = loadOne<zazovu::ui::FlxUISprite>(g, R"(<sprite name="w" src="raw:zazovu/zazovu-ui/img/chrome.png"/>)");
    ASSERT_TRUE(own);
    EXPECT_DOUBLE_EQ(own->get_width(), source->get_width());
    EXPECT_DOUBLE_EQ(own->get_height(), source->get_height());
    // Only the width is given, so the height follows from the ratio: 100 / 2 = 50. The axis is
    // expected to be Y because the height is the side that was worked out.
    auto ratio =
        loadOne<zazovu::ui::FlxUISprite>(g, R"(<sprite name="w" src="raw:zazovu/zazovu-ui/img/chrome.png" width="100" resize_ratio="2"/>)");
    ASSERT_TRUE(ratio);
    EXPECT_DOUBLE_EQ(ratio->get_width(), 100);
    EXPECT_DOUBLE_EQ(ratio->get_height(), 50);
    EXPECT_EQ(ratio->resize_ratio_axis, zazovu::ui::FlxUISprite::RESIZE_RATIO_Y);

    using zazovu::ui::FlxUI9SliceSprite;
    struct Case {
        const char* attributes;
        double w, h;
        rt::Int tile;
    };
    // The slice9 corners are the same in each row; size and tiling vary. Half of 1280 is 640 and a
    // quarter of 720 is 180. "HV" tiles both ways and "vertical" one way, while an unknown word
    // such as "x" ends up as TILE_NONE, just like a missing attribute.
    for (const auto& c : {Case{R"(width="120" height="40")", 120, 40, FlxUI9SliceSprite::TILE_NONE},
                          Case{R"(width="50%" height="25%" tile="HV")", 640, 180, FlxUI9SliceSprite::TILE_BOTH},
                          Case{R"(width="64" height="32" tile="vertical")", 64, 32, FlxUI9SliceSprite::TILE_V},
                          Case{R"(width="64" height="32" tile="x")", 64, 32, FlxUI9SliceSprite::TILE_NONE}}) {
        auto slice = loadOne<FlxUI9SliceSprite>(
            g, std::string(R"(<chrome name="w" src="raw:zazovu/zazovu-ui/img/chrome.png" slice9="4,4,14,14" )") + c.attributes + "/>");
        ASSERT_TRUE(slice) << c.attributes;
        EXPECT_DOUBLE_EQ(slice->get_width(), c.w) << c.attributes;
        EXPECT_DOUBLE_EQ(slice->get_height(), c.h) << c.attributes;
        EXPECT_EQ(slice->_tile, c.tile) << c.attributes;
    }
    // A height of 0 gives no widget at all, rather than one with an empty bitmap.
    EXPECT_FALSE(loadOne<FlxSprite>(g, R"(<nine_slice name="w" src="raw:zazovu/zazovu-ui/img/chrome.png" width="40" height="0"/>)"));
}

TEST(FlxUILayoutWidgets, ButtonsSizesLabelsAndColours) {
    LayoutGame g;
    using zazovu::ui::FlxUIButton;
    // The last two fields are the label's text and its font size.
    struct Case {
        const char* element;
        double x, y, w, h;
        const char* label;
        rt::Int size;
    };
    // The first row shows the defaults: 80 by 20 with a font size of 8. The second shows that a
    // zero or negative size counts as not given, and that a missing label still creates a text
    // object, which is empty. The font size comes from the text child, not from the button's own
    // attributes.
    for (const auto& c : {Case{R"(<button name="w" label="Go"/>)", 0, 0, 80, 20, "Go", 8},
                          Case{R"(<button name="w" width="0" height="-5"/>)", 0, 0, 80, 20, "", 8},
                          Case{R"(<button name="w" x="12" y="34" width="120" height="30" label="Wide"><text size="14"/></button>)", 12, 34,
                               120, 30, "Wide", 14},
                          Case{R"(<button_toggle name="w" width="60" height="24" label="T"/>)", 0, 0, 60, 24, "T", 8}}) {
        auto button = loadOne<FlxUIButton>(g, c.element);
        ASSERT_TRUE(button) << c.element;
        EXPECT_DOUBLE_EQ(button->x, c.x) << c.element;
        EXPECT_DOUBLE_EQ(button->y, c.y) << c.element;
        EXPECT_DOUBLE_EQ(button->get_width(), c.w) << c.element;
        EXPECT_DOUBLE_EQ(button->get_height(), c.h) << c.element;
        auto label = button->getUIText();
        ASSERT_TRUE(label) << c.element;
        EXPECT_EQ(label->text, c.label) << c.element;
        EXPECT_EQ(label->get_size(), c.size) << c.element;
    }
    // A text colour fills the unset over and down colours; a colour child of 0 counts as unset.
    struct Colours {
        const char* text;
        rt::Int up, over, down;
    };
    // The filling runs in order: an unset over colour takes the up colour, then an unset down
    // colour takes the over colour. So "hover" in green also turns down green, while "pressed" in
    // blue leaves over red. The rows also show that "hover" and "pressed" are accepted as names
    // for over and down.
    for (const auto& c :
         {Colours{R"(<text color="0xff0000"/>)", 0xFF0000, 0xFF0000, 0xFF0000},
          Colours{R"(<text color="0xff0000"><color name="over" color="0x00000000"/></text>)", 0xFF0000, 0xFF0000, 0xFF0000},
          Colours{R"(<text color="0xff0000"><color name="hover" color="0x00ff00"/></text>)", 0xFF0000, 0x00FF00, 0x00FF00},
          Colours{R"(<text color="0xff0000"><color name="pressed" color="0x0000ff"/></text>)", 0xFF0000, 0xFF0000, 0x0000FF}}) {
        auto button = loadOne<FlxUIButton>(g, std::string(R"(<button name="w" label="C">)") + c.text + "</button>");
        ASSERT_TRUE(button) << c.text;
        // The mask drops the alpha byte, as the table holds plain RGB. An unset colour becomes -1,
        // which masks to 0xFFFFFF; no row expects that, so it cannot pass by accident.
        EXPECT_EQ(button->up_color.value_or(-1) & 0xFFFFFF, c.up) << c.text;
        EXPECT_EQ(button->over_color.value_or(-1) & 0xFFFFFF, c.over) << c.text;
        EXPECT_EQ(button->down_color.value_or(-1) & 0xFFFFFF, c.down) << c.text;
        // The filling stops at the plain states: the toggled up colour stays unset.
        EXPECT_FALSE(button->up_toggle_color) << c.text;
    }
}

TEST(FlxUILayoutWidgets, CheckBoxesAndTexts) {
    LayoutGame g;
    using zazovu::ui::FlxUICheckBox;
    auto plain = loadOne<FlxUICheckBox>(g, R"(<checkbox name="w" x="30" y="40" label="Tick"/>)");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->checked);
    EXPECT_DOUBLE_EQ(plain->x, 30);
    EXPECT_DOUBLE_EQ(plain->y, 40);
    ASSERT_TRUE(plain->button && plain->button->getUIText());
    // Without a label_width the label is 100 pixels wide.
    EXPECT_DOUBLE_EQ(plain->button->getUIText()->get_fieldWidth(), 100);
    auto styled = loadOne<FlxUICheckBox>(g, R"(<checkbox name="w" checked="true" label="Tick" label_width="150" text_x="4" text_y="-3">
        <text size="12" align="right" color="0xff123456"/></checkbox>)");
    ASSERT_TRUE(styled);
    EXPECT_TRUE(styled->checked);
    EXPECT_DOUBLE_EQ(styled->textX, 4);
    EXPECT_DOUBLE_EQ(styled->textY, -3);
    auto label = styled->button->getUIText();
    ASSERT_TRUE(label);
    // The markup asks for "right", yet a check box label stays left-aligned. Size and colour from
    // the same text child do take effect.
    EXPECT_EQ(label->get_alignment(), "left");
    EXPECT_EQ(label->get_size(), 12);
    EXPECT_EQ(label->color & 0xFFFFFF, 0x123456);

    struct Face {
        const char* attributes;
        const char* font;
    };
    // The font attribute is a bare name, and the result is a path with its folder and extension,
    // .ttf or .otf depending on the font. A bold style adds a "b" to the file name, so "vcr"
    // becomes vcrb.ttf.
    for (const auto& c : {Face{R"(font="vcr")", "assets/fonts/vcr.ttf"}, Face{R"(font="pixel")", "assets/fonts/pixel.otf"},
                          Face{R"(font="vcr" style="bold")", "assets/fonts/vcrb.ttf"}}) {
        // The lookup runs on a bare FlxUI with no layout loaded. Parsing gives a document node, so
        // the text element is its first element. A face that is not found becomes "", which
        // matches no row.
        auto face = rt::make<FlxUI>()->_loadFontFace(rt::Xml::parse(std::string("<text ") + c.attributes + "/>")->firstElement());
        EXPECT_EQ(face.value_or(""), c.font) << c.attributes;
    }
    auto text = loadOne<zazovu::ui::FlxUIText>(g, R"(<text name="w" text="Hello" size="16" color="0xff00ff00" align="Center"/>)");
    ASSERT_TRUE(text);
    // No width is given, so the field takes 100.
    EXPECT_DOUBLE_EQ(text->get_fieldWidth(), 100);
    EXPECT_EQ(text->get_size(), 16);
    EXPECT_EQ(text->color & 0xFFFFFF, 0x00FF00);
    EXPECT_EQ(text->text, "Hello");
    auto tall = loadOne<zazovu::ui::FlxUIText>(g, R"(<text name="w" text="Hi" height="40"/>)");
    ASSERT_TRUE(tall);
    // A height in the markup decides the widget's height, whatever one line of text would need.
    EXPECT_DOUBLE_EQ(tall->get_height(), 40);
}

TEST(FlxUILayoutWidgets, Bars) {
    LayoutGame g;
    using zazovu::ui::FlxBarFillDirection;
    using zazovu::ui::FlxUIBar;
    struct Case {
        const char* attributes;
        double w, h;
        FlxBarFillDirection direction;
        double value;
    };
    // The empty row shows the defaults: 100 by 10, filled from left to right, with a value of 100.
    // Direction names are read without regard to case, and an unknown one falls back to left to
    // right. In the last row the value 15 lies inside its own range of 10 to 20 and is kept as it
    // is, not turned into a percentage.
    for (const auto& c :
         {Case{"", 100, 10, FlxBarFillDirection::LEFT_TO_RIGHT, 100},
          Case{R"(width="200" height="16" fill_direction="Bottom_To_Top" value="40")", 200, 16, FlxBarFillDirection::BOTTOM_TO_TOP, 40},
          Case{R"(width="50" height="8" fill_direction="diagonal" min="10" max="20" value="15")", 50, 8, FlxBarFillDirection::LEFT_TO_RIGHT,
               15}}) {
        auto bar = loadOne<FlxUIBar>(g, std::string(R"(<bar name="w" )") + c.attributes + "/>");
        ASSERT_TRUE(bar) << c.attributes;
        EXPECT_DOUBLE_EQ(bar->get_width(), c.w) << c.attributes;
        EXPECT_DOUBLE_EQ(bar->get_height(), c.h) << c.attributes;
        EXPECT_EQ(bar->fillDirection, c.direction) << c.attributes;
        EXPECT_DOUBLE_EQ(bar->get_value(), c.value) << c.attributes;
    }
    // The three rows fix the order of precedence: filled_color wins over color, color alone serves
    // as the fill, and with neither the fill is opaque red.
    struct Fill {
        const char* attributes;
        uint32_t filled;
    };
    // A full bar shows its filled colour at its left end.
    for (const auto& c : {Fill{"", 0xFFFF0000u}, Fill{R"(filled_color="0xff00ff00" color="0xff0000ff")", 0xFF00FF00u},
                          Fill{R"(color="0xff0000ff")", 0xFF0000FFu}}) {
        auto bar = loadOne<FlxUIBar>(g, std::string(R"(<bar name="w" )") + c.attributes + "/>");
        ASSERT_TRUE(bar) << c.attributes;
        // The style is a dynamic value, so its kind is checked before a field is read from it.
        ASSERT_TRUE(bar->style.isRecord()) << c.attributes;
        EXPECT_EQ(static_cast<uint32_t>(bar->style.field("filledColor").asInt()), c.filled) << c.attributes;
    }
}

TEST(FlxUILayoutWidgets, CuttingARectangleOutOfAnImage) {
    LayoutGame g;
    const std::string image = "raw:" + zazovu::ui::FlxUIAssets::IMG_CHROME;
    // The bitmap is fetched through U::gfx from the same text that the loader gets, so both sides
    // of the pixel comparison start from one image.
    auto source = platform::assets::Assets::getBitmapData(zazovu::ui::U::gfx(image));
    ASSERT_TRUE(source) << "the toolkit's chrome image";
    // The rectangle below ends at column 6 and row 6, so an image of at least 9 by 9 holds all of
    // it.
    ASSERT_GE(source->get_width(), 9);
    ASSERT_GE(source->get_height(), 9);
    // The text reads x, y, width, height. The loop below checks each pixel against the source
    // shifted by 2,3, which would reveal swapped axes or an offset that was ignored.
    auto cut = FlxUI::_loadBitmapRect(image, "2,3,5,4");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->get_width(), 5);
    EXPECT_EQ(cut->get_height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(cut->getPixel32(x, y), source->getPixel32(2 + x, 3 + y)) << x << "," << y;
    auto fromCorner = FlxUI::_loadBitmapRect(image, "left,0,2,2");
    ASSERT_TRUE(fromCorner) << "a piece that is no number counts as 0";
    // The cut starts at 0,0, so its pixel at 1,1 must be the one at 1,1 of the source.
    EXPECT_EQ(fromCorner->getPixel32(1, 1), source->getPixel32(1, 1));

    // Texts that name no usable rectangle, and a missing image, cut nothing.
    struct Case {
        // An empty name stands for the chrome image; the call in the loop replaces it.
        const char* image;
        const char* rect;
    };
    // In order: too few numbers, too many, none, a width of zero, a negative height, and an image
    // that cannot be found.
    for (auto c : {Case{"", "1,2,3"}, Case{"", "1,2,3,4,5"}, Case{"", ""}, Case{"", "0,0,0,4"}, Case{"", "0,0,4,-2"},
                   Case{"no_such_image", "0,0,4,4"}})
        EXPECT_FALSE(FlxUI::_loadBitmapRect(*c.image ? c.image : image, c.rect)) << c.image << " " << c.rect;
}
