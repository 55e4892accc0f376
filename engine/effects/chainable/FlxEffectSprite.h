#pragma once
// Shows another sprite's current frame through a chain of bitmap effects, in its own place,
// moved on screen by the sum of the effects' offsets.
#include "engine/FlxSprite.h"
#include "engine/effects/chainable/IFlxEffect.h"
#include "runtime/List.h"

namespace zazovu::effects::chainable {

class FlxEffectSprite : public FlxSprite {
    RT_CLASS(FlxEffectSprite)
public:
    // When false the effects are neither updated nor applied; the frame is still shown.
    bool effectsEnabled = true;
    // Not owned: never moved or destroyed by this sprite.
    rt::Ref<FlxSprite> target;
    bool updateTargetAnimation = true;
    // Owned, applied in index order.
    rt::List<rt::Ref<IFlxEffect>> effects;
    rt::Ref<math::FlxPoint> _effectOffset;

    void construct(const rt::Ref<FlxSprite>& target, rt::List<rt::Ref<IFlxEffect>> effects = nullptr);

    void destroy() override;
    void update(rt::Float elapsed) override;
    void draw() override;
    rt::Ref<math::FlxPoint> getScreenPosition(const rt::Ref<math::FlxPoint>& point = nullptr,
                                              const rt::Ref<FlxCamera>& camera = nullptr) override;
};

}  // namespace zazovu::effects::chainable
