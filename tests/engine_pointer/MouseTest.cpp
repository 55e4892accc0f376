/*
 * Drives the mouse with stage events and game frames and checks the button states, positions,
 * swipes, cursor image and replay records that come out. An event changes a button's state at
 * once, while a frame refreshes the position and moves a just-pressed or just-released state on,
 * so the order of moveMouse, mouse and frame calls matters in each test. The mouse is reached
 * through the global FlxG, and the system cursor's visibility is global too. Where a value lives
 * for part of a frame only, a postUpdate listener reads it before the frame ends.
 */
#include <gtest/gtest.h>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/input/mouse/GraphicCursor.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/replay/MouseRecord.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/ui/Mouse.h"
#include "tests/support/PointerGame.h"

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::events::MouseEvent;
using platform::ui::Mouse;
using zazovu::FlxG;
using zazovu::input::FlxInputState;
using zazovu::input::mouse::FlxMouse;
using zazovu::input::mouse::FlxMouseButton;
using zazovu::system::replay::MouseRecord;

namespace {

// A running game with short cuts to the mouse under test. The mouse is looked up on each call,
// because set_mouse can put another one into FlxG in the middle of a test.
struct MouseGame : testsupport::PointerGame {
    FlxMouse& m() { return *FlxG::mouse; }
    // Gives the raw state, which tells JUST_PRESSED from PRESSED; get_pressed() is true for both.
    rt::Int left() { return m()._leftButton->current; }
};

}  // namespace

