/*
 * Moves a camera's scroll so that its target stays in view, and keeps the scroll within optional
 * bounds. follow picks a dead zone, a rectangle in view coordinates in which the target may move
 * freely. On each call, updateFollow works out the wanted position in _scrollTarget and brings
 * scroll to it at once or by a fraction; without a dead zone it centres the view directly.
 * updateScroll is a separate step that limits scroll itself, so it has to run after the following
 * for the bounds to hold.
 */
#include <algorithm>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace zazovu {

using math::FlxPoint;
using math::FlxRect;

std::string toString(FlxCameraFollowStyle style) { return "FlxCameraFollowStyle." + rt::enumName(style); }

// The lerp that means "arrive in one update": 1 at 60 updates per second, 0.5 at 120.
rt::Float FlxCamera::maxFollowLerp() { return 60.0 / FlxG::updateFramerate; }

rt::Ref<FlxPoint> FlxCamera::takePooledPoint() { return FlxPoint::get(); }

void FlxCamera::follow(const rt::Ref<FlxObject>& Target, std::optional<FlxCameraFollowStyle> Style, std::optional<rt::Float> Lerp) {
    auto chosen = Style.value_or(FlxCameraFollowStyle::LOCKON);
    style = chosen;
    target = Target;
    // With no lerp given the maximum is used, so the camera does not ease.
    set_followLerp(Lerp.value_or(maxFollowLerp()));
    // Forgetting the old position keeps the distance between the previous target and the new one
    // from counting as motion in the lead.
    _lastTargetPosition = nullptr;

    // Held as doubles so the divisions below keep their fractions.
    const double W = width, H = height;
    switch (chosen) {
        case FlxCameraFollowStyle::LOCKON: {
            double w = 0, h = 0;
            if (target) {
                w = target->get_width();
                h = target->get_height();
            }
            // The zone is as large as the target, so any movement moves the view. It is raised by
            // a quarter of the target's height: a 32 by 32 target in a 640 by 480 view gives x 304
            // and y 224 - 8 = 216. The size is read once, so a target that is resized later needs
            // another call to follow.
            deadzone = FlxRect::get((W - w) / 2, (H - h) / 2 - h * 0.25, w, h);
            break;
        }
        case FlxCameraFollowStyle::PLATFORMER: {
            // A 640 by 480 view gives a zone 80 wide and 160 high at (280, 120).
            double w = W / 8, h = H / 3;
            deadzone = FlxRect::get((W - w) / 2, (H - h) / 2 - h * 0.25, w, h);
            break;
        }
        case FlxCameraFollowStyle::TOPDOWN:
        case FlxCameraFollowStyle::TOPDOWN_TIGHT: {
            // The square is sized by the longer side of the view: 640 by 480 gives 160 for TOPDOWN
            // and 80 for TOPDOWN_TIGHT.
            double s = std::max(W, H) * (chosen == FlxCameraFollowStyle::TOPDOWN ? 0.25 : 0.125);
            deadzone = FlxRect::get((W - s) / 2, (H - s) / 2, s, s);
            break;
        }
        case FlxCameraFollowStyle::SCREEN_BY_SCREEN:
            // updateFollow does not read these numbers in this style, but the rectangle must
            // exist, since a null dead zone selects centring.
            deadzone = FlxRect::get(0, 0, W, H);
            break;
        case FlxCameraFollowStyle::NO_DEAD_ZONE:
            deadzone = nullptr;
            break;
    }
}

rt::Float FlxCamera::set_followLerp(rt::Float value) {
    // The limit is computed at the time of the call; a later change of updateFramerate does not
    // touch the stored value.
    followLerp = std::clamp(value, 0.0, maxFollowLerp());
    return followLerp;
}

