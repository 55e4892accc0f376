#pragma once
// The title picture of one story week: it eases toward the slot its targetY names (120 px
// apart, the highlighted one at y 480) and, once flashing, alternates cyan and white.
#include "engine/group/FlxSpriteGroup.h"

class MenuItem : public zazovu::group::FlxSpriteGroup {
    RT_CLASS(MenuItem)
public:
    rt::Float targetY = 0;
    rt::Ref<zazovu::FlxSprite> week;
    rt::Int flashingInt = 0;
    bool isFlashing = false;
    // Frames of one flash cycle, from the frame time when the item was built; never below 1.
    rt::Int fakeFramerate = 1;

    void construct(rt::Float x = 0, rt::Float y = 0, rt::Int weekNum = 0);
    void update(rt::Float elapsed) override;
    void startFlashing();
    void destroy() override;

    // The flash cycle's length for a frame of `elapsed` seconds: a tenth of the frame rate,
    // halves rounded up, at least 1 (a frame slower than 0.2 s would otherwise give 0).
    static rt::Int flashCycleFor(rt::Float elapsed);
    // The saved frame-rate cap the easing is scaled by; the default cap when none is saved.
    static rt::Float savedFrameRateCap();
};
