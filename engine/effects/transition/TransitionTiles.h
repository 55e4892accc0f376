#pragma once
#include "engine/effects/transition/TransitionEffect.h"

namespace zazovu::effects::transition {

// The "tiles" effect: a grid of animated tiles over the region, each starting after a delay
// that grows across the grid in the data's direction, so the covering sweeps as a wave. It
// has finished when every tile rests in the end status.
class TransitionTiles : public TransitionEffect {
    RT_CLASS(TransitionTiles)
public:
    rt::Ref<group::FlxSpriteGroup> _grpSprites;
    bool _isCenter = false;

    void construct(rt::Ref<TransitionData> data);

    void destroy() override;
    void update(rt::Float elapsed) override;
    void start(rt::Int NewStatus) override;
    void setStatus(rt::Int NewStatus) override;
};

}  // namespace zazovu::effects::transition
