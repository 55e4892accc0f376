#pragma once
// A bitmap effect an effect sprite runs its target's picture through: advanced by update,
// applied to a bitmap (which it may consume) and, through offset, telling how far its output
// must move to keep the picture in place.
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}
namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::effects::chainable {

class IFlxEffect : public virtual util::IFlxDestroyable {
public:
    // Inactive effects are neither updated nor applied.
    virtual bool get_active() = 0;
    // May be null: the output is not moved.
    virtual rt::Ref<math::FlxPoint> get_offset() = 0;
    virtual void update(rt::Float elapsed) = 0;
    virtual rt::Ref<platform::display::BitmapData> apply(const rt::Ref<platform::display::BitmapData>& bitmapData) = 0;
};

}  // namespace zazovu::effects::chainable

// By name an effect is the object that implements it.
template <>
struct rt::Convert<rt::Ref<zazovu::effects::chainable::IFlxEffect>> {
    static Dynamic to(const Ref<zazovu::effects::chainable::IFlxEffect>& v) { return Dynamic(std::dynamic_pointer_cast<Object>(v)); }
    static Ref<zazovu::effects::chainable::IFlxEffect> from(const Dynamic& v) {
        return std::dynamic_pointer_cast<zazovu::effects::chainable::IFlxEffect>(v.object());
    }
};
