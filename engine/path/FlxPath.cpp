/*
 * Drives an object along a node list by setting its velocity on each update and letting the
 * object's own motion do the moving. start or restart picks the first node and direction from the
 * mode, and update then measures the object, aims it and calls advancePath once the node is within
 * one step. advancePath snaps, picks the next index and reports the ends through onEnd and
 * onComplete. Measuring goes through one scratch point shared by all paths, so it must come right
 * before the code that reads it. Points made by the path are recorded apart from the caller's,
 * which decides what destroy may pool.
 */
#include "engine/path/FlxPath.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "runtime/Args.h"

namespace zazovu::path {

using math::FlxPoint;

const rt::Ref<FlxPoint>& FlxPath::get__point() {
    // Taken from the pool on the first call and held from then on, so measuring allocates nothing
    // per update.
    static const rt::Ref<FlxPoint> point = FlxPoint::get();
    return point;
}

void FlxPath::construct(const Nodes& nodes) {
    _nodes = rt::newList<rt::Ref<FlxPoint>>();
    if (nodes) _nodes->assign(nodes->begin(), nodes->end());
    _nodesShared = false;
    _ownPoints.clear();
}

// The path keeps a weak link, so get_object gives null once the object is gone, and the steering
// methods check for that before they touch it.
rt::Ref<FlxObject> FlxPath::set_object(rt::Ref<FlxObject> value) {
    _object = value;
    return value;
}

FlxPath::Nodes FlxPath::set_nodes(const Nodes& nodes) {
    if (nodes) {
        _nodes = nodes;
        _nodesShared = true;
    }
    // A null argument leaves the list as it was, so the result is the list in use and not
    // necessarily the one passed in.
    return _nodes;
}

// Without nodes the path runs over the list it already has, for example one built with add. An
// empty list sets the properties but does not activate the path.
rt::Ref<FlxPath> FlxPath::start(const Nodes& nodes, rt::Float speed_, rt::Int mode, bool autoRotate, bool nodesAsReference) {
    if (nodes) {
        // By reference, later add and remove calls edit the caller's list. Otherwise the list is
        // copied but the points in it are still the caller's.
        if (nodesAsReference) {
            _nodes = nodes;
        } else {
            _nodes = rt::newList<rt::Ref<FlxPoint>>();
            _nodes->assign(nodes->begin(), nodes->end());
        }
        _nodesShared = nodesAsReference;
    }
    setProperties(speed_, mode, autoRotate);
    if (nodeCount() > 0) restart();
    return self<FlxPath>();
}

rt::Ref<FlxPath> FlxPath::setProperties(rt::Float speed_, rt::Int mode, bool autoRotate) {
    // The sign is dropped because direction comes from the mode and _inc; a speed of -80 runs as
    // 80.
    speed = std::fabs(speed_);
    _mode = mode;
    _autoRotate = autoRotate;
    return self<FlxPath>();
}

rt::Ref<FlxPath> FlxPath::restart() {
    finished = false;
    // Makes the next update save the object's immovable flag before overriding it.
    _firstUpdate = true;
    active = nodeCount() > 0;
    if (!active) return self<FlxPath>();
    // Both backward modes begin at the last node, so 4 nodes start at index 3 with a step of -1.
    // YOYO begins at 0 like the forward modes.
    if ((_mode & BACKWARD) != 0 || (_mode & LOOP_BACKWARD) != 0) {
        nodeIndex = static_cast<rt::Int>(nodeCount()) - 1;
        _inc = -1;
    } else {
        nodeIndex = 0;
        _inc = 1;
    }
    return self<FlxPath>();
}

rt::Ref<FlxPath> FlxPath::reset() {
    // Nodes, mode, speed and progress are untouched.
    autoCenter = true;
    return self<FlxPath>();
}

rt::Ref<FlxPath> FlxPath::setNode(rt::Int index) {
    if (index < 0)
        nodeIndex = 0;
    else if (index > static_cast<rt::Int>(nodeCount()) - 1)
        nodeIndex = static_cast<rt::Int>(nodeCount()) - 1;
    else
        nodeIndex = index;
    // Puts the object on the chosen node at once and makes the following one the target, with the
    // usual end handling if there is none.
    advancePath(true);
    return self<FlxPath>();
}

// Null for an index outside the list, which advancePath relies on when the list is empty.
rt::Ref<FlxPoint> FlxPath::nodeAt(rt::Int index) const {
    if (index < 0 || static_cast<size_t>(index) >= nodeCount()) return nullptr;
    return (*_nodes)[static_cast<size_t>(index)];
}

rt::Ref<FlxPoint> FlxPath::advancePath(bool snap) {
    if (snap) {
        auto object = get_object();
        auto node = nodeAt(nodeIndex);
        if (object && node) {
            if ((_mode & VERTICAL_ONLY) == 0) {
                object->set_x(node->x);
                // The node marks the centre: with node x 100 and width 20 the object lands at x
                // 90. This must agree with measureReferencePoint, or the object would not measure
                // as being on the node.
                if (autoCenter) object->set_x(object->x - object->get_width() * 0.5);
            }
            if ((_mode & HORIZONTAL_ONLY) == 0) {
                object->set_y(node->y);
                if (autoCenter) object->set_y(object->y - object->get_height() * 0.5);
            }
        }
    }
    nodeIndex = rt::num::add(nodeIndex, _inc);
    rt::Int count = static_cast<rt::Int>(nodeCount());
    bool callComplete = false;
    // Only the first direction bit the mode has decides.
    if ((_mode & BACKWARD) != 0) {
        if (nodeIndex < 0) {
            nodeIndex = 0;
            callComplete = true;
            // Runs before the callback, so the immovable flag is already restored and a handler
            // that calls restart is not undone afterwards.
            onEnd();
        }
    } else if ((_mode & LOOP_FORWARD) != 0) {
        if (nodeIndex >= count) {
            // Looping modes report completion on each lap but never call onEnd, so the path stays
            // active.
            callComplete = true;
            nodeIndex = 0;
        }
    } else if ((_mode & LOOP_BACKWARD) != 0) {
        if (nodeIndex < 0) {
            nodeIndex = std::max(count - 1, 0);
            callComplete = true;
        }
    } else if ((_mode & YOYO) != 0) {
        if (_inc > 0) {
            if (nodeIndex >= count) {
                // The end node was just visited, so the way back starts one before it: with 3
                // nodes, index 3 becomes 1. A single node gives max(-1, 0), which is 0.
                nodeIndex = std::max(count - 2, 0);
                callComplete = true;
                _inc = -_inc;
            }
        } else if (nodeIndex < 0) {
            nodeIndex = 1;
            // With one node, index 1 does not exist and the target falls back to 0.
            if (nodeIndex >= count) nodeIndex = std::max(count - 1, 0);
            callComplete = true;
            _inc = -_inc;
        }
    } else if (nodeIndex >= count) {
        nodeIndex = count - 1;
        callComplete = true;
        onEnd();
    }
    if (callComplete && onComplete) {
        auto me = self<FlxPath>();  // the handler may drop the path
        // Called through a copy, since the handler may replace or clear onComplete while it is
        // running.
        Callback complete = onComplete;
        complete(me);
    }
    // Looked up after the callback, so changes the handler made to the nodes or the index count.
    return nodeAt(nodeIndex);
}

// Expects the scratch point to hold the object's current position. Velocity and angle are set
// together, so autorotation can follow the direction of travel.
void FlxPath::calculateVelocity(const rt::Ref<FlxPoint>& node, bool horizontalOnly, bool verticalOnly) {
    auto object = get_object();
    if (!object || !node) return;
    const auto& point = get__point();
    auto& velocity = *object->velocity;
    if (horizontalOnly || point->y == node->y) {
        // With the object at x 10, the node at x 50 and speed 100, velocity x is 100 and the angle
        // 90.
        velocity.storeX(point->x < node->x ? speed : -speed);
        angle = velocity.x < 0 ? -90 : 90;
        // Under the horizontal-only mode the y velocity is left to whatever else drives the
        // object.
        if (!horizontalOnly) velocity.storeY(0);
    } else if (verticalOnly || point->x == node->x) {
        velocity.storeY(point->y < node->y ? speed : -speed);
        angle = velocity.y < 0 ? 0 : 180;
        if (!verticalOnly) velocity.storeX(0);
    } else {
        angle = point->angleBetween(node);
        // Angle 0 points up, which is negative y on screen, so an upward vector of length speed is
        // turned by the angle.
        velocity.set(0, -speed);
        velocity.rotate(FlxPoint::weak(0, 0), angle);
    }
}

void FlxPath::measureReferencePoint(FlxObject& object) const {
    const auto& point = get__point();
    point->set(object.x, object.y);
    if (autoCenter) point->add(object.get_width() * 0.5, object.get_height() * 0.5);
}

void FlxPath::update(rt::Float elapsed) {
    auto object = get_object();
    if (!object) return;
    if (_firstUpdate) {
        _wasObjectImmovable = object->immovable;
        object->set_immovable(true);
        _firstUpdate = false;
    }
    // Nothing left to steer to (the nodes were taken away while the path ran): the path ends.
    if (nodeCount() == 0) {
        cancel();
        // Leaving here also keeps the clamp below valid, as its upper bound would be -1 with no
        // nodes.
        return;
    }
    // A target removed from under the path: the nearest node that is left.
    nodeIndex = std::clamp(nodeIndex, 0, static_cast<rt::Int>(nodeCount()) - 1);
    // The distance is taken along the permitted axis alone, so an offset on the other axis cannot
    // keep a node from being reached.
    measureReferencePoint(*object);
    const auto& point = get__point();
    auto node = nodeAt(nodeIndex);
    rt::Float dx = node->x - point->x, dy = node->y - point->y;
    rt::Float distance;
    if ((_mode & HORIZONTAL_ONLY) != 0)
        distance = std::fabs(dx);
    else if ((_mode & VERTICAL_ONLY) != 0)
        distance = std::fabs(dy);
    else
        distance = std::sqrt(dx * dx + dy * dy);
    // At speed 100 and elapsed 0.02 a step is 2 pixels, so a node 1.5 away is snapped to now
    // instead of being overshot. At exactly 2 the object moves on and the next update takes the
    // node.
    if (distance < speed * elapsed) node = advancePath(true);
    // The completion handler may have taken the path off the object, or its nodes away.
    object = get_object();
    if (!object || !node || speed == 0) return;
    // The snap may have moved the object, and the handler may have run code that overwrote the
    // shared scratch point.
    measureReferencePoint(*object);
    // Already on the target: calculateVelocity has no zero case and would pick -speed for equal
    // coordinates.
    if (std::fabs(point->x - node->x) <= 0.0000001 && std::fabs(point->y - node->y) <= 0.0000001)
        object->velocity.assign(0, 0);
    else
        calculateVelocity(node, (_mode & HORIZONTAL_ONLY) != 0, (_mode & VERTICAL_ONLY) != 0);
    if (_autoRotate) {
        // Spin is cleared so that the object's own angular motion does not turn it away from the
        // path's angle.
        object->angularVelocity = 0;
        object->angularAcceleration = 0;
        object->set_angle(angle);
    }
    // Still set if the last node was reached and the handler did not restart the path; cancel then
    // stops the object.
    if (finished) cancel();
}

// Clearing the saved flag makes a second call harmless. That happens when a path ends in
// advancePath and update then cancels it, and a value set by the handler in between survives.
void FlxPath::restoreImmovable() {
    auto object = get_object();
    if (object && _wasObjectImmovable) object->set_immovable(*_wasObjectImmovable);
    _wasObjectImmovable.reset();
}

// Does not call onComplete, so a cancelled path ends silently.
rt::Ref<FlxPath> FlxPath::cancel() {
    onEnd();
    if (auto object = get_object()) object->velocity.assign(0, 0);
    return self<FlxPath>();
}

void FlxPath::onEnd() {
    finished = true;
    active = false;
    restoreImmovable();
}

// Each point taken here is recorded, which is how destroy tells it from a caller's point.
rt::Ref<FlxPoint> FlxPath::ownPoint(rt::Float x, rt::Float y) {
    auto point = FlxPoint::get(x, y);
    _ownPoints.push_back(point);
    return point;
}

bool FlxPath::owns(const rt::Ref<FlxPoint>& point) const {
    return point && std::find(_ownPoints.begin(), _ownPoints.end(), point) != _ownPoints.end();
}

// Called when a node is handed to the caller, so that destroy will not pool a point the caller may
// still use.
void FlxPath::disown(const rt::Ref<FlxPoint>& point) {
    auto found = std::find(_ownPoints.begin(), _ownPoints.end(), point);
    if (found != _ownPoints.end()) _ownPoints.erase(found);
}

// An index at or past the end appends. The methods that take an index reject negative ones before
// calling.
void FlxPath::insertNode(const rt::Ref<FlxPoint>& point, rt::Int index) {
    if (!_nodes) _nodes = rt::newList<rt::Ref<FlxPoint>>();
    if (static_cast<size_t>(index) >= _nodes->size())
        _nodes->push_back(point);
    else
        _nodes->insert(_nodes->begin() + index, point);
}

rt::Ref<FlxPath> FlxPath::add(rt::Float x, rt::Float y) {
    insertNode(ownPoint(x, y), static_cast<rt::Int>(nodeCount()));
    return self<FlxPath>();
}

rt::Ref<FlxPath> FlxPath::addAt(rt::Float x, rt::Float y, rt::Int index) {
    if (index < 0) return self<FlxPath>();
    insertNode(ownPoint(x, y), index);
    return self<FlxPath>();
}

rt::Ref<FlxPath> FlxPath::addPoint(const rt::Ref<FlxPoint>& point, bool asReference) {
    if (!point) return self<FlxPath>();
    // A copy fixes the coordinates at this moment; with asReference, later moves of the caller's
    // point move the node too.
    insertNode(asReference ? point : ownPoint(point->x, point->y), static_cast<rt::Int>(nodeCount()));
    return self<FlxPath>();
}

rt::Ref<FlxPath> FlxPath::addPointAt(const rt::Ref<FlxPoint>& point, rt::Int index, bool asReference) {
    if (!point || index < 0) return self<FlxPath>();
    insertNode(asReference ? point : ownPoint(point->x, point->y), index);
    return self<FlxPath>();
}

rt::Ref<FlxPoint> FlxPath::remove(const rt::Ref<FlxPoint>& point) {
    if (!_nodes || !point) return nullptr;
    auto found = std::find(_nodes->begin(), _nodes->end(), point);
    if (found == _nodes->end()) return nullptr;
    // If the same point is in the list twice, the first entry goes and the other stays.
    _nodes->erase(found);
    disown(point);
    return point;
}

rt::Ref<FlxPoint> FlxPath::removeAt(rt::Int index) {
    if (nodeCount() == 0 || index < 0) return nullptr;
    // An index past the end removes the last node: with 3 nodes, index 10 becomes 2.
    size_t at = std::min(static_cast<size_t>(index), nodeCount() - 1);
    // Held here before the erase, which drops the list's own reference.
    rt::Ref<FlxPoint> point = (*_nodes)[at];
    _nodes->erase(_nodes->begin() + static_cast<std::ptrdiff_t>(at));
    disown(point);
    return point;
}

rt::Ref<FlxPoint> FlxPath::head() { return nodeCount() > 0 ? _nodes->front() : nullptr; }

rt::Ref<FlxPoint> FlxPath::tail() { return nodeCount() > 0 ? _nodes->back() : nullptr; }

void FlxPath::destroy() {
    if (_nodes) {
        // A list of the path's own is emptied; a caller's list loses only the points the path
        // made, which are pooled now, and keeps the caller's.
        auto pooled = [this](const rt::Ref<FlxPoint>& point) { return owns(point); };
        for (auto& point : *_nodes)
            if (owns(point)) point->put();
        if (_nodesShared)
            _nodes->erase(std::remove_if(_nodes->begin(), _nodes->end(), pooled), _nodes->end());
        else
            _nodes->clear();
    }
    // Cleared after the list is dealt with, because owns looks points up here.
    _ownPoints.clear();
    _nodes = nullptr;
    _nodesShared = false;
    _object.reset();
    onComplete = nullptr;
}

}  // namespace zazovu::path

