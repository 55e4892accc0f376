/*
 * Drives an angle from the base tween's scale and passes it to a sprite, if there is one.
 */
#include "engine/tweens/misc/AngleTween.h"

#include <cmath>

#include "engine/FlxSprite.h"
#include "engine/tweens/FlxTweenManager.h"

namespace zazovu::tweens::misc {

void AngleTween::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) { FlxTween::construct(options, manager_); }

rt::Ref<AngleTween> AngleTween::tween(rt::Float fromAngle, rt::Float toAngle, rt::Float duration_, const rt::Ref<FlxSprite>& sprite_) {
    angle = _start = fromAngle;
    _range = toAngle - fromAngle;
    duration = duration_;
    sprite = sprite_;
    // The sprite turns to the start angle at once, without waiting for the first update.
    if (sprite) sprite->set_angle(std::fmod(fromAngle, 360));
    start();
    return self<AngleTween>();
}

void AngleTween::destroy() {
    FlxTween::destroy();
    sprite = nullptr;
}

void AngleTween::update(rt::Float elapsed) {
    FlxTween::update(elapsed);
    // The base update must come first, as it sets the scale used here. From 0 to 450, a scale of 1
    // gives 450 here and 90 on the sprite; fmod keeps the sign, so -450 becomes -90.
    angle = _start + _range * scale;
    if (sprite) sprite->set_angle(std::fmod(angle, 360));
}

// Without the null test, a value that holds no instance could match a tween without a sprite.
bool AngleTween::isTweenOf(const rt::Dynamic& object, const std::string& field) {
    return sprite && object.object() == sprite && (field.empty() || field == "angle");
}

}  // namespace zazovu::tweens::misc

using zazovu::tweens::misc::AngleTween;

RT_REGISTER(zazovu::tweens::misc::AngleTween, "zazovu.tweens.misc.AngleTween", zazovu::tweens::FlxTween) {
    RT_FIELD(c, angle);
    RT_FIELD(c, sprite);
    RT_FIELD(c, _start);
    RT_FIELD(c, _range);
    RT_METHOD(c, tween);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
}
