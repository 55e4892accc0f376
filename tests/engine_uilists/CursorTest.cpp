/*
 * Moves a widget cursor by direct steps, keys, gamepad and mouse and checks which widget it lands
 * on, what it reports and where it is drawn. A recorder turns the cursor's callbacks into short
 * labels, and a second one counts the mouse events that arrive at the stage. Tests that call the
 * step method directly need only the cursor; those that use devices first add it to the screen, so
 * that frames update it. Many tests clear the logs after the setup, so that the expected text
 * holds just the step in question.
 */
#include <gtest/gtest.h>

#include "engine/graphics/FlxGraphic.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUICursor.h"
#include "engine/ui/FlxUIRadioGroup.h"
#include "tests/engine_uilists/ListsSupport.h"
#include "tests/support/TestPads.h"

using liststest::ListsGame;
using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::input::keyboard::FlxKey;
using zazovu::ui::Anchor;
using zazovu::ui::FlxUIButton;
using zazovu::ui::FlxUICursor;

namespace {
// A cursor whose jumps, presses and clicks are written down as "jump:<label>" and so on
// ("none" for no widget).
struct Recorded {
    std::vector<std::string> events;
    rt::Ref<FlxUICursor> cursor;

    // The callback refers to this object, so a Recorded must not be copied or moved. The list of
    // events is declared before the cursor and is therefore still there when the cursor is
    // released.
    explicit Recorded(rt::Int keys = FlxUICursor::KEYS_TAB) {
        cursor = rt::make<FlxUICursor>(
            [this](const std::string& code, const rt::Ref<FlxSprite>& target) {
                std::string what = "none";
                // Targets that are no button, or have no name, are logged as "none" like a missing
                // target.
                if (auto button = std::dynamic_pointer_cast<FlxUIButton>(target); button && button->name) what = *button->name;
                // Keeps what follows the first underscore of the event code. Without an underscore
                // find gives npos, npos + 1 wraps to 0, and the whole code is kept.
                events.push_back(code.substr(code.find('_') + 1) + ":" + what);
            },
            FlxUICursor::INPUT_KEYS, keys);
    }
    // Empties the log, so two reads in a row give the second one an empty string.
    std::string take() {
        std::string text;
        for (auto& e : events) text += (text.empty() ? "" : " ") + e;
        events.clear();
        return text;
    }
};

// The label doubles as the name, which is what the log and the checks read. These buttons are 80
// by 20 pixels unless resized; the coordinates expected below depend on it.
rt::Ref<FlxUIButton> button(const std::string& name, double x, double y) {
    auto b = rt::make<FlxUIButton>(x, y, name);
    b->name = name;
    return b;
}

std::string current(const rt::Ref<FlxUICursor>& cursor) {
    auto w = std::dynamic_pointer_cast<FlxUIButton>(cursor->getCurrentWidget());
    return w && w->name ? *w->name : "none";
}
}  // namespace

TEST(FlxUICursor, VerticalStepsGoToTheNearestWidgetAndWrapToTheFarthest) {
    ListsGame g;
    Recorded r(FlxUICursor::KEYS_ARROWS);
    auto& c = r.cursor;
    c->addWidget(button("top", 10, 10));
    c->addWidget(button("bottom", 10, 50));
    c->addWidget(button("right", 200, 50));
    // Starts at "top". A step down finds "bottom" and "right" both at y 50, and "bottom" is level
    // in x. A further step down has nothing below it and wraps up to "top".
    c->set_location(0);
    c->_doInput(0, 1);
    EXPECT_EQ(r.take(), "jump:bottom") << "the nearer x wins on a tie in y";
    c->_doInput(0, 1);
    EXPECT_EQ(r.take(), "jump:top");
    // Without wrapping, a step up from the top widget has no target: the cursor stays and the
    // report carries no widget.
    c->wrap = false;
    c->_doInput(0, -1);
    EXPECT_EQ(current(c), "top");
    EXPECT_EQ(r.take(), "jump:none");
    c->_doInput(-1, 0);
    EXPECT_EQ(r.take(), "jump:top") << "sideways at the end without wrap stays and names the widget";
}

