#pragma once
// The notes of a chart file as the whole-game runs press them: the player's heads in time order,
// and the span from the chart's first note to the end of its last; and a chart's notes made
// dense, for the runs that play the busiest charts the game accepts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Json.h"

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

// A chart file's text: `chart` (a parsed chart file) with its notes replaced by `played` heads
// and hold pieces as the play screen counts them (Song::playedNoteCount), between the times of
// its first and last notes: a head on each of the eight lanes at every step, holding long
// enough to share out the rest of the count, so the chart's own song holds as many notes as
// asked (the most a chart may have, say). Sections of 16 steps, the player leading every other.
inline std::string withPlayedNotes(const rt::Dynamic& chart, size_t played) {
    const rt::Dynamic song = chart.field("song");
    const double bpm = song.field("bpm").asFloat(), step = 60000.0 / bpm / 4;
    double first = 1e300, last = -1e300;
    for (auto& section : *song.field("notes").arr())
        for (auto& note : *section.field("sectionNotes").arr()) {
            first = std::min(first, (*note.arr())[0].asFloat());
            last = std::max(last, (*note.arr())[0].asFloat());
        }
    const size_t steps = std::max(1.0, std::floor((last - first) / step));
    const size_t heads = std::min(played, steps * 8), pieces = played - heads;
    // Each trail ends by the chart's last note, so the song's music outlasts the chart (a chart
    // longer than its music plays on without it, an error case of its own): the pieces go to the
    // heads with room for them, as evenly as that allows.
    std::vector<size_t> held(heads, 0), order(heads);
    for (size_t h = 0; h < heads; ++h) order[h] = h;
    auto room = [&](size_t h) { return size_t(std::max(0.0, std::floor((last - (first + double(h / 8) * step)) / step))); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return room(a) < room(b); });
    size_t remaining = pieces;
    for (size_t i = 0; i < heads; ++i) {
        const size_t left = heads - i, share = (remaining + left - 1) / left;
        held[order[i]] = std::min(room(order[i]), share);
        remaining -= held[order[i]];
    }
    const int sectionSteps = 16;
    const size_t firstSection = size_t(std::floor(first / (step * sectionSteps)));
    const size_t sections = size_t(std::floor(last / (step * sectionSteps))) + 1;
    std::string notes;
    for (size_t s = 0; s < sections; ++s) {
        if (s) notes += ',';
        notes += R"({"lengthInSteps":16,"typeOfSection":0,"mustHitSection":)";
        notes += s % 2 ? "true" : "false";
        notes += R"(,"bpm":)" + rt::Json::formatNumber(bpm) + R"(,"changeBPM":false,"altAnim":false,"sectionNotes":[)";
        bool firstNote = true;
        for (size_t h = 0; h < heads; ++h) {
            const size_t at = h / 8;
            const double time = first + double(at) * step;
            if (s != std::max(firstSection, std::min(sections - 1, size_t(std::floor(time / (step * sectionSteps)))))) continue;
            if (!firstNote) notes += ',';
            firstNote = false;
            // A hold of n whole steps and half a step more makes n pieces.
            notes += "[" + rt::Json::formatNumber(time) + "," + std::to_string(h % 8) + "," +
                     rt::Json::formatNumber(held[h] ? (double(held[h]) + 0.5) * step : 0) + "]";
        }
        notes += "]}";
    }
    rt::Dynamic copy = rt::Json::parse(rt::Json::stringify(chart));
    copy.field("song").rec()->set("notes", rt::Json::parse("[" + notes + "]"));
    return rt::Json::stringify(copy);
}

}  // namespace testsupport
