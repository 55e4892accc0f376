#pragma once
#include "engine/input/FlxPointer.h"
#include "engine/input/IFlxInputManager.h"
#include "runtime/Dynamic.h"

namespace platform::display {
class Bitmap;
class Sprite;
class Stage;
}  // namespace platform::display
namespace platform::events {
class Event;
}

namespace zazovu::system::replay {
class MouseRecord;
}

namespace zazovu::input::mouse {

class FlxMouseButton;

// The mouse input manager (FlxG.mouse): one pointer with three buttons, a wheel value and a
// cursor image kept in the game's input container, above every camera. Stage events press
// and release the buttons between frames; update moves the just-states on once a frame.
class FlxMouse : public FlxPointer, public IFlxInputManager {
    RT_CLASS(FlxMouse)
public:
    bool enabled = true;
    rt::Int wheel = 0;
    rt::Ref<platform::display::Sprite> cursorContainer;
    bool visible = true;
    bool useSystemCursor = false;
    rt::Ref<FlxMouseButton> _leftButton;
    rt::Ref<FlxMouseButton> _middleButton;
    rt::Ref<FlxMouseButton> _rightButton;
    rt::Ref<platform::display::Bitmap> _cursor;
    bool _wheelUsed = false;
    bool _visibleWhenFocusLost = true;
    rt::Int _lastX = 0;
    rt::Int _lastY = 0;
    rt::Int _lastWheel = 0;
    rt::Int _lastLeftButtonState = 0;
    rt::Int _prevX = 0;
    rt::Int _prevY = 0;
    rt::Ref<platform::display::Stage> _stage;

    void construct(rt::Ref<platform::display::Sprite> cursorContainer = nullptr);

    void update() override;
    void reset() override;
    // Also takes the cursor image out of its container, so a replacing mouse leaves no ghost.
    void destroy() override;
    void onFocus() override;
    void onFocusLost() override;

    // graphic: null (the built-in arrow), a class, a BitmapData or an asset id.
    void load(const rt::Dynamic& graphic = rt::Dynamic(), double scale = 1.0, rt::Int xOffset = 0, rt::Int yOffset = 0);
    void unload();
    void showCursor();
    void hideCursor();
    void showSystemCursor();
    void hideSystemCursor();
    bool set_visible(bool value);
    bool set_useSystemCursor(bool value);

    // Null when nothing recorded has changed since the last record; only the left button is kept.
    rt::Ref<system::replay::MouseRecord> record();
    void playback(const rt::Ref<system::replay::MouseRecord>& record);

    bool get_pressed() const;
    bool get_justPressed() const;
    bool get_justReleased() const;
    rt::Int get_justPressedTimeInTicks() const;
    bool get_pressedRight() const;
    bool get_justPressedRight() const;
    bool get_justReleasedRight() const;
    rt::Int get_justPressedTimeInTicksRight() const;
    bool get_pressedMiddle() const;
    bool get_justPressedMiddle() const;
    bool get_justReleasedMiddle() const;
    rt::Int get_justPressedTimeInTicksMiddle() const;
    bool get_justMoved() const { return x != _prevX || y != _prevY; }

    void onGameStart();
    void onMouseLeave(const rt::Ref<platform::events::Event>& event);
    void onMouseWheel(const rt::Ref<platform::events::Event>& event);

private:
    void listenOnStage(bool add);
};

}  // namespace zazovu::input::mouse