TEST(FlxUICursor, DefaultKeysTabRightShiftTabLeftAndNoArrows) {
    ListsGame g;
    Recorded r;
    auto& c = r.cursor;
    g.screen()->add(c);
    // The buttons stand in one row from left to right, so the sorted order is a, b, c.
    for (auto& b : {button("a", 100, 100), button("b", 200, 100), button("c", 300, 100)}) {
        g.screen()->add(b);
        c->addWidget(b);
    }
    c->set_location(0);
    // Drops what the setup reported. The steps below check the location instead of the log.
    r.take();
    struct Step {
        std::vector<rt::Int> held;
        rt::Int key;
        const char* lands;
    };
    // The cursor carries on from step to step: tab goes a, b, c and wraps to a, and shift with tab
    // wraps back to c. The arrow keys must then leave it on c, since they are not in the default
    // set.
    for (auto s : {Step{{}, FlxKey::TAB, "b"}, Step{{}, FlxKey::TAB, "c"}, Step{{}, FlxKey::TAB, "a"},
                   Step{{FlxKey::SHIFT}, FlxKey::TAB, "c"}, Step{{}, FlxKey::RIGHT, "c"}, Step{{}, FlxKey::DOWN, "c"}}) {
        // The held keys go down before the tap and come up after it, so that both are down
        // together.
        for (auto k : s.held) g.keyDown(k);
        g.tap(s.key);
        for (auto k : s.held) g.keyUp(k);
        g.frame();
        EXPECT_EQ(current(c), s.lands) << "key " << s.key << (s.held.empty() ? "" : " with shift");
    }
    ASSERT_TRUE(c->keysClick);
    EXPECT_EQ(c->keysClick->size(), 1u);
}

TEST(FlxUICursor, KeySetsShareOneEnterAndStickDirectionsStayApart) {
    ListsGame g;
    Recorded r(FlxUICursor::KEYS_ARROWS | FlxUICursor::KEYS_WASD);
    // Arrows and WASD each bring their own key for up, which makes two, but both would add enter,
    // which has to be stored once. Twice in the list, it could count one press as two.
    EXPECT_EQ(r.cursor->keysClick->size(), 1u);
    EXPECT_EQ(r.cursor->keysUp->size(), 2u);
    // The call replaces the earlier sets and doesn't add to them: there are two entries for up
    // afterwards, not four.
    r.cursor->setDefaultKeys(FlxUICursor::GAMEPAD_LEFT_STICK | FlxUICursor::GAMEPAD_DPAD);
    EXPECT_EQ(r.cursor->keysUp->size(), 2u) << "the pad's up and the stick's up";
    EXPECT_EQ(r.cursor->keysLeft->size(), 2u);
    EXPECT_EQ(r.cursor->keysClick->size(), 1u) << "button A once";
}

TEST(FlxUICursor, ListsAreEnteredAtTheirNearEnd) {
    ListsGame g;
    Recorded r(FlxUICursor::KEYS_ARROWS);
    auto& c = r.cursor;
    auto first = rt::newList<rt::Ref<FlxSprite>>({button("a1", 10, 10), button("a2", 10, 40)});
    auto second = rt::newList<rt::Ref<FlxSprite>>({button("b1", 300, 10), button("b2", 300, 40)});
    c->addWidgetList(first);
    c->addWidgetList(second);
    // A second copy would make the cursor walk through the same widgets twice.
    c->addWidgetList(second);
    ASSERT_EQ(c->_lists.size(), 2u) << "the same list twice is one list";
    // The list is chosen before the location, as the location counts within the current list.
    // Index 1 is the list at x 300.
    c->set_listIndex(1);
    c->set_location(0);
    EXPECT_EQ(current(c), "b1");
    // From b1, the first of its list, left goes to a2 and not to a1, so that going right again
    // leads straight back to b1.
    c->_doInput(-1, 0);
    EXPECT_EQ(current(c), "a2") << "left enters the previous list at its last widget";
    c->_doInput(1, 0);
    EXPECT_EQ(current(c), "b1") << "right enters the next list at its first widget";
}

