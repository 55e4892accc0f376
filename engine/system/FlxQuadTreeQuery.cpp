// The facade's overlap query on the collision tree, with its working set kept small.
//
// It builds and walks the very tree load and execute do (the same pooled nodes, split the same
// way, lists in the same order, pairs tested and reported in the same order), but:
// - a node's lists are chains of 8-byte entries in one buffer of the query, instead of pooled
//   list items each holding a counted reference to its object;
// - each object taking part is held once, in a vector of the query, so a callback that removes
//   or destroys an object mid-query cannot free it under the walk;
// - what the tests read of an object (whether it collides, its swept box) is kept in a record
//   of the query, read from the object when the query takes it and read again only once a
//   callback has run since. Nothing but a callback can change an object while the query runs,
//   so every test sees the object as it is at that moment, exactly as a live read would.
// The buffers belong to a workspace that is kept for the next query (a warm query allocates
// nothing); a callback that starts a query of its own gets a workspace of its own.
#include <cmath>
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
// What a query's tests read of one object, as of the callback count `seen`.
struct Member {
    FlxObject* object = nullptr;
    // Where the object's start-of-frame point was when last read: only ever prefetched, since
    // a callback may give the object another point.
    const void* lastSeen = nullptr;
    Float x = 0, y = 0, width = 0, height = 0;
    std::uint32_t seen = 0;
    bool collides = false;
};

// One place of an object in a node's list.
struct Entry {
    std::int32_t member;
    std::int32_t next;
};

void read(Member& member) {
    FlxObject& object = *member.object;
    member.collides = object.exists && object.allowCollisions != FlxObject::NONE;
    member.lastSeen = object.last.get();
    Float lastX = object.last ? object.last->x : object.x, lastY = object.last ? object.last->y : object.y;
    member.x = object.x < lastX ? object.x : lastX;
    member.y = object.y < lastY ? object.y : lastY;
    member.width = object.get_width() + std::fabs(object.x - lastX);
    member.height = object.get_height() + std::fabs(object.y - lastY);
}
}  // namespace

struct FlxQuadTree::Edges {
    Float left, top, right, bottom;
};

struct FlxQuadTree::Query {
    std::vector<Ref<FlxObject>> held;
    std::vector<Member> members;
    std::vector<Entry> entries;
    NotifyCallback notify;
    ProcessCallback process;
    bool useBothLists = false;
    // Callbacks run so far: a member read before the latest one is read again.
    std::uint32_t callbacks = 0;
    std::unique_ptr<Query> nextSpare;

    const Member& fresh(std::int32_t index) {
        Member& member = members[static_cast<size_t>(index)];
        if (member.seen != callbacks) {
            read(member);
            member.seen = callbacks;
        }
        return member;
    }

    static inline std::unique_ptr<Query> spare;

    static Query& take() {
        std::unique_ptr<Query> query = spare ? std::move(spare) : std::make_unique<Query>();
        spare = std::move(query->nextSpare);
        return *query.release();
    }
    // Empties the workspace (letting go of the objects) and keeps it for the next query.
    static void giveBack(Query& query) {
        query.held.clear();
        query.members.clear();
        query.entries.clear();
        query.notify = nullptr;
        query.process = nullptr;
        query.callbacks = 0;
        query.nextSpare = std::move(spare);
        spare.reset(&query);
    }
};

bool FlxQuadTree::overlapQuery(Float x_, Float y_, Float width_, Float height_, const Ref<FlxBasic>& objectOrGroup1,
                               const Ref<FlxBasic>& objectOrGroup2, NotifyCallback notifyCallback, ProcessCallback processCallback) {
    Query& query = Query::take();
    Ref<FlxQuadTree> root = recyclePacked(query, x_, y_, width_, height_, nullptr);
    // The tree and the workspace go back even when a callback throws.
    struct Finish {
        Query& query;
        Ref<FlxQuadTree>& root;
        ~Finish() {
            release(std::move(root));
            Query::giveBack(query);
        }
    } finish{query, root};
    root->addAllPacked(query, objectOrGroup1, A_LIST);
    query.useBothLists = objectOrGroup2 != nullptr;
    if (objectOrGroup2) root->addAllPacked(query, objectOrGroup2, B_LIST);
    query.notify = std::move(notifyCallback);
    query.process = std::move(processCallback);
    return root->executePacked(query);
}

