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
    RT_FIELD(c, _cursorContainer);
    RT_FIELD(c, enabled);
    RT_FIELD(c, visible);
    RT_FIELD(c, updates);
    RT_FIELD(c, resets);
    RT_FIELD(c, focused);
    RT_FIELD(c, destroyed);
    RT_METHOD(c, destroy);
    RT_METHOD(c, reset);
    RT_METHOD(c, update);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
}
