// The facade's overlap query on the collision tree, with its working set kept small.
//
// It builds the very tree load and execute do (the same pooled nodes, split the same way, lists
// in the same order, pairs tested and reported in the same order), but:
// - the objects are taken in one pass over the group, and sorted into the tree in a second
//   pass from the boxes read in the first. When the query has a callback, each is held once,
//   in a vector of the query, so that a callback that removes or destroys an object mid-query
//   cannot free it under the walk; without one, nothing can;
// - the sorting works each node's edges and midpoints out of its parent's on the way down, by
//   the sums a node's reset does, so it reads of a node only its children and list ends, kept
//   in a compact copy of the tree; the pooled nodes are only made and linked;
// - a node's lists are chains of 8-byte entries in a buffer while the tree is built, instead
//   of pooled list items each holding a counted reference to its object;
// - the places of the testing nodes are laid out a batch of nodes at a time, in the order of
//   the tests, just ahead of them, and let go once tested, so the places in use stay few.
//   What a test reads of an object (whether it collides, its swept box) is kept in its place,
//   and read from the object again only once a callback has run since. A query without a
//   callback, and one with a callback after a query whose callback never ran, reads it once
//   per object, as it takes the object, and its places start from these copies: its tests
//   read no object until a callback runs. Otherwise a place reads its object at its first
//   test. Nothing but a callback can change an object while the query runs, so every test
//   sees the object as it is at that moment, exactly as a live read would.
// The buffers belong to a workspace that is kept for the next query (a warm query allocates
// nothing); a callback that starts a query of its own gets a workspace of its own.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/FlxObject.h"
#include "engine/group/FlxTypedGroupBase.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxQuadTree.h"
#include "engine/system/FlxQuadTreeSlab.h"