void FlxCamera::updateFollow() {
    if (!target) return;
    // This path writes scroll through focusOn and returns, so neither the lead nor the lerp
    // applies.
    if (!deadzone) {
        target->getMidpoint(_point);
        _point->addPoint(targetOffset);
        focusOn(_point);
        return;
    }

    const double tx = target->x + targetOffset->x;
    const double ty = target->y + targetOffset->y;
    if (style == FlxCameraFollowStyle::SCREEN_BY_SCREEN) {
        // The view moves by whole screens: with scroll 0 and width 640, a target at 640 adds 640.
        // The near edge belongs to the current screen and the far edge to the next one.
        if (tx >= scroll->x + width)
            _scrollTarget->set_x(_scrollTarget->x + width);
        else if (tx < scroll->x)
            _scrollTarget->set_x(_scrollTarget->x - width);
        if (ty >= scroll->y + height)
            _scrollTarget->set_y(_scrollTarget->y + height);
        else if (ty < scroll->y)
            _scrollTarget->set_y(_scrollTarget->y - height);
    } else {
        // The two edges are the highest and lowest scroll that keep the target inside the zone.
        // For a zone at 280, 80 wide, and a target at 500, 32 wide, they are 500 - 280 = 220 and
        // 532 - 360 = 172. A value between them is left alone. The lower limit is tested last, so
        // it wins when the target is wider than the zone.
        double edge = tx - deadzone->x;
        if (_scrollTarget->x > edge) _scrollTarget->set_x(edge);
        edge = tx + target->get_width() - deadzone->x - deadzone->width;
        if (_scrollTarget->x < edge) _scrollTarget->set_x(edge);

        edge = ty - deadzone->y;
        if (_scrollTarget->y > edge) _scrollTarget->set_y(edge);
        edge = ty + target->get_height() - deadzone->y - deadzone->height;
        if (_scrollTarget->y < edge) _scrollTarget->set_y(edge);
    }

    // The lead follows the sprite's raw motion since the previous update.
    if (std::dynamic_pointer_cast<FlxSprite>(target)) {
        // On the first update the last position equals the current one, which makes the lead zero.
        if (!_lastTargetPosition) _lastTargetPosition = FlxPoint::get(target->x, target->y);
        _scrollTarget->set_x(_scrollTarget->x + (target->x - _lastTargetPosition->x) * followLead->x);
        _scrollTarget->set_y(_scrollTarget->y + (target->y - _lastTargetPosition->y) * followLead->y);
        _lastTargetPosition->set(target->x, target->y);
    }

    // A fixed fraction per update, whatever the frame's elapsed time.
    if (followLerp >= maxFollowLerp()) {
        scroll->copyFrom(_scrollTarget);
    } else {
        // Undoes the framerate scaling of the limit: a lerp of 0.25 at 120 updates per second
        // gives 0.5, so half of the remaining distance is covered.
        const double fraction = followLerp * FlxG::updateFramerate / 60.0;
        scroll->set_x(scroll->x + (_scrollTarget->x - scroll->x) * fraction);
        scroll->set_y(scroll->y + (_scrollTarget->y - scroll->y) * fraction);
    }
}

void FlxCamera::updateScroll() {
    if (!scroll) return;
    // Zooming around the centre changes how much of the width is seen. At twice the initial zoom,
    // a 640 wide view shows 320, hiding 160 on each side, and growX = 640 * 1 / 4 = 160 lets
    // scroll pass the bounds by that much. Below the initial zoom the value is negative and
    // tightens them.
    const double r = zoom / FlxG::initialZoom;
    const double growX = width * (r - 1) / (2 * r);
    const double growY = height * (r - 1) / (2 * r);

    double sx = scroll->x, sy = scroll->y;
    // The upper bound goes last, so it wins when the range is narrower than the view.
    if (minScrollX && sx < *minScrollX - growX) sx = *minScrollX - growX;
    if (maxScrollX && sx > *maxScrollX + growX - width) sx = *maxScrollX + growX - width;
    if (minScrollY && sy < *minScrollY - growY) sy = *minScrollY - growY;
    if (maxScrollY && sy > *maxScrollY + growY - height) sy = *maxScrollY + growY - height;
    scroll->set_x(sx);
    scroll->set_y(sy);
}

void FlxCamera::setScrollBounds(std::optional<rt::Float> MinX, std::optional<rt::Float> MaxX, std::optional<rt::Float> MinY,
                                std::optional<rt::Float> MaxY) {
    // All four bounds are replaced together; an empty one leaves its side open. The new limits act
    // on scroll at once.
    minScrollX = MinX;
    maxScrollX = MaxX;
    minScrollY = MinY;
    maxScrollY = MaxY;
    updateScroll();
}

