#pragma once
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

// One key press of a play: when it came, on which lane, and the note it hit if any.
class Ana : public rt::Object {
    RT_CLASS(Ana)
public:
    // Song position in ms when the key went down.
    double hitTime = 0;
    // [strum time, lane, sustain length] of the note the press hit; null when it hit none.
    rt::Dynamic nearestNote;
    bool hit = false;
    std::string hitJudge;
    rt::Int key = 0;

    void construct(double hitTime, rt::Dynamic nearestNote, bool hit, std::string hitJudge, rt::Int key);
};
