/*
 * Builds one fixed list of key rows on first use and answers every lookup by scanning it from the
 * front. A row pairs a key code with the character codes typed without and with Shift, and
 * charCodeFor chooses between the two. SdlKeyMapping walks the same list to find the character for
 * a code it has worked out, so a key code missing here gets no character from the table.
 */
#include "platform/ui/KeyTable.h"

#include "platform/ui/KeyLocation.h"

namespace platform::ui {

namespace {

// Each key code appears in one row only, so a lookup by code has a single possible answer. Keep it
// so when adding keys, since the scans stop at the first match.
std::vector<KeyDescription> build() {
    std::vector<KeyDescription> keys;
    // A negative shifted value means "same as without Shift": SPACE passes only 32 and gets 32 for
    // both. Rows that type nothing but need a location must spell out both zeros to reach the last
    // argument.
    auto add = [&](std::string name, rt::Int code, rt::Int ch = 0, rt::Int shifted = -1, rt::Int location = KeyLocation::STANDARD) {
        keys.push_back({std::move(name), code, ch, shifted < 0 ? ch : shifted, location});
    };
    // The key code is the capital's ASCII value: A gives code 65, character 97 ('a') and shifted
    // character 65.
    for (char c = 'A'; c <= 'Z'; ++c) add(std::string(1, c), c, c - 'A' + 'a', c);
    const char* digits[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
    // Indexed by digit, so ')' comes first, for 0. These are the US layout's symbols: i = 2 gives
    // TWO, code 50, '2' and '@'.
    const char shiftedDigits[] = {')', '!', '@', '#', '$', '%', '^', '&', '*', '('};
    for (int i = 0; i < 10; ++i) add(digits[i], 48 + i, '0' + i, shiftedDigits[i]);
    add("PAGEUP", 33);
    add("PAGEDOWN", 34);
    add("HOME", 36);
    add("END", 35);
    add("INSERT", 45);
    add("ESCAPE", 27, 27);
    add("MINUS", 189, '-', '_');
    add("PLUS", 187, '=', '+');
    add("DELETE", 46, 127);
    add("BACKSPACE", 8, 8);
    add("LBRACKET", 219, '[', '{');
    add("RBRACKET", 221, ']', '}');
    add("BACKSLASH", 220, '\\', '|');
    add("CAPSLOCK", 20);
    add("SEMICOLON", 186, ';', ':');
    add("QUOTE", 222, '\'', '"');
    add("ENTER", 13, 13);
    // One row stands for both the left and the right key; SdlKeyMapping keeps the side it read
    // from SDL rather than this location.
    add("SHIFT", 16, 0, 0, KeyLocation::LEFT);
    add("COMMA", 188, ',', '<');
    add("PERIOD", 190, '.', '>');
    add("SLASH", 191, '/', '?');
    add("GRAVEACCENT", 192, '`', '~');
    add("CONTROL", 17, 0, 0, KeyLocation::LEFT);
    add("ALT", 18, 0, 0, KeyLocation::LEFT);
    add("SPACE", 32, ' ');
    add("UP", 38);
    add("DOWN", 40);
    add("LEFT", 37);
    add("RIGHT", 39);
    add("TAB", 9, 9);
    add("PRINTSCREEN", 301);
    for (int i = 0; i < 12; ++i) add("F" + std::to_string(i + 1), 112 + i);
    // Number-pad digits have codes of their own, 96 to 105, and type the same digit with or
    // without Shift: NUMPADSEVEN is 103 and types '7'.
    for (int i = 0; i < 10; ++i) add("NUMPAD" + std::string(digits[i]), 96 + i, '0' + i, '0' + i, KeyLocation::NUM_PAD);
    add("NUMPADMINUS", 109, '-', '-', KeyLocation::NUM_PAD);
    add("NUMPADPLUS", 107, '+', '+', KeyLocation::NUM_PAD);
    add("NUMPADPERIOD", 110, '.', '.', KeyLocation::NUM_PAD);
    add("NUMPADMULTIPLY", 106, '*', '*', KeyLocation::NUM_PAD);
    // Keys without an engine name still arrive with their codes.
    add("", 111, '/', '/', KeyLocation::NUM_PAD);  // number-pad slash
    add("", 19);                                   // pause
    add("", 144, 0, 0, KeyLocation::NUM_PAD);      // num lock
    add("", 145);                                  // scroll lock
    add("", 15, 0, 0, KeyLocation::LEFT);          // the system ("command") key
    for (int i = 0; i < 3; ++i) add("", 124 + i);  // F13 to F15
    return keys;
}

}  // namespace

const std::vector<KeyDescription>& KeyTable::all() {
    // Built at the first call and kept until the program ends, so references to the list stay
    // valid and callers in other static initialisers find it ready.
    static const std::vector<KeyDescription> keys = build();
    return keys;
}

std::optional<KeyDescription> KeyTable::byName(const std::string& name) {
    // Unnamed rows hold an empty name, so without this test an empty request would match the first
    // of them, the number-pad slash.
    if (name.empty()) return std::nullopt;
    for (auto& key : all())
        if (key.name == name) return key;
    return std::nullopt;
}

// Finds the unnamed keys too, as 19 for pause; a code with no row, such as 108, gives nullopt.
std::optional<KeyDescription> KeyTable::byKeyCode(rt::Int keyCode) {
    for (auto& key : all())
        if (key.keyCode == keyCode) return key;
    return std::nullopt;
}

rt::Int KeyTable::charCodeFor(const KeyDescription& key, bool shift, bool capsLock) {
    bool letter = key.keyCode >= 65 && key.keyCode <= 90;
    // Caps Lock inverts Shift rather than adding to it, so the two together cancel: A with both
    // gives 97 ('a'). The digit 2 with Caps Lock alone stays '2'.
    if (letter && capsLock) shift = !shift;
    return shift ? key.shiftedCharCode : key.charCode;
}

}  // namespace platform::ui
