#pragma once
// The vocabulary every action input shares: input kinds, device kinds, the special device ids
// and the record that names one device.
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::input::actions {

enum class FlxInputType { DIGITAL, ANALOG };

// Device kinds; the order is fixed (the action manager and saved data use the indexes).
enum class FlxInputDevice { UNKNOWN, MOUSE, MOUSE_WHEEL, KEYBOARD, GAMEPAD, STEAM_CONTROLLER, IFLXINPUT_OBJECT, OTHER, ANDROID, ALL, NONE };

// Device ids with a meaning of their own; 0 and up name one device by index.
class FlxInputDeviceID : public rt::Object {
    RT_CLASS(FlxInputDeviceID)
public:
    static constexpr rt::Int ALL = -1;
    static constexpr rt::Int FIRST_ACTIVE = -2;
    static constexpr rt::Int NONE = -3;
};

// The axis an analog input answers on.
struct FlxAnalogAxis {
    static constexpr rt::Int X = 0;
    static constexpr rt::Int Y = 1;
    static constexpr rt::Int BOTH = 2;
    static constexpr rt::Int EITHER = 3;
};

// One device: its kind, its id and its model's name.
class FlxInputDeviceObject : public rt::Object {
    RT_CLASS(FlxInputDeviceObject)
public:
    FlxInputDevice device = FlxInputDevice::UNKNOWN;
    rt::Int id = 0;
    std::string model;

    void construct(FlxInputDevice kind, rt::Int deviceID, const std::optional<std::string>& modelName = std::nullopt) {
        device = kind;
        id = deviceID;
        model = modelName.value_or("");
    }
    std::string toString() override;
};

}  // namespace zazovu::input::actions

RT_ENUM(zazovu::input::actions::FlxInputType, "zazovu.input.actions.FlxInputType", "DIGITAL", "ANALOG")
RT_ENUM(zazovu::input::actions::FlxInputDevice, "zazovu.input.actions.FlxInputDevice", "UNKNOWN", "MOUSE", "MOUSE_WHEEL", "KEYBOARD",
        "GAMEPAD", "STEAM_CONTROLLER", "IFLXINPUT_OBJECT", "OTHER", "ANDROID", "ALL", "NONE")
