#pragma once
// A straight horizontal or vertical line: a 2 × 2 white graphic tinted by the colour and
// scaled to length × thickness.
#include "engine/ui/FlxUISprite.h"
#include "engine/ui/LineAxis.h"

namespace zazovu::ui {

class FlxUILine : public FlxUISprite {
    RT_CLASS(FlxUILine)
public:
    LineAxis axis = LineAxis::HORIZONTAL;
    rt::Float length = 10;
    rt::Float thickness = 1;

    void construct(rt::Int x = 0, rt::Int y = 0, LineAxis axis = LineAxis::HORIZONTAL, rt::Float length = 10, rt::Float thickness = 1,
                   rt::Int color = static_cast<rt::Int>(0xFFFFFFFFu));
    void refresh();
    LineAxis set_axis(LineAxis value);
    rt::Float set_length(rt::Float value);
    rt::Float set_thickness(rt::Float value);
    // Length along the axis, thickness across it.
    void resize(double w, double h) override;
};

}  // namespace zazovu::ui
