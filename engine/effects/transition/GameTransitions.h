#pragma once
#include "engine/effects/transition/TransitionData.h"

namespace zazovu::effects::transition {

class FlxTransitionableState;

// The transitions every screen of the game plays, set once by the title screen: a black
// vertical wipe, 1.0 s down off the screen when a screen opens and 0.7 s down over it when a
// screen is left, on a region overhanging the screen by 200 pixels and 1.4 times its size.
class GameTransitions {
public:
    // New records each call (each with its own tile record and region), for the game size now.
    static rt::Ref<TransitionData> makeTransIn();
    static rt::Ref<TransitionData> makeTransOut();
    // Makes the diamond tile graphic persistent, sets the two records as the defaults of every
    // transitionable state and gives them to `screen` too (the state already built).
    static void install(FlxTransitionableState* screen = nullptr);
};

}  // namespace zazovu::effects::transition
