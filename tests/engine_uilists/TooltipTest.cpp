/*
 * Exercises tooltips at two levels: the screen's manager, which decides when a panel appears, and
 * the static style functions that fill in and copy its settings. A sprite is registered together
 * with its tooltip data, the mouse is moved over it, and frames of 20 ms pass until the panel
 * shows. Tests therefore measure waiting time as a number of frames. The style tests need no
 * running game, because they only pass style and format objects through the functions and compare
 * fields.
 */
#include <gtest/gtest.h>

#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/FlxUITooltip.h"
#include "engine/ui/FlxUITooltipManager.h"
#include "engine/ui/TooltipStyle.h"
#include "platform/text/TextFormat.h"
#include "tests/engine_uilists/ListsSupport.h"

using liststest::ListsGame;
using zazovu::FlxSprite;
using zazovu::ui::Anchor;
using zazovu::ui::FlxUITooltip;
using zazovu::ui::TooltipData;
using zazovu::ui::TooltipStyle;

namespace {
// Without a delay argument the data keeps the value it was constructed with, so the manager's
// normal wait can be tested.
rt::Ref<TooltipData> tip(const std::string& title, std::optional<double> delay = std::nullopt) {
    auto data = rt::make<TooltipData>();
    data->title = title;
    if (delay) data->delay = *delay;
    return data;
}

// The size of 40 by 20 matters to the callers: their mouse positions lie inside it, and the hit
// button is expected to be 40 wide.
rt::Ref<FlxSprite> box(double x, double y) {
    auto sprite = rt::make<FlxSprite>(x, y);
    sprite->makeGraphic(40, 20, static_cast<rt::Int>(0xFF336699u));
    return sprite;
}

// Frames of 20 ms until the manager shows something, at most `limit` of them; the count.
int framesUntilShown(ListsGame& g, int limit = 30) {
    // The frame runs before the check, so 1 is the smallest success. When the limit runs out the
    // answer is -1, and callers need a lower bound to notice it.
    for (int i = 1; i <= limit; ++i) {
        g.frame();
        if (g.screen()->tooltips->isVisible()) return i;
    }
    return -1;
}
}  // namespace

TEST(FlxUITooltipManager, APlainSpriteGetsAHoverButtonAndShowsAfterTheRest) {
    ListsGame g;
    auto target = box(600, 300);
    g.screen()->add(target);
    auto& tips = g.screen()->tooltips;
    tips->add(target, tip("Hello"));
    ASSERT_EQ(tips->list.size(), 1u);
    // The cast gives null when the entry's button is of another kind, so it is asserted before the
    // button is used.
    auto hit = std::dynamic_pointer_cast<zazovu::ui::FlxUIButton>(tips->list[0]->btn);
    ASSERT_TRUE(hit) << "a hit button stands in for the sprite";
    // The button must be on the screen exactly once.
    EXPECT_TRUE(g.screen()->members && std::count(g.screen()->members->begin(), g.screen()->members->end(), hit) == 1);
    EXPECT_DOUBLE_EQ(hit->x, 600);
    EXPECT_DOUBLE_EQ(hit->get_width(), 40);

    // The middle of the target, which covers 600 to 640 across and 300 to 320 down.
    g.moveMouse(620, 310);
    int frames = framesUntilShown(g);
    // 0.1 s at 20 ms a frame makes 5 frames. The upper bound of 8 leaves a little room for the
    // frames that notice the mouse and open the panel.
    EXPECT_GE(frames, 5) << "not before 0.1 s of rest";
    EXPECT_LE(frames, 8);
    auto panel = tips->tooltip;
    EXPECT_TRUE(panel->visible);
    EXPECT_DOUBLE_EQ(panel->_arrow->x + panel->_arrow->get_width(), 600) << "the default anchor: left of the target, the arrow touching it";
    // The panel stands to the left, so its arrow has to point right, towards the target.
    EXPECT_EQ(panel->_arrow->animation->get_name(), "right");
    EXPECT_DOUBLE_EQ(panel->y, 300) << "tops level";

    g.moveMouse(100, 100);
    g.frame();
    g.frame();
    EXPECT_FALSE(tips->isVisible());
    // Only the sprite is moved. One frame later the button that stands in for it must have the
    // same position.
    target->setPosition(200, 500);
    g.frame();
    EXPECT_DOUBLE_EQ(hit->x, 200) << "the hit button follows its sprite";
    EXPECT_DOUBLE_EQ(hit->y, 500);
}

