#pragma once
// The notes of a chart file as the whole-game runs press them: the player's heads in time order,
// and the span from the chart's first note to the end of its last.
#include <algorithm>
#include <vector>

#include "runtime/Dynamic.h"

namespace testsupport {

// A player's note of the chart.
struct Head {
    double time, sustain;
    int lane;
};

// The player's notes of a chart file, in time order: codes 0-3 are the player's in a section
// the player leads and codes 4-7 in the others.
inline std::vector<Head> playerHeads(const rt::Dynamic& chart) {
    std::vector<Head> heads;
    auto sections = chart.field("song").field("notes").arr();
    for (auto& section : *sections) {
        bool playerLeads = section.field("mustHitSection").asBool();
        for (auto& note : *section.field("sectionNotes").arr()) {
            auto values = note.arr();
            int code = (*values)[1].asInt();
            if ((code < 4) == playerLeads) heads.push_back({std::max(0.0, (*values)[0].asFloat()), (*values)[2].asFloat(), code % 4});
        }
    }
    std::stable_sort(heads.begin(), heads.end(), [](const Head& a, const Head& b) { return a.time < b.time; });
    return heads;
}

// From the first note of either side to the end of the last one's trail, in song milliseconds.
struct NoteSpan {
    double first = 0, last = 0;
};
inline NoteSpan noteSpan(const rt::Dynamic& chart) {
    NoteSpan span{1e300, -1e300};
    for (auto& section : *chart.field("song").field("notes").arr())
        for (auto& note : *section.field("sectionNotes").arr()) {
            auto values = note.arr();
            const double at = (*values)[0].asFloat();
            span.first = std::min(span.first, at);
            span.last = std::max(span.last, at + (*values)[2].asFloat());
        }
    return span;
}

}  // namespace testsupport
