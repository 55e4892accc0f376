#include "engine/graphics/frames/FramePart.h"

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace zazovu::graphics::frames {

template <class T>
void FramePart<T>::make() const {
    // A plain object of the frame, not one of the pool: the frame drops it when destroyed.
    auto object = rt::make<T>();
    object->x = values_[0];
    object->y = values_[1];
    if constexpr (count == 4) {
        object->width = values_[2];
        object->height = values_[3];
    }
    object_ = std::move(object);
    deferred_ = false;
}

template <class T>
double FramePart<T>::value(size_t i) const {
    if (deferred_) return values_[i];
    if (!object_) return 0;
    switch (i) {
        case 0: return object_->x;
        case 1: return object_->y;
    }
    if constexpr (count == 4) return i == 2 ? object_->width : object_->height;
    return 0;
}

template class FramePart<math::FlxPoint>;
template class FramePart<math::FlxRect>;

}  // namespace zazovu::graphics::frames
