/*
 * Reads accept and back from the keyboard through one shared object, made on the first call of
 * player1.
 */
#include "source/ScreenControls.h"

#include "engine/FlxG.h"
#include "engine/input/keyboard/FlxKeyboard.h"

namespace {
bool anyJustPressed(std::vector<rt::Int> keys) {
    auto& keyboard = zazovu::FlxG::keys;
    // Without a keyboard the answer is false, so both commands read as not pressed.
    return keyboard && keyboard->anyJustPressed(keys);
}
}  // namespace

rt::Ref<ScreenControls> ScreenControls::player1() {
    static auto controls = rt::make<ScreenControls>();
    return controls;
}

bool ScreenControls::get_ACCEPT() const { return anyJustPressed({90, 32, 13}); }
bool ScreenControls::get_BACK() const { return anyJustPressed({8, 27}); }

RT_REGISTER(ScreenControls, "ScreenControls", rt::Object) {
    RT_COMPUTED_GET(c, ACCEPT);
    RT_COMPUTED_GET(c, BACK);
}
