#pragma once
// The hover state of a toolkit button, as the tooltip manager reads it: the state of the
// button's mouse-over input (just pressed = just moused over, and so on).
#include "engine/util/IFlxDestroyable.h"

namespace zazovu::ui {

class IFlxUIButton : public virtual util::IFlxDestroyable {
public:
    virtual bool get_justMousedOver() = 0;
    virtual bool get_mouseIsOver() = 0;
    virtual bool get_mouseIsOut() = 0;
    virtual bool get_justMousedOut() = 0;
};

}  // namespace zazovu::ui
