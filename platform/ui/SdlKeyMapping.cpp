/*
 * Maps one SDL key report in three tries, each used only if the one before found no code: SDL's
 * non-character keys, then ASCII symbols, then the key's physical position. Symbol goes before
 * position, so the key codes follow the user's layout where they can. The character code then
 * comes from KeyTable, by key code and modifiers, except for non-ASCII symbols, which supply their
 * own. The location is settled in the first try and kept from there on.
 */
#include "platform/ui/SdlKeyMapping.h"

#include <SDL2/SDL.h>

#include "platform/ui/KeyLocation.h"
#include "platform/ui/KeyTable.h"

namespace platform::ui {

namespace {

// Key code for SDL key symbols outside printable ASCII; 0 when unknown.
rt::Int codeForSpecial(SDL_Keycode sym, rt::Int& location) {
    // Set before the switch so that keys with no side, and symbols not recognised here, leave with
    // STANDARD; map passes its result's location in and relies on this.
    location = KeyLocation::STANDARD;
    switch (sym) {
        case SDLK_LSHIFT:
            location = KeyLocation::LEFT;
            return 16;
        case SDLK_RSHIFT:
            location = KeyLocation::RIGHT;
            return 16;
        case SDLK_LCTRL:
            location = KeyLocation::LEFT;
            return 17;
        case SDLK_RCTRL:
            location = KeyLocation::RIGHT;
            return 17;
        case SDLK_LALT:
            location = KeyLocation::LEFT;
            return 18;
        case SDLK_RALT:
            location = KeyLocation::RIGHT;
            return 18;
        case SDLK_LGUI:
            location = KeyLocation::LEFT;
            return 15;
        case SDLK_RGUI:
            location = KeyLocation::RIGHT;
            return 15;
        case SDLK_CAPSLOCK:
            return 20;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        case SDLK_END:
            return 35;
        case SDLK_HOME:
            return 36;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_INSERT:
            return 45;
        case SDLK_PAUSE:
            return 19;
        case SDLK_PRINTSCREEN:
            return 301;
        case SDLK_SCROLLLOCK:
            return 145;
        case SDLK_NUMLOCKCLEAR:
            location = KeyLocation::NUM_PAD;
            return 144;
        // Shares code 13 with the main Enter, so only the location tells the two apart.
        case SDLK_KP_ENTER:
            location = KeyLocation::NUM_PAD;
            return 13;
        case SDLK_KP_DIVIDE:
            location = KeyLocation::NUM_PAD;
            return 111;
        case SDLK_KP_MULTIPLY:
            location = KeyLocation::NUM_PAD;
            return 106;
        case SDLK_KP_MINUS:
            location = KeyLocation::NUM_PAD;
            return 109;
        case SDLK_KP_PLUS:
            location = KeyLocation::NUM_PAD;
            return 107;
        case SDLK_KP_PERIOD:
            location = KeyLocation::NUM_PAD;
            return 110;
        // Handled apart from 1 to 9 because SDL numbers the pad's 0 after its 9, outside the range
        // test below.
        case SDLK_KP_0:
            location = KeyLocation::NUM_PAD;
            return 96;
        default:
            break;
    }
    // SDL numbers these nine in sequence, so the offset carries over: the pad's 7 gives 97 + 6 =
    // 103.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        location = KeyLocation::NUM_PAD;
        return 97 + (sym - SDLK_KP_1);
    }
    // Two ranges, because SDL's values jump between F12 and F13 although the key codes do not: F12
    // gives 123 and F13 gives 124.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return 112 + (sym - SDLK_F1);
    if (sym >= SDLK_F13 && sym <= SDLK_F15) return 124 + (sym - SDLK_F13);
    return 0;
}

// Key code for printable ASCII symbols (SDL gives the unshifted character).
rt::Int codeForAscii(SDL_Keycode sym) {
    // SDL names a letter key by its lower-case character, while key codes use the capital: 'd'
    // (100) becomes 68. On a French layout the key in the US Q position reports 'a' and so gives
    // 65, not 81.
    if (sym >= 'a' && sym <= 'z') return static_cast<rt::Int>(sym - 'a' + 'A');
    // A digit's key code equals its ASCII value, so '7' stays 55.
    if (sym >= '0' && sym <= '9') return static_cast<rt::Int>(sym);
    switch (sym) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        case SDLK_DELETE:
            return 46;
        // Punctuation codes are not ASCII values, so each needs its own case; ';' is character 59
        // but key code 186.
        case ';':
            return 186;
        case '=':
            return 187;
        case ',':
            return 188;
        case '-':
            return 189;
        case '.':
            return 190;
        case '/':
            return 191;
        case '`':
            return 192;
        case '[':
            return 219;
        case '\\':
            return 220;
        case ']':
            return 221;
        case '\'':
            return 222;
        default:
            return 0;
    }
}

