#pragma once
#include "runtime/Reflect.h"

// Player one's game actions. Until the action sets and key binding exist, only the accept
// action is read, from the keyboard's ENTER and SPACE.
class Controls : public rt::Object {
    RT_CLASS(Controls)
public:
    // True in the frame in which the accept action fires.
    bool get_ACCEPT() const;
};
