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
    c.field("name", &FlxBaseAnimation::name);
    c.property("curIndex", &FlxBaseAnimation::curIndex, nullptr, &FlxBaseAnimation::set_curIndex);
    c.method("destroy", &FlxBaseAnimation::destroy);
    c.method("update", &FlxBaseAnimation::update);
    c.method("set_curIndex", &FlxBaseAnimation::set_curIndex);
}
