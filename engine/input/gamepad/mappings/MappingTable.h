#pragma once
// The rules every model mapping shares, over the model's own table of rows: a logical id, the
// raw id the model reports it under, and the model's label for it.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "runtime/Num.h"

namespace zazovu::input::gamepad::mappings {

class FlxGamepadMapping;

struct MappingRow {
    rt::Int id;
    rt::Int raw;           // -1: the model lacks the input (the row may still give a label)
    const char* label;     // null: the base label
    bool mapsBack = true;  // whether getID turns the raw id back into this row's id
};

class MappingTable {
public:
    // Logical ids run from 0 to 41; the rows are looked up by id through an index made once.
    static constexpr rt::Int IDS = 42;

    // Made at compile time, so the rows must be a constexpr array as well.
    template <std::size_t N>
    constexpr MappingTable(const MappingRow (&rows)[N]) : MappingTable(rows, N) {}
    template <std::size_t N>
    constexpr MappingTable(const std::array<MappingRow, N>& rows) : MappingTable(rows.data(), N) {}

    // The row of a logical id, or null.
    const MappingRow* rowOf(rt::Int id) const;
    // The first row that maps the raw id back, or null. Raw -1 never does: it is the answer for
    // "no input" (the first-button queries give it when no button qualifies), so it must not
    // read as a button.
    const MappingRow* rowOfRaw(rt::Int raw) const;

    // getID: the table, then the left stick's and the right stick's directions, else NONE.
    rt::Int getID(rt::Int raw, const FlxGamepadAnalogStick* left, const FlxGamepadAnalogStick* right) const;
    // getRawID: the table, then the stick-direction ids from the model's own descriptors (null:
    // the model has no such stick), else -1.
    rt::Int getRawID(rt::Int id, const FlxGamepadAnalogStick* left, const FlxGamepadAnalogStick* right) const;
    // The model's own label of the id, else the base label (null when the model lacks the input).
    std::optional<std::string> getInputLabel(rt::Int id, FlxGamepadMapping& mapping) const;

private:
    constexpr MappingTable(const MappingRow* rows, std::size_t count) : rows_(rows), count_(count) {
        for (auto& slot : byId_) slot = -1;
        for (std::size_t i = count; i-- > 0;)
            if (rows[i].id >= 0 && rows[i].id < IDS) byId_[static_cast<std::size_t>(rows[i].id)] = static_cast<rt::Int>(i);
    }

    const MappingRow* rows_;
    std::size_t count_;
    // The index of each logical id's row, -1 for none: a state check by id costs no search.
    rt::Int byId_[IDS] = {};
};

// The logical id of a stick direction raw id (tested up, down, left, right), or NONE.
rt::Int stickDirectionID(rt::Int raw, const FlxGamepadAnalogStick* stick, bool leftStick);
// The raw id a stick-direction logical id (34 to 37 left, 38 to 41 right) stands for; -1 for
// other ids or a missing stick.
rt::Int stickDirectionRaw(rt::Int id, const FlxGamepadAnalogStick* left, const FlxGamepadAnalogStick* right);

}  // namespace zazovu::input::gamepad::mappings
