/*
 * Maps PS Vita buttons to the engine's ids and back through one constant table, and reports which
 * stick axes run the other way. Sticks stored by initValues serve the raw to id lookup; the
 * reverse lookup and the axis test read the Vita's stick constants directly.
 */
#include "engine/input/gamepad/mappings/PSVitaMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/PSVitaID.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::PSVitaID;

namespace {
// The two trigger rows exist for their labels: raw -1 stands for no button, and the false keeps
// getID from turning -1 into a trigger. The shoulders are labelled "l1" and "r1" although their
// raw ids are L and R.
constexpr MappingRow psVitaRows[] = {
    {ID::A, PSVitaID::X, "x"},
    {ID::B, PSVitaID::CIRCLE, "circle"},
    {ID::X, PSVitaID::SQUARE, "square"},
    {ID::Y, PSVitaID::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, PSVitaID::L, "l1"},
    {ID::RIGHT_SHOULDER, PSVitaID::R, "r1"},
    {ID::BACK, PSVitaID::SELECT, "select"},
    {ID::START, PSVitaID::START, nullptr},
    {ID::DPAD_UP, PSVitaID::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, PSVitaID::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, PSVitaID::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, PSVitaID::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, -1, "l2", false},
    {ID::RIGHT_TRIGGER, -1, "r2", false},
};
constexpr MappingTable psVitaTable(psVitaRows);
}  // namespace

void PSVitaMapping::initValues() {
    leftStick = PSVitaID::LEFT_ANALOG_STICK;
    rightStick = PSVitaID::RIGHT_ANALOG_STICK;
}

rt::Int PSVitaMapping::getID(rt::Int rawID) { return psVitaTable.getID(rawID, leftStick.get(), rightStick.get()); }

rt::Int PSVitaMapping::getRawID(rt::Int ID) {
    return psVitaTable.getRawID(ID, PSVitaID::LEFT_ANALOG_STICK.get(), PSVitaID::RIGHT_ANALOG_STICK.get());
}

bool PSVitaMapping::isAxisFlipped(rt::Int axisID) {
    auto& left = PSVitaID::LEFT_ANALOG_STICK;
    auto& right = PSVitaID::RIGHT_ANALOG_STICK;
    // Each stick is checked for null before its y is read. An axis equal to either y is flipped;
    // an x axis matches neither and is not.
    return (left && axisID == left->y) || (right && axisID == right->y);
}

std::optional<std::string> PSVitaMapping::getInputLabel(rt::Int id) { return psVitaTable.getInputLabel(id, *this); }

}  // namespace zazovu::input::gamepad::mappings

RT_REGISTER(zazovu::input::gamepad::mappings::PSVitaMapping, "zazovu.input.gamepad.mappings.PSVitaMapping",
            zazovu::input::gamepad::mappings::FlxGamepadMapping) {}
