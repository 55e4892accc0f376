/*
 * Moves a rectangular object through the world, tests it for overlap and pushes colliding pairs
 * apart. Each update saves the position in `last` before path and motion change it, and the
 * separation code takes position minus `last` as the frame's movement, so pairs must be separated
 * after both objects have updated. Contacts found there are added to `touching`, which the next
 * update moves to `wasTouching` and clears. Groups are tested member by member through callbacks,
 * and a tilemap takes over the question when one of the pair is a tilemap. `_point`, `_rect` and
 * the two static rectangles are scratch space that later calls overwrite.
 */
#include "engine/FlxObject.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/group/FlxTypedGroupBase.h"
#include "engine/math/FlxVelocity.h"
#include "engine/path/FlxPath.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace zazovu {

using math::FlxPoint;
using math::FlxRect;
using rt::Float;
using rt::Ref;

namespace {

// Compared with `zazovuType`, which initVars sets to 1 for a plain object.
constexpr rt::Int TILEMAP_TYPE = 3;

// ---- Camera services --------------------------------------------------------------------
// A missing camera reads as one with no scroll, a view of the whole game and no transform.
Float cameraScrollX(const FlxCamera* camera) { return camera && camera->scroll ? camera->scroll->x : 0; }
Float cameraScrollY(const FlxCamera* camera) { return camera && camera->scroll ? camera->scroll->y : 0; }
struct View {
    Float left, top, right, bottom;
};
View cameraView(const FlxCamera* camera) {
    // The fields named width and height serve here as the right and bottom edges of the view, not
    // as sizes to add to left and top.
    if (camera) return {camera->viewOffsetX, camera->viewOffsetY, camera->viewOffsetWidth, camera->viewOffsetHeight};
    return {0, 0, static_cast<Float>(FlxG::width), static_cast<Float>(FlxG::height)};
}
Ref<FlxRect> cameraTransformRect(FlxCamera* camera, const Ref<FlxRect>& rect) { return camera ? camera->transformRect(rect) : rect; }
bool cameraPixelPerfectRender(const FlxCamera* camera) { return camera && camera->pixelPerfectRender; }

// The main camera may itself be null before the game has one, so callers go on passing the result
// through the null-tolerant helpers above.
Ref<FlxCamera> orMainCamera(const Ref<FlxCamera>& camera) { return camera ? camera : FlxG::camera; }

// ---- Tilemap hand-off -----------------------------------------------------------------
// A tilemap answers this by name, so that this file needs no tilemap class; one without it
// fails as the tilemap base does.
rt::Dynamic callTilemap(FlxBasic& tilemap, const std::vector<rt::Dynamic>& args) {
    rt::Dynamic member = tilemap.getFieldByName("overlapsWithCallback");
    if (!member.isFunction()) rt::fail("overlapsWithCallback must be implemented");
    return member(args);
}

using PairOperation = bool (*)(Ref<FlxObject>, Ref<FlxObject>);

// When either object is a tilemap the tilemap runs the operation against the other object.
std::optional<bool> handOffToTilemap(const Ref<FlxObject>& object1, const Ref<FlxObject>& object2, PairOperation operation) {
    // If both objects are tilemaps, the first one runs the operation and the second is handed to
    // it as the other object.
    bool first = object1->zazovuType == TILEMAP_TYPE;
    // An empty result means that neither object is a tilemap and the caller must do the work
    // itself; false means that the tilemap answered no.
    if (!first && object2->zazovuType != TILEMAP_TYPE) return std::nullopt;
    const Ref<FlxObject>& tilemap = first ? object1 : object2;
    const Ref<FlxObject>& other = first ? object2 : object1;
    // The callback captures just the function pointer, so it holds no reference to either object.
    // A missing or null argument counts as no contact.
    rt::Dynamic callback = rt::Dynamic::function([operation](const std::vector<rt::Dynamic>& args) -> rt::Dynamic {
        auto a = args.size() > 0 ? rt::fromDynamic<Ref<FlxObject>>(args[0]) : nullptr;
        auto b = args.size() > 1 ? rt::fromDynamic<Ref<FlxObject>>(args[1]) : nullptr;
        if (!a || !b) return false;
        return operation(a, b);
    });
    // The third argument is true when the tilemap was object2, which tells it that the pair
    // arrives swapped. Order matters to the operations: separateX subtracts the overlap from
    // object1 and adds it to object2.
    return callTilemap(*tilemap, {rt::Dynamic(other), callback, rt::Dynamic(!first), rt::Dynamic()}).asBool();
}

// Edges that merely meet do not overlap: a box from 0 to 10 and one starting at 10 fail the test,
// because 10 > 10 is false. Objects that were just pushed apart therefore no longer count as
// overlapping.
bool strictOverlap(Float ax, Float ay, Float aw, Float ah, Float bx, Float by, Float bw, Float bh) {
    return bx + bw > ax && ax + aw > bx && by + bh > ay && ay + ah > by;
}

bool strictOverlap(const FlxRect& a, const FlxRect& b) { return strictOverlap(a.x, a.y, a.width, a.height, b.x, b.y, b.width, b.height); }

// Zero counts as negative. That does no harm in the momentum exchange, where the root it
// multiplies is zero as well.
Float signOf(Float v) { return v > 0 ? 1.0 : -1.0; }

struct Exchange {
    Float v1, v2;
};
// The momentum exchange of two movable objects along one axis.
Exchange exchange(Float u1, Float u2, Float m1, Float m2, Float e1, Float e2) {
    // Each k is the speed an object would have if it took over the other's kinetic energy, and
    // elasticity scales how far the result departs from their average. With equal masses, speeds
    // 100 and 0 give k1 = 0 and k2 = 100, average 50: elasticity 0 leaves both at 50, elasticity 1
    // swaps them to 0 and 100. Both masses are divisors, so they must be positive.
    Float k1 = std::sqrt(u2 * u2 * m2 / m1) * signOf(u2);
    Float k2 = std::sqrt(u1 * u1 * m1 / m2) * signOf(u1);
    Float average = (k1 + k2) * 0.5;
    k1 -= average;
    k2 -= average;
    return {average + k1 * e1, average + k2 * e2};
}

}  // namespace