TEST(FlxUITooltipManager, APerTooltipDelayShortensTheWaitButNeverLengthensIt) {
    struct Case {
        std::optional<double> delay;
        int atMost;
    };
    // At 20 ms a frame, 0.05 s is two and a half frames and must show within 4. A delay of 2 s
    // would take 100 frames, yet the panel still has to show within 8, as it does without a delay.
    for (auto c : {Case{std::nullopt, 8}, Case{0.05, 4}, Case{2.0, 8}}) {
        // A new game for each case keeps the previous case's mouse position and waiting time out
        // of the measurement.
        ListsGame g;
        auto target = box(600, 300);
        g.screen()->add(target);
        g.screen()->tooltips->add(target, tip("Hi", c.delay));
        g.moveMouse(610, 305);
        int frames = framesUntilShown(g);
        // Catches the -1 of a tooltip that did not show, which would pass the upper bound.
        EXPECT_GT(frames, 0) << c.delay.value_or(-1);
        EXPECT_LE(frames, c.atMost) << c.delay.value_or(-1);
    }
}

TEST(FlxUITooltipManager, ShowingAgainKeepsTheSameSize) {
    ListsGame g;
    auto style = rt::make<TooltipStyle>();
    // With automatic sizing off, the panel's width depends on the style's width and padding alone,
    // so an exact number can be expected.
    style->autoSizeHorizontal = false;
    style->autoSizeVertical = false;
    style->leftPadding = style->rightPadding = style->topPadding = style->bottomPadding = 6;
    auto a = box(600, 300), b = box(600, 400);
    for (auto& s : {a, b}) g.screen()->add(s);
    auto& tips = g.screen()->tooltips;
    auto data = tip("Same");
    data->style = style;
    tips->add(a, data);
    auto other = tip("Same");
    // The second entry gets its own copy of the style, so the two tooltips do not share one
    // object.
    other->style = FlxUITooltip::cloneStyle(style);
    tips->add(b, other);
    std::vector<double> widths;
    // Three rounds over two targets give six showings, enough for padding added again at each
    // showing to appear as growth.
    for (int round = 0; round < 3; ++round)
        for (auto& s : {a, b}) {
            g.moveMouse(s->x + 5, s->y + 5);
            ASSERT_GT(framesUntilShown(g), 0);
            widths.push_back(tips->tooltip->_bkg->get_width());
            // Leaves the target and lets two frames pass, so the next round really opens the panel
            // anew.
            g.moveMouse(5, 5);
            g.frame();
            g.frame();
        }
    for (double w : widths) EXPECT_DOUBLE_EQ(w, widths.front()) << "the panel must not grow with each showing";
    // The default title width of 100 plus 6 pixels of padding on the left and on the right makes
    // 112.
    EXPECT_DOUBLE_EQ(widths.front(), 100 + 12);
}

TEST(FlxUITooltipManager, StickyTooltipsStayUntilDisabledAndTheArrowFlagAppliesAtOnce) {
    ListsGame g;
    auto target = box(600, 300);
    g.screen()->add(target);
    auto& tips = g.screen()->tooltips;
    tips->add(target, tip("Stay"));
    tips->stickyTooltipFor(target);
    g.moveMouse(610, 305);
    ASSERT_GT(framesUntilShown(g), 0);
    // Changed while the panel is open: the arrow must vanish at once, without waiting for a frame
    // or another showing.
    tips->set_showTooltipArrow(false);
    EXPECT_FALSE(tips->tooltip->_arrow->visible);
    g.moveMouse(5, 5);
    g.frame();
    g.frame();
    EXPECT_TRUE(tips->isVisible()) << "sticky";
    // Disabling overrides stickiness. The answer is true because the target has an entry, and the
    // panel is gone after the next frame.
    EXPECT_TRUE(tips->enableTooltipFor(target, false));
    g.frame();
    EXPECT_FALSE(tips->isVisible());
    EXPECT_FALSE(tips->enableTooltipFor(box(0, 0), false)) << "no entry";
}

