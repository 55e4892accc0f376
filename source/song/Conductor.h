#pragma once
// The song clock: the current tempo, beat and step lengths, the playing song's position, the
// hit window from the player's safe frames, and the tempo changes of the current chart.
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Reflect.h"

class Song;

// A tempo change: from `stepTime` (steps from the song's start), that is `songTime` ms, the
// tempo is `bpm`.
struct BPMChangeEvent {
    rt::Int stepTime = 0;
    double songTime = 0;
    double bpm = 0;
    friend bool operator==(const BPMChangeEvent&, const BPMChangeEvent&) = default;
};

namespace rt {
// By name a tempo change is a record {stepTime, songTime, bpm}.
template <>
struct Convert<BPMChangeEvent> {
    static Dynamic to(const BPMChangeEvent& e);
    static BPMChangeEvent from(const Dynamic& v);
};
}  // namespace rt

class Conductor : public rt::Object {
    RT_CLASS(Conductor)
public:
    // The divisor of the judgement window scale: with 10 safe frames (166 ms) the scale is 1.
    static constexpr double DEFAULT_WINDOW = 166;

    static inline double bpm = 100;
    static inline double crochet = 600;
    static inline double stepCrochet = 150;
    static inline double songPosition = 0;
    static inline double lastSongPos = 0;
    static inline double offset = 0;
    static inline rt::Int safeFrames = 10;
    static inline double safeZoneOffset = 166;
    static inline double timeScale = 1;
    static inline std::vector<BPMChangeEvent> bpmChangeMap;

    static void changeBPM(double newBpm);
    static void mapBPMChanges(const Song& song);
    // Takes the saved "frames" setting as the safe frames and recomputes the window.
    static void recalculateTimings();
    // The same with a given number of safe frames.
    static void setSafeFrames(rt::Int frames);

    // The step at `position` ms: the last tempo change at or before it, then whole steps of the
    // current step length (what the screen bases count each frame).
    static rt::Int stepAt(double position);
};

// The statics the game back to its first start (tests).
void resetConductor();
