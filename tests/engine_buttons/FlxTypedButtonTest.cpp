/*
 * Drives one button through stage mouse and touch events and checks which of its up, down, over
 * and out events fire, and when. Moves, presses and touches take effect when frame() runs an
 * update, whereas the stage's mouse-up reaches a pressed button at once through a listener.
 * ButtonGame records the events in order, and take() returns and clears them, so each expectation
 * covers just what happened since the previous take(). The remaining tests cover the label, the
 * status frames, the event's sound and destruction.
 */
#include <gtest/gtest.h>

#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/input/FlxInput.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/input/touch/FlxTouch.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/sound/SoundMixer.h"
#include "tests/engine_buttons/ButtonGame.h"

using namespace buttontest;
using zazovu::FlxCamera;

TEST(FlxTypedButton, AVisibleButtonPlaysNormalAtItsFirstUpdate) {
    ButtonGame g;
    // -1 matches none of the statuses 0 to 2, so the first update sees a change and plays the
    // animation even though the button has been normal all along.
    EXPECT_EQ(g.button->lastStatus, -1);
    EXPECT_FALSE(g.button->animation->get_name());
    g.frame();
    EXPECT_EQ(g.button->animation->get_name(), "normal");
    EXPECT_EQ(g.button->lastStatus, Button::NORMAL);
}

TEST(FlxTypedButton, ALeftClickGoesOverDownUpAndOverAgain) {
    ButtonGame g;
    g.over();
    g.frame();
    EXPECT_EQ(g.take(), "over");
    EXPECT_EQ(g.button->status, Button::HIGHLIGHT);
    EXPECT_EQ(g.button->animation->get_name(), "highlight");
    g.frame();
    EXPECT_EQ(g.take(), "") << "a pointer that stays does not fire again";

    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    EXPECT_EQ(g.take(), "down");
    EXPECT_EQ(g.button->status, Button::PRESSED);
    EXPECT_TRUE(g.button->get_justPressed());
    EXPECT_TRUE(g.button->currentInput);
    g.frame();
    EXPECT_TRUE(g.button->get_pressed());
    EXPECT_FALSE(g.button->get_justPressed());

    // No frame runs before the check, so the listener alone fires the up and sets the status to
    // normal. The pointer has not moved, so the next update finds it over a normal button and
    // fires over again.
    g.mouse(MouseEvent::MOUSE_UP);
    EXPECT_EQ(g.take(), "up") << "the stage's mouse-up, at once";
    EXPECT_EQ(g.button->status, Button::NORMAL);
    EXPECT_FALSE(g.button->currentInput);
    g.frame();
    EXPECT_EQ(g.take(), "over");
    EXPECT_EQ(g.button->status, Button::HIGHLIGHT);
}

TEST(FlxTypedButton, MovingOffWhilePressedFiresOutAndTheReleaseNothing) {
    ButtonGame g;
    g.over();
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    EXPECT_EQ(g.take(), "down");
    g.away();
    g.frame();
    EXPECT_EQ(g.take(), "out");
    EXPECT_EQ(g.button->status, Button::NORMAL);
    // Moving off has already put the button back to normal, so the release finds nothing pressed
    // and no up follows the out.
    g.mouse(MouseEvent::MOUSE_UP);
    g.frame();
    g.frame();
    EXPECT_EQ(g.take(), "");
}

TEST(FlxTypedButton, DraggingInPressesOnlyWithSwiping) {
    for (bool swiping : {true, false}) {
        ButtonGame g;
        g.button->allowSwiping = swiping;
        g.away();
        g.mouse(MouseEvent::MOUSE_DOWN);
        g.frame();
        // The press began outside, so at this update the mouse is held but no longer just pressed.
        // Swiping accepts that as a press; without it the button only highlights.
        g.over();
        g.frame();
        EXPECT_EQ(g.take(), swiping ? "down" : "over") << "swiping " << swiping;
        // A swiped press sets the status without taking the input as its own. The up below still
        // fires, so the listener cannot depend on currentInput.
        EXPECT_FALSE(g.button->currentInput) << "swiping " << swiping;
        g.mouse(MouseEvent::MOUSE_UP);
        EXPECT_EQ(g.take(), swiping ? "up" : "") << "swiping " << swiping;
        EXPECT_EQ(g.button->status, swiping ? Button::NORMAL : Button::HIGHLIGHT) << "swiping " << swiping;
    }
}

