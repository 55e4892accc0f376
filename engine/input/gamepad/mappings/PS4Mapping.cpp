/*
 * Maps PS4 controller buttons to the engine's ids and back through one constant table, and
 * supplies the names printed on the pad. Raw to id relies on the sticks that initValues stores,
 * while id to raw takes them straight from the PS4 constants. Motion and pointer support are both
 * switched on during initialisation.
 */
#include "engine/input/gamepad/mappings/PS4Mapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/PS4ID.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::PS4ID;

namespace {
// The engine's A, B, X and Y stand for cross, circle, square and triangle: a raw CIRCLE becomes
// ID::B, and that id is labelled "circle".
constexpr MappingRow ps4Rows[] = {
    {ID::A, PS4ID::X, "x"},
    {ID::B, PS4ID::CIRCLE, "circle"},
    {ID::X, PS4ID::SQUARE, "square"},
    {ID::Y, PS4ID::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, PS4ID::L1, "l1"},
    {ID::RIGHT_SHOULDER, PS4ID::R1, "r1"},
    {ID::BACK, PS4ID::SHARE, "share"},
    {ID::START, PS4ID::OPTIONS, "options"},
    {ID::LEFT_STICK_CLICK, PS4ID::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, PS4ID::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, PS4ID::PS, "ps"},
    {ID::DPAD_UP, PS4ID::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, PS4ID::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, PS4ID::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, PS4ID::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, PS4ID::L2, "l2"},
    {ID::RIGHT_TRIGGER, PS4ID::R2, "r2"},
};
constexpr MappingTable ps4Table(ps4Rows);
}  // namespace

void PS4Mapping::initValues() {
    // Both sticks must be in place before getID is asked about a stick direction.
    leftStick = PS4ID::LEFT_ANALOG_STICK;
    rightStick = PS4ID::RIGHT_ANALOG_STICK;
    supportsMotion = true;
    supportsPointer = true;
}

rt::Int PS4Mapping::getID(rt::Int rawID) { return ps4Table.getID(rawID, leftStick.get(), rightStick.get()); }

// Works from the constants, so the answer is the same whatever sticks the mapping holds.
rt::Int PS4Mapping::getRawID(rt::Int ID) { return ps4Table.getRawID(ID, PS4ID::LEFT_ANALOG_STICK.get(), PS4ID::RIGHT_ANALOG_STICK.get()); }

std::optional<std::string> PS4Mapping::getInputLabel(rt::Int id) { return ps4Table.getInputLabel(id, *this); }

}  // namespace zazovu::input::gamepad::mappings

RT_REGISTER(zazovu::input::gamepad::mappings::PS4Mapping, "zazovu.input.gamepad.mappings.PS4Mapping",
            zazovu::input::gamepad::mappings::FlxGamepadMapping) {}
