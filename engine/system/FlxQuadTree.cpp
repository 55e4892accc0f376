#include "engine/system/FlxQuadTree.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxObject.h"
#include "engine/group/FlxTypedGroupBase.h"

namespace zazovu::system {

using rt::Float;
using rt::Ref;

namespace {
bool collidable(const FlxObject& object) { return object.exists && object.allowCollisions != FlxObject::NONE; }

// The area an object swept this frame: its rectangle now and where it started.
struct Hull {
    Float x, y, width, height;
};
Hull hullOf(FlxObject& object) {
    Float lastX = object.last ? object.last->x : object.x, lastY = object.last ? object.last->y : object.y;
    return {std::min(object.x, lastX), std::min(object.y, lastY), object.get_width() + std::fabs(object.x - lastX),
            object.get_height() + std::fabs(object.y - lastY)};
}
}  // namespace

Ref<FlxQuadTree> FlxQuadTree::recycle(Float x, Float y, Float width, Float height, Ref<FlxQuadTree>) {
    if (_cache.empty()) return rt::make<FlxQuadTree>(x, y, width, height);
    Ref<FlxQuadTree> tree = _cache.back();
    _cache.pop_back();
    tree->construct(x, y, width, height);
    return tree;
}

void FlxQuadTree::construct(Float x_, Float y_, Float width_, Float height_) {
    x = x_;
    y = y_;
    width = width_;
    height = height_;
    _list1.clear();
    _list2.clear();
    _useBothLists = false;
    _notifyCallback = nullptr;
    _processingCallback = nullptr;
    _inCache = false;
}

void FlxQuadTree::load(Ref<FlxBasic> objectOrGroup1, Ref<FlxBasic> objectOrGroup2, NotifyCallback notifyCallback,
                       ProcessCallback processCallback) {
    _list1.clear();
    _list2.clear();
    add(objectOrGroup1, _list1);
    _useBothLists = objectOrGroup2 != nullptr;
    if (_useBothLists) add(objectOrGroup2, _list2);
    _notifyCallback = std::move(notifyCallback);
    _processingCallback = std::move(processCallback);
}

void FlxQuadTree::add(const Ref<FlxBasic>& objectOrGroup, std::vector<Ref<FlxObject>>& list) {
    if (!objectOrGroup) return;
    if (auto group = group::FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
        // The length afresh at each step, as every member loop does.
        for (rt::Int i = 0; i < group->memberCount(); ++i) {
            Ref<FlxBasic> member = group->memberAt(i);
            if (!member || !member->exists) continue;
            if (group::FlxTypedGroupBase::resolveGroup(member)) add(member, list);
            else if (auto object = rt::cast<FlxObject>(member)) addObject(object, list);
        }
        return;
    }
    if (auto object = rt::cast<FlxObject>(objectOrGroup)) addObject(object, list);
}

void FlxQuadTree::addObject(const Ref<FlxObject>& object, std::vector<Ref<FlxObject>>& list) {
    if (!collidable(*object)) return;
    // Objects wholly outside the region take no part.
    Float w = object->get_width(), h = object->get_height();
    if (!(object->x + w > x && x + width > object->x && object->y + h > y && y + height > object->y)) return;
    if (std::find(list.begin(), list.end(), object) == list.end()) list.push_back(object);
}

bool FlxQuadTree::overlapPair(const Ref<FlxObject>& object1, const Ref<FlxObject>& object2) {
    if (object1 == object2 || !collidable(*object1) || !collidable(*object2)) return false;
    // Hulls, so that objects that passed through each other within one frame still meet.
    Hull a = hullOf(*object1), b = hullOf(*object2);
    if (!(a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y && a.y < b.y + b.height)) return false;
    bool counted = !_processingCallback || _processingCallback(object1, object2);
    if (counted && _notifyCallback) _notifyCallback(object1, object2);
    return counted;
}

bool FlxQuadTree::execute() {
    bool overlapped = false;
    // Copies: callbacks may kill, revive or regroup objects while the pairs are visited.
    std::vector<Ref<FlxObject>> first = _list1;
    if (_useBothLists) {
        std::vector<Ref<FlxObject>> second = _list2;
        for (auto& object1 : first)
            for (auto& object2 : second)
                if (overlapPair(object1, object2)) overlapped = true;
    } else {
        for (size_t i = 0; i < first.size(); ++i)
            for (size_t j = i + 1; j < first.size(); ++j)
                if (overlapPair(first[i], first[j])) overlapped = true;
    }
    return overlapped;
}

void FlxQuadTree::destroy() {
    _list1.clear();
    _list2.clear();
    _notifyCallback = nullptr;
    _processingCallback = nullptr;
    if (_inCache) return;
    _inCache = true;
    _cache.push_back(self<FlxQuadTree>());
}

}  // namespace zazovu::system

using zazovu::system::FlxQuadTree;

RT_REGISTER(zazovu::system::FlxQuadTree, "zazovu.system.FlxQuadTree", rt::Object) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, width);
    RT_FIELD(c, height);
    RT_FIELD(c, _useBothLists);
    RT_FIELD(c, _notifyCallback);
    RT_FIELD(c, _processingCallback);
    RT_METHOD(c, load);
    RT_METHOD(c, execute);
    RT_METHOD(c, destroy);
    RT_STATIC(c, divisions);
    RT_STATIC_METHOD(c, recycle);
}
