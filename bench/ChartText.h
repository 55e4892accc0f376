#pragma once
// The sections of a chart as the editor writes them, for the chart benchmarks: [time, lane,
// length] entries with fractional times and lengths, and every section flag. Deterministic for
// a seed.
#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/Json.h"

namespace benchchart {

// Appends sections of 4 to 15 notes, comma-separated, until `maxSections` sections or
// `maxNotes` notes are written (the last section is cut short to the count); the notes written.
inline int appendSections(std::string& text, unsigned seed, int maxSections, int maxNotes) {
    unsigned state = seed;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    const double step = 60000.0 / 150 / 4;
    int written = 0;
    for (int section = 0; section < maxSections && written < maxNotes; ++section) {
        if (section) text += ',';
        text += R"({"sectionNotes":[)";
        int notes = std::min(4 + static_cast<int>(next() % 12), maxNotes - written);
        for (int n = 0; n < notes; ++n) {
            double time = (section * 16 + n) * step + (next() % 3) * step / 3;
            int lane = static_cast<int>(next() % 8);
            double length = next() % 4 == 0 ? (next() % 8) * step / 3 : 0;
            if (n) text += ',';
            text += "[" + rt::Json::formatNumber(time) + "," + std::to_string(lane) + "," + rt::Json::formatNumber(length) + "]";
        }
        written += notes;
        text += R"(],"lengthInSteps":16,"typeOfSection":0,"mustHitSection":)";
        text += section % 2 ? "true" : "false";
        text += R"(,"bpm":150,"changeBPM":false,"altAnim":false})";
    }
    return written;
}

// A chart file's text: `chart` (a parsed chart file) with its notes replaced by `played` heads
// and hold pieces as the play screen counts them (Song::playedNoteCount), between the times of
// its first and last notes: a head on each of the eight lanes at every step, each holding long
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
            // A hold of n whole steps and half a step more makes n pieces.
            const size_t held = pieces / heads + (h < pieces % heads ? 1 : 0);
            if (!firstNote) notes += ',';
            firstNote = false;
            notes += "[" + rt::Json::formatNumber(time) + "," + std::to_string(h % 8) + "," +
                     rt::Json::formatNumber(held ? (double(held) + 0.5) * step : 0) + "]";
        }
        notes += "]}";
    }
    rt::Dynamic copy = rt::Json::parse(rt::Json::stringify(chart));
    copy.field("song").rec()->set("notes", rt::Json::parse("[" + notes + "]"));
    return rt::Json::stringify(copy);
}

}  // namespace benchchart
