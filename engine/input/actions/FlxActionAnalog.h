/*
 * Declares the action kind that carries a pair of numbers along with its yes or no answer, with
 * one add operation per analog source. The numbers live in the base class and are filled by the
 * inputs during check, then read through the getters.
 */
#pragma once
#include <functional>

#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionInputAnalogClickAndDragMouseMotion.h"
#include "engine/input/actions/FlxActionInputAnalogGamepad.h"
#include "engine/input/actions/FlxActionInputAnalogMousePosition.h"

namespace zazovu::input::actions {

// An action with two values: x and y of the last-added input that fired in this tick's
// evaluation (0 when none did, or on a repeat within the tick).
class FlxActionAnalog : public FlxAction {
    RT_CLASS(FlxActionAnalog)
public:
    using Callback = std::function<void(const rt::Ref<FlxActionAnalog>&)>;
    Callback callback;

    // A missing name and an empty one end up the same.
    void construct(const std::optional<std::string>& actionName = std::string(), Callback onTrigger = {});

    // A 0 does not tell whether an input fired; triggered does.
    rt::Float get_x() const { return _x.value_or(0); }
    rt::Float get_y() const { return _y.value_or(0); }

    bool check() override;
    void update() override;
    void destroy() override;
    std::string toString() override;

    rt::Ref<FlxActionAnalog> add(const rt::Ref<FlxActionInputAnalog>& input);
    rt::Ref<FlxActionAnalog> addGamepad(rt::Int inputID, rt::Int trigger, rt::Int axis = FlxAnalogAxis::EITHER,
                                        rt::Int gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
    // The dead zone is measured in units, after division by pixelsPerUnit: with these defaults a
    // move of 1 pixel is 0.1 and counts, one of half a pixel becomes 0.
    rt::Ref<FlxActionAnalog> addMouseMotion(rt::Int trigger, rt::Int axis = FlxAnalogAxis::EITHER, rt::Int pixelsPerUnit = 10,
                                            rt::Float deadZone = 0.1, bool invertY = false, bool invertX = false);
    rt::Ref<FlxActionAnalog> addMousePosition(rt::Int trigger, rt::Int axis = FlxAnalogAxis::EITHER);
    rt::Ref<FlxActionAnalog> addMouseClickAndDragMotion(rt::Int buttonID, rt::Int trigger, rt::Int axis = FlxAnalogAxis::EITHER,
                                                        rt::Int pixelsPerUnit = 10, rt::Float deadZone = 0.1, bool invertY = false,
                                                        bool invertX = false);
};

}  // namespace zazovu::input::actions
