#include "engine/animation/FlxBaseAnimation.h"

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"

namespace zazovu::animation {

void FlxBaseAnimation::construct(FlxAnimationController* parent, const std::optional<std::string>& name) {
    this->parent = parent;
    this->name = name;
    curIndex = 0;
}

rt::Int FlxBaseAnimation::set_curIndex(rt::Int value) {
    curIndex = value;
    if (parent && static_cast<FlxBaseAnimation*>(parent->_curAnim.get()) == this) parent->set_frameIndex(value);
    return value;
}

void FlxBaseAnimation::destroy() {
    parent = nullptr;
    name.reset();
}

}  // namespace zazovu::animation

using zazovu::animation::FlxBaseAnimation;

RT_REGISTER(zazovu::animation::FlxBaseAnimation, "zazovu.animation.FlxBaseAnimation", rt::Object) {
    RT_FIELD(c, name);
    RT_PROPERTY_SET(c, curIndex);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, set_curIndex);
}