TEST(FlxMouse, AClickAcrossFrames) {
    MouseGame g;
    g.moveMouse(40, 30);
    g.mouse(MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(g.left(), FlxInputState::JUST_PRESSED) << "the event sets the state at once";
    g.frame();
    EXPECT_TRUE(g.m().get_justPressed());
    EXPECT_TRUE(g.m().get_pressed());
    EXPECT_EQ(g.m().get_justPressedTimeInTicks(), g.game->ticks);
    EXPECT_EQ(g.m()._leftButton->justPressedPosition->x, 40);
    // Kept now because later frames move the game's ticks on, and the swipe must carry the time of
    // the press, not of the release.
    rt::Int pressTicks = g.game->ticks;
    g.frame();
    EXPECT_FALSE(g.m().get_justPressed());
    EXPECT_TRUE(g.m().get_pressed());

    // The swipe of the release is readable during the release frame only.
    g.moveMouse(43, 34);
    // The pointer went from (40, 30) to (43, 34), a 3-4-5 triangle, which is where the swipe
    // distance of 5 comes from.
    g.mouse(MouseEvent::MOUSE_UP);
    size_t seenInUpdate = 0;
    rt::Ref<zazovu::input::FlxSwipe> swipe;
    // The swipe list is filled and emptied within one frame, so after g.frame() there is nothing
    // left to read. The listener copies the size and the first swipe out while the list is still
    // full.
    auto listener = rt::Listener<void()>([&] {
        seenInUpdate = FlxG::swipes->size();
        if (seenInUpdate) swipe = FlxG::swipes->front();
    });
    FlxG::signals->postUpdate->add(listener);
    g.frame();
    EXPECT_TRUE(g.m().get_justReleased());
    ASSERT_EQ(seenInUpdate, 1u);
    EXPECT_EQ(swipe->ID, -1);
    EXPECT_EQ(swipe->startPosition, g.m()._leftButton->justPressedPosition) << "the press point itself, not a copy";
    EXPECT_DOUBLE_EQ(swipe->get_distance(), 5);
    EXPECT_EQ(swipe->_startTimeInTicks, pressTicks);
    EXPECT_TRUE(FlxG::swipes->empty()) << "emptied at the end of the update";
    // Taken off before the next frame, which would otherwise run the listener again and overwrite
    // seenInUpdate.
    FlxG::signals->postUpdate->remove(listener);
    g.frame();
    EXPECT_EQ(g.left(), FlxInputState::RELEASED);
}

TEST(FlxMouse, EachButtonHearsItsOwnEvents) {
    MouseGame g;
    struct Case {
        const char *down, *up;
        rt::Int id;
    };
    for (auto c :
         {Case{MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, -1}, Case{MouseEvent::MIDDLE_MOUSE_DOWN, MouseEvent::MIDDLE_MOUSE_UP, -2},
          Case{MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_UP, -3}}) {
        // The lookup by ID is the link between event and button: left is -1, middle -2 and right
        // -3. Other numbers, such as 0 and -4, give null.
        auto button = FlxMouseButton::getByID(c.id);
        ASSERT_TRUE(button) << c.id;
        g.mouse(c.down);
        g.frame();
        EXPECT_TRUE(button->get_justPressed()) << c.down;
        // Looks for cross-talk: with one button down, the other two must stay up. This relies on
        // the earlier rounds having released theirs.
        for (rt::Int other : {-1, -2, -3}) {
            if (other != c.id) {
                EXPECT_FALSE(FlxMouseButton::getByID(other)->get_pressed()) << c.down << " pressed " << other;
            }
        }
        g.mouse(c.up);
        g.frame();
        EXPECT_TRUE(button->get_justReleased()) << c.up;
        // One more frame lets the just-released state run out before the next button is tried.
        g.frame();
    }
    EXPECT_FALSE(FlxMouseButton::getByID(0));
    EXPECT_FALSE(FlxMouseButton::getByID(-4));
}

TEST(FlxMouse, ATapBetweenTwoUpdatesShowsOnlyTheRelease) {
    MouseGame g;
    g.mouse(MouseEvent::RIGHT_MOUSE_DOWN);
    // No frame runs between the two events, so the release overwrites the press before an update
    // can see it. The swipe is still made, but the press time and place are not filled in by the
    // event itself, which leaves -1 ticks and a start x of 0.
    g.mouse(MouseEvent::RIGHT_MOUSE_UP);
    size_t swipes = 0;
    rt::Ref<zazovu::input::FlxSwipe> swipe;
    auto listener = rt::Listener<void()>([&] {
        swipes = FlxG::swipes->size();
        if (swipes) swipe = FlxG::swipes->front();
    });
    FlxG::signals->postUpdate->add(listener);
    g.frame();
    FlxG::signals->postUpdate->remove(listener);
    EXPECT_TRUE(g.m().get_justReleasedRight());
    ASSERT_EQ(swipes, 1u);
    EXPECT_EQ(swipe->_startTimeInTicks, -1) << "never pressed before";
    EXPECT_EQ(swipe->startPosition->x, 0);
}

TEST(FlxMouse, WheelKeepsTheLastDeltaForOneFrame) {
    MouseGame g;
    g.mouse(MouseEvent::MOUSE_WHEEL, 1);
    // The later delta replaces the earlier one, so the frame shows 3 and not the sum 4.
    g.mouse(MouseEvent::MOUSE_WHEEL, 3);
    g.frame();
    EXPECT_EQ(g.m().wheel, 3);
    g.frame();
    EXPECT_EQ(g.m().wheel, 0);
}

TEST(FlxMouse, LeavingTheWindowReleasesRightAndMiddleOnly) {
    MouseGame g;
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.mouse(MouseEvent::RIGHT_MOUSE_DOWN);
    g.frame();
    // The second frame takes both buttons from just pressed to held, so the just-released state
    // checked below can come only from the leave event.
    g.frame();
    g.mouse(MouseEvent::MOUSE_LEAVE);
    g.frame();
    EXPECT_TRUE(g.m().get_justReleasedRight());
    EXPECT_TRUE(g.m().get_pressed());
    EXPECT_FALSE(g.m().get_justReleased());
}

TEST(FlxMouse, DisabledIgnoresButtonsAndWheelButFollowsThePointer) {
    MouseGame g;
    // Disabling cuts off button and wheel input only; the position and the cursor container are
    // still updated by the frame.
    g.m().enabled = false;
    g.moveMouse(200, 100);
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.mouse(MouseEvent::MOUSE_WHEEL, 2);
    g.frame();
    EXPECT_FALSE(g.m().get_pressed());
    EXPECT_EQ(g.m().wheel, 0);
    EXPECT_EQ(g.m().x, 200);
    EXPECT_EQ(g.m().screenY, 100);
    EXPECT_EQ(g.m().cursorContainer->x, 200);
    EXPECT_EQ(g.m().cursorContainer->y, 100);
}

TEST(FlxMouse, PositionsAreInGamePixelsOnAScaledStage) {
    MouseGame g;
    // The width sets the scale, 640 / 1280 = 0.5, which makes the game 360 px high and leaves (480
    // - 360) / 2 = 60 above it. The pointer at (101, 161) therefore becomes 101 / 0.5 = 202 and
    // (161 - 60) / 0.5 = 202.
    g.stage->resizeTo(640, 480);  // the game shows at scale 0.5, 60 px down
    g.moveMouse(101, 161);
    g.frame();
    EXPECT_EQ(g.m()._globalScreenX, 202);
    EXPECT_EQ(g.m()._globalScreenY, 202);
    EXPECT_EQ(g.m().cursorContainer->x, 101) << "the cursor sits on the pointer, in the game object's own pixels";
}

TEST(FlxMouse, AMinimisedStageKeepsTheLastPosition) {
    MouseGame g;
    g.moveMouse(300, 200);
    g.frame();
    // A stage of height 0 has a scale of 0, by which no pointer position can be divided, so the
    // move to (10, 10) is dropped and the old values stand.
    g.stage->resizeTo(800, 0);
    g.moveMouse(10, 10);
    g.frame();
    EXPECT_EQ(g.m().x, 300);
    EXPECT_EQ(g.m().y, 200);
    EXPECT_FALSE(g.m().get_justMoved());
}

TEST(FlxMouse, JustMovedFollowsTheWorldPosition) {
    MouseGame g;
    g.moveMouse(10, 10);
    g.frame();
    // The first frame brings the pointer to (10, 10); the second sees no change and so clears the
    // moved flag.
    g.frame();
    EXPECT_FALSE(g.m().get_justMoved());
    // The screen position stays at 10 while the world position goes from 10 to 15, and the flag
    // compares world positions.
    FlxG::camera->scroll->set(5, 0);
    g.frame();
    EXPECT_TRUE(g.m().get_justMoved()) << "the camera scrolled under a still pointer";
}

TEST(FlxMouse, FocusLossShowsTheSystemCursorAndRegainRestores) {
    MouseGame g;
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    ASSERT_TRUE(g.m().visible);
    // Losing focus hides the game's cursor but remembers whether it was shown, so that onFocus can
    // put back the same state. It also drops the held button.
    g.m().onFocusLost();
    EXPECT_FALSE(g.m().visible);
    EXPECT_TRUE(Mouse::visible());
    g.m().onFocus();
    EXPECT_TRUE(g.m().visible);
    EXPECT_FALSE(Mouse::visible());
    EXPECT_TRUE(g.m().cursorContainer->visible);
    g.frame();
    EXPECT_EQ(g.left(), FlxInputState::RELEASED) << "a reset, not a release: no just-released frame";

    // The same round trip from a hidden cursor: the system cursor still appears while focus is
    // away, yet regaining it must not turn the game's cursor on.
    g.m().set_visible(false);
    g.m().onFocusLost();
    EXPECT_TRUE(Mouse::visible());
    g.m().onFocus();
    EXPECT_FALSE(g.m().visible);
    EXPECT_FALSE(Mouse::visible());
    EXPECT_FALSE(g.m().cursorContainer->visible);
}

TEST(FlxMouse, TheGameStartShowsTheBuiltInCursor) {
    MouseGame g;
    ASSERT_TRUE(g.m()._cursor);
    EXPECT_TRUE(g.m().cursorContainer->contains(g.m()._cursor));
    auto data = g.m()._cursor->get_bitmapData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->get_width(), 24);
    EXPECT_EQ(data->get_height(), 32);
    // The top byte of a 32-bit pixel is its alpha: 0xFF is opaque, and the 0 at the far corner is
    // transparent.
    EXPECT_EQ(data->getPixel32(0, 0) >> 24, 0xFFu) << "the arrow's tip is on the top-left pixel";
    EXPECT_EQ(data->getPixel32(23, 0) >> 24, 0u);
    EXPECT_FALSE(Mouse::visible());
}