// ---- construction and life ---------------------------------------------------------------

const Ref<FlxRect>& FlxObject::get__firstSeparateFlxRect() {
    // Taken from the pool on first use and then shared by every pair tested, so its contents last
    // only until the next overlap computation.
    if (!_firstSeparateFlxRect) _firstSeparateFlxRect = FlxRect::get();
    return _firstSeparateFlxRect;
}

const Ref<FlxRect>& FlxObject::get__secondSeparateFlxRect() {
    // A second rectangle is needed because the overlap computations compare two swept boxes at
    // once.
    if (!_secondSeparateFlxRect) _secondSeparateFlxRect = FlxRect::get();
    return _secondSeparateFlxRect;
}

void FlxObject::construct(Float x_, Float y_, Float width_, Float height_) {
    // With `_rectWhenUsed` set, the rectangle is left out here and the first get__rect call takes
    // it from the pool.
    if (!_rectWhenUsed) _rect = FlxRect::get();
    _point.defer(0, 0);
    FlxBasic::construct();
    set_x(x_);
    set_y(y_);
    set_width(width_);
    set_height(height_);
    // Must follow the position setters, because it copies x and y into `last`. Run earlier, an
    // object built at x = 50 would look as if it had moved there from its old position.
    initVars();
}

void FlxObject::initVars() {
    zazovuType = 1;
    last.defer(x, y);
    scrollFactor.defer(1, 1);
    pixelPerfectPosition = defaultPixelPerfectPosition;
    initMotionVars();
}

void FlxObject::initMotionVars() {
    velocity.defer(0, 0);
    acceleration.defer(0, 0);
    drag.defer(0, 0);
    maxVelocity.defer(10000, 10000);
}

void FlxObject::destroy() {
    FlxBasic::destroy();
    // Storing the result of put drops the reference along with the point, which is how update,
    // updateMotion, reset and the separation code recognise a destroyed object.
    velocity = util::FlxDestroyUtil::put(velocity);
    acceleration = util::FlxDestroyUtil::put(acceleration);
    drag = util::FlxDestroyUtil::put(drag);
    maxVelocity = util::FlxDestroyUtil::put(maxVelocity);
    scrollFactor = util::FlxDestroyUtil::put(scrollFactor);
    last = util::FlxDestroyUtil::put(last);
    _point = util::FlxDestroyUtil::put(_point);
    _rect = util::FlxDestroyUtil::put(_rect);
    // Without this a later get__rect would take a fresh rectangle from the pool for an object that
    // is already gone.
    _rectWhenUsed = false;
}

Ref<FlxRect> FlxObject::get__rect() {
    // After destroy both conditions fail and the result is null, so a caller that may run late has
    // to check it, as getBoundingBox does.
    if (!_rect && _rectWhenUsed) {
        _rectWhenUsed = false;
        _rect = FlxRect::get();
    }
    return _rect;
}

Ref<FlxRect> FlxObject::set__rect(const Ref<FlxRect>& value) {
    // An explicit value ends the delayed creation, even when it is null; otherwise the next read
    // would replace that null with a pooled rectangle.
    _rectWhenUsed = false;
    return _rect = value;
}

void FlxObject::update(Float elapsed) {
    // A destroyed object has given its points back; a late update does nothing.
    if (!last || !velocity) return;
    // Has to come before the path and the motion, or their movement would be missing from x -
    // last.x and the collision code would see an object at rest.
    last.assign(x, y);
    // The path goes before updateMotion, so a velocity it sets already moves the object in this
    // frame.
    if (path && path->active) path->update(elapsed);
    if (moves) updateMotion(elapsed);
    // Contacts recorded after this update stay readable until the next one. Keeping the previous
    // set is what lets justTouched tell a new contact from a lasting one.
    wasTouching = touching;
    touching = NONE;
}

