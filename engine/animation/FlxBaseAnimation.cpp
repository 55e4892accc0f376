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
    // A raw pointer is enough: set_frameIndex holds the controller while its callback runs, and
    // nothing of it is read here after that.
    FlxAnimationController* controller = parent.get();
    if (controller && controller->isCurrent(this)) controller->set_frameIndex(value);
    return value;
}

void FlxBaseAnimation::destroy() {
    parent = nullptr;
    name.reset();
}

}  // namespace zazovu::animation

using zazovu::animation::FlxBaseAnimation;

RT_REGISTER(zazovu::animation::FlxBaseAnimation, "zazovu.animation.FlxBaseAnimation", rt::Object) {
    using zazovu::animation::FlxAnimationController;
    // The controller is a back-link (never owning): read as the controller, written from one.
    c.fieldBy(
        "parent", [](FlxBaseAnimation& a) { return rt::toDynamic(a.parent.lock()); },
        [](FlxBaseAnimation& a, const rt::Dynamic& v) { a.parent = rt::fromDynamic<rt::Ref<FlxAnimationController>>(v).get(); });
    RT_FIELD(c, name);
    RT_PROPERTY_SET(c, curIndex);
    c.method("clone", [](FlxBaseAnimation& a, const std::vector<rt::Dynamic>& args) {
        auto controller = rt::fromDynamic<rt::Ref<FlxAnimationController>>(args.empty() ? rt::Dynamic() : args[0]);
        return rt::toDynamic(a.clone(controller.get()));
    });
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, set_curIndex);
}