TEST(FlxMouse, LoadTakesEachKindOfGraphic) {
    MouseGame g;
    auto own = rt::make<BitmapData>(5, 6);
    struct Case {
        std::string what;
        rt::Dynamic graphic;
        rt::Int width;  // -1: no bitmap data
    };
    // The cases run on one mouse, so each load replaces the cursor left by the case before. Null
    // falls back to the built-in 24 px image. A class or an unknown id still yields a cursor
    // object, only one without bitmap data.
    for (auto& c : std::vector<Case>{{"null", rt::Dynamic(), 24},
                                     {"a bitmap", rt::Dynamic(own), 5},
                                     {"a class", rt::Dynamic(&Bitmap::staticClass()), -1},
                                     {"a missing id", rt::Dynamic(std::string("no/such/cursor.png")), -1},
                                     {"an asset id", rt::Dynamic(std::string("zazovu/images/ui/cursor.png")), 24}}) {
        auto old = g.m()._cursor;
        g.m().load(c.graphic, 2, -3, -4);
        auto cursor = g.m()._cursor;
        ASSERT_TRUE(cursor) << c.what;
        EXPECT_FALSE(g.m().cursorContainer->contains(old)) << c.what << ": the old image leaves the container";
        EXPECT_TRUE(g.m().cursorContainer->contains(cursor)) << c.what;
        EXPECT_EQ(cursor->x, -3) << c.what;
        EXPECT_EQ(cursor->y, -4) << c.what;
        EXPECT_EQ(cursor->scaleX, 2) << c.what;
        auto data = cursor->get_bitmapData();
        if (c.width < 0) {
            EXPECT_FALSE(data) << c.what << ": shows nothing";
        } else {
            ASSERT_TRUE(data) << c.what;
            // The bitmap keeps its own width; the scale of 2 sits on the cursor object, so 5 stays
            // 5.
            EXPECT_EQ(data->get_width(), c.width) << c.what;
        }
    }
}

