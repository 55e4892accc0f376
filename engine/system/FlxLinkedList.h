#pragma once
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu {
class FlxObject;
}

namespace zazovu::system {

// One item of a collision-tree node's object list. Items are pooled: a destroyed chain goes
// back to a static free list and `recycle` hands its items out again.
class FlxLinkedList : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxLinkedList)
public:
    static inline rt::Ref<FlxLinkedList> _cachedListsHead;
    static inline rt::Int _NUM_CACHED_FLX_LIST = 0;

    rt::Ref<FlxObject> object;
    rt::Ref<FlxLinkedList> next;
    // False while the item sits in the pool.
    bool exists = true;

    // A pooled item, or a new one when the pool is empty.
    static rt::Ref<FlxLinkedList> recycle();
    // Empties the pool.
    static void clearCache();

    void construct() {}
    // Frees the rest of a chain in a loop: the pool can be long, and freeing it at program exit
    // by recursion took one stack frame per item.
    ~FlxLinkedList() override;
    // Clears the item and the rest of its chain and puts them all in the pool, the head on top.
    void destroy() override;
    // The same for a chain the caller holds: its reference is moved into the pool.
    static void release(rt::Ref<FlxLinkedList>&& head);
};

}  // namespace zazovu::system