TEST(FlxUICursor, HiddenWidgetsAreSkippedAndSortedLast) {
    ListsGame g;
    Recorded r(FlxUICursor::KEYS_ARROWS);
    auto& c = r.cursor;
    // By position this button would come first; being hidden puts it behind the other three, at
    // index 3.
    auto hidden = button("hidden", 5, 5);
    hidden->set_visible(false);
    c->addWidget(hidden);
    auto a = button("a", 100, 100), b = button("b", 200, 100), d = button("d", 300, 100);
    for (auto& w : {a, b, d}) c->addWidget(w);
    EXPECT_EQ((*c->_widgets)[3], hidden) << "added while hidden: after every visible one";
    c->set_location(0);
    // Hidden only after the sorting, so b still stands between a and d and the step itself has to
    // pass over it.
    b->set_visible(false);
    r.take();
    c->_doInput(1, 0);
    EXPECT_EQ(current(c), "d");
    EXPECT_EQ(r.take(), "jump:d") << "one report, for the widget landed on";

    // With nothing visible left, the search ends without a place: the location becomes -1 and the
    // cursor hides itself.
    for (auto& w : {a, d}) w->set_visible(false);
    c->findVisibleLocation(0);
    EXPECT_EQ(c->location, -1);
    EXPECT_FALSE(c->visible);
}

TEST(FlxUICursor, JumpToAPointPicksTheNearestCentreOfAVisibleWidget) {
    ListsGame g;
    Recorded r;
    auto& c = r.cursor;
    auto big = button("big", 100, 100), small = button("small", 150, 105);
    // The large button now covers the small one completely. Their centres are 200, 130 and 190,
    // 115.
    big->resize(200, 60);
    auto ghost = button("ghost", 400, 100);
    ghost->set_visible(false);
    for (auto& w : {big, small, ghost}) c->addWidget(w);
    // The point lies in both buttons: it is 10 and 5 pixels from the small one's centre, but 20
    // and 20 from the large one's.
    EXPECT_TRUE(c->jumpToXY(180, 110));
    EXPECT_EQ(current(c), "small");
    // This point lies below the small button, which ends at y 125, and so only in the large one.
    EXPECT_TRUE(c->jumpToXY(110, 150));
    EXPECT_EQ(current(c), "big");
    // A failed jump returns false and leaves the cursor where it was.
    EXPECT_FALSE(c->jumpToXY(410, 110)) << "only a hidden widget there";
    EXPECT_EQ(current(c), "big");
}

TEST(FlxUICursor, PlacementBesideTheWidgetFlipsAtTheScreenEdges) {
    ListsGame g;
    Recorded r;
    auto& c = r.cursor;
    auto middle = button("middle", 600, 300), left = button("left", 0, 300), beyond = button("beyond", 1300, 300);
    for (auto& w : {left, middle, beyond}) c->addWidget(w);
    // The default place is to the left, at mid height: the right edge is at 600 - 2 = 598 and the
    // middle at 300 + 10 = 310.
    c->jumpTo(middle);
    EXPECT_DOUBLE_EQ(c->x + c->get_width(), 598) << "right edge 2 px left of the widget";
    EXPECT_DOUBLE_EQ(c->y + c->get_height() / 2, 310) << "centred on the widget";
    EXPECT_FALSE(c->flipX);
    // At x 0 there is no room on the left, so the cursor goes to the other side: 0 + 80 + 2 = 82.
    c->jumpTo(left);
    EXPECT_DOUBLE_EQ(c->x, 82) << "put on the widget's right side, 2 px away";
    EXPECT_TRUE(c->flipX);
    // Going back to a widget with room must undo the flip, or the finger would point away from it.
    c->jumpTo(middle);
    EXPECT_FALSE(c->flipX);
    // The cursor's right edge is past the screen although its left edge is not.
    c->jumpTo(beyond);
    // Placed on the left, the cursor would end at 1300 - 2 = 1298, so the check has to look at its
    // right edge too.
    EXPECT_TRUE(c->flipX);

    // Above the widget, left edges level: at the top of the screen it goes below instead.
    c->anchor = rt::make<Anchor>(0, -2, Anchor::LEFT, Anchor::TOP, Anchor::LEFT, Anchor::BOTTOM);
    // At y 0 there is no room above. The cursor goes under the button instead, at its height of 20
    // plus the gap of 2; the gap changes its direction along with the side.
    auto top = button("top", 400, 0);
    c->addWidget(top);
    c->jumpTo(top);
    EXPECT_TRUE(c->flipY);
    EXPECT_DOUBLE_EQ(c->y, 20 + 2) << "below the widget";
    EXPECT_DOUBLE_EQ(c->x, 400) << "the horizontal placement is kept";

    // Below the widget: at the bottom of the screen it goes above instead.
    c->anchor = rt::make<Anchor>(0, 2, Anchor::LEFT, Anchor::BOTTOM, Anchor::LEFT, Anchor::TOP);
    // The mirrored case: the cursor ends 2 pixels above the button, and flipX stays off because
    // only the vertical side changed.
    auto bottom = button("bottom", 400, 700);
    c->addWidget(bottom);
    c->jumpTo(bottom);
    EXPECT_TRUE(c->flipY);
    EXPECT_FALSE(c->flipX);
    EXPECT_DOUBLE_EQ(c->y + c->get_height(), 700 - 2) << "above the widget";
    EXPECT_DOUBLE_EQ(c->x, 400) << "the horizontal placement is kept";
}

