#include "source/editor/ChartTiming.h"

#include <algorithm>

#include "source/song/Song.h"

namespace charttiming {

namespace {

// A chart without a tempo of its own is counted at the song clock's starting tempo, so that its
// sections still have a length.
double songTempo(const Song& song) { return song.bpm > 0 ? song.bpm : 100; }

// Walks the sections in order with the tempo, start time and start step of each; `visit`
// answers true to stop. Missing sections count as empty and keep the tempo.
template <class Visit>
void walk(const Song& song, Visit visit) {
    double tempo = songTempo(song);
    double time = 0;
    double step = 0;
    for (size_t i = 0; i < song.notes.size(); ++i) {
        const Section* section = song.notes[i].get();
        if (section && section->changeBPM && section->bpm > 0) tempo = section->bpm;
        const rt::Int steps = section ? std::max<rt::Int>(section->lengthInSteps, 0) : 0;
        if (visit(i, tempo, time, step, steps)) return;
        time += steps * stepLength(tempo);
        step += steps;
    }
}

// The tempo, start time and start step that hold at the end of the chart.
struct Span {
    double tempo, time, step;
};

Span endOf(const Song& song) {
    Span end{songTempo(song), 0, 0};
    walk(song, [&](size_t, double tempo, double time, double step, rt::Int steps) {
        end = {tempo, time + steps * stepLength(tempo), step + steps};
        return false;
    });
    return end;
}

double firstTempo(const Song& song) { return sectionTempo(song, 0); }

}  // namespace

double stepLength(double bpm) { return 60000.0 / bpm / 4; }

double sectionTempo(const Song& song, size_t index) {
    double found = songTempo(song);
    walk(song, [&](size_t i, double tempo, double, double, rt::Int) {
        found = tempo;
        return i == index;
    });
    return found;
}

rt::Int sectionSteps(const Song& song, size_t index) {
    if (index >= song.notes.size() || !song.notes[index]) return 0;
    return std::max<rt::Int>(song.notes[index]->lengthInSteps, 0);
}

double sectionStart(const Song& song, size_t index) {
    if (index >= song.notes.size()) return endOf(song).time;
    double found = 0;
    walk(song, [&](size_t i, double, double time, double, rt::Int) {
        found = time;
        return i == index;
    });
    return found;
}

double sectionStartStep(const Song& song, size_t index) {
    if (index >= song.notes.size()) return endOf(song).step;
    double found = 0;
    walk(song, [&](size_t i, double, double, double step, rt::Int) {
        found = step;
        return i == index;
    });
    return found;
}

double stepAt(const Song& song, double ms) {
    if (ms < 0) return ms / stepLength(firstTempo(song));
    bool inside = false;
    double found = 0;
    walk(song, [&](size_t, double tempo, double time, double step, rt::Int steps) {
        const double length = stepLength(tempo);
        if (ms < time + steps * length) {
            found = step + (ms - time) / length;
            inside = true;
        }
        return inside;
    });
    if (inside) return found;
    Span end = endOf(song);
    return end.step + (ms - end.time) / stepLength(end.tempo);
}

double timeAtStep(const Song& song, double target) {
    if (target < 0) return target * stepLength(firstTempo(song));
    bool inside = false;
    double found = 0;
    walk(song, [&](size_t, double tempo, double time, double step, rt::Int steps) {
        if (target < step + steps) {
            found = time + (target - step) * stepLength(tempo);
            inside = true;
        }
        return inside;
    });
    if (inside) return found;
    Span end = endOf(song);
    return end.time + (target - end.step) * stepLength(end.tempo);
}

size_t sectionAt(const Song& song, double ms) {
    size_t found = 0;
    walk(song, [&](size_t i, double tempo, double time, double, rt::Int steps) {
        if (ms < time) return true;
        found = i;
        return ms < time + steps * stepLength(tempo);
    });
    return found;
}

}  // namespace charttiming
