#pragma once
#include <functional>

#include "engine/FlxBasic.h"
#include "engine/math/FlxRect.h"
#include "runtime/Reflect.h"

namespace zazovu {
class FlxObject;
}

namespace zazovu::system {

class FlxLinkedList;

// A node of the quadrant tree that the facade's overlap and collide build over the world
// bounds for one query: every colliding object is sorted into the smallest nodes it fits, and
// only objects that share a node are tested against each other. Nodes and their list items
// come from static pools, and the working state of load and execute is static, so one such
// query runs at a time; a warm query allocates nothing. The facade runs its queries through
// overlapQuery, which keeps its working state in a workspace of its own.
class FlxQuadTree : public math::FlxRect {
    RT_CLASS(FlxQuadTree)
public:
    using NotifyCallback = std::function<void(rt::Ref<FlxObject>, rt::Ref<FlxObject>)>;
    using ProcessCallback = std::function<bool(rt::Ref<FlxObject>, rt::Ref<FlxObject>)>;

    static constexpr rt::Int A_LIST = 0;
    static constexpr rt::Int B_LIST = 1;
    // How many times the world is halved at most; the facade sets it before each query.
    static inline rt::Int divisions = 6;

    // Laid out for what a query writes of every node it takes from the pool and gives back, in
    // no order the heap would favour: the edges, the split flag, the children and the pool
    // link together, after the base's area; the lists, which the facade's query leaves empty,
    // last.
    rt::Float _leftEdge = 0;
    rt::Float _rightEdge = 0;
    rt::Float _topEdge = 0;
    rt::Float _bottomEdge = 0;
    rt::Float _midpointX = 0;
    rt::Float _midpointY = 0;
    rt::Float _halfWidth = 0;
    rt::Float _halfHeight = 0;
    bool _canSubdivide = false;
    bool exists = false;
    rt::Ref<FlxQuadTree> _northWestTree;
    rt::Ref<FlxQuadTree> _northEastTree;
    rt::Ref<FlxQuadTree> _southEastTree;
    rt::Ref<FlxQuadTree> _southWestTree;
    // The next free node while in the pool.
    rt::Ref<FlxQuadTree> next;
    rt::Ref<FlxLinkedList> _headA;
    rt::Ref<FlxLinkedList> _tailA;
    rt::Ref<FlxLinkedList> _headB;
    rt::Ref<FlxLinkedList> _tailB;

    // A node may split only while its width or height exceeds this; set by a root's reset.
    static inline rt::Int _min = 0;
    static inline rt::Int _list = A_LIST;
    static inline bool _useBothLists = false;
    static inline ProcessCallback _processingCallback;
    static inline NotifyCallback _notifyCallback;
    static inline rt::Ref<FlxObject> _object;
    static inline rt::Float _objectLeftEdge = 0;
    static inline rt::Float _objectTopEdge = 0;
    static inline rt::Float _objectRightEdge = 0;
    static inline rt::Float _objectBottomEdge = 0;
    static inline FlxLinkedList* _iterator = nullptr;
    static inline rt::Float _objectHullX = 0;
    static inline rt::Float _objectHullY = 0;
    static inline rt::Float _objectHullWidth = 0;
    static inline rt::Float _objectHullHeight = 0;
    static inline rt::Float _checkObjectHullX = 0;
    static inline rt::Float _checkObjectHullY = 0;
    static inline rt::Float _checkObjectHullWidth = 0;
    static inline rt::Float _checkObjectHullHeight = 0;
    static inline rt::Ref<FlxQuadTree> _cachedTreesHead;
    static inline rt::Int _NUM_CACHED_QUAD_TREES = 0;

    // A pooled node reset to the area (a new one when the pool is empty).
    static rt::Ref<FlxQuadTree> recycle(rt::Float x, rt::Float y, rt::Float width, rt::Float height, rt::Ref<FlxQuadTree> parent = nullptr);
    // Empties the node pool.
    static void clearCache();
    // Frees the rest of the pool's chain in a loop, not by recursion (the pool at program exit).
    ~FlxQuadTree() override;

    void construct(rt::Float x = 0, rt::Float y = 0, rt::Float width = 0, rt::Float height = 0, rt::Ref<FlxQuadTree> parent = nullptr);
    // Makes the node cover the area with empty lists; a child starts with its parent's objects.
    void reset(rt::Float x, rt::Float y, rt::Float width, rt::Float height, rt::Ref<FlxQuadTree> parent = nullptr);

    void load(rt::Ref<FlxBasic> objectOrGroup1, rt::Ref<FlxBasic> objectOrGroup2 = nullptr, NotifyCallback notifyCallback = {},
              ProcessCallback processCallback = {});
    // Sorts every colliding object of the object or group into list A or B.
    void add(const rt::Ref<FlxBasic>& objectOrGroup, rt::Int list);
    void addObject();
    void addToList();
    // Tests the pairs of every node; true when any pair counted.
    bool execute();
    // Tests `_object` against the items from `_iterator` on.
    bool overlapNode();
    // Gives the node, its lists and its children back to the pools; a pooled node is left alone.
    void destroy() override;

    // One whole query over the area, as the facade's overlap and collide run it: the same nodes,
    // pairs, order, callbacks and answer as recycle, load, execute and destroy. The nodes come
    // from the pool as there, but their lists are runs of one buffer of the query and the
    // objects are held once each while it has a callback, not once per list item (see
    // ARCHITECTURE.md).
    static bool overlapQuery(rt::Float x, rt::Float y, rt::Float width, rt::Float height, const rt::Ref<FlxBasic>& objectOrGroup1,
                             const rt::Ref<FlxBasic>& objectOrGroup2, NotifyCallback notifyCallback, ProcessCallback processCallback);

private:
    struct Query;
    // destroy's work on a node the caller holds, whose reference goes into the pool.
    static void release(rt::Ref<FlxQuadTree>&& node);
    // recycle and reset with the parent borrowed, as a node makes its own children.
    static rt::Ref<FlxQuadTree> recycleNode(rt::Float x, rt::Float y, rt::Float width, rt::Float height, const FlxQuadTree* parent);
    void resetNode(rt::Float x, rt::Float y, rt::Float width, rt::Float height, const FlxQuadTree* parent);
    void takeObject(const rt::Ref<FlxBasic>& member);
    rt::Ref<FlxQuadTree>& childFor(rt::Ref<FlxQuadTree>& child, rt::Float x, rt::Float y);
};

}  // namespace zazovu::system
