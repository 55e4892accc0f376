#pragma once
#include <string>

#include "engine/effects/transition/TransitionEffect.h"

namespace zazovu::tweens {
class FlxTween;
}

namespace zazovu::effects::transition {

// The "fade" effect: one sprite in the transition colour over the region, tweened by the
// data's direction: its alpha for (0, 0), its x for a horizontal wipe, its y for a vertical
// one, both for a diagonal. The wipes carry a soft edge that fades to transparent.
class TransitionFade : public TransitionEffect {
    RT_CLASS(TransitionFade)
public:
    rt::Ref<FlxSprite> back;
    std::string tweenStr;
    std::string tweenStr2;
    rt::Float tweenValStart = 0;
    rt::Float tweenValStart2 = 0;
    rt::Float tweenValEnd = 0;
    rt::Float tweenValEnd2 = 0;
    // The running tween, cancelled when the fade is destroyed so it never drives a dropped sprite.
    rt::Ref<tweens::FlxTween> _tween;

    void construct(rt::Ref<TransitionData> data);

    void destroy() override;
    void start(rt::Int NewStatus) override;

    void setTweenValues(rt::Int NewStatus, rt::Float DirX, rt::Float DirY);
    // The covering sprite, on a bitmap of its own (never shared through the graphics cache,
    // since the soft edge is drawn into it).
    rt::Ref<FlxSprite> makeSprite(rt::Float DirX, rt::Float DirY, const rt::Ref<math::FlxRect>& region);
    // A 3W × 3H bitmap in the colour, opaque but for a soft diagonal corner toward the
    // bottom-right that fades out to transparent.
    rt::Ref<platform::display::BitmapData> getGradient();
    void finishTween(rt::Ref<tweens::FlxTween> tween);
};

}  // namespace zazovu::effects::transition
