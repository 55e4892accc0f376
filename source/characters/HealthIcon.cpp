/*
 * Registers every listed name as an animation over one shared grid image, then plays the requested
 * one, so a single icon object can later switch to another name without loading anything.
 */
#include "source/characters/HealthIcon.h"

#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "source/app/Paths.h"

// Names may share cells, as "mom" and "mom-car" do. The pixel icons repeat one cell for both
// faces, and the gf entries have a single frame.
const std::vector<HealthIcon::Icon>& HealthIcon::icons() {
    static const std::vector<Icon> table = {
        {"bf", {0, 1}},
        {"bf-car", {0, 1}},
        {"bf-christmas", {0, 1}},
        {"bf-pixel", {21, 21}},
        {"spooky", {2, 3}},
        {"zeno", {4, 5}},
        {"mom", {6, 7}},
        {"mom-car", {6, 7}},
        {"gunnerman", {8, 9}},
        {"face", {10, 11}},
        {"dad", {12, 13}},
        {"senpai", {22, 22}},
        {"senpai-angry", {22, 22}},
        {"spirit", {23, 23}},
        {"bf-old", {14, 15}},
        {"gf", {16}},
        {"gf-christmas", {16}},
        {"gf-pixel", {16}},
        {"parents-christmas", {17, 18}},
        {"monster", {19, 20}},
        {"monster-christmas", {19, 20}},
        {"wendo", {34, 35}},
        {"wendohappy", {24, 25}},
        {"redwend", {32, 33}},
        {"bf-pendo", {0, 1}},
    };
    return table;
}

void HealthIcon::construct(const std::string& character, bool isPlayer) {
    FlxSprite::construct(0, 0);
    loadGraphic(rt::Dynamic(Paths::image("iconGrid")), true, 150, 150);
    set_antialiasing(true);
    // A frame rate of 0 stops the animation from advancing by itself; the face changes when its
    // frame is set.
    for (const Icon& icon : icons()) animation->add(icon.name, icon.frames, 0, false, isPlayer);
    animation->play(character);
    if (character == "bf-pixel" || character == "gf-pixel" || character == "senpai" || character == "senpai-angry" || character == "spirit")
        set_antialiasing(false);
    scrollFactor.assign(0, 0);
}

void HealthIcon::update(rt::Float elapsed) {
    FlxSprite::update(elapsed);
    // A tracked sprite at x 100 with width 200 puts the icon at x 310.
    if (sprTracker) setPosition(sprTracker->x + sprTracker->get_width() + 10, sprTracker->y - 30);
}

RT_REGISTER(HealthIcon, "HealthIcon", zazovu::FlxSprite) { RT_FIELD(c, sprTracker); }
