#pragma once
// What the two Wii remote mappings share: three tables, one per attachment, and the sticks each
// attachment brings (the remote's cross pad alone, the nunchuk's stick, or the classic
// controller's two). Both numberings report the same buttons, so their rows are written once,
// over the numbering's raw id constants.
#include <array>
#include <cstddef>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

// The buttons of each attachment in the numbering `Ids` (a class of raw id constants). The
// labels come from the attachment's label table, so the rows carry none.
template <class Ids>
struct WiiButtonRows {
    using ID = FlxGamepadInputID;
    static constexpr std::array<MappingRow, 11> remote{{
        {ID::A, Ids::REMOTE_A, nullptr},
        {ID::B, Ids::REMOTE_B, nullptr},
        {ID::X, Ids::REMOTE_ONE, nullptr},
        {ID::Y, Ids::REMOTE_TWO, nullptr},
        {ID::BACK, Ids::REMOTE_MINUS, nullptr},
        {ID::START, Ids::REMOTE_PLUS, nullptr},
        {ID::GUIDE, Ids::REMOTE_HOME, nullptr},
        {ID::DPAD_UP, Ids::REMOTE_DPAD_UP, nullptr},
        {ID::DPAD_DOWN, Ids::REMOTE_DPAD_DOWN, nullptr},
        {ID::DPAD_LEFT, Ids::REMOTE_DPAD_LEFT, nullptr},
        {ID::DPAD_RIGHT, Ids::REMOTE_DPAD_RIGHT, nullptr},
    }};
    static constexpr std::array<MappingRow, 13> nunchuk{{
        {ID::A, Ids::NUNCHUK_A, nullptr},
        {ID::B, Ids::NUNCHUK_B, nullptr},
        {ID::X, Ids::NUNCHUK_ONE, nullptr},
        {ID::Y, Ids::NUNCHUK_TWO, nullptr},
        {ID::LEFT_SHOULDER, Ids::NUNCHUK_C, nullptr},
        {ID::BACK, Ids::NUNCHUK_MINUS, nullptr},
        {ID::START, Ids::NUNCHUK_PLUS, nullptr},
        {ID::GUIDE, Ids::NUNCHUK_HOME, nullptr},
        {ID::DPAD_UP, Ids::NUNCHUK_DPAD_UP, nullptr},
        {ID::DPAD_DOWN, Ids::NUNCHUK_DPAD_DOWN, nullptr},
        {ID::DPAD_LEFT, Ids::NUNCHUK_DPAD_LEFT, nullptr},
        {ID::DPAD_RIGHT, Ids::NUNCHUK_DPAD_RIGHT, nullptr},
        {ID::LEFT_TRIGGER, Ids::NUNCHUK_Z, nullptr},
    }};
    static constexpr std::array<MappingRow, 17> classic{{
        {ID::A, Ids::CLASSIC_B, nullptr},
        {ID::B, Ids::CLASSIC_A, nullptr},
        {ID::X, Ids::CLASSIC_Y, nullptr},
        {ID::Y, Ids::CLASSIC_X, nullptr},
        {ID::LEFT_SHOULDER, Ids::CLASSIC_ZL, nullptr},
        {ID::RIGHT_SHOULDER, Ids::CLASSIC_ZR, nullptr},
        {ID::BACK, Ids::CLASSIC_SELECT, nullptr},
        {ID::START, Ids::CLASSIC_START, nullptr},
        {ID::GUIDE, Ids::CLASSIC_HOME, nullptr},
        {ID::DPAD_UP, Ids::CLASSIC_DPAD_UP, nullptr},
        {ID::DPAD_DOWN, Ids::CLASSIC_DPAD_DOWN, nullptr},
        {ID::DPAD_LEFT, Ids::CLASSIC_DPAD_LEFT, nullptr},
        {ID::DPAD_RIGHT, Ids::CLASSIC_DPAD_RIGHT, nullptr},
        {ID::LEFT_TRIGGER, Ids::CLASSIC_L, nullptr},
        {ID::RIGHT_TRIGGER, Ids::CLASSIC_R, nullptr},
        {ID::EXTRA_0, Ids::CLASSIC_ONE, nullptr},
        {ID::EXTRA_1, Ids::CLASSIC_TWO, nullptr},
    }};
};

// A table's rows followed by more (the axes a numbering adds to the buttons).
template <std::size_t N, std::size_t M>
constexpr std::array<MappingRow, N + M> joinRows(const std::array<MappingRow, N>& rows, const std::array<MappingRow, M>& more) {
    std::array<MappingRow, N + M> joined{};
    for (std::size_t i = 0; i < N; ++i) joined[i] = rows[i];
    for (std::size_t i = 0; i < M; ++i) joined[N + i] = more[i];
    return joined;
}

struct WiiLayout {
    const MappingTable& remote;
    const MappingTable& nunchuk;
    const MappingTable& classic;
    const rt::Ref<FlxGamepadAnalogStick>& remoteDpad;
    const rt::Ref<FlxGamepadAnalogStick>& leftStick;
    const rt::Ref<FlxGamepadAnalogStick>& rightStick;

    // Puts the attachment's sticks into the mapping.
    void setSticks(FlxGamepadMapping& mapping, FlxGamepadAttachment attachment) const;
    // The attachment's table; only the classic controller's sticks read back as stick
    // directions (the nunchuk's directions are not in its table, the cross pad's are).
    rt::Int getID(const FlxGamepadMapping& mapping, FlxGamepadAttachment attachment, rt::Int raw) const;
    // The attachment's table, then the directions of the sticks it brings (none alone).
    rt::Int getRawID(FlxGamepadAttachment attachment, rt::Int id) const;
};

}  // namespace zazovu::input::gamepad::mappings