TEST(FlxMouse, UnloadPutsTheBuiltInImageBackOnlyWhileShown) {
    MouseGame g;
    g.m().load(rt::Dynamic(rt::make<BitmapData>(5, 6)));
    g.m().unload();
    ASSERT_TRUE(g.m()._cursor);
    EXPECT_EQ(g.m()._cursor->get_bitmapData()->get_width(), 24);

    // Hidden, the mouse has no need of an image: unload leaves _cursor null, and showCursor has to
    // load one before the container can show anything.
    g.m().set_visible(false);
    auto shown = g.m()._cursor;
    g.m().unload();
    EXPECT_FALSE(g.m()._cursor);
    EXPECT_FALSE(g.m().cursorContainer->contains(shown));
    g.m().showCursor();
    ASSERT_TRUE(g.m()._cursor) << "showing again loads the built-in image";
    EXPECT_TRUE(g.m().cursorContainer->visible);
}

TEST(FlxMouse, SystemCursorCombinations) {
    // Two switches decide what is seen: visible, and the choice of system cursor. Turning the
    // system cursor on shows it even while visible is false, and the image container shows only
    // when visible is true and the system cursor is off.
    MouseGame g;
    g.m().set_visible(false);
    g.m().set_useSystemCursor(true);
    EXPECT_TRUE(Mouse::visible());
    EXPECT_FALSE(g.m().visible);

    g.m().set_visible(true);
    EXPECT_TRUE(Mouse::visible());
    EXPECT_FALSE(g.m().cursorContainer->visible) << "the image stays hidden behind the system cursor";

    g.m().set_useSystemCursor(false);
    EXPECT_FALSE(Mouse::visible());
    EXPECT_TRUE(g.m().cursorContainer->visible);
}

