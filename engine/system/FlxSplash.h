#pragma once
#include "engine/FlxState.h"

namespace zazovu::system {

// The engine's splash screen, shown before the first state unless the game skips it. This
// build has no splash animation: it hands over to the next state at once.
class FlxSplash : public FlxState {
    RT_CLASS(FlxSplash)
public:
    // The class of the state that follows the splash; null until the splash is scheduled.
    static inline const rt::ClassInfo* nextState = nullptr;

    void construct() { FlxState::construct(); }
    void create() override;
};

}  // namespace zazovu::system
