/*
 * Checks the tooltip panel itself: how its background is painted and shared, where the anchor puts
 * it, and how arrow, outline and texts are laid out around it. A test builds a panel from a size,
 * an anchor and a style, shows it for a target sprite and then reads the positions and pixels of
 * its parts. show does the layout, so most positions mean something only after it has run. Styles
 * from paddedStyle pass through styleFix first, which fills in whatever the helper leaves unset.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/FlxUITooltip.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "tests/support/GameHarness.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::ui::Anchor;
using zazovu::ui::FlxUITooltip;
using zazovu::ui::TooltipStyle;

namespace {

// The panels need the toolkit's arrow picture: the engine's compiled-in assets are installed.
class TooltipPanel : public ::testing::Test {
protected:
    enginegame::GameHarness harness{nullptr, enginegame::GameHarness::Setup{.engineAssets = true}};
};

rt::Ref<FlxSprite> targetAt(rt::Float x, rt::Float y, rt::Int w = 40, rt::Int h = 20) {
    auto target = rt::make<FlxSprite>(x, y);
    target->makeGraphic(w, h, 0xFF808080);
    return target;
}

// The text widths are left missing, so styleFix sets them to 100; a border size of 0 is kept and
// means no border.
rt::Ref<TooltipStyle> paddedStyle(rt::Int left, rt::Int right, rt::Int top, rt::Int bottom, rt::Int borderSize = 1) {
    auto style = rt::make<TooltipStyle>();
    style->leftPadding = left;
    style->rightPadding = right;
    style->topPadding = top;
    style->bottomPadding = bottom;
    style->borderSize = borderSize;
    return FlxUITooltip::styleFix(style, nullptr);
}

// The arrow's directions are animations, so the name of the current one tells which way it points.
std::string arrowDirection(const rt::Ref<FlxUITooltip>& panel) { return panel->_arrow->animation->get_name().value_or("none"); }
// The edge is the first position past the sprite: a sprite at 600 that is 40 wide has its right
// edge at 640.
rt::Float right(const rt::Ref<FlxSprite>& s) { return s->x + s->get_width(); }
rt::Float bottom(const rt::Ref<FlxSprite>& s) { return s->y + s->get_height(); }
// Reads the sprite's whole bitmap, not the frame on show; for the arrow that is the complete
// strip.
uint32_t pixel(const rt::Ref<FlxSprite>& s, rt::Int x, rt::Int y) { return s->graphic->bitmap->getPixel32(x, y); }

}  // namespace

TEST_F(TooltipPanel, BackgroundsArePaintedOncePerSizeAndStyleAndShowOpaque) {
    auto a = rt::make<FlxUITooltip>(100, 50);
    auto b = rt::make<FlxUITooltip>(100, 50);
    // The key lists width, height, fill, border size and border colour. Whatever changes the
    // painted picture has to be part of it, or two different panels would share one bitmap.
    EXPECT_EQ(FlxUITooltip::getStyleKey(100, 50, a->style), "100,50,0x00FFFFCA,1,0xFF000000");
    EXPECT_EQ(a->_bkg->graphic, b->_bkg->graphic) << "equal size and style share one bitmap";
    EXPECT_EQ(FlxG::bitmap->get("100,50,0x00FFFFCA,1,0xFF000000"), a->_bkg->graphic);
    EXPECT_EQ(pixel(a->_bkg, 0, 0), 0xFF000000u) << "the border";
    EXPECT_EQ(pixel(a->_bkg, 50, 25), 0xFFFFFFCAu) << "the fill, made opaque";

    // A fresh style, so the new border colour does not reach the first two panels; it changes the
    // key and forces a second bitmap.
    auto blueBorder = FlxUITooltip::styleFix(nullptr, nullptr);
    blueBorder->borderColor = static_cast<rt::Int>(0xFF0000FFu);
    auto c = rt::make<FlxUITooltip>(100, 50, nullptr, blueBorder);
    EXPECT_NE(c->_bkg->graphic, a->_bkg->graphic);
    EXPECT_EQ(pixel(c->_bkg, 0, 0), 0xFF0000FFu);
}

TEST_F(TooltipPanel, TheDefaultAnchorPutsThePanelLeftOfTheTargetWithTheArrowPointingRight) {
    auto panel = rt::make<FlxUITooltip>(100, 50);
    auto target = targetAt(600, 300);
    panel->show(target, "Title", "Some body text");
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(arrowDirection(panel), "right");
    EXPECT_EQ(right(panel->_arrow), target->x) << "the arrow's tip touches the target";
    // The overlap of 1 equals the default border size.
    EXPECT_EQ(panel->_arrow->x, right(panel->_bkg) - 1) << "the arrow overlaps the border";
    EXPECT_EQ(panel->_bkg->y, target->y) << "tops level";
    EXPECT_EQ(panel->_titleText->text, "Title");
    EXPECT_EQ(panel->_bodyText->text, "Some body text");
    EXPECT_GT(panel->_bodyText->y, panel->_titleText->y);
}

// The panel's bottom edge is set on the target's top edge, y 300. The arrow counts as part of the
// panel, so its tip lies at 300 and the background ends higher up.
TEST_F(TooltipPanel, AnAnchorAboveTheTargetHangsTheArrowBelowTheBackground) {
    auto panel = rt::make<FlxUITooltip>(100, 50, rt::make<Anchor>(0, 0, Anchor::LEFT, Anchor::TOP, Anchor::LEFT, Anchor::BOTTOM));
    auto target = targetAt(600, 300);
    panel->show(target, "Title", "Body");
    EXPECT_EQ(arrowDirection(panel), "down");
    EXPECT_EQ(panel->_arrow->y, bottom(panel->_bkg) - 1);
    EXPECT_EQ(bottom(panel->_arrow), target->y) << "the arrow's tip touches the target";
}

// The target ends at 200 + 40 = 240, and that is where the arrow starts. The background begins one
// pixel before the arrow's right edge, and the texts have to move along with it.
TEST_F(TooltipPanel, AnArrowLeftOfTheBackgroundShiftsTheBackgroundAndTextsRight) {
    auto panel = rt::make<FlxUITooltip>(100, 50, rt::make<Anchor>(0, 0, Anchor::RIGHT, Anchor::TOP, Anchor::LEFT, Anchor::TOP));
    auto target = targetAt(200, 300);
    panel->show(target, "Title", "Body");
    EXPECT_EQ(arrowDirection(panel), "left");
    EXPECT_EQ(panel->_arrow->x, right(target)) << "the arrow is the panel's left edge, on the target's right edge";
    EXPECT_EQ(panel->_bkg->x, right(panel->_arrow) - 1);
    EXPECT_GE(panel->_titleText->x, panel->_bkg->x);
}

TEST_F(TooltipPanel, ATitleWithoutABodyIsCentredInThePaddedBackground) {
    // Unequal paddings of 4 and 10 show which area is used: the middle of the padded part lies 3
    // pixels above the middle of the whole background.
    auto panel = rt::make<FlxUITooltip>(100, 50, nullptr, paddedStyle(2, 2, 4, 10));
    panel->show(targetAt(600, 300), "Only a title", "");
    // The 4 covers the text field's gutter of 2 pixels above and below the text.
    rt::Float textHeight = std::trunc(panel->_titleText->textField->get_textHeight() + 4);
    rt::Float above = panel->_titleText->y - (panel->_bkg->y + 4);
    rt::Float below = (bottom(panel->_bkg) - 10) - (panel->_titleText->y + textHeight);
    EXPECT_GT(above, 0);
    // An odd remainder cannot be split evenly between whole pixels, hence the tolerance of 1.
    EXPECT_LE(std::abs(above - below), 1) << "above " << above << ", below " << below;
}

TEST_F(TooltipPanel, EmptyTextsLeaveABackgroundOfThePaddingsAndTheArrowOutline) {
    struct Case {
        rt::Int left, right, top, bottom;
    };
    for (const auto& c : {Case{3, 5, 2, 4}, Case{0, 0, 0, 0}}) {
        auto panel = rt::make<FlxUITooltip>(100, 50, nullptr, paddedStyle(c.left, c.right, c.top, c.bottom));
        panel->show(targetAt(600, 300), "", "");
        // With no text the width is only the paddings, 3 + 5 = 8 in the first case and 0 in the
        // second. The height still has to hold the arrow's outline, which is the arrow plus the
        // border of 1 above and below.
        EXPECT_EQ(panel->_bkg->get_width(), c.left + c.right);
        EXPECT_EQ(panel->_bkg->get_height(), panel->_arrowBkg->get_height() + c.top + c.bottom);
        EXPECT_EQ(panel->_arrowBkg->get_height(), panel->_arrow->get_height() + 2);
    }
}

// With a border of 2 the outline starts 2 pixels before the arrow and ends 2 pixels after it, so
// its picture is 4 larger in both directions.
TEST_F(TooltipPanel, TheArrowOutlineReachesBeyondTheArrowOnEverySide) {
    auto style = paddedStyle(0, 0, 0, 0, 2);
    auto panel = rt::make<FlxUITooltip>(100, 50, nullptr, style);
    panel->show(targetAt(600, 300), "Title", "Body");
    auto arrow = panel->_arrow, outline = panel->_arrowBkg;
    ASSERT_EQ(arrowDirection(panel), "right");
    EXPECT_EQ(outline->x, arrow->x - 2);
    EXPECT_EQ(outline->y, arrow->y - 2);
    EXPECT_EQ(right(outline), right(arrow) + 2);
    EXPECT_EQ(bottom(outline), bottom(arrow) + 2);
    // The right-pointing frame is the strip's first; its right-most opaque column, moved out by
    // the border on both sides, is still inside the outline's picture.
    auto strip = arrow->graphic->bitmap;
    // Frames are taken to be square, so the height also gives the width of the first one.
    rt::Int side = static_cast<rt::Int>(arrow->get_height()), last = -1, row = -1;
    // Columns are scanned from left to right, so the last hit is in the right-most opaque column,
    // and row is its lowest opaque pixel.
    for (rt::Int px = 0; px < side; ++px)
        for (rt::Int py = 0; py < side; ++py)
            if ((strip->getPixel32(px, py) >> 24) != 0) last = px, row = py;
    // Without an opaque pixel last would stay -1 and the check below would look at an arbitrary
    // place.
    ASSERT_GE(last, 0);
    // The arrow lies 2 pixels inside the outline's picture, and the border reaches 2 further. An
    // arrow pixel in column 9, for example, needs outline colour in column 13, two rows' worth of
    // border being only the first shift.
    EXPECT_NE(pixel(outline, last + 4, row + 2) >> 24, 0u) << "the outline is cut off on the right";
    EXPECT_EQ(pixel(outline, last + 4, row + 2) & 0xFFFFFF, 0u) << "in the border colour";
}

TEST_F(TooltipPanel, WithoutABorderThereIsNoOutlineMemberAndTheBackgroundIsFlat) {
    auto panel = rt::make<FlxUITooltip>(100, 50, nullptr, paddedStyle(0, 0, 0, 0, 0));
    EXPECT_FALSE(panel->_arrowBkg);
    panel->show(targetAt(600, 300), "Title", "Body");
    // Has to hold before the next check, because hasThis with a null argument asks about empty
    // slots instead.
    ASSERT_TRUE(panel->_arrowBkg) << "show makes an outline";
    EXPECT_FALSE(panel->hasThis(panel->_arrowBkg)) << "but it is not drawn";
    // The corner shows the fill colour, where a border would have painted its own.
    EXPECT_EQ(pixel(panel->_bkg, 0, 0), 0xFFFFFFCAu);
}

TEST_F(TooltipPanel, ThePanelHeightIgnoresTextsThatHangOutOfTheBackground) {
    auto panel = rt::make<FlxUITooltip>(100, 50);
    std::string longBody;
    for (int i = 0; i < 30; ++i) longBody += "word ";
    // The false keeps the background at its height of 50, so thirty words wrapped into the narrow
    // panel run out below it.
    panel->show(targetAt(600, 300), "Title", longBody, false, true);
    // Confirms that the text really hangs out; otherwise the height check would prove nothing.
    ASSERT_GT(bottom(panel->_bodyText), bottom(panel->_bkg));
    EXPECT_EQ(panel->get_height(), 50);
}

// The size becomes 100 + 2 + 3 = 105 by 50 + 1 + 4 = 55. It must be worked out from the original
// size at each showing: adding to the previous result would give 110 by 60 the second time.
TEST_F(TooltipPanel, WithoutAutoSizingThePaddingsAreAddedToThePanelSizeOncePerShowing) {
    auto panel = rt::make<FlxUITooltip>(100, 50, nullptr, paddedStyle(2, 3, 1, 4));
    auto target = targetAt(600, 300);
    for (int showing = 1; showing <= 3; ++showing) {
        panel->show(target, "Title", "Body", false, false);
        EXPECT_EQ(panel->_bkg->get_width(), 105) << "showing " << showing;
        EXPECT_EQ(panel->_bkg->get_height(), 55) << "showing " << showing;
    }
}

// Both flags go off together, so a hidden panel is neither drawn nor updated.
TEST_F(TooltipPanel, HideSwitchesThePanelOffAndShowOn) {
    auto panel = rt::make<FlxUITooltip>(100, 50);
    panel->show(targetAt(600, 300), "T", "B");
    EXPECT_TRUE(panel->visible && panel->active);
    panel->hide();
    EXPECT_FALSE(panel->visible);
    EXPECT_FALSE(panel->active);
}
