/*
 * Runs the base mouse update in full, then, with the switch off, writes back the two screen
 * coordinates saved beforehand, so only the position is held and the rest advances.
 */
#include "engine/ui/FlxUIMouse.h"

namespace zazovu::ui {

void FlxUIMouse::construct(rt::Ref<platform::display::Sprite> cursorContainer) {
    updateGlobalScreenPosition = true;
    FlxMouse::construct(std::move(cursorContainer));
}

void FlxUIMouse::update() {
    rt::Int heldX = _globalScreenX, heldY = _globalScreenY;
    FlxMouse::update();
    if (!updateGlobalScreenPosition) {
        _globalScreenX = heldX;
        _globalScreenY = heldY;
    }
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::FlxUIMouse, "zazovu.ui.FlxUIMouse", zazovu::input::mouse::FlxMouse) { RT_FIELD(c, updateGlobalScreenPosition); }