Ref<FlxQuadTree> FlxQuadTree::recyclePacked(Query& query, Float x_, Float y_, Float width_, Float height_, const FlxQuadTree* parent) {
    Ref<FlxQuadTree> node;
    if (!_cachedTreesHead) {
        node = std::allocate_shared<FlxQuadTree>(SlabAllocator<FlxQuadTree>());
        node->FlxRect::construct(x_, y_, width_, height_);
    } else {
        node = std::move(_cachedTreesHead);
        _cachedTreesHead = std::move(node->next);
        --_NUM_CACHED_QUAD_TREES;
    }
    node->resetPacked(query, x_, y_, width_, height_, parent);
    return node;
}

void FlxQuadTree::resetPacked(Query& query, Float x_, Float y_, Float width_, Float height_, const FlxQuadTree* parent) {
    assign(x_, y_, width_, height_);
    exists = true;
    // A pooled node holds no list items; these lists stay empty while the query runs.
    _headA = _tailA = _headB = _tailB = nullptr;
    _packedFirst[A_LIST] = _packedFirst[B_LIST] = _packedLast[A_LIST] = _packedLast[B_LIST] = -1;
    if (parent) {
        // Objects that cover the parent cover this part of it too.
        for (rt::Int list : {A_LIST, B_LIST})
            for (std::int32_t entry = parent->_packedFirst[list]; entry >= 0; entry = query.entries[static_cast<size_t>(entry)].next)
                appendPacked(query, list, query.entries[static_cast<size_t>(entry)].member);
    } else {
        _min = rt::num::toInt(std::floor((width_ + height_) / (2 * divisions)));
    }
    _canSubdivide = width_ > _min || height_ > _min;
    _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
    _leftEdge = x_;
    _rightEdge = x_ + width_;
    _halfWidth = width_ * 0.5;
    _midpointX = _leftEdge + _halfWidth;
    _topEdge = y_;
    _bottomEdge = y_ + height_;
    _halfHeight = height_ * 0.5;
    _midpointY = _topEdge + _halfHeight;
}

void FlxQuadTree::addAllPacked(Query& query, const Ref<FlxBasic>& objectOrGroup, rt::Int list) {
    if (!objectOrGroup) return;
    if (auto group = group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
        rt::Int length = group->memberCount();
        for (rt::Int i = 0; i < length; ++i) {
            Ref<FlxBasic> member = group->memberAt(i);
            if (!member || !member->exists) continue;
            // Only these two kinds can resolve to a group; asking costs a reference each.
            bool maybeGroup = member->zazovuType == group::FlxTypedGroupBase::GROUP_TYPE ||
                              member->zazovuType == group::FlxTypedGroupBase::SPRITE_GROUP_TYPE;
            if (maybeGroup && group::FlxTypedGroupBase::resolveGroup(member)) addAllPacked(query, member, list);
            else takePacked(query, std::move(member), list);
        }
        return;
    }
    takePacked(query, Ref<FlxBasic>(objectOrGroup), list);
}

void FlxQuadTree::takePacked(Query& query, Ref<FlxBasic>&& member, rt::Int list) {
    auto* object = dynamic_cast<FlxObject*>(member.get());
    if (!object || !object->exists || object->allowCollisions == FlxObject::NONE) return;
    Edges edges{object->x, object->y, object->x + object->get_width(), object->y + object->get_height()};
    auto index = static_cast<std::int32_t>(query.members.size());
    Member& record = query.members.emplace_back();
    record.object = object;
    read(record);
    query.held.emplace_back(std::move(member), object);
    addObjectPacked(query, list, index, edges);
}

FlxQuadTree& FlxQuadTree::childPacked(Query& query, Ref<FlxQuadTree>& child, Float childX, Float childY) {
    if (!child) child = recyclePacked(query, childX, childY, _halfWidth, _halfHeight, this);
    return *child;
}