TEST(FlxTypedButton, MovingPastTheMovementLimitLetsGo) {
    ButtonGame g;
    g.button->maxInputMovement = 10;
    g.moveMouse(105, 105);
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    EXPECT_EQ(g.take(), "down");
    // The distance is measured from the press at 105, 105, so moving to 116, 105 gives 11, over
    // the limit of 10.
    g.moveMouse(116, 105);  // 11 from the press, still over the button
    g.frame();
    EXPECT_FALSE(g.button->currentInput);
    EXPECT_EQ(g.take(), "out") << "in the same update";
    g.frame();
    EXPECT_EQ(g.take(), "down") << "still held over the button: pressed again by swiping";
}

TEST(FlxTypedButton, ADisabledMouseDoesNotHighlightButATouchStillPresses) {
    ButtonGame g;
    FlxG::mouse->enabled = false;
    g.over();
    g.frame();
    EXPECT_EQ(g.take(), "");
    EXPECT_EQ(g.button->status, Button::NORMAL);

    g.away();
    // The touch starts while the mouse is far away, so the events that follow come from the touch
    // alone.
    g.touch(TouchEvent::TOUCH_BEGIN, 1, 150, 110);
    g.frame();
    EXPECT_EQ(g.take(), "down");
    g.touch(TouchEvent::TOUCH_END, 1, 150, 110);
    g.frame();
    EXPECT_EQ(g.take(), "up") << "the release over the button, through the update";
    g.frame();
    EXPECT_EQ(g.button->status, Button::NORMAL) << "a touch that stays, released, does not highlight";

    // Both events arrive before the next frame, so the update never sees this touch held down.
    g.touch(TouchEvent::TOUCH_BEGIN, 2, 150, 110);
    g.touch(TouchEvent::TOUCH_END, 2, 150, 110);
    g.frame();
    g.frame();
    EXPECT_EQ(g.take(), "") << "a released touch over a normal button, mouse disabled";
}

TEST(FlxTypedButton, TheMouseButtonsListChoosesWhichButtonsPress) {
    struct Case {
        std::vector<rt::Int> buttons;
        const char* down;
        const char* expected;
    };
    // With [-1, -3] the left button, up, highlights first; then the right one presses.
    for (auto c :
         {Case{{-1, -3}, MouseEvent::RIGHT_MOUSE_DOWN, "over down"}, Case{{-1}, MouseEvent::RIGHT_MOUSE_DOWN, "over"},
          Case{{-2}, MouseEvent::MIDDLE_MOUSE_DOWN, "down"}, Case{{}, MouseEvent::MOUSE_DOWN, ""}, Case{{7}, MouseEvent::MOUSE_DOWN, ""}}) {
        ButtonGame g;
        *g.button->mouseButtons = c.buttons;
        g.over();
        g.mouse(c.down);
        g.frame();
        EXPECT_EQ(g.take(), c.expected) << c.down << " with " << c.buttons.size() << " buttons";
    }
}

TEST(FlxTypedButton, OneClickFiresOnceUnderTwoCameras) {
    ButtonGame g;
    // The second camera has the same place, size and zoom as the game's view, so the pointer is
    // over the button in both and a single frame tests the same press twice.
    auto second = rt::make<FlxCamera>(0, 0, 1280, 720, 1);
    FlxG::cameras->add(second);
    ASSERT_EQ(g.button->get_cameras()->size(), 2u);
    g.over();
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    EXPECT_EQ(g.take(), "down");
    EXPECT_TRUE(g.button->get_justPressed()) << "pressed once, so just pressed";
}

