/*
 * Turns an angle into the index of the nearest baked frame and hands that index to the controller.
 * set_angle does the rounding and goes through set_curIndex only when the index changes.
 */
#include "engine/animation/FlxPrerotatedAnimation.h"

#include <cmath>

#include "engine/animation/FlxAnimationController.h"
#include "runtime/Failure.h"
#include "runtime/Num.h"

namespace zazovu::animation {

void FlxPrerotatedAnimation::construct(FlxAnimationController* parent, rt::Float baked) {
    FlxBaseAnimation::construct(parent, std::string(PREROTATED));
    this->baked = baked;
    // Rounded to the nearest whole count: 22.5 degrees a frame gives 16, 7 degrees gives 51.
    rotations = rt::num::toInt(std::floor(360 / baked + 0.5));
    angle = 0;
}

rt::Float FlxPrerotatedAnimation::set_angle(rt::Float value) {
    if (std::isnan(value)) rt::fail("angle must not be NaN");
    // An infinite angle names no direction; left alone it would pick a frame from garbage.
    if (std::isinf(value)) rt::fail("angle must be finite");
    // The remainder keeps the sign of the angle: -30 gives -30, then a whole turn is added.
    rt::Int whole = rt::num::toInt(std::floor(std::fmod(value, 360.0)));
    while (whole < 0) whole += 360;
    // With 16 frames of 22.5 degrees, -30 becomes 330 and picks 15. 355 rounds up to 16, one past
    // the end, and the modulo brings it back to frame 0.
    rt::Int index = rt::num::toInt(std::floor(whole / baked + 0.5));
    index = rt::num::mod(index, rotations);
    // Small turns within one frame's share leave the controller untouched, but the exact angle is
    // still stored below.
    if (index != curIndex) set_curIndex(index);
    angle = value;
    return value;
}

rt::Int FlxPrerotatedAnimation::set_curIndex(rt::Int value) {
    curIndex = value;
    // Shown whether or not a named animation is current: the angle owns the frame here.
    if (parent) parent->set_frameIndex(value);
    return value;
}

// Only the step is carried over: the copy works out its own rotations and starts at angle 0 and
// index 0.
rt::Ref<FlxBaseAnimation> FlxPrerotatedAnimation::clone(FlxAnimationController* parent) {
    return rt::make<FlxPrerotatedAnimation>(parent, baked);
}

}  // namespace zazovu::animation

using zazovu::animation::FlxAnimationController;
using zazovu::animation::FlxBaseAnimation;
using zazovu::animation::FlxPrerotatedAnimation;

RT_REGISTER(zazovu::animation::FlxPrerotatedAnimation, "zazovu.animation.FlxPrerotatedAnimation", zazovu::animation::FlxBaseAnimation) {
    RT_FIELD(c, rotations);
    RT_FIELD(c, baked);
    RT_PROPERTY_SET(c, angle);
    c.method("clone", std::function<rt::Dynamic(FlxPrerotatedAnimation&, const std::vector<rt::Dynamic>&)>(
                          [](FlxPrerotatedAnimation& self, const std::vector<rt::Dynamic>& args) {
                              // Without an argument the clone has no controller, so its index
                              // changes are kept to itself. The reference held here keeps a given
                              // controller alive during the call.
                              auto owner = args.empty() ? nullptr : rt::fromDynamic<rt::Ref<FlxAnimationController>>(args[0]);
                              return rt::toDynamic(self.clone(owner.get()));
                          }));
    RT_METHOD(c, set_angle);
    RT_METHOD(c, set_curIndex);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        auto owner = args.size() > 0 ? rt::fromDynamic<rt::Ref<FlxAnimationController>>(args[0]) : nullptr;
        return rt::make<FlxPrerotatedAnimation>(owner.get(), args.size() > 1 ? args[1].asFloat() : 0.0);
    });
}
