/*
 * Maps Switch Pro controller buttons to the engine's ids and back through one constant table,
 * which also holds the labels. Both sticks are stored by initValues and read by the raw to id
 * lookup, so that call comes first. The reverse lookup takes the sticks from the controller's
 * constants instead.
 */
#include "engine/input/gamepad/mappings/SwitchProMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/SwitchProID.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::SwitchProID;

namespace {
// A and B, and likewise X and Y, are crossed on purpose: the printed B sits at the bottom, where
// the engine expects ID::A. A raw B therefore gives ID::A, and the label lookup turns that back
// into "b" for prompts. Matching the letters instead would move the confirm button.
constexpr MappingRow switchProRows[] = {
    {ID::A, SwitchProID::B, "b"},
    {ID::B, SwitchProID::A, "a"},
    {ID::X, SwitchProID::Y, "y"},
    {ID::Y, SwitchProID::X, "x"},
    {ID::LEFT_SHOULDER, SwitchProID::L, "l"},
    {ID::RIGHT_SHOULDER, SwitchProID::R, "r"},
    {ID::BACK, SwitchProID::MINUS, "minus"},
    {ID::START, SwitchProID::PLUS, "plus"},
    {ID::LEFT_STICK_CLICK, SwitchProID::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, SwitchProID::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, SwitchProID::HOME, "home"},
    {ID::DPAD_UP, SwitchProID::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, SwitchProID::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, SwitchProID::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, SwitchProID::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, SwitchProID::ZL, "zl"},
    {ID::RIGHT_TRIGGER, SwitchProID::ZR, "zr"},
    {ID::EXTRA_0, SwitchProID::CAPTURE, "capture"},
};
constexpr MappingTable switchProTable(switchProRows);
}  // namespace

void SwitchProMapping::initValues() {
    leftStick = SwitchProID::LEFT_ANALOG_STICK;
    rightStick = SwitchProID::RIGHT_ANALOG_STICK;
    // Motion is enabled here; pointer support is left as the base set it.
    supportsMotion = true;
}

rt::Int SwitchProMapping::getID(rt::Int rawID) { return switchProTable.getID(rawID, leftStick.get(), rightStick.get()); }

rt::Int SwitchProMapping::getRawID(rt::Int ID) {
    return switchProTable.getRawID(ID, SwitchProID::LEFT_ANALOG_STICK.get(), SwitchProID::RIGHT_ANALOG_STICK.get());
}

std::optional<std::string> SwitchProMapping::getInputLabel(rt::Int id) { return switchProTable.getInputLabel(id, *this); }

}  // namespace zazovu::input::gamepad::mappings

RT_REGISTER(zazovu::input::gamepad::mappings::SwitchProMapping, "zazovu.input.gamepad.mappings.SwitchProMapping",
            zazovu::input::gamepad::mappings::FlxGamepadMapping) {}
