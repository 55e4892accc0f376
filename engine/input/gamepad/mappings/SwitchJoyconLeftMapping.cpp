/*
 * Maps the left Joy-Con to the engine's ids and back through one constant table. The controller
 * has a single stick, which initValues stores as the left one; no right stick is assigned here.
 * Raw to id reads the stored sticks, and id to raw uses the constant.
 */
#include "engine/input/gamepad/mappings/SwitchJoyconLeftMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/SwitchJoyconLeftID.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::SwitchJoyconLeftID;

namespace {
// There are no DPAD rows, since the direction buttons already serve as A, B, X and Y: a raw LEFT
// gives ID::X, labelled "left". SL and SR take the shoulder ids, which leaves L to EXTRA_0. Minus
// acts as START, and BACK has no row.
constexpr MappingRow switchJoyconLeftRows[] = {
    {ID::A, SwitchJoyconLeftID::DOWN, "down"},         {ID::B, SwitchJoyconLeftID::RIGHT, "right"},
    {ID::X, SwitchJoyconLeftID::LEFT, "left"},         {ID::Y, SwitchJoyconLeftID::UP, "up"},
    {ID::LEFT_SHOULDER, SwitchJoyconLeftID::SL, "sl"}, {ID::RIGHT_SHOULDER, SwitchJoyconLeftID::SR, "sr"},
    {ID::START, SwitchJoyconLeftID::MINUS, "minus"},   {ID::LEFT_STICK_CLICK, SwitchJoyconLeftID::LEFT_STICK_CLICK, nullptr},
    {ID::LEFT_TRIGGER, SwitchJoyconLeftID::ZL, "zl"},  {ID::EXTRA_0, SwitchJoyconLeftID::L, "l"},
};
constexpr MappingTable switchJoyconLeftTable(switchJoyconLeftRows);
}  // namespace

void SwitchJoyconLeftMapping::initValues() {
    leftStick = SwitchJoyconLeftID::LEFT_ANALOG_STICK;
    supportsMotion = true;
}

rt::Int SwitchJoyconLeftMapping::getID(rt::Int rawID) { return switchJoyconLeftTable.getID(rawID, leftStick.get(), rightStick.get()); }

rt::Int SwitchJoyconLeftMapping::getRawID(rt::Int ID) {
    // The nullptr means that right stick directions have no raw id on this controller.
    return switchJoyconLeftTable.getRawID(ID, SwitchJoyconLeftID::LEFT_ANALOG_STICK.get(), nullptr);
}

std::optional<std::string> SwitchJoyconLeftMapping::getInputLabel(rt::Int id) { return switchJoyconLeftTable.getInputLabel(id, *this); }

}  // namespace zazovu::input::gamepad::mappings

RT_REGISTER(zazovu::input::gamepad::mappings::SwitchJoyconLeftMapping, "zazovu.input.gamepad.mappings.SwitchJoyconLeftMapping",
            zazovu::input::gamepad::mappings::FlxGamepadMapping) {}
