/*
 * Splits one atlas animation into two halves and plays them in turn, with danceDir remembering
 * which half was last started.
 */
#include "source/characters/BackgroundDancer.h"

#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "source/app/Paths.h"
#include "source/util/CoolUtil.h"

void BackgroundDancer::construct(rt::Float x, rt::Float y) {
    danceDir = false;
    FlxSprite::construct(x, y);
    set_frames(Paths::getSparrowAtlas("limo/limoDancer", std::string("week4")));
    // The upper bound is left out: frames 0 to 14 here and 15 to 29 below, so the halves share no
    // frame.
    animation->addByIndices("danceLeft", "bg dancer sketch PINK", CoolUtil::numberArray(15, 0), "", 24, false);
    animation->addByIndices("danceRight", "bg dancer sketch PINK", CoolUtil::numberArray(30, 15), "", 24, false);
    animation->play("danceLeft");
    set_antialiasing(true);
}

void BackgroundDancer::dance() {
    // Flipped before playing, so the first call after construct, which starts on the left half,
    // shows the right one.
    danceDir = !danceDir;
    animation->play(danceDir ? "danceRight" : "danceLeft", true);
}

RT_REGISTER(BackgroundDancer, "BackgroundDancer", zazovu::FlxSprite) {
    RT_FIELD(c, danceDir);
    RT_METHOD(c, dance);
}
