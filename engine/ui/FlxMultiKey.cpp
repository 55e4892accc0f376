/*
 * Answers the checks of a key binding by asking the global key manager at each call, so it holds
 * just the key and its two lists.
 */
#include "engine/ui/FlxMultiKey.h"

#include "engine/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/keyboard/FlxKeyboard.h"

namespace zazovu::ui {

using input::FlxInputState;

void FlxMultiKey::construct(rt::Int key, const rt::List<rt::Int>& withCombos, const rt::List<rt::Int>& withForbiddens) {
    input = key;
    combos = withCombos;
    forbiddens = withForbiddens;
}

bool FlxMultiKey::checkJustPressed() { return FlxG::keys && FlxG::keys->checkStatus(input, FlxInputState::JUST_PRESSED); }
bool FlxMultiKey::checkJustReleased() { return FlxG::keys && FlxG::keys->checkStatus(input, FlxInputState::JUST_RELEASED); }
bool FlxMultiKey::checkPressed() { return FlxG::keys && FlxG::keys->checkStatus(input, FlxInputState::PRESSED); }

// The held state is worked out first and then compared, so without a key manager nothing counts as
// held: checking for true fails and checking for false passes. The gamepad version differs here,
// as it fails both when it has no pad.
bool FlxMultiKey::checkCombos(bool value) {
    bool held = FlxG::keys && FlxG::keys->checkKeyArrayState(combos, FlxInputState::PRESSED);
    return held == value;
}

bool FlxMultiKey::checkForbiddens(bool value) {
    bool held = FlxG::keys && FlxG::keys->checkKeyArrayState(forbiddens, FlxInputState::PRESSED);
    return held == value;
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::FlxMultiKey, "zazovu.ui.FlxMultiKey", zazovu::ui::FlxBaseMultiInput) {}
