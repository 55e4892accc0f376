/*
 * Turns a song description into a plan, then synthesises two audio tracks from it. planMusic fixes
 * the tempo map first, then the chords, then who sings in each section, and last the notes, since
 * each stage reads the ones before it. renderInstrumental and renderVocals take the plan as
 * read-only and place their sounds through the same stepStart table. They also size their buffers
 * from the same plan.seconds, so the two tracks stay aligned and equally long.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace contentgen {

// Degrees count from 0 and may be negative or above 6. floor rather than plain integer division
// keeps d within 0 to 6 below the key: degree -2 gives octave -1 and d 5, so with key 57 in major
// the pitch is 57 - 12 + 9 = 54.
int Plan::scalePitch(int degree) const {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minorScale[7] = {0, 2, 3, 5, 7, 8, 10};
    int octave = int(std::floor(degree / 7.0));
    int d = degree - octave * 7;
    return key + 12 * octave + (minor ? minorScale[d] : major[d]);
}

namespace {

// Rhythms of one section (16 steps): the step of each sung note and its length.
const std::vector<std::vector<std::pair<int, int>>> calmRhythms = {
    {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
    {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
    {{0, 6}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
};
// In both tables the notes of a rhythm follow each other without a gap and the last one ends on
// step 16. A new rhythm must not run past 16, because step + length is used as an index into
// stepStart, and in the last sung section a longer note could leave the table.
const std::vector<std::vector<std::pair<int, int>>> busyRhythms = {
    {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {8, 1}, {9, 1}, {10, 2}, {12, 4}},
    {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}, {8, 2}, {10, 1}, {11, 1}, {12, 2}, {14, 2}},
    {{0, 3}, {3, 1}, {4, 2}, {6, 1}, {7, 1}, {8, 3}, {11, 1}, {12, 2}, {14, 2}},
    {{0, 2}, {2, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 4}, {12, 1}, {13, 1}, {14, 2}},
};

}  // namespace

// All random choices come from one generator, in a fixed order: the progression, then for each new
// phrase its pool, rhythm, starting degree and one step per note. Adding, removing or reordering a
// draw changes the choices after it, and so the songs made from existing seeds.
Plan planMusic(const Json& song) {
    Plan plan;
    plan.sections = integer(song, "sections", 16);
    plan.key = integer(song, "key", 57);
    plan.minor = flag(song, "minor", false);
    plan.lead = text(song, "lead", "organ");
    plan.style = text(song, "style", "song");
    double bpm = number(song, "bpm", 120);
    double energy = number(song, "energy", 0.5);
    Random random(std::uint64_t(integer(song, "seed", 1)));

    // Each change overwrites the tempo from its section to the end, so the changes have to be
    // listed in rising section order. With 120 at first, 150 from section 4 and 90 from section 8,
    // sections 4 to 7 play at 150; listed the other way round, the 150 would erase the 90.
    plan.sectionBpm.assign(size_t(plan.sections), bpm);
    if (has(song, "tempoChanges"))
        for (auto& change : member(song, "tempoChanges").GetArray()) {
            int from = integer(change, "section", 0);
            for (int s = from; s < plan.sections; ++s) plan.sectionBpm[size_t(s)] = number(change, "bpm");
        }
    double t = 0;
    for (int s = 0; s < plan.sections; ++s) {
        // A section is four beats of four steps. At 120 bpm a step lasts 0.125 s and a section 2
        // s.
        double step = 60.0 / plan.sectionBpm[size_t(s)] / 4;
        for (int k = 0; k < 16; ++k) {
            plan.stepStart.push_back(t);
            t += step;
        }
    }
    // The extra entry is the end of the last step, which gives a note ending there an end time.
    // The 1.5 s after it leave room for sounds to die away.
    plan.stepStart.push_back(t);
    plan.seconds = t + 1.5;

    // Root degrees for four sections, counted from 0, so {0, 5, 3, 4} is the first, sixth, fourth
    // and fifth chord of the scale.
    static const int progressions[][4] = {{0, 5, 3, 4}, {0, 3, 4, 3}, {5, 3, 0, 4}, {0, 4, 5, 3}};
    const int* progression = progressions[random.below(4)];
    for (int s = 0; s < plan.sections; ++s) plan.chords.push_back(progression[s % 4]);

    // The first section is the band alone; after it the opponent sings a phrase and the player
    // answers it, section by section; the last section is the band again.
    bool vocals = flag(song, "vocals", true);
    for (int s = 0; s < plan.sections; ++s) {
        int who = -1;
        if (vocals && s > 0 && s < plan.sections - 1) who = (s - 1) % 2;
        // A fixed singer replaces the alternation and takes effect even when vocals is false.
        if (has(song, "singer")) who = s > 0 && s < plan.sections - 1 ? integer(song, "singer", 0) : -1;
        plan.singerOf.push_back(who);
    }
    // These two outlive the loop's passes: an answer sings the phrase left here by the section
    // before.
    std::vector<std::pair<int, int>> phrase;
    std::vector<int> phraseDegrees;
    for (int s = 0; s < plan.sections; ++s) {
        int who = plan.singerOf[size_t(s)];
        if (who < 0) continue;
        // Only a player section straight after an opponent section is an answer. When the player
        // sings alone, each section draws a phrase of its own.
        bool answer = who == 1 && s > 1 && plan.singerOf[size_t(s - 1)] == 0;
        if (!answer) {
            auto& pool = random.unit() < energy ? busyRhythms : calmRhythms;
            phrase = pool[size_t(random.below(int(pool.size())))];
            phraseDegrees.clear();
            // The melody starts on the chord's root or two degrees to either side, then wanders by
            // at most two degrees a note. The clamped value carries on into the next step, so a
            // walk at 9 that draws +2 stays at 9.
            int degree = plan.chords[size_t(s)] + (random.below(3) - 1) * 2;
            for (size_t i = 0; i < phrase.size(); ++i) {
                degree += random.below(5) - 2;
                degree = std::clamp(degree, -2, 9);
                phraseDegrees.push_back(degree);
            }
        }
        for (size_t i = 0; i < phrase.size(); ++i) {
            SungNote n;
            n.step = s * 16 + phrase[i].first;
            n.length = phrase[i].second;
            // The answer ends one degree above the phrase it repeats. This is added after the
            // clamp, so a degree of 10 can occur.
            n.degree = phraseDegrees[i] + (answer && i + 1 == phrase.size() ? 1 : 0);
            n.pitch = plan.scalePitch(n.degree) + (who == 0 ? 0 : 12);
            n.singer = who;
            plan.notes.push_back(n);
        }
    }
    return plan;
}

// The seed only varies the snare and hat noise; the notes come from the plan alone.
Samples renderInstrumental(const Plan& plan, bool withLead, std::uint64_t seed) {
    Samples out(size_t(plan.seconds * RATE), 0.0f);
    bool dark = plan.style == "dark", calm = plan.style == "calm" || plan.style == "menu";
    std::string padWave = plan.style == "pixel" ? "square" : "triangle";
    for (int s = 0; s < plan.sections; ++s) {
        double beat = 60.0 / plan.sectionBpm[size_t(s)];
        double start = plan.stepStart[size_t(s * 16)];
        // Bass, chord and arpeggio all build on this degree. The bass sits two octaves below it,
        // and the chord's upper two voices drop an octave while the root does not, which leaves
        // the root on top.
        int root = plan.chords[size_t(s)];
        // Drums: kick on one and three, snare on two and four, hats on every eighth.
        bool drums = !(s == 0 && plan.sections > 4) || plan.style == "menu";
        for (int b = 0; b < 4; ++b) {
            double at = start + b * beat;
            if (drums) {
                // Outside the calm and menu styles an extra kick falls on beat four, together with
                // the snare.
                if (b % 2 == 0 || (!calm && b == 3)) mixInto(out, kick(0.35), at, 0.9);
                if (b % 2 == 1) mixInto(out, snare(0.2, seed + std::uint64_t(s * 4 + b)), at, calm ? 0.35 : 0.55);
                for (int e = 0; e < 2; ++e) mixInto(out, hat(0.05, seed + std::uint64_t(s * 8 + b * 2 + e)), at + e * beat / 2, 0.25);
            }
            // Bass on the eighths, the root of the section's chord.
            for (int e = 0; e < 2; ++e)
                mixInto(out, tone(midiFrequency(plan.scalePitch(root) - 24), beat / 2 * 0.9, dark ? "saw" : "square", 5), at + e * beat / 2,
                        0.22);
        }
        // The chord held through the section.
        for (int voice = 0; voice < 3; ++voice)
            mixInto(out, tone(midiFrequency(plan.scalePitch(root + voice * 2) - 12 + (voice == 0 ? 12 : 0)), 4 * beat, padWave, 0.4), start,
                    plan.style == "pixel" ? 0.05 : 0.09);
        // A plucked arpeggio over it.
        for (int k = 0; k < 8; ++k) {
            // The offsets from the root run 0, 2, 4, 4 and then repeat.
            int degree = root + (k % 4 == 3 ? 4 : (k % 4) * 2);
            mixInto(out, tone(midiFrequency(plan.scalePitch(degree)), beat / 2, plan.style == "pixel" ? "square" : "sine", 9),
                    start + k * beat / 2, 0.08);
        }
    }
    if (withLead)
        for (auto& n : plan.notes) {
            double at = plan.stepStart[size_t(n.step)];
            // Taking the difference of two table entries makes the length follow the section's
            // tempo.
            double length = plan.stepStart[size_t(n.step + n.length)] - at;
            mixInto(out, tone(midiFrequency(n.pitch), length * 0.95, plan.lead, 1.5), at, 0.22);
        }
    // Levels are set once everything is mixed, since the sum of the parts decides the peak. The
    // resize then holds the track to the planned length.
    normalise(out, 0.8);
    out.resize(size_t(plan.seconds * RATE), 0.0f);
    return out;
}

Samples renderVocals(const Plan& plan, std::uint64_t seed) {
    Samples out(size_t(plan.seconds * RATE), 0.0f);
    static const char vowels[] = "aeoiauoea";
    for (size_t i = 0; i < plan.notes.size(); ++i) {
        auto& n = plan.notes[i];
        double at = plan.stepStart[size_t(n.step)];
        double length = plan.stepStart[size_t(n.step + n.length)] - at;
        // 7 and 9 share no factor, so nine notes in a row visit nine different places in the list
        // instead of repeating a short pattern. With seed 0 the first notes sing a, e, u, i, e.
        char vowel = vowels[(i * 7 + seed) % 9];
        mixInto(out, voice(midiFrequency(n.pitch), length * 0.92, vowel, n.length > 2 ? 0.012 : 0.004, 0.6, seed + i), at,
                n.singer == 0 ? 0.9 : 0.8);
    }
    normalise(out, 0.75);
    out.resize(size_t(plan.seconds * RATE), 0.0f);
    return out;
}

}  // namespace contentgen