void FlxCamera::setScrollBoundsRect(rt::Float X, rt::Float Y, rt::Float Width, rt::Float Height, bool UpdateWorld) {
    if (UpdateWorld && FlxG::worldBounds) FlxG::worldBounds->set(X, Y, Width, Height);
    // Sizes become far edges: X 100 with Width 800 gives a maximum of 900.
    setScrollBounds(X, X + Width, Y, Y + Height);
}

void FlxCamera::focusOn(const rt::Ref<FlxPoint>& point) {
    if (!point) rt::fail("FlxCamera.focusOn: a required argument is null");
    // In a 640 by 480 view, the point (1000, 500) gives a scroll of (680, 260).
    if (scroll) scroll->set(point->x - width * 0.5, point->y - height * 0.5);
    point->putWeak();
}

void FlxCamera::snapToTarget() {
    updateFollow();
    if (scroll) scroll->set(_scrollTarget->x, _scrollTarget->y);  // a destroyed camera has no scroll
}

rt::Ref<FlxCamera> FlxCamera::copyFrom(const rt::Ref<FlxCamera>& Camera) {
    if (!Camera) rt::fail("FlxCamera.copyFrom: a required argument is null");
    // This also clamps the current scroll to the copied bounds. Style, lerp, lead and target
    // offset are not copied.
    setScrollBounds(Camera->minScrollX, Camera->maxScrollX, Camera->minScrollY, Camera->maxScrollY);
    target = Camera->target;
    if (target) {
        if (!Camera->deadzone) {
            deadzone = nullptr;
        } else {
            if (!deadzone) deadzone = FlxRect::get();
            auto from = Camera->deadzone;
            // Only the numbers are copied, so the two cameras do not come to share one rectangle.
            deadzone->set(from->x, from->y, from->width, from->height);
            from->putWeak();
        }
    }
    return self<FlxCamera>();
}

void FlxCamera::describeFollow(rt::ClassBuilder<FlxCamera>& c) {
    using Args = const std::vector<rt::Dynamic>&;
    // A missing argument reads as null and then becomes an empty optional, so a call by name with
    // two values sets the X bounds and opens the Y bounds.
    auto arg = [](Args args, size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
    auto optionalFloat = [arg](Args args, size_t i) -> std::optional<rt::Float> {
        auto v = arg(args, i);
        if (v.isNull()) return std::nullopt;
        return v.asFloat();
    };

    c.field("style", &FlxCamera::style);
    c.field("target", &FlxCamera::target);
    c.field("targetOffset", &FlxCamera::targetOffset);
    c.property("followLerp", &FlxCamera::followLerp, nullptr, &FlxCamera::set_followLerp);
    c.field("deadzone", &FlxCamera::deadzone);
    c.field("minScrollX", &FlxCamera::minScrollX);
    c.field("maxScrollX", &FlxCamera::maxScrollX);
    c.field("minScrollY", &FlxCamera::minScrollY);
    c.field("maxScrollY", &FlxCamera::maxScrollY);
    c.field("followLead", &FlxCamera::followLead);
    c.field("_scrollTarget", &FlxCamera::_scrollTarget);
    c.field("_lastTargetPosition", &FlxCamera::_lastTargetPosition);
    c.field("_point", &FlxCamera::_point);

    c.method("copyFrom", &FlxCamera::copyFrom);
    c.method("focusOn", &FlxCamera::focusOn);
    RT_METHOD(c, follow);
    c.method("setScrollBounds", std::function<rt::Dynamic(FlxCamera&, Args)>([optionalFloat](FlxCamera& cam, Args args) {
                 cam.setScrollBounds(optionalFloat(args, 0), optionalFloat(args, 1), optionalFloat(args, 2), optionalFloat(args, 3));
                 return rt::Dynamic();
             }));
    RT_METHOD(c, setScrollBoundsRect);
    c.method("set_followLerp", &FlxCamera::set_followLerp);
    c.method("snapToTarget", &FlxCamera::snapToTarget);
    c.method("updateFollow", &FlxCamera::updateFollow);
    c.method("updateScroll", &FlxCamera::updateScroll);
}

}  // namespace zazovu

RT_REGISTER_ENUM(zazovu::FlxCameraFollowStyle)
