/*
 * Names the numeric key codes as compile-time constants. KeyTable and SdlKeyMapping write the same
 * numbers as literals, so a value changed here must be changed there too.
 */
#pragma once
// The key codes that keyboard events carry: the same numbers the engine's key names use.
#include "runtime/Num.h"

namespace platform::ui {

class Keyboard {
public:
    static constexpr rt::Int BACKSPACE = 8, TAB = 9, ENTER = 13, COMMAND = 15, SHIFT = 16, CONTROL = 17, ALT = 18, PAUSE = 19,
                             CAPS_LOCK = 20, ESCAPE = 27, SPACE = 32, PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36, LEFT = 37, UP = 38,
                             RIGHT = 39, DOWN = 40, INSERT = 45, DELETE = 46;
    // Digits and letters run without gaps, so the rest follow by adding: D is 65 + 3 = 68.
    static constexpr rt::Int NUMBER_0 = 48, NUMBER_9 = 57, A = 65, Z = 90;
    // SdlKeyMapping reports the number pad's Enter as ENTER (13) with location NUM_PAD, not as
    // 108.
    static constexpr rt::Int NUMPAD_0 = 96, NUMPAD_9 = 105, NUMPAD_MULTIPLY = 106, NUMPAD_ADD = 107, NUMPAD_ENTER = 108,
                             NUMPAD_SUBTRACT = 109, NUMPAD_DECIMAL = 110, NUMPAD_DIVIDE = 111;
    static constexpr rt::Int F1 = 112, F12 = 123, F13 = 124, F14 = 125, F15 = 126, NUM_LOCK = 144, SCROLL_LOCK = 145;
    static constexpr rt::Int SEMICOLON = 186, EQUAL = 187, COMMA = 188, MINUS = 189, PERIOD = 190, SLASH = 191, BACKQUOTE = 192,
                             LEFTBRACKET = 219, BACKSLASH = 220, RIGHTBRACKET = 221, QUOTE = 222;
    // Above 255, so a key code does not fit in one byte, nor in a 256-entry table.
    static constexpr rt::Int PRINT_SCREEN = 301;
};

}  // namespace platform::ui