void FlxObject::updateMotion(Float elapsed) {
    // One missing point skips the whole step, rotation included.
    if (!velocity || !acceleration || !drag || !maxVelocity) return;
    // Half of each velocity change before the move and half after: a midpoint step.
    Float delta = 0.5 * (math::FlxVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, elapsed) -
                         angularVelocity);
    // If computeVelocity raises the speed from 0 to 10 over 0.1 seconds, delta is 5: the angle
    // advances by 5 * 0.1 = 0.5 and the speed still ends at 10.
    angularVelocity += delta;
    set_angle(angle + angularVelocity * elapsed);
    angularVelocity += delta;

    // One axis (0: x, 1: y). With plain setters the velocity's first store is read back by the
    // next line alone, so the value is kept in a local and stored once; a point with setters of
    // its own gets both stores. The y axis is read after set_x, which a subclass may have hooked.
    auto stepAxis = [&](int axis) __attribute__((always_inline))->Float {
        const double push = acceleration.coordinates()[axis], slow = drag.coordinates()[axis];
        const double max = maxVelocity.coordinates()[axis];
        if (double* plain = velocity.plainCoordinates()) {
            double speed = plain[axis];
            const Float change = 0.5 * (math::FlxVelocity::computeVelocity(speed, push, slow, max, elapsed) - speed);
            speed += change;
            plain[axis] = speed + change;
            // `speed` is still the midpoint value here; the full new speed has already gone into
            // the point.
            return speed * elapsed;
        }
        FlxPoint& v = *velocity;
        // Read afresh after every store, because a point with its own setters may keep a value
        // other than the one it was given.
        auto speed = [&] { return axis == 0 ? v.x : v.y; };
        auto store = [&](double value) { axis == 0 ? v.storeX(value) : v.storeY(value); };
        const Float change = 0.5 * (math::FlxVelocity::computeVelocity(speed(), push, slow, max, elapsed) - speed());
        store(speed() + change);
        const Float step = speed() * elapsed;
        store(speed() + change);
        return step;
    };
    const Float stepX = stepAxis(0);
    set_x(x + stepX);
    const Float stepY = stepAxis(1);
    set_y(y + stepY);
}

// ---- position helpers ----------------------------------------------------------------------

Ref<FlxPoint> FlxObject::getScreenPosition(const Ref<FlxPoint>& point, const Ref<FlxCamera>& camera) {
    const FlxCamera* shown = camera ? camera.get() : FlxG::camera.get();
    if (point) {
        placeOnScreen(*point, shown);
        return point;
    }
    // A point made here comes from the pool and belongs to the caller, who should put it back when
    // done, as overlaps does.
    Ref<FlxPoint> made = FlxPoint::get();
    placeOnScreen(*made, shown);
    return made;
}

namespace {
// These overloads give placeOn one way to read both kinds of point, one with plain fields and one
// with accessor functions.
double readX(const FlxPoint& point) { return point.x; }
double readY(const FlxPoint& point) { return point.y; }
double readX(const FlxObject::PointPart& point) { return point.x(); }
double readY(const FlxObject::PointPart& point) { return point.y(); }
}  // namespace

template <class P>
void FlxObject::placeOn(P& point, const FlxCamera* camera) {
    if (!camera) camera = FlxG::camera.get();
    point.assign(x, y);
    // Snapping happens before the scroll is subtracted, so a fractional scroll still shows: x =
    // 10.7 with scroll 0.5 gives 10 - 0.5 = 9.5.
    if (pixelPerfectPosition) {
        point.storeX(rt::num::toInt(std::floor(readX(point))));
        point.storeY(rt::num::toInt(std::floor(readY(point))));
    }
    // A destroyed object has no scroll factor left and is placed as if it were 1.
    Float factorX = scrollFactor ? scrollFactor.x() : 1, factorY = scrollFactor ? scrollFactor.y() : 1;
    // The factor scales how much of the camera's scroll applies: at x = 80 with scroll 100, factor
    // 1 gives -20, factor 0.5 gives 30, and factor 0 pins the object at 80.
    point.storeX(readX(point) - cameraScrollX(camera) * factorX);
    point.storeY(readY(point) - cameraScrollY(camera) * factorY);
}

void FlxObject::placeOnScreen(FlxPoint& point, const FlxCamera* camera) { placeOn(point, camera); }
void FlxObject::placeOnScreen(PointPart& point, const FlxCamera* camera) { placeOn(point, camera); }

Ref<FlxPoint> FlxObject::getPosition(Ref<FlxPoint> point) {
    // Here and in the two getters below, a result that was not passed in comes from the pool and
    // is the caller's to return.
    if (!point) point = FlxPoint::get();
    return point->set(x, y);
}

Ref<FlxPoint> FlxObject::getMidpoint(Ref<FlxPoint> point) {
    if (!point) point = FlxPoint::get();
    return point->set(x + get_width() * 0.5, y + get_height() * 0.5);
}

Ref<FlxRect> FlxObject::getHitbox(Ref<FlxRect> rect) {
    if (!rect) rect = FlxRect::get();
    return rect->set(x, y, get_width(), get_height());
}

