/*
 * Answers whether a pad's main button, combo buttons and forbidden buttons are in a wanted state.
 * It keeps no button state of its own: buttonHas and listPressed ask the pad afresh at each call,
 * and the public checks only choose the state or the list.
 */
#include "engine/ui/FlxMultiGamepad.h"

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"

namespace zazovu::ui {

using input::FlxInputState;

void FlxMultiGamepad::construct(const rt::Ref<input::gamepad::FlxGamepad>& pad, rt::Int button, const rt::List<rt::Int>& withCombos,
                                const rt::List<rt::Int>& withForbiddens) {
    input = button;
    gamepad = pad;
    combos = withCombos;
    forbiddens = withForbiddens;
}

// ANY and NONE and the mapped raw button, as the pad answers them.
bool FlxMultiGamepad::buttonHas(rt::Int state) { return gamepad && gamepad->checkStatus(input, state); }

// One held button is enough: a list of two answers true with just one of them down. A null or
// empty list counts as not held, so checkForbiddens(false) passes on a connected pad while
// checkCombos(true) fails.
bool FlxMultiGamepad::listPressed(const rt::List<rt::Int>& list) {
    if (!gamepad || !list) return false;
    for (rt::Int id : *list)
        if (gamepad->checkStatus(id, FlxInputState::PRESSED)) return true;
    return false;
}

bool FlxMultiGamepad::checkJustPressed() { return buttonHas(FlxInputState::JUST_PRESSED); }
bool FlxMultiGamepad::checkJustReleased() { return buttonHas(FlxInputState::JUST_RELEASED); }
bool FlxMultiGamepad::checkPressed() { return buttonHas(FlxInputState::PRESSED); }
bool FlxMultiGamepad::checkCombos(bool value) { return gamepad && listPressed(combos) == value; }
bool FlxMultiGamepad::checkForbiddens(bool value) { return gamepad && listPressed(forbiddens) == value; }

void FlxMultiGamepad::destroy() {
    FlxBaseMultiInput::destroy();
    gamepad = nullptr;
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::FlxMultiGamepad, "zazovu.ui.FlxMultiGamepad", zazovu::ui::FlxBaseMultiInput) { RT_FIELD(c, gamepad); }
