#pragma once
// Names the play screen's files share: the singing animations of the four lanes, how far ahead
// notes come into play, a sprite's animation name, whether a song script is there to hear the
// screen's hooks, whether the stages' distractions are on, and the count of times close together
// that sizes what a chart needs at once.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "source/app/SaveData.h"
#include "source/play/PlayState.h"

namespace playstate {

inline constexpr const char* kSing[] = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};

// A chart's note comes into play this many milliseconds of the song before its time.
inline constexpr double kNoteSpawnAhead = 3500;

// The name of the sprite's current animation; empty when it has none.
inline std::string animName(zazovu::FlxSprite& sprite) {
    if (!sprite.animation) return {};
    return sprite.animation->get_name().value_or(std::string());
}

inline bool hookable() { return PlayState::luaModchart != nullptr; }

// The most of `times` (in order) within `span` of each other.
inline size_t mostWithin(const std::vector<double>& times, double span) {
    size_t most = 0;
    for (size_t first = 0, last = 0; last < times.size(); ++last) {
        while (times[last] - times[first] > span) ++first;
        most = std::max(most, last - first + 1);
    }
    return most;
}

// Read afresh where a stage needs it; a setting never written counts as off.
inline bool distractions() { return SaveData::flag("distractions"); }

}  // namespace playstate
