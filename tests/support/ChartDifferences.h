#pragma once
// Two charts compared member by member, every section and note entry included: what differs,
// or "" when they agree.
#include <algorithm>
#include <sstream>
#include <string>

#include "source/song/Song.h"

namespace testsupport {

inline std::string chartDifferences(const Song& a, const Song& b) {
    std::ostringstream out;
    auto check = [&](bool same, const std::string& what) {
        if (!same) out << what << "; ";
    };
    check(a.song == b.song, "song");
    check(a.bpm == b.bpm, "bpm");
    check(a.needsVoices == b.needsVoices, "needsVoices");
    check(a.speed == b.speed, "speed");
    check(a.player1 == b.player1, "player1");
    check(a.player2 == b.player2, "player2");
    check(a.gfVersion == b.gfVersion, "gfVersion");
    check(a.noteStyle == b.noteStyle, "noteStyle");
    check(a.stage == b.stage, "stage");
    check(a.validScore == b.validScore, "validScore");
    check(a.present == b.present, "members given");
    check(a.notes.size() == b.notes.size(), "section count");
    for (size_t i = 0; i < std::min(a.notes.size(), b.notes.size()); ++i) {
        const Section& x = *a.notes[i];
        const Section& y = *b.notes[i];
        const std::string at = "section " + std::to_string(i) + " ";
        check(x.lengthInSteps == y.lengthInSteps, at + "lengthInSteps");
        check(x.typeOfSection == y.typeOfSection, at + "typeOfSection");
        check(x.mustHitSection == y.mustHitSection, at + "mustHitSection");
        check(x.bpm == y.bpm, at + "bpm");
        check(x.changeBPM == y.changeBPM, at + "changeBPM");
        check(x.altAnim == y.altAnim, at + "altAnim");
        check(x.present == y.present, at + "members given");
        check(x.sectionNotes == y.sectionNotes, at + "notes");
    }
    return out.str();
}

}  // namespace testsupport
