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

}  // namespace benchchart
