#pragma once
// Game controllers for tests that do not go through SDL: a device listed with the platform's
// game input (so the gamepad manager makes its pad, as for a plugged-in controller), whose
// controls the test sets. Logical inputs are pressed through the pad's own mapping: a button
// by its control, a stick direction by pushing its stick.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/FlxGamepadModel.h"
#include "platform/ui/GameInput.h"
#include "platform/ui/GameInputDevice.h"

namespace testsupport {

class TestPad {
public:
    rt::Ref<platform::ui::GameInputDevice> device;

    // Plugs in a controller of that name (its model comes from the name).
    static TestPad plug(const std::string& name = "Xbox 360 Controller",
                        rt::Int controls = platform::ui::GameInputDevice::STANDARD_CONTROLS) {
        TestPad pad;
        pad.device = rt::make<platform::ui::GameInputDevice>(name, controls);
        platform::ui::GameInput::addDevice(pad.device);
        return pad;
    }
    void unplug() const { platform::ui::GameInput::removeDevice(device); }
    // The place the platform gave the device.
    rt::Int place() const {
        for (rt::Int i = 0; i < platform::ui::GameInput::get_numDevices(); ++i)
            if (platform::ui::GameInput::getDeviceAt(i) == device) return i;
        return -1;
    }

    // The manager's pad reading this device, or null.
    rt::Ref<zazovu::input::gamepad::FlxGamepad> padOf(const rt::Ref<zazovu::input::gamepad::FlxGamepadManager>& manager) const {
        if (!manager || !manager->_gamepads) return nullptr;
        for (auto& pad : *manager->_gamepads)
            if (pad && pad->_device == device) return pad;
        return nullptr;
    }

    // The pad of `manager` reading this device, made a `model` pad when one is given.
    rt::Ref<zazovu::input::gamepad::FlxGamepad> padAs(const rt::Ref<zazovu::input::gamepad::FlxGamepadManager>& manager,
                                                      std::optional<zazovu::input::gamepad::FlxGamepadModel> model) const {
        auto pad = padOf(manager);
        if (pad && model) pad->set_model(*model);
        return pad;
    }

    void set(rt::Int control, double value) const { device->setControlValue(control, value); }
    // A logical input down (1) or up (0) on `manager`'s pad of this device.
    void hold(const rt::Ref<zazovu::input::gamepad::FlxGamepadManager>& manager, rt::Int logicalID, bool down) const {
        auto pad = padOf(manager);
        if (!pad) return;
        rt::Int raw = pad->mapping->getRawID(logicalID);
        if (raw >= 0 && raw < device->get_numControls()) {
            set(raw, down ? 1 : 0);
            return;
        }
        for (auto* stick : {pad->mapping->leftStick.get(), pad->mapping->rightStick.get()}) {
            if (!stick) continue;
            if (raw == stick->rawUp)
                set(stick->y, down ? -1 : 0);
            else if (raw == stick->rawDown)
                set(stick->y, down ? 1 : 0);
            else if (raw == stick->rawLeft)
                set(stick->x, down ? -1 : 0);
            else if (raw == stick->rawRight)
                set(stick->x, down ? 1 : 0);
            else
                continue;
            return;
        }
    }
    // A menu direction (DPAD_UP ... DPAD_RIGHT) by the d-pad, or by the left stick where the
    // model has no d-pad.
    void holdDirection(const rt::Ref<zazovu::input::gamepad::FlxGamepadManager>& manager, rt::Int dpadID, bool down) const {
        using ID = zazovu::input::gamepad::FlxGamepadInputID;
        auto pad = padOf(manager);
        if (pad && pad->mapping->getRawID(dpadID) < 0)
            dpadID = dpadID == ID::DPAD_UP     ? ID::LEFT_STICK_DIGITAL_UP
                     : dpadID == ID::DPAD_DOWN ? ID::LEFT_STICK_DIGITAL_DOWN
                     : dpadID == ID::DPAD_LEFT ? ID::LEFT_STICK_DIGITAL_LEFT
                                               : ID::LEFT_STICK_DIGITAL_RIGHT;
        hold(manager, dpadID, down);
    }
};

// A controller of every model: each name the manager tells a model from, one it does not know,
// and the PS Vita's mapping, which no name gives (the pad is made one after it is plugged).
struct PadModel {
    const char* name;
    zazovu::input::gamepad::FlxGamepadModel model;
    std::optional<zazovu::input::gamepad::FlxGamepadModel> forced;
};
// A test's parameter reads as the controller's name.
inline void PrintTo(const PadModel& model, std::ostream* out) { *out << '"' << model.name << '"'; }
inline const std::vector<PadModel>& padModels() {
    using M = zazovu::input::gamepad::FlxGamepadModel;
    static const std::vector<PadModel> all = {
        {"Xbox 360 Controller", M::XINPUT, std::nullopt},
        {"Wireless Controller", M::PS4, std::nullopt},
        {"Pro Controller", M::SWITCH_PRO, std::nullopt},
        {"Joy-Con (L)", M::SWITCH_JOYCON_LEFT, std::nullopt},
        {"Joy-Con (R)", M::SWITCH_JOYCON_RIGHT, std::nullopt},
        {"Nintendo RVL-CNT-01-TR", M::WII_REMOTE, std::nullopt},
        {"Mayflash Wiimote PC Adapter", M::MAYFLASH_WII_REMOTE, std::nullopt},
        {"OUYA Game Controller", M::OUYA, std::nullopt},
        {"Logitech Dual Action", M::LOGITECH, std::nullopt},
        {"MFi Controller", M::MFI, std::nullopt},
        {"Generic Gamepad", M::UNKNOWN, std::nullopt},
        {"PS Vita", M::PSVITA, M::PSVITA},
    };
    return all;
}

}  // namespace testsupport
