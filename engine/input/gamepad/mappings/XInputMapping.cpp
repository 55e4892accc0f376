/*
 * Translates between XInput's raw ids and the engine's gamepad ids through one constant table that
 * serves both directions. initValues fills the inherited stick fields, and getID hands those
 * fields to the table along with the raw id. getRawID passes the XInputID stick constants instead,
 * so its answer does not depend on the instance.
 */
#include "engine/input/gamepad/mappings/XInputMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/XInputID.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::XInputID;

namespace {
constexpr MappingRow xInputRows[] = {
    {ID::A, XInputID::A, nullptr},
    {ID::B, XInputID::B, nullptr},
    {ID::X, XInputID::X, nullptr},
    {ID::Y, XInputID::Y, nullptr},
    {ID::LEFT_SHOULDER, XInputID::LB, nullptr},
    {ID::RIGHT_SHOULDER, XInputID::RB, nullptr},
    {ID::BACK, XInputID::BACK, nullptr},
    {ID::START, XInputID::START, nullptr},
    {ID::LEFT_STICK_CLICK, XInputID::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, XInputID::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, XInputID::GUIDE, nullptr, false},
    {ID::DPAD_UP, XInputID::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, XInputID::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, XInputID::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, XInputID::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, XInputID::LEFT_TRIGGER, nullptr},
    {ID::RIGHT_TRIGGER, XInputID::RIGHT_TRIGGER, nullptr},
};
// Built at compile time from the rows above, so the instances share it and no start-up order
// matters.
constexpr MappingTable xInputTable(xInputRows);
}  // namespace

void XInputMapping::initValues() {
    leftStick = XInputID::LEFT_ANALOG_STICK;
    rightStick = XInputID::RIGHT_ANALOG_STICK;
}

// Reads the stick fields at each call, so a stick assigned after initValues changes this answer
// but not that of getRawID.
rt::Int XInputMapping::getID(rt::Int rawID) { return xInputTable.getID(rawID, leftStick.get(), rightStick.get()); }

rt::Int XInputMapping::getRawID(rt::Int ID) {
    return xInputTable.getRawID(ID, XInputID::LEFT_ANALOG_STICK.get(), XInputID::RIGHT_ANALOG_STICK.get());
}

}  // namespace zazovu::input::gamepad::mappings

RT_REGISTER(zazovu::input::gamepad::mappings::XInputMapping, "zazovu.input.gamepad.mappings.XInputMapping",
            zazovu::input::gamepad::mappings::FlxGamepadMapping) {}
