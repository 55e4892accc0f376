/*
 * Keeps a line's axis, length and thickness in step with the scale of one small graphic: each
 * setter stores its value and calls refresh, which works out the scale and hitbox again.
 */
#include "engine/ui/FlxUILine.h"

#include "engine/math/FlxPoint.h"

namespace zazovu::ui {

// The graphic has to exist before the setters run, since each of them rescales it; the last one
// leaves a scale built from all three arguments.
void FlxUILine::construct(rt::Int x, rt::Int y, LineAxis axisArg, rt::Float lengthArg, rt::Float thicknessArg, rt::Int colorArg) {
    axis = LineAxis::HORIZONTAL;
    length = 10;
    thickness = 1;
    FlxUISprite::construct(x, y);
    makeGraphic(2, 2, static_cast<rt::Int>(0xFFFFFFFFu));
    set_color(colorArg);
    set_axis(axisArg);
    set_length(lengthArg);
    set_thickness(thicknessArg);
}

void FlxUILine::refresh() {
    // The halves undo the graphic's two pixels.
    if (axis == LineAxis::HORIZONTAL)
        scale.assign(length * 0.5, thickness * 0.5);
    else
        scale.assign(thickness * 0.5, length * 0.5);
    updateHitbox();
}

LineAxis FlxUILine::set_axis(LineAxis value) {
    axis = value;
    refresh();
    return axis;
}

rt::Float FlxUILine::set_length(rt::Float value) {
    length = value;
    refresh();
    return length;
}

rt::Float FlxUILine::set_thickness(rt::Float value) {
    thickness = value;
    refresh();
    return thickness;
}

void FlxUILine::resize(double w, double h) {
    if (axis == LineAxis::HORIZONTAL) {
        set_length(w);
        set_thickness(h);
    } else {
        set_length(h);
        set_thickness(w);
    }
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUILine;

RT_REGISTER(zazovu::ui::FlxUILine, "zazovu.ui.FlxUILine", zazovu::ui::FlxUISprite) {
    RT_PROPERTY_SET(c, axis);
    RT_PROPERTY_SET(c, length);
    RT_PROPERTY_SET(c, thickness);
    RT_METHOD(c, refresh);
    RT_METHOD(c, set_axis);
    RT_METHOD(c, set_thickness);
}

RT_REGISTER_ENUM(zazovu::ui::LineAxis)
