#pragma once
// The girls behind the school stage: dance on beats, and can be switched to their scared look.
#include "engine/FlxSprite.h"

class BackgroundGirls : public zazovu::FlxSprite {
    RT_CLASS(BackgroundGirls)
public:
    bool danceDir = false;

    void construct(rt::Float x = 0, rt::Float y = 0);
    void dance();
    // Replaces both halves with the scared ones and shows them at once.
    void getScared();

private:
    void addDances(const std::string& prefix);
};