Ref<FlxRect> FlxObject::getBoundingBox(Ref<FlxCamera> camera) {
    // The screen position is written through scratchPoint() into `_point`, which is read just
    // below; any other screen-space call on this object overwrites it.
    getScreenPosition(scratchPoint(), camera);
    if (!get__rect()) _rect = FlxRect::get();  // handed back by destroy
    _rect->set(_point.x(), _point.y(), get_width(), get_height());
    _rect = cameraTransformRect(camera.get(), _rect);
    if (isPixelPerfectRender(camera)) _rect->floor();
    // This is the object's own rectangle, not a copy. The next call changes it, so a caller that
    // needs the values for longer must copy them and must not put it back in the pool.
    return _rect;
}

bool FlxObject::isOnScreen(const Ref<FlxCamera>& given) {
    const Ref<FlxCamera>& camera = given ? given : FlxG::camera;
    getScreenPosition(scratchPoint(), camera);
    View view = cameraView(camera.get());
    // An object that only touches the border is off screen: with the view's left at 0, x = -32 and
    // width 32 give 0 > 0, which is false.
    return _point.x() + get_width() > view.left && view.right > _point.x() && _point.y() + get_height() > view.top &&
           view.bottom > _point.y();
}

bool FlxObject::inWorldBounds() {
    const Ref<FlxRect>& w = FlxG::worldBounds;
    // Before the facade has made its world bounds there is no edge to fall off.
    if (!w) return true;
    return x + get_width() > w->x && w->x + w->width > x && y + get_height() > w->y && w->y + w->height > y;
}

bool FlxObject::isPixelPerfectRender(Ref<FlxCamera> camera) {
    // The object's own setting wins as soon as it has been given, false included; only an unset
    // value asks the camera.
    if (pixelPerfectRender) return *pixelPerfectRender;
    return cameraPixelPerfectRender(camera ? camera.get() : FlxG::camera.get());
}

// The direction may combine several sides, and contact on one of them is enough.
bool FlxObject::isTouching(rt::Int direction) { return (touching & direction) > 0; }

// With combined sides, a contact in the previous frame on any one of them makes the answer false,
// even if another side is newly touched.
bool FlxObject::justTouched(rt::Int direction) { return (touching & direction) > 0 && (wasTouching & direction) <= 0; }

void FlxObject::hurt(Float damage) {
    // Negative damage raises health. Every further hit that leaves it at or below zero calls kill
    // again.
    health -= damage;
    if (health <= 0) kill();
}

void FlxObject::reset(Float x_, Float y_) {
    touching = NONE;
    wasTouching = NONE;
    setPosition(x_, y_);
    // Moves `last` along with the object so that the jump does not count as movement. Otherwise a
    // reset from 0 to 500 would sweep a box 500 wider than the object through the next collision
    // test.
    if (last) last.assign(x, y);
    // Only velocity is cleared; acceleration, drag, angular motion and health keep their values
    // through a reset.
    if (velocity) velocity.assign(0, 0);
    revive();
}

void FlxObject::setPosition(Float x_, Float y_) {
    set_x(x_);
    set_y(y_);
}

void FlxObject::setSize(Float width_, Float height_) {
    set_width(width_);
    set_height(height_);
}

Ref<FlxObject> FlxObject::screenCenter(util::FlxAxes axes) {
    // Excluding Y rather than asking for X makes the combined value centre both axes. The middle
    // is that of the game size, without camera scroll: a 100 wide object in a 640 wide game lands
    // at x = 270.
    if (axes != util::FlxAxes::Y) set_x(FlxG::width * 0.5 - get_width() * 0.5);
    if (axes != util::FlxAxes::X) set_y(FlxG::height * 0.5 - get_height() * 0.5);
    return self<FlxObject>();
}

// ---- properties ------------------------------------------------------------------------------

Float FlxObject::set_x(Float value) { return x = value; }
// Motion, separation and reset go through these setters instead of writing the fields, so a
// subclass that overrides one also sees those moves. Code added here should do the same.
Float FlxObject::set_y(Float value) { return y = value; }
Float FlxObject::set_width(Float value) { return width = value; }
Float FlxObject::set_height(Float value) { return height = value; }
Float FlxObject::get_width() { return width; }
Float FlxObject::get_height() { return height; }
Float FlxObject::set_angle(Float value) { return angle = value; }
bool FlxObject::set_moves(bool value) { return moves = value; }
bool FlxObject::set_immovable(bool value) { return immovable = value; }

bool FlxObject::set_pixelPerfectRender(bool value) {
    // Stores a definite choice, so from here on the camera's setting no longer applies to this
    // object.
    pixelPerfectRender = value;
    return value;
}

// One open side is enough to be solid, so an object that collides only on top also reports true.
bool FlxObject::get_solid() { return (allowCollisions & ANY) > 0; }

bool FlxObject::set_solid(bool value) {
    // Overwrites all sides at once: setting solid to true on an object that collides only on top
    // opens the other three as well.
    set_allowCollisions(value ? ANY : NONE);
    return value;
}

rt::Int FlxObject::set_allowCollisions(rt::Int value) {
    allowCollisions = value;
    return value;
}

Ref<path::FlxPath> FlxObject::set_path(Ref<path::FlxPath> value) {
    // Giving the same path again must not detach and reattach it.
    if (path == value) return value;
    // Either side may be null: taking a path away, or giving one to an object without.
    if (path) path->set_object(nullptr);
    if (value) value->set_object(self<FlxObject>());
    path = value;
    return value;
}

