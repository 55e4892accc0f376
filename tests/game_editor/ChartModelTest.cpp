// The editor's rules on the chart model alone: where sections lie in time (as the song clock
// maps them), copying, swapping and shifting notes, and the undo record.
#include <gtest/gtest.h>

#include <cmath>

#include "source/editor/ChartEdits.h"
#include "source/editor/ChartTiming.h"
#include "source/editor/ChartUndo.h"
#include "source/song/Conductor.h"
#include "tests/game_editor/EditorFixture.h"

using editortest::chart;
using editortest::chartDifferences;
using editortest::Entry;
using editortest::note;
using editortest::section;

namespace {

// Sets the flag together with the value, since a section's bpm counts only where changeBPM is set.
// Returns the same section so that calls can be nested inside chart().
rt::Ref<Section> tempo(rt::Ref<Section> s, double bpm) {
    s->changeBPM = true;
    s->bpm = bpm;
    return s;
}

// Keeps the stored order instead of sorting, so comparisons also pin the order of the notes within
// a section.
std::vector<double> timesIn(const Section& s) {
    std::vector<double> t;
    for (auto& n : s.sectionNotes) t.push_back(n.strumTime);
    return t;
}

}  // namespace

TEST(ChartTiming, SectionsLastTheirOwnStepsAtTheirOwnTempo) {
    // 150 BPM: 100 ms a step; section 1 at 300 BPM (50 ms) and 32 steps; section 3 sets 0 (ignored).
    auto song = chart({section({}), tempo(section({}, 32), 300), section({}, 8), tempo(section({}), 0), section({})});
    // Starts add up section by section: 16 steps of 100 ms reach 1600, 32 of 50 ms reach 3200, 8
    // of 50 ms reach 3600. Section 3 keeps 300 BPM because its 0 is ignored, so section 4 starts
    // at 4400.
    struct Case {
        size_t index;
        double start, startStep, tempo;
    };
    for (const Case& c : {Case{0, 0, 0, 150}, Case{1, 1600, 16, 300}, Case{2, 3200, 48, 300}, Case{3, 3600, 56, 300},
                          Case{4, 4400, 72, 300}, Case{5, 5200, 88, 300}}) {
        EXPECT_DOUBLE_EQ(charttiming::sectionStart(*song, c.index), c.start) << c.index;
        EXPECT_DOUBLE_EQ(charttiming::sectionStartStep(*song, c.index), c.startStep) << c.index;
        // Index 5 is one past the last section: it has a start, which is the chart's end, but no
        // tempo of its own.
        if (c.index < 5) {
            EXPECT_DOUBLE_EQ(charttiming::sectionTempo(*song, c.index), c.tempo) << c.index;
        }
    }
    // Times outside the chart continue at the nearest tempo: -200 ms is step -2 in section 0, and
    // 6000 ms is 88 + 800 / 50 = 104 in the last section, although the chart ends at 5200. A time
    // exactly on a boundary belongs to the later section, so 1600 is in section 1.
    struct At {
        double ms, step;
        size_t section;
    };
    for (const At& a : {At{-200, -2, 0}, At{0, 0, 0}, At{1550, 15.5, 0}, At{1600, 16, 1}, At{1625, 16.5, 1}, At{3199, 47.98, 1},
                        At{3600, 56, 3}, At{6000, 104, 4}}) {
        EXPECT_NEAR(charttiming::stepAt(*song, a.ms), a.step, 1e-9) << a.ms;
        // The reverse mapping is checked on the same rows, so the two functions must stay inverses
        // of each other, also before 0 and past the end.
        EXPECT_NEAR(charttiming::timeAtStep(*song, a.step), a.ms, 1e-9) << a.step;
        EXPECT_EQ(charttiming::sectionAt(*song, a.ms), a.section) << a.ms;
    }
}

TEST(ChartTiming, AgreesWithTheSongClocksTempoMap) {
    auto song = chart({section({}), tempo(section({}, 12), 180), section({}, 20), tempo(section({}), 95.5), section({})}, 128);
    Conductor::mapBPMChanges(*song);
    // The clock's map lists changes only, with no entry for the starting tempo: entry 0 is section
    // 1 and entry 1 is section 3.
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 2u);
    for (size_t i : {size_t(1), size_t(3)}) {
        const auto& change = Conductor::bpmChangeMap[i == 1 ? 0 : 1];
        EXPECT_EQ(charttiming::sectionStartStep(*song, i), change.stepTime) << i;
        // Steps are whole numbers and compare exactly, but a step at 180 BPM lasts 83.33... ms, so
        // times need a tolerance.
        EXPECT_NEAR(charttiming::sectionStart(*song, i), change.songTime, 1e-9) << i;
        EXPECT_EQ(charttiming::sectionTempo(*song, i), change.bpm) << i;
    }
    // The clock's map and tempo are static and would otherwise carry over into the tests that
    // follow.
    resetConductor();
}

