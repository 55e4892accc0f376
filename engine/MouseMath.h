#pragma once
// The distance, angle and steering helpers that aim at the mouse. They belong with FlxMath,
// FlxAngle and FlxVelocity (by name they are members of those classes), but reading the mouse
// needs FlxG and the input layer, which engine/math/ stays below.
#include "engine/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/math/FlxVelocity.h"

namespace zazovu {

class MouseMath {
public:
    // The mouse's screen coordinates (0, 0 before the mouse exists).
    static void mouseScreenPosition(double& x, double& y);

    // True for a null rect; else whether the mouse (world or screen coordinates) is inside it.
    static bool mouseInFlxRect(bool useWorldCoords, const rt::Ref<math::FlxRect>& rect);

    template <class S>
    static rt::Int distanceToMouse(const rt::Ref<S>& sprite) {
        double mx, my;
        mouseScreenPosition(mx, my);
        return rt::num::toInt(math::FlxMath::vectorLength(math::FlxMath::originX(*sprite) - mx, math::FlxMath::originY(*sprite) - my));
    }
    template <class S>
    static bool isDistanceToMouseWithin(const rt::Ref<S>& sprite, double distance, bool includeEqual = false) {
        double mx, my;
        mouseScreenPosition(mx, my);
        return math::FlxMath::within(math::FlxMath::originX(*sprite) - mx, math::FlxMath::originY(*sprite) - my, distance, includeEqual);
    }

    // 0 for a null object, without reading the mouse.
    template <class O>
    static double angleBetweenMouse(const rt::Ref<O>& object, bool asDegrees = false) {
        if (!object) return 0;
        rt::Ref<math::FlxPoint> p = object->getScreenPosition();
        double mx, my;
        mouseScreenPosition(mx, my);
        double dx = mx - p->x, dy = my - p->y;
        p->put();
        double radians = std::atan2(dy, dx);
        return asDegrees ? radians * math::FlxAngle::get_TO_DEG() : radians;
    }

    // The mouse is read as a touch is, by its screen position; without a mouse nothing changes.
    template <class S>
    static void moveTowardsMouse(const rt::Ref<S>& source, double speed = 60, rt::Int maxTime = 0) {
        if (FlxG::mouse) math::FlxVelocity::moveTowardsTouch(source, FlxG::mouse, speed, maxTime);
    }
    template <class S>
    static void accelerateTowardsMouse(const rt::Ref<S>& source, double acceleration, double maxSpeed) {
        if (FlxG::mouse) math::FlxVelocity::accelerateTowardsTouch(source, FlxG::mouse, acceleration, maxSpeed);
    }
};

}  // namespace zazovu
