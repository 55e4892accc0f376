#pragma once
// The player's accept and back commands as the screens read them, from the default keys
// (accept: Z, SPACE, ENTER; back: BACKSPACE, ESCAPE), until the bound control scheme takes over.
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class ScreenControls : public rt::Object {
    RT_CLASS(ScreenControls)
public:
    static rt::Ref<ScreenControls> player1();

    bool get_ACCEPT() const;
    bool get_BACK() const;
};
