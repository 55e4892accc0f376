// The analog base and its four sources: gamepad sticks, triggers and pad, mouse motion,
// click-and-drag motion and mouse position.
#include "engine/input/actions/FlxActionInputAnalog.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionInputAnalogClickAndDragMouseMotion.h"
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"
#include "engine/input/actions/FlxActionInputAnalogMousePosition.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "runtime/Args.h"

namespace zazovu::input::actions {

using S = FlxInputState;

// xMoved and yMoved treat each axis like a button: the update methods press or release them, which
// lets the ordinary triggers work on a stick or mouse. Until the first update both values are 0.
void FlxActionInputAnalog::construct(FlxInputDevice inputDevice, rt::Int id, rt::Int triggerState, rt::Int axisCode, rt::Int deviceIndex) {
    x = 0;
    y = 0;
    FlxActionInput::construct(FlxInputType::ANALOG, inputDevice, id, triggerState, deviceIndex);
    axis = axisCode;
    xMoved = rt::make<FlxInput>(0);
    yMoved = rt::make<FlxInput>(1);
}

// The state argument is the trigger being asked for; the axis's own state comes from its tracker.
bool FlxActionInputAnalog::checkAxis(bool isX, rt::Int state) {
    auto& moved = isX ? xMoved : yMoved;
    return moved && compareState(state, moved->current);
}

// Combines the two axis states according to axis and trigger. An unknown axis code does not fire.
bool FlxActionInputAnalog::check(const rt::Ref<FlxAction>& action) {
    if (!xMoved || !yMoved) return false;
    rt::Int mx = xMoved->current, my = yMoved->current;
    auto down = [](rt::Int s) { return s == S::PRESSED || s == S::JUST_PRESSED; };
    auto up = [](rt::Int s) { return s == S::RELEASED || s == S::JUST_RELEASED; };
    bool result = false;
    switch (axis) {
        case FlxAnalogAxis::X:
            result = compareState(trigger, mx);
            break;
        case FlxAnalogAxis::Y:
            result = compareState(trigger, my);
            break;
        // Both axes must satisfy the trigger in the same tick, so JUST_PRESSED needs them to start
        // moving together.
        case FlxAnalogAxis::BOTH:
            result = compareState(trigger, mx) && compareState(trigger, my);
            break;
        case FlxAnalogAxis::EITHER:
            switch (trigger) {
                case S::PRESSED:
                    result = down(mx) || down(my);
                    break;
                // One resting axis is enough: with x PRESSED and y RELEASED this holds, and so
                // does the PRESSED trigger.
                case S::RELEASED:
                    result = up(mx) || up(my);
                    break;
                // Treats the pair as one control that has just left rest. x JUST_PRESSED with y
                // RELEASED fires; y JUST_PRESSED while x is already PRESSED does not.
                case S::JUST_PRESSED:
                    result = (mx == S::JUST_PRESSED || my == S::JUST_PRESSED) && mx != S::PRESSED && my != S::PRESSED;
                    break;
                // Fires when the last moving axis comes to rest: x JUST_RELEASED with y still
                // PRESSED does not count, y JUST_RELEASED afterwards does.
                case S::JUST_RELEASED:
                    result = (mx == S::JUST_RELEASED || my == S::JUST_RELEASED) && up(mx) && up(my);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    if (result && action) {
        // Only unset values are filled, so the first input to fire in an evaluation keeps its
        // numbers, and one that does not fire writes nothing. A null action just gets the answer.
        if (!action->_x) action->_x = x;
        if (!action->_y) action->_y = y;
    }
    return result;
}

// Here pressed means away from 0, not changed: a stick held still at 0.5 keeps pressing. The mouse
// position input uses a different rule.
void FlxActionInputAnalog::updateValues(rt::Float newX, rt::Float newY) {
    if (!xMoved || !yMoved) return;
    // A not-a-number compares unequal to 0, so it presses; -0 equals 0.
    if (newX == 0)
        xMoved->release();
    else
        xMoved->press();
    if (newY == 0)
        yMoved->release();
    else
        yMoved->press();
    y = newY;
    x = newX;
}

void FlxActionInputAnalogGamepad::update() {
    using ID = gamepad::FlxGamepadInputID;
    if (deviceID == FlxInputDeviceID::ALL) return;  // values come from one pad only
    auto& manager = FlxG::gamepads;
    rt::Ref<gamepad::FlxGamepad> pad;
    if (deviceID == FlxInputDeviceID::FIRST_ACTIVE) {
        if (manager) pad = manager->getFirstActiveGamepad();
    } else if (deviceID < 0) {
        // Other negative ids name no single pad, so the input reads as centred.
        updateValues(0, 0);
        return;
    } else if (manager) {
        pad = manager->getByID(deviceID);
    }
    // Writing zeros releases both axes when the pad is gone; returning at once would leave a
    // tilted stick pressed.
    if (!pad) {
        updateValues(0, 0);
        return;
    }
    switch (inputID) {
        case ID::LEFT_TRIGGER:
        case ID::RIGHT_TRIGGER:
        case ID::POINTER_X:
        case ID::POINTER_Y:
            // These sources have a single value, so it goes to x and y stays 0. Bound to axis Y or
            // BOTH, the PRESSED trigger is therefore not met.
            updateValues(pad->getAxis(inputID), 0);
            break;
        case ID::LEFT_ANALOG_STICK:
        case ID::RIGHT_ANALOG_STICK: {
            // Without a mapping both getters are handed a null stick.
            auto stick = pad->mapping ? pad->mapping->getAnalogStick(inputID) : nullptr;
            updateValues(pad->getAnalogXAxisValue(stick), pad->getYAxisRaw(stick));
            break;
        }
        case ID::DPAD: {
            // Left wins over right and up over down when both are held. Up is -1, so left and down
            // together give (-1, 1).
            auto held = [&](rt::Int button) { return pad->checkStatus(button, S::PRESSED); };
            rt::Float dx = held(ID::DPAD_LEFT) ? -1 : held(ID::DPAD_RIGHT) ? 1 : 0;
            rt::Float dy = held(ID::DPAD_UP) ? -1 : held(ID::DPAD_DOWN) ? 1 : 0;
            updateValues(dx, dy);
            break;
        }
        default:
            break;  // the tilt axes and the rest keep their values
    }
}

void FlxActionInputAnalogMouseMotion::construct(rt::Int triggerState, rt::Int axisCode, rt::Int unitPixels, rt::Float zone,
                                                bool invertYAxis, bool invertXAxis) {
    lastX = 0;
    lastY = 0;
    // The movement is divided by this number, so zero and negative values become 1.
    pixelsPerUnit = unitPixels <= 0 ? 1 : unitPixels;
    deadZone = zone;
    invertX = invertXAxis;
    invertY = invertYAxis;
    FlxActionInputAnalog::construct(FlxInputDevice::MOUSE, -1, triggerState, axisCode);
}

void FlxActionInputAnalogMouseMotion::update() {
    // Without a mouse the values and axis states stay as they were.
    if (!FlxG::mouse) return;
    updateXYPosition(FlxG::mouse->x, FlxG::mouse->y);
}

// Turns two cursor positions into a movement in units: from 100 to 125 at 10 pixels per unit is
// 2.5. The last position moves on even when the dead zone swallows the step, so slow movement does
// not add up: with a dead zone of 0.3, steps of 2 pixels give 0 each time.
void FlxActionInputAnalogMouseMotion::updateXYPosition(rt::Float mouseX, rt::Float mouseY) {
    rt::Float dx = mouseX - lastX, dy = mouseY - lastY;
    lastX = mouseX;
    lastY = mouseY;
    if (invertX) dx = -dx;
    if (invertY) dy = -dy;
    dx /= pixelsPerUnit;
    dy /= pixelsPerUnit;
    if (std::abs(dx) < deadZone) dx = 0;
    if (std::abs(dy) < deadZone) dy = 0;
    updateValues(dx, dy);
}

// Lets the movement through while the chosen button is down and gives 0 otherwise, so letting go
// releases both axes. updateXYPosition records the cursor whatever the button does, so a drag
// starts without a jump.
void FlxActionInputAnalogClickAndDragMouseMotion::updateValues(rt::Float newX, rt::Float newY) {
    // Stands when there is no mouse or the button code is none of the three below, which counts as
    // not held.
    rt::Int state = S::RELEASED;
    if (auto& m = FlxG::mouse) {
        rt::Ref<mouse::FlxMouseButton> chosen;
        if (button == -1)
            chosen = m->_leftButton;
        else if (button == -2)
            chosen = m->_middleButton;
        else if (button == -3)
            chosen = m->_rightButton;
        if (chosen) state = chosen->current;
    }
    if (state == S::PRESSED || state == S::JUST_PRESSED)
        FlxActionInputAnalog::updateValues(newX, newY);
    else
        FlxActionInputAnalog::updateValues(0, 0);
}

void FlxActionInputAnalogMousePosition::update() {
    if (!FlxG::mouse) return;
    updateValues(FlxG::mouse->x, FlxG::mouse->y);
}

// Here pressed means changed since the last update. A cursor resting at (300, 200) releases both
// axes, yet x and y still read 300 and 200.
void FlxActionInputAnalogMousePosition::updateValues(rt::Float newX, rt::Float newY) {
    if (!xMoved || !yMoved) return;
    // `!=` is true for a not-a-number on either side, which counts as a change.
    if (newX != x)
        xMoved->press();
    else
        xMoved->release();
    if (newY != y)
        yMoved->press();
    else
        yMoved->release();
    // Stored after both comparisons, since x and y also serve as the previous position.
    y = newY;
    x = newX;
}

}  // namespace zazovu::input::actions

using namespace zazovu::input::actions;

RT_REGISTER(FlxActionInputAnalog, "zazovu.input.actions.FlxActionInputAnalog", FlxActionInput) {
    RT_FIELD(c, axis);
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, xMoved);
    RT_FIELD(c, yMoved);
    RT_METHOD(c, checkAxis);
    RT_METHOD(c, updateValues);
    RT_STATIC(c, A_X);
    RT_STATIC(c, A_Y);
}
RT_REGISTER(FlxActionInputAnalogGamepad, "zazovu.input.actions.FlxActionInputAnalogGamepad", FlxActionInputAnalog) {
    // Argument order is input id, trigger, axis, pad; the last two fall back to EITHER and
    // FIRST_ACTIVE.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionInputAnalogGamepad>(rt::intArgOr(a, 0, 0), rt::intArgOr(a, 1, 0),
                                                     rt::intArgOr(a, 2, FlxAnalogAxis::EITHER),
                                                     rt::intArgOr(a, 3, FlxInputDeviceID::FIRST_ACTIVE));
    });
}
RT_REGISTER(FlxActionInputAnalogMouseMotion, "zazovu.input.actions.FlxActionInputAnalogMouseMotion", FlxActionInputAnalog) {
    RT_FIELD(c, lastX);
    RT_FIELD(c, lastY);
    RT_FIELD(c, pixelsPerUnit);
    RT_FIELD(c, deadZone);
    RT_FIELD(c, invertX);
    RT_FIELD(c, invertY);
    RT_METHOD(c, updateXYPosition);
    // The defaults repeat those of addMouseMotion and should change together with them. The Y
    // inversion flag comes before the X one, as in construct.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionInputAnalogMouseMotion>(rt::intArgOr(a, 0, 0), rt::intArgOr(a, 1, FlxAnalogAxis::EITHER),
                                                         rt::intArgOr(a, 2, 10), rt::floatArgOr(a, 3, 0.1), rt::argAt(a, 4).asBool(),
                                                         rt::argAt(a, 5).asBool());
    });
}
RT_REGISTER(FlxActionInputAnalogClickAndDragMouseMotion, "zazovu.input.actions.FlxActionInputAnalogClickAndDragMouseMotion",
            FlxActionInputAnalogMouseMotion) {
    RT_FIELD(c, button);
    // The button comes first and moves the other arguments up by one; it falls back to -1, the
    // left button.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionInputAnalogClickAndDragMouseMotion>(
            rt::intArgOr(a, 0, -1), rt::intArgOr(a, 1, 0), rt::intArgOr(a, 2, FlxAnalogAxis::EITHER), rt::intArgOr(a, 3, 10),
            rt::floatArgOr(a, 4, 0.1), rt::argAt(a, 5).asBool(), rt::argAt(a, 6).asBool());
    });
}
RT_REGISTER(FlxActionInputAnalogMousePosition, "zazovu.input.actions.FlxActionInputAnalogMousePosition", FlxActionInputAnalog) {
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionInputAnalogMousePosition>(rt::intArgOr(a, 0, 0), rt::intArgOr(a, 1, FlxAnalogAxis::EITHER));
    });
}
