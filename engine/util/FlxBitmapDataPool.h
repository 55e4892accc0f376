#pragma once
#include <optional>

#include "runtime/Reflect.h"

#include "platform/geom/Rectangle.h"

namespace platform::display {
class BitmapData;
}

namespace zazovu::util {

// One pooled bitmap in the pool's list; `prev` is the newer neighbour, `next` the older.
class FlxBitmapDataPoolNode : public rt::Object {
    RT_CLASS(FlxBitmapDataPoolNode)
public:
    rt::Ref<platform::display::BitmapData> bmd;
    // Both links are cleared whenever a node leaves the list, so the pair never outlives it.
    rt::Ref<FlxBitmapDataPoolNode> prev;
    rt::Ref<FlxBitmapDataPoolNode> next;

    void construct(const rt::Ref<platform::display::BitmapData>& bmd = nullptr, const rt::Ref<FlxBitmapDataPoolNode>& prev = nullptr,
                   const rt::Ref<FlxBitmapDataPoolNode>& next = nullptr);
};

// Spare bitmaps kept for reuse, most recently returned first, at most maxLength of them; the
// oldest is disposed to make room. Main thread only.
class FlxBitmapDataPool : public rt::Object {
    RT_CLASS(FlxBitmapDataPool)
public:
    using BitmapRef = rt::Ref<platform::display::BitmapData>;

    static inline rt::Int maxLength = 8;
    static inline rt::Int length = 0;
    static inline rt::Ref<FlxBitmapDataPoolNode> _head;
    static inline rt::Ref<FlxBitmapDataPoolNode> _tail;
    // Scratch area of the fill of a reused bitmap.
    static inline rt::Ref<platform::geom::Rectangle> _rect = rt::make<platform::geom::Rectangle>(0, 0, 0, 0);

    // A pooled bitmap at least width × height (exactly, with exactSize) of that transparency,
    // its top-left width × height filled with fillColor when one is given; else a new bitmap
    // filled with fillColor or opaque white. The caller owns the result.
    static BitmapRef get(rt::Int width, rt::Int height, bool transparent = true, std::optional<rt::Int> fillColor = std::nullopt,
                         bool exactSize = false);
    // Takes the bitmap over; a null, disposed or already pooled bitmap is not taken again.
    static void put(const BitmapRef& bmd);
    static void clear();
    static rt::Int set_maxLength(rt::Int value);

private:
    static void unlink(const rt::Ref<FlxBitmapDataPoolNode>& node);
};

}  // namespace zazovu::util
