/*
 * Registers FlxKeyList with the runtime, giving each listed key a read-only property and a getter
 * method, and adds a factory that builds a list from loose arguments. The getters themselves are
 * generated in the class from ZAZOVU_FLX_KEYS, while the names registered here come from a second
 * list with its own order. A key added to the first list must be added to this one too, or it can
 * be read from C++ but not by name.
 */
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/FlxKeyManager.h"

// The key properties in the order they are listed by name (the number-pad zero after nine).
// clang-format off
#define ZAZOVU_FLX_KEY_LIST_ORDER(ENTRY)                                                                            \
    ENTRY(A) ENTRY(B) ENTRY(C) ENTRY(D) ENTRY(E) ENTRY(F) ENTRY(G) ENTRY(H) ENTRY(I) ENTRY(J) ENTRY(K) ENTRY(L)     \
    ENTRY(M) ENTRY(N) ENTRY(O) ENTRY(P) ENTRY(Q) ENTRY(R) ENTRY(S) ENTRY(T) ENTRY(U) ENTRY(V) ENTRY(W) ENTRY(X)     \
    ENTRY(Y) ENTRY(Z) ENTRY(ZERO) ENTRY(ONE) ENTRY(TWO) ENTRY(THREE) ENTRY(FOUR) ENTRY(FIVE) ENTRY(SIX)             \
    ENTRY(SEVEN) ENTRY(EIGHT) ENTRY(NINE) ENTRY(PAGEUP) ENTRY(PAGEDOWN) ENTRY(HOME) ENTRY(END) ENTRY(INSERT)        \
    ENTRY(ESCAPE) ENTRY(MINUS) ENTRY(PLUS) ENTRY(DELETE) ENTRY(BACKSPACE) ENTRY(LBRACKET) ENTRY(RBRACKET)           \
    ENTRY(BACKSLASH) ENTRY(CAPSLOCK) ENTRY(SEMICOLON) ENTRY(QUOTE) ENTRY(ENTER) ENTRY(SHIFT) ENTRY(COMMA)           \
    ENTRY(PERIOD) ENTRY(SLASH) ENTRY(GRAVEACCENT) ENTRY(CONTROL) ENTRY(ALT) ENTRY(SPACE) ENTRY(UP) ENTRY(DOWN)      \
    ENTRY(LEFT) ENTRY(RIGHT) ENTRY(TAB) ENTRY(PRINTSCREEN) ENTRY(F1) ENTRY(F2) ENTRY(F3) ENTRY(F4) ENTRY(F5)        \
    ENTRY(F6) ENTRY(F7) ENTRY(F8) ENTRY(F9) ENTRY(F10) ENTRY(F11) ENTRY(F12) ENTRY(NUMPADONE) ENTRY(NUMPADTWO)      \
    ENTRY(NUMPADTHREE) ENTRY(NUMPADFOUR) ENTRY(NUMPADFIVE) ENTRY(NUMPADSIX) ENTRY(NUMPADSEVEN)                      \
    ENTRY(NUMPADEIGHT) ENTRY(NUMPADNINE) ENTRY(NUMPADZERO) ENTRY(NUMPADMINUS) ENTRY(NUMPADPLUS)                     \
    ENTRY(NUMPADPERIOD) ENTRY(NUMPADMULTIPLY)
// clang-format on

using zazovu::input::keyboard::FlxKeyList;

RT_REGISTER(zazovu::input::keyboard::FlxKeyList, "zazovu.input.keyboard.FlxKeyList", zazovu::input::keyboard::FlxBaseKeyList) {
// For the key A the two passes produce RT_COMPUTED_GET(c, A) and RT_METHOD(c, get_A).
#define ZAZOVU_FLX_KEY_PROPERTY(name) RT_COMPUTED_GET(c, name);
    ZAZOVU_FLX_KEY_LIST_ORDER(ZAZOVU_FLX_KEY_PROPERTY)
#undef ZAZOVU_FLX_KEY_PROPERTY
#define ZAZOVU_FLX_KEY_GETTER_METHOD(name) RT_METHOD(c, get_##name);
    ZAZOVU_FLX_KEY_LIST_ORDER(ZAZOVU_FLX_KEY_GETTER_METHOD)
#undef ZAZOVU_FLX_KEY_GETTER_METHOD
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // An argument that was not given becomes a default Dynamic, so short calls are accepted;
        // those past the second are ignored.
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        // An object that is not a FlxKeyManager casts to null, and the key properties of such a
        // list read false.
        return rt::make<FlxKeyList>(rt::fromDynamic<rt::Int>(at(0)),
                                    std::dynamic_pointer_cast<zazovu::input::FlxKeyManager>(at(1).object()));
    });
}
