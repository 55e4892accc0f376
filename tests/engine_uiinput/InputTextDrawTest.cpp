/*
 * Checks the picture a text field draws around its text: the caret bitmap with its border, the
 * background and the field border. The caret tests build fields through one helper and then read
 * size, offset and single pixels straight from the caret's graphic. The decoration tests compare
 * the positions of the background and border sprites with the field's own position. Each test
 * creates the game object first, before any field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxInputText.h"
#include "platform/display/BitmapData.h"
#include "tests/engine_uiinput/InputSupport.h"

using uiinputtest::InputGame;
using zazovu::text::FlxTextBorderStyle;
using zazovu::ui::FlxInputText;

namespace {
constexpr uint32_t CARET = 0xFF112233u, BORDER = 0xFF445566u;

// Builds a field with the text size 8 and a caret in the CARET colour. calcFrame comes last
// because it paints the caret in its colour; the size change test below shows the plain bitmap
// that stands there before that call.
rt::Ref<FlxInputText> fieldWithBorder(FlxTextBorderStyle style, double size) {
    auto field = rt::make<FlxInputText>(10, 10, 100, std::string("ab"), 8, static_cast<rt::Int>(CARET));
    field->setBorderStyle(style, static_cast<rt::Int>(BORDER), size);
    field->calcFrame();
    return field;
}
}  // namespace

TEST(FlxInputTextDrawing, TheCaretBitmapFollowsTheTextBorder) {
    InputGame g;
    struct Pixel {
        int x, y;
        uint32_t argb;
    };
    struct Case {
        const char* name;
        FlxTextBorderStyle style;
        double size;
        int width, height;
        double offset;
        std::vector<Pixel> pixels;
    };
    // The bare caret is 1 by 10 pixels. An outline grows it on both sides: size 2 gives 1 + 2 * 2
    // = 5 by 10 + 2 * 2 = 14, with the caret itself in column 2, rows 2 to 11. A shadow grows it
    // to the right and down, so size 1 gives 2 by 11 and the two corners that neither part covers
    // stay 0, fully transparent.
    const std::vector<Case> cases = {
        {"none", FlxTextBorderStyle::NONE, 1, 1, 10, 0, {{0, 0, CARET}, {0, 9, CARET}}},
        {"shadow 1", FlxTextBorderStyle::SHADOW, 1, 2, 11, 0, {{0, 0, CARET}, {0, 9, CARET}, {1, 10, BORDER}, {1, 0, 0}, {0, 10, 0}}},
        {"outline 2",
         FlxTextBorderStyle::OUTLINE,
         2,
         5,
         14,
         2,
         {{0, 0, BORDER}, {2, 2, CARET}, {2, 11, CARET}, {3, 2, BORDER}, {4, 13, BORDER}}},
        {"fast outline 1", FlxTextBorderStyle::OUTLINE_FAST, 1, 3, 12, 1, {{0, 0, BORDER}, {1, 1, CARET}, {2, 11, BORDER}}},
    };
    for (const auto& c : cases) {
        auto field = fieldWithBorder(c.style, c.size);
        auto& caret = *field->caret;
        ASSERT_TRUE(caret.graphic) << c.name;
        auto bitmap = caret.graphic->bitmap;
        EXPECT_EQ(bitmap->get_width(), c.width) << c.name;
        EXPECT_EQ(bitmap->get_height(), c.height) << c.name;
        // The offset equals the outline size, which shifts the larger bitmap back so that the
        // caret line keeps its place. A shadow adds nothing at the left or top and needs no
        // offset.
        EXPECT_DOUBLE_EQ(caret.offset->x, c.offset) << c.name;
        EXPECT_DOUBLE_EQ(caret.offset->y, c.offset) << c.name;
        EXPECT_DOUBLE_EQ(caret.get_height(), c.height) << c.name;
        for (const auto& p : c.pixels) EXPECT_EQ(bitmap->getPixel32(p.x, p.y), p.argb) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(FlxInputTextDrawing, EqualCaretsShareOneBitmap) {
    InputGame g;
    auto a = fieldWithBorder(FlxTextBorderStyle::OUTLINE, 2);
    auto b = fieldWithBorder(FlxTextBorderStyle::OUTLINE, 2);
    auto c = fieldWithBorder(FlxTextBorderStyle::OUTLINE, 1);
    // Comparing the references tests identity, not equal pixels: a and b must hold the very same
    // graphic, while the thinner outline of c needs its own.
    EXPECT_EQ(a->caret->graphic, b->caret->graphic);
    EXPECT_NE(a->caret->graphic, c->caret->graphic);
    // Whatever changes the bitmap has to be part of the key, or two different carets would share
    // one picture. Here these are the size, caret colour, border style, border size and border
    // colour, with the colours printed as rt::Int values.
    EXPECT_EQ(a->caret->graphic->key,
              "caret1x10c:" + std::to_string(static_cast<rt::Int>(CARET)) + "b:OUTLINE,2," + std::to_string(static_cast<rt::Int>(BORDER)));
}

TEST(FlxInputTextDrawing, BackgroundAndBorderFrameTheField) {
    InputGame g;
    auto field = rt::make<FlxInputText>(20, 30, 100, std::string("x"), 8, 0xFF000000, static_cast<rt::Int>(0xFF00FF00u));
    // A thickness of 2 adds 2 pixels on each side: the width is 100 + 4 = 104 and the corner is at
    // 20 - 2 = 18 and 30 - 2 = 28.
    field->set_fieldBorderThickness(2);
    ASSERT_TRUE(field->backgroundSprite && field->fieldBorderSprite);
    EXPECT_EQ(field->backgroundSprite->frameWidth, 100);
    EXPECT_DOUBLE_EQ(field->backgroundSprite->x, 20);
    EXPECT_EQ(field->backgroundSprite->graphic->bitmap->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(field->fieldBorderSprite->frameWidth, 104);
    EXPECT_DOUBLE_EQ(field->fieldBorderSprite->x, 18);
    EXPECT_DOUBLE_EQ(field->fieldBorderSprite->y, 28);

    // Both sprites must follow within the setter, as no frame runs before they are read.
    field->set_x(50);
    EXPECT_DOUBLE_EQ(field->backgroundSprite->x, 50);
    EXPECT_DOUBLE_EQ(field->fieldBorderSprite->x, 48);

    // The border sprite is hidden, not released, so it can still be read here.
    field->set_fieldBorderThickness(0);
    EXPECT_FALSE(field->fieldBorderSprite->visible);
    EXPECT_TRUE(field->backgroundSprite->visible);
}

TEST(FlxInputTextDrawing, ATransparentBackgroundMeansNoDecorationEver) {
    InputGame g;
    auto field = rt::make<FlxInputText>(0, 0, 100, std::string("x"), 8, 0xFF000000, 0);
    // The colour 0 given to the constructor settles it: neither the flag, an opaque colour nor a
    // thickness creates a sprite later. The draw at the end has to cope with both being null.
    field->background = true;
    field->set_backgroundColor(static_cast<rt::Int>(0xFFFF0000u));
    field->set_fieldBorderThickness(3);
    EXPECT_FALSE(field->backgroundSprite);
    EXPECT_FALSE(field->fieldBorderSprite);
    field->draw();
}

TEST(FlxInputTextDrawing, ASizeChangeGivesAPlainCaretUntilTheNextFrame) {
    InputGame g;
    auto field = rt::make<FlxInputText>(0, 0, 100, std::string("x"), 8, static_cast<rt::Int>(CARET));
    // The caret is rebuilt at once in the new height, 20 + 2 = 22, but in white; its colour comes
    // back with calcFrame.
    field->set_size(20);
    EXPECT_EQ(field->caret->graphic->bitmap->get_height(), 22);
    EXPECT_EQ(field->caret->graphic->bitmap->get_width(), 1);
    EXPECT_EQ(field->caret->graphic->bitmap->getPixel32(0, 0), 0xFFFFFFFFu);
    field->calcFrame();
    EXPECT_EQ(field->caret->graphic->bitmap->getPixel32(0, 0), CARET);
}
