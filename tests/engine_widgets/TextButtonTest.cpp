/*
 * Checks how a button's label or icon follows the button: its size, its colour in each state and
 * its place. States are entered with forceStateHandler and an event name, so no pointer or frame
 * is needed. Labels are checked through their own members, icons through the pixels of the
 * button's strip, since an icon is painted into the bitmap and is not drawn as a sprite of its
 * own.
 */
#include <gtest/gtest.h>

#include "engine/graphics/FlxGraphic.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUISpriteButton.h"
#include "engine/ui/FlxUIText.h"
#include "platform/display/BitmapData.h"
#include "tests/engine_widgets/WidgetSupport.h"

using widgettest::WidgetGame;
using zazovu::FlxSprite;
using zazovu::text::FlxTextBorderStyle;
using zazovu::ui::BorderDef;
using zazovu::ui::ButtonLabelStyle;
using zazovu::ui::FlxUIButton;
using zazovu::ui::FlxUISpriteButton;
using zazovu::ui::FlxUIText;

TEST(FlxUIButton, ALabelledButtonIsTheDefaultSkinWithADarkCentredLabel) {
    WidgetGame g;
    auto button = rt::make<FlxUIButton>(10, 20, std::string("OK"));
    EXPECT_EQ(button->get_width(), 80);
    EXPECT_EQ(button->get_height(), 20);
    EXPECT_DOUBLE_EQ(button->x, 10);
    EXPECT_DOUBLE_EQ(button->y, 20);
    // The same label object is kept for the checks after the resize, so the button must adjust it
    // in place.
    auto label = button->getUIText();
    ASSERT_TRUE(label);
    // The mask drops the alpha byte, so the comparison covers red, green and blue alone.
    EXPECT_EQ(label->color & 0xFFFFFF, 0x333333);
    EXPECT_EQ(label->get_size(), 8);
    EXPECT_EQ(label->get_alignment(), "center");
    EXPECT_EQ(label->get_width(), 80);
    button->resize(120, 30);
    EXPECT_EQ(label->get_width(), 120) << "the label follows the button's width";

    // A button without text has no label object, and setLabelFormat reports this with an empty
    // result instead of failing.
    auto bare = rt::make<FlxUIButton>(0, 0, std::nullopt);
    EXPECT_FALSE(bare->getLabel());
    EXPECT_FALSE(bare->setLabelFormat());
}

TEST(FlxUIButton, StatesRecolourTheLabelFromTheirStyles) {
    WidgetGame g;
    auto button = rt::make<FlxUIButton>(0, 0, std::string("Go"));
    button->over_style = rt::make<ButtonLabelStyle>(nullptr, std::nullopt, 0xFF0000);
    // This style sets a border but no colour, which lets the test see what the missing colour does
    // to a label that the previous state made red.
    button->down_style =
        rt::make<ButtonLabelStyle>(nullptr, std::nullopt, std::nullopt, rt::make<BorderDef>(FlxTextBorderStyle::SHADOW, 0x00FF00, 3));
    auto label = button->getUIText();
    button->forceStateHandler(std::string("over_button"));
    EXPECT_EQ(label->color & 0xFFFFFF, 0xFF0000);
    button->forceStateHandler(std::string("down_button"));
    EXPECT_EQ(label->color & 0xFFFFFF, 0) << "a style without colour writes black";
    EXPECT_EQ(label->borderStyle, FlxTextBorderStyle::SHADOW);
    EXPECT_EQ(label->borderSize, 3);

    auto toggle = rt::make<FlxUIButton>(0, 0, std::string("T"));
    // The over style is set, but the toggled button looks for the toggled counterpart, which is
    // absent. The plain style must not step in.
    toggle->over_style = button->over_style;
    toggle->has_toggle = true;
    toggle->set_toggled(true);
    // Read after toggling, so a colour change made by the toggle itself is not mistaken for one
    // made by the state.
    rt::Int before = toggle->getUIText()->color;
    toggle->forceStateHandler(std::string("over_button"));
    EXPECT_EQ(toggle->getUIText()->color, before) << "no toggled style, no change";
}

TEST(FlxUIButton, IconsAreStampedCentredIntoEveryStateFrame) {
    WidgetGame g;
    auto button = rt::make<FlxUIButton>(0, 0, std::nullopt);
    auto icon = rt::make<FlxSprite>();
    icon->makeGraphic(16, 16, static_cast<rt::Int>(0xFFFF0000u));
    button->addIcon(icon);
    ASSERT_TRUE(button->graphic && button->graphic->bitmap);
    auto& bitmap = *button->graphic->bitmap;
    // The icon starts at (80 - 16) / 2 = 32 across and (20 - 16) / 2 = 2 down, and ends at 47 and
    // 17. The second frame repeats it at 20 + 2 = 22, the third at 40 + 2 + 1 = 43.
    struct Case {
        int x, y;
        bool red;
    };
    // Frames are 20 high; the pressed frame's label offset moves the icon one pixel down.
    for (auto c : {Case{32, 2, true}, Case{47, 17, true}, Case{31, 2, false}, Case{48, 2, false}, Case{32, 22, true}, Case{32, 43, true},
                   Case{32, 42, false}})
        EXPECT_EQ(bitmap.getPixel32(c.x, c.y) == 0xFFFF0000u, c.red) << c.x << "," << c.y;
    button->removeIcon();
    // The graphic is read anew here instead of through the earlier reference, because removing the
    // icon may leave the button with another bitmap.
    EXPECT_NE(button->graphic->bitmap->getPixel32(32, 2), 0xFFFF0000u);
}

TEST(FlxUISpriteButton, GroupLabelsAreCentredOnThemselves) {
    WidgetGame g;
    auto group = rt::make<zazovu::group::FlxSpriteGroup>();
    auto wide = rt::make<FlxSprite>(), tall = rt::make<FlxSprite>();
    tall->makeGraphic(10, 10);
    wide->makeGraphic(20, 6);
    group->add(tall);
    group->add(wide);
    auto button = rt::make<FlxUISpriteButton>(0, 0, group);
    button->loadGraphicSlice9();
    button->autoCenterLabel();
    // The group spans 20 by 10, the largest width and height of its members. The tall one is
    // centred at (20 - 10) / 2 = 5 across, the wide one at (10 - 6) / 2 = 2 down. The button's own
    // 80 by 20 plays no part in these offsets.
    EXPECT_DOUBLE_EQ(tall->x, 5);
    EXPECT_DOUBLE_EQ(tall->y, 0);
    EXPECT_DOUBLE_EQ(wide->x, 0);
    EXPECT_DOUBLE_EQ(wide->y, 2);
    EXPECT_EQ(button->up_color.value_or(0), static_cast<rt::Int>(0xFFFFFFFFu));
}