TEST(ChartEdits, CopySectionCopiesTimeLaneAndSustainByTheTimeBetweenTheSections) {
    // n counts sections back from the one written to, and a negative n looks ahead. The target is
    // normally the current section; when n is larger than its index, section n is the target and
    // section 0 the source. With current 1 and n 3, section 0 is copied into section 3, three
    // sections of 1600 ms later.
    struct Case {
        const char* how;
        size_t current;
        rt::Int n;
        size_t into;
        std::vector<double> times;
        const char* refused;
    };
    const Case cases[] = {
        {"one back", 3, 1, 3, {4900, 5000}, ""},
        {"past the current one: section 0 into section n", 1, 3, 3, {100 + 4800, 200 + 4800}, ""},
        {"ahead", 1, -2, 1, {4800 - 3200}, ""},
        {"itself", 2, 0, 0, {}, "0 sections back is the section itself: nothing to copy"},
        {"into a section the chart lacks", 1, 5, 0, {}, "there is no section 5 to copy into"},
        {"after the last", 3, -1, 0, {}, "there is no section 4 to copy"},
    };
    for (const Case& c : cases) {
        auto song = chart({section({{100, 0, 0, 2}, {200, 4, 50, 1}}), section({}), section({{3300, 1, 100, 3}, {3400, 7}}), section({})});
        // Gives the last section a note of its own: as a target it shows that copies are appended
        // after existing notes, and as a source it serves the case that copies from ahead.
        song->notes[3]->sectionNotes = {note({4800, 2})};
        // The edit works on the chart in place, so the comparison needs a separate copy taken
        // beforehand.
        auto before = chartedit::copyOf(*song);
        std::string refused = chartedit::copySection(*song, c.current, c.n);
        EXPECT_EQ(refused, c.refused) << c.how;
        // A non-empty message means refusal, and then not a single note may have changed.
        if (*c.refused) {
            EXPECT_EQ(chartDifferences(*song, *before), "") << c.how;
            continue;
        }
        auto& into = song->notes[c.into]->sectionNotes;
        const size_t kept = before->notes[c.into]->sectionNotes.size();
        ASSERT_EQ(into.size(), kept + c.times.size()) << c.how;
        for (size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_DOUBLE_EQ(into[kept + i].strumTime, c.times[i]) << c.how;
            EXPECT_EQ(into[kept + i].count, 3) << c.how << ": the note type is not copied";
        }
    }
    // A section copied into itself is read from a copy: once, and it ends.
    auto song = chart({section({{0, 1}})});
    EXPECT_EQ(chartedit::copySection(*song, 0, 0), "0 sections back is the section itself: nothing to copy");
}

TEST(ChartEdits, SwapTradesTheSidesAndKeepsEverythingElse) {
    // Lanes 0 to 3 trade with 4 to 7: lane 0 becomes 4 and lane 7 becomes 3. Time, sustain, type
    // and the order in the list stay.
    auto s = section({{10, 0, 5, 1}, {20, 3}, {30, 4, 7}, {40, 7, 0, 3}});
    chartedit::swapSides(*s);
    std::vector<SongNote> expected{note({10, 4, 5, 1}), note({20, 7}), note({30, 0, 7}), note({40, 3, 0, 3})};
    EXPECT_EQ(s->sectionNotes, expected);
}

