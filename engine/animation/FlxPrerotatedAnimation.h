#pragma once
#include "engine/animation/FlxBaseAnimation.h"

namespace zazovu::animation {

// The frame picker of a pre-rotated sprite: its collection holds one frame per `baked`
// degrees of a full turn, and setting an angle shows the frame nearest to it.
class FlxPrerotatedAnimation : public FlxBaseAnimation {
    RT_CLASS(FlxPrerotatedAnimation)
public:
    static constexpr const char* PREROTATED = "prerotated_animation";

    rt::Int rotations = 0;
    rt::Float baked = 0;
    rt::Float angle = 0;

    void construct(FlxAnimationController* parent, rt::Float baked);

    // Fails with "angle must not be NaN" (and "angle must be finite" for an infinite angle).
    rt::Float set_angle(rt::Float value);
    rt::Int set_curIndex(rt::Int value) override;
    rt::Ref<FlxBaseAnimation> clone(FlxAnimationController* parent) override;
};

}  // namespace zazovu::animation