namespace zazovu::system {

using rt::Float;
using rt::Ref;

namespace {
// What a test reads of an object at one place of a node's list, as of the callback count
// `seen`. The places of every testing node lie together in the order of the tests, so a test
// reads them one after another; each starts as the copy read when its object was taken, and
// reads its object itself again once a callback has run since.
struct Slot {
    FlxObject* object;
    Float x, y, width, height;
    std::uint32_t seen;
    // The object's index among those the query holds; its complement while the object does
    // not collide.
    std::int32_t tagged;
    std::int32_t member() const { return tagged < 0 ? ~tagged : tagged; }
    bool collides() const { return tagged >= 0; }
};
static_assert(sizeof(Slot) == 48, "a place is kept small: the tests read them in a row");

// The `seen` of a copy that no longer passes for one read since the latest callback; the
// count of callbacks never stays at it.
constexpr std::uint32_t unread = ~std::uint32_t{0};

// One place of an object in a node's list while the tree is built.
struct Entry {
    std::int32_t member;
    std::int32_t next;
};

void read(Slot& slot) {
    FlxObject& object = *slot.object;
    bool collides = object.exists && object.allowCollisions != FlxObject::NONE;
    std::int32_t member = slot.member();
    slot.tagged = collides ? member : ~member;
    Float lastX = object.last ? object.last.x() : object.x, lastY = object.last ? object.last.y() : object.y;
    slot.x = object.x < lastX ? object.x : lastX;
    slot.y = object.y < lastY ? object.y : lastY;
    slot.width = object.get_width() + std::fabs(object.x - lastX);
    slot.height = object.get_height() + std::fabs(object.y - lastY);
}

// Asks memory for the line at `address` ahead of its use. The empty volatile statement keeps
// a function that only asks from being taken as one without effects, whose calls the
// compiler would drop whole.
inline void prefetch(const void* address) {
    __builtin_prefetch(address);
    asm volatile("");
}

// `yes` when `which`, else `no`, bit for bit, without a branch to guess wrong.
inline Float choose(bool which, Float yes, Float no) {
    std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(which);
    return std::bit_cast<Float>((std::bit_cast<std::uint64_t>(yes) & mask) | (std::bit_cast<std::uint64_t>(no) & ~mask));
}

// A node's area as it was made. The sorting works the node's edges and midpoints out of it
// as it goes down, by the very sums the node's reset does, so that the way down reads of a
// node no more than its children.
struct Area {
    Float x, y, width, height;
    Float midpointX() const { return x + width * 0.5; }
    Float midpointY() const { return y + height * 0.5; }
    Area part(int quadrant) const;
};

// A node of the tree as the query sorts objects into it, beside the pooled node it stands for:
// its children and the ends of its lists, in half a cache line.
struct alignas(32) Node {
    // North-west, north-east, south-east, south-west; -1 while not made. The first is
    // `leafOnly` in a node that may not split.
    std::int32_t children[4];
    // First and last entry of lists A and B; -1 when empty.
    std::int32_t first[2];
    std::int32_t last[2];
    bool canSubdivide() const { return children[0] != leafOnly; }
    static constexpr std::int32_t leafOnly = -2;
};
static_assert(sizeof(Node) == 32, "a node is read on every way down through it");

// What only the making and the giving back of nodes read.
struct NodeRest {
    FlxQuadTree* tree;
    // The node whose child this is (-1 for the root) and which quadrant of it.
    std::int32_t parent;
    int quadrant;
};

struct Edges {
    Float left, top, right, bottom;
};

// A testing node's places among the query's slots: list A in [begin, split), list B (when
// the query has two lists) in [split, end).
struct Range {
    std::int32_t begin, split, end;
};

// How many testing nodes ahead of the one under test its objects' points are asked for; the
// objects themselves are asked for twice as far ahead.
constexpr size_t prefetchAhead = 4;
// How many testing nodes are laid out at a time: enough that moving the few still to test
// to the front costs little, few enough that their places stay in the first level cache.
constexpr size_t laidOutAtOnce = 64;
// How many members ahead the pass that takes a group's objects asks for a member, and how many
// objects after taking one it reads the object's copy (whose point it asked for then).
constexpr rt::Int takeAhead = 8;
constexpr size_t readLag = 4;

constexpr int northWest = 0, northEast = 1, southEast = 2, southWest = 3;

Area Area::part(int quadrant) const {
    return {quadrant == northEast || quadrant == southEast ? midpointX() : x, quadrant >= southEast ? midpointY() : y, width * 0.5,
            height * 0.5};
}
}  // namespace

struct FlxQuadTree::Query {
    // Every object taken, once, and the box it was sorted by (where it is now, not its sweep).
    std::vector<FlxObject*> objects;
    std::vector<Edges> boxes;
    // The same objects held, while the query has a callback: the only code that could drop
    // them before the query ends. Without one their owners hold them throughout.
    std::vector<Ref<FlxObject>> held;
    bool holding = false;
    // What a test reads of each object taken, read as it is taken (before any callback has
    // run, so as of the count 0), while `copying`. The places laid out before the first
    // callback start from these copies, so that a query without a callback, or one whose
    // callback never runs (nothing meets), reaches only its own buffers, instead of objects
    // (and their points) across the heap in the order of the tree. The places laid out later
    // read their objects at their first test: every copy is stale by then.
    std::vector<Slot> taken;
    // How many of them have been read: each is read a few objects after it is taken, once its
    // point, asked for then, has come from memory.
    size_t takenRead = 0;
    bool copying = false;
    // Whether the latest query with a callback ran it. A callback makes every copy stale, and
    // where pairs are many the first one runs at the first nodes: the copies would then cost
    // a read of every object's point for nothing, so a query with a callback takes them only
    // when the one before it met nothing, as most queries of a game frame do.
    static inline bool calledBackLastTime = true;
    std::vector<Entry> entries;
    std::vector<Node> nodes;
    std::vector<NodeRest> rests;
    Area root{};
    std::vector<std::int32_t> stack;
    // The testing nodes laid out but not yet tested, from `tested` on, in the order of their
    // tests, and their places; the nodes still to lay out, as the walk's stack.
    std::vector<Range> ranges;
    std::vector<Slot> slots;
    size_t tested = 0;
    NotifyCallback notify;
    ProcessCallback process;
    bool useBothLists = false;
    // Callbacks run so far: a place read before the latest one is read again.
    std::uint32_t callbacks = 0;
    bool calledBack = false;
    std::unique_ptr<Query> nextSpare;

    static inline std::unique_ptr<Query> spare;