TEST(FlxUICursor, GroupsBringInTheirPointableMembers) {
    ListsGame g;
    Recorded r;
    // The group itself is not taken in; its three check boxes are, so the cursor can point at each
    // choice.
    auto radios = rt::make<zazovu::ui::FlxUIRadioGroup>(0, 0, std::vector<std::string>{"a", "b", "c"});
    r.cursor->addWidget(radios);
    ASSERT_EQ(r.cursor->_widgets->size(), 3u);
    for (auto& w : *r.cursor->_widgets) EXPECT_TRUE(std::dynamic_pointer_cast<zazovu::ui::FlxUICheckBox>(w));
}

TEST(FlxUICursor, TheFingerFollowsTheGameHeight) {
    ListsGame g;
    Recorded r;
    ASSERT_TRUE(r.cursor->graphic && r.cursor->graphic->key);
    // The chosen picture is recognised by its cache key, so no pixels have to be compared. The key
    // is printed on failure.
    EXPECT_NE(r.cursor->graphic->key->find("finger_big"), std::string::npos) << *r.cursor->graphic->key;
}

namespace {
// Counts the stage's mouse events by type, with the point of the last one.
struct StageMouse {
    // An entry appears with the first event of its type, so an empty map means that none of the
    // four types arrived.
    std::map<std::string, int> count;
    double lastX = 0, lastY = 0;
    // The listeners keep a pointer to this object, so it has to stay in scope while frames run.
    explicit StageMouse(ListsGame& g) {
        for (const char* type : {"mouseDown", "mouseMove", "mouseUp", "click"})
            g.stage->addEventListener(type, [this](const rt::Ref<platform::events::Event>& e) {
                auto m = rt::cast<platform::events::MouseEvent>(e);
                ++count[e->type];
                // The point is taken over only if the event really is a mouse event; the count
                // goes up either way.
                if (m) lastX = m->localX, lastY = m->localY;
            });
    }
};
}  // namespace

TEST(FlxUICursor, HoldingEnterClicksThePointedButtonThroughTheStage) {
    ListsGame g;
    StageMouse seen(g);
    Recorded r;
    auto target = button("target", 300, 200);
    g.screen()->add(target);
    g.screen()->add(r.cursor);
    r.cursor->addWidget(target);
    r.cursor->set_location(0);
    // One frame lets the screen settle before both logs are cleared.
    g.frame();
    g.take();
    r.take();
    g.keyDown(FlxKey::ENTER);
    // Holding the key for ten frames gives one mouse down and then a move per frame; up and click
    // follow the release.
    for (int i = 0; i < 10; ++i) g.frame();
    g.keyUp(FlxKey::ENTER);
    // The frames after the release let the up and the click go through before the counts are read.
    g.frame();
    g.frame();
    EXPECT_EQ(seen.count["mouseDown"], 1);
    EXPECT_EQ(seen.count["mouseMove"], 10);
    EXPECT_EQ(seen.count["mouseUp"], 1);
    EXPECT_EQ(seen.count["click"], 1);
    // The events carry the middle of the button: 300 + 80 / 2 = 340 and 200 + 20 / 2 = 210.
    EXPECT_DOUBLE_EQ(seen.lastX, 340) << "the widget's centre";
    EXPECT_DOUBLE_EQ(seen.lastY, 210);
    EXPECT_EQ(r.take(), "down:target click:target");
    EXPECT_EQ(g.take("click"), "click_button") << "the button took the click";
}

