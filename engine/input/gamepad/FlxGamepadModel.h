#pragma once
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad {

// The controller models the pads tell apart; each selects a mapping (UNKNOWN reads like XINPUT).
enum class FlxGamepadModel {
    LOGITECH,
    OUYA,
    PS4,
    PSVITA,
    XINPUT,
    MAYFLASH_WII_REMOTE,
    WII_REMOTE,
    MFI,
    SWITCH_PRO,
    SWITCH_JOYCON_LEFT,
    SWITCH_JOYCON_RIGHT,
    UNKNOWN
};

}  // namespace zazovu::input::gamepad

RT_ENUM(zazovu::input::gamepad::FlxGamepadModel, "zazovu.input.gamepad.FlxGamepadModel", "LOGITECH", "OUYA", "PS4", "PSVITA", "XINPUT",
        "MAYFLASH_WII_REMOTE", "WII_REMOTE", "MFI", "SWITCH_PRO", "SWITCH_JOYCON_LEFT", "SWITCH_JOYCON_RIGHT", "UNKNOWN")
