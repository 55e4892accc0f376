/*
 * Checks analog action inputs by putting raw values into the mouse or a plugged-in pad, calling
 * update() by hand and reading x, y, xMoved and yMoved. Mouse motion inputs measure from the
 * position seen at their previous update, so a test that needs a known distance updates once to
 * set the start and again after the move. Pad inputs read the controllers plugged into the
 * ActionGame of the same test. The Steam tests pin what the facade and its inputs answer with no
 * controller behind them.
 */
#include <gtest/gtest.h>

#include "engine/input/actions/FlxActionAnalog.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionInputAnalogSteam.h"
#include "engine/input/actions/FlxActionInputDigitalSteam.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "tests/engine_actions/ActionsTestSupport.h"

using actionstest::ActionGame;
using actionstest::JP;
using actionstest::P;
using actionstest::R;
using zazovu::input::FlxInputState;
using namespace zazovu::input::actions;
using ID = zazovu::input::gamepad::FlxGamepadInputID;

namespace {

// Writes the position straight into the mouse without running a frame, so the input under test
// sees exactly these coordinates at its next update().
void moveMouse(ActionGame& g, rt::Int x, rt::Int y) {
    g.mouse()->x = x;
    g.mouse()->y = y;
}
}  // namespace

TEST(MouseMotionInput, ScalesByPixelsPerUnitAndZeroesBelowTheDeadZone) {
    struct Case {
        rt::Int pixelsPerUnit, dx;
        rt::Float expected;
    };
    // With 10 pixels per unit, 1 pixel gives 0.1, which is still kept; with 20 it gives 0.05,
    // which reads as 0. A scale of zero or less counts as 1, so 2 pixels at -5 give 2.
    for (auto c : {Case{10, 3, 0.3}, Case{10, 1, 0.1}, Case{20, 1, 0}, Case{0, 1, 1}, Case{-5, 2, 2}}) {
        ActionGame g;
        auto input = rt::make<FlxActionInputAnalogMouseMotion>(P, 3, c.pixelsPerUnit);
        moveMouse(g, 100, 100);
        // This update only sets the starting point at (100, 100). Without it the next one would
        // measure 100 + dx pixels from the origin.
        input->update();
        moveMouse(g, 100 + c.dx, 100);
        input->update();
        EXPECT_DOUBLE_EQ(input->x, c.expected) << c.pixelsPerUnit << " " << c.dx;
        EXPECT_EQ(input->y, 0) << c.pixelsPerUnit;
        EXPECT_EQ(input->xMoved->get_pressed(), c.expected != 0) << c.pixelsPerUnit;
        EXPECT_FALSE(input->yMoved->get_pressed());
    }
}

TEST(MouseMotionInput, FirstUpdateMeasuresFromTheOrigin) {
    ActionGame g;
    // With no scale passed, 10 pixels make one unit, so a first reading at (640, 360) gives 64 and
    // 36.
    auto input = rt::make<FlxActionInputAnalogMouseMotion>(P);
    moveMouse(g, 640, 360);
    input->update();
    EXPECT_DOUBLE_EQ(input->x, 64);
    EXPECT_DOUBLE_EQ(input->y, 36);
}

TEST(MouseMotionInput, ClickAndDragCountsOnlyTheFramesWithTheButtonHeld) {
    ActionGame g;
    auto input = rt::make<FlxActionInputAnalogClickAndDragMouseMotion>(-1, P);
    moveMouse(g, 100, 100);
    input->update();
    moveMouse(g, 150, 100);
    input->update();
    EXPECT_EQ(input->x, 0);
    EXPECT_EQ(input->xMoved->current, R);
    // The button state is set by hand with no frame run afterwards, so it is still JP when
    // update() reads it.
    g.mouse()->_leftButton->current = JP;
    moveMouse(g, 170, 120);
    input->update();
    // The position is followed while the button is up too: the drag is measured from (150, 100),
    // and 20 pixels on each axis give 2. Measured from (100, 100), x would have been 7.
    EXPECT_DOUBLE_EQ(input->x, 2);
    EXPECT_DOUBLE_EQ(input->y, 2);
}

TEST(MousePositionInput, ReportsChangeNotPosition) {
    ActionGame g;
    auto input = rt::make<FlxActionInputAnalogMousePosition>(P);
    moveMouse(g, 5, 5);
    input->update();
    EXPECT_EQ(input->xMoved->current, JP);
    // The mouse has not moved since the last update, so xMoved is let go although x still holds
    // the position 5.
    input->update();
    EXPECT_EQ(input->xMoved->current, FlxInputState::JUST_RELEASED);
    EXPECT_EQ(input->x, 5);
}

