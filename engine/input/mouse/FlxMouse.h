#pragma once
#include "engine/input/FlxPointer.h"
#include "engine/input/IFlxInputManager.h"

namespace platform::display {
class Sprite;
}

namespace zazovu::input::mouse {

// The mouse input manager (FlxG.mouse), keeping its cursor in the game's input container.
// For now it follows the stage's pointer position and counts the frame loop's calls.
class FlxMouse : public FlxPointer, public IFlxInputManager {
    RT_CLASS(FlxMouse)
public:
    rt::Ref<platform::display::Sprite> _cursorContainer;
    bool enabled = true;
    bool visible = true;
    rt::Int updates = 0;
    rt::Int resets = 0;
    bool focused = true;
    bool destroyed = false;

    void construct(rt::Ref<platform::display::Sprite> cursorContainer = nullptr);
    void destroy() override;
    void reset() override;
    void update() override;
    void onFocus() override { focused = true; }
    void onFocusLost() override { focused = false; }
};

}  // namespace zazovu::input::mouse
