/*
 * Keeps returned bitmaps in a doubly linked list with the newest at the head, and hands them out
 * again on request. put() adds at the head and disposes the tail when the pool is full, and get()
 * takes the first match out of the list. The list, its length and the scratch rectangle are
 * static, so all callers share one pool.
 */
#include "engine/util/FlxBitmapDataPool.h"

#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::util {

using platform::display::BitmapData;
using platform::geom::Rectangle;

void FlxBitmapDataPoolNode::construct(const rt::Ref<BitmapData>& bmd, const rt::Ref<FlxBitmapDataPoolNode>& prev,
                                      const rt::Ref<FlxBitmapDataPoolNode>& next) {
    this->bmd = bmd;
    this->prev = prev;
    this->next = next;
}

// Takes the node by reference, so pass a local copy and not _head or _tail themselves: those are
// reassigned here, and the parameter would then name another node.
void FlxBitmapDataPool::unlink(const rt::Ref<FlxBitmapDataPoolNode>& node) {
    auto prev = node->prev;
    auto next = node->next;
    if (prev)
        prev->next = next;
    else
        _head = next;
    if (next)
        next->prev = prev;
    else
        _tail = prev;
    node->prev = nullptr;
    node->next = nullptr;
    length--;
}

// Takes the first fit, not the best: without exactSize, a request for 100 x 50 may return a 256 x
// 256 bitmap. Pixels outside the requested area keep their old content, and without fillColor so
// do those inside it.
FlxBitmapDataPool::BitmapRef FlxBitmapDataPool::get(rt::Int width, rt::Int height, bool transparent, std::optional<rt::Int> fillColor,
                                                    bool exactSize) {
    for (auto node = _head; node; node = node->next) {
        auto& bmd = node->bmd;
        if (!bmd || bmd->get_transparent() != transparent || bmd->get_width() < width || bmd->get_height() < height) continue;
        if (exactSize && (bmd->get_width() != width || bmd->get_height() != height)) continue;
        // Copied first because bmd refers to the node's own field, which is cleared below.
        BitmapRef found = bmd;
        unlink(node);
        node->bmd = nullptr;
        if (fillColor) {
            _rect->setTo(0, 0, width, height);
            found->fillRect(_rect, static_cast<uint32_t>(*fillColor));
        }
        return found;
    }
    return rt::make<BitmapData>(width, height, transparent, fillColor ? static_cast<uint32_t>(*fillColor) : 0xFFFFFFFFu);
}

void FlxBitmapDataPool::put(const BitmapRef& bmd) {
    // A null or disposed bitmap could never be handed out again; a bitmap already pooled would
    // be handed to two callers at once.
    if (!bmd || bmd->disposed()) return;
    for (auto node = _head; node; node = node->next)
        if (node->bmd == bmd) return;
    if (length >= maxLength && _tail) {
        auto oldest = _tail;
        if (oldest->bmd) oldest->bmd->dispose();
        oldest->bmd = nullptr;
        unlink(oldest);
    }
    // The new node already points at the old head, so only the backward link, or the tail of an
    // empty list, remains to be set.
    auto node = rt::make<FlxBitmapDataPoolNode>(bmd, nullptr, _head);
    if (_head)
        _head->prev = node;
    else
        _tail = node;
    _head = node;
    length++;
}

void FlxBitmapDataPool::clear() {
    for (auto node = _head; node; node = node->next)
        if (node->bmd) node->bmd->dispose();
    // Unlinked one by one, so a long chain is not freed by recursion.
    while (_head) {
        // Held locally so the rest of the chain survives once the current node lets go of it.
        // Clearing prev as well breaks the cycle between neighbours that refer to each other.
        auto next = _head->next;
        _head->next = nullptr;
        _head->prev = nullptr;
        _head->bmd = nullptr;
        _head = next;
    }
    _tail = nullptr;
    length = 0;
}

// Shrinking disposes the oldest bitmaps at once: with 8 pooled and a value of 5, three go from the
// tail. Raising the limit only stores it.
rt::Int FlxBitmapDataPool::set_maxLength(rt::Int value) {
    if (maxLength != value) {
        while (length > value && _tail) {
            auto oldest = _tail;
            if (oldest->bmd) oldest->bmd->dispose();
            oldest->bmd = nullptr;
            unlink(oldest);
        }
    }
    maxLength = value;
    return value;
}

}  // namespace zazovu::util

using zazovu::util::FlxBitmapDataPool;
using zazovu::util::FlxBitmapDataPoolNode;

RT_REGISTER(zazovu::util::FlxBitmapDataPoolNode, "zazovu.util._FlxBitmapDataPool.FlxBitmapDataPoolNode", rt::Object) {
    RT_FIELD(c, bmd);
    RT_FIELD(c, prev);
    RT_FIELD(c, next);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // Arguments left out by a by-name caller are read as an empty Dynamic instead of past the
        // end of the vector.
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::make<FlxBitmapDataPoolNode>(rt::fromDynamic<rt::Ref<platform::display::BitmapData>>(at(0)),
                                               rt::fromDynamic<rt::Ref<FlxBitmapDataPoolNode>>(at(1)),
                                               rt::fromDynamic<rt::Ref<FlxBitmapDataPoolNode>>(at(2)));
    });
}

RT_REGISTER(zazovu::util::FlxBitmapDataPool, "zazovu.util.FlxBitmapDataPool", rt::Object) {
    RT_STATIC(c, _head);
    RT_STATIC(c, _tail);
    RT_STATIC(c, _rect);
    RT_STATIC(c, length);
    RT_STATIC_PROPERTY_SET(c, maxLength);
    RT_STATIC_METHOD(c, get);
    RT_STATIC_METHOD(c, put);
    RT_STATIC_METHOD(c, clear);
    RT_STATIC_METHOD(c, set_maxLength);
}