    static Query& acquire() {
        std::unique_ptr<Query> query = spare ? std::move(spare) : std::make_unique<Query>();
        spare = std::move(query->nextSpare);
        return *query.release();
    }
    // Empties the workspace (letting go of the objects) and keeps it for the next query.
    static void giveBack(Query& query) {
        query.letGo();
        query.objects.clear();
        query.boxes.clear();
        query.taken.clear();
        query.takenRead = 0;
        query.entries.clear();
        query.nodes.clear();
        query.rests.clear();
        query.stack.clear();
        query.ranges.clear();
        query.slots.clear();
        query.tested = 0;
        query.notify = nullptr;
        query.process = nullptr;
        query.holding = false;
        query.callbacks = 0;
        query.calledBack = false;
        query.copying = false;
        query.nextSpare = std::move(spare);
        spare.reset(&query);
    }

    // Lets go of the held objects. Their counts lie just before them in the blocks they were
    // made in, and are asked for a few objects ahead: the objects were last read long ago.
    void letGo() {
        constexpr size_t ahead = 16;
        for (size_t index = 0; index < held.size(); ++index) {
            if (index + ahead < held.size()) prefetch(reinterpret_cast<const char*>(held[index + ahead].get()) - 1);
            held[index] = nullptr;
        }
        held.clear();
    }
    const Slot& fresh(std::int32_t index) {
        Slot& slot = slots[static_cast<size_t>(index)];
        if (slot.seen != callbacks) {
            read(slot);
            slot.seen = callbacks;
        }
        return slot;
    }
    void callbackRan() {
        calledBack = true;
        if (++callbacks != unread) return;
        // The count starts again after four billion callbacks: no copy may then pass for
        // one read since the latest.
        for (Slot& slot : slots) slot.seen = unread;
        for (Slot& slot : taken) slot.seen = unread;
        callbacks = 0;
    }

