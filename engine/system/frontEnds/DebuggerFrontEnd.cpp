/*
 * Stores the debugger's switches and exposes them by name. Two parts reach beyond the object:
 * construct installs the callback through which debug strings learn their precision, and
 * openInteraction builds a tool window and hooks it to the game's post-update signal.
 */
#include "engine/system/frontEnds/DebuggerFrontEnd.h"

#include "engine/FlxG.h"
#include "engine/system/debug/Tooltip.h"
#include "engine/system/debug/interaction/Interaction.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Args.h"

namespace zazovu::system::frontEnds {

void DebuggerFrontEnd::construct() {
    visible = false;
    visibilityChanged = rt::make<util::FlxSignal>();
    drawDebugChanged = rt::make<util::FlxSignal>();
    drawDebug = false;
    toggleKeys = rt::newList<rt::Int>({113, 192, 220});
    precision = 3;
    // Debug strings round to the precision of FlxG.debugger, whichever debugger that is now.
    util::FlxStringUtil::debugPrecision = [] { return FlxG::debugger ? FlxG::debugger->precision : 3; };
}

// Stores the value without dispatching visibilityChanged, and returns it as the setter's result;
// set_drawDebug works the same way.
bool DebuggerFrontEnd::set_visible(bool value) {
    if (visible != value) visible = value;
    return value;
}

bool DebuggerFrontEnd::set_drawDebug(bool value) {
    if (drawDebug != value) drawDebug = value;
    return value;
}

// No button is ever made and the handler is dropped, so callers must be ready for null.
rt::Ref<ui::FlxSystemButton> DebuggerFrontEnd::addButton(rt::Int, const rt::Ref<platform::display::BitmapData>&, std::function<void()>,
                                                         bool, bool) {
    return nullptr;
}

rt::Ref<debug::interaction::Interaction> DebuggerFrontEnd::openInteraction(const rt::Ref<platform::display::Sprite>& container) {
    if (!container) return nullptr;
    // The tooltips are set up only while they have no container. A later call with a different
    // container puts its window there but leaves the tooltips in the first one.
    if (!debug::Tooltip::_container) debug::Tooltip::init(container);
    auto window = rt::make<debug::interaction::Interaction>(container);
    container->addChild(window);
    // The listener is bound weakly, so the signal does not keep the window alive. Without the
    // signals the window is still made and returned, but nothing here updates it.
    if (FlxG::signals && FlxG::signals->postUpdate)
        FlxG::signals->postUpdate->add(rt::Listener<void()>::bindWeak(window, &debug::interaction::Interaction::update));
    return window;
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::DebuggerFrontEnd;

RT_REGISTER(DebuggerFrontEnd, "zazovu.system.frontEnds.DebuggerFrontEnd", rt::Object) {
    RT_FIELD(c, precision);
    RT_FIELD(c, toggleKeys);
    RT_PROPERTY_SET(c, drawDebug);
    RT_FIELD(c, drawDebugChanged);
    RT_FIELD(c, visibilityChanged);
    RT_PROPERTY_SET(c, visible);
    RT_METHOD(c, set_visible);
    RT_METHOD(c, set_drawDebug);
    RT_METHOD(c, addButton);
    RT_METHOD(c, removeButton);
    RT_METHOD(c, track);
    for (const char* name : {"setLayout", "resetLayout", "addTrackerProfile"}) c.method(name, rt::callDoesNothing<DebuggerFrontEnd>);
}
