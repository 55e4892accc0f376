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
        rt::Int lane;          // the lane it plays (0 left, 1 down, 2 up, 3 right); -1 for none
    };
    // The nine binds in the order keyCheck visits them.
    static const std::vector<Bind>& binds();
    // The save field of a lane's key (keyboard) or button bind.
    static const char* laneField(rt::Int lane, bool keyboard);

    // The codes of the four lanes' keys and pad buttons, as the saved binds give them. They are
    // worked out when the binds are checked (every load of the controls does it) or reset, and
    // on first use; a play reads them on every press.
    struct Lanes {
        rt::Int keys[4];
        rt::Int buttons[4];
    };
    static const Lanes& lanes();
    // Works the lanes out again from the saved binds.
    static void resolveLanes();
    // The lane a key plays, -1 for none: the arrow keys play their lanes, and a bound key the
    // lane of its bind (of several lanes bound to one key, the rightmost).
    static rt::Int laneOfKey(rt::Int keyCode);

    static inline bool gamepad = false;

    // Fills each missing bind with its default, and resets to its default a bind whose name is
    // in neither table or stands for every key ("ANY"), or, for the four keyboard directions,
    // names a keypad key (in any case); then works the lanes out.
    static void keyCheck();
    // Writes the nine defaults, then reloads the binds.
    static void resetBinds();
    // Takes the saved binds into use: player one's controls load them again (which works the
    // lanes out), or with no player the lanes alone are worked out.
    static void reload();
    // The code a bind's saved name gives (its default's code when the name is unusable).
    static rt::Int savedCode(const std::string& field);
};
