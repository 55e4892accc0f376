#pragma once
// One direction of one axis of a gamepad stick as a binding: "pressed" while the stick is
// pushed beyond the dead zone that way.
#include <optional>
#include <string>

#include "engine/ui/FlxMultiGamepad.h"
#include "engine/ui/UIEnums.h"

namespace zazovu::ui {

// Which stick (19 left, 20 right), which axis and which way.
class StickInput : public rt::Object {
    RT_CLASS(StickInput)
public:
    rt::Int id = 0;
    XY axis = XY::X;
    // Right on X, down on Y.
    bool positive = false;

    void construct(rt::Int stickId = 0, XY stickAxis = XY::X, bool isPositive = false) {
        id = stickId;
        axis = stickAxis;
        positive = isPositive;
    }
};

class FlxMultiGamepadAnalogStick : public FlxMultiGamepad {
    RT_CLASS(FlxMultiGamepadAnalogStick)
public:
    rt::Ref<StickInput> sInput;

    void construct(const rt::Ref<input::gamepad::FlxGamepad>& gamepad, const rt::Ref<StickInput>& stickInput,
                   const rt::List<rt::Int>& combos = nullptr, const rt::List<rt::Int>& forbiddens = nullptr);

    bool checkJustPressed() override;
    bool checkJustReleased() override;
    bool checkPressed() override;
    void destroy() override;

    // One of the eight names "left_analog_stick_x_minus" … "right_analog_stick_y_plus"
    // (exact case); null for any other.
    static rt::Ref<StickInput> getStickInput(const std::optional<std::string>& name);

protected:
    bool sameTarget(const FlxBaseMultiInput& other) const override;

private:
    // The stick's axis beyond the dead zone in the binding's direction.
    bool beyondDeadZone();
    // The raw id of the stick axis the binding reads (-1 without a pad or stick).
    rt::Int axisRawID() const;
};

}  // namespace zazovu::ui