TEST(FlxMouse, DestroyTakesTheCursorOutOfItsContainer) {
    MouseGame g;
    auto container = g.game->_inputContainer;
    // Both are fetched before the swap, since g.m() answers with the new mouse afterwards.
    // set_mouse destroys the old one, which must take its image out of the container the two
    // share.
    auto cursor = g.m()._cursor;
    ASSERT_TRUE(container->contains(cursor));
    FlxG::set_mouse(rt::make<FlxMouse>(container));
    EXPECT_FALSE(container->contains(cursor)) << "no ghost of the replaced mouse's cursor";
}

TEST(FlxMouse, DestroyStopsListeningToTheStage) {
    MouseGame g;
    auto old = FlxG::mouse;
    // Held separately because destroy clears the mouse's own button fields, as the last check
    // shows. Through this reference the old button can still be seen to ignore the event.
    auto oldLeft = old->_leftButton;
    FlxG::set_mouse(rt::make<FlxMouse>(g.game->_inputContainer));
    g.mouse(MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(oldLeft->current, FlxInputState::RELEASED);
    EXPECT_EQ(FlxG::mouse->_leftButton->current, FlxInputState::JUST_PRESSED);
    // A mouse whose stage was never set is still released.
    auto loose = rt::make<FlxMouse>();
    loose->_stage = nullptr;
    loose->destroy();
    EXPECT_FALSE(loose->_leftButton);
}

TEST(FlxMouse, RecordAnswersOnlyChanges) {
    MouseGame g;
    g.moveMouse(7, 8);
    g.frame();
    auto first = g.m().record();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x, 7);
    EXPECT_EQ(first->y, 8);
    EXPECT_EQ(first->button, 0);
    // Each record is compared with the one before, so a second call without any change gives null.
    // A button change alone is enough for a new record, even with the pointer still at (7, 8).
    EXPECT_FALSE(g.m().record());
    g.mouse(MouseEvent::MOUSE_DOWN);
    auto pressed = g.m().record();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->button, FlxInputState::JUST_PRESSED);
}

TEST(FlxMouse, PlaybackOfAReleaseSendsAStageMouseUp) {
    MouseGame g;
    rt::Ref<MouseEvent> heard;
    g.stage->addEventListener(MouseEvent::MOUSE_UP, platform::events::EventListener([&](const rt::Ref<platform::events::Event>& e) {
                                  heard = rt::cast<MouseEvent>(e);
                              }));
    // Playback sets position, button and wheel directly from the record, so no frame is needed
    // before the checks. A pressed record sends no mouse-up; a released one sends it at the
    // recorded point (21, 31).
    g.m().playback(rt::make<MouseRecord>(20, 30, FlxInputState::PRESSED, 0));
    EXPECT_FALSE(heard);
    EXPECT_TRUE(g.m().get_pressed());
    g.m().playback(rt::make<MouseRecord>(21, 31, FlxInputState::RELEASED, 2));
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->localX, 21);
    EXPECT_EQ(heard->localY, 31);
    EXPECT_TRUE(heard->bubbles);
    EXPECT_EQ(g.left(), FlxInputState::RELEASED);
    EXPECT_EQ(g.m().wheel, 2);
    EXPECT_EQ(g.m().x, 21);
}

TEST(MouseRecord, KeepsItsValuesAndDefaultsToZero) {
    // The wheel is left out here and falls back to 0; -1 shows that negative button values pass
    // unchanged.
    auto record = rt::make<MouseRecord>(-5, 6, -1);
    EXPECT_EQ(record->x, -5);
    EXPECT_EQ(record->button, -1);
    EXPECT_EQ(record->wheel, 0);
    record->setFieldByName("wheel", rt::Dynamic(3));
    EXPECT_EQ(record->wheel, 3);
}
