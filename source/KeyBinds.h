#pragma once
#include "runtime/Reflect.h"

// The key and gamepad bindings. Until they exist, only whether the player last used a gamepad.
class KeyBinds : public rt::Object {
    RT_CLASS(KeyBinds)
public:
    static inline bool gamepad = false;
};
