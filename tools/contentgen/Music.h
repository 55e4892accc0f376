#pragma once
// A piece of music planned from a few numbers: tempo (with changes by section), key, length,
// a seed and an energy. The plan is what the instrumental, the vocals and the charts are all
// made from, so every chart note falls on a sung note.
#include <string>
#include <vector>

#include "Audio.h"

namespace contentgen {

struct SungNote {
    int step = 0;    // from the song's start, a quarter beat each
    int length = 1;  // in steps
    int pitch = 60;  // MIDI number
    int degree = 0;  // scale step, which picks the arrow
    int singer = 0;  // 0 the opponent, 1 the player
};

struct Plan {
    int sections = 16;
    std::vector<double> sectionBpm;  // per section
    std::vector<double> stepStart;   // seconds, one more than the steps
    std::vector<int> chords;         // root scale degree per section
    std::vector<int> singerOf;       // per section: -1 nobody, 0 opponent, 1 player
    std::vector<SungNote> notes;
    int key = 57;
    bool minor = false;
    double seconds = 0;  // length of both tracks
    std::string lead = "organ";
    std::string style = "song";  // "song", "menu", "calm", "dark", "pixel"

    int scalePitch(int degree) const;
};

Plan planMusic(const Json& song);
Samples renderInstrumental(const Plan& plan, bool withLead, std::uint64_t seed);
Samples renderVocals(const Plan& plan, std::uint64_t seed);

}  // namespace contentgen
