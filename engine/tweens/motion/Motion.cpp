#include "engine/tweens/motion/Motion.h"

#include "engine/FlxObject.h"
#include "engine/tweens/FlxTweenManager.h"
#include "runtime/Failure.h"

namespace zazovu::tweens::motion {

void Motion::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) { FlxTween::construct(options, manager_); }

rt::Ref<Motion> Motion::setObject(const rt::Ref<FlxObject>& object) {
    if (!object) rt::fail("A motion tween needs an object to move, and was given null.");
    _object = object;
    _wasObjectImmovable = object->immovable;
    object->set_immovable(true);
    holdsImmovable_ = true;
    return self<Motion>();
}

void Motion::destroy() {
    FlxTween::destroy();
    if (_object && holdsImmovable_) _object->set_immovable(_wasObjectImmovable);
    holdsImmovable_ = false;
    _object = nullptr;
}

void Motion::update(rt::Float elapsed) {
    FlxTween::update(elapsed);
    if (_object) _object->setPosition(x, y);
}

void Motion::onEnd() {
    if (_object) _object->set_immovable(_wasObjectImmovable);
    holdsImmovable_ = false;
    FlxTween::onEnd();
}

bool Motion::isTweenOf(const rt::Dynamic& object, const std::string& field) {
    return _object && object.object() == _object && (field.empty() || field == "x" || field == "y");
}

void Motion::postUpdate() {
    if (_object) _object->setPosition(x, y);
}

}  // namespace zazovu::tweens::motion

using zazovu::tweens::motion::Motion;

RT_REGISTER(zazovu::tweens::motion::Motion, "zazovu.tweens.motion.Motion", zazovu::tweens::FlxTween) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, _object);
    RT_FIELD(c, _wasObjectImmovable);
    RT_METHOD(c, setObject);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, onEnd);
    RT_METHOD(c, postUpdate);
}
