#pragma once
#include <string>

#include "runtime/Reflect.h"

namespace zazovu {
class FlxBasic;
class FlxCamera;
namespace math {
class FlxPoint;
}
}  // namespace zazovu

namespace zazovu::input {

// One pointer (the mouse or a touch) in game pixels: its global screen position, written by
// its owner, and from it the screen and world positions in the main camera as of the last
// updatePositions, or in any camera on request.
class FlxPointer : public rt::Object {
    RT_CLASS(FlxPointer)
public:
    rt::Int x = 0;
    rt::Int y = 0;
    rt::Int screenX = 0;
    rt::Int screenY = 0;
    rt::Int _globalScreenX = 0;
    rt::Int _globalScreenY = 0;

    // Shared scratch point of every pointer (main thread only); made outside the pool.
    static rt::Ref<math::FlxPoint> _cachedPoint;

    void construct() {}

    // A null camera is the main one; a null point is a fresh pooled point, the caller's to put back.
    rt::Ref<math::FlxPoint> getScreenPosition(rt::Ref<FlxCamera> camera = nullptr, rt::Ref<math::FlxPoint> point = nullptr);
    rt::Ref<math::FlxPoint> getWorldPosition(rt::Ref<FlxCamera> camera = nullptr, rt::Ref<math::FlxPoint> point = nullptr);
    rt::Ref<math::FlxPoint> getPositionInCameraView(rt::Ref<FlxCamera> camera = nullptr, rt::Ref<math::FlxPoint> point = nullptr);
    rt::Ref<math::FlxPoint> getPosition(rt::Ref<math::FlxPoint> point = nullptr);
    // Over the object, or over any existing member of the group, at any depth.
    bool overlaps(const rt::Ref<FlxBasic>& target, const rt::Ref<FlxCamera>& camera = nullptr);
    void updatePositions();
    void setGlobalScreenPositionUnsafe(double x, double y);
    std::string toString() override;

protected:
    // The global screen position from coordinates inside the game object, divided by the scale
    // mode's scale. While the scale has a zero or non-finite component (a stage of zero size,
    // as when the window is minimised) the last position is kept instead.
    void storeGlobalScreenPosition(double gameX, double gameY);
};

}  // namespace zazovu::input
