#pragma once
#include <functional>

#include "engine/util/IFlxDestroyable.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace zazovu::system::ui {

// A clickable icon of the debugger: a full click calls its handler, hovering dims it by 0.2,
// and in toggle mode its alpha shows `toggled` (0.3 on, 1 off).
class FlxSystemButton : public platform::display::Sprite, public util::IFlxDestroyable {
    RT_CLASS(FlxSystemButton)
public:
    std::function<void()> upHandler;
    // When false, hovering and clicks are ignored.
    bool enabled = true;
    bool toggleMode = false;
    bool toggled = false;
    rt::Ref<platform::display::Bitmap> _icon;
    // A press started on the button.
    bool _mouseDown = false;

    void construct(const rt::Ref<platform::display::BitmapData>& icon = nullptr, std::function<void()> handler = nullptr,
                   bool toggle = false);

    void changeIcon(const rt::Ref<platform::display::BitmapData>& icon);
    bool set_toggled(bool value);
    // Takes the listeners off; the icon stays a child.
    void destroy() override;

    void onMouseDown(const rt::Ref<platform::events::Event>& event);
    void onMouseUp(const rt::Ref<platform::events::Event>& event);
    void onMouseOver(const rt::Ref<platform::events::Event>& event);
    void onMouseOut(const rt::Ref<platform::events::Event>& event);
};

}  // namespace zazovu::system::ui