TEST(FlxUICursor, WithoutDispatchingOnlyTheCallbackHearsTheClick) {
    ListsGame g;
    StageMouse seen(g);
    Recorded r;
    auto target = button("target", 300, 200);
    g.screen()->add(target);
    g.screen()->add(r.cursor);
    r.cursor->addWidget(target);
    r.cursor->set_location(0);
    // The press is still reported to the callback, but no mouse events go to the stage, so the
    // button is not clicked.
    r.cursor->dispatchEvents = false;
    g.frame();
    r.take();
    g.tap(FlxKey::ENTER);
    g.frame();
    EXPECT_EQ(r.take(), "down:target click:target");
    EXPECT_TRUE(seen.count.empty());
    EXPECT_EQ(g.take("click"), "");
}

// A swallowed press used to be let through on its release, clicking after all.
TEST(FlxUICursor, AnIgnoredPressDoesNotClickOnItsRelease) {
    ListsGame g;
    StageMouse seen(g);
    Recorded r;
    auto target = button("target", 300, 200);
    g.screen()->add(target);
    g.screen()->add(r.cursor);
    r.cursor->addWidget(target);
    r.cursor->set_location(0);
    g.frame();
    g.take();
    r.take();
    // Set before the key goes down. The whole press is swallowed, from the key going down through
    // three held frames to the release, in both the callback and the stage.
    r.cursor->ignoreNextInput = true;
    g.keyDown(FlxKey::ENTER);
    for (int i = 0; i < 3; ++i) g.frame();
    g.keyUp(FlxKey::ENTER);
    g.frame();
    g.frame();
    EXPECT_EQ(r.take(), "");
    EXPECT_TRUE(seen.count.empty());
    EXPECT_EQ(g.take("click"), "");
    // The flag is used up by one press, so this tap behaves normally without a reset.
    g.tap(FlxKey::ENTER);
    g.frame();
    EXPECT_EQ(r.take(), "down:target click:target") << "the next press clicks";
}

TEST(FlxUICursor, AFirstStepOnAHiddenCursorOnlyRevealsIt) {
    ListsGame g;
    Recorded r(FlxUICursor::KEYS_ARROWS);
    auto& c = r.cursor;
    g.screen()->add(c);
    c->addWidget(button("a", 100, 100));
    c->addWidget(button("b", 200, 100));
    c->set_location(0);
    // Hidden after the location is set, so the cursor keeps its place on "a" while it can't be
    // seen.
    c->set_visible(false);
    r.take();
    // The first tap makes the cursor visible but does not move it, although the report already
    // names "b". The second tap makes the step.
    g.tap(FlxKey::RIGHT);
    EXPECT_TRUE(c->visible);
    EXPECT_EQ(current(c), "a");
    EXPECT_EQ(r.take(), "jump:b") << "the report names the widget one step on";
    g.tap(FlxKey::RIGHT);
    EXPECT_EQ(current(c), "b");
}

TEST(FlxUICursor, AGamepadAtAMissingPositionFallsBackOnlyWhenExhaustive) {
    ListsGame g;
    // Two pads are plugged in, at positions 0 and 1, so position 5 has none.
    testsupport::TestPad::plug();
    testsupport::TestPad::plug();
    Recorded r;
    r.cursor->gamepadAutoConnect = zazovu::ui::GamepadAutoConnectPreference::GamepadID(5);
    // The flag asks for an exhaustive search: without it a missing position gives null, with it
    // the first pad is taken.
    EXPECT_EQ(r.cursor->getGamepad(false), nullptr);
    EXPECT_EQ(r.cursor->getGamepad(true), FlxG::gamepads->getByID(0));
    r.cursor->gamepadAutoConnect = zazovu::ui::GamepadAutoConnectPreference::GamepadID(1);
    EXPECT_EQ(r.cursor->getGamepad(false), FlxG::gamepads->getByID(1));
}