std::string FlxObject::toString() {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString({
        LabelValuePair::weak("x", x),
        LabelValuePair::weak("y", y),
        LabelValuePair::weak("w", get_width()),
        LabelValuePair::weak("h", get_height()),
        LabelValuePair::weak("visible", visible),
        LabelValuePair::weak("velocity", rt::Dynamic(velocity.ref())),
    });
}

// ---- overlap tests ----------------------------------------------------------------------------

bool FlxObject::overlaps(Ref<FlxBasic> objectOrGroup, bool inScreenSpace, Ref<FlxCamera> camera) {
    if (!objectOrGroup) return false;
    if (auto group = group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
        // The callback holds a counted reference, which keeps this object alive while the group
        // walks its members.
        auto self_ = self<FlxObject>();
        // The zeros fill the position arguments of the shared callback form, which
        // overlapsCallback ignores.
        return group::FlxTypedGroupBase::overlaps(
            [self_](Ref<FlxBasic> member, Float x_, Float y_, bool screen, Ref<FlxCamera> cam) {
                return self_->overlapsCallback(member, x_, y_, screen, cam);
            },
            group, 0, 0, inScreenSpace, camera);
    }
    auto object = rt::cast<FlxObject>(objectOrGroup);
    if (!object) return false;
    // A tilemap answers with its own test, overriding this one (two tilemaps that both fall
    // back here compare rectangles instead of handing the question back and forth).
    bool handOff = object->zazovuType == TILEMAP_TYPE && zazovuType != TILEMAP_TYPE;
    // Swapping the two roles is harmless, because overlap is symmetric.
    if (handOff) return object->overlaps(self<FlxObject>(), inScreenSpace, camera);
    if (!inScreenSpace)
        return strictOverlap(x, y, get_width(), get_height(), object->x, object->y, object->get_width(), object->get_height());
    camera = orMainCamera(camera);
    // The other object needs a point of its own, since `_point` is about to hold this one's
    // position. It is pooled and goes back once the test is done.
    Ref<FlxPoint> a = object->getScreenPosition(nullptr, camera);
    getScreenPosition(scratchPoint(), camera);
    bool result = strictOverlap(_point.x(), _point.y(), get_width(), get_height(), a->x, a->y, object->get_width(), object->get_height());
    a->put();
    return result;
}

// Answers as if this object stood at (atX, atY), without moving it. Against a tilemap the offset
// is reversed: an object at x = 10 tested at 14, with the tilemap at 0, asks the tilemap about
// itself at -4.
bool FlxObject::overlapsAt(Float atX, Float atY, Ref<FlxBasic> objectOrGroup, bool inScreenSpace, Ref<FlxCamera> camera) {
    if (!objectOrGroup) return false;
    if (auto group = group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
        auto self_ = self<FlxObject>();
        return group::FlxTypedGroupBase::overlaps(
            [self_](Ref<FlxBasic> member, Float x_, Float y_, bool screen, Ref<FlxCamera> cam) {
                return self_->overlapsAtCallback(member, x_, y_, screen, cam);
            },
            group, atX, atY, inScreenSpace, camera);
    }
    auto object = rt::cast<FlxObject>(objectOrGroup);
    if (!object) return false;
    // The tilemap moves the opposite way, which is the same test as moving this object.
    if (object->zazovuType == TILEMAP_TYPE && zazovuType != TILEMAP_TYPE)
        return object->overlapsAt(object->x - (atX - x), object->y - (atY - y), self<FlxObject>(), inScreenSpace, camera);
    if (!inScreenSpace)
        return strictOverlap(atX, atY, get_width(), get_height(), object->x, object->y, object->get_width(), object->get_height());
    // Screen space too places this object at (X, Y): its screen position moves by the same
    // offset (in whole pixels when positions snap to pixels).
    camera = orMainCamera(camera);
    Ref<FlxPoint> a = object->getScreenPosition(nullptr, camera);
    getScreenPosition(scratchPoint(), camera);
    // Matches the snapping in placeOn: from x = 10.6 to 11.2 the screen position moves by 11 - 10
    // = 1 pixel, not by 0.6.
    Float dx = pixelPerfectPosition ? std::floor(atX) - std::floor(x) : atX - x;
    Float dy = pixelPerfectPosition ? std::floor(atY) - std::floor(y) : atY - y;
    bool result =
        strictOverlap(_point.x() + dx, _point.y() + dy, get_width(), get_height(), a->x, a->y, object->get_width(), object->get_height());
    a->put();
    return result;
}

bool FlxObject::overlapsPoint(Ref<FlxPoint> point, bool inScreenSpace, Ref<FlxCamera> camera) {
    if (!point) return false;
    // The left and top edges belong to the object, the right and bottom ones do not, so of two
    // objects side by side only one claims a point on their shared edge.
    if (!inScreenSpace) return point->x >= x && point->x < x + get_width() && point->y >= y && point->y < y + get_height();
    camera = orMainCamera(camera);
    // The point is a world position and moves by the full scroll, while the object's screen
    // position follows its own scroll factor.
    Float px = point->x - cameraScrollX(camera.get());
    Float py = point->y - cameraScrollY(camera.get());
    getScreenPosition(scratchPoint(), camera);
    // The coordinates were copied into px and py first, because a weak point may be reused once it
    // is back in the pool.
    point->putWeak();
    return px >= _point.x() && px < _point.x() + get_width() && py >= _point.y() && py < _point.y() + get_height();
}

