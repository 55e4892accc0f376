#pragma once
#include "engine/input/FlxPointer.h"
#include "engine/input/IFlxInput.h"
#include "engine/util/IFlxDestroyable.h"

namespace platform::geom {
class Point;
}
namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::input {
class FlxInput;
}

namespace zazovu::input::touch {

// One finger on the screen: a pointer with its own input state, and where and when it was
// last seen just pressed. Its release adds a swipe to FlxG.swipes. Touches are reused for
// later fingers, so one object serves many touch point ids over a run.
class FlxTouch : public FlxPointer, public IFlxInput, public virtual util::IFlxDestroyable {
    RT_CLASS(FlxTouch)
public:
    rt::Ref<FlxInput> input;
    rt::Ref<platform::geom::Point> flashPoint;
    rt::Ref<math::FlxPoint> justPressedPosition;
    rt::Int justPressedTimeInTicks = -1;

    void construct(rt::Int x = 0, rt::Int y = 0, rt::Int pointID = 0);

    rt::Int get_touchPointID() const;
    bool get_justReleased() const override;
    bool get_released() const override;
    bool get_pressed() const override;
    bool get_justPressed() const override;

    // From stage coordinates, through the game object's space and the scale mode's scale.
    void setXY(rt::Int x, rt::Int y);
    void recycle(rt::Int x, rt::Int y, rt::Int pointID);
    void update();
    void destroy() override;
};

}  // namespace zazovu::input::touch
