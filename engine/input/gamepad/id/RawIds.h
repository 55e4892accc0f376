#pragma once
// What the raw id classes share: their stick descriptors and the by-name line of a constant.
#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad::id {

// A model's stick: axes x and y, then the raw ids its directions press.
inline rt::Ref<FlxGamepadAnalogStick> stickDescriptor(rt::Int x, rt::Int y, rt::Int up, rt::Int down, rt::Int left, rt::Int right,
                                                      rt::Float threshold = 0.5,
                                                      FlxAnalogToDigitalMode mode = FlxAnalogToDigitalMode::BOTH) {
    auto stick = std::make_shared<FlxGamepadAnalogStick>();
    stick->x = x;
    stick->y = y;
    stick->rawUp = up;
    stick->rawDown = down;
    stick->rawLeft = left;
    stick->rawRight = right;
    stick->digitalThreshold = threshold;
    stick->mode = mode;
    return stick;
}

}  // namespace zazovu::input::gamepad::id

// A constant of a raw id class, readable by name (and not writable).
#define ZAZOVU_RAW_ID(c, name) \
    (c).staticProperty(        \
        #name, static_cast<rt::Int*>(nullptr), [] { return ::rt::BuilderClass<decltype(c)>::name; }, nullptr)
