#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// The pause-and-step switch of the frame loop (FlxG.vcr): while paused, a frame runs only when
// a step is asked for or a state switch is pending.
class VCRFrontEnd : public rt::Object {
    RT_CLASS(VCRFrontEnd)
public:
    bool paused = false;
    bool stepRequested = false;

    void construct();
    // Shows the system cursor while paused (unless the mouse uses it anyway).
    void pause();
    // Hides it again, so the engine's own cursor is the only one.
    void resume();
};

}  // namespace zazovu::system::frontEnds
