#include "engine/FlxBasic.h"

#include "engine/FlxCamera.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace zazovu {

void FlxBasic::construct() {
    active = true;
    visible = true;
    alive = true;
    exists = true;
    zazovuType = 0;
    ID = idEnumerator;
    idEnumerator = rt::num::add(idEnumerator, 1);
}

void FlxBasic::destroy() {
    set_exists(false);
    _cameras = nullptr;
}

void FlxBasic::kill() {
    set_alive(false);
    set_exists(false);
}

void FlxBasic::revive() {
    set_alive(true);
    set_exists(true);
}

void FlxBasic::update(rt::Float) {}

void FlxBasic::draw() {}

bool FlxBasic::set_visible(bool value) { return visible = value; }
bool FlxBasic::set_active(bool value) { return active = value; }
bool FlxBasic::set_exists(bool value) { return exists = value; }
bool FlxBasic::set_alive(bool value) { return alive = value; }

rt::Ref<FlxCamera> FlxBasic::get_camera() {
    if (_cameras && !_cameras->empty()) return _cameras->front();
    auto& defaults = FlxCamera::_defaultCameras;
    if (defaults && !defaults->empty()) return defaults->front();
    return nullptr;
}

rt::Ref<FlxCamera> FlxBasic::set_camera(rt::Ref<FlxCamera> value) {
    if (!_cameras) {
        _cameras = rt::newList<rt::Ref<FlxCamera>>({value});
    } else {
        if (_cameras->empty()) _cameras->resize(1);
        (*_cameras)[0] = value;
    }
    return value;
}

FlxCameraList FlxBasic::get_cameras() { return _cameras ? _cameras : FlxCamera::_defaultCameras; }

FlxCameraList FlxBasic::set_cameras(FlxCameraList value) { return _cameras = value; }

std::string FlxBasic::toString() {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString({LabelValuePair::weak("active", active), LabelValuePair::weak("visible", visible),
                                                LabelValuePair::weak("alive", alive), LabelValuePair::weak("exists", exists)});
}

}  // namespace zazovu

using zazovu::FlxBasic;

RT_REGISTER(zazovu::FlxBasic, "zazovu.FlxBasic", rt::Object) {
    c.field("ID", &FlxBasic::ID);
    c.property("active", &FlxBasic::active, nullptr, &FlxBasic::set_active);
    c.property("visible", &FlxBasic::visible, nullptr, &FlxBasic::set_visible);
    c.property("alive", &FlxBasic::alive, nullptr, &FlxBasic::set_alive);
    c.property("exists", &FlxBasic::exists, nullptr, &FlxBasic::set_exists);
    c.computed("camera", &FlxBasic::get_camera, &FlxBasic::set_camera);
    c.computed("cameras", &FlxBasic::get_cameras, &FlxBasic::set_cameras);
    c.field("zazovuType", &FlxBasic::zazovuType);
    c.field("_cameras", &FlxBasic::_cameras);
    c.method("destroy", &FlxBasic::destroy);
    c.method("kill", &FlxBasic::kill);
    c.method("revive", &FlxBasic::revive);
    c.method("update", &FlxBasic::update);
    c.method("draw", &FlxBasic::draw);
    c.method("set_visible", &FlxBasic::set_visible);
    c.method("set_active", &FlxBasic::set_active);
    c.method("set_exists", &FlxBasic::set_exists);
    c.method("set_alive", &FlxBasic::set_alive);
    c.method("set_camera", &FlxBasic::set_camera);
    c.method("set_cameras", &FlxBasic::set_cameras);
    c.method("get_camera", &FlxBasic::get_camera);
    c.method("get_cameras", &FlxBasic::get_cameras);
    c.method("toString", &FlxBasic::toString);
    c.staticField("idEnumerator", &FlxBasic::idEnumerator);
}
