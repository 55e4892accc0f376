/*
 * Turns a stick push into something that can be pressed and released like a button. The direction
 * comes from comparing the axis value with the pad's dead zone, while the moment of change comes
 * from the pad's raw state for that axis, which knows no direction. A press needs both, a hold
 * needs only the first and a release only the second. Combos and forbidden buttons are still
 * handled by the base class.
 */
#include "engine/ui/FlxMultiGamepadAnalogStick.h"

#include <array>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace zazovu::ui {

using input::FlxInputState;
using input::gamepad::FlxGamepadInputID;

void FlxMultiGamepadAnalogStick::construct(const rt::Ref<input::gamepad::FlxGamepad>& pad, const rt::Ref<StickInput>& stickInput,
                                           const rt::List<rt::Int>& withCombos, const rt::List<rt::Int>& withForbiddens) {
    sInput = stickInput;
    // The stick's id also serves as the base class's main input, with 0 standing in when there is
    // no stick input.
    FlxMultiGamepad::construct(pad, stickInput ? stickInput->id : 0, withCombos, withForbiddens);
}

bool FlxMultiGamepadAnalogStick::beyondDeadZone() {
    if (!gamepad || !sInput || !gamepad->mapping) return false;
    // Any id other than the two sticks never counts as pushed.
    if (sInput->id != FlxGamepadInputID::LEFT_ANALOG_STICK && sInput->id != FlxGamepadInputID::RIGHT_ANALOG_STICK) return false;
    auto stick = gamepad->mapping->getAnalogStick(sInput->id);
    if (!stick) return false;
    rt::Float zone = gamepad->get_deadZone();
    rt::Float value = sInput->axis == XY::X ? gamepad->getAnalogXAxisValue(stick) : gamepad->getYAxisRaw(stick);
    // The comparison is strict, so a value equal to the zone is still at rest. With a zone of
    // 0.15, a reading of -0.4 satisfies the negative direction (-0.4 < -0.15) and fails the
    // positive one.
    return sInput->positive ? value > zone : value < -zone;
}

// The raw id of the stick's axis: a pad presses it while the axis is out of the dead zone, so
// its just-states are the stick's "just moved" and "just released" on that axis.
rt::Int FlxMultiGamepadAnalogStick::axisRawID() const {
    if (!gamepad || !sInput || !gamepad->mapping) return -1;
    auto* stick = gamepad->mapping->analogStick(sInput->id);
    if (!stick) return -1;
    return sInput->axis == XY::X ? stick->x : stick->y;
}

bool FlxMultiGamepadAnalogStick::checkJustPressed() {
    // The raw state fires for a push either way, so beyondDeadZone picks the direction. Without
    // it, pushing left would also trigger the binding for right.
    return gamepad && gamepad->checkStatusRaw(axisRawID(), FlxInputState::JUST_PRESSED) && beyondDeadZone();
}

// Releasing the axis ends both of its directions.
bool FlxMultiGamepadAnalogStick::checkJustReleased() {
    return gamepad && gamepad->checkStatusRaw(axisRawID(), FlxInputState::JUST_RELEASED);
}

bool FlxMultiGamepadAnalogStick::checkPressed() { return beyondDeadZone(); }

void FlxMultiGamepadAnalogStick::destroy() {
    // Once sInput is gone, beyondDeadZone answers false and axisRawID gives -1.
    FlxMultiGamepad::destroy();
    sInput = nullptr;
}

// Two stick bindings are the same only for the same stick, axis and direction: otherwise the
// cursor's four stick directions would all count as one binding.
bool FlxMultiGamepadAnalogStick::sameTarget(const FlxBaseMultiInput& other) const {
    // The cast is unchecked: the caller must pass an object of this same class. Two bindings that
    // both lack a stick input count as equal, but one with and one without do not.
    auto& stick = static_cast<const FlxMultiGamepadAnalogStick&>(other);
    if (!sInput || !stick.sInput) return !sInput && !stick.sInput;
    return sInput->id == stick.sInput->id && sInput->axis == stick.sInput->axis && sInput->positive == stick.sInput->positive;
}

rt::Ref<StickInput> FlxMultiGamepadAnalogStick::getStickInput(const std::optional<std::string>& name) {
    if (!name) return nullptr;
    struct Entry {
        const char* name;
        rt::Int id;
        XY axis;
        bool positive;
    };
    static const std::array<Entry, 8> table{{
        {"left_analog_stick_x_minus", 19, XY::X, false},
        {"left_analog_stick_x_plus", 19, XY::X, true},
        {"left_analog_stick_y_minus", 19, XY::Y, false},
        {"left_analog_stick_y_plus", 19, XY::Y, true},
        {"right_analog_stick_x_minus", 20, XY::X, false},
        {"right_analog_stick_x_plus", 20, XY::X, true},
        {"right_analog_stick_y_minus", 20, XY::Y, false},
        {"right_analog_stick_y_plus", 20, XY::Y, true},
    }};
    // Each match makes a new StickInput, so callers don't share one. "right_analog_stick_y_minus"
    // gives id 20, the Y axis and positive false, which is up.
    for (auto& e : table)
        if (*name == e.name) return rt::make<StickInput>(e.id, e.axis, e.positive);
    return nullptr;
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::StickInput, "zazovu.ui.StickInput", rt::Object) {
    RT_FIELD(c, id);
    RT_FIELD(c, axis);
    RT_FIELD(c, positive);
}

RT_REGISTER(zazovu::ui::FlxMultiGamepadAnalogStick, "zazovu.ui.FlxMultiGamepadAnalogStick", zazovu::ui::FlxMultiGamepad) {
    RT_FIELD(c, sInput);
    RT_STATIC_METHOD(c, getStickInput);
}