TEST(ChartEdits, ShiftingMovesNoteTimesOnlyAndKeepsEverySectionsSettings) {
    // Picks settings that differ from those of a newly added section, so that a mix-up between
    // sections shows.
    auto withFlags = [](rt::Ref<Section> s) {
        s->altAnim = true;
        s->typeOfSection = 2;
        s->mustHitSection = false;
        return s;
    };
    // 120 BPM: 500 ms a beat, a 16-step section lasts 2000 ms; section 1 is 32 steps at 240 BPM,
    // section 2 back at 120: the sections span 0-2000, 2000-4000 and 4000-6000 ms.
    auto make = [&] {
        return chart(
            {section({{1000, 0}, {1500, 5, 100, 2}}), withFlags(tempo(section({{2100, 1}}, 32), 240)), tempo(section({{5900, 3}}), 120)},
            120);
    };
    struct Case {
        const char* how;
        rt::Int sections, steps;
        double ms;
        size_t count;                            // sections afterwards
        std::vector<std::vector<double>> times;  // per section
        size_t flagged;                          // where section 1's settings are
    };
    // Steps are measured at the song's tempo: four of 125 ms move every note by 500 ms, also those
    // in the 240 BPM section. A note is then filed by its new time, so 1500 + 500 = 2000 lands in
    // section 1. Times below 0 are held at 0, and 5900 + 500 = 6400 lies past the end at 6000, so
    // a fourth section is added.
    const Case cases[] = {
        {"nothing", 0, 0, 0, 3, {{1000, 1500}, {2100}, {5900}}, 1},
        {"one section", 1, 0, 0, 4, {{}, {3000, 3500}, {4100}, {7900}}, 2},
        {"back 3000 ms", 0, 0, -3000, 3, {{0, 0, 0}, {2900}, {}}, 1},
        {"four steps", 0, 4, 0, 4, {{1500}, {2000, 2600}, {}, {6400}}, 1},
        {"past the end", 0, 0, 1900, 4, {{}, {2900, 3400}, {4000}, {7800}}, 1},
    };
    for (const Case& c : cases) {
        auto song = make();
        chartedit::shiftNotes(*song, c.sections, c.steps, c.ms);
        ASSERT_EQ(song->notes.size(), c.count) << c.how;
        for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(timesIn(*song->notes[i]), c.times[i]) << c.how << ", section " << i;
        // Whole sections are inserted in front, which moves section 1's settings to index 2; the
        // other shifts move notes across sections that stay where they are.
        const Section& moved = *song->notes[c.flagged];
        EXPECT_TRUE(moved.changeBPM && moved.bpm == 240 && moved.lengthInSteps == 32 && moved.altAnim && moved.typeOfSection == 2 &&
                    !moved.mustHitSection)
            << c.how << ": the tempo change and flags stay with their section";
        if (c.sections > 0) {
            EXPECT_FALSE(song->notes[0]->altAnim) << c.how << ": a section put in front has neutral flags";
        }
    }
    // The other entries of a moved note stay.
    auto song = make();
    chartedit::shiftNotes(*song, 0, 0, 250);
    EXPECT_EQ(song->notes[0]->sectionNotes[1], note({1750, 5, 100, 2}));
}

TEST(ChartUndo, EachRecordPutsBackWhatItKeptAndUndoingTwiceRedoes) {
    auto song = chart({section({{0, 1}, {100, 2}}), section({{1700, 3}})});
    auto original = chartedit::copyOf(*song);
    ChartUndo undo;
    EXPECT_FALSE(undo.undo(*song)) << "nothing to undo";

    song->notes[0]->sectionNotes.push_back(note({200, 6, 50, 3}));
    // Recorded after the note is in the list, with its section, its position and its value; undo
    // uses these to find the note again.
    undo.noteAdded(0, 2, song->notes[0]->sectionNotes[2]);
    auto withNote = chartedit::copyOf(*song);
    ASSERT_TRUE(undo.undo(*song));
    EXPECT_EQ(chartDifferences(*song, *original), "");
    // Undoing leaves the opposite record behind, which is why the next undo puts the note back.
    EXPECT_EQ(undo.kind(), ChartUndo::Kind::NoteRemoved);
    ASSERT_TRUE(undo.undo(*song));
    EXPECT_EQ(chartDifferences(*song, *withNote), "");

    // Must come before the edit, because the record keeps the section's contents as they are at
    // this call.
    undo.sectionChanged(*song, 1);
    song->notes[1]->sectionNotes.clear();
    song->notes[1]->lengthInSteps = 8;
    ASSERT_TRUE(undo.undo(*song));
    EXPECT_EQ(chartDifferences(*song, *withNote), "");

    undo.chartChanged(*song);
    // Only the address is kept, for comparing after the undo.
    Section* kept = song->notes[0].get();
    song->bpm = 90;
    song->notes.clear();
    auto undone = undo.undo(*song);
    ASSERT_TRUE(undone);
    // Tells the caller that the whole chart was put back rather than one note or section.
    EXPECT_TRUE(undone->wholeChart);
    EXPECT_EQ(chartDifferences(*song, *withNote), "");
    EXPECT_NE(song->notes[0].get(), kept) << "the chart's sections are copies, the chart the same object";

    // A record whose note is no longer there is dropped.
    undo.noteAdded(0, 0, note({999, 0}));
    // The note at section 0, position 0 is at 0 ms and not 999, so the record does not match. Undo
    // reports that nothing was done and leaves no record to try again.
    EXPECT_FALSE(undo.undo(*song));
    EXPECT_TRUE(undo.empty());
}
