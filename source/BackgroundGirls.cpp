/*
 * Swings between two halves of an atlas animation, with a second, scared set of frames. Both sets
 * are registered under the same two names by addDances, so dance() picks a side without knowing
 * which set is in use.
 */
#include "source/BackgroundGirls.h"

#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "source/Paths.h"

namespace {
// The upper bound is excluded, so range(0, 14) ends at 13.
std::vector<rt::Int> range(rt::Int from, rt::Int below) {
    std::vector<rt::Int> out;
    for (rt::Int i = from; i < below; ++i) out.push_back(i);
    return out;
}
}  // namespace

void BackgroundGirls::construct(rt::Float x, rt::Float y) {
    danceDir = false;
    FlxSprite::construct(x, y);
    set_frames(Paths::getSparrowAtlas("weeb/bgFreaks", std::string("week6")));
    addDances("BG girls group");
    animation->play("danceLeft");
}

// Frame 14 belongs to neither half.
void BackgroundGirls::addDances(const std::string& prefix) {
    animation->addByIndices("danceLeft", prefix, range(0, 14), "", 24, false);
    animation->addByIndices("danceRight", prefix, range(15, 30), "", 24, false);
}

void BackgroundGirls::getScared() {
    addDances("BG fangirls dissuaded");
    // Starts the new set at once, on the side opposite to the last one.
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
