/*
 * Turns mouse events on the button into clicks and hover dimming. construct() adds four listeners;
 * a press sets _mouseDown, and a release with that flag set flips `toggled` and runs upHandler.
 * destroy() removes the same four listeners and lets go of the handler and the icon reference.
 */
#include "engine/system/ui/FlxSystemButton.h"

#include "platform/events/MouseEvent.h"

namespace zazovu::system::ui {

using platform::events::EventListener;
using platform::events::MouseEvent;

namespace {
// The button listens to itself: its own listener list holds it, so a raw link is enough.
template <class M>
EventListener own(FlxSystemButton* button, M method) {
    // destroy() builds its listeners here again, from the same button and method, to name the ones
    // to remove; a listener added in construct() needs its twin there.
    return EventListener::bindRaw(button, method);
}
}  // namespace

void FlxSystemButton::construct(const rt::Ref<platform::display::BitmapData>& icon, std::function<void()> handler, bool toggle) {
    _mouseDown = false;
    toggleMode = false;
    toggled = false;
    enabled = true;
    Sprite::construct();
    if (icon) changeIcon(icon);
    upHandler = std::move(handler);
    toggleMode = toggle;
    addEventListener(MouseEvent::MOUSE_UP, own(this, &FlxSystemButton::onMouseUp));
    addEventListener(MouseEvent::MOUSE_DOWN, own(this, &FlxSystemButton::onMouseDown));
    addEventListener(MouseEvent::MOUSE_OUT, own(this, &FlxSystemButton::onMouseOut));
    addEventListener(MouseEvent::MOUSE_OVER, own(this, &FlxSystemButton::onMouseOver));
}

void FlxSystemButton::changeIcon(const rt::Ref<platform::display::BitmapData>& icon) {
    // The old icon leaves the child list first, or it would stay on show together with the new
    // one.
    if (_icon) removeChild(_icon);
    _icon = rt::make<platform::display::Bitmap>(icon);
    addChild(_icon);
}

bool FlxSystemButton::set_toggled(bool value) {
    // The state is stored in either mode, but alpha follows it only in toggle mode: a plain button
    // keeps its alpha although a click flips `toggled`.
    if (toggleMode) alpha = value ? 0.3 : 1.0;
    return toggled = value;
}

void FlxSystemButton::destroy() {
    removeEventListener(MouseEvent::MOUSE_UP, own(this, &FlxSystemButton::onMouseUp));
    removeEventListener(MouseEvent::MOUSE_DOWN, own(this, &FlxSystemButton::onMouseDown));
    removeEventListener(MouseEvent::MOUSE_OUT, own(this, &FlxSystemButton::onMouseOut));
    removeEventListener(MouseEvent::MOUSE_OVER, own(this, &FlxSystemButton::onMouseOver));
    _icon = nullptr;
    upHandler = nullptr;
}

void FlxSystemButton::onMouseDown(const rt::Ref<platform::events::Event>&) { _mouseDown = true; }

void FlxSystemButton::onMouseUp(const rt::Ref<platform::events::Event>&) {
    if (!enabled || !_mouseDown) return;
    set_toggled(!toggled);
    // Cleared before the handler runs, so that no member is touched once the handler has started.
    // Another release does nothing until a new press sets the flag again.
    _mouseDown = false;
    // From a copy: the handler may destroy the button.
    if (auto handler = upHandler) handler();
}

void FlxSystemButton::onMouseOver(const rt::Ref<platform::events::Event>&) {
    if (enabled) alpha -= 0.2;
}

void FlxSystemButton::onMouseOut(const rt::Ref<platform::events::Event>&) {
    if (enabled) alpha += 0.2;
}

}  // namespace zazovu::system::ui

using zazovu::system::ui::FlxSystemButton;

RT_REGISTER(FlxSystemButton, "zazovu.system.ui.FlxSystemButton", platform::display::Sprite) {
    c.fieldBy(
        "upHandler", [](FlxSystemButton& b) { return rt::toDynamic(b.upHandler); },
        [](FlxSystemButton& b, const rt::Dynamic& v) { b.upHandler = rt::fromDynamic<std::function<void()>>(v); }, false);
    RT_FIELD(c, enabled);
    RT_FIELD(c, toggleMode);
    RT_PROPERTY_SET(c, toggled);
    RT_FIELD(c, _icon);
    RT_FIELD(c, _mouseDown);
    RT_METHOD(c, changeIcon);
    RT_METHOD(c, set_toggled);
    RT_METHOD(c, destroy);
    RT_METHOD(c, onMouseDown);
    RT_METHOD(c, onMouseUp);
    RT_METHOD(c, onMouseOver);
    RT_METHOD(c, onMouseOut);
}
