#pragma once
// The engine mouse with a switch that keeps the pointer where code put it: while
// updateGlobalScreenPosition is false, the frame's update leaves the global screen position
// alone (buttons, wheel and cursor picture still follow the system mouse).
#include "engine/input/mouse/FlxMouse.h"

namespace zazovu::ui {

class FlxUIMouse : public input::mouse::FlxMouse {
    RT_CLASS(FlxUIMouse)
public:
    bool updateGlobalScreenPosition = true;

    void construct(rt::Ref<platform::display::Sprite> cursorContainer = nullptr);
    void update() override;
};

}  // namespace zazovu::ui
