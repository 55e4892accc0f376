#pragma once
// One note record of a replay, as the replay's "songNotes" holds it by position:
// [strum time, sustain length (-1 for a piece of a hold trail), lane, offset]. A hit records the
// song position at the hit minus the strum time as its offset; a miss records the missed note's
// time (or the press's), a sustain of 0 and the full hit window. The judgement of each record
// stands at the same index of "songJudgements".
#include <cstdint>

#include "runtime/Dynamic.h"

struct ReplayNote {
    static constexpr double HOLD_PIECE = -1;

    double strumTime = 0;
    double sustainLength = 0;
    rt::Int lane = 0;
    double offset = 0;
    // What a reading found (a record made in code has all of it): how many of the four
    // positions the stored list gave, whether its time was a number, and whether a play can be
    // shown from it (time, sustain and lane given, the time a finite number, the lane a whole one).
    std::uint8_t count = 4;
    bool timed = true;
    bool playable = true;

    bool holdPiece() const { return sustainLength == HOLD_PIECE; }
    // The stored form, written over `entry` (which keeps its room: recording a hit makes nothing).
    void writeTo(rt::Array& entry) const;
    rt::Dynamic toDynamic() const;
    // The loose reading of one stored record, by the value rules (a position not given, or not a
    // number, reads as 0; a value that is not a list is a record with no positions).
    static ReplayNote fromDynamic(const rt::Dynamic& entry);
};
