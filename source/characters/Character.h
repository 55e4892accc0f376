#pragma once
// A singer on the stage: the opponent, the girlfriend on the speaker, or (as Boyfriend) the
// player. Plays its roster animations with their draw offsets, dances on beats and returns
// from a sing pose on its own.
#include <array>
#include <map>
#include <string>

#include "engine/FlxSprite.h"

class Character : public zazovu::FlxSprite {
    RT_CLASS(Character)
public:
    std::map<std::string, std::array<rt::Float, 2>> animOffsets;
    bool debugMode = false;
    bool isPlayer = false;
    std::string curCharacter = "bf";
    rt::Float holdTimer = 0;
    std::string iconColor = "FF82d4f5";
    bool danced = false;

    // A name outside the roster is replaced by a known character (with a trace), so every
    // character has its animations; `curCharacter` then holds the stand-in's name.
    void construct(rt::Float x = 0, rt::Float y = 0, const std::string& character = "bf", bool isPlayer = false);

    void update(rt::Float elapsed) override;
    void dance();
    void playAnim(const std::string& animName, bool force = false, bool reversed = false, rt::Int frame = 0);
    void addOffset(const std::string& name, rt::Float x = 0, rt::Float y = 0);

    // The current animation's name, empty when none plays (an atlas that did not load).
    std::string currentAnimationName() const;
    // The current animation has played to its end (false when none plays).
    bool currentAnimationFinished() const;

private:
    void applyRosterRow();
    void swapFrames(const std::string& a, const std::string& b);
};
