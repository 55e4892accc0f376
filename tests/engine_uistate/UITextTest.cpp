/*
 * Checks how FlxUIText searches for a font size when it is resized, and what a clone carries over.
 * A resize grows or shrinks the font one size at a time until the bitmap suits the requested
 * height, the text would wrap, or the steps run out. To show that the search stopped at the right
 * size, the tests build a fresh text one size away with lookAt and measure that.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/ui/FlxUIText.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "tests/support/GameHarness.h"

using zazovu::text::FlxTextBorderStyle;
using zazovu::ui::FlxUIText;

namespace {

// Gives each test a running game for the texts to be made in.
class UIText : public ::testing::Test {
protected:
    enginegame::GameHarness harness;
};

rt::Ref<FlxUIText> textOf(const std::string& words, rt::Float fieldWidth, rt::Int size) {
    return rt::make<FlxUIText>(0, 0, fieldWidth, words, size);
}

double bitmapHeight(const rt::Ref<FlxUIText>& t) { return t->graphic->bitmap->get_height(); }

// The bitmap height and line count the same text would have at another size.
struct Look {
    double height;
    rt::Int lines;
};
// Builds the text directly at the given size, so its measurements do not depend on the resize
// search being tested.
Look lookAt(const std::string& words, rt::Float fieldWidth, rt::Int size) {
    auto t = textOf(words, fieldWidth, size);
    // Called for its effect, not its result: it brings the bitmap up to date before the bitmap is
    // measured.
    t->get_height();
    return {bitmapHeight(t), t->textField->get_numLines()};
}

}  // namespace

TEST_F(UIText, MinimumHeightIsAtLeastOneAndBoundsTheResizedBox) {
    auto t = textOf("Hi", 1000, 8);
    EXPECT_EQ(t->minimumHeight, 1);
    // Values below 1 are raised to 1, and the setter returns the stored value instead of the given
    // one.
    for (auto [given, stored] : {std::pair{0.0, 1.0}, {0.5, 1.0}, {30.0, 30.0}}) EXPECT_EQ(t->set_minimumHeight(given), stored) << given;
    t->set_minimumHeight(300);
    // The requested height of 10 is below the minimum of 300, so 300 becomes the target for both
    // the box and the font.
    t->resize(1000, 10);
    EXPECT_GE(t->get_height(), 300) << "the box takes the minimum height";
    EXPECT_GE(bitmapHeight(t), 300) << "and the font grows toward it";
}

TEST_F(UIText, GrowingStopsAtTheFirstSizeThatReachesTheHeight) {
    auto t = textOf("Hello", 400, 8);
    t->resize(400, 40);
    rt::Int size = t->get_size();
    EXPECT_GT(size, 8);
    EXPECT_GE(bitmapHeight(t), 40);
    EXPECT_LT(lookAt("Hello", 400, size - 1).height, 40) << "one size less would not reach the height";
    EXPECT_EQ(t->scale->x, 1);
    EXPECT_EQ(t->scale->y, 1) << "the bitmap is never stretched";
}

TEST_F(UIText, GrowingStopsOneSizeBeforeTheTextWouldWrap) {
    auto t = textOf("ab cd", 60, 8);
    ASSERT_EQ(t->textField->get_numLines(), 1);
    // A height of 400 is out of reach in a field this narrow: wrapping ends the search first, and
    // the bitmap stays shorter than asked.
    t->resize(60, 400);
    rt::Int size = t->get_size();
    EXPECT_GT(size, 8);
    EXPECT_EQ(t->textField->get_numLines(), 1);
    EXPECT_EQ(lookAt("ab cd", 60, size + 1).lines, 2) << "the next size wraps";
    EXPECT_LT(bitmapHeight(t), 400);
}

TEST_F(UIText, ShrinkingStopsAtTheFirstSizeThatFits) {
    auto t = textOf("Hello", 400, 40);
    t->resize(400, 20);
    rt::Int size = t->get_size();
    EXPECT_LT(size, 40);
    EXPECT_LE(bitmapHeight(t), 20);
    EXPECT_GT(lookAt("Hello", 400, size + 1).height, 20) << "one size more would not fit";
}

TEST_F(UIText, AHeightTheBitmapAlreadyFillsKeepsTheSize) {
    auto t = textOf("Hello", 400, 12);
    // The target is the text's own height, so neither growing nor shrinking has a reason to take a
    // step.
    double filled = t->get_height();
    t->resize(400, filled);
    EXPECT_EQ(t->get_size(), 12);
    EXPECT_EQ(t->get_height(), filled);
}

TEST_F(UIText, AResizeThatRunsOutOfStepsPutsTheSizeBack) {
    struct Case {
        const char* what;
        std::string words;
        rt::Float fieldWidth, height;
    };
    // A single letter in a narrow field never wraps, and no size up to 8 + 999 is 20000 high;
    // no size at all fits a bitmap into the minimum height of 1.
    for (const auto& c : {Case{"growing", "a", 20, 20000}, Case{"shrinking", "Hello", 100, 0}}) {
        auto t = textOf(c.words, c.fieldWidth, 8);
        t->resize(c.fieldWidth, c.height);
        // A search that finds no size restores the 8 it began with and does not keep the last size
        // tried.
        EXPECT_EQ(t->get_size(), 8) << c.what;
        EXPECT_EQ(t->scale->y, 1) << c.what;
    }
}

TEST_F(UIText, CloneKeepsTheLookButNotThePlaceNameParametersOrMinimumHeight) {
    auto source = textOf("Copy me", 0, 8);
    source->setPosition(10, 20);
    source->name = "caption";
    source->set_params(std::make_shared<rt::Array>(rt::Array{rt::Dynamic(1)}));
    source->set_minimumHeight(30);
    // The format changes after construction, so the copy must take the current size of 15 and not
    // the 8 first given.
    source->setFormat(std::nullopt, 15, static_cast<rt::Int>(0xFF336699u), std::string("center"));
    source->setBorderStyle(FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF00FF00u), 2, 0.5);

    auto copy = std::dynamic_pointer_cast<FlxUIText>(source->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->x, 0);
    EXPECT_EQ(copy->y, 0);
    EXPECT_FALSE(copy->name);
    EXPECT_FALSE(copy->params);
    EXPECT_EQ(copy->minimumHeight, 1);
    EXPECT_TRUE(copy->broadcastToFlxUI);
    EXPECT_EQ(copy->text, "Copy me");
    EXPECT_EQ(copy->get_font(), source->get_font());
    EXPECT_EQ(copy->get_size(), 15);
    // The alpha byte is masked off, so only the red, green and blue bits are compared.
    EXPECT_EQ(copy->color & 0xFFFFFF, 0x336699);
    EXPECT_EQ(copy->get_alignment(), "center");
    EXPECT_EQ(copy->borderStyle, FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(copy->borderColor, static_cast<rt::Int>(0xFF00FF00u));
    EXPECT_EQ(copy->borderSize, 2);
    EXPECT_EQ(copy->borderQuality, 0.5);
    EXPECT_EQ(copy->get_width(), source->get_width());
    EXPECT_EQ(copy->get_height(), source->get_height());
}
