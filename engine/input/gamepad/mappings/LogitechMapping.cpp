/*
 * Maps a Logitech pad's own button numbers to logical ids through one compile-time table, plus two
 * stick descriptors for the stick directions. The lookups hand their work to MappingTable, which
 * tries the rows before the sticks. All instances share the table; only the stick references are
 * held per object.
 */
#include "engine/input/gamepad/mappings/LogitechMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/LogitechID.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::LogitechID;

namespace {
// The label column follows the printed number: A sits on TWO, so getRawID(A) gives LogitechID::TWO
// and getInputLabel(A) gives "2". Rows with a null label fall back to the base text, such as
// "ls-click".
constexpr MappingRow logitechRows[] = {
    {ID::A, LogitechID::TWO, "2"},
    {ID::B, LogitechID::THREE, "3"},
    {ID::X, LogitechID::ONE, "1"},
    {ID::Y, LogitechID::FOUR, "4"},
    {ID::LEFT_SHOULDER, LogitechID::FIVE, "5"},
    {ID::RIGHT_SHOULDER, LogitechID::SIX, "6"},
    {ID::BACK, LogitechID::NINE, "9"},
    {ID::START, LogitechID::TEN, "10"},
    {ID::LEFT_STICK_CLICK, LogitechID::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, LogitechID::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, LogitechID::LOGITECH, "logitech"},
    {ID::DPAD_UP, LogitechID::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, LogitechID::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, LogitechID::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, LogitechID::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, LogitechID::SEVEN, "7"},
    {ID::RIGHT_TRIGGER, LogitechID::EIGHT, "8"},
};
constexpr MappingTable logitechTable(logitechRows);
}  // namespace

void LogitechMapping::initValues() {
    leftStick = LogitechID::LEFT_ANALOG_STICK;
    rightStick = LogitechID::RIGHT_ANALOG_STICK;
}

rt::Int LogitechMapping::getID(rt::Int rawID) { return logitechTable.getID(rawID, leftStick.get(), rightStick.get()); }

// Uses the model's shared descriptors instead of the fields, so the answer does not depend on
// initValues having run.
rt::Int LogitechMapping::getRawID(rt::Int ID) {
    return logitechTable.getRawID(ID, LogitechID::LEFT_ANALOG_STICK.get(), LogitechID::RIGHT_ANALOG_STICK.get());
}

std::optional<std::string> LogitechMapping::getInputLabel(rt::Int id) { return logitechTable.getInputLabel(id, *this); }

}  // namespace zazovu::input::gamepad::mappings

RT_REGISTER(zazovu::input::gamepad::mappings::LogitechMapping, "zazovu.input.gamepad.mappings.LogitechMapping",
            zazovu::input::gamepad::mappings::FlxGamepadMapping) {}
