#pragma once
#include "engine/system/debug/Window.h"

namespace zazovu::system::debug::watch {

// The debugger window of watched values; it adds nothing to the window itself.
class Watch : public Window {
    RT_CLASS(Watch)
public:
    void construct(const std::string& title, const rt::Ref<platform::display::BitmapData>& icon = nullptr, double width = 0,
                   double height = 0, bool resizable = true, const rt::Ref<platform::geom::Rectangle>& bounds = nullptr,
                   bool closable = false, bool alwaysOnTop = true) {
        Window::construct(title, icon, width, height, resizable, bounds, closable, alwaysOnTop);
    }
};

}  // namespace zazovu::system::debug::watch
