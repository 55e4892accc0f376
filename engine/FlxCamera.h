#pragma once
// A view of the game world drawn into the window. For now this holds what basic objects,
// groups and the camera front end need: the class-wide default camera list and zoom, and
// the camera's place, size and zoom.
#include "engine/FlxBasic.h"

namespace zazovu {

class FlxCamera : public FlxBasic {
    RT_CLASS(FlxCamera)
public:
    // The cameras that objects without a list of their own draw to; groups swap it while
    // their members draw. Null until the camera front end installs one.
    static inline FlxCameraList _defaultCameras;
    static inline rt::Float defaultZoom = 1.0;

    rt::Float x = 0;
    rt::Float y = 0;
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Float zoom = 0;
    rt::Float initialZoom = 1;

    // A zoom of 0 takes defaultZoom.
    void construct(rt::Int X = 0, rt::Int Y = 0, rt::Int Width = 0, rt::Int Height = 0, rt::Float Zoom = 0);

    static FlxCameraList get_defaultCameras();
    static FlxCameraList set_defaultCameras(FlxCameraList value);

    // ---- view, draw stack and rendering (FlxCamera.cpp) ----

    // ---- follow, dead zones and scroll bounds (FlxCameraFollow.cpp) ----

    // ---- flash, fade, shake and filters (FlxCameraEffects.cpp) ----

    // Each part's members by name, called from the class's one member table.
    static void describeFollow(rt::ClassBuilder<FlxCamera>& c);
    static void describeEffects(rt::ClassBuilder<FlxCamera>& c);
};

}  // namespace zazovu
