/*
 * Maps the right Joy-Con to the engine's ids and back through one constant table. Its only stick
 * is stored as the left one, so code that reads the left stick works with either Joy-Con. Raw to
 * id uses that stored stick and needs initValues first; id to raw uses the constant.
 */
#include "engine/input/gamepad/mappings/SwitchJoyconRightMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/SwitchJoyconRightID.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::SwitchJoyconRightID;

namespace {
// Face buttons go by their place once the controller is turned: the printed X ends up on the right
// and becomes ID::B, the printed B ends up on the left and becomes ID::X. A and Y keep their
// letters. SL and SR are the shoulders, so R moves to EXTRA_0.
constexpr MappingRow switchJoyconRightRows[] = {
    {ID::A, SwitchJoyconRightID::A, "a"},
    {ID::B, SwitchJoyconRightID::X, "x"},
    {ID::X, SwitchJoyconRightID::B, "b"},
    {ID::Y, SwitchJoyconRightID::Y, "y"},
    {ID::LEFT_SHOULDER, SwitchJoyconRightID::SL, "sl"},
    {ID::RIGHT_SHOULDER, SwitchJoyconRightID::SR, "sr"},
    {ID::START, SwitchJoyconRightID::PLUS, "plus"},
    {ID::LEFT_STICK_CLICK, SwitchJoyconRightID::LEFT_STICK_CLICK, nullptr},
    {ID::GUIDE, SwitchJoyconRightID::HOME, "home"},
    {ID::RIGHT_TRIGGER, SwitchJoyconRightID::ZR, "zr"},
    {ID::EXTRA_0, SwitchJoyconRightID::R, "r"},
};
constexpr MappingTable switchJoyconRightTable(switchJoyconRightRows);
}  // namespace

void SwitchJoyconRightMapping::initValues() {
    leftStick = SwitchJoyconRightID::LEFT_ANALOG_STICK;
    supportsMotion = true;
}

rt::Int SwitchJoyconRightMapping::getID(rt::Int rawID) { return switchJoyconRightTable.getID(rawID, leftStick.get(), rightStick.get()); }

rt::Int SwitchJoyconRightMapping::getRawID(rt::Int ID) {
    // No right stick is passed, so its directions have no raw id.
    return switchJoyconRightTable.getRawID(ID, SwitchJoyconRightID::LEFT_ANALOG_STICK.get(), nullptr);
}

std::optional<std::string> SwitchJoyconRightMapping::getInputLabel(rt::Int id) { return switchJoyconRightTable.getInputLabel(id, *this); }

}  // namespace zazovu::input::gamepad::mappings

RT_REGISTER(zazovu::input::gamepad::mappings::SwitchJoyconRightMapping, "zazovu.input.gamepad.mappings.SwitchJoyconRightMapping",
            zazovu::input::gamepad::mappings::FlxGamepadMapping) {}
