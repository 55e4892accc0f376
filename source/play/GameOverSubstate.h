#pragma once
// The screen shown over the play screen when the player dies: the death animation, the loss
// sound and the death music; accept retries the song, back leaves for the song menus.
#include <string>

#include "source/app/MusicBeatSubstate.h"

class Boyfriend;
namespace zazovu {
class FlxObject;
}

class GameOverSubstate : public MusicBeatSubstate {
    RT_CLASS(GameOverSubstate)
public:
    rt::Ref<Boyfriend> bf;
    rt::Ref<zazovu::FlxObject> camFollow;
    std::string stageSuffix;
    bool isEnding = false;

    void construct(rt::Float x = 0, rt::Float y = 0);
    void update(rt::Float elapsed) override;
    // Starts the retry; a second call does nothing.
    void endBullshit();

    // The dying character for the chart's player and the suffix of the death sounds.
    struct DeathCharacter {
        std::string name;
        std::string suffix;
    };
    static DeathCharacter deathCharacterFor(const std::string& player1);
};
