/*
 * Plays a list of frame indexes over time. Elapsed time gathers in a timer, and each full delay
 * moves curFrame, a position in the list, by one step; set_curFrame then turns the position into
 * the index to show and decides when a one-shot run has ended. Starting, finishing and resetting
 * go through set_curFrame too, so callbacks can run inside any of them.
 */
#include "engine/animation/FlxAnimation.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxRandom.h"

namespace zazovu::animation {

void FlxAnimation::construct(FlxAnimationController* parent, const std::optional<std::string>& name, std::vector<rt::Int> frames,
                             rt::Float frameRate, bool looped, bool flipX, bool flipY) {
    FlxBaseAnimation::construct(parent, name);
    // Starts as finished, so the first play starts a run instead of resuming one.
    finished = true;
    paused = true;
    // Set directly, since set_curFrame would read the frame list, which is not filled yet, and
    // could fire callbacks.
    curFrame = 0;
    _frameTimer = 0;
    reversed = false;
    set_frameRate(frameRate);
    this->looped = looped;
    this->flipX = flipX;
    this->flipY = flipY;
    this->frames = std::move(frames);
}

rt::Float FlxAnimation::set_frameRate(rt::Float value) {
    // A rate of 0 or less leaves delay at 0, which update takes as not animating; 10 frames a
    // second gives 0.1.
    delay = 0;
    frameRate = value;
    if (value > 0) delay = 1.0 / value;
    return value;
}

rt::Int FlxAnimation::randomFrame() const {
    rt::Int last = get_numFrames() - 1;
    return FlxG::random ? FlxG::random->int_(0, last) : 0;
}

rt::Int FlxAnimation::set_curFrame(rt::Int frame) {
    rt::Int last = get_numFrames() - 1;
    // Position counts in playing direction. With 4 frames reversed, stepping below frame 0 asks
    // for -1, which is position 4, past the end: a one-shot run finishes on frame 0.
    rt::Int position = reversed ? last - frame : frame;
    if (position < 0) {
        curFrame = randomFrame();
    } else if (!looped && position > last) {
        finished = true;
        curFrame = reversed ? 0 : last;
    } else {
        curFrame = frame;
    }
    // A position outside the list shows index 0 rather than reading past its end.
    set_curIndex(curFrame >= 0 && curFrame < get_numFrames() ? frames[static_cast<size_t>(curFrame)] : 0);
    if (finished && parent) parent->fireFinishCallback(name);
    return frame;
}

void FlxAnimation::play(bool force, bool reversed, rt::Int frame) {
    auto keep = self<FlxAnimation>();  // a callback may drop this animation from its controller
    // Already running in the same direction: play only resumes, and the frame argument is ignored.
    if (!force && !finished && reversed == this->reversed) {
        paused = false;
        finished = false;
        return;
    }
    paused = false;
    this->reversed = reversed;
    _frameTimer = 0;
    finished = delay == 0;
    rt::Int last = get_numFrames() - 1;
    if (frame < 0) {
        set_curFrame(randomFrame());
    } else {
        // The start frame counts from the end when reversed: frame 1 of 6 starts at position 4. A
        // frame past the end is held to the last.
        rt::Int m = std::min(frame, last);
        set_curFrame(reversed ? last - m : m);
    }
    if (finished && parent) parent->fireFinishCallback(name);
}

void FlxAnimation::restart() { play(true, reversed, 0); }

// Fires no callback itself, but finish and reset do, as set_curFrame then finds finished set.
void FlxAnimation::stop() {
    finished = true;
    paused = true;
}

// finish and reset hold the animation while its frame callback runs, as play and update do:
// set_curFrame reads it after the callback, which may destroy the sprite and drop it.
void FlxAnimation::finish() {
    auto keep = self<FlxAnimation>();
    stop();
    set_curFrame(reversed ? 0 : get_numFrames() - 1);
}

void FlxAnimation::reset() {
    auto keep = self<FlxAnimation>();
    stop();
    set_curFrame(reversed ? get_numFrames() - 1 : 0);
}

void FlxAnimation::reverse() {
    reversed = !reversed;
    // A running animation turns round where it is; a finished one starts again from the new
    // direction's first frame.
    if (finished) play(false, reversed, 0);
}

void FlxAnimation::update(rt::Float elapsed) {
    if (delay == 0 || finished || paused) return;
    _frameTimer += elapsed;
    // Most frames end here: the reference that guards against callbacks is taken only when a
    // frame step (and so a callback) can happen.
    if (!(_frameTimer > delay)) return;
    auto keep = self<FlxAnimation>();
    // Callbacks run inside set_curFrame and may stop, replace or destroy this animation;
    // the loop re-reads its state after every step.
    while (_frameTimer > delay && !finished && delay != 0) {
        // The remainder is kept: with delay 0.5, a timer of 1.25 makes two steps and leaves 0.25.
        _frameTimer -= delay;
        rt::Int last = get_numFrames() - 1;
        rt::Int next;
        if (reversed)
            next = looped && curFrame == 0 ? last : curFrame - 1;
        else
            next = looped && curFrame == last ? 0 : curFrame + 1;
        set_curFrame(next);
    }
}

// Copies the settings, not the progress or direction of play.
rt::Ref<FlxBaseAnimation> FlxAnimation::clone(FlxAnimationController* parent) {
    return rt::make<FlxAnimation>(parent, name, frames, frameRate, looped, flipX, flipY);
}

void FlxAnimation::destroy() {
    frames.clear();
    name.reset();
    FlxBaseAnimation::destroy();
}

}  // namespace zazovu::animation

using zazovu::animation::FlxAnimation;

RT_REGISTER(zazovu::animation::FlxAnimation, "zazovu.animation.FlxAnimation", zazovu::animation::FlxBaseAnimation) {
    RT_PROPERTY_SET(c, frameRate);
    RT_PROPERTY_SET(c, curFrame);
    RT_COMPUTED_GET(c, numFrames);
    RT_FIELD(c, delay);
    RT_FIELD(c, finished);
    RT_FIELD(c, paused);
    RT_FIELD(c, looped);
    RT_FIELD(c, reversed);
    RT_FIELD(c, flipX);
    RT_FIELD(c, flipY);
    RT_FIELD(c, frames);
    RT_FIELD(c, _frameTimer);
    RT_METHOD(c, play);
    RT_METHOD(c, stop);
    RT_METHOD(c, reset);
    RT_METHOD(c, pause);
    RT_METHOD(c, finish);
    RT_METHOD(c, resume);
    RT_METHOD(c, restart);
    RT_METHOD(c, reverse);
    RT_METHOD(c, set_curFrame);
    RT_METHOD(c, set_frameRate);
    RT_METHOD(c, get_numFrames);
}