TEST(GamepadAnalogInput, TriggersPadAndTheDevicesItReads) {
    struct Case {
        const char* name;
        rt::Int inputID, deviceID;
        rt::Float x, y;
        rt::Int xMoved;
    };
    // Pads 0 and 1 exist; pad 0's left trigger is at 0.5 and it holds both left and right on its pad.
    for (auto c :
         {Case{"trigger above the dead zone", ID::LEFT_TRIGGER, 0, 0.5, 0, JP}, Case{"left wins over right", ID::DPAD, 0, -1, 0, JP},
          Case{"all pads never update", ID::LEFT_TRIGGER, FlxInputDeviceID::ALL, 0, 0, R},
          Case{"tilt never updates", ID::TILT_PITCH, 0, 0, 0, R}, Case{"an id beyond the list", ID::LEFT_TRIGGER, 3, 0, 0, R},
          Case{"the first active pad", ID::LEFT_TRIGGER, FlxInputDeviceID::FIRST_ACTIVE, 0.5, 0, JP}}) {
        ActionGame g;
        auto pad = g.plug();
        g.plug();
        pad.device.set(4, 0.5);
        pad.hold(ID::DPAD_LEFT);
        pad.hold(ID::DPAD_RIGHT);
        // The frame lets the pad manager take in the new values before the input asks for a pad,
        // which the first-active case depends on.
        g.step();
        auto input = rt::make<FlxActionInputAnalogGamepad>(c.inputID, P, 3, c.deviceID);
        input->update();
        EXPECT_DOUBLE_EQ(input->x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(input->y, c.y) << c.name;
        EXPECT_EQ(input->xMoved->current, c.xMoved) << c.name;
        EXPECT_EQ(input->yMoved->current, R) << c.name;
    }
}

TEST(GamepadAnalogInput, StickInsideTheDeadZoneReadsZero) {
    ActionGame g;
    auto pad = g.plug();
    auto input = rt::make<FlxActionInputAnalogGamepad>(ID::LEFT_ANALOG_STICK, P, 3, 0);
    // Each axis meets the dead zone on its own: 0.1 reads as exactly 0 while -0.8 passes through
    // unscaled and with its sign kept.
    pad.device.set(0, 0.1);
    pad.device.set(1, -0.8);
    input->update();
    EXPECT_EQ(input->x, 0);
    EXPECT_DOUBLE_EQ(input->y, -0.8);
}

TEST(SteamFacade, AnswersItsFixedEmptyValues) {
    EXPECT_EQ(FlxSteamController::get_MAX_CONTROLLERS(), 0);
    EXPECT_EQ(FlxSteamController::getFirstActiveHandle(), -1);
    EXPECT_EQ(FlxSteamController::getCurrentActionSet(3), -1);
    EXPECT_EQ(FlxSteamController::getDigitalActionHandle("jump"), -1);
    EXPECT_TRUE(FlxSteamController::getAnalogActionData(0, 0, {}).isNull());
    // Repeated init() calls must leave a controller list that exists and is empty, so code that
    // loops over it needs no null check.
    for (int i = 0; i < 3; ++i) FlxSteamController::init();
    ASSERT_TRUE(FlxSteamController::controllers);
    EXPECT_TRUE(FlxSteamController::controllers->empty());
    // Each call returns a new object, so data held by one caller is not the object handed to the
    // next.
    auto first = FlxSteamController::getDigitalActionData(0, 0), second = FlxSteamController::getDigitalActionData(0, 0);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->bActive || first->bState);
}

// The digital Steam input has a state of its own from the start, so its first update and
// check work; with no Steam layer it always reads released.
TEST(SteamInputs, ReadReleasedAndNeverMove) {
    ActionGame g;
    struct Case {
        rt::Int trigger;
        bool fires;
    };
    // Only the R trigger fires, because the state behind the input stays released; P and JP need a
    // press that never comes.
    for (auto c : {Case{R, true}, Case{P, false}, Case{JP, false}}) {
        auto action = rt::make<FlxActionDigital>("s");
        action->add(rt::make<FlxActionInputDigitalSteam>(5, c.trigger));
        g.tick();
        EXPECT_EQ(action->check(), c.fires) << c.trigger;
    }
    auto analog = rt::make<FlxActionAnalog>("stick");
    analog->add(rt::make<FlxActionInputAnalogSteam>(5, P));
    g.tick();
    EXPECT_FALSE(analog->check());
}

TEST(SteamInputs, ADestroyedDigitalSteamInputLetsItsStateGoAndStaysHarmless) {
    auto input = rt::make<FlxActionInputDigitalSteam>(5, R);
    // The weak reference does not keep the state alive, so it expires only if destroy() drops the
    // last owner.
    rt::WeakRef<zazovu::input::FlxInput> state = input->steamInput;
    input->destroy();
    EXPECT_TRUE(state.expired());
    input->update();
    // The trigger is R, so a state that was merely released would answer true here. False shows
    // that a missing state fires nothing.
    EXPECT_FALSE(input->check(nullptr));
}
