#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace zazovu {
class FlxObject;
}
namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::path {

// Steers an object along a list of nodes: every frame it aims the object's velocity at the
// current node and snaps the object onto the node once it would pass it, then takes the
// next one. The mode says what happens at the ends. The object's own motion moves it.
class FlxPath : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxPath)
public:
    using Nodes = rt::List<rt::Ref<math::FlxPoint>>;
    using Callback = std::function<void(rt::Ref<FlxPath>)>;

    static constexpr rt::Int FORWARD = 0x000000;
    static constexpr rt::Int BACKWARD = 0x000001;
    static constexpr rt::Int LOOP_FORWARD = 0x000010;
    static constexpr rt::Int LOOP_BACKWARD = 0x000100;
    static constexpr rt::Int YOYO = 0x001000;
    static constexpr rt::Int HORIZONTAL_ONLY = 0x010000;
    static constexpr rt::Int VERTICAL_ONLY = 0x100000;

    // One scratch point for every path: the object's reference point during an update.
    static const rt::Ref<math::FlxPoint>& get__point();

    Nodes _nodes = rt::newList<rt::Ref<math::FlxPoint>>();
    rt::Float speed = 0;
    // Degrees: 0 up, 90 right.
    rt::Float angle = 0;
    bool autoCenter = true;
    bool active = false;
    Callback onComplete;
    rt::Int nodeIndex = 0;
    bool finished = false;
    rt::Int _mode = FORWARD;
    rt::Int _inc = 1;
    bool _autoRotate = false;
    std::optional<bool> _wasObjectImmovable;
    bool _firstUpdate = false;
    // Not owning: the object owns its path, never the other way round.
    rt::WeakRef<FlxObject> _object;

    // The nodes are the given points themselves, in a list of the path's own.
    void construct(const Nodes& nodes = nullptr);

    rt::Ref<FlxObject> get_object() const { return _object.lock(); }
    rt::Ref<FlxObject> set_object(rt::Ref<FlxObject> value);
    Nodes get_nodes() const { return _nodes; }
    // Takes the list itself; null is ignored.
    Nodes set_nodes(const Nodes& nodes);

    rt::Ref<FlxPath> start(const Nodes& nodes = nullptr, rt::Float speed = 100, rt::Int mode = FORWARD, bool autoRotate = false,
                           bool nodesAsReference = false);
    rt::Ref<FlxPath> setProperties(rt::Float speed = 100, rt::Int mode = FORWARD, bool autoRotate = false);
    rt::Ref<FlxPath> restart();
    rt::Ref<FlxPath> reset();
    rt::Ref<FlxPath> setNode(rt::Int index);
    rt::Ref<math::FlxPoint> advancePath(bool snap = true);
    void calculateVelocity(const rt::Ref<math::FlxPoint>& node, bool horizontalOnly, bool verticalOnly);
    virtual void update(rt::Float elapsed);
    // Ends the path where the object is and stops it.
    rt::Ref<FlxPath> cancel();
    void onEnd();

    // The path's own pooled points.
    rt::Ref<FlxPath> add(rt::Float x, rt::Float y);
    rt::Ref<FlxPath> addAt(rt::Float x, rt::Float y, rt::Int index);
    // The point itself with asReference, else a pooled copy of it.
    rt::Ref<FlxPath> addPoint(const rt::Ref<math::FlxPoint>& point, bool asReference = false);
    rt::Ref<FlxPath> addPointAt(const rt::Ref<math::FlxPoint>& point, rt::Int index, bool asReference = false);
    // The caller gets the removed node; it is not pooled.
    rt::Ref<math::FlxPoint> remove(const rt::Ref<math::FlxPoint>& point);
    rt::Ref<math::FlxPoint> removeAt(rt::Int index);
    rt::Ref<math::FlxPoint> head();
    rt::Ref<math::FlxPoint> tail();
    // Pools the nodes the path made itself; points it was given stay their owners'.
    void destroy() override;

private:
    // The points this path took from the pool, so that destroy never pools a caller's point.
    std::vector<rt::Ref<math::FlxPoint>> _ownPoints;
    // The node list was handed over by reference: it is the caller's, and destroy leaves the
    // caller's points in it.
    bool _nodesShared = false;

    rt::Ref<math::FlxPoint> ownPoint(rt::Float x, rt::Float y);
    void insertNode(const rt::Ref<math::FlxPoint>& point, rt::Int index);
    bool owns(const rt::Ref<math::FlxPoint>& point) const;
    size_t nodeCount() const { return _nodes ? _nodes->size() : 0; }
    rt::Ref<math::FlxPoint> nodeAt(rt::Int index) const;
    void disown(const rt::Ref<math::FlxPoint>& point);
    void measureReferencePoint(FlxObject& object) const;
    void restoreImmovable();
};

}  // namespace zazovu::path