TEST(FlxUICursor, ThePadsDirectionsMoveTheCursorOnceAPadIsAttached) {
    ListsGame g;
    Recorded r(FlxUICursor::GAMEPAD_DPAD | FlxUICursor::GAMEPAD_LEFT_STICK);
    auto& c = r.cursor;
    // No pad is plugged in yet, so the cursor has none to offer.
    EXPECT_EQ(c->get_gamepad(), nullptr);
    g.screen()->add(c);
    c->addWidget(button("a", 100, 100));
    c->addWidget(button("b", 200, 100));
    c->set_location(0);
    auto padDevice = testsupport::TestPad::plug();
    auto pad = padDevice.padOf(FlxG::gamepads);
    // A short press of A is the input that makes the cursor attach the pad. It is released again
    // before the directions are tried.
    padDevice.hold(FlxG::gamepads, zazovu::input::gamepad::FlxGamepadInputID::A, true);
    g.frame();
    padDevice.hold(FlxG::gamepads, zazovu::input::gamepad::FlxGamepadInputID::A, false);
    g.frame();
    ASSERT_EQ(c->get_gamepad(), pad) << "attached once the pad showed input";
    padDevice.hold(FlxG::gamepads, zazovu::input::gamepad::FlxGamepadInputID::DPAD_RIGHT, true);
    g.frame();
    EXPECT_EQ(current(c), "b");
    // The pad's right is let go first, so that the stick alone causes the next step.
    padDevice.hold(FlxG::gamepads, zazovu::input::gamepad::FlxGamepadInputID::DPAD_RIGHT, false);
    g.frame();
    // The stick is moved along its horizontal axis; a negative value is left. It stays there for
    // the second frame, which must not count as a new step.
    padDevice.set(pad->mapping->leftStick->x, -0.9);
    g.frame();
    EXPECT_EQ(current(c), "a") << "the stick pushed left";
    g.frame();
    EXPECT_EQ(current(c), "a") << "held: no second step";
}

TEST(FlxUICursor, ALayoutGivesItsCursorListsOrElseItsPointableMembers) {
    ListsGame g;
    auto ui = rt::make<zazovu::ui::FlxUI>();
    auto a = button("a", 10, 10), b = button("b", 10, 40), c = button("c", 300, 10);
    // A bare sprite is a member of the layout but nothing to point at, so three of the four
    // members are taken.
    auto plain = rt::make<FlxSprite>(0, 0);
    for (auto& s : std::vector<rt::Ref<FlxSprite>>{a, b, c, plain}) ui->add(s);
    Recorded members;
    members.cursor->addWidgetsFromUI(ui);
    ASSERT_EQ(members.cursor->_widgets->size(), 3u) << "the plain sprite is not pointable";
    EXPECT_EQ(members.cursor->location, -1) << "the place is left as it was";

    // Both the lists and the widgets in them are given out of order. The list with a and b starts
    // at 10, 10 and so comes before the one with c at 300, 10; inside it a, at y 10, comes before
    // b, at y 40.
    ui->cursorLists = rt::newList<FlxUICursor::WidgetList>({rt::newList<rt::Ref<FlxSprite>>({c}), rt::newList<rt::Ref<FlxSprite>>({b, a})});
    Recorded lists;
    // Given lists take the place of the plain members. Unlike there, the cursor is also put on the
    // first widget and shown.
    lists.cursor->addWidgetsFromUI(ui);
    ASSERT_EQ(lists.cursor->_lists.size(), 2u);
    EXPECT_EQ(lists.cursor->listIndex, 0);
    EXPECT_EQ(current(lists.cursor), "a") << "lists sorted by their top-left corner, widgets top to bottom";
    EXPECT_TRUE(lists.cursor->visible);
    lists.cursor->_doInput(1, 0);
    EXPECT_EQ(current(lists.cursor), "b");
    lists.cursor->_doInput(1, 0);
    EXPECT_EQ(current(lists.cursor), "c") << "on into the next list";
}

TEST(FlxUICursor, TheMouseOverAWidgetMovesTheLocationWithoutShowingAHiddenCursor) {
    ListsGame g;
    Recorded r;
    auto a = button("a", 100, 100), b = button("b", 400, 100);
    for (auto& w : {a, b}) {
        g.screen()->add(w);
        r.cursor->addWidget(w);
    }
    g.screen()->add(r.cursor);
    r.cursor->set_location(0);
    g.frame();
    // The point lies inside "b", which reaches from 400 to 480 and from 100 to 120.
    g.moveMouse(420, 110);
    g.frame();
    g.frame();
    EXPECT_EQ(current(r.cursor), "b");
    EXPECT_TRUE(r.cursor->visible);
    // While hidden, the cursor still follows the mouse to "a", so that it appears at the right
    // widget later, but the mouse must not bring it into view.
    r.cursor->set_visible(false);
    g.moveMouse(120, 110);
    g.frame();
    g.frame();
    EXPECT_EQ(current(r.cursor), "a");
    EXPECT_FALSE(r.cursor->visible);
}

