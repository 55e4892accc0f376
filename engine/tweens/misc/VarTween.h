#pragma once
#include <string>
#include <vector>

#include "engine/tweens/FlxTween.h"

namespace zazovu::tweens::misc {

// One field a VarTween drives: the object that owns it (the root object, or the one reached
// through the leading parts of a dotted path) and the field's own name. The start value is
// NaN until it is read; until then `range` holds the end value.
struct VarTweenProperty {
    rt::Dynamic object;
    std::string field;
    rt::Float startValue = 0;
    rt::Float range = 0;
};

// Moves numeric fields of any object, named by dotted paths such as "alpha" or "scale.x",
// from the values they hold when the tween begins to the given end values.
class VarTween : public FlxTween {
    RT_CLASS(VarTween)
public:
    rt::Dynamic _object;
    rt::Dynamic _properties;
    std::vector<VarTweenProperty> _propertyInfos;

    void construct(const TweenOptions& options = {}, rt::Ref<FlxTweenManager> manager = nullptr);

    // Resolves every path now (failing for a part that is not an object) and starts the tween.
    rt::Ref<VarTween> tween(const rt::Dynamic& object, const rt::Dynamic& properties, rt::Float duration);
    void destroy() override;
    void update(rt::Float elapsed) override;
    bool isTweenOf(const rt::Dynamic& object, const std::string& field = "") override;
    void initializeVars();
    void setStartValues();
};

}  // namespace zazovu::tweens::misc
