/*
 * Reads the accept action from the keyboard at each call; either key is enough, and without a
 * keyboard object it is false.
 */
#include "source/Controls.h"

#include "engine/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"

bool Controls::get_ACCEPT() const {
    using zazovu::input::keyboard::FlxKey;
    auto& keys = zazovu::FlxG::keys;
    return keys && keys->anyJustPressed(std::vector<rt::Int>{FlxKey::ENTER, FlxKey::SPACE});
}

RT_REGISTER(Controls, "Controls", rt::Object) {
    RT_COMPUTED_GET(c, ACCEPT);
}