TEST(FlxUITooltip, StyleFixCompletesAndMergesAStyle) {
    // With neither a style nor defaults, every value comes from the built-in set, and a complete
    // style is returned rather than null.
    auto fixed = FlxUITooltip::styleFix(nullptr, nullptr);
    EXPECT_EQ(fixed->titleWidth, 100);
    EXPECT_EQ(fixed->bodyWidth, 100);
    EXPECT_EQ(fixed->borderSize, 1);
    EXPECT_EQ(fixed->borderColor, static_cast<rt::Int>(0xFF000000u));
    EXPECT_EQ(fixed->background, 0xFFFFCA);
    EXPECT_EQ(fixed->arrow, "zazovu/zazovu-ui/img/tooltip_arrow.png");
    EXPECT_EQ(fixed->leftPadding, 0);
    EXPECT_EQ(fixed->autoSizeVertical, true);
    ASSERT_TRUE(fixed->titleFormat && fixed->titleFormat->format);
    EXPECT_EQ(fixed->titleFormat->get_size(), 8);
    // Title and body must hold different objects, or a change to one format would alter the other.
    EXPECT_NE(fixed->titleFormat, fixed->bodyFormat) << "one format each";

    struct Case {
        const char* what;
        std::optional<rt::Int> own, fallback;
        rt::Int expected;
    };
    // The order of choice is the style's own width, then the default style's, then the built-in
    // 100. A negative width counts as not given, while zero is a real value: -5 without defaults
    // gives 100, and -1 with a default of 40 gives 40.
    for (auto c : {Case{"zero is kept", 0, std::nullopt, 0}, Case{"negative takes the default", -5, std::nullopt, 100},
                   Case{"null takes the default style's", std::nullopt, 40, 40}, Case{"own beats the default style's", 60, 40, 60},
                   Case{"negative takes the default style's", -1, 40, 40}}) {
        auto style = rt::make<TooltipStyle>();
        style->titleWidth = c.own;
        // Stays null when the case has no fallback, so styleFix is also tried without a default
        // style.
        rt::Ref<TooltipStyle> defaults;
        if (c.fallback) {
            defaults = rt::make<TooltipStyle>();
            defaults->titleWidth = c.fallback;
        }
        EXPECT_EQ(FlxUITooltip::styleFix(style, defaults)->titleWidth, c.expected) << c.what;
    }
    auto padded = rt::make<TooltipStyle>(), defaults = rt::make<TooltipStyle>();
    // Padding takes the same route: the style leaves it unset, so the 7 from the defaults is used.
    defaults->bottomPadding = 7;
    EXPECT_EQ(FlxUITooltip::styleFix(padded, defaults)->bottomPadding, 7);
}

TEST(FlxUITooltip, ClonedStylesAreIndependent) {
    auto source = FlxUITooltip::styleFix(nullptr, nullptr);
    auto copy = FlxUITooltip::cloneStyle(source);
    // Changes a nested point, a plain value and a nested format. The first and last would show up
    // in the source if the copy shared those objects with it.
    copy->titleOffset->x = 30;
    copy->background = 0x123456;
    copy->titleFormat->set_size(20);
    EXPECT_DOUBLE_EQ(source->titleOffset->x, 0);
    EXPECT_EQ(source->background, 0xFFFFCA);
    EXPECT_EQ(source->titleFormat->get_size(), 8);
}

// Every one of the text format's eighteen properties that the target leaves unset comes from
// the source; what the target sets stays.
TEST(FlxUITooltip, FillFormatNullsFillsEveryUnsetProperty) {
    using platform::text::TextFormat;
    using platform::text::TextFormatAlign;
    // The constructor sets thirteen of the properties and the five lines after it set the rest, so
    // no property is left null in the source.
    auto source =
        rt::make<TextFormat>(std::string("VCR OSD Mono"), 16.0, 0x112233, true, true, true, std::string("https://example.invalid/"),
                             std::string("_blank"), TextFormatAlign::CENTER, 1.0, 2.0, 3.0, 4.0);
    source->letterSpacing = 5.0;
    source->blockIndent = 6.0;
    source->bullet = true;
    source->kerning = true;
    source->tabStops = rt::newList<rt::Int>({8, 16});
    const char* const names[] = {"align",       "blockIndent", "bold",     "bullet",  "color",      "font",
                                 "indent",      "italic",      "kerning",  "leading", "leftMargin", "letterSpacing",
                                 "rightMargin", "size",        "tabStops", "target",  "underline",  "url"};
    auto empty = rt::make<TextFormat>();
    FlxUITooltip::fillFormatNulls(empty, source);
    for (const char* name : names) {
        rt::Dynamic filled = empty->getFieldByName(name);
        // Checked before the comparison, because two null values would also compare as equal.
        EXPECT_FALSE(filled.isNull()) << name;
        EXPECT_EQ(filled.toString(), source->getFieldByName(name).toString()) << name;
    }
    // The tab stops are a copy: the source's list changed later leaves the filled format as filled.
    ASSERT_TRUE(empty->tabStops);
    EXPECT_NE(empty->tabStops, source->tabStops);
    source->tabStops->push_back(24);
    EXPECT_EQ(*empty->tabStops, (std::vector<rt::Int>{8, 16}));

    // False, 0.0 and an empty list are values that were set, so they must survive the filling.
    // Only null counts as unset.
    auto own = rt::make<TextFormat>();
    own->bold = false;
    own->kerning = false;
    own->blockIndent = 0.0;
    own->tabStops = rt::newList<rt::Int>({});
    FlxUITooltip::fillFormatNulls(own, source);
    EXPECT_EQ(own->bold, false);
    EXPECT_EQ(own->kerning, false);
    EXPECT_EQ(own->blockIndent, 0.0);
    EXPECT_TRUE(own->tabStops && own->tabStops->empty());
    // Left unset above, so it comes from the source, which shows that filling did take place
    // around the kept values.
    EXPECT_EQ(own->bullet, true);
}
