/*
 * Each draw copies the target's frame into this sprite's own bitmap, sends it through the active
 * effects and lets the base sprite draw the result. update only advances the target's animation
 * and the effects' own state. draw also sums the effects' offsets in _effectOffset, which
 * getScreenPosition adds to the position.
 */
#include "engine/effects/chainable/FlxEffectSprite.h"

#include "engine/FlxCamera.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::effects::chainable {

void FlxEffectSprite::construct(const rt::Ref<FlxSprite>& target_, rt::List<rt::Ref<IFlxEffect>> effects_) {
    updateTargetAnimation = true;
    effectsEnabled = true;
    FlxSprite::construct(0, 0);
    target = target_;
    // A null list becomes an empty one, so effects can be added later.
    effects = effects_ ? std::move(effects_) : rt::newList<rt::Ref<IFlxEffect>>();
    _effectOffset = math::FlxPoint::get(0, 0);
}

void FlxEffectSprite::destroy() {
    if (effects) {
        for (auto& effect : *effects)
            if (effect) effect->destroy();
        effects->clear();
    }
    effects = nullptr;
    _effectOffset = util::FlxDestroyUtil::put(_effectOffset);
    target = nullptr;
    FlxSprite::destroy();
}

void FlxEffectSprite::update(rt::Float elapsed) {
    // Plays the target's animation from here, so it runs even if the target itself is not updated.
    if (updateTargetAnimation && target && target->animation && target->animation->get_frames() > 1) target->updateAnimation(elapsed);
    if (effectsEnabled && effects) {
        // The length is read again at every step: an effect's update may change the list.
        for (size_t i = 0; i < effects->size(); ++i) {
            auto effect = (*effects)[i];
            if (effect && effect->get_active()) effect->update(elapsed);
        }
    }
    FlxSprite::update(elapsed);
}

void FlxEffectSprite::draw() {
    if (!target) {
        FlxSprite::draw();
        return;
    }
    // framePixels may be out of date until a dirty target redraws its frame.
    if (target->dirty) target->drawFrame();
    const auto& picture = target->framePixels;
    if (!picture) {
        FlxSprite::draw();
        return;
    }
    auto current = get_pixels();
    if (current && current->get_width() == picture->get_width() && current->get_height() == picture->get_height()) {
        // Cleared first, since draw blends: the old picture would show through transparent parts
        // of the new one.
        current->fillRect(current->get_rect(), 0);
        current->draw(picture);
        // The graphic's bitmap was painted in place: the drawn frame must be refreshed.
        dirty = true;
    } else {
        if (current) current->dispose();
        // A clone, because an effect may dispose of its input, which must not be the target's own
        // frame. An effect that enlarges the picture leads here on the next draw: 32 × 32 after a
        // horizontal wave of strength 4 is 40 × 32.
        set_pixels(picture->clone());
    }
    // Starts from zero each draw; otherwise the offsets would add up and the sprite would drift.
    _effectOffset->set(0, 0);
    if (effectsEnabled && effects) {
        for (size_t i = 0; i < effects->size(); ++i) {
            auto effect = (*effects)[i];
            if (!effect || !effect->get_active()) continue;
            // Each effect receives the previous one's output. The returned bitmap may be a
            // different one, so it must be stored.
            set_pixels(effect->apply(get_pixels()));
            if (auto moved = effect->get_offset()) _effectOffset->addPoint(moved);
        }
        // The effects may have changed the size, so the rectangle follows the final bitmap.
        if (auto pixels = get_pixels(); pixels && _flashRect) _flashRect->copyFrom(pixels->get_rect());
    }
    FlxSprite::draw();
}

rt::Ref<math::FlxPoint> FlxEffectSprite::getScreenPosition(const rt::Ref<math::FlxPoint>& point, const rt::Ref<FlxCamera>& camera) {
    auto position = FlxObject::getScreenPosition(point, camera);
    // The offset is null after destroy.
    if (_effectOffset) position->addPoint(_effectOffset);
    return position;
}

}  // namespace zazovu::effects::chainable

using zazovu::effects::chainable::FlxEffectSprite;

RT_REGISTER(zazovu::effects::chainable::FlxEffectSprite, "zazovu.effects.chainable.FlxEffectSprite", zazovu::FlxSprite) {
    RT_FIELD(c, effectsEnabled);
    RT_FIELD(c, target);
    RT_FIELD(c, updateTargetAnimation);
    RT_FIELD(c, effects);
    RT_FIELD(c, _effectOffset);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, draw);
    RT_METHOD(c, getScreenPosition);
}
