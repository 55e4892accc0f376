#pragma once
#include "engine/input/actions/FlxActionInputAnalogMouseMotion.h"

namespace zazovu::input::actions {

// The mouse's movement counted only while one of its buttons (-1 left, -2 middle, -3 right) is held.
class FlxActionInputAnalogClickAndDragMouseMotion : public FlxActionInputAnalogMouseMotion {
    RT_CLASS(FlxActionInputAnalogClickAndDragMouseMotion)
public:
    rt::Int button = -1;

    void construct(rt::Int buttonID, rt::Int triggerState, rt::Int axisCode = FlxAnalogAxis::EITHER, rt::Int unitPixels = 10,
                   rt::Float zone = 0.1, bool invertYAxis = false, bool invertXAxis = false) {
        FlxActionInputAnalogMouseMotion::construct(triggerState, axisCode, unitPixels, zone, invertYAxis, invertXAxis);
        button = buttonID;
    }
    void updateValues(rt::Float newX, rt::Float newY) override;
};

}  // namespace zazovu::input::actions
