#pragma once
// The key binds the player can change, kept by name in the save data: their save fields and
// defaults, the repair of missing or unusable names before the binds are loaded, and the
// gamepad-mode flag.
#include <string>
#include <vector>

#include "runtime/Reflect.h"

class KeyBinds : public rt::Object {
    RT_CLASS(KeyBinds)
public:
    struct Bind {
        const char* field;     // the save field, "upBind"
        const char* fallback;  // its default name, "W"
        bool keyboard;         // a key name (else a gamepad button name)
    };
    // The nine binds in the order keyCheck visits them.
    static const std::vector<Bind>& binds();

    static inline bool gamepad = false;

    // Fills each missing bind with its default, and resets to its default a bind whose name is
    // in neither table or stands for every key ("ANY"), or, for the four keyboard directions,
    // names a keypad key (in any case).
    static void keyCheck();
    // Writes the nine defaults, then reloads player one's binds.
    static void resetBinds();
    // The code a bind's saved name gives (its default's code when the name is unusable).
    static rt::Int savedCode(const std::string& field);
};
