#pragma once
// The player's character: a Character on the player's side that returns from misses and
// moves on from its first death pose by itself.
#include "source/characters/Character.h"

class Boyfriend : public Character {
    RT_CLASS(Boyfriend)
public:
    bool stunned = false;

    void construct(rt::Float x = 0, rt::Float y = 0, const std::string& character = "bf");
    void update(rt::Float elapsed) override;
};