using zazovu::path::FlxPath;

namespace {
FlxPath::Nodes nodesAt(const std::vector<rt::Dynamic>& a, size_t i) { return rt::fromDynamic<FlxPath::Nodes>(rt::argAt(a, i)); }
}  // namespace

// Makes the path usable by name at run time, with the mode constants and the scratch point exposed
// through getters.
RT_REGISTER(zazovu::path::FlxPath, "zazovu.path.FlxPath", rt::Object) {
    RT_FIELD(c, _nodes);
    RT_COMPUTED(c, nodes);
    RT_FIELD(c, speed);
    RT_FIELD(c, angle);
    RT_FIELD(c, autoCenter);
    RT_FIELD(c, active);
    RT_FIELD(c, onComplete);
    RT_FIELD(c, nodeIndex);
    RT_FIELD(c, finished);
    RT_FIELD(c, _mode);
    RT_FIELD(c, _inc);
    RT_FIELD(c, _autoRotate);
    RT_FIELD(c, _wasObjectImmovable);
    RT_FIELD(c, _firstUpdate);
    RT_COMPUTED(c, object);
    c.staticProperty(
        "FORWARD", static_cast<rt::Int*>(nullptr), [] { return FlxPath::FORWARD; }, nullptr);
    c.staticProperty(
        "BACKWARD", static_cast<rt::Int*>(nullptr), [] { return FlxPath::BACKWARD; }, nullptr);
    c.staticProperty(
        "LOOP_FORWARD", static_cast<rt::Int*>(nullptr), [] { return FlxPath::LOOP_FORWARD; }, nullptr);
    c.staticProperty(
        "LOOP_BACKWARD", static_cast<rt::Int*>(nullptr), [] { return FlxPath::LOOP_BACKWARD; }, nullptr);
    c.staticProperty(
        "YOYO", static_cast<rt::Int*>(nullptr), [] { return FlxPath::YOYO; }, nullptr);
    c.staticProperty(
        "HORIZONTAL_ONLY", static_cast<rt::Int*>(nullptr), [] { return FlxPath::HORIZONTAL_ONLY; }, nullptr);
    c.staticProperty(
        "VERTICAL_ONLY", static_cast<rt::Int*>(nullptr), [] { return FlxPath::VERTICAL_ONLY; }, nullptr);
    c.staticProperty("_point", static_cast<rt::Ref<zazovu::math::FlxPoint>*>(nullptr), &FlxPath::get__point, nullptr);
    RT_METHOD(c, start);
    RT_METHOD(c, setProperties);
    RT_METHOD(c, restart);
    RT_METHOD(c, reset);
    RT_METHOD(c, setNode);
    RT_METHOD(c, advancePath);
    RT_METHOD(c, calculateVelocity);
    RT_METHOD(c, update);
    RT_METHOD(c, cancel);
    RT_METHOD(c, onEnd);
    RT_METHOD(c, add);
    RT_METHOD(c, addAt);
    RT_METHOD(c, addPoint);
    RT_METHOD(c, addPointAt);
    RT_METHOD(c, remove);
    RT_METHOD(c, removeAt);
    RT_METHOD(c, head);
    RT_METHOD(c, tail);
    RT_METHOD(c, get_nodes);
    RT_METHOD(c, set_nodes);
    RT_METHOD(c, destroy);
    // The first argument is taken as the node list for construct.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> { return rt::make<FlxPath>(nodesAt(a, 0)); });
}
