#pragma once
#include <optional>
#include <string>

#include "engine/animation/OwnerLink.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu::animation {

class FlxAnimationController;

// A named animation of a sprite's controller; reports the frame index it shows to the controller.
class FlxBaseAnimation : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxBaseAnimation)
public:
    // The owning controller; never owning in return, and null once the controller has died.
    OwnerLink<FlxAnimationController> parent;
    std::optional<std::string> name;
    rt::Int curIndex = 0;

    void construct(FlxAnimationController* parent, const std::optional<std::string>& name);

    virtual rt::Int set_curIndex(rt::Int value);
    void destroy() override;
    virtual void update(rt::Float elapsed) { (void)elapsed; }
    virtual rt::Ref<FlxBaseAnimation> clone(FlxAnimationController* parent) {
        (void)parent;
        return nullptr;
    }
};

}  // namespace zazovu::animation
