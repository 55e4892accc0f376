#pragma once
#include "engine/system/debug/watch/Watch.h"

namespace zazovu::system::debug::watch {

// The debugger window tracking one object's variables; it adds nothing to the watch window.
class Tracker : public Watch {
    RT_CLASS(Tracker)
public:
    void construct(const std::string& title, const rt::Ref<platform::display::BitmapData>& icon = nullptr, double width = 0,
                   double height = 0, bool resizable = true, const rt::Ref<platform::geom::Rectangle>& bounds = nullptr,
                   bool closable = false, bool alwaysOnTop = true) {
        Watch::construct(title, icon, width, height, resizable, bounds, closable, alwaysOnTop);
    }
};

}  // namespace zazovu::system::debug::watch
