#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::replay {

// The mouse at one moment, for the mouse's in-memory record and playback.
class MouseRecord : public rt::Object {
    RT_CLASS(MouseRecord)
public:
    rt::Int x = 0;
    rt::Int y = 0;
    // The left button's input state code.
    rt::Int button = 0;
    rt::Int wheel = 0;

    void construct(rt::Int x = 0, rt::Int y = 0, rt::Int button = 0, rt::Int wheel = 0) {
        this->x = x;
        this->y = y;
        this->button = button;
        this->wheel = wheel;
    }
};

}  // namespace zazovu::system::replay
