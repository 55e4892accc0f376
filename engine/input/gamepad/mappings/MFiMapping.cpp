/*
 * Maps an MFi controller's raw ids to logical ids and back through a compile-time table, with the
 * stick directions taken from the model's two stick descriptors. The lookups go to MappingTable,
 * rows first. getInputLabel is not overridden, so labels come from the base class, which consults
 * this getRawID and then its own table.
 */
#include "engine/input/gamepad/mappings/MFiMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/MFiID.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::MFiID;

namespace {
// The null labels lose nothing: A still reads as "a" from the base table. Ids without a row, such
// as LEFT_TRIGGER_BUTTON, get -1 from getRawID.
constexpr MappingRow mfiRows[] = {
    {ID::A, MFiID::A, nullptr},
    {ID::B, MFiID::B, nullptr},
    {ID::X, MFiID::X, nullptr},
    {ID::Y, MFiID::Y, nullptr},
    {ID::LEFT_SHOULDER, MFiID::LB, nullptr},
    {ID::RIGHT_SHOULDER, MFiID::RB, nullptr},
    {ID::BACK, MFiID::BACK, nullptr},
    {ID::START, MFiID::START, nullptr},
    {ID::LEFT_STICK_CLICK, MFiID::LEFT_STICK_CLICK, nullptr},
    {ID::RIGHT_STICK_CLICK, MFiID::RIGHT_STICK_CLICK, nullptr},
    {ID::GUIDE, MFiID::GUIDE, nullptr},
    {ID::DPAD_UP, MFiID::DPAD_UP, nullptr},
    {ID::DPAD_DOWN, MFiID::DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, MFiID::DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, MFiID::DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, MFiID::LEFT_TRIGGER, nullptr},
    {ID::RIGHT_TRIGGER, MFiID::RIGHT_TRIGGER, nullptr},
};
constexpr MappingTable mfiTable(mfiRows);
}  // namespace

void MFiMapping::initValues() {
    leftStick = MFiID::LEFT_ANALOG_STICK;
    rightStick = MFiID::RIGHT_ANALOG_STICK;
}

// Reads the fields that initValues sets; while they are null, stick directions come back as NONE.
rt::Int MFiMapping::getID(rt::Int rawID) { return mfiTable.getID(rawID, leftStick.get(), rightStick.get()); }

rt::Int MFiMapping::getRawID(rt::Int ID) { return mfiTable.getRawID(ID, MFiID::LEFT_ANALOG_STICK.get(), MFiID::RIGHT_ANALOG_STICK.get()); }

}  // namespace zazovu::input::gamepad::mappings

RT_REGISTER(zazovu::input::gamepad::mappings::MFiMapping, "zazovu.input.gamepad.mappings.MFiMapping",
            zazovu::input::gamepad::mappings::FlxGamepadMapping) {}