TEST(FlxTypedButton, AnInvisibleButtonKeepsItsStatusButItsInputMovesOn) {
    ButtonGame g;
    g.over();
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    g.take();
    g.button->set_visible(false);
    g.away();
    g.frame();
    EXPECT_EQ(g.take(), "");
    // Hiding the button stops the pointer test, so the status stays pressed even though the
    // pointer has left. The input is still updated, which turns just pressed into pressed.
    EXPECT_EQ(g.button->status, Button::PRESSED);
    EXPECT_TRUE(g.button->get_pressed());
    EXPECT_FALSE(g.button->get_justPressed());
    g.mouse(MouseEvent::MOUSE_UP);
    EXPECT_EQ(g.take(), "") << "the stage listener skips an invisible button";
}

TEST(FlxTypedButton, TheLabelFollowsTheButtonWithStatusOffsetsAndAlphas) {
    ButtonGame g;
    auto label = rt::make<FlxSprite>();
    g.button->set_label(label);
    // The label shares the button's scroll factor object, so the two scroll together.
    EXPECT_EQ(label->scrollFactor, g.button->scrollFactor);
    EXPECT_EQ(label->x, 100);
    g.button->set_alpha(0.5);
    // The label's alpha is the button's times a factor for the status: 0.5 * 0.8 = 0.4 when normal
    // and 0.5 * 0.5 = 0.25 when pressed. Unlike the position, it changes as soon as the status
    // does.
    EXPECT_DOUBLE_EQ(label->alpha, 0.4);
    g.button->set_status(Button::PRESSED);
    EXPECT_DOUBLE_EQ(label->alpha, 0.25);
    EXPECT_EQ(label->y, 100) << "a status change does not move the label";
    g.button->set_y(50);
    EXPECT_EQ(label->y, 51) << "the pressed offset applies at the next placement";
    g.button->pixelPerfectPosition = true;
    g.button->set_x(20.7);
    // Pixel-perfect placement rounds down, so 20.7 gives 20 and not 21.
    EXPECT_EQ(label->x, 20);
}

TEST(FlxTypedButton, GraphicsWithFewerFramesShowTheirLastFrame) {
    ButtonGame g;
    struct Case {
        rt::Int frames;
        rt::Int normal, highlight, pressed;
    };
    // The frame shown is the status code, limited to the last frame: with two frames, pressed (2)
    // falls back to frame 1, and with one frame all three statuses show frame 0.
    for (auto c : {Case{1, 0, 0, 0}, Case{2, 0, 1, 1}, Case{3, 0, 1, 2}}) {
        auto b = rt::make<Button>();
        b->loadGraphic(rt::Dynamic(rt::make<platform::display::BitmapData>(80, 20 * c.frames)), true, 80, 20);
        rt::Int seen[3];
        for (rt::Int s = 0; s < 3; s++) {
            b->set_status(s);
            b->updateStatusAnimation();
            seen[s] = b->animation->frameIndex;
        }
        EXPECT_EQ(seen[0], c.normal) << c.frames << " frames";
        EXPECT_EQ(seen[1], c.highlight) << c.frames << " frames";
        EXPECT_EQ(seen[2], c.pressed) << c.frames << " frames";
    }
}

