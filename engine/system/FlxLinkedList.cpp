#include "engine/system/FlxLinkedList.h"

#include "engine/FlxObject.h"

namespace zazovu::system {

rt::Ref<FlxLinkedList> FlxLinkedList::recycle() {
    if (!_cachedListsHead) return rt::make<FlxLinkedList>();
    rt::Ref<FlxLinkedList> item = std::move(_cachedListsHead);
    _cachedListsHead = std::move(item->next);
    --_NUM_CACHED_FLX_LIST;
    item->exists = true;
    return item;
}

void FlxLinkedList::clearCache() {
    while (_cachedListsHead) {
        rt::Ref<FlxLinkedList> item = std::move(_cachedListsHead);
        _cachedListsHead = std::move(item->next);
        item->object = nullptr;
    }
    _NUM_CACHED_FLX_LIST = 0;
}

void FlxLinkedList::destroy() {
    if (exists) release(self<FlxLinkedList>());
}

void FlxLinkedList::release(rt::Ref<FlxLinkedList>&& head) {
    // The chain of a node holding thousands of objects is walked, not recursed into; the items
    // are pushed from the tail back to the head, so the pool ends in the order a recursive walk
    // would leave it.
    rt::Ref<FlxLinkedList> reversed;
    rt::Ref<FlxLinkedList> item = std::move(head);
    while (item && item->exists) {
        rt::Ref<FlxLinkedList> following = std::move(item->next);
        item->object = nullptr;
        item->exists = false;
        item->next = std::move(reversed);
        reversed = std::move(item);
        item = std::move(following);
    }
    while (reversed) {
        rt::Ref<FlxLinkedList> earlier = std::move(reversed->next);
        reversed->next = std::move(_cachedListsHead);
        _cachedListsHead = std::move(reversed);
        ++_NUM_CACHED_FLX_LIST;
        reversed = std::move(earlier);
    }
}

}  // namespace zazovu::system

using zazovu::system::FlxLinkedList;

RT_REGISTER(zazovu::system::FlxLinkedList, "zazovu.system.FlxLinkedList", rt::Object) {
    RT_FIELD(c, object);
    RT_FIELD(c, next);
    RT_FIELD(c, exists);
    RT_STATIC(c, _cachedListsHead);
    RT_STATIC(c, _NUM_CACHED_FLX_LIST);
    RT_STATIC_METHOD(c, recycle);
    RT_STATIC_METHOD(c, clearCache);
    RT_METHOD(c, destroy);
}
