/*
 * Checks the buttons that build their own labels: one keeps a live text object, the other bakes
 * text into a sprite's graphic. Each test builds a ButtonGame first, so the engine is running
 * before any button or label is made, and then reads the label's place, size and alpha directly.
 * The expected positions are the button's position plus an offset that depends on the status.
 */
#include <gtest/gtest.h>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButton.h"
#include "engine/ui/FlxSpriteButton.h"
#include "platform/display/BitmapData.h"
#include "tests/engine_buttons/ButtonGame.h"

using namespace buttontest;
using zazovu::text::FlxText;
using zazovu::ui::FlxButton;
using zazovu::ui::FlxSpriteButton;

TEST(FlxButton, ATextLabelCentredOverTheButton) {
    ButtonGame g;
    auto button = rt::make<FlxButton>(10, 20, std::string("Go"));
    auto label = button->label;
    ASSERT_TRUE(label);
    EXPECT_EQ(button->get_text(), "Go");
    EXPECT_EQ(label->get_fieldWidth(), 80);
    EXPECT_EQ(label->get_size(), 8);
    EXPECT_EQ(label->get_alignment(), "center");
    // The normal offset is -1, 3, so a button at 10, 20 puts its label at 9, 23.
    EXPECT_EQ(label->x, 9);
    EXPECT_EQ(label->y, 23);
    EXPECT_DOUBLE_EQ(label->alpha, 0.8);
    button->set_status(FlxButton::PRESSED);
    // The status alone does not move the label. Setting x, even to the same 10, places it again
    // and brings in the pressed offset, 20 + 4 = 24.
    button->set_x(10);
    EXPECT_EQ(label->x, 9);
    EXPECT_EQ(label->y, 24);
}

TEST(FlxButton, ANullTextGivesNoLabelUntilATextIsSet) {
    ButtonGame g;
    auto button = rt::make<FlxButton>(10, 20);
    EXPECT_FALSE(button->label);
    EXPECT_FALSE(button->get_text());
    button->set_text(std::nullopt);
    EXPECT_FALSE(button->label);
    button->set_text(std::string("Later"));
    ASSERT_TRUE(button->label);
    EXPECT_EQ(button->label->text, "Later");
    EXPECT_EQ(button->label->y, 23);
}

TEST(FlxButton, SetTextChangesOnlyTheText) {
    ButtonGame g;
    auto button = rt::make<FlxButton>(10, 20, std::string("Go"));
    auto label = button->label;
    button->set_alpha(0.5);
    button->set_text(std::string("Stop"));
    EXPECT_EQ(button->label, label);
    EXPECT_EQ(label->text, "Stop");
    EXPECT_EQ(label->x, 9);
    EXPECT_EQ(label->get_size(), 8);
    // The label's alpha is the button's times the normal status factor, 0.5 * 0.8 = 0.4, and a new
    // text must not reset it.
    EXPECT_DOUBLE_EQ(label->alpha, 0.4);
}

TEST(FlxButton, TheLabelWidensWithALargerGraphic) {
    ButtonGame g;
    auto button = rt::make<FlxButton>(0, 0, std::string("Wide"));
    // The 120 x 60 sheet is cut into three frames of 120 x 20, one for each status, and the label
    // takes the frame's width.
    button->loadGraphic(rt::Dynamic(rt::make<platform::display::BitmapData>(120, 60)), true, 120, 20);
    EXPECT_EQ(button->label->frameWidth, 120);
    EXPECT_EQ(button->label->get_fieldWidth(), 120);
}

TEST(FlxButton, TheStatusCodesAreReachableByName) {
    auto info = rt::ClassInfo::byName("zazovu.ui.FlxButton");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getStaticByName("NORMAL").asInt(), 0);
    EXPECT_EQ(info->getStaticByName("HIGHLIGHT").asInt(), 1);
    EXPECT_EQ(info->getStaticByName("PRESSED").asInt(), 2);
}

TEST(FlxSpriteButton, LabelOffsetsMoveByOneLeftAndFourDown) {
    ButtonGame g;
    auto label = rt::make<FlxSprite>();
    auto button = rt::make<FlxSpriteButton>(10, 20, label);
    EXPECT_EQ(button->label, label);
    EXPECT_EQ(label->x, 9);
    EXPECT_EQ(label->y, 24);
    // Pressing adds one pixel to the normal offset of 4, so the label sinks by one.
    EXPECT_EQ((*button->labelOffsets)[FlxSpriteButton::PRESSED]->y, 5);
}

TEST(FlxSpriteButton, CreateTextLabelBakesTheTextIntoTheLabel) {
    ButtonGame g;
    auto kept = rt::make<FlxSprite>();
    auto withLabel = rt::make<FlxSpriteButton>(0, 0, kept);
    EXPECT_EQ(withLabel->createTextLabel(std::string("Play")), withLabel);
    EXPECT_EQ(withLabel->label, kept) << "the sprite is kept";
    ASSERT_TRUE(kept->graphic);
    // The baked text is as wide as the default 80 pixel button, not as wide as the word.
    EXPECT_EQ(kept->frameWidth, 80);
    EXPECT_EQ(FlxG::bitmap->get(kept->graphic->key.value_or("")), kept->graphic) << "cached under the text's key";

    auto without = rt::make<FlxSpriteButton>();
    without->createTextLabel(std::string("Play"));
    ASSERT_TRUE(without->label);
    EXPECT_TRUE(without->label->graphic);

    auto unchanged = rt::make<FlxSpriteButton>();
    // A null text still answers the button, so calls can be chained, but it makes no label.
    EXPECT_EQ(unchanged->createTextLabel(std::nullopt), unchanged);
    EXPECT_FALSE(unchanged->label);
}
