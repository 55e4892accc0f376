#pragma once
#include "engine/tweens/FlxTween.h"

namespace zazovu::tweens::misc {

// Turns a sprite's angle; the tween's own angle is not reduced, the sprite's is, modulo 360.
class AngleTween : public FlxTween {
    RT_CLASS(AngleTween)
public:
    rt::Float angle = 0;
    rt::Ref<FlxSprite> sprite;
    rt::Float _start = 0;
    rt::Float _range = 0;

    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    rt::Ref<AngleTween> tween(rt::Float fromAngle, rt::Float toAngle, rt::Float duration, const rt::Ref<FlxSprite>& sprite = nullptr);
    void destroy() override;
    void update(rt::Float elapsed) override;
    bool isTweenOf(const rt::Dynamic& object, const std::string& field = "") override;
};

}  // namespace zazovu::tweens::misc
