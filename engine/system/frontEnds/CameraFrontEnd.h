#pragma once
#include <functional>
#include "engine/FlxCamera.h"

#include "engine/util/FlxAxes.h"
#include "engine/util/FlxTypedSignal.h"

namespace zazovu::system::frontEnds {

// The list of cameras in draw order (FlxG.cameras) and the default draw targets; a state
// switch resets it to one camera covering the game.
class CameraFrontEnd : public rt::Object {
    RT_CLASS(CameraFrontEnd)
public:
    using CameraSignal = util::FlxTypedSignal<void(rt::Ref<FlxCamera>)>;

    FlxCameraList list;
    FlxCameraList defaults;
    bool useBufferLocking = false;
    rt::Ref<CameraSignal> cameraAdded;
    rt::Ref<CameraSignal> cameraRemoved;
    rt::Ref<CameraSignal> cameraResized;
    // The background colour while the camera class keeps none of its own.
    rt::Int _bgColor = rt::Int(0xFF000000);

    void construct();

    virtual rt::Ref<FlxCamera> add(rt::Ref<FlxCamera> camera, bool defaultDrawTarget = true);
    virtual void remove(rt::Ref<FlxCamera> camera, bool destroy = true);
    // Removes and destroys every camera, then shows the given one (or a new one of the game's size).
    virtual void reset(rt::Ref<FlxCamera> newCamera = nullptr);
    void setDefaultDrawTarget(const rt::Ref<FlxCamera>& camera, bool value);
    void resize();
    void update(rt::Float elapsed);
    // The frame's drawing around the state's draw, on every camera that exists and is visible:
    // lock prepares and clears, render issues the tile-mode batches, unlock adds the effects.
    void lock();
    void render();
    void unlock();
    // The same effect on every listed camera; each camera calls the callback once.
    void flash(rt::Int Color = static_cast<rt::Int>(0xFFFFFFFFu), rt::Float Duration = 1, std::function<void()> OnComplete = {},
               bool Force = false);
    void fade(rt::Int Color = static_cast<rt::Int>(0xFF000000u), rt::Float Duration = 1, bool FadeIn = false,
              std::function<void()> OnComplete = {}, bool Force = false);
    // No Axes: each camera shakes on its own default axes.
    void shake(rt::Float Intensity = 0.05, rt::Float Duration = 0.5, std::function<void()> OnComplete = {}, bool Force = true,
               std::optional<util::FlxAxes> Axes = std::nullopt);
    rt::Int get_bgColor();
    rt::Int set_bgColor(rt::Int color);
};

}  // namespace zazovu::system::frontEnds