TEST(FlxTypedButton, AnEventRunsItsCallbackBeforeItsSound) {
    platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
    {
        // The inner block ends the life of the game and its sounds before the mixer is shut down
        // below.
        ButtonGame g;
        auto sound = rt::make<zazovu::system::FlxSound>();
        sound->loadEmbedded(rt::Dynamic(std::string("zazovu/sounds/beep.ogg")));
        // Starting from true means the false expected below also proves that the callback ran.
        bool playingInCallback = true;
        auto event = rt::make<zazovu::ui::FlxButtonEvent>([&] { playingInCallback = sound->get_playing(); }, sound);
        event->fire();
        EXPECT_FALSE(playingInCallback);
        EXPECT_TRUE(sound->get_playing());

        auto destroyed = rt::make<zazovu::system::FlxSound>();
        destroyed->loadEmbedded(rt::Dynamic(std::string("zazovu/sounds/beep.ogg")));
        g.button->onDown->sound = destroyed;
        // The callback destroys the button while its down event is still firing, so fire() has to
        // get through losing its sound, and the button ends up with no onDown at all.
        g.button->onDown->callback = [&] { g.button->destroy(); };
        g.over();
        g.mouse(MouseEvent::MOUSE_DOWN);
        g.frame();
        EXPECT_FALSE(destroyed->get_playing()) << "destroying the button destroyed its sound before it could play";
        EXPECT_FALSE(g.button->onDown);
    }
    platform::sound::SoundMixer::shutdown();
}

TEST(FlxTypedButton, AfterDestroyTheStagesMouseUpNoLongerReachesIt) {
    ButtonGame g;
    g.over();
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    g.take();
    g.button->destroy();
    // As if still shown and pressed: only the listener's removal keeps the up away.
    g.button->status = Button::PRESSED;
    g.button->visible = g.button->exists = g.button->active = true;
    g.mouse(MouseEvent::MOUSE_UP);
    EXPECT_EQ(g.take(), "");
    EXPECT_EQ(g.button->status, Button::PRESSED);
}

TEST(FlxTypedButton, ATouchTapOverTheButtonFiresDownThenUp) {
    ButtonGame g;
    g.away();
    // A touch presses without an over first, and its release waits for an update, unlike the
    // mouse-up the stage delivers at once.
    g.touch(TouchEvent::TOUCH_BEGIN, 3, 130, 110);
    g.frame();
    EXPECT_EQ(g.take(), "down");
    g.touch(TouchEvent::TOUCH_MOVE, 3, 131, 111);
    g.frame();
    EXPECT_EQ(g.take(), "");
    g.touch(TouchEvent::TOUCH_END, 3, 131, 111);
    g.frame();
    EXPECT_EQ(g.take(), "up");
}

// The position test and the status step reached by name take any input object: a just-pressed
// input over the button becomes its current input and presses it.
TEST(FlxTypedButton, ThePositionTestAndStatusStepAnswerByName) {
    ButtonGame g;
    g.over();
    g.frame();
    EXPECT_EQ(g.take(), "over");
    // This input belongs to no mouse button or touch. press() makes it just pressed, and
    // checkInput pairs it with the mouse, which only supplies the position.
    auto input = rt::make<zazovu::input::FlxInput>(0);
    input->press();
    auto call = [&](const char* name, std::vector<rt::Dynamic> args) { return g.button->getFieldByName(name).fn()->call(args); };
    auto start = zazovu::math::FlxPoint::get(110, 105);
    EXPECT_TRUE(
        call("checkInput", {rt::Dynamic(zazovu::FlxG::mouse), rt::Dynamic(input), rt::Dynamic(start), rt::Dynamic(zazovu::FlxG::camera)})
            .asBool());
    EXPECT_EQ(g.take(), "down");
    EXPECT_EQ(g.button->status, Button::PRESSED);
    EXPECT_EQ(g.button->getFieldByName("currentInput").object(), std::static_pointer_cast<rt::Object>(input));
    g.away();
    g.frame();  // the mouse's world position follows at the next update
    // The same just-pressed input is refused once the pointer is off the button, so the answer
    // depends on the position and not on the input alone.
    EXPECT_FALSE(
        call("checkInput", {rt::Dynamic(zazovu::FlxG::mouse), rt::Dynamic(input), rt::Dynamic(start), rt::Dynamic(zazovu::FlxG::camera)})
            .asBool());
    g.button->set_status(Button::NORMAL);
    call("updateStatus", {rt::Dynamic()});
    EXPECT_EQ(g.button->status, Button::NORMAL) << "no input: nothing changes";
}
