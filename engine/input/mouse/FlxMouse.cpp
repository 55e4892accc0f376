#include "engine/input/mouse/FlxMouse.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace zazovu::input::mouse {

void FlxMouse::construct(rt::Ref<platform::display::Sprite> cursorContainer) {
    FlxPointer::construct();
    _cursorContainer = std::move(cursorContainer);
}

void FlxMouse::destroy() {
    _cursorContainer = nullptr;
    destroyed = true;
}

void FlxMouse::reset() { resets = rt::num::add(resets, 1); }

void FlxMouse::update() {
    updates = rt::num::add(updates, 1);
    if (!_cursorContainer) return;
    if (auto stage = _cursorContainer->get_stage()) {
        screenX = rt::num::toInt(stage->get_stageMouseX());
        screenY = rt::num::toInt(stage->get_stageMouseY());
        x = screenX;
        y = screenY;
    }
}

}  // namespace zazovu::input::mouse

using zazovu::input::mouse::FlxMouse;

RT_REGISTER(zazovu::input::mouse::FlxMouse, "zazovu.input.mouse.FlxMouse", zazovu::input::FlxPointer) {
    c.field("_cursorContainer", &FlxMouse::_cursorContainer);
    c.field("enabled", &FlxMouse::enabled);
    c.field("visible", &FlxMouse::visible);
    c.field("updates", &FlxMouse::updates);
    c.field("resets", &FlxMouse::resets);
    c.field("focused", &FlxMouse::focused);
    c.field("destroyed", &FlxMouse::destroyed);
    c.method("destroy", &FlxMouse::destroy);
    c.method("reset", &FlxMouse::reset);
    c.method("update", &FlxMouse::update);
    c.method("onFocus", &FlxMouse::onFocus);
    c.method("onFocusLost", &FlxMouse::onFocusLost);
}
