#include "engine/graphics/frames/FramePart.h"

#include <cstddef>

#include "engine/graphics/frames/FrameBlock.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace zazovu::graphics::frames {

template <class T>
void FramePart<T>::make() const {
    // A plain object of the owner, not one of the pool: the owner drops it when destroyed.
    // Made in the owner's block, it is the owner's own, as the parts made with the block always
    // were: its put leaves it alone (the pool would keep the whole block alive and hand the
    // part to someone else while a caller may still hold it).
    rt::Ref<T> object;
    if (FrameArena* block = arena())
        object = graphics::frames::makeOwnIn<T>(block);
    else
        object = rt::make<T>();
    object->x = held_.values[0];
    object->y = held_.values[1];
    if constexpr (count == 4) {
        object->width = held_.values[2];
        object->height = held_.values[3];
    }
    new (&held_.object) rt::Ref<T>(std::move(object));
    state_ = plainObjectBit;
}

template <class T>
std::uintptr_t FramePart<T>::objectState(const T* object) {
    if constexpr (count == 2) return object && object->hasPlainSetters() ? plainObjectBit : 0;
    return 0;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(math::FlxPoint, y) == offsetof(math::FlxPoint, x) + sizeof(double),
              "coordinates() reads a point's y right after its x");
#pragma GCC diagnostic pop

template class FramePart<math::FlxPoint>;
template class FramePart<math::FlxRect>;

}  // namespace zazovu::graphics::frames