// The physical key's code on a US layout, for symbols of other layouts.
rt::Int codeForScancode(SDL_Scancode scancode) {
    // SDL orders letter scancodes alphabetically, not by place on the keyboard, so the offset from
    // A gives the code directly.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 65 + (scancode - SDL_SCANCODE_A);
    // Scancodes run from 1 to 9 with 0 after them, so the count starts at 49 and 0 has its own
    // case.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return 49 + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
        case SDL_SCANCODE_0:
            return 48;
        case SDL_SCANCODE_MINUS:
            return 189;
        case SDL_SCANCODE_EQUALS:
            return 187;
        case SDL_SCANCODE_LEFTBRACKET:
            return 219;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 221;
        case SDL_SCANCODE_BACKSLASH:
            return 220;
        case SDL_SCANCODE_SEMICOLON:
            return 186;
        case SDL_SCANCODE_APOSTROPHE:
            return 222;
        case SDL_SCANCODE_GRAVE:
            return 192;
        case SDL_SCANCODE_COMMA:
            return 188;
        case SDL_SCANCODE_PERIOD:
            return 190;
        case SDL_SCANCODE_SLASH:
            return 191;
        default:
            return 0;
    }
}

}  // namespace

// The modifiers affect only the character code taken from the table; key code and location depend
// on the key alone.
MappedKey SdlKeyMapping::map(std::int32_t sym, std::int32_t scancode, std::uint16_t modifiers) {
    MappedKey out;
    bool shift = (modifiers & KMOD_SHIFT) != 0;
    bool caps = (modifiers & KMOD_CAPS) != 0;
    out.keyCode = codeForSpecial(sym, out.location);
    // SDL sets a high bit in symbols that stand for no character, so those are far above 127 and
    // skip the ASCII lookup.
    if (out.keyCode == 0 && sym < 128) out.keyCode = codeForAscii(sym);
    if (out.keyCode == 0) {
        // Gives a key on another layout the code of the US key in the same place. The Cyrillic 'ф'
        // (1092) on the A key gets key code 65 and character 1092.
        out.keyCode = codeForScancode(static_cast<SDL_Scancode>(scancode));
        // A symbol of another layout types its own character.
        if (sym > 127 && !(sym & SDLK_SCANCODE_MASK)) out.charCode = static_cast<rt::Int>(sym);
        // Leaves before the table lookup, which would replace the character with the US one: an
        // 'ö' (246) on the semicolon key would become ';'.
        if (out.charCode != 0) return out;
    }
    // Neither symbol nor position gave a code: key code and character code are both 0, and the
    // location is STANDARD.
    if (out.keyCode == 0) return out;
    for (auto& key : KeyTable::all()) {
        if (key.keyCode != out.keyCode) continue;
        // The number pad's Enter types the same as the main one; its other keys have their own rows.
        if (key.location == KeyLocation::NUM_PAD && out.location != KeyLocation::NUM_PAD) continue;
        // Only the character is taken from the row. Right Shift matches the SHIFT row, whose
        // location is LEFT, yet must keep the RIGHT found earlier.
        out.charCode = KeyTable::charCodeFor(key, shift, caps);
        break;
    }
    // A key code without a row in the table leaves here with character code 0.
    return out;
}

}  // namespace platform::ui
