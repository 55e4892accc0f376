#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Reflect.h"

// Every named key with its code, in the order the name maps are filled: the letters, the
// digit words, the editing and navigation keys up to PRINTSCREEN, the function keys and the
// number pad. The key lists and the keyboard take their per-key members from it.
// clang-format off
#define ZAZOVU_FLX_KEYS(ENTRY)                                                                                      \
    ENTRY(A, 65) ENTRY(B, 66) ENTRY(C, 67) ENTRY(D, 68) ENTRY(E, 69) ENTRY(F, 70) ENTRY(G, 71) ENTRY(H, 72)         \
    ENTRY(I, 73) ENTRY(J, 74) ENTRY(K, 75) ENTRY(L, 76) ENTRY(M, 77) ENTRY(N, 78) ENTRY(O, 79) ENTRY(P, 80)         \
    ENTRY(Q, 81) ENTRY(R, 82) ENTRY(S, 83) ENTRY(T, 84) ENTRY(U, 85) ENTRY(V, 86) ENTRY(W, 87) ENTRY(X, 88)         \
    ENTRY(Y, 89) ENTRY(Z, 90) ENTRY(ZERO, 48) ENTRY(ONE, 49) ENTRY(TWO, 50) ENTRY(THREE, 51) ENTRY(FOUR, 52)        \
    ENTRY(FIVE, 53) ENTRY(SIX, 54) ENTRY(SEVEN, 55) ENTRY(EIGHT, 56) ENTRY(NINE, 57) ENTRY(PAGEUP, 33)              \
    ENTRY(PAGEDOWN, 34) ENTRY(HOME, 36) ENTRY(END, 35) ENTRY(INSERT, 45) ENTRY(ESCAPE, 27) ENTRY(MINUS, 189)        \
    ENTRY(PLUS, 187) ENTRY(DELETE, 46) ENTRY(BACKSPACE, 8) ENTRY(LBRACKET, 219) ENTRY(RBRACKET, 221)                \
    ENTRY(BACKSLASH, 220) ENTRY(CAPSLOCK, 20) ENTRY(SEMICOLON, 186) ENTRY(QUOTE, 222) ENTRY(ENTER, 13)              \
    ENTRY(SHIFT, 16) ENTRY(COMMA, 188) ENTRY(PERIOD, 190) ENTRY(SLASH, 191) ENTRY(GRAVEACCENT, 192)                 \
    ENTRY(CONTROL, 17) ENTRY(ALT, 18) ENTRY(SPACE, 32) ENTRY(UP, 38) ENTRY(DOWN, 40) ENTRY(LEFT, 37)                \
    ENTRY(RIGHT, 39) ENTRY(TAB, 9) ENTRY(PRINTSCREEN, 301) ENTRY(F1, 112) ENTRY(F2, 113) ENTRY(F3, 114)             \
    ENTRY(F4, 115) ENTRY(F5, 116) ENTRY(F6, 117) ENTRY(F7, 118) ENTRY(F8, 119) ENTRY(F9, 120) ENTRY(F10, 121)       \
    ENTRY(F11, 122) ENTRY(F12, 123) ENTRY(NUMPADZERO, 96) ENTRY(NUMPADONE, 97) ENTRY(NUMPADTWO, 98)                 \
    ENTRY(NUMPADTHREE, 99) ENTRY(NUMPADFOUR, 100) ENTRY(NUMPADFIVE, 101) ENTRY(NUMPADSIX, 102)                      \
    ENTRY(NUMPADSEVEN, 103) ENTRY(NUMPADEIGHT, 104) ENTRY(NUMPADNINE, 105) ENTRY(NUMPADMINUS, 109)                  \
    ENTRY(NUMPADPLUS, 107) ENTRY(NUMPADPERIOD, 110) ENTRY(NUMPADMULTIPLY, 106)
// clang-format on

namespace zazovu::input::keyboard {

// The keyboard's vocabulary: a key is its integer code (the code of a key event once the
// keyboard has corrected it), with a fixed upper-case name. ANY and NONE stand for every key
// and for no key; no key has either code. Key codes pass freely as plain integers.
class FlxKey : public rt::Object {
    RT_CLASS(FlxKey)
public:
    static constexpr rt::Int ANY = -2;
    static constexpr rt::Int NONE = -1;
#define ZAZOVU_FLX_KEY_CONSTANT(name, code) static constexpr rt::Int name = code;
    ZAZOVU_FLX_KEYS(ZAZOVU_FLX_KEY_CONSTANT)
#undef ZAZOVU_FLX_KEY_CONSTANT

    // ANY and the 93 keys, in the order the maps are filled (NONE is in neither map).
    static const std::vector<std::pair<std::string, rt::Int>>& names();
    static const std::unordered_map<std::string, rt::Int>& fromStringMap();
    static const std::unordered_map<rt::Int, std::string>& toStringMap();

    // The code of a name in any letter case (a to z only are upper-cased, nothing is
    // trimmed); NONE for a name no key has, the empty name included.
    static rt::Int fromString(std::string_view name);
    // The name of a code; none for NONE and every code without a key.
    static std::optional<std::string> toString(rt::Int code);
    using rt::Object::toString;
};

}  // namespace zazovu::input::keyboard
