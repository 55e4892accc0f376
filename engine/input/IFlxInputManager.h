#pragma once
#include "engine/util/IFlxDestroyable.h"

namespace zazovu::input {

// What the input front end asks of every input manager: reset, per-step update and focus changes.
class IFlxInputManager : public virtual util::IFlxDestroyable {
public:
    virtual void reset() = 0;
    virtual void update() = 0;
    virtual void onFocus() = 0;
    virtual void onFocusLost() = 0;
};

}  // namespace zazovu::input
