#pragma once
// A character's square portrait from the shared icon grid: two frames per name (the normal
// and the losing face), mirrored on the player's side; it can follow a sprite.
#include <string>
#include <vector>

#include "engine/FlxSprite.h"

class HealthIcon : public zazovu::FlxSprite {
    RT_CLASS(HealthIcon)
public:
    // When set, the icon stands beside this sprite every frame.
    rt::Ref<zazovu::FlxSprite> sprTracker;

    void construct(const std::string& character = "bf", bool isPlayer = false);
    void update(rt::Float elapsed) override;

    struct Icon {
        const char* name;
        std::vector<rt::Int> frames;
    };
    // The icon names with their grid cells, in the order they are added.
    static const std::vector<Icon>& icons();
};
