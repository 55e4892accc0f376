/*
 * Splits one 30-frame atlas animation into a left and a right half and plays them in turn. The
 * flag danceDir holds the side last danced, and each dance() flips it.
 */
#include "source/BackgroundDancer.h"

#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "source/Paths.h"

namespace {
// The upper bound is left out: range(0, 15) gives 0 to 14.
std::vector<rt::Int> range(rt::Int from, rt::Int below) {
    std::vector<rt::Int> out;
    for (rt::Int i = from; i < below; ++i) out.push_back(i);
    return out;
}
}  // namespace

void BackgroundDancer::construct(rt::Float x, rt::Float y) {
    danceDir = false;
    FlxSprite::construct(x, y);
    set_frames(Paths::getSparrowAtlas("limo/limoDancer", std::string("week4")));
    animation->addByIndices("danceLeft", "bg dancer sketch PINK", range(0, 15), "", 24, false);
    animation->addByIndices("danceRight", "bg dancer sketch PINK", range(15, 30), "", 24, false);
    animation->play("danceLeft");
    set_antialiasing(true);
}

void BackgroundDancer::dance() {
    // Flipped before playing, so the first dance() after construct plays danceRight, following the
    // danceLeft started there.
    danceDir = !danceDir;
    animation->play(danceDir ? "danceRight" : "danceLeft", true);
}

RT_REGISTER(BackgroundDancer, "BackgroundDancer", zazovu::FlxSprite) {
    RT_FIELD(c, danceDir);
    RT_METHOD(c, dance);
}
