/*
 * Finds overlapping pairs by sorting objects into a tree of quadrants and testing only those that
 * share a node. A root comes from recycle, load files the objects through add, takeObject and
 * addObject, execute walks the nodes and calls the callbacks through overlapNode, and destroy
 * returns nodes and list items to their pools. The current object, its edges, the target list, the
 * iterator and the callbacks are static, so one tree must be finished before the next is loaded,
 * and a callback must not run another. Objects are placed by their current edges but compared by
 * the box they swept.
 */
#include "engine/system/FlxQuadTree.h"

#include <cmath>

#include "engine/FlxObject.h"
#include "engine/group/FlxTypedGroupBase.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxLinkedList.h"
#include "engine/system/FlxQuadTreeSlab.h"
#include "runtime/ListenerConvert.h"

namespace zazovu::system {

using rt::Float;
using rt::Ref;

namespace {
// Checked when an object is added and again before each test, because a callback may have switched
// an object off in between.
bool collides(const FlxObject& object) { return object.exists && object.allowCollisions != FlxObject::NONE; }

// The object goes into the tail item while the list is empty, else into a new item after it.
void append(Ref<FlxLinkedList>& tail, const Ref<FlxObject>& object) {
    // A list always has at least one item, and an empty list is one item with no object. The
    // readers therefore test the head's object, not the head.
    if (!tail->object) {
        tail->object = object;
        return;
    }
    Ref<FlxLinkedList> item = FlxLinkedList::recycle();
    item->object = object;
    tail->next = item;
    tail = std::move(item);
}

// Copies the object references into items of the target list. Nodes cannot share items, since each
// node gives its own chain back to the pool.
void appendAll(Ref<FlxLinkedList>& tail, const Ref<FlxLinkedList>& head) {
    if (!head || !head->object) return;
    for (FlxLinkedList* item = head.get(); item; item = item->next.get()) append(tail, item->object);
}

// The box an object swept this frame, from where it started to where it is.
void sweptBox(FlxObject& object, Float& x, Float& y, Float& width, Float& height) {
    // Without a last point the object counts as not having moved. One of width 8 that went from x
    // 10 to x 4 gets x 4 and width 8 + 6 = 14, which reaches its old right edge at 18.
    Float lastX = object.last ? object.last.x() : object.x, lastY = object.last ? object.last.y() : object.y;
    x = object.x < lastX ? object.x : lastX;
    y = object.y < lastY ? object.y : lastY;
    width = object.get_width() + std::fabs(object.x - lastX);
    height = object.get_height() + std::fabs(object.y - lastY);
}

void destroyItem(Ref<FlxLinkedList>& item) {
    // Releasing a head pools the whole chain, tail included. The tail's exists is then false, so
    // for it only the reference is dropped.
    if (item && item->exists) FlxLinkedList::release(std::move(item));
    item = nullptr;
}
}  // namespace

Ref<FlxQuadTree> FlxQuadTree::recycle(Float x, Float y, Float width, Float height, Ref<FlxQuadTree> parent) {
    if (!_cachedTreesHead) {
        auto node = std::allocate_shared<FlxQuadTree>(SlabAllocator<FlxQuadTree>());
        node->construct(x, y, width, height, std::move(parent));
        return node;
    }
    return recycleNode(x, y, width, height, parent.get());
}

Ref<FlxQuadTree> FlxQuadTree::recycleNode(Float x, Float y, Float width, Float height, const FlxQuadTree* parent) {
    if (!_cachedTreesHead) {
        // Made as construct would, but with the parent borrowed; construct itself would reset
        // the new node as a root and so change the split limit of the tree being built.
        auto node = std::allocate_shared<FlxQuadTree>(SlabAllocator<FlxQuadTree>());
        node->FlxRect::construct(x, y, width, height);
        node->resetNode(x, y, width, height, parent);
        return node;
    }
    Ref<FlxQuadTree> node = std::move(_cachedTreesHead);
    _cachedTreesHead = std::move(node->next);
    // Moving next out above has already unlinked the node, so it carries no part of the pool into
    // the tree.
    --_NUM_CACHED_QUAD_TREES;
    node->resetNode(x, y, width, height, parent);
    return node;
}

FlxQuadTree::~FlxQuadTree() {
    // Taking the chain apart in a loop avoids one nested destructor per pooled node. It stops at a
    // node that someone else still holds.
    Ref<FlxQuadTree> rest = std::move(next);
    while (rest && rest.use_count() == 1) rest = std::move(rest->next);
}

void FlxQuadTree::clearCache() {
    while (_cachedTreesHead) {
        Ref<FlxQuadTree> node = std::move(_cachedTreesHead);
        // The link is moved out before the node is freed, so each node goes alone and its
        // destructor finds no chain.
        _cachedTreesHead = std::move(node->next);
    }
    _NUM_CACHED_QUAD_TREES = 0;
}

void FlxQuadTree::construct(Float x_, Float y_, Float width_, Float height_, Ref<FlxQuadTree> parent) {
    FlxRect::construct(x_, y_, width_, height_);
    reset(x_, y_, width_, height_, std::move(parent));
}

void FlxQuadTree::reset(Float x_, Float y_, Float width_, Float height_, Ref<FlxQuadTree> parent) {
    resetNode(x_, y_, width_, height_, parent.get());
}

// Prepares a new or pooled node. It takes fresh lists without giving back old ones, so release
// must have emptied a pooled node before.
void FlxQuadTree::resetNode(Float x_, Float y_, Float width_, Float height_, const FlxQuadTree* parent) {
    assign(x_, y_, width_, height_);
    exists = true;
    // Head and tail start as the same empty item; append fills it first and then moves only the
    // tail along.
    _headA = _tailA = FlxLinkedList::recycle();
    _headB = _tailB = FlxLinkedList::recycle();
    if (parent) {
        // Objects that cover the parent cover this part of it too.
        appendAll(_tailA, parent->_headA);
        appendAll(_tailB, parent->_headB);
    } else {
        // Only a root sets the split limit, and its children share it. The limit is the average
        // side over divisions: 640 × 480 with 6 divisions gives 1120 / 12, rounded down to 93.
        _min = rt::num::toInt(std::floor((width_ + height_) / (2 * divisions)));
    }
    // One side above the limit is enough to split. With a limit of 93, 640 × 480 goes through 320
    // × 240 and 160 × 120 down to 80 × 60, which splits no further.
    _canSubdivide = width_ > _min || height_ > _min;
    // Quadrants are made by childFor when an object first needs them, so empty areas cost no
    // nodes.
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

void FlxQuadTree::load(Ref<FlxBasic> objectOrGroup1, Ref<FlxBasic> objectOrGroup2, NotifyCallback notifyCallback,
                       ProcessCallback processCallback) {
    // With no second argument everything goes into list A and is tested against itself; otherwise
    // A is tested only against B.
    add(objectOrGroup1, A_LIST);
    if (objectOrGroup2) {
        add(objectOrGroup2, B_LIST);
        _useBothLists = true;
    } else {
        _useBothLists = false;
    }
    _notifyCallback = std::move(notifyCallback);
    _processingCallback = std::move(processCallback);
}

void FlxQuadTree::add(const Ref<FlxBasic>& objectOrGroup, rt::Int list) {
    // Static, so that addToList knows the target at whatever depth the object ends up.
    _list = list;
    if (!objectOrGroup) return;
    if (auto group = group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
        // The count is read once, before the members are visited.
        rt::Int length = group->memberCount();
        for (rt::Int i = 0; i < length; ++i) {
            Ref<FlxBasic> member = group->memberAt(i);
            // Skipping a group here skips everything inside it.
            if (!member || !member->exists) continue;
            if (group::FlxTypedGroupBase::resolveGroup(member))
                add(member, list);
            else
                takeObject(member);
        }
        return;
    }
    takeObject(objectOrGroup);
}

void FlxQuadTree::takeObject(const Ref<FlxBasic>& member) {
    _object = rt::cast<FlxObject>(member);
    // Members that are not an FlxObject, or that cannot collide, never enter the tree.
    if (!_object || !collides(*_object)) return;
    // The edges are worked out once here and read by addObject in every node on the way down.
    _objectLeftEdge = _object->x;
    _objectTopEdge = _object->y;
    _objectRightEdge = _object->x + _object->get_width();
    _objectBottomEdge = _object->y + _object->get_height();
    addObject();
}

Ref<FlxQuadTree>& FlxQuadTree::childFor(Ref<FlxQuadTree>& child, Float childX, Float childY) {
    // A new child copies the parent's lists in resetNode, so it also knows the objects that were
    // filed above it earlier.
    if (!child) child = recycleNode(childX, childY, _halfWidth, _halfHeight, this);
    return child;
}

void FlxQuadTree::addObject() {
    // The object stays here when the node may not split, or when it covers the whole node and
    // would reach every quadrant anyway.
    if (!_canSubdivide || (_leftEdge >= _objectLeftEdge && _rightEdge <= _objectRightEdge && _topEdge >= _objectTopEdge &&
                           _bottomEdge <= _objectBottomEdge)) {
        addToList();
        return;
    }
    // Wholly inside one quadrant: down into that one alone.
    if (_objectLeftEdge > _leftEdge && _objectRightEdge < _midpointX) {
        if (_objectTopEdge > _topEdge && _objectBottomEdge < _midpointY) {
            childFor(_northWestTree, _leftEdge, _topEdge)->addObject();
            return;
        }
        if (_objectTopEdge > _midpointY && _objectBottomEdge < _bottomEdge) {
            childFor(_southWestTree, _leftEdge, _midpointY)->addObject();
            return;
        }
    }
    if (_objectLeftEdge > _midpointX && _objectRightEdge < _rightEdge) {
        if (_objectTopEdge > _topEdge && _objectBottomEdge < _midpointY) {
            childFor(_northEastTree, _midpointX, _topEdge)->addObject();
            return;
        }
        if (_objectTopEdge > _midpointY && _objectBottomEdge < _bottomEdge) {
            childFor(_southEastTree, _midpointX, _midpointY)->addObject();
            return;
        }
    }
    // Across a midline: into every quadrant it overlaps.
    if (_objectRightEdge > _leftEdge && _objectLeftEdge < _midpointX && _objectBottomEdge > _topEdge && _objectTopEdge < _midpointY)
        childFor(_northWestTree, _leftEdge, _topEdge)->addObject();
    // These tests are independent rather than alternatives: an object over the centre goes into
    // all four quadrants.
    if (_objectRightEdge > _midpointX && _objectLeftEdge < _rightEdge && _objectBottomEdge > _topEdge && _objectTopEdge < _midpointY)
        childFor(_northEastTree, _midpointX, _topEdge)->addObject();
    if (_objectRightEdge > _midpointX && _objectLeftEdge < _rightEdge && _objectBottomEdge > _midpointY && _objectTopEdge < _bottomEdge)
        childFor(_southEastTree, _midpointX, _midpointY)->addObject();
    if (_objectRightEdge > _leftEdge && _objectLeftEdge < _midpointX && _objectBottomEdge > _midpointY && _objectTopEdge < _bottomEdge)
        childFor(_southWestTree, _leftEdge, _midpointY)->addObject();
}

// Files the object in this node and in all existing nodes below it, so that it meets the smaller
// objects sorted further down.
void FlxQuadTree::addToList() {
    append(_list == A_LIST ? _tailA : _tailB, _object);
    if (!_canSubdivide) return;
    // Children that already exist hold what covers them; later ones copy it in reset.
    for (auto* child : {&_northWestTree, &_northEastTree, &_southEastTree, &_southWestTree})
        if (*child) (*child)->addToList();
}

bool FlxQuadTree::execute() {
    bool result = false;
    if (_headA->object) {
        // With one list each object meets only those after it, so A, B, C gives AB, AC and BC.
        // With two lists each object of A meets all of B. A pair that shares several nodes is
        // tested in each of them, so the callbacks can receive it more than once.
        for (FlxLinkedList* item = _headA.get(); item; item = item->next.get()) {
            _object = item->object;
            _iterator = _useBothLists ? _headB.get() : item->next.get();
            if (_object && collides(*_object) && _iterator && _iterator->object && overlapNode()) result = true;
        }
    }
    // All children run even when an overlap is already known, because their callbacks still have
    // to be called.
    for (auto* child : {&_northWestTree, &_northEastTree, &_southEastTree, &_southWestTree})
        if (*child && (*child)->execute()) result = true;
    return result;
}

bool FlxQuadTree::overlapNode() {
    // Measured once before the loop: if a callback moves this object, the rest of the list is
    // still tested against the old box. The other object's box is measured anew for each pair.
    sweptBox(*_object, _objectHullX, _objectHullY, _objectHullWidth, _objectHullHeight);
    bool answer = false;
    while (_iterator) {
        // An object's start-of-frame point lives apart from it: the next object's is asked for
        // while this pair is tested, and the object after it too, so the fetches overlap instead
        // of following each other.
        if (const FlxLinkedList* following = _iterator->next.get()) {
            if (const FlxObject* ahead = following->object.get()) __builtin_prefetch(&ahead->last);
            if (const FlxLinkedList* further = following->next.get()) __builtin_prefetch(further->object.get());
        }
        const Ref<FlxObject>& check = _iterator->object;
        // The same object can be in both lists, for instance when a group is tested against
        // itself, and must not collide with itself.
        if (check && check != _object && collides(*check)) {
            sweptBox(*check, _checkObjectHullX, _checkObjectHullY, _checkObjectHullWidth, _checkObjectHullHeight);
            // Strict: boxes that only touch do not overlap.
            if (_objectHullX + _objectHullWidth > _checkObjectHullX && _checkObjectHullX + _checkObjectHullWidth > _objectHullX &&
                _objectHullY + _objectHullHeight > _checkObjectHullY && _checkObjectHullY + _checkObjectHullHeight > _objectHullY) {
                // The processing callback has the last word: if it returns false, the pair is not
                // notified and does not count towards the result.
                if (!_processingCallback || _processingCallback(_object, check)) {
                    answer = true;
                    if (_notifyCallback) _notifyCallback(_object, check);
                }
            }
        }
        _iterator = _iterator->next.get();
    }
    return answer;
}

void FlxQuadTree::destroy() {
    // A node already in the pool stays there once: pushing it again would link it to itself.
    if (exists) release(self<FlxQuadTree>());
}

// Empties the node and its subtree, children first, and pushes them onto the pool. The node must
// not be null; the reference taken here stays valid after the final move because the pool then
// owns the node.
void FlxQuadTree::release(Ref<FlxQuadTree>&& node) {
    FlxQuadTree& tree = *node;
    // Heads go before tails, as the tail belongs to the chain that the head releases.
    destroyItem(tree._headA);
    destroyItem(tree._headB);
    destroyItem(tree._tailA);
    destroyItem(tree._tailB);
    for (auto* child : {&tree._northWestTree, &tree._northEastTree, &tree._southWestTree, &tree._southEastTree})
        if (*child && (*child)->exists)
            release(std::move(*child));
        else
            *child = nullptr;
    // These are shared by all trees; clearing them keeps the pool from holding on to the last
    // object and to whatever the callbacks captured.
    _object = nullptr;
    _processingCallback = nullptr;
    _notifyCallback = nullptr;
    tree.exists = false;
    // The old pool head has to be linked behind this node before the node replaces it, or the rest
    // of the pool would be lost.
    tree.next = std::move(_cachedTreesHead);
    ++_NUM_CACHED_QUAD_TREES;
    _cachedTreesHead = std::move(node);
}

}  // namespace zazovu::system

using zazovu::system::FlxQuadTree;

RT_REGISTER(zazovu::system::FlxQuadTree, "zazovu.system.FlxQuadTree", zazovu::math::FlxRect) {
    RT_FIELD(c, exists);
    RT_FIELD(c, _canSubdivide);
    RT_FIELD(c, _headA);
    RT_FIELD(c, _tailA);
    RT_FIELD(c, _headB);
    RT_FIELD(c, _tailB);
    RT_FIELD(c, _northWestTree);
    RT_FIELD(c, _northEastTree);
    RT_FIELD(c, _southEastTree);
    RT_FIELD(c, _southWestTree);
    RT_FIELD(c, _leftEdge);
    RT_FIELD(c, _rightEdge);
    RT_FIELD(c, _topEdge);
    RT_FIELD(c, _bottomEdge);
    RT_FIELD(c, _halfWidth);
    RT_FIELD(c, _halfHeight);
    RT_FIELD(c, _midpointX);
    RT_FIELD(c, _midpointY);
    RT_FIELD(c, next);
    // The statics are one set for all trees. A new value of divisions takes effect when the next
    // root is reset, not in a tree already built.
    RT_STATIC(c, divisions);
    RT_STATIC(c, _min);
    RT_STATIC(c, _list);
    RT_STATIC(c, _useBothLists);
    RT_STATIC(c, _processingCallback);
    RT_STATIC(c, _notifyCallback);
    RT_STATIC(c, _object);
    RT_STATIC(c, _cachedTreesHead);
    RT_STATIC(c, _NUM_CACHED_QUAD_TREES);
    RT_STATIC_METHOD(c, recycle);
    RT_STATIC_METHOD(c, clearCache);
    RT_METHOD(c, reset);
    RT_METHOD(c, load);
    RT_METHOD(c, add);
    RT_METHOD(c, addObject);
    RT_METHOD(c, addToList);
    RT_METHOD(c, execute);
    RT_METHOD(c, overlapNode);
    RT_METHOD(c, destroy);
}
