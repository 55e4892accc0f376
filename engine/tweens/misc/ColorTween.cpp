/*
 * Mixes two packed colours by the base tween's scale and passes the result to a sprite, if there
 * is one.
 */
#include "engine/tweens/misc/ColorTween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/FlxSprite.h"
#include "engine/tweens/FlxTweenManager.h"

namespace zazovu::tweens::misc {

void ColorTween::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) { FlxTween::construct(options, manager_); }

rt::Ref<ColorTween> ColorTween::tween(rt::Float duration_, rt::Int fromColor, rt::Int toColor, const rt::Ref<FlxSprite>& sprite_) {
    duration = duration_;
    // The sprite is not coloured here; that happens in update().
    color = startColor = fromColor;
    endColor = toColor;
    sprite = sprite_;
    start();
    return self<ColorTween>();
}

void ColorTween::destroy() {
    FlxTween::destroy();
    sprite = nullptr;
}

void ColorTween::update(rt::Float elapsed) {
    FlxTween::update(elapsed);
    // Works on unsigned values, since a colour with high alpha is negative as a signed integer.
    // From 0 to 255, a scale of 0.5 gives 127.5, cut to 127; a scale of 1.2 gives 306, held at
    // 255; a scale of -0.1 gives 0.
    auto channel = [&](int shift) -> std::uint32_t {
        rt::Float s = (static_cast<std::uint32_t>(startColor) >> shift) & 0xFF;
        rt::Float e = (static_cast<std::uint32_t>(endColor) >> shift) & 0xFF;
        rt::Float mixed = std::trunc((e - s) * scale + s);
        // An overshooting ease stays within the channel; NaN (a NaN scale) gives 0.
        if (!(mixed > 0)) return 0;
        return static_cast<std::uint32_t>(std::min(mixed, 255.0));
    };
    std::uint32_t alpha = channel(24);
    // The channels are limited to 0 to 255, so none spills into its neighbour when they are
    // packed.
    color = static_cast<rt::Int>(alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0));
    if (sprite) {
        sprite->set_color(color);
        // The sprite takes alpha as a fraction: 128 becomes about 0.502.
        sprite->set_alpha(alpha / 255.0);
    }
}

// A tween without a sprite belongs to no object.
bool ColorTween::isTweenOf(const rt::Dynamic& object, const std::string& field) {
    return sprite && object.object() == sprite && (field.empty() || field == "color");
}

}  // namespace zazovu::tweens::misc

using zazovu::tweens::misc::ColorTween;

RT_REGISTER(zazovu::tweens::misc::ColorTween, "zazovu.tweens.misc.ColorTween", zazovu::tweens::FlxTween) {
    RT_FIELD(c, color);
    RT_FIELD(c, startColor);
    RT_FIELD(c, endColor);
    RT_FIELD(c, sprite);
    RT_METHOD(c, tween);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
}
