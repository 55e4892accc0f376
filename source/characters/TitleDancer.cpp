/*
 * Builds a sprite near the upper middle of the screen with both dances defined but neither
 * started, so the caller has to play one.
 */
#include "source/characters/TitleDancer.h"

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "source/app/Paths.h"

using zazovu::FlxG;
using zazovu::FlxSprite;

rt::Ref<FlxSprite> TitleDancer::make() {
    auto dancer = rt::make<FlxSprite>(FlxG::width * 0.4, FlxG::height * 0.07);
    dancer->set_frames(Paths::getSparrowAtlas("gfDanceTitle"));
    // Frame 30 leads into 0 to 14; danceRight takes the rest, so the dances share no frame.
    dancer->animation->addByIndices("danceLeft", "gfDance", {30, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "", 24, false);
    dancer->animation->addByIndices("danceRight", "gfDance", {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, "", 24, false);
    dancer->set_antialiasing(true);
    return dancer;
}
