/*
 * Gives every engine object its number, its four flags and its choice of cameras. The flags are
 * changed through virtual setters, so a derived class that overrides one also sees the changes
 * made by kill, revive and destroy. An object without a camera list of its own uses the default
 * cameras, looked up at each call, so a later change of the defaults reaches it.
 */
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
    // Takes the current number and then moves the counter on: the first object gets 0, the next 1.
    ID = idEnumerator;
    idEnumerator = rt::num::add(idEnumerator, 1);
}

// Leaves `alive` as it is, unlike kill, and lets go of the own camera list, after which the camera
// getters answer with the defaults.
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

// An own list that is empty counts as none here and falls through to the defaults; null when those
// are missing or empty too.
rt::Ref<FlxCamera> FlxBasic::get_camera() {
    if (_cameras && !_cameras->empty()) return _cameras->front();
    auto& defaults = FlxCamera::_defaultCameras;
    if (defaults && !defaults->empty()) return defaults->front();
    return nullptr;
}

// Replaces the first camera and keeps the rest: a list of A, B set to C becomes C, B.
rt::Ref<FlxCamera> FlxBasic::set_camera(rt::Ref<FlxCamera> value) {
    if (!_cameras) {
        _cameras = rt::newList<rt::Ref<FlxCamera>>({value});
    } else {
        if (_cameras->empty()) _cameras->resize(1);
        (*_cameras)[0] = value;
    }
    return value;
}

// An empty own list is returned as it is, without the fallback that get_camera has.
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
    RT_FIELD(c, ID);
    RT_PROPERTY_SET(c, active);
    RT_PROPERTY_SET(c, visible);
    RT_PROPERTY_SET(c, alive);
    RT_PROPERTY_SET(c, exists);
    RT_COMPUTED(c, camera);
    RT_COMPUTED(c, cameras);
    RT_FIELD(c, zazovuType);
    RT_FIELD(c, _cameras);
    RT_METHOD(c, destroy);
    RT_METHOD(c, kill);
    RT_METHOD(c, revive);
    RT_METHOD(c, update);
    RT_METHOD(c, draw);
    RT_METHOD(c, set_visible);
    RT_METHOD(c, set_active);
    RT_METHOD(c, set_exists);
    RT_METHOD(c, set_alive);
    RT_METHOD(c, set_camera);
    RT_METHOD(c, set_cameras);
    RT_METHOD(c, get_camera);
    RT_METHOD(c, get_cameras);
    RT_METHOD(c, toString);
    RT_STATIC(c, idEnumerator);
}
