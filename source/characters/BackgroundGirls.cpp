/*
 * Plays two halves of a group animation in turn. Both looks use the names "danceLeft" and
 * "danceRight", so dance() works unchanged after getScared() has swapped what they stand for.
 */
#include "source/characters/BackgroundGirls.h"

#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "source/app/Paths.h"
#include "source/util/CoolUtil.h"

void BackgroundGirls::construct(rt::Float x, rt::Float y) {
    danceDir = false;
    FlxSprite::construct(x, y);
    set_frames(Paths::getSparrowAtlas("weeb/bgFreaks", std::string("week6")));
    addDances("BG girls group");
    animation->play("danceLeft");
}

// Frame 14 belongs to neither half.
void BackgroundGirls::addDances(const std::string& prefix) {
    // The upper bound is left out, which gives frames 0 to 13 and 15 to 29.
    animation->addByIndices("danceLeft", prefix, CoolUtil::numberArray(14, 0), "", 24, false);
    animation->addByIndices("danceRight", prefix, CoolUtil::numberArray(30, 15), "", 24, false);
}

void BackgroundGirls::getScared() {
    addDances("BG fangirls dissuaded");
    // This also flips danceDir, so the scared look starts on the opposite half from the one last
    // played.
    dance();
}

void BackgroundGirls::dance() {
    danceDir = !danceDir;
    animation->play(danceDir ? "danceRight" : "danceLeft", true);
}

RT_REGISTER(BackgroundGirls, "BackgroundGirls", zazovu::FlxSprite) {
    RT_FIELD(c, danceDir);
    RT_METHOD(c, dance);
    RT_METHOD(c, getScared);
}
