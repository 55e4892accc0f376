/*
 * Maps OUYA controller buttons to the engine's ids and back through one constant table, which also
 * holds the labels. Raw to id uses the sticks stored in the mapping, so initValues has to run
 * before stick directions can be recognised. Id to raw uses the controller's stick constants and
 * does not need that step.
 */
#include "engine/input/gamepad/mappings/OUYAMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/OUYAID.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::OUYAID;

namespace {
// Each row ties an engine id to a raw id and a label. Pressing U gives ID::X, whose label is "u".
// A nullptr means the row has no label of its own.
constexpr MappingRow ouyaRows[] = {
    {ID::A, OUYAID::O, "o"},
    {ID::B, OUYAID::A, "a"},
    {ID::X, OUYAID::U, "u"},
    {ID::Y, OUYAID::Y, "y"},
    {ID::LEFT_SHOULDER, OUYAID::LB, nullptr},
    {ID::RIGHT_SHOULDER, OUYAID::RB, nullptr},
    {ID::LEFT_STICK_CLICK, OUYAID::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, OUYAID::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, OUYAID::HOME, "home"},
    {ID::DPAD_UP, OUYAID::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, OUYAID::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, OUYAID::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, OUYAID::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, OUYAID::LEFT_TRIGGER, nullptr},
    {ID::RIGHT_TRIGGER, OUYAID::RIGHT_TRIGGER, nullptr},
};
constexpr MappingTable ouyaTable(ouyaRows);
}  // namespace

void OUYAMapping::initValues() {
    leftStick = OUYAID::LEFT_ANALOG_STICK;
    rightStick = OUYAID::RIGHT_ANALOG_STICK;
}

// Reads the mapping's stick fields, so replacing a stick changes which raw ids count as its
// directions.
rt::Int OUYAMapping::getID(rt::Int rawID) { return ouyaTable.getID(rawID, leftStick.get(), rightStick.get()); }

rt::Int OUYAMapping::getRawID(rt::Int ID) {
    return ouyaTable.getRawID(ID, OUYAID::LEFT_ANALOG_STICK.get(), OUYAID::RIGHT_ANALOG_STICK.get());
}

std::optional<std::string> OUYAMapping::getInputLabel(rt::Int id) { return ouyaTable.getInputLabel(id, *this); }

}  // namespace zazovu::input::gamepad::mappings

RT_REGISTER(zazovu::input::gamepad::mappings::OUYAMapping, "zazovu.input.gamepad.mappings.OUYAMapping",
            zazovu::input::gamepad::mappings::FlxGamepadMapping) {}
