/*
 * Times the player's sing poses and starts the follow-ups to misses and death, then hands over to
 * Character::update.
 */
#include "source/characters/Boyfriend.h"

void Boyfriend::construct(rt::Float x, rt::Float y, const std::string& character) {
    stunned = false;
    Character::construct(x, y, character, true);
}

void Boyfriend::update(rt::Float elapsed) {
    if (!debugMode) {
        std::string name = currentAnimationName();
        if (name.rfind("sing", 0) == 0)
            holdTimer += elapsed;
        else
            holdTimer = 0;
        // Idle is forced and starts at frame 10. `name` was read earlier, so at most one of these
        // two lines acts per update.
        if (name.ends_with("miss") && currentAnimationFinished()) playAnim("idle", true, false, 10);
        if (name == "firstDeath" && currentAnimationFinished()) playAnim("deathLoop");
    }
    Character::update(elapsed);
}

RT_REGISTER(Boyfriend, "Boyfriend", Character) { RT_FIELD(c, stunned); }
