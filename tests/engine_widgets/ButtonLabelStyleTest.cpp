/*
 * Checks that a label style changes just the properties it was given. Three styles are applied in
 * turn to one text object, so each step also proves that what earlier steps left behind is still
 * there.
 */
#include <gtest/gtest.h>

#include "engine/text/FlxText.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/ui/ButtonLabelStyle.h"
#include "tests/engine_widgets/WidgetSupport.h"

using widgettest::WidgetGame;
using zazovu::text::FlxText;
using zazovu::text::FlxTextBorderStyle;
using zazovu::ui::BorderDef;
using zazovu::ui::ButtonLabelStyle;

TEST(ButtonLabelStyle, AppliesOnlyWhatIsSet) {
    WidgetGame g;
    auto text = rt::make<FlxText>(0, 0, 100, std::string("label"), 8);
    // A value set by hand, so that a style wrongly resetting the alignment would show.
    text->set_alignment(std::string("right"));
    rt::Int colourBefore = text->color;
    auto none = rt::make<ButtonLabelStyle>();
    none->apply(text);
    EXPECT_EQ(text->get_alignment(), "right");
    EXPECT_EQ(text->color, colourBefore);

    auto colourOnly = rt::make<ButtonLabelStyle>(nullptr, std::nullopt, static_cast<rt::Int>(0xFF123456u));
    colourOnly->apply(text);
    // The mask drops the top byte of the colour, leaving red, green and blue to compare.
    EXPECT_EQ(text->color & 0xFFFFFF, 0x123456);
    EXPECT_EQ(text->get_alignment(), "right") << "no alignment set, none changed";
    EXPECT_EQ(text->borderStyle, FlxTextBorderStyle::NONE);

    // Sets alignment and border but no colour, so the colour from the previous style must remain.
    auto full = rt::make<ButtonLabelStyle>(nullptr, std::string("center"), std::nullopt,
                                           rt::make<BorderDef>(FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF000000u), 2, 1));
    full->apply(text);
    EXPECT_EQ(text->get_alignment(), "center");
    EXPECT_EQ(text->borderStyle, FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(text->borderSize, 2);
    EXPECT_EQ(text->color & 0xFFFFFF, 0x123456) << "no colour set, the last one stays";
}
