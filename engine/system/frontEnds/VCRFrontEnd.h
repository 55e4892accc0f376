#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// The replay recorder's controls (FlxG.vcr): the frame loop stops while paused unless a step is asked for.
class VCRFrontEnd : public rt::Object {
    RT_CLASS(VCRFrontEnd)
public:
    bool paused = false;
    bool stepRequested = false;

    void pause() { paused = true; }
    void resume() { paused = false; }
    void construct();
};

}  // namespace zazovu::system::frontEnds
