/*
 * Checks how digital action inputs turn keys, pad buttons, mouse buttons, the wheel and plain
 * FlxInput objects into a yes or no answer, and how the base analog input does so from its two
 * moved flags. Most tests build an action on an ActionGame, change a device, then advance with
 * step() or tick() before check(), since an action is evaluated afresh on a new tick. The others
 * call an input directly and need no frame. Trigger matching comes first because the later
 * expectations build on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionInputAnalog.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "tests/engine_actions/ActionsTestSupport.h"

using actionstest::ActionGame;
using actionstest::JP;
using actionstest::JR;
using actionstest::P;
using actionstest::R;
using zazovu::input::FlxInput;
using zazovu::input::FlxInputState;
using namespace zazovu::input::actions;
using ID = zazovu::input::gamepad::FlxGamepadInputID;
using zazovu::input::keyboard::FlxKey;

// P also accepts JP, and R also accepts JR, while JP and JR match only themselves. The values 3
// and -2 name no state and match nothing, so a bad trigger never fires.
TEST(ActionInputTrigger, EachTriggerAcceptsItsStates) {
    struct Case {
        rt::Int trigger;
        bool justReleased, released, pressed, justPressed;
    };
    for (auto c : {Case{JP, false, false, false, true}, Case{P, false, false, true, true}, Case{R, true, true, false, false},
                   Case{JR, true, false, false, false}, Case{3, false, false, false, false}, Case{-2, false, false, false, false}}) {
        EXPECT_EQ(FlxActionInput::compareState(c.trigger, JR), c.justReleased) << c.trigger;
        EXPECT_EQ(FlxActionInput::compareState(c.trigger, R), c.released) << c.trigger;
        EXPECT_EQ(FlxActionInput::compareState(c.trigger, P), c.pressed) << c.trigger;
        EXPECT_EQ(FlxActionInput::compareState(c.trigger, JP), c.justPressed) << c.trigger;
    }
}

// A key reads the keyboard's frame; a pad button is sampled at each evaluation, so a press
// nobody read is still news at the first check, frames later.
TEST(DigitalInputs, KeyJustPressedBelongsToItsFrameWhilePadJustPressedWaitsForTheFirstCheck) {
    ActionGame g;
    auto pad = g.plug();
    auto key = rt::make<FlxActionDigital>("key")->addKey(FlxKey::A, JP);
    auto button = rt::make<FlxActionDigital>("button")->addGamepad(ID::A, JP);
    // This action listens to the same press as the first one but is checked in the frame of the
    // press, which shows that the key was news then and has aged by the later checks.
    auto any = rt::make<FlxActionDigital>("any")->addKey(FlxKey::ANY, JP);

    g.key(FlxKey::A, true);
    pad.hold(ID::A);
    g.step();
    EXPECT_TRUE(any->check());
    g.step();
    g.step();
    EXPECT_FALSE(key->check());
    EXPECT_FALSE(any->check());
    EXPECT_TRUE(button->check());
    // The check above took the first sample of the button. One frame later a second sample finds
    // it still held, so it is P and no longer JP.
    g.step();
    EXPECT_FALSE(button->check());
}

TEST(DigitalInputs, GamepadDeviceRules) {
    enum class Change { nothing, releaseA, pressBOnPad0, disconnectPad1 };
    struct Case {
        const char* name;
        rt::Int deviceID;
        Change change;
        bool expected;
    };
    // Pads 0 and 1; pad 1 holds A. Then each case's change, one frame, and a PRESSED check.
    for (auto c : {Case{"first active follows the pad with input", FlxInputDeviceID::FIRST_ACTIVE, Change::nothing, true},
                   Case{"first active releases once every pad is idle", FlxInputDeviceID::FIRST_ACTIVE, Change::releaseA, false},
                   Case{"first active asks an earlier pad that shows input", FlxInputDeviceID::FIRST_ACTIVE, Change::pressBOnPad0, false},
                   Case{"a fixed pad that is gone keeps its state", 1, Change::disconnectPad1, true},
                   Case{"all pads: any pad holding the button", FlxInputDeviceID::ALL, Change::nothing, true},
                   Case{"another fixed pad", 0, Change::nothing, false}}) {
        ActionGame g;
        auto pad0 = g.plug();
        auto pad1 = g.plug();
        auto action = rt::make<FlxActionDigital>("a")->addGamepad(ID::A, P, c.deviceID);
        pad1.hold(ID::A);
        g.step();
        // The result is dropped on purpose. This check stores the state of A before the change,
        // and without it the disconnected pad would have no earlier press to keep.
        action->check();
        if (c.change == Change::releaseA) pad1.hold(ID::A, false);
        if (c.change == Change::pressBOnPad0) pad0.hold(ID::B);
        if (c.change == Change::disconnectPad1) pad1.device.unplug();
        // The frame carries the change to the pad manager and moves the tick on, so the next check
        // is not answered from the one above.
        g.step();
        EXPECT_EQ(action->check(), c.expected) << c.name;
    }
}

TEST(DigitalInputs, PadAnyReleasedFiresUnlessEveryButtonIsHeld) {
    ActionGame g;
    auto pad = g.plug();
    auto action = rt::make<FlxActionDigital>("a")->addGamepad(ID::ANY, R, 0);
    pad.hold(ID::A);
    g.step();
    // With ANY and R one resting button is enough, so holding A alone does not stop the action
    // from firing.
    EXPECT_TRUE(action->check());
    // Every control pushed: the sticks' far directions are never touched, so no button rests.
    for (rt::Int control = 0; control < pad.device.device->get_numControls(); ++control) pad.device.set(control, 1);
    g.step();
    EXPECT_FALSE(action->check());
}

TEST(DigitalInputs, MouseWheelDirectionsFollowTheDeltaSign) {
    ActionGame g;
    auto up = rt::make<FlxActionDigital>("up")->addMouseWheel(true, P);
    auto down = rt::make<FlxActionDigital>("down")->addMouseWheel(false, P);
    struct Case {
        rt::Int wheel;
        bool up, down;
    };
    for (auto c : {Case{3, true, false}, Case{-2, false, true}, Case{0, false, false}}) {
        // The wheel value is set by hand and only the tick moves on, so both actions judge the
        // same delta: 3 fires up, -2 fires down and 0 fires neither.
        g.mouse()->wheel = c.wheel;
        g.tick();
        EXPECT_EQ(up->check(), c.up) << c.wheel;
        EXPECT_EQ(down->check(), c.down) << c.wheel;
    }
}

TEST(DigitalInputs, MouseButtonsByIdAndAnUnknownIdNeverFires) {
    ActionGame g;
    g.mouse()->_middleButton->current = JP;
    // The button is JP, so the triggers P and JP fire. The unknown id must stay silent for R as
    // well, which means it is not treated as a button at rest.
    for (rt::Int trigger : {JR, R, P, JP}) {
        auto middle = rt::make<FlxActionDigital>("m")->addMouse(-2, trigger);
        auto unknown = rt::make<FlxActionDigital>("x")->addMouse(-4, trigger);
        g.tick();
        EXPECT_EQ(middle->check(), trigger == P || trigger == JP) << trigger;
        EXPECT_FALSE(unknown->check()) << trigger;
    }
}

TEST(DigitalInputs, PressableObjectInputLetsTheObjectGoWhenDestroyed) {
    ActionGame g;
    auto pressable = rt::make<FlxInput>(0);
    // A press with no update after it leaves the object at JP, which is what the trigger below
    // needs.
    pressable->press();
    auto input = rt::make<FlxActionInputDigitalIFlxInput>(pressable, JP);
    EXPECT_TRUE(input->check(nullptr));
    rt::WeakRef<FlxInput> watch = pressable;
    // Dropping the local reference leaves the input as the only owner. Otherwise the weak
    // reference could not expire, whatever destroy() did.
    pressable = nullptr;
    input->destroy();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(input->check(nullptr));
}

TEST(AnalogInputBase, ValuesPressTheMovedFlagsUnlessExactlyZero) {
    struct Case {
        rt::Float x, y;
        rt::Int xMoved, yMoved;
    };
    for (auto c : {Case{0.0, -0.0, R, R}, Case{std::numeric_limits<double>::quiet_NaN(), 0, JP, R}, Case{0.25, -1, JP, JP}}) {
        auto input = rt::make<FlxActionInputAnalog>(FlxInputDevice::OTHER, 0, P);
        input->updateValues(c.x, c.y);
        EXPECT_EQ(input->xMoved->current, c.xMoved) << c.x;
        EXPECT_EQ(input->yMoved->current, c.yMoved) << c.y;
    }
}

TEST(AnalogInputBase, EitherAxisRules) {
    struct Case {
        rt::Int trigger, mx, my;
        bool fires;
    };
    // The last constructor argument, 3, makes the input judge both axes. JP fires only if the
    // other axis is not already held, and JR only if it is not still held, so they mark the start
    // and end of the movement as a whole. For P one pressed axis is enough, for R one resting
    // axis. The unknown trigger 7 never fires.
    for (auto c : {Case{JP, JP, R, true}, Case{JP, JP, P, false}, Case{JR, JR, R, true}, Case{JR, JR, P, false}, Case{R, P, R, true},
                   Case{R, P, JP, false}, Case{P, R, JP, true}, Case{7, JP, JP, false}}) {
        auto input = rt::make<FlxActionInputAnalog>(FlxInputDevice::OTHER, 0, c.trigger, 3);
        input->xMoved->current = c.mx;
        input->yMoved->current = c.my;
        EXPECT_EQ(input->check(nullptr), c.fires) << c.trigger << " " << c.mx << " " << c.my;
    }
}

// The texts are compared whole, so field names, their order and the empty model are all fixed. No
// device id is passed to the gamepad input, so -2 is its default, and JP prints as the number 2.
TEST(ActionInputText, DeviceRecordAndGamepadInput) {
    EXPECT_EQ(rt::make<FlxInputDeviceObject>(FlxInputDevice::GAMEPAD, 0)->toString(), "{device:GAMEPAD,id:0,model:}");
    EXPECT_EQ(rt::make<FlxActionInputDigitalGamepad>(0, JP)->toString(),
              "FlxActionInputDigitalGamepad{inputID:0,trigger:2,deviceID:-2,device:GAMEPAD,type:DIGITAL}");
}
