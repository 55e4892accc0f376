#pragma once
// A game on a headless stage whose keyboard is driven by key events dispatched on the stage,
// one update per frame.
#include <string>

#include "engine/FlxG.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "platform/events/KeyboardEvent.h"
#include "tests/support/GameHarness.h"

namespace engineinput {

struct KeyboardGame : enginegame::GameHarness {
    // 100 updates a second and frames 10 ms apart: exactly one update a frame.
    explicit KeyboardGame(const rt::ClassInfo* initialState = nullptr) : GameHarness(initialState, 100) {}

    rt::Ref<zazovu::input::keyboard::FlxKeyboard> keys() const { return zazovu::FlxG::keys; }

    // The event as dispatched, so a test can see what the listeners did to it.
    rt::Ref<platform::events::KeyboardEvent> send(const char* type, rt::Int keyCode, rt::Int charCode) {
        auto event = rt::make<platform::events::KeyboardEvent>(type, true, false, charCode, keyCode);
        stage->dispatchEvent(event);
        return event;
    }
    // A key as our platform delivers it: its code and, for a letter, the character it types.
    rt::Ref<platform::events::KeyboardEvent> down(rt::Int keyCode, rt::Int charCode = -1) {
        return send(platform::events::KeyboardEvent::KEY_DOWN, keyCode, charCode < 0 ? typed(keyCode) : charCode);
    }
    rt::Ref<platform::events::KeyboardEvent> up(rt::Int keyCode, rt::Int charCode = -1) {
        return send(platform::events::KeyboardEvent::KEY_UP, keyCode, charCode < 0 ? typed(keyCode) : charCode);
    }
    void step() { frame(10); }

    // One letter for a key's state as the lists report it: J just pressed, P pressed,
    // U just released, R released.
    std::string letter(rt::Int code) const {
        auto k = keys();
        if (k->justPressed->check(code)) return "J";
        if (k->pressed->check(code)) return "P";
        if (k->justReleased->check(code)) return "U";
        return k->released->check(code) ? "R" : "?";
    }

private:
    static rt::Int typed(rt::Int keyCode) {
        if (keyCode >= 65 && keyCode <= 90) return keyCode - 65 + 'a';
        if (keyCode == 32 || (keyCode >= 48 && keyCode <= 57)) return keyCode;
        return 0;
    }
};

}  // namespace engineinput