void FlxQuadTree::addObjectPacked(Query& query, rt::Int list, std::int32_t member, const Edges& e) {
    if (!_canSubdivide || (_leftEdge >= e.left && _rightEdge <= e.right && _topEdge >= e.top && _bottomEdge <= e.bottom)) {
        addToListPacked(query, list, member);
        return;
    }
    // Wholly inside one quadrant: down into that one alone.
    if (e.left > _leftEdge && e.right < _midpointX) {
        if (e.top > _topEdge && e.bottom < _midpointY) {
            childPacked(query, _northWestTree, _leftEdge, _topEdge).addObjectPacked(query, list, member, e);
            return;
        }
        if (e.top > _midpointY && e.bottom < _bottomEdge) {
            childPacked(query, _southWestTree, _leftEdge, _midpointY).addObjectPacked(query, list, member, e);
            return;
        }
    }
    if (e.left > _midpointX && e.right < _rightEdge) {
        if (e.top > _topEdge && e.bottom < _midpointY) {
            childPacked(query, _northEastTree, _midpointX, _topEdge).addObjectPacked(query, list, member, e);
            return;
        }
        if (e.top > _midpointY && e.bottom < _bottomEdge) {
            childPacked(query, _southEastTree, _midpointX, _midpointY).addObjectPacked(query, list, member, e);
            return;
        }
    }
    // Across a midline: into every quadrant it overlaps.
    if (e.right > _leftEdge && e.left < _midpointX && e.bottom > _topEdge && e.top < _midpointY)
        childPacked(query, _northWestTree, _leftEdge, _topEdge).addObjectPacked(query, list, member, e);
    if (e.right > _midpointX && e.left < _rightEdge && e.bottom > _topEdge && e.top < _midpointY)
        childPacked(query, _northEastTree, _midpointX, _topEdge).addObjectPacked(query, list, member, e);
    if (e.right > _midpointX && e.left < _rightEdge && e.bottom > _midpointY && e.top < _bottomEdge)
        childPacked(query, _southEastTree, _midpointX, _midpointY).addObjectPacked(query, list, member, e);
    if (e.right > _leftEdge && e.left < _midpointX && e.bottom > _midpointY && e.top < _bottomEdge)
        childPacked(query, _southWestTree, _leftEdge, _midpointY).addObjectPacked(query, list, member, e);
}

void FlxQuadTree::addToListPacked(Query& query, rt::Int list, std::int32_t member) {
    appendPacked(query, list, member);
    if (!_canSubdivide) return;
    // Children that already exist hold what covers them; later ones copy it when made.
    for (auto* child : {&_northWestTree, &_northEastTree, &_southEastTree, &_southWestTree})
        if (*child) (*child)->addToListPacked(query, list, member);
}

void FlxQuadTree::appendPacked(Query& query, rt::Int list, std::int32_t member) {
    auto index = static_cast<std::int32_t>(query.entries.size());
    query.entries.push_back({member, -1});
    if (_packedLast[list] < 0) _packedFirst[list] = index;
    else query.entries[static_cast<size_t>(_packedLast[list])].next = index;
    _packedLast[list] = index;
}

bool FlxQuadTree::executePacked(Query& query) {
    bool result = false;
    // Any callback in this node makes its objects be read again, and the reads are what a
    // big query waits on: ask memory for all of them at once, before the first is needed.
    if (_packedFirst[A_LIST] >= 0)
        for (rt::Int list : {A_LIST, B_LIST})
            for (std::int32_t entry = _packedFirst[list]; entry >= 0; entry = query.entries[static_cast<size_t>(entry)].next) {
                const Member& member = query.members[static_cast<size_t>(query.entries[static_cast<size_t>(entry)].member)];
                __builtin_prefetch(member.object);
                __builtin_prefetch(member.lastSeen);
            }
    for (std::int32_t entry = _packedFirst[A_LIST]; entry >= 0;) {
        const Entry& item = query.entries[static_cast<size_t>(entry)];
        std::int32_t others = query.useBothLists ? _packedFirst[B_LIST] : item.next;
        if (others >= 0 && query.fresh(item.member).collides && overlapNodePacked(query, item.member, others)) result = true;
        entry = item.next;
    }
    for (auto* child : {&_northWestTree, &_northEastTree, &_southEastTree, &_southWestTree})
        if (*child && (*child)->executePacked(query)) result = true;
    return result;
}

bool FlxQuadTree::overlapNodePacked(Query& query, std::int32_t member, std::int32_t entry) {
    // The object's box as the pass over this node begins; a callback that moves it does not
    // move the box the rest of the pass tests.
    const Member& first = query.fresh(member);
    FlxObject* object = first.object;
    Float x_ = first.x, y_ = first.y, right = first.x + first.width, bottom = first.y + first.height;
    bool answer = false;
    while (entry >= 0) {
        const Entry& item = query.entries[static_cast<size_t>(entry)];
        const Member& check = query.fresh(item.member);
        if (check.object != object && check.collides && right > check.x && check.x + check.width > x_ && bottom > check.y &&
            check.y + check.height > y_) {
            // Strict: boxes that only touch do not overlap.
            const Ref<FlxObject>& a = query.held[static_cast<size_t>(member)];
            const Ref<FlxObject>& b = query.held[static_cast<size_t>(item.member)];
            bool counts = true;
            if (query.process) {
                counts = query.process(a, b);
                ++query.callbacks;
            }
            if (counts) {
                answer = true;
                if (query.notify) {
                    query.notify(a, b);
                    ++query.callbacks;
                }
            }
        }
        entry = item.next;
    }
    return answer;
}

}  // namespace zazovu::system
