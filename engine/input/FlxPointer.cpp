/*
 * Derives a pointer's positions from its stored global screen position. storeGlobalScreenPosition
 * writes that pair, updatePositions turns it into screen and world positions for the main camera,
 * and overlaps tests the world position last stored. The methods share one scratch point, so its
 * value must be read before the next call that fills it.
 */
#include "engine/input/FlxPointer.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/group/FlxTypedGroupBase.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace zazovu::input {

using math::FlxPoint;

namespace {

rt::Ref<FlxCamera> cameraOrMain(const rt::Ref<FlxCamera>& camera) { return camera ? camera : FlxG::camera; }
rt::Ref<FlxPoint> pointOrFresh(const rt::Ref<FlxPoint>& point) { return point ? point : FlxPoint::get(); }
bool usableScale(double value) { return value != 0 && std::isfinite(value); }

}  // namespace

rt::Ref<FlxPoint> FlxPointer::_cachedPoint = rt::make<FlxPoint>(0, 0);

rt::Ref<FlxPoint> FlxPointer::getScreenPosition(rt::Ref<FlxCamera> camera, rt::Ref<FlxPoint> point) {
    camera = cameraOrMain(camera);
    point = pointOrFresh(point);
    // The first term keeps the view's centre in place while zooming. With width 640, camera x 0,
    // initialZoom 1 and zoom 2, global 320 gives (320 + 320) / 2 = 320, while global 0 gives 160.
    // At the initial zoom the term is 0.
    point->set_x(((camera->zoom - camera->initialZoom) * (camera->width * 0.5) + (_globalScreenX - camera->x)) / camera->zoom);
    point->set_y(((camera->zoom - camera->initialZoom) * (camera->height * 0.5) + (_globalScreenY - camera->y)) / camera->zoom);
    return point;
}

rt::Ref<FlxPoint> FlxPointer::getWorldPosition(rt::Ref<FlxCamera> camera, rt::Ref<FlxPoint> point) {
    camera = cameraOrMain(camera);
    point = pointOrFresh(point);
    auto& cached = _cachedPoint;
    getScreenPosition(camera, cached);
    // Read the cached point before writing: the point given may be the cached point itself.
    double worldX = cached->x + camera->scroll->x;
    double worldY = cached->y + camera->scroll->y;
    point->set_x(worldX);
    point->set_y(worldY);
    return point;
}

rt::Ref<FlxPoint> FlxPointer::getPositionInCameraView(rt::Ref<FlxCamera> camera, rt::Ref<FlxPoint> point) {
    camera = cameraOrMain(camera);
    point = pointOrFresh(point);
    // Uses the camera's view offset in place of the centre term, and leaves the scroll out.
    point->set_x((_globalScreenX - camera->x) / camera->zoom + camera->viewOffsetX);
    point->set_y((_globalScreenY - camera->y) / camera->zoom + camera->viewOffsetY);
    return point;
}

rt::Ref<FlxPoint> FlxPointer::getPosition(rt::Ref<FlxPoint> point) {
    point = pointOrFresh(point);
    point->set(x, y);
    return point;
}

bool FlxPointer::overlaps(const rt::Ref<FlxBasic>& target, const rt::Ref<FlxCamera>& camera) {
    bool result = false;
    // A group is walked through recursive calls, so nested groups count too; an empty one gives
    // false.
    if (auto group = group::FlxTypedGroupBase::resolveGroup(target)) {
        // Every existing member is tested, even after a hit.
        rt::Int length = group->memberCount();
        for (rt::Int i = 0; i < length; i++) {
            auto member = group->memberAt(i);
            if (member && member->exists && overlaps(member, camera)) result = true;
        }
        return result;
    }
    auto object = rt::cast<FlxObject>(target);
    if (!object) return false;
    auto& cached = _cachedPoint;
    // Filled just before use, as the scratch point is shared. It holds x and y from the last
    // updatePositions, not a position worked out for the given camera.
    getPosition(cached);
    return object->overlapsPoint(cached, true, camera);
}

void FlxPointer::updatePositions() {
    auto& cached = _cachedPoint;
    getScreenPosition(FlxG::camera, cached);
    screenX = rt::num::toInt(cached->x);
    screenY = rt::num::toInt(cached->y);
    // The screen values had to be read first, because this call overwrites the scratch point. It
    // starts again from the global position, so the rounding of screenX and screenY does not carry
    // over.
    getWorldPosition(FlxG::camera, cached);
    x = rt::num::toInt(cached->x);
    y = rt::num::toInt(cached->y);
}

void FlxPointer::setGlobalScreenPositionUnsafe(double newX, double newY) {
    storeGlobalScreenPosition(newX, newY);
    // Runs even when the store kept the old position, so a camera that has moved is still taken
    // into account.
    updatePositions();
}

void FlxPointer::storeGlobalScreenPosition(double gameX, double gameY) {
    auto& scale = FlxG::scaleMode->scale;
    // Both parts are tested before either is written, so a new x is never paired with an old y. At
    // scale 1.5, a gameX of 300 is stored as 200.
    if (!usableScale(scale->x) || !usableScale(scale->y)) return;
    _globalScreenX = rt::num::toInt(gameX / scale->x);
    _globalScreenY = rt::num::toInt(gameY / scale->y);
}

std::string FlxPointer::toString() {
    return util::FlxStringUtil::getDebugString({util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y)});
}

}  // namespace zazovu::input

using zazovu::input::FlxPointer;

RT_REGISTER(zazovu::input::FlxPointer, "zazovu.input.FlxPointer", rt::Object) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, screenX);
    RT_FIELD(c, screenY);
    RT_FIELD(c, _globalScreenX);
    RT_FIELD(c, _globalScreenY);
    RT_STATIC(c, _cachedPoint);
    RT_METHOD(c, getScreenPosition);
    RT_METHOD(c, getWorldPosition);
    RT_METHOD(c, getPositionInCameraView);
    RT_METHOD(c, getPosition);
    RT_METHOD(c, overlaps);
    RT_METHOD(c, updatePositions);
    RT_METHOD(c, setGlobalScreenPositionUnsafe);
    RT_METHOD(c, toString);
}