bool FlxObject::overlapsCallback(Ref<FlxBasic> objectOrGroup, Float, Float, bool inScreenSpace, Ref<FlxCamera> camera) {
    // The two unnamed offsets exist only to fit the group's callback form.
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool FlxObject::overlapsAtCallback(Ref<FlxBasic> objectOrGroup, Float x_, Float y_, bool inScreenSpace, Ref<FlxCamera> camera) {
    return overlapsAt(x_, y_, objectOrGroup, inScreenSpace, camera);
}

// ---- separation ----------------------------------------------------------------------------------

bool FlxObject::separate(Ref<FlxObject> object1, Ref<FlxObject> object2) {
    // Both axes always run, which is why the results are stored before they are combined. X goes
    // first: the Y test uses the corrected x, so an object just pushed out of a wall sideways is
    // not also treated as landing on it.
    bool separatedX = separateX(object1, object2);
    bool separatedY = separateY(object1, object2);
    return separatedX || separatedY;
}

bool FlxObject::separateX(Ref<FlxObject> object1, Ref<FlxObject> object2) {
    if (!object1 || !object2 || !object1->velocity || !object2->velocity) return false;
    // Neither object may be moved, so there is nothing to resolve and no contact is recorded.
    if (object1->immovable && object2->immovable) return false;
    if (auto handed = handOffToTilemap(object1, object2, &FlxObject::separateX)) return *handed;
    Float overlap = computeOverlapX(object1, object2, true);
    // The sign gives the direction: positive when object1 ran into object2 from the left, negative
    // from the right. Subtracting it from object1 or adding it to object2 therefore separates them
    // in both cases.
    if (overlap == 0) return false;
    Float u1 = object1->velocity.x(), u2 = object2->velocity.x();
    if (!object1->immovable && !object2->immovable) {
        // Each takes half the correction. A 10 wide object1 moving from 0 to 4 against a resting
        // object2 at 12 overlaps by 2; they end at 3 and 13, with edges meeting at 13.
        overlap *= 0.5;
        object1->set_x(object1->x - overlap);
        object2->set_x(object2->x + overlap);
        Exchange e = exchange(u1, u2, object1->mass, object2->mass, object1->elasticity, object2->elasticity);
        object1->velocity.storeX(e.v1);
        object2->velocity.storeX(e.v2);
    } else if (!object1->immovable) {
        object1->set_x(object1->x - overlap);
        // The immovable partner acts as a wall: speed 100 against a resting one with elasticity
        // 0.5 becomes -50, and with elasticity 0 the object takes on the partner's speed.
        object1->velocity.storeX(u2 - u1 * object1->elasticity);
    } else {
        object2->set_x(object2->x + overlap);
        object2->velocity.storeX(u1 - u2 * object2->elasticity);
    }
    return true;
}

bool FlxObject::separateY(Ref<FlxObject> object1, Ref<FlxObject> object2) {
    if (!object1 || !object2 || !object1->velocity || !object2->velocity) return false;
    if (object1->immovable && object2->immovable) return false;
    if (auto handed = handOffToTilemap(object1, object2, &FlxObject::separateY)) return *handed;
    Float overlap = computeOverlapY(object1, object2, true);
    if (overlap == 0) return false;
    // Must be read before set_y changes the positions. Below, they tell whether the movable object
    // came down onto the other one, as y grows downward; only then is it carried sideways, not
    // when it hits from underneath.
    Float d1 = object1->y - object1->last.y(), d2 = object2->y - object2->last.y();
    Float u1 = object1->velocity.y(), u2 = object2->velocity.y();
    if (!object1->immovable && !object2->immovable) {
        overlap *= 0.5;
        object1->set_y(object1->y - overlap);
        object2->set_y(object2->y + overlap);
        Exchange e = exchange(u1, u2, object1->mass, object2->mass, object1->elasticity, object2->elasticity);
        object1->velocity.storeY(e.v1);
        object2->velocity.storeY(e.v2);
    } else if (!object1->immovable) {
        object1->set_y(object1->y - overlap);
        object1->velocity.storeY(u2 - u1 * object1->elasticity);
        // Resting on a moving platform carries the object along with it.
        if (object1->collisonXDrag && object2->active && object2->moves && d1 > d2)
            object1->set_x(object1->x + (object2->x - object2->last.x()));
    } else {
        object2->set_y(object2->y + overlap);
        object2->velocity.storeY(u1 - u2 * object2->elasticity);
        // The mirrored case: object1 is the platform, and d1 < d2 means that object2 came down
        // onto it.
        if (object2->collisonXDrag && object1->active && object1->moves && d1 < d2)
            object2->set_x(object2->x + (object1->x - object1->last.x()));
    }
    return true;
}

Float FlxObject::computeOverlapX(Ref<FlxObject> object1, Ref<FlxObject> object2, bool checkMaxOverlap) {
    if (!object1 || !object2 || !object1->last || !object2->last) return 0;
    Float d1 = object1->x - object1->last.x(), d2 = object2->x - object2->last.x();
    // Without relative movement there is no side to push towards, so objects that rest or travel
    // together report no overlap, even when their boxes intersect.
    if (d1 == d2) return 0;
    Float w1 = object1->get_width(), w2 = object2->get_width();
    auto& r1 = get__firstSeparateFlxRect();
    auto& r2 = get__secondSeparateFlxRect();
    // The box covers the whole path of this frame. With width 10, a move from 0 to 4 gives 0 to
    // 14, and a move from 0 to -4 gives -4 to 10. Using last.y leaves the frame's vertical
    // movement to the Y test.
    r1->set(object1->x - std::max(d1, 0.0), object1->last.y(), w1 + std::fabs(d1), object1->get_height());
    r2->set(object2->x - std::max(d2, 0.0), object2->last.y(), w2 + std::fabs(d2), object2->get_height());
    if (!strictOverlap(*r1, *r2)) return 0;
    // Limits the overlap to what this frame's movement can explain. If the two moved 4 pixels in
    // total, anything deeper than 4 plus SEPARATE_BIAS is ignored, so objects placed inside each
    // other are not thrown apart.
    Float maxOverlap = checkMaxOverlap ? std::fabs(d1) + std::fabs(d2) + SEPARATE_BIAS : 0;
    if (d1 > d2) {
        Float overlap = object1->x + w1 - object2->x;
        // Both facing sides must accept collisions: object1's right and object2's left.
        if ((checkMaxOverlap && overlap > maxOverlap) || !(object1->allowCollisions & RIGHT) || !(object2->allowCollisions & LEFT))
            return 0;
        // Flags are set only once every check has passed, and they are added to those already
        // found, so contacts with several partners gather during a frame.
        object1->touching = object1->touching | RIGHT;
        object2->touching = object2->touching | LEFT;
        return overlap;
    }
    // Negative by design: object1 at 8 against a 10 wide object2 at 0 gives 8 - 10 - 0 = -2, and
    // subtracting that moves object1 to 10. The limit is therefore compared with -overlap.
    Float overlap = object1->x - w2 - object2->x;
    if ((checkMaxOverlap && -overlap > maxOverlap) || !(object1->allowCollisions & LEFT) || !(object2->allowCollisions & RIGHT)) return 0;
    object1->touching = object1->touching | LEFT;
    object2->touching = object2->touching | RIGHT;
    return overlap;
}

Float FlxObject::computeOverlapY(Ref<FlxObject> object1, Ref<FlxObject> object2, bool checkMaxOverlap) {
    if (!object1 || !object2 || !object1->last || !object2->last) return 0;
    Float d1 = object1->y - object1->last.y(), d2 = object2->y - object2->last.y();
    if (d1 == d2) return 0;
    Float h1 = object1->get_height(), h2 = object2->get_height();
    auto& r1 = get__firstSeparateFlxRect();
    auto& r2 = get__secondSeparateFlxRect();
    // Uses the current x, unlike the X test with its last.y, so that a correction made by
    // separateX already counts.
    r1->set(object1->x, object1->y - std::max(d1, 0.0), object1->get_width(), h1 + std::fabs(d1));
    r2->set(object2->x, object2->y - std::max(d2, 0.0), object2->get_width(), h2 + std::fabs(d2));
    if (!strictOverlap(*r1, *r2)) return 0;
    Float maxOverlap = checkMaxOverlap ? std::fabs(d1) + std::fabs(d2) + SEPARATE_BIAS : 0;
    if (d1 > d2) {
        Float overlap = object1->y + h1 - object2->y;
        // One-way platforms rest on this check: an object2 that accepts only UP stops what falls
        // onto it, while something rising from below needs its DOWN side and passes through.
        if ((checkMaxOverlap && overlap > maxOverlap) || !(object1->allowCollisions & DOWN) || !(object2->allowCollisions & UP)) return 0;
        object1->touching = object1->touching | DOWN;
        object2->touching = object2->touching | UP;
        return overlap;
    }
    Float overlap = object1->y - h2 - object2->y;
    if ((checkMaxOverlap && -overlap > maxOverlap) || !(object1->allowCollisions & UP) || !(object2->allowCollisions & DOWN)) return 0;
    object1->touching = object1->touching | UP;
    object2->touching = object2->touching | DOWN;
    return overlap;
}

bool FlxObject::updateTouchingFlags(Ref<FlxObject> object1, Ref<FlxObject> object2) {
    // As in separate, both axes run even if the first finds contact, since each sets its own
    // flags.
    bool touchingX = updateTouchingFlagsX(object1, object2);
    bool touchingY = updateTouchingFlagsY(object1, object2);
    return touchingX || touchingY;
}

bool FlxObject::updateTouchingFlagsX(Ref<FlxObject> object1, Ref<FlxObject> object2) {
    // Unlike separateX, this does not refuse two immovable objects, because nothing gets moved.
    if (!object1 || !object2) return false;
    if (auto handed = handOffToTilemap(object1, object2, &FlxObject::updateTouchingFlagsX)) return *handed;
    // The computation is called for the flags it sets. Without the depth limit, deeply overlapping
    // objects count too, provided they moved relative to each other.
    return computeOverlapX(object1, object2, false) != 0;
}

bool FlxObject::updateTouchingFlagsY(Ref<FlxObject> object1, Ref<FlxObject> object2) {
    if (!object1 || !object2) return false;
    if (auto handed = handOffToTilemap(object1, object2, &FlxObject::updateTouchingFlagsY)) return *handed;
    return computeOverlapY(object1, object2, false) != 0;
}

}  // namespace zazovu

