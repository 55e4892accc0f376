#include "engine/FlxCamera.h"

namespace zazovu {

void FlxCamera::construct(rt::Int X, rt::Int Y, rt::Int Width, rt::Int Height, rt::Float Zoom) {
    FlxBasic::construct();
    x = X;
    y = Y;
    width = Width;
    height = Height;
    zoom = Zoom == 0 ? defaultZoom : Zoom;
    initialZoom = zoom;
}

FlxCameraList FlxCamera::get_defaultCameras() { return _defaultCameras; }

FlxCameraList FlxCamera::set_defaultCameras(FlxCameraList value) { return _defaultCameras = value; }

}  // namespace zazovu

using zazovu::FlxCamera;

RT_REGISTER(zazovu::FlxCamera, "zazovu.FlxCamera", zazovu::FlxBasic) {
    c.field("x", &FlxCamera::x);
    c.field("y", &FlxCamera::y);
    c.field("width", &FlxCamera::width);
    c.field("height", &FlxCamera::height);
    c.field("zoom", &FlxCamera::zoom);
    c.field("initialZoom", &FlxCamera::initialZoom);
    c.staticField("defaultZoom", &FlxCamera::defaultZoom);
    c.staticProperty("defaultCameras", &FlxCamera::_defaultCameras, &FlxCamera::get_defaultCameras, &FlxCamera::set_defaultCameras);
    c.staticField("_defaultCameras", &FlxCamera::_defaultCameras);
    c.staticMethod("get_defaultCameras", &FlxCamera::get_defaultCameras);
    c.staticMethod("set_defaultCameras", &FlxCamera::set_defaultCameras);
    FlxCamera::describeFollow(c);
    FlxCamera::describeEffects(c);
}
