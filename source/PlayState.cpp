#include "source/PlayState.h"

#include "source/Replay.h"
#include "source/Song.h"

void PlayState::construct() {
    zazovu::FlxState::construct();
    instance = this;
}

void PlayState::destroy() {
    if (instance == this) instance = nullptr;
    zazovu::FlxState::destroy();
}

void PlayState::resetCounts() {
    misses = 0;
    highestCombo = 0;
    if (!isStoryMode) sicks = goods = bads = shits = 0;
}

RT_REGISTER(PlayState, "PlayState", zazovu::FlxState) {
    RT_STATIC(c, SONG);
    RT_STATIC(c, storyDifficulty);
    RT_STATIC(c, isStoryMode);
    RT_STATIC(c, storyWeek);
    RT_STATIC(c, curStage);
    RT_STATIC(c, daPixelZoom);
    RT_STATIC(c, sicks);
    RT_STATIC(c, goods);
    RT_STATIC(c, bads);
    RT_STATIC(c, shits);
    RT_STATIC(c, misses);
    RT_STATIC(c, campaignMisses);
    RT_STATIC(c, campaignScore);
    RT_STATIC(c, highestCombo);
    RT_STATIC(c, loadRep);
    RT_STATIC(c, offsetTesting);
    RT_STATIC(c, rep);
    RT_FIELD(c, songScore);
    RT_FIELD(c, accuracy);
}
