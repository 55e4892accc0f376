#include "engine/system/FlxLinkedList.h"

#include "engine/FlxObject.h"
#include "engine/system/FlxQuadTreeSlab.h"

namespace zazovu::system {

rt::Ref<FlxLinkedList> FlxLinkedList::recycle() {
    if (!_cachedListsHead) return std::allocate_shared<FlxLinkedList>(SlabAllocator<FlxLinkedList>());
    rt::Ref<FlxLinkedList> item = std::move(_cachedListsHead);
    _cachedListsHead = std::move(item->next);
    --_NUM_CACHED_FLX_LIST;
    item->exists = true;
    return item;
}

FlxLinkedList::~FlxLinkedList() {
    rt::Ref<FlxLinkedList> rest = std::move(next);
    while (rest && rest.use_count() == 1) rest = std::move(rest->next);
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
    // Destroying an item destroys the rest of its chain first and then pushes the item, so the
    // pool ends up holding the chain in its own order, head on top, above what it held before.
    // The chain is already linked that way: clear it in one walk and lay it over the pool.
    if (!head || !head->exists) {
        head = nullptr;
        return;
    }
    FlxLinkedList* item = head.get();
    for (;;) {
        item->object = nullptr;
        item->exists = false;
        ++_NUM_CACHED_FLX_LIST;
        // Stop before an item that is pooled already: its destroy would have done nothing.
        if (!item->next || !item->next->exists) break;
        item = item->next.get();
    }
    item->next = std::move(_cachedListsHead);
    _cachedListsHead = std::move(head);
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
