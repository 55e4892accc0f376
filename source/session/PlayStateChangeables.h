#pragma once
// The settings one play of a song runs with: filled from the saved settings when a song starts,
// and from the replay for a replay's playback, so the rest of the play reads one set.
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class PlayStateChangeables : public rt::Object {
    RT_CLASS(PlayStateChangeables)
public:
    static inline bool useDownscroll = false;
    static inline rt::Int safeFrames = 0;
    static inline double scrollSpeed = 0;
    static inline bool botPlay = false;
    static inline bool Optimize = false;
};
