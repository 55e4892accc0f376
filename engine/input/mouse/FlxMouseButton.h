#pragma once
#include "engine/input/FlxInput.h"
#include "platform/events/EventListener.h"

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::input::mouse {

// One button of the mouse (ids -1 left, -2 middle, -3 right): its input state, and where and
// when it was last seen just pressed. Its release adds a swipe to FlxG.swipes.
class FlxMouseButton : public FlxInput {
    RT_CLASS(FlxMouseButton)
public:
    static constexpr rt::Int LEFT = -1;
    static constexpr rt::Int MIDDLE = -2;
    static constexpr rt::Int RIGHT = -3;

    rt::Ref<math::FlxPoint> justPressedPosition;
    rt::Int justPressedTimeInTicks = -1;

    void construct(rt::Int id);

    // The button of FlxG.mouse with that id; null for any other id.
    static rt::Ref<FlxMouseButton> getByID(rt::Int id);

    // Stage listeners: press or release while FlxG.mouse is enabled. The event is not read.
    void onDown(const rt::Ref<platform::events::Event>& event);
    void onUp(const rt::Ref<platform::events::Event>& event);
    void update() override;
    void destroy();
};

}  // namespace zazovu::input::mouse
