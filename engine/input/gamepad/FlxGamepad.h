#pragma once
#include <optional>
#include <vector>

#include "engine/input/FlxInput.h"
#include "engine/input/gamepad/FlxGamepadMapping.h"
#include "engine/input/gamepad/FlxGamepadModel.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad {

class FlxGamepad;
class FlxGamepadManager;

// How a stick's dead zone is measured: per axis, or on the distance from the centre.
enum class FlxGamepadDeadZoneMode { INDEPENDENT_AXES, CIRCULAR };

// A pad's buttons seen through one state: `ANY` asks whether some button has it.
class FlxGamepadButtonList : public rt::Object {
    RT_CLASS(FlxGamepadButtonList)
public:
    rt::Int status = 0;
    FlxGamepad* gamepad = nullptr;  // the owner, which outlives its lists

    void construct(rt::Int listStatus, FlxGamepad* owner) {
        status = listStatus;
        gamepad = owner;
    }
    bool get_ANY();
};

// One connected gamepad: its raw buttons and axes as the platform reports them, read through
// its mapping by logical input id. The platform presses and releases buttons and sets axis
// values between frames; `update`, once a frame, moves the just-states on.
class FlxGamepad : public rt::Object {
    RT_CLASS(FlxGamepad)
public:
    rt::Int id = 0;
    std::optional<FlxGamepadModel> model;
    // Below this magnitude an axis reads 0 (the manager's global dead zone wins when set).
    rt::Float deadZone = 0.15;
    FlxGamepadDeadZoneMode deadZoneMode = FlxGamepadDeadZoneMode::INDEPENDENT_AXES;
    rt::Ref<FlxGamepadMapping> mapping;
    // Raw buttons by index.
    rt::List<rt::Ref<FlxInput>> buttons;
    rt::Ref<FlxGamepadButtonList> pressed;
    rt::Ref<FlxGamepadButtonList> justPressed;
    rt::Ref<FlxGamepadButtonList> released;
    rt::Ref<FlxGamepadButtonList> justReleased;
    FlxGamepadManager* manager = nullptr;  // the manager that lists the pad, or none

    void construct(rt::Int padID, std::optional<FlxGamepadModel> padModel = FlxGamepadModel::UNKNOWN, FlxGamepadManager* owner = nullptr);

    // ANY: some button has the state; NONE: no button has it; otherwise the mapped raw button
    // has it (false when the layout has no such button).
    bool checkStatus(rt::Int inputID, rt::Int status);
    bool anyButton(rt::Int status);
    // Some button held or just pressed, or some axis not at 0 (not-a-number counts as moved).
    bool anyInput();
    // The mapped trigger or pointer axis, 0 inside the dead zone.
    rt::Float getAxis(rt::Int inputID);
    // The stick's x and y with the dead-zone mode applied; 0 for a null stick.
    rt::Float getAnalogXAxisValue(const rt::Ref<FlxGamepadAnalogStick>& stick);
    rt::Float getYAxisRaw(const rt::Ref<FlxGamepadAnalogStick>& stick);
    rt::Float get_deadZone() const;

    // What the platform calls on button and axis events. Setting a stick axis also presses or
    // releases that stick's digital directions.
    void pressButton(rt::Int rawID);
    void releaseButton(rt::Int rawID);
    void setAxisValue(rt::Int rawAxis, rt::Float value);
    rt::Float axisValue(rt::Int rawAxis) const;

    void update();
    void reset();
    void destroy();

private:
    std::vector<rt::Float> axes_ = std::vector<rt::Float>(FlxGamepadMapping::AXIS_COUNT, 0.0);
    rt::Float stickValue(const rt::Ref<FlxGamepadAnalogStick>& stick, bool xAxis);
    void setDigital(rt::Int rawID, bool down);
};

}  // namespace zazovu::input::gamepad

RT_ENUM(zazovu::input::gamepad::FlxGamepadDeadZoneMode, "zazovu.input.gamepad.FlxGamepadDeadZoneMode", "INDEPENDENT_AXES", "CIRCULAR")
