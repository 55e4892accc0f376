/*
 * Implements the stick-state queries and registers the analog, motion and pointer lists for
 * reflection. A state query turns a logical stick id into the mapping's stick descriptor, takes
 * the raw ids of its axes from there and asks the pad for their state. Nothing is cached here: the
 * pad and its mapping are read again on each call, so a changed mapping takes effect at once.
 */
#include "engine/input/gamepad/lists/FlxBaseGamepadList.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"

namespace zazovu::input::gamepad::lists {

void FlxGamepadAnalogList::construct(FlxGamepad* owner) {
    value = rt::make<FlxGamepadAnalogValueList>(owner);
    // The button states are reused for axes: an axis leaving the dead zone reads as JUST_PRESSED,
    // one coming back as JUST_RELEASED.
    justMoved = rt::make<FlxGamepadAnalogStateList>(FlxInputState::JUST_PRESSED, owner);
    justReleased = rt::make<FlxGamepadAnalogStateList>(FlxInputState::JUST_RELEASED, owner);
}

// Null without a pad, without a mapping or for an id that is not one of the two sticks; the
// callers turn that into false.
const FlxGamepadAnalogStick* FlxGamepadAnalogStateList::stick(rt::Int ID) const {
    return gamepad && gamepad->mapping ? gamepad->mapping->analogStick(ID) : nullptr;
}

bool FlxGamepadAnalogStateList::checkX(rt::Int ID) const {
    auto* s = stick(ID);
    return s && checkRaw(s->x, status);
}

bool FlxGamepadAnalogStateList::checkY(rt::Int ID) const {
    auto* s = stick(ID);
    return s && checkRaw(s->y, status);
}

bool FlxGamepadAnalogStateList::checkXY(rt::Int ID) const {
    auto* s = stick(ID);
    if (!s) return false;
    // Both axes are read first because the outcome depends on the pair. With status JUST_PRESSED,
    // x just pressed and y released gives true, but y held from earlier gives false, since the
    // stick was already out of its dead zone.
    bool xPass = checkRaw(s->x, status), yPass = checkRaw(s->y, status);
    // A resting axis is released or just released.
    auto rests = [&](rt::Int raw) { return checkRaw(raw, FlxInputState::RELEASED) || checkRaw(raw, FlxInputState::JUST_RELEASED); };
    if (xPass && yPass) return true;
    if (xPass) return rests(s->y);
    if (yPass) return rests(s->x);
    return false;
}

}  // namespace zazovu::input::gamepad::lists

using namespace zazovu::input::gamepad::lists;

RT_REGISTER(FlxGamepadAnalogList, "zazovu.input.gamepad.lists.FlxGamepadAnalogList", rt::Object) {
    RT_FIELD(c, value);
    RT_FIELD(c, justMoved);
    RT_FIELD(c, justReleased);
}

RT_REGISTER(FlxGamepadAnalogStateList, "zazovu.input.gamepad.lists.FlxGamepadAnalogStateList", rt::Object) {
    registerPadLink(c);
    RT_FIELD(c, status);
    RT_COMPUTED_GET(c, LEFT_STICK);
    RT_COMPUTED_GET(c, LEFT_STICK_X);
    RT_COMPUTED_GET(c, LEFT_STICK_Y);
    RT_COMPUTED_GET(c, RIGHT_STICK);
    RT_COMPUTED_GET(c, RIGHT_STICK_X);
    RT_COMPUTED_GET(c, RIGHT_STICK_Y);
    RT_METHOD(c, checkRaw);
    RT_METHOD(c, checkX);
    RT_METHOD(c, checkY);
    RT_METHOD(c, checkXY);
}

RT_REGISTER(FlxGamepadAnalogValueList, "zazovu.input.gamepad.lists.FlxGamepadAnalogValueList", rt::Object) {
    registerPadLink(c);
    RT_COMPUTED_GET(c, LEFT_STICK_X);
    RT_COMPUTED_GET(c, LEFT_STICK_Y);
    RT_COMPUTED_GET(c, RIGHT_STICK_X);
    RT_COMPUTED_GET(c, RIGHT_STICK_Y);
    RT_COMPUTED_GET(c, LEFT_TRIGGER);
    RT_COMPUTED_GET(c, RIGHT_TRIGGER);
    RT_COMPUTED_GET(c, POINTER_X);
    RT_COMPUTED_GET(c, POINTER_Y);
    RT_METHOD(c, getAxis);
    RT_METHOD(c, getXAxis);
    RT_METHOD(c, getYAxis);
}

RT_REGISTER(FlxGamepadMotionValueList, "zazovu.input.gamepad.lists.FlxGamepadMotionValueList", rt::Object) {
    registerPadLink(c);
    RT_COMPUTED_GET(c, isSupported);
    RT_COMPUTED_GET(c, TILT_PITCH);
    RT_COMPUTED_GET(c, TILT_ROLL);
    RT_METHOD(c, getAxis);
}

RT_REGISTER(FlxGamepadPointerValueList, "zazovu.input.gamepad.lists.FlxGamepadPointerValueList", rt::Object) {
    registerPadLink(c);
    RT_COMPUTED_GET(c, isSupported);
    RT_COMPUTED_GET(c, X);
    RT_COMPUTED_GET(c, Y);
    RT_METHOD(c, getAxis);
}
