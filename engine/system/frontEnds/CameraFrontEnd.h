#pragma once
#include "engine/FlxCamera.h"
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
    void resize();
    void update(rt::Float elapsed);
    rt::Int get_bgColor();
    rt::Int set_bgColor(rt::Int color);
};

}  // namespace zazovu::system::frontEnds
