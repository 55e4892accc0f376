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
    FlxMultiGamepad::construct(pad, stickInput ? stickInput->id : 0, withCombos, withForbiddens);
}

bool FlxMultiGamepadAnalogStick::beyondDeadZone() {
    if (!gamepad || !sInput || !gamepad->mapping) return false;
    if (sInput->id != FlxGamepadInputID::LEFT_ANALOG_STICK && sInput->id != FlxGamepadInputID::RIGHT_ANALOG_STICK) return false;
    auto stick = gamepad->mapping->getAnalogStick(sInput->id);
    if (!stick) return false;
    rt::Float zone = gamepad->get_deadZone();
    rt::Float value = sInput->axis == XY::X ? gamepad->getAnalogXAxisValue(stick) : gamepad->getYAxisRaw(stick);
    return sInput->positive ? value > zone : value < -zone;
}

// The pad keeps a digital button per stick direction (up, right, down, left from raw 17 for
// the left stick and 21 for the right) that moving the axis presses and releases: its just-
// states are the stick's "just moved" and "just released" in that direction.
rt::Int FlxMultiGamepadAnalogStick::directionButton() const {
    if (!sInput) return -1;
    rt::Int first = sInput->id == FlxGamepadInputID::LEFT_ANALOG_STICK ? 17 : sInput->id == FlxGamepadInputID::RIGHT_ANALOG_STICK ? 21 : -1;
    if (first < 0) return -1;
    if (sInput->axis == XY::X) return first + (sInput->positive ? 1 : 3);
    return first + (sInput->positive ? 2 : 0);
}

namespace {
bool rawHas(const rt::Ref<input::gamepad::FlxGamepad>& pad, rt::Int raw, rt::Int state) {
    if (!pad || !pad->buttons || raw < 0 || raw >= static_cast<rt::Int>(pad->buttons->size())) return false;
    auto& button = (*pad->buttons)[static_cast<size_t>(raw)];
    return button && button->hasState(state);
}
}  // namespace

bool FlxMultiGamepadAnalogStick::checkJustPressed() {
    return gamepad && rawHas(gamepad, directionButton(), FlxInputState::JUST_PRESSED) && beyondDeadZone();
}

// Releasing the axis ends both of its directions.
bool FlxMultiGamepadAnalogStick::checkJustReleased() {
    rt::Int raw = directionButton();
    if (!gamepad || raw < 0) return false;
    rt::Int opposite = sInput->axis == XY::X ? (sInput->positive ? raw + 2 : raw - 2) : (sInput->positive ? raw - 2 : raw + 2);
    return rawHas(gamepad, raw, FlxInputState::JUST_RELEASED) || rawHas(gamepad, opposite, FlxInputState::JUST_RELEASED);
}

bool FlxMultiGamepadAnalogStick::checkPressed() { return beyondDeadZone(); }

void FlxMultiGamepadAnalogStick::destroy() {
    FlxMultiGamepad::destroy();
    sInput = nullptr;
}

// Two stick bindings are the same only for the same stick, axis and direction: otherwise the
// cursor's four stick directions would all count as one binding.
bool FlxMultiGamepadAnalogStick::sameTarget(const FlxBaseMultiInput& other) const {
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
