#include "engine/graphics/frames/FramePart.h"

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace zazovu::graphics::frames {

template <class T>
void FramePart<T>::make() const {
    // A plain object of the frame, not one of the pool: the frame drops it when destroyed.
    auto object = rt::make<T>();
    object->x = held_.values[0];
    object->y = held_.values[1];
    if constexpr (count == 4) {
        object->width = held_.values[2];
        object->height = held_.values[3];
    }
    new (&held_.object) rt::Ref<T>(std::move(object));
    deferred_ = false;
}

template <class T>
double FramePart<T>::value(size_t i) const {
    if (deferred_) return held_.values[i];
    const auto& object = held_.object;
    if (!object) return 0;
    switch (i) {
        case 0: return object->x;
        case 1: return object->y;
    }
    if constexpr (count == 4) return i == 2 ? object->width : object->height;
    return 0;
}

template class FramePart<math::FlxPoint>;
template class FramePart<math::FlxRect>;

}  // namespace zazovu::graphics::frames
