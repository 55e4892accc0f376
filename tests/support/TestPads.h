#pragma once
// Game controllers for tests that do not go through SDL: a device listed with the platform's
// game input (so the gamepad manager makes its pad, as for a plugged-in controller), whose
// controls the test sets. Logical inputs are pressed through the pad's own mapping: a button
// by its control, a stick direction by pushing its stick.
#include <string>

#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/ui/GameInput.h"
#include "platform/ui/GameInputDevice.h"

namespace testsupport {

class TestPad {
public:
    rt::Ref<platform::ui::GameInputDevice> device;

    // Plugs in a controller of that name (its model comes from the name).
    static TestPad plug(const std::string& name = "Xbox 360 Controller", rt::Int controls = platform::ui::GameInputDevice::STANDARD_CONTROLS) {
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
            if (raw == stick->rawUp) set(stick->y, down ? -1 : 0);
            else if (raw == stick->rawDown) set(stick->y, down ? 1 : 0);
            else if (raw == stick->rawLeft) set(stick->x, down ? -1 : 0);
            else if (raw == stick->rawRight) set(stick->x, down ? 1 : 0);
            else continue;
            return;
        }
    }
};

}  // namespace testsupport
