/*
 * Checks the UI toolkit's building blocks one at a time: the container and its named assets, the
 * group, anchors, font definitions and tooltip styles. The tests call the toolkit directly and
 * compare fields afterwards instead of looking at a drawn screen. Each runs on the Toolkit
 * fixture, which builds a fresh GameHarness before the body starts, and the container tests begin
 * with loadedUI. Some walk a table of cases over one object, so a case there starts in the state
 * the previous one left.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUITooltip.h"
#include "engine/ui/FontDef.h"
#include "tests/support/GameHarness.h"

using zazovu::FlxSprite;
using zazovu::ui::Anchor;
using zazovu::ui::FlxUI;
using zazovu::ui::FlxUIGroup;
using zazovu::ui::FlxUITooltip;
using zazovu::ui::FontDef;

namespace {

// Gives an empty container: load gets no layout, so whatever a test finds inside it, the test has
// added itself.
rt::Ref<FlxUI> loadedUI() {
    auto ui = rt::make<FlxUI>();
    ui->load(nullptr);
    return ui;
}

// A widget of a given size: a UI group whose extent is one sized sprite.
rt::Ref<FlxUIGroup> widgetAt(rt::Float x, rt::Float y, rt::Int w, rt::Int h) {
    auto widget = rt::make<FlxUIGroup>();
    auto body = rt::make<FlxSprite>();
    body->makeGraphic(w, h, 0xFFFFFFFF);
    widget->add(body);
    widget->setPosition(x, y);
    return widget;
}

// Sprites need the engine's graphics cache: a game stands behind every test here.
class Toolkit : public ::testing::Test {
protected:
    enginegame::GameHarness harness;
};

}  // namespace

// Members stay frozen until the time added up by the container is more than the delay. Steps of
// 0.004 and 0.006 make 0.010 and still give no update; the extra 0.0001 crosses the limit and
// gives the first one. The following step reaches the member too, so the count ends at 2.
TEST_F(Toolkit, FlxUIContainer_MembersWaitForMoreThanTheSafeInputDelay) {
    auto ui = loadedUI();
    struct Counter : FlxSprite {
        int updates = 0;
        // Does not call the sprite's own update, so the count is just the number of updates the
        // container passed on.
        void update(rt::Float) override { ++updates; }
    };
    auto member = rt::make<Counter>();
    ui->add(member);
    struct Step {
        double elapsed;
        int updates;
    };
    for (auto s : {Step{0.004, 0}, Step{0.006, 0}, Step{0.0001, 1}, Step{0.004, 2}}) {
        // The global elapsed time is kept equal to the argument, so the result does not depend on
        // which of the two the container adds up.
        zazovu::FlxG::elapsed = s.elapsed;
        ui->update(s.elapsed);
        EXPECT_EQ(member->updates, s.updates) << "after a step of " << s.elapsed;
    }
}

// A name belongs to one widget per container: the second add under "ok" is refused and the first
// widget stays. A lookup that finds nothing in the child goes on to the UI that created it, unless
// the second argument is false. Unknown names give an empty or false result.
TEST_F(Toolkit, FlxUIContainer_AssetsRegisterOnceAndChildrenFindTheirParentsAssets) {
    auto parent = loadedUI();
    auto first = widgetAt(0, 0, 10, 10), second = widgetAt(0, 0, 10, 10);
    EXPECT_TRUE(parent->addAsset(first, "ok"));
    EXPECT_FALSE(parent->addAsset(second, "ok"));
    EXPECT_FALSE(parent->hasThis(second)) << "a refused asset is added nowhere";
    auto child = parent->createUI();
    child->load(nullptr);
    EXPECT_EQ(child->getAsset("ok"), first);
    EXPECT_FALSE(child->getAsset("ok", false));
    EXPECT_FALSE(parent->getAsset("missing"));
    EXPECT_FALSE(parent->toggleShow("missing"));
}

// The old widget spans x 10 to 110, so its centre is 60, and a replacement 50 wide must start at
// 60 - 25 = 35. The name passes to the new widget; with the default arguments the old one is not
// handed back.
TEST_F(Toolkit, FlxUIContainer_ReplacingCentresTheNewWidgetOnTheOld) {
    auto ui = loadedUI();
    ui->addAsset(widgetAt(10, 0, 100, 20), "slot");
    auto replacement = widgetAt(0, 0, 50, 20);
    EXPECT_FALSE(ui->replaceAsset("slot", replacement));
    EXPECT_DOUBLE_EQ(replacement->x, 35);
    EXPECT_EQ(ui->getAsset("slot"), replacement);
    EXPECT_TRUE(ui->hasThis(replacement));
    // Removal has to clear two places, the name table and the member list, which is why both are
    // asked afterwards.
    EXPECT_FALSE(ui->removeAsset("slot"));
    EXPECT_FALSE(ui->getAsset("slot"));
    EXPECT_FALSE(ui->hasThis(replacement));
}

// c is added last and 0 leaves it there. From {a, b, c}, -1 moves it to the front and 1 takes it
// back to the end, while a and b keep their order. Comparing whole lists also catches a lost or
// doubled member.
TEST_F(Toolkit, FlxUIContainer_SendToMovesOnlyInTheListOrder) {
    auto ui = loadedUI();
    auto a = widgetAt(0, 0, 1, 1), b = widgetAt(0, 0, 1, 1), c = widgetAt(0, 0, 1, 1);
    for (auto& w : {a, b, c}) ui->add(w);
    ui->_sendTo(c, 0);
    EXPECT_EQ(ui->get_members()->back(), c);
    ui->_sendTo(c, -1);
    EXPECT_EQ(*ui->get_members(), (std::vector<rt::Ref<FlxSprite>>{c, a, b}));
    ui->_sendTo(c, 1);
    EXPECT_EQ(*ui->get_members(), (std::vector<rt::Ref<FlxSprite>>{a, b, c}));
}

// The case code is applied to the lookup's answer, not to the flag: "hello world" becomes "Hello
// world" with fu, while fu_ raises the first letter of both words. The unknown code x leaves the
// answer as it is.
TEST_F(Toolkit, FlxUIContainer_GetTextFormatsWhatTheLookupAnswers) {
    auto ui = loadedUI();
    EXPECT_EQ(ui->getText("flag", std::nullopt, true, std::string("u")), "flag") << "no lookup: the flag, unformatted";
    std::string seenContext;
    ui->getTextFallback = [&](const std::string& flag, const std::string& context, bool) {
        seenContext = context;
        return "hello " + flag;
    };
    struct Case {
        const char* code;
        const char* expected;
    };
    for (auto c : {Case{"fu", "Hello world"}, Case{"fu_", "Hello World"}, Case{"u", "HELLO WORLD"}, Case{"l", "hello world"},
                   Case{"x", "hello world"}})
        EXPECT_EQ(ui->getText("world", std::nullopt, true, std::string(c.code)), c.expected) << c.code;
    // The calls pass no context, so the container must fill in "data" before it asks the lookup.
    EXPECT_EQ(seenContext, "data");
}

TEST_F(Toolkit, FlxUIGroup_BoundsCountWidgetsBySizeAndPlainSpritesByPosition) {
    auto group = rt::make<FlxUIGroup>();
    EXPECT_FALSE(group->name);
    EXPECT_TRUE(group->broadcastToFlxUI && group->autoBounds);
    auto plain = rt::make<FlxSprite>(100, -5);
    plain->makeGraphic(50, 50, 0xFFFFFFFF);
    group->add(widgetAt(10, 20, 30, 40));
    group->add(plain);
    // Starting from 7 shows that old contents are overwritten: a calcBounds that only lowered the
    // values would leave x at 7 instead of 10. The left edge comes from the widget, the top from
    // the plain sprite.
    auto rect = rt::make<zazovu::math::FlxRect>(7, 7, 7, 7);
    group->calcBounds(rect);
    EXPECT_DOUBLE_EQ(rect->x, 10);
    EXPECT_DOUBLE_EQ(rect->y, -5);
    // Code that walks the members has to expect null entries after such a removal.
    group->remove(plain);
    EXPECT_TRUE(group->hasThis(nullptr)) << "a remove without splice leaves an empty slot";
}

// The panel-like thing is 30 by 40. Its left edge goes to the target's right edge, 100 + 50, plus
// 10, giving 160; its bottom edge goes to the target's top, so y is 200 - 40 - 5 = 155.
TEST_F(Toolkit, Anchor_PlacesAndFlips) {
    auto anchor = rt::make<Anchor>(10, -5, "right", "top", "left", "bottom");
    auto thing = rt::make<FlxSprite>();
    thing->makeGraphic(30, 40, 0xFFFFFFFF);
    auto target = rt::make<FlxSprite>(100, 200);
    target->makeGraphic(50, 20, 0xFFFFFFFF);
    anchor->anchorThing(thing, target);
    EXPECT_DOUBLE_EQ(thing->x, 160);
    EXPECT_DOUBLE_EQ(thing->y, 155);
    // Flipping an axis negates its offset and swaps both its side and its flush edge; the other
    // axis is kept.
    auto flipped = anchor->getFlipped(true, false);
    EXPECT_DOUBLE_EQ(flipped->x->offset, -10);
    EXPECT_EQ(flipped->x->side.value_or(""), "left");
    EXPECT_EQ(flipped->x->flush.value_or(""), "right");
    EXPECT_EQ(flipped->y->flush.value_or(""), "bottom");
    // An anchor passed as third argument is itself the result, so no new one is handed out.
    EXPECT_EQ(anchor->getFlipped(true, true, flipped), flipped);
}

TEST_F(Toolkit, FontDef_StyleWordsRewriteTheFileLetter) {
    auto def = rt::make<FontDef>(std::string("vera"), std::string(".ttf"), std::string("assets/fonts/vera.ttf"));
    struct Case {
        const char* word;
        bool bold, italic;
        const char* file;
    };
    // The same definition is used throughout, so each word must first undo the previous letter:
    // veraz, vera, verab, then vera again. Case does not matter, and an unknown word such as
    // "ibold" counts as regular.
    for (auto c : {Case{"Bold-Italic", true, true, "assets/fonts/veraz.ttf"}, Case{"regular", false, false, "assets/fonts/vera.ttf"},
                   Case{"b", true, false, "assets/fonts/verab.ttf"}, Case{"ibold", false, false, "assets/fonts/vera.ttf"}}) {
        def->setFontStyle(std::string(c.word));
        EXPECT_EQ(def->format->bold.value_or(false), c.bold) << c.word;
        EXPECT_EQ(def->format->italic.value_or(false), c.italic) << c.word;
        EXPECT_EQ(def->file, c.file) << c.word;
    }
    EXPECT_EQ(FontDef::getFontStyle(std::string("assets/fonts/verab.otf")), "b");
    EXPECT_FALSE(FontDef::stripFontExtensions(std::nullopt));
    auto copy = def->clone();
    // The nested format and border must be duplicated by clone; sharing them would let these
    // writes reach the original.
    copy->format->size = 30;
    copy->border->color = 5;
    EXPECT_FALSE(def->format->size);
    EXPECT_EQ(def->border->color, 0);
}

TEST_F(Toolkit, TooltipStyle_StyleFixCompletesAMissingStyle) {
    auto style = FlxUITooltip::styleFix(nullptr, nullptr);
    EXPECT_EQ(style->titleWidth, 100);
    EXPECT_EQ(style->bodyWidth, 100);
    EXPECT_EQ(style->borderSize, 1);
    EXPECT_EQ(style->borderColor, static_cast<rt::Int>(0xFF000000u));
    // The default fill carries no alpha bits; it is made opaque when the panel's background is
    // painted.
    EXPECT_EQ(style->background, 0xFFFFCA);
    EXPECT_EQ(style->arrow.value_or(""), "zazovu/zazovu-ui/img/tooltip_arrow.png");
    EXPECT_EQ(style->titleFormat->format->size.value_or(0), 8);
    EXPECT_EQ(style->bodyFormat->format->color.value_or(0), static_cast<rt::Int>(0xFF000000u));
    // Title and body need separate format objects, or a change to one text's font would alter the
    // other.
    EXPECT_NE(style->titleFormat, style->bodyFormat);
    for (auto padding : {style->leftPadding, style->rightPadding, style->topPadding, style->bottomPadding}) EXPECT_EQ(padding, 0);
    EXPECT_TRUE(style->autoSizeVertical.value_or(false) && style->autoSizeHorizontal.value_or(false));
}

TEST_F(Toolkit, TooltipStyle_WidthsAndPaddingsKeepZeroAndTakeTheDefaultsWhenMissing) {
    auto defaults = rt::make<zazovu::ui::TooltipStyle>();
    defaults->bottomPadding = 7;
    struct Case {
        std::optional<rt::Int> titleWidth, bottomPadding;
        bool withDefault;
        rt::Int expectedWidth, expectedPadding;
    };
    // Zero is a real width and stays 0, but -5 counts as missing and becomes 100. A missing
    // padding takes 7 from the defaults, or 0 when there are none; given values such as 30 and 2
    // win over the defaults.
    for (auto c : {Case{0, std::nullopt, true, 0, 7}, Case{-5, std::nullopt, false, 100, 0}, Case{30, 2, true, 30, 2}}) {
        auto style = rt::make<zazovu::ui::TooltipStyle>();
        style->titleWidth = c.titleWidth;
        style->bottomPadding = c.bottomPadding;
        FlxUITooltip::styleFix(style, c.withDefault ? defaults : nullptr);
        EXPECT_EQ(style->titleWidth, c.expectedWidth) << c.titleWidth.value_or(-99);
        EXPECT_EQ(style->bottomPadding, c.expectedPadding) << c.titleWidth.value_or(-99);
    }
    auto source = FlxUITooltip::styleFix(nullptr, nullptr);
    auto copy = FlxUITooltip::cloneStyle(source);
    // The offset is a nested object, so this write would show up in the source if cloneStyle
    // copied only the reference.
    copy->titleOffset->set(5, 5);
    copy->background = 1;
    EXPECT_DOUBLE_EQ(source->titleOffset->x, 0);
    EXPECT_EQ(source->background, 0xFFFFCA);
}
