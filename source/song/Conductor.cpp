/*
 * Keeps the song clock's shared statics: tempo and step lengths, the hit window, and the map of
 * tempo changes. mapBPMChanges builds the map from a chart, and stepAt reads it to turn a position
 * into a step. Building the map does not set the tempo; changeBPM does that, and stepAt relies on
 * the step length it leaves behind.
 */
#include "source/song/Conductor.h"

#include <cmath>

#include "platform/log/Trace.h"
#include "runtime/Json.h"
#include "source/app/SaveData.h"
#include "source/song/Song.h"

rt::Dynamic rt::Convert<BPMChangeEvent>::to(const BPMChangeEvent& e) {
    return rt::Dynamic::record(
        {{"stepTime", rt::Dynamic(static_cast<int>(e.stepTime))}, {"songTime", rt::Dynamic(e.songTime)}, {"bpm", rt::Dynamic(e.bpm)}});
}

BPMChangeEvent rt::Convert<BPMChangeEvent>::from(const rt::Dynamic& v) {
    return {v.field("stepTime").asInt(), v.field("songTime").asFloat(), v.field("bpm").asFloat()};
}

// At 120 beats per minute a beat is 500 ms and a step, a quarter of it, 125 ms.
void Conductor::changeBPM(double newBpm) {
    bpm = newBpm;
    crochet = 60 / newBpm * 1000;
    stepCrochet = crochet * 0.25;
}

// Walks the sections, adding up steps and milliseconds at the tempo in force. With a song tempo of
// 120, a first section of 16 steps lasts 2000 ms; if the second changes to 150, the entry is {16,
// 2000, 150}. The opening tempo itself gets no entry.
void Conductor::mapBPMChanges(const Song& song) {
    std::vector<BPMChangeEvent> map;
    double current = song.bpm;
    rt::Int steps = 0;
    double position = 0;
    for (const auto& section : song.notes) {
        if (!section) continue;
        // A section without a tempo always counts as a change (to 0), as a loose read of it gives.
        if (section->changeBPM && (!section->has(Section::BPM) || section->bpm != current)) {
            current = section->bpm;
            map.push_back({steps, position, current});
        }
        steps = rt::num::add(steps, section->lengthInSteps);
        position += 60 / current * 1000 * 0.25 * section->lengthInSteps;
    }
    bpmChangeMap = std::move(map);
    platform::log::trace("new BPM map BUDDY " + rt::Json::stringify(rt::toDynamic(bpmChangeMap)));
}

// 20 frames give 333.33 ms, floored to 333, and a scale of about 2.006.
void Conductor::setSafeFrames(rt::Int frames) {
    safeFrames = frames;
    safeZoneOffset = rt::num::floor(frames / 60.0 * 1000);
    timeScale = safeZoneOffset / DEFAULT_WINDOW;
}

void Conductor::recalculateTimings() { setSafeFrames(SaveData::field("frames").asInt()); }

// Before the first change the zeroed event counts from the song's start. With a change at step 16
// and 2000 ms and a step length of 100 ms, position 2250 gives 16 + 2 = 18.
rt::Int Conductor::stepAt(double position) {
    BPMChangeEvent last;
    for (const auto& change : bpmChangeMap)
        if (position >= change.songTime) last = change;
    return rt::num::add(last.stepTime, rt::num::floor((position - last.songTime) / stepCrochet));
}

// Repeats the initial values declared in the class; the two must be kept alike.
void resetConductor() {
    Conductor::bpm = 100;
    Conductor::crochet = 600;
    Conductor::stepCrochet = 150;
    Conductor::songPosition = 0;
    Conductor::lastSongPos = 0;
    Conductor::offset = 0;
    Conductor::safeFrames = 10;
    Conductor::safeZoneOffset = 166;
    Conductor::timeScale = 1;
    Conductor::bpmChangeMap.clear();
}

RT_REGISTER(Conductor, "Conductor", rt::Object) {
    RT_STATIC(c, bpm);
    RT_STATIC(c, crochet);
    RT_STATIC(c, stepCrochet);
    RT_STATIC(c, songPosition);
    RT_STATIC(c, lastSongPos);
    RT_STATIC(c, offset);
    RT_STATIC(c, safeFrames);
    RT_STATIC(c, safeZoneOffset);
    RT_STATIC(c, timeScale);
    RT_STATIC(c, bpmChangeMap);
    RT_STATIC_METHOD(c, changeBPM);
    c.staticFunction("mapBPMChanges", [](const std::vector<rt::Dynamic>& a) {
        if (auto song = a.empty() ? nullptr : a[0].as<Song>()) Conductor::mapBPMChanges(*song);
        return rt::Dynamic();
    });
    RT_STATIC_METHOD(c, recalculateTimings);
}
