#pragma once
// A dancer of the limousine stage: alternates its left and right halves on each beat.
#include "engine/FlxSprite.h"

class BackgroundDancer : public zazovu::FlxSprite {
    RT_CLASS(BackgroundDancer)
public:
    bool danceDir = false;

    void construct(rt::Float x = 0, rt::Float y = 0);
    // The other half, restarted from its first frame.
    void dance();
};
