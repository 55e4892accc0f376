#pragma once
#include "engine/tweens/FlxTween.h"

namespace zazovu::tweens::misc {

// Runs an ARGB colour between two colours, channel by channel, and gives it to a sprite's
// colour and alpha.
class ColorTween : public FlxTween {
    RT_CLASS(ColorTween)
public:
    rt::Int color = 0;
    rt::Int startColor = 0;
    rt::Int endColor = 0;
    rt::Ref<FlxSprite> sprite;

    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    rt::Ref<ColorTween> tween(rt::Float duration, rt::Int fromColor, rt::Int toColor, const rt::Ref<FlxSprite>& sprite = nullptr);
    void destroy() override;
    void update(rt::Float elapsed) override;
    bool isTweenOf(const rt::Dynamic& object, const std::string& field = "") override;
};

}  // namespace zazovu::tweens::misc
