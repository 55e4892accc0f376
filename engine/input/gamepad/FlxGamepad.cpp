#include "engine/input/gamepad/FlxGamepad.h"

#include <cmath>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"

namespace zazovu::input::gamepad {

bool FlxGamepadButtonList::get_ANY() { return gamepad && gamepad->anyButton(status); }

void FlxGamepad::construct(rt::Int padID, std::optional<FlxGamepadModel> padModel, FlxGamepadManager* owner) {
    id = padID;
    model = padModel;
    manager = owner;
    mapping = rt::make<FlxGamepadMapping>();
    buttons = rt::newList<rt::Ref<FlxInput>>();
    for (rt::Int i = 0; i < FlxGamepadMapping::BUTTON_COUNT; ++i) buttons->push_back(rt::make<FlxInput>(i));
    pressed = rt::make<FlxGamepadButtonList>(FlxInputState::PRESSED, this);
    justPressed = rt::make<FlxGamepadButtonList>(FlxInputState::JUST_PRESSED, this);
    released = rt::make<FlxGamepadButtonList>(FlxInputState::RELEASED, this);
    justReleased = rt::make<FlxGamepadButtonList>(FlxInputState::JUST_RELEASED, this);
}

bool FlxGamepad::anyButton(rt::Int status) {
    if (!buttons) return false;
    for (auto& button : *buttons)
        if (button && button->hasState(status)) return true;
    return false;
}

bool FlxGamepad::checkStatus(rt::Int inputID, rt::Int status) {
    if (inputID == FlxGamepadInputID::ANY) return anyButton(status);
    if (inputID == FlxGamepadInputID::NONE) return !anyButton(status);
    if (!mapping || !buttons) return false;
    rt::Int raw = mapping->getRawID(inputID);
    if (raw < 0 || raw >= static_cast<rt::Int>(buttons->size())) return false;
    auto& button = (*buttons)[static_cast<size_t>(raw)];
    return button && button->hasState(status);
}

bool FlxGamepad::anyInput() {
    if (anyButton(FlxInputState::PRESSED)) return true;
    for (rt::Float value : axes_)
        if (value != 0) return true;  // true for not-a-number too
    return false;
}

rt::Float FlxGamepad::get_deadZone() const { return manager && manager->globalDeadZone ? *manager->globalDeadZone : deadZone; }

rt::Float FlxGamepad::getAxis(rt::Int inputID) {
    if (!mapping) return 0;
    rt::Float value = axisValue(mapping->getRawAxisID(inputID));
    return std::abs(value) > get_deadZone() ? value : 0;
}

rt::Float FlxGamepad::stickValue(const rt::Ref<FlxGamepadAnalogStick>& stick, bool xAxis) {
    if (!stick) return 0;
    rt::Float x = axisValue(stick->x), y = axisValue(stick->y);
    rt::Float value = xAxis ? x : y;
    if (deadZoneMode == FlxGamepadDeadZoneMode::CIRCULAR) return std::hypot(x, y) > get_deadZone() ? value : 0;
    return std::abs(value) > get_deadZone() ? value : 0;
}

rt::Float FlxGamepad::getAnalogXAxisValue(const rt::Ref<FlxGamepadAnalogStick>& stick) { return stickValue(stick, true); }
rt::Float FlxGamepad::getYAxisRaw(const rt::Ref<FlxGamepadAnalogStick>& stick) { return stickValue(stick, false); }

void FlxGamepad::pressButton(rt::Int rawID) { setDigital(rawID, true); }
void FlxGamepad::releaseButton(rt::Int rawID) { setDigital(rawID, false); }

void FlxGamepad::setDigital(rt::Int rawID, bool down) {
    if (!buttons || rawID < 0 || rawID >= static_cast<rt::Int>(buttons->size())) return;
    auto& button = (*buttons)[static_cast<size_t>(rawID)];
    if (!button) return;
    bool held = button->get_pressed();
    if (down && !held) button->press();
    if (!down && held) button->release();
}

void FlxGamepad::setAxisValue(rt::Int rawAxis, rt::Float value) {
    if (rawAxis < 0 || rawAxis >= static_cast<rt::Int>(axes_.size())) return;
    axes_[static_cast<size_t>(rawAxis)] = value;
    // The digital stick directions, raw buttons 17 (left stick) and 21 (right stick) onwards in
    // the order up, right, down, left.
    if (rawAxis > 3) return;
    rt::Int first = rawAxis < 2 ? 17 : 21;
    bool xAxis = rawAxis % 2 == 0;
    rt::Float zone = get_deadZone();
    if (xAxis) {
        setDigital(first + 1, value > zone);
        setDigital(first + 3, value < -zone);
    } else {
        setDigital(first, value < -zone);
        setDigital(first + 2, value > zone);
    }
}

rt::Float FlxGamepad::axisValue(rt::Int rawAxis) const {
    if (rawAxis < 0 || rawAxis >= static_cast<rt::Int>(axes_.size())) return 0;
    return axes_[static_cast<size_t>(rawAxis)];
}

void FlxGamepad::update() {
    if (!buttons) return;
    for (auto& button : *buttons)
        if (button) button->update();
}

void FlxGamepad::reset() {
    if (buttons)
        for (auto& button : *buttons)
            if (button) button->reset();
    for (auto& value : axes_) value = 0;
}

void FlxGamepad::destroy() {
    buttons = nullptr;
    mapping = nullptr;
    manager = nullptr;
}

}  // namespace zazovu::input::gamepad

RT_REGISTER_ENUM(zazovu::input::gamepad::FlxGamepadModel)
RT_REGISTER_ENUM(zazovu::input::gamepad::FlxGamepadDeadZoneMode)

RT_REGISTER(zazovu::input::gamepad::FlxGamepadButtonList, "zazovu.input.gamepad.FlxGamepadButtonList", rt::Object) {
    RT_FIELD(c, status);
    RT_COMPUTED_GET(c, ANY);
}

RT_REGISTER(zazovu::input::gamepad::FlxGamepad, "zazovu.input.gamepad.FlxGamepad", rt::Object) {
    RT_FIELD(c, id);
    RT_FIELD(c, model);
    c.property("deadZone", &zazovu::input::gamepad::FlxGamepad::deadZone, &zazovu::input::gamepad::FlxGamepad::get_deadZone, nullptr);
    RT_FIELD(c, deadZoneMode);
    RT_FIELD(c, mapping);
    RT_FIELD(c, buttons);
    RT_FIELD(c, pressed);
    RT_FIELD(c, justPressed);
    RT_FIELD(c, released);
    RT_FIELD(c, justReleased);
    RT_METHOD(c, checkStatus);
    RT_METHOD(c, anyButton);
    RT_METHOD(c, anyInput);
    RT_METHOD(c, getAxis);
    RT_METHOD(c, getAnalogXAxisValue);
    RT_METHOD(c, getYAxisRaw);
    RT_METHOD(c, pressButton);
    RT_METHOD(c, releaseButton);
    RT_METHOD(c, setAxisValue);
    RT_METHOD(c, update);
    RT_METHOD(c, reset);
    RT_METHOD(c, destroy);
}
