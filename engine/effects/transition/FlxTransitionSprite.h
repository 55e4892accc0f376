#pragma once
#include <optional>
#include <string>

#include "engine/FlxSprite.h"

namespace zazovu::effects::transition {

// One tile of the tile transition: a strip of frames from empty to full, played forward to
// cover ("in") or backward to uncover ("out") once its delay after `start` has passed.
class FlxTransitionSprite : public FlxSprite {
    RT_CLASS(FlxTransitionSprite)
public:
    rt::Float _delay = 0;
    rt::Float _count = 0;
    bool _starting = false;
    bool _finished = false;
    rt::Int status = 0;
    rt::Int _newStatus = -1;

    // A null graphic takes the built-in diamond strip, whose frames are always 32 × 32.
    void construct(rt::Float X = 0, rt::Float Y = 0, rt::Float Delay = 0, const rt::Dynamic& Graphic = nullptr, rt::Int GraphicWidth = 32,
                   rt::Int GraphicHeight = 32, rt::Int FrameRate = 40);

    void update(rt::Float elapsed) override;
    // Plays the animation of the status: "in", "out", "empty" (also for unset) or "full";
    // any other status stops and clears the current animation.
    void setStatus(rt::Int Status);
    void startStatus(rt::Int Status);
    // Keeps the current look until the delay has passed, then takes the new status.
    void start(rt::Int NewStatus);
    void onTime();
    void onFinishAnim(const std::optional<std::string>& name);
};

}  // namespace zazovu::effects::transition
