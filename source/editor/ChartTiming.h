#pragma once
// Where the sections of a chart lie in time, as the chart editor shows and edits them: each
// section as long as its own steps at its own tempo, and song times turned into steps and back
// through the chart's tempo changes. A section's tempo change holds for itself and for the
// sections after it, as the song clock's tempo map counts them; a tempo of 0 or less changes
// nothing, so no section ever lasts forever.
#include <cstddef>

#include "runtime/Num.h"

class Song;

namespace charttiming {

// The length of one step (a quarter beat) in ms at a tempo.
double stepLength(double bpm);

// The tempo that holds in section `index` (the song's when the chart has no such section).
double sectionTempo(const Song& song, size_t index);

// The steps of section `index`; 0 for a missing section or a length below 0.
rt::Int sectionSteps(const Song& song, size_t index);

// Where section `index` starts, in ms: the earlier sections' steps at their tempos. An index
// past the last section gives the end of the chart.
double sectionStart(const Song& song, size_t index);

// The step at which section `index` starts, counted from the song's start.
double sectionStartStep(const Song& song, size_t index);

// The step (with its fraction) at `ms`: whole sections passed, then steps of the tempo of the
// section the time lies in. Before the song's start and after the chart's end the nearest
// section's tempo goes on.
double stepAt(const Song& song, double ms);

// The time of a step: the inverse of stepAt.
double timeAtStep(const Song& song, double step);

// The section a time falls in (the last one for times past the chart's end, 0 before its
// start); 0 for a chart without sections.
size_t sectionAt(const Song& song, double ms);

}  // namespace charttiming
