#include "engine/tweens/motion/Motion.h"

#include <unordered_map>

#include "engine/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/tweens/FlxTweenManager.h"
#include "runtime/Failure.h"

namespace zazovu::tweens::motion {

namespace {
// The objects that motions hold immovable: how many motions hold each, and its flag from before
// the first of them. Only the last motion to let an object go gives the flag back, in whatever
// order they end or are dropped (a state switch drops them in list order): the ones bound after
// the first would otherwise have saved the flag the first had set, and the one restoring last
// would leave the object immovable for good.
struct Hold {
    rt::WeakRef<FlxObject> object;
    int motions = 0;
    bool wasImmovable = false;
};
// Never freed, so that a motion let go while the program ends still finds it.
std::unordered_map<const FlxObject*, Hold>& holds() {
    static auto* held = new std::unordered_map<const FlxObject*, Hold>();
    return *held;
}
}  // namespace

void Motion::hold(const rt::Ref<FlxObject>& object) {
    letGo();
    Hold& entry = holds()[object.get()];
    // An entry left by an object that has died since (its address now another's) starts afresh.
    if (entry.motions == 0 || entry.object.expired()) entry = {object, 0, object->immovable};
    ++entry.motions;
    holding_ = object.get();
    _wasObjectImmovable = entry.wasImmovable;
    object->set_immovable(true);
}

void Motion::letGo() {
    if (!holding_) return;
    auto found = holds().find(holding_);
    holding_ = nullptr;
    if (found == holds().end() || --found->second.motions > 0) return;
    rt::Ref<FlxObject> object = found->second.object.lock();
    holds().erase(found);
    if (object) object->set_immovable(_wasObjectImmovable);
}

void Motion::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) { FlxTween::construct(options, manager_); }

rt::Ref<Motion> Motion::setObject(const rt::Ref<FlxObject>& object) {
    if (!object) rt::fail("A motion tween needs an object to move, and was given null.");
    _object = object;
    hold(object);
    return self<Motion>();
}

void Motion::destroy() {
    FlxTween::destroy();
    letGo();
    _object = nullptr;
}

void Motion::update(rt::Float elapsed) {
    FlxTween::update(elapsed);
    if (_object) _object->setPosition(x, y);
}

void Motion::onEnd() {
    letGo();
    FlxTween::onEnd();
}

bool Motion::isTweenOf(const rt::Dynamic& object, const std::string& field) {
    return _object && object.object() == _object && (field.empty() || field == "x" || field == "y");
}

void Motion::postUpdate() {
    if (_object) _object->setPosition(x, y);
}

rt::Ref<math::FlxPoint> Motion::pathPoint(const std::vector<rt::Ref<math::FlxPoint>>& points, rt::Int index) {
    if (points.empty()) rt::fail("No points have been added to the path yet.");
    rt::Int at = index % static_cast<rt::Int>(points.size());
    if (at < 0) return nullptr;
    return points[static_cast<size_t>(at)];
}

void Motion::timeRun(rt::Float distance, rt::Float durationOrSpeed, bool useDuration, rt::Float& speed) {
    if (useDuration) {
        duration = durationOrSpeed;
        speed = distance / durationOrSpeed;
    } else {
        duration = distance / durationOrSpeed;
        speed = durationOrSpeed;
    }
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