// The pad preference, the widget lists and the navigation helpers as scripts and layouts reach
// them by name: the preference as a value of its enumeration, lists as records of corner,
// extent and widgets, comparisons as negative, zero or positive.
TEST(FlxUICursor, PreferenceListsAndHelpersAnswerByName) {
    ListsGame g;
    Recorded r;
    auto& c = r.cursor;
    auto pads = rt::EnumInfo::byName("zazovu.ui.GamepadAutoConnectPreference");
    ASSERT_TRUE(pads);
    // A value with an argument is built through the enumeration; both its kind and its number have
    // to arrive in the typed field.
    c->setFieldByName("gamepadAutoConnect", pads->createByName("GamepadID", {3}));
    EXPECT_EQ(c->gamepadAutoConnect.kind, zazovu::ui::GamepadAutoConnectPreference::Kind::GamepadID);
    EXPECT_EQ(c->gamepadAutoConnect.id, 3);
    // A value without arguments can be set by its bare name. Reading it back gives an enumeration
    // value and not the text.
    c->setFieldByName("gamepadAutoConnect", std::string("LastActive"));
    EXPECT_EQ(c->getFieldByName("gamepadAutoConnect").enumValue()->constructor, "LastActive");

    auto top = button("top", 10, 10), low = button("low", 40, 90);
    c->addWidgetList(std::make_shared<std::vector<rt::Ref<FlxSprite>>>(std::vector<rt::Ref<FlxSprite>>{top}));
    c->addWidgetList(std::make_shared<std::vector<rt::Ref<FlxSprite>>>(std::vector<rt::Ref<FlxSprite>>{low}));
    rt::Dynamic lists = c->getFieldByName("_lists");
    ASSERT_TRUE(lists.arr());
    ASSERT_EQ(lists.arr()->size(), 2u);
    // The list of the lower button is the second one. Its corner is that button's position, 40 and
    // 90.
    rt::Dynamic second = (*lists.arr())[1];
    EXPECT_EQ(second.field("x").asInt(), 40);
    EXPECT_EQ(second.field("y").asInt(), 90);
    // Compares the objects themselves: the record must hold the very button that was added.
    EXPECT_EQ(second.field("widgets").arr()->at(0).object(), std::static_pointer_cast<rt::Object>(low));

    // Looks a method up by name and calls it with untyped arguments, the way a script would.
    auto call = [&](const char* name, std::vector<rt::Dynamic> args) { return c->getFieldByName(name).fn()->call(args); };
    // The arguments are the direction, the current index, a widget list and the lists of widgets;
    // null for the third makes the search run over the lists. A result of -1 means that nothing
    // lies that way.
    EXPECT_EQ(call("_findNextY", {1, 0, rt::Dynamic(), lists}).asInt(), 1) << "down from the first list is the second";
    EXPECT_EQ(call("_findNextY", {-1, 0, rt::Dynamic(), lists}).asInt(), -1);
    // Going down from the last list, index 1, wraps to the first.
    EXPECT_EQ(call("_wrapY", {1, 1, rt::Dynamic(), lists}).asInt(), 0);
    EXPECT_LT(call("_sortXYVisible", {rt::Dynamic(top), rt::Dynamic(low)}).asInt(), 0);
    // Hidden only now, as the comparison by position before it was made with both buttons visible.
    low->set_visible(false);
    EXPECT_LT(call("_sortIDVisible", {rt::Dynamic(top), rt::Dynamic(low)}).asInt(), 0) << "visible first";
    EXPECT_GT(call("_sortXYWidgetList", {second, (*lists.arr())[0]}).asInt(), 0);
    // One step right from index 2 of 3 entries wraps to 0.
    EXPECT_EQ(call("_wrapX", {1, 2, 3}).asInt(), 0);
}