    // A node over the area from the pool, with its copy; a child starts with its parent's objects.
    std::int32_t makeNode(Ref<FlxQuadTree>& slot, Float x, Float y, Float width, Float height, std::int32_t parent, int quadrant);
    // Gives every pooled node of the tree back, children before their parents, the root on top.
    void releaseTree(Ref<FlxQuadTree>& root);
    // Takes every colliding object of the object or group, in member order, and then sorts
    // them into the tree: reading the objects in one pass, and walking the tree in another,
    // lets each go at its own pace.
    void addAll(const Ref<FlxBasic>& objectOrGroup, rt::Int list);
    void takeAll(const Ref<FlxBasic>& objectOrGroup);
    // Takes the member when it collides; `hold` answers the reference to keep of it.
    template <class Hold>
    void take(FlxBasic* member, Hold&& hold);
    // Reads the copies of the objects taken `readLag` objects ago, or of all still unread.
    void readTaken(size_t unread);
    void addObject(std::int32_t node, Area area, rt::Int list, std::int32_t member, const Edges& edges);
    void addToList(std::int32_t node, rt::Int list, std::int32_t member);
    void append(std::int32_t node, rt::Int list, std::int32_t member);
    // The child in the quadrant, made over the part of the area it covers if not made yet.
    std::int32_t child(std::int32_t node, int quadrant, Float x, Float y, Float width, Float height) {
        std::int32_t made = nodes[static_cast<size_t>(node)].children[quadrant];
        return made >= 0 ? made : makeChild(node, quadrant, x, y, width, height);
    }
    std::int32_t child(std::int32_t node, int quadrant, const Area& part) {
        return child(node, quadrant, part.x, part.y, part.width, part.height);
    }
    std::int32_t makeChild(std::int32_t node, int quadrant, Float x, Float y, Float width, Float height);
    // Lays the places of the next testing nodes out in the order of their tests, after letting
    // go of those tested; false once every node is laid out.
    bool pack();
    void place(rt::Int list, std::int32_t node);
    bool execute();
    void prefetchObjects(const Range& range) const;
    void prefetchPoints(const Range& range) const;
    bool overlapNode(std::int32_t first, std::int32_t begin, std::int32_t end);
};

bool FlxQuadTree::overlapQuery(Float x_, Float y_, Float width_, Float height_, const Ref<FlxBasic>& objectOrGroup1,
                               const Ref<FlxBasic>& objectOrGroup2, NotifyCallback notifyCallback, ProcessCallback processCallback) {
    Query& query = Query::acquire();
    Ref<FlxQuadTree> root;
    // The tree and the workspace go back even when a callback throws.
    struct Finish {
        Query& query;
        Ref<FlxQuadTree>& root;
        ~Finish() {
            query.releaseTree(root);
            Query::giveBack(query);
        }
    } finish{query, root};
    query.makeNode(root, x_, y_, width_, height_, -1, 0);
    query.root = {x_, y_, width_, height_};
    query.notify = std::move(notifyCallback);
    query.process = std::move(processCallback);
    query.holding = query.notify || query.process;
    query.copying = !query.holding || !Query::calledBackLastTime;
    query.addAll(objectOrGroup1, A_LIST);
    query.useBothLists = objectOrGroup2 != nullptr;
    if (objectOrGroup2) query.addAll(objectOrGroup2, B_LIST);
    bool result = query.execute();
    if (query.holding) Query::calledBackLastTime = query.calledBack;
    return result;
}

namespace {
Ref<FlxQuadTree>& slotOf(FlxQuadTree& tree, int quadrant) {
    switch (quadrant) {
        case northWest:
            return tree._northWestTree;
        case northEast:
            return tree._northEastTree;
        case southEast:
            return tree._southEastTree;
        default:
            return tree._southWestTree;
    }
}
}  // namespace

void FlxQuadTree::Query::releaseTree(Ref<FlxQuadTree>& root) {
    // Nodes are made after their parents, so from the last made back each one is a leaf of
    // what is left, and its parent's link to it is what goes into the pool.
    for (size_t index = nodes.size(); index-- > 0;) {
        const NodeRest& node = rests[index];
        Ref<FlxQuadTree>& slot = node.parent < 0 ? root : slotOf(*rests[static_cast<size_t>(node.parent)].tree, node.quadrant);
        if (!slot) continue;
        slot->exists = false;
        slot->next = std::move(_cachedTreesHead);
        ++_NUM_CACHED_QUAD_TREES;
        _cachedTreesHead = std::move(slot);
    }
    // As a destroyed tree leaves them.
    _object = nullptr;
    _processingCallback = nullptr;
    _notifyCallback = nullptr;
}

std::int32_t FlxQuadTree::Query::makeNode(Ref<FlxQuadTree>& slot, Float x, Float y, Float width, Float height, std::int32_t parent,
                                          int quadrant) {
    if (!_cachedTreesHead) {
        slot = std::allocate_shared<FlxQuadTree>(SlabAllocator<FlxQuadTree>());
        slot->FlxRect::construct(x, y, width, height);
    } else {
        slot = std::move(_cachedTreesHead);
        _cachedTreesHead = std::move(slot->next);
        --_NUM_CACHED_QUAD_TREES;
        // The next node the pool gives is written soon, and only this one knew where it is.
        if (const auto* following = reinterpret_cast<const char*>(_cachedTreesHead.get()))
            for (size_t line = 0; line < sizeof(FlxQuadTree); line += 64) prefetch(following + line);
    }
    // The pooled node is set as a node of load's would be, less its lists, which stay empty
    // (a pooled node holds no list items).
    FlxQuadTree& tree = *slot;
    tree.assign(x, y, width, height);
    tree.exists = true;
    tree._northWestTree = tree._northEastTree = tree._southEastTree = tree._southWestTree = nullptr;
    if (parent < 0) _min = rt::num::toInt(std::floor((width + height) / (2 * divisions)));
    tree._canSubdivide = width > _min || height > _min;
    tree._leftEdge = x;
    tree._rightEdge = x + width;
    tree._halfWidth = width * 0.5;
    tree._midpointX = tree._leftEdge + tree._halfWidth;
    tree._topEdge = y;
    tree._bottomEdge = y + height;
    tree._halfHeight = height * 0.5;
    tree._midpointY = tree._topEdge + tree._halfHeight;
    auto index = static_cast<std::int32_t>(nodes.size());
    nodes.push_back({{tree._canSubdivide ? -1 : Node::leafOnly, -1, -1, -1}, {-1, -1}, {-1, -1}});
    rests.push_back({&tree, parent, quadrant});
    if (parent >= 0)
        // Objects that cover the parent cover this part of it too.
        for (rt::Int list : {A_LIST, B_LIST})
            for (std::int32_t entry = nodes[static_cast<size_t>(parent)].first[list]; entry >= 0;
                 entry = entries[static_cast<size_t>(entry)].next)
                append(index, list, entries[static_cast<size_t>(entry)].member);
    return index;
}

void FlxQuadTree::Query::addAll(const Ref<FlxBasic>& objectOrGroup, rt::Int list) {
    size_t from = objects.size();
    takeAll(objectOrGroup);
    readTaken(0);
    for (size_t member = from; member < objects.size(); ++member)
        addObject(0, root, list, static_cast<std::int32_t>(member), boxes[member]);
}

void FlxQuadTree::Query::takeAll(const Ref<FlxBasic>& objectOrGroup) {
    if (!objectOrGroup) return;
    if (auto group = group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
        rt::Int length = group->memberCount();
        for (rt::Int i = 0; i < length; ++i) {
            // The members lie apart on the heap, and a big group's do not stay in the cache
            // from one query to the next: what this pass reads of a member (its start, `exists`,
            // the box to the collision permissions, and the count it is held by when the query
            // holds it) is asked for a few members ahead, so that the fetches overlap.
            if (i + takeAhead < length)
                if (const FlxBasic* ahead = group->borrowMemberAt(i + takeAhead)) {
                    // Its first two lines, wherever they begin.
                    const char* start = reinterpret_cast<const char*>(ahead);
                    if (holding) prefetch(start - 1);
                    prefetch(start);
                    prefetch(start + 64);
                    prefetch(start + 127);
                }
            FlxBasic* member = group->borrowMemberAt(i);
            if (!member || !member->exists) continue;
            // Only these two kinds can resolve to a group; asking costs a reference each.
            bool maybeGroup = member->zazovuType == group::FlxTypedGroupBase::GROUP_TYPE ||
                              member->zazovuType == group::FlxTypedGroupBase::SPRITE_GROUP_TYPE;
            if (maybeGroup) {
                if (Ref<FlxBasic> held = group->memberAt(i); group::FlxTypedGroupBase::resolveGroup(held)) {
                    takeAll(held);
                    continue;
                }
            }
            take(member, [&] { return group->memberAt(i); });
        }
        return;
    }
    take(objectOrGroup.get(), [&] { return objectOrGroup; });
}

template <class Hold>
void FlxQuadTree::Query::take(FlxBasic* member, Hold&& hold) {
    auto* object = dynamic_cast<FlxObject*>(member);
    if (!object || !object->exists || object->allowCollisions == FlxObject::NONE) return;
    boxes.push_back({object->x, object->y, object->x + object->get_width(), object->y + object->get_height()});
    if (holding) held.emplace_back(hold(), object);
    if (copying) {
        // Its start-of-frame point is in the object unless someone reached for it.
        if (!object->last.deferred())
            if (const math::FlxPoint* point = object->last.get()) prefetch(&point->y);
        taken.push_back({object, 0, 0, 0, 0, 0, static_cast<std::int32_t>(objects.size())});
        readTaken(readLag);
    }
    objects.push_back(object);
}

void FlxQuadTree::Query::readTaken(size_t unread) {
    while (taken.size() - takenRead > unread) read(taken[takenRead++]);
}

std::int32_t FlxQuadTree::Query::makeChild(std::int32_t node, int quadrant, Float x, Float y, Float width, Float height) {
    std::int32_t made = makeNode(slotOf(*rests[static_cast<size_t>(node)].tree, quadrant), x, y, width, height, node, quadrant);
    nodes[static_cast<size_t>(node)].children[quadrant] = made;
    return made;
}

void FlxQuadTree::Query::addObject(std::int32_t index, Area area, rt::Int list, std::int32_t member, const Edges& e) {
    // The area is taken apart into locals: the way down keeps them in registers.
    Float x = area.x, y = area.y, width = area.width, height = area.height;
    for (;;) {
        Float right = x + width, bottom = y + height;
        // The comparisons are joined with & rather than &&: none has an effect, and where an
        // object goes down is no pattern a branch could learn.
        bool covered = (x >= e.left) & (right <= e.right) & (y >= e.top) & (bottom <= e.bottom);
        if (!nodes[static_cast<size_t>(index)].canSubdivide() || covered) {
            addToList(index, list, member);
            return;
        }
        Float halfWidth = width * 0.5, halfHeight = height * 0.5;
        Float midpointX = x + halfWidth, midpointY = y + halfHeight;
        // Wholly inside one quadrant: down into that one alone. The four cases exclude each
        // other, so which one it is is worked out without asking them in turn.
        bool west = (e.left > x) & (e.right < midpointX), east = (e.left > midpointX) & (e.right < right);
        bool north = (e.top > y) & (e.bottom < midpointY), south = (e.top > midpointY) & (e.bottom < bottom);
        if ((west | east) & (north | south)) {
            static constexpr int quadrants[2][2] = {{northWest, southWest}, {northEast, southEast}};
            int quadrant = quadrants[east][south];
            x = choose(east, midpointX, x);
            y = choose(south, midpointY, y);
            width = halfWidth;
            height = halfHeight;
            index = child(index, quadrant, x, y, width, height);
            continue;
        }
        // Across a midline: into every quadrant it overlaps.
        const Area here{x, y, width, height};
        if (e.right > x && e.left < midpointX && e.bottom > y && e.top < midpointY)
            addObject(child(index, northWest, here.part(northWest)), here.part(northWest), list, member, e);
        if (e.right > midpointX && e.left < right && e.bottom > y && e.top < midpointY)
            addObject(child(index, northEast, here.part(northEast)), here.part(northEast), list, member, e);
        if (e.right > midpointX && e.left < right && e.bottom > midpointY && e.top < bottom)
            addObject(child(index, southEast, here.part(southEast)), here.part(southEast), list, member, e);
        if (e.right > x && e.left < midpointX && e.bottom > midpointY && e.top < bottom)
            addObject(child(index, southWest, here.part(southWest)), here.part(southWest), list, member, e);
        return;
    }
}

void FlxQuadTree::Query::addToList(std::int32_t node, rt::Int list, std::int32_t member) {
    append(node, list, member);
    if (!nodes[static_cast<size_t>(node)].canSubdivide()) return;
    // Children that already exist hold what covers them; later ones copy it when made.
    for (int quadrant : {northWest, northEast, southEast, southWest})
        if (std::int32_t made = nodes[static_cast<size_t>(node)].children[quadrant]; made >= 0) addToList(made, list, member);
}

void FlxQuadTree::Query::append(std::int32_t node, rt::Int list, std::int32_t member) {
    auto index = static_cast<std::int32_t>(entries.size());
    entries.push_back({member, -1});
    Node& n = nodes[static_cast<size_t>(node)];
    if (n.last[list] < 0)
        n.first[list] = index;
    else
        entries[static_cast<size_t>(n.last[list])].next = index;
    n.last[list] = index;
}

void FlxQuadTree::Query::place(rt::Int list, std::int32_t node) {
    for (std::int32_t entry = nodes[static_cast<size_t>(node)].first[list]; entry >= 0; entry = entries[static_cast<size_t>(entry)].next) {
        std::int32_t member = entries[static_cast<size_t>(entry)].member;
        if (copying && callbacks == 0)
            slots.push_back(taken[static_cast<size_t>(member)]);
        else
            slots.push_back({objects[static_cast<size_t>(member)], 0, 0, 0, 0, unread, member});
    }
}

bool FlxQuadTree::Query::pack() {
    if (stack.empty()) return false;
    // The tested nodes' places are read no more: the ones still to test move to the front, so
    // that the places in use stay few and warm instead of running through the whole tree's.
    auto shift = tested < ranges.size() ? ranges[tested].begin : static_cast<std::int32_t>(slots.size());
    slots.erase(slots.begin(), slots.begin() + shift);
    ranges.erase(ranges.begin(), ranges.begin() + static_cast<std::ptrdiff_t>(tested));
    for (Range& range : ranges) range.begin -= shift, range.split -= shift, range.end -= shift;
    tested = 0;
    // The nodes that test anything, in the order the tree's own walk tests them: each node
    // before its children, the children north-west, north-east, south-east, south-west.
    size_t until = ranges.size() + laidOutAtOnce;
    while (!stack.empty() && ranges.size() < until) {
        std::int32_t index = stack.back();
        const Node& lists = nodes[static_cast<size_t>(index)];
        stack.pop_back();
        std::int32_t first = lists.first[A_LIST];
        if (first >= 0 && (useBothLists ? lists.first[B_LIST] >= 0 : entries[static_cast<size_t>(first)].next >= 0)) {
            Range range;
            range.begin = static_cast<std::int32_t>(slots.size());
            place(A_LIST, index);
            range.split = static_cast<std::int32_t>(slots.size());
            if (useBothLists) place(B_LIST, index);
            range.end = static_cast<std::int32_t>(slots.size());
            ranges.push_back(range);
        }
        for (int quadrant = southWest; quadrant >= northWest; --quadrant)
            if (std::int32_t child = nodes[static_cast<size_t>(index)].children[quadrant]; child >= 0) stack.push_back(child);
    }
    return true;
}

void FlxQuadTree::Query::prefetchObjects(const Range& range) const {
    for (std::int32_t index = range.begin; index < range.end; ++index) {
        // What read reads of the object: its start (its kind, for the width), `exists`, and
        // the box to the collision permissions, which may straddle two lines; and the count
        // just before it, which handing the object to a callback writes.
        const FlxObject* object = slots[static_cast<size_t>(index)].object;
        prefetch(reinterpret_cast<const char*>(object) - 1);
        prefetch(object);
        prefetch(&object->exists);
        prefetch(&object->allowCollisions);
    }
}

void FlxQuadTree::Query::prefetchPoints(const Range& range) const {
    // The objects were asked for a while ago, so where their points are is known by now.
    for (std::int32_t index = range.begin; index < range.end; ++index)
        if (const FlxObject* object = slots[static_cast<size_t>(index)].object; !object->last.deferred())
            if (const math::FlxPoint* point = object->last.get()) prefetch(&point->y);
}

bool FlxQuadTree::Query::execute() {
    // The nodes are laid out a batch at a time, just ahead of their tests.
    stack.assign(1, 0);
    pack();
    // Once a callback has run, every copy laid out is read from its object again, and those
    // reads are what a big query waits on: the objects of a node are asked for from memory a
    // few nodes before their tests, and their points, which lie apart from them, half as far
    // ahead.
    size_t objectsAsked = 0, pointsAsked = 0;
    bool result = false;
    for (;;) {
        // Nothing is asked for while the places are true copies; the asking then starts at the
        // next test.
        objectsAsked = std::max(objectsAsked, tested);
        pointsAsked = std::max(pointsAsked, tested);
        if (ranges.size() - tested <= 2 * prefetchAhead) {
            size_t before = tested;
            if (pack()) {
                objectsAsked -= before;
                pointsAsked -= before;
            }
        }
        if (tested == ranges.size()) break;
        // Until a callback runs, copied places are true and no test reads an object.
        if (!copying || callbacks != 0) {
            for (; objectsAsked < ranges.size() && objectsAsked <= tested + 2 * prefetchAhead; ++objectsAsked)
                prefetchObjects(ranges[objectsAsked]);
            for (; pointsAsked < ranges.size() && pointsAsked <= tested + prefetchAhead; ++pointsAsked) prefetchPoints(ranges[pointsAsked]);
        }
        const Range range = ranges[tested++];
        std::int32_t end = useBothLists ? range.end : range.split;
        for (std::int32_t first = range.begin; first < range.split; ++first) {
            std::int32_t others = useBothLists ? range.split : first + 1;
            if (others < end && fresh(first).collides() && overlapNode(first, others, end)) result = true;
        }
    }
    return result;
}

bool FlxQuadTree::Query::overlapNode(std::int32_t index, std::int32_t begin, std::int32_t end) {
    // The object's box as the pass over this node begins; a callback that moves it does not
    // move the box the rest of the pass tests.
    const Slot& first = fresh(index);
    FlxObject* object = first.object;
    std::int32_t member = first.member();
    Float x = first.x, y = first.y, right = first.x + first.width, bottom = first.y + first.height;
    bool answer = false;
    for (std::int32_t other = begin; other < end; ++other) {
        const Slot& check = fresh(other);
        // Strict: boxes that only touch do not overlap. One branch for the whole test, taken
        // for the few pairs that meet: each part of it alone would be a guess.
        if ((check.object != object) & check.collides() & (right > check.x) & (check.x + check.width > x) & (bottom > check.y) &
            (check.y + check.height > y)) {
            const Ref<FlxObject>& a = held[static_cast<size_t>(member)];
            const Ref<FlxObject>& b = held[static_cast<size_t>(check.member())];
            bool counts = true;
            if (process) {
                counts = process(a, b);
                callbackRan();
            }
            if (counts) {
                answer = true;
                if (notify) {
                    notify(a, b);
                    callbackRan();
                }
            }
        }
    }
    return answer;
}

}  // namespace zazovu::system
