#pragma once
// Which gamepad a binding owner attaches its gamepad bindings to.
#include "runtime/Num.h"

namespace zazovu::ui {

struct GamepadAutoConnectPreference {
    enum class Kind { Never, FirstActive, LastActive, GamepadID };
    Kind kind = Kind::FirstActive;
    // The position in the manager's list of pads, for GamepadID.
    rt::Int id = 0;

    static GamepadAutoConnectPreference Never() { return {Kind::Never, 0}; }
    static GamepadAutoConnectPreference FirstActive() { return {Kind::FirstActive, 0}; }
    static GamepadAutoConnectPreference LastActive() { return {Kind::LastActive, 0}; }
    static GamepadAutoConnectPreference GamepadID(rt::Int id) { return {Kind::GamepadID, id}; }
};

}  // namespace zazovu::ui