// Makes the class reachable by name at run time. Members with both accessors, such as width, use
// RT_PROPERTY and those with just a setter, such as x, use RT_PROPERTY_SET; a new or renamed
// member has to be entered here as well.
RT_REGISTER(zazovu::FlxObject, "zazovu.FlxObject", zazovu::FlxBasic) {
    RT_PROPERTY_SET(c, x);
    RT_PROPERTY_SET(c, y);
    RT_PROPERTY(c, width);
    RT_PROPERTY(c, height);
    RT_PROPERTY_SET(c, pixelPerfectRender);
    RT_FIELD(c, pixelPerfectPosition);
    RT_PROPERTY_SET(c, angle);
    RT_PROPERTY_SET(c, moves);
    RT_PROPERTY_SET(c, immovable);
    RT_FIELD(c, scrollFactor);
    RT_FIELD(c, velocity);
    RT_FIELD(c, acceleration);
    RT_FIELD(c, drag);
    RT_FIELD(c, maxVelocity);
    RT_FIELD(c, last);
    RT_FIELD(c, mass);
    RT_FIELD(c, elasticity);
    RT_FIELD(c, angularVelocity);
    RT_FIELD(c, angularAcceleration);
    RT_FIELD(c, angularDrag);
    RT_FIELD(c, maxAngular);
    RT_FIELD(c, health);
    RT_FIELD(c, touching);
    RT_FIELD(c, wasTouching);
    RT_PROPERTY_SET(c, allowCollisions);
    RT_FIELD(c, collisonXDrag);
    RT_PROPERTY_SET(c, path);
    RT_FIELD(c, _point);
    // Goes through its accessors rather than as a plain field, because the rectangle may not have
    // been taken from the pool yet.
    RT_COMPUTED(c, _rect);
    RT_COMPUTED(c, solid);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, initVars);
    RT_METHOD(c, overlaps);
    RT_METHOD(c, overlapsAt);
    RT_METHOD(c, overlapsPoint);
    RT_METHOD(c, getScreenPosition);
    RT_METHOD(c, reset);
    RT_METHOD(c, isOnScreen);
    RT_METHOD(c, setPosition);
    RT_METHOD(c, setSize);
    RT_METHOD(c, set_x);
    RT_METHOD(c, set_y);
    RT_METHOD(c, set_width);
    RT_METHOD(c, set_height);
    RT_METHOD(c, get_width);
    RT_METHOD(c, get_height);
    RT_METHOD(c, set_solid);
    RT_METHOD(c, set_angle);
    RT_METHOD(c, set_moves);
    RT_METHOD(c, set_immovable);
    RT_METHOD(c, set_pixelPerfectRender);
    RT_METHOD(c, toString);
    RT_METHOD(c, initMotionVars);
    RT_METHOD(c, updateMotion);
    RT_METHOD(c, getPosition);
    RT_METHOD(c, getMidpoint);
    RT_METHOD(c, getHitbox);
    RT_METHOD(c, getBoundingBox);
    RT_METHOD(c, inWorldBounds);
    RT_METHOD(c, isPixelPerfectRender);
    RT_METHOD(c, isTouching);
    RT_METHOD(c, justTouched);
    RT_METHOD(c, hurt);
    RT_METHOD(c, screenCenter);
    RT_METHOD(c, get_solid);
    RT_METHOD(c, set_allowCollisions);
    RT_METHOD(c, set_path);
    RT_METHOD(c, overlapsCallback);
    RT_METHOD(c, overlapsAtCallback);
    RT_STATIC(c, defaultPixelPerfectPosition);
    RT_STATIC(c, SEPARATE_BIAS);
    RT_STATIC_PROPERTY_GET(c, _firstSeparateFlxRect);
    RT_STATIC_PROPERTY_GET(c, _secondSeparateFlxRect);
    RT_STATIC_METHOD(c, separate);
    RT_STATIC_METHOD(c, separateX);
    RT_STATIC_METHOD(c, separateY);
    RT_STATIC_METHOD(c, computeOverlapX);
    RT_STATIC_METHOD(c, computeOverlapY);
    RT_STATIC_METHOD(c, updateTouchingFlags);
    RT_STATIC_METHOD(c, updateTouchingFlagsX);
    RT_STATIC_METHOD(c, updateTouchingFlagsY);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // Arguments left out read as 0, so creating an object by name with only x and y gives one
        // of zero size at that position.
        auto arg = [&](size_t i) { return i < args.size() ? args[i].asFloat() : 0.0; };
        return rt::make<zazovu::FlxObject>(arg(0), arg(1), arg(2), arg(3));
    });
}
