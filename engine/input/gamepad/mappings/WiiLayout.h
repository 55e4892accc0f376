#pragma once
// What the two Wii remote mappings share: three tables, one per attachment, and the sticks each
// attachment brings (the remote's cross pad alone, the nunchuk's stick, or the classic
// controller's two).
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/input/gamepad/mappings/MappingTable.h"

namespace zazovu::input::gamepad::mappings {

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
