/*
 * Translates between raw and logical ids over a model's rows and falls back to its stick
 * descriptors for the stick directions. Logical to raw goes through the index built in the
 * constructor, while raw to logical scans the rows in order. None of the functions changes the
 * table or the sticks.
 */
#include "engine/input/gamepad/mappings/MappingTable.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;

const MappingRow* MappingTable::rowOf(rt::Int id) const {
    // The range test must come first, as byId_ has slots for 0 to 41 only: id 42 or a negative id
    // stops before the array is read.
    if (id < 0 || id >= IDS || byId_[id] < 0) return nullptr;
    return &rows_[byId_[id]];
}

const MappingRow* MappingTable::rowOfRaw(rt::Int raw) const {
    if (raw == -1) return nullptr;
    for (std::size_t i = 0; i < count_; ++i)
        if (rows_[i].mapsBack && rows_[i].raw == raw) return &rows_[i];
    return nullptr;
}

rt::Int stickDirectionID(rt::Int raw, const FlxGamepadAnalogStick* stick, bool leftStick) {
    // Without the -1 test, a descriptor direction set to -1 would match "no input" and read as a
    // stick push.
    if (!stick || raw == -1) return ID::NONE;
    if (raw == stick->rawUp) return leftStick ? ID::LEFT_STICK_DIGITAL_UP : ID::RIGHT_STICK_DIGITAL_UP;
    if (raw == stick->rawDown) return leftStick ? ID::LEFT_STICK_DIGITAL_DOWN : ID::RIGHT_STICK_DIGITAL_DOWN;
    if (raw == stick->rawLeft) return leftStick ? ID::LEFT_STICK_DIGITAL_LEFT : ID::RIGHT_STICK_DIGITAL_LEFT;
    if (raw == stick->rawRight) return leftStick ? ID::LEFT_STICK_DIGITAL_RIGHT : ID::RIGHT_STICK_DIGITAL_RIGHT;
    return ID::NONE;
}

rt::Int stickDirectionRaw(rt::Int id, const FlxGamepadAnalogStick* left, const FlxGamepadAnalogStick* right) {
    switch (id) {
        case ID::LEFT_STICK_DIGITAL_UP:
            return left ? left->rawUp : -1;
        case ID::LEFT_STICK_DIGITAL_RIGHT:
            return left ? left->rawRight : -1;
        case ID::LEFT_STICK_DIGITAL_DOWN:
            return left ? left->rawDown : -1;
        case ID::LEFT_STICK_DIGITAL_LEFT:
            return left ? left->rawLeft : -1;
        case ID::RIGHT_STICK_DIGITAL_UP:
            return right ? right->rawUp : -1;
        case ID::RIGHT_STICK_DIGITAL_RIGHT:
            return right ? right->rawRight : -1;
        case ID::RIGHT_STICK_DIGITAL_DOWN:
            return right ? right->rawDown : -1;
        case ID::RIGHT_STICK_DIGITAL_LEFT:
            return right ? right->rawLeft : -1;
        default:
            return -1;
    }
}

rt::Int MappingTable::getID(rt::Int raw, const FlxGamepadAnalogStick* left, const FlxGamepadAnalogStick* right) const {
    // A row wins over a stick direction with the same raw id, and the left stick wins over the
    // right.
    if (auto* row = rowOfRaw(raw)) return row->id;
    if (rt::Int id = stickDirectionID(raw, left, true); id != ID::NONE) return id;
    return stickDirectionID(raw, right, false);
}

rt::Int MappingTable::getRawID(rt::Int id, const FlxGamepadAnalogStick* left, const FlxGamepadAnalogStick* right) const {
    // A row with raw -1 also ends the search, so the stick descriptors are not tried for it.
    if (auto* row = rowOf(id)) return row->raw;
    return stickDirectionRaw(id, left, right);
}

std::optional<std::string> MappingTable::getInputLabel(rt::Int id, FlxGamepadMapping& mapping) const {
    if (auto* row = rowOf(id); row && row->label) return std::string(row->label);
    // The qualified call bypasses the model's override; a virtual call would come back here from
    // models such as LogitechMapping and never end. Inside it, getRawID is still virtual.
    return mapping.FlxGamepadMapping::getInputLabel(id);
}

}  // namespace zazovu::input::gamepad::mappings
