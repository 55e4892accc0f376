// The five digital inputs: keyboard, mouse button and pressable object read live; mouse wheel
// and gamepad button sampled into a state of their own.
#include <string>

#include "engine/FlxG.h"
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalIFlxInput.h"
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"
#include "engine/input/actions/FlxActionInputDigitalMouse.h"
#include "engine/input/actions/FlxActionInputDigitalMouseWheel.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "runtime/Num.h"

namespace zazovu::input::actions {

using S = FlxInputState;

// Nothing is sampled for a key, so the answer follows the keyboard as it stands at the call. With
// no keyboard the answer is false for each trigger, RELEASED included.
bool FlxActionInputDigitalKeyboard::check(const rt::Ref<FlxAction>&) {
    auto& keys = FlxG::keys;
    if (!keys) return false;
    // The two lasting triggers take in their just-states: a key that went down this frame
    // satisfies both JUST_PRESSED and PRESSED, and one that is held on satisfies PRESSED alone.
    // Without the second test a PRESSED trigger would miss the first frame of a hold.
    switch (trigger) {
        case S::JUST_RELEASED:
            return keys->checkStatus(inputID, S::JUST_RELEASED);
        case S::RELEASED:
            return keys->checkStatus(inputID, S::RELEASED) || keys->checkStatus(inputID, S::JUST_RELEASED);
        case S::PRESSED:
            return keys->checkStatus(inputID, S::PRESSED) || keys->checkStatus(inputID, S::JUST_PRESSED);
        case S::JUST_PRESSED:
            return keys->checkStatus(inputID, S::JUST_PRESSED);
        default:
            return false;
    }
}

// Picks the button by its negative id, then compares the trigger with that button's current state.
bool FlxActionInputDigitalMouse::check(const rt::Ref<FlxAction>&) {
    auto& m = FlxG::mouse;
    if (!m) return false;
    rt::Ref<mouse::FlxMouseButton> button;
    if (inputID == -1)
        button = m->_leftButton;
    else if (inputID == -2)
        button = m->_middleButton;
    else if (inputID == -3)
        button = m->_rightButton;
    // An id other than -1, -2 or -3 leaves the button null and never fires, not even for RELEASED.
    if (!button) return false;
    // The state is read once and split into down or up, so PRESSED and RELEASED are exact
    // opposites. A state of JUST_RELEASED is not down and therefore fires RELEASED as well as
    // JUST_RELEASED.
    rt::Int s = button->current;
    bool down = s == S::PRESSED || s == S::JUST_PRESSED;
    switch (trigger) {
        case S::PRESSED:
            return down;
        case S::RELEASED:
            return !down;
        case S::JUST_PRESSED:
            return s == S::JUST_PRESSED;
        case S::JUST_RELEASED:
            return s == S::JUST_RELEASED;
        default:
            return false;
    }
}

// The input id is a plain 0 because the wheel has no buttons to tell apart; the direction is kept
// in the sign, 1 or -1.
void FlxActionInputDigitalMouseWheel::construct(bool positive, rt::Int triggerState) {
    FlxActionInputDigital::construct(FlxInputDevice::MOUSE_WHEEL, 0, triggerState);
    input = rt::make<FlxInput>(0);
    sign = positive ? 1 : -1;
}

void FlxActionInputDigitalMouseWheel::update() {
    rt::Int wheel = FlxG::mouse ? FlxG::mouse->wheel : 0;
    // The product is above 0 only when the wheel turned in this input's direction. A wheel of -3
    // with sign -1 gives 3 and presses; with sign 1 it gives -3 and releases. A wheel at rest
    // gives 0 and releases both directions, as does a missing mouse.
    if (rt::num::mul(wheel, sign) > 0)
        input->press();
    else
        input->release();
}

// Compares the trigger with the state that update last stored, so update has to run first for the
// answer to be current.
bool FlxActionInputDigitalMouseWheel::check(const rt::Ref<FlxAction>&) { return input && compareState(trigger, input->current); }

void FlxActionInputDigitalGamepad::construct(rt::Int buttonID, rt::Int triggerState, rt::Int gamepadID) {
    FlxActionInputDigital::construct(FlxInputDevice::GAMEPAD, buttonID, triggerState, gamepadID);
    input = rt::make<FlxInput>(buttonID);
}

// Refreshes the stored state by calling press or release on it. Which pads are asked depends on
// the device id: all of them, the first active one, or the one with that id.
void FlxActionInputDigitalGamepad::update() {
    auto& manager = FlxG::gamepads;
    if (!input) return;
    if (!manager) {
        // With no manager there is no active pad, so a first-active input lets go; inputs for a
        // fixed pad or for all pads keep their state.
        if (deviceID == FlxInputDeviceID::FIRST_ACTIVE) input->release();
        return;
    }
    if (deviceID == FlxInputDeviceID::ALL) {
        // One pad holding the button is enough, and releasing takes all of them to have let go.
        if (manager->anyHasState(inputID, S::PRESSED) || manager->anyHasState(inputID, S::JUST_PRESSED))
            input->press();
        else
            input->release();
        return;
    }
    // A negative id other than FIRST_ACTIVE finds no pad and ends in the missing-pad branch below.
    rt::Ref<gamepad::FlxGamepad> pad;
    if (deviceID == FlxInputDeviceID::FIRST_ACTIVE)
        pad = manager->getFirstActiveGamepad();
    else if (deviceID >= 0)
        pad = manager->getByID(deviceID);
    if (!pad) {
        // A missing fixed pad keeps its last state until it is back.
        if (deviceID == FlxInputDeviceID::FIRST_ACTIVE) input->release();
        return;
    }
    // For ANY with a RELEASED trigger the question is turned round: the state becomes released as
    // soon as the pad reports some button as released, and pressed only when it reports none.
    if (inputID == gamepad::FlxGamepadInputID::ANY && trigger == S::RELEASED) {
        if (pad->released->get_ANY())
            input->release();
        else
            input->press();
        return;
    }
    // Both states count as down, so a button pressed on the pad this frame is already taken as
    // pressed here.
    if (pad->checkStatus(inputID, S::PRESSED) || pad->checkStatus(inputID, S::JUST_PRESSED))
        input->press();
    else
        input->release();
}

bool FlxActionInputDigitalGamepad::check(const rt::Ref<FlxAction>&) { return input && compareState(trigger, input->current); }

std::string FlxActionInputDigitalGamepad::toString() {
    return "FlxActionInputDigitalGamepad{inputID:" + std::to_string(inputID) + ",trigger:" + std::to_string(trigger) +
           ",deviceID:" + std::to_string(deviceID) + ",device:" + rt::enumName(device) + ",type:" + rt::enumName(type) + "}";
}

void FlxActionInputDigitalIFlxInput::construct(const rt::Ref<rt::Object>& pressable, rt::Int triggerState) {
    FlxActionInputDigital::construct(FlxInputDevice::IFLXINPUT_OBJECT, 0, triggerState);
    input = pressable;
}

// The cast gives null for a null object and for one that is not an IFlxInput; both then answer
// false for each trigger.
bool FlxActionInputDigitalIFlxInput::check(const rt::Ref<FlxAction>&) {
    auto* pressable = dynamic_cast<IFlxInput*>(input.get());
    if (!pressable) return false;
    switch (trigger) {
        case S::PRESSED:
            return pressable->get_pressed() || pressable->get_justPressed();
        case S::RELEASED:
            // The second test lets the trigger fire in the moment of release whatever the object
            // then reports as pressed.
            return !pressable->get_pressed() || pressable->get_justReleased();
        case S::JUST_PRESSED:
            return pressable->get_justPressed();
        case S::JUST_RELEASED:
            return pressable->get_justReleased();
        default:
            return false;
    }
}

// With the reference gone the cast in check fails, so a destroyed input no longer fires.
void FlxActionInputDigitalIFlxInput::destroy() {
    FlxActionInputDigital::destroy();
    input = nullptr;
}

}  // namespace zazovu::input::actions

