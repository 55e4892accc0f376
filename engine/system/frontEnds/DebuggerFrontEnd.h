#pragma once
#include <functional>

#include "engine/system/debug/FlxDebuggerLayout.h"
#include "engine/util/FlxSignal.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
class Sprite;
}  // namespace platform::display

namespace zazovu::system::debug::interaction {
class Interaction;
}

namespace zazovu::system::ui {
class FlxSystemButton;
}

namespace zazovu::system::debug::watch {
class TrackerProfile;
}

namespace zazovu::system::frontEnds {

// The debugger's settings (FlxG.debugger). The game has no debugger, so the switches are only
// kept and the buttons, layouts and tracking do nothing; `precision`, the decimals of the
// engine's debug strings, is the one setting in use.
class DebuggerFrontEnd : public rt::Object {
    RT_CLASS(DebuggerFrontEnd)
public:
    rt::Int precision = 3;
    // F2, the grave accent and the backslash, never read.
    rt::List<rt::Int> toggleKeys;
    bool drawDebug = false;
    // Never dispatched: nothing shows or draws a debugger.
    rt::Ref<util::FlxSignal> drawDebugChanged;
    rt::Ref<util::FlxSignal> visibilityChanged;
    bool visible = false;

    void construct();

    bool set_visible(bool value);
    bool set_drawDebug(bool value);
    void setLayout(debug::FlxDebuggerLayout) {}
    void resetLayout() {}
    rt::Ref<ui::FlxSystemButton> addButton(rt::Int alignment, const rt::Ref<platform::display::BitmapData>& icon,
                                           std::function<void()> upHandler, bool toggleMode = false, bool updateLayout = false);
    void removeButton(const rt::Ref<ui::FlxSystemButton>&, bool = true) {}
    void addTrackerProfile(const rt::Ref<debug::watch::TrackerProfile>&) {}
    rt::Dynamic track(const rt::Dynamic&, const std::string& = "") { return {}; }

    // For a developer of the engine: the "Tools" window made inside `container` (a debugger
    // sprite on the stage), the debugger's tooltips in the same container, the window updated
    // after each game update. The game opens none.
    rt::Ref<debug::interaction::Interaction> openInteraction(const rt::Ref<platform::display::Sprite>& container);
};

}  // namespace zazovu::system::frontEnds
