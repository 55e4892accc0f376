#pragma once
#include <vector>

#include "engine/animation/FlxBaseAnimation.h"

namespace zazovu::animation {

// A list of frame indices played at a frame rate: looped or once, forwards or reversed,
// reporting each frame change and the end of play to its controller.
class FlxAnimation : public FlxBaseAnimation {
    RT_CLASS(FlxAnimation)
public:
    rt::Float frameRate = 0;
    rt::Int curFrame = 0;
    rt::Float delay = 0;
    bool finished = true;
    bool paused = true;
    bool looped = true;
    bool reversed = false;
    bool flipX = false;
    bool flipY = false;
    std::vector<rt::Int> frames;
    rt::Float _frameTimer = 0;

    void construct(FlxAnimationController* parent, const std::optional<std::string>& name, std::vector<rt::Int> frames,
                   rt::Float frameRate = 0, bool looped = true, bool flipX = false, bool flipY = false);

    rt::Int get_numFrames() const { return static_cast<rt::Int>(frames.size()); }
    rt::Float set_frameRate(rt::Float value);
    // Reads the animation again after the frame callback it fires, which may destroy the sprite
    // and drop the animation: the caller holds it (play, update, finish and reset do).
    rt::Int set_curFrame(rt::Int frame);
    void play(bool force = false, bool reversed = false, rt::Int frame = 0);
    void restart();
    void stop();
    void pause() { paused = true; }
    void resume() { paused = false; }
    void finish();
    void reset();
    void reverse();
    void update(rt::Float elapsed) override;
    rt::Ref<FlxBaseAnimation> clone(FlxAnimationController* parent) override;
    void destroy() override;

private:
    rt::Int randomFrame() const;
};

}  // namespace zazovu::animation