using namespace zazovu::input::actions;

// The factory takes its arguments by position and puts 0 in place of a missing key or trigger.
RT_REGISTER(FlxActionInputDigitalKeyboard, "zazovu.input.actions.FlxActionInputDigitalKeyboard", FlxActionInputDigital) {
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionInputDigitalKeyboard>(a.size() > 0 ? a[0].asInt() : 0, a.size() > 1 ? a[1].asInt() : 0);
    });
}
RT_REGISTER(FlxActionInputDigitalMouse, "zazovu.input.actions.FlxActionInputDigitalMouse", FlxActionInputDigital) {
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionInputDigitalMouse>(a.size() > 0 ? a[0].asInt() : 0, a.size() > 1 ? a[1].asInt() : 0);
    });
}
RT_REGISTER(FlxActionInputDigitalMouseWheel, "zazovu.input.actions.FlxActionInputDigitalMouseWheel", FlxActionInputDigital) {
    RT_FIELD(c, input);
    RT_FIELD(c, sign);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // A missing first argument counts as false, which builds the input for the negative
        // direction.
        return rt::make<FlxActionInputDigitalMouseWheel>(a.size() > 0 && a[0].asBool(), a.size() > 1 ? a[1].asInt() : 0);
    });
}
RT_REGISTER(FlxActionInputDigitalGamepad, "zazovu.input.actions.FlxActionInputDigitalGamepad", FlxActionInputDigital) {
    RT_FIELD(c, input);
    RT_METHOD(c, toString);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // The device id may be missing or null, and both then mean the first active pad; the
        // button and trigger fall back to 0 only when missing.
        return rt::make<FlxActionInputDigitalGamepad>(a.size() > 0 ? a[0].asInt() : 0, a.size() > 1 ? a[1].asInt() : 0,
                                                      a.size() > 2 && !a[2].isNull() ? a[2].asInt() : FlxInputDeviceID::FIRST_ACTIVE);
    });
}
RT_REGISTER(FlxActionInputDigitalIFlxInput, "zazovu.input.actions.FlxActionInputDigitalIFlxInput", FlxActionInputDigital) {
    RT_FIELD(c, input);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionInputDigitalIFlxInput>(a.size() > 0 ? a[0].object() : nullptr, a.size() > 1 ? a[1].asInt() : 0);
    });
}
