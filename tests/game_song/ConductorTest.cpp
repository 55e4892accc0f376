/*
 * Checks the song's timing arithmetic: beat and step lengths, the tempo map built from a chart's
 * sections, the step at a position and the hit window, along with a few small helpers. Conductor
 * keeps its results in statics that outlive a test, so the tests that change them put them back
 * with resetConductor, and the fixture does so at both ends. Looking up a step needs two of those
 * statics in agreement, the tempo map and the current step length.
 */
#include <gtest/gtest.h>

#include "SongTestSupport.h"
#include "runtime/Json.h"
#include "source/app/GameDimensions.h"
#include "source/app/SaveData.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"
#include "source/util/HelperFunctions.h"

namespace {

// A chart of sections given as (length in steps, tempo change or 0 for none).
rt::Ref<Song> chartOf(double bpm, std::vector<std::pair<rt::Int, double>> sections) {
    auto song = rt::make<Song>("t", std::vector<rt::Ref<Section>>{}, bpm);
    for (auto [length, tempo] : sections) {
        auto section = rt::make<Section>(length);
        // A tempo of 0 leaves the flag, the tempo and the present bits alone, so the section runs
        // on at the tempo before it.
        if (tempo != 0) {
            section->changeBPM = true;
            section->bpm = tempo;
            section->present |= Section::CHANGE_BPM | Section::BPM;
        }
        song->notes.push_back(section);
    }
    return song;
}

// Conductor is reset after the save is set up and before it is torn down, so both resets run
// inside the life of the save fixture.
struct ConductorFixture : songtest::SaveFixture {
    void SetUp() override {
        SaveFixture::SetUp();
        resetConductor();
    }
    void TearDown() override {
        resetConductor();
        SaveFixture::TearDown();
    }
};

}  // namespace

TEST(Conductor, ChangeBpmSetsBeatAndStepLengths) {
    struct Case {
        double bpm, crochet, stepCrochet;
    };
    // A beat is 60000 / bpm ms and a step a quarter of it: 120 gives 500 and 125. The comparison
    // is exact, so the uneven tempo's expected values are spelled as arithmetic instead of rounded
    // decimals.
    for (auto c :
         {Case{150, 400, 100}, Case{100, 600, 150}, Case{120, 500, 125}, Case{93.81, 60 / 93.81 * 1000, 60 / 93.81 * 1000 * 0.25}}) {
        Conductor::changeBPM(c.bpm);
        EXPECT_EQ(Conductor::bpm, c.bpm);
        EXPECT_EQ(Conductor::crochet, c.crochet) << c.bpm;
        EXPECT_EQ(Conductor::stepCrochet, c.stepCrochet) << c.bpm;
    }
    resetConductor();
}

TEST(Conductor, TempoMapAcrossSections) {
    struct Case {
        const char* name;
        rt::Ref<Song> song;
        std::vector<BPMChangeEvent> map;
    };
    // Entries are step, time in ms and tempo. At 100 a step lasts 150 ms, so two sections of 16
    // end at step 32 and 32 * 150 = 4800 ms. In the last case steps last 75 ms at 200, and 24 * 75
    // = 1800.
    Case cases[] = {
        {"third section to 200", chartOf(100, {{16, 0}, {16, 0}, {16, 200}}), {{32, 4800, 200}}},
        {"same tempo again", chartOf(100, {{16, 0}, {16, 100}}), {}},
        {"no sections", chartOf(100, {}), {}},
        // A section that changes the tempo is measured in its own tempo.
        {"two changes", chartOf(100, {{16, 200}, {8, 0}, {16, 50}}), {{0, 0, 200}, {24, 1800, 50}}},
    };
    for (auto& c : cases) {
        // Mapping has to replace the previous map: the second case expects none right after the
        // first left an entry.
        Conductor::mapBPMChanges(*c.song);
        EXPECT_EQ(Conductor::bpmChangeMap, c.map) << c.name;
    }
    resetConductor();
}

TEST(Conductor, TempoMapOfALoadedChartTracesIt) {
    auto chart =
        Song::parseJSONshit(R"({"song":{"bpm":100,"notes":[{"lengthInSteps":16},{"lengthInSteps":16,"changeBPM":true,"bpm":150}]}})");
    ASSERT_TRUE(chart);
    // Capturing starts after the parse, so the line looked for can come only from the mapping.
    songtest::TraceCapture traces;
    Conductor::mapBPMChanges(*chart);
    EXPECT_EQ(Conductor::bpmChangeMap, (std::vector<BPMChangeEvent>{{16, 2400, 150}}));
    EXPECT_TRUE(traces.has(R"(new BPM map BUDDY [{"stepTime":16,"songTime":2400,"bpm":150}])"));
    resetConductor();
}

TEST(Conductor, StepsCountFromTheLastTempoChange) {
    Conductor::mapBPMChanges(*chartOf(100, {{16, 0}, {16, 0}, {16, 200}}));
    struct Case {
        double position, stepCrochet;
        rt::Int step;
    };
    // The change at 4800 ms already belongs to the new tempo: 4799 / 150 is still step 31, while
    // 4875 is 32 + 75 / 75 = 33. Step lengths are set by hand to suit each position.
    for (auto c : {Case{0, 150, 0}, Case{149.9, 150, 0}, Case{150, 150, 1}, Case{4799, 150, 31}, Case{4800, 75, 32}, Case{4875, 75, 33}}) {
        Conductor::stepCrochet = c.stepCrochet;
        EXPECT_EQ(Conductor::stepAt(c.position), c.step) << c.position;
    }
    resetConductor();
}

TEST_F(ConductorFixture, HitWindowFollowsTheSavedSafeFrames) {
    struct Case {
        rt::Dynamic frames;
        rt::Int safeFrames;
        double zone, scale;
    };
    // The window is the frames' length at 60 a second, cut to whole ms: 10 frames are 166.67, kept
    // as 166. The scale is that window over 166. A fractional setting loses its fraction first,
    // and a null one counts as 0 frames.
    for (auto c : {Case{10, 10, 166, 1}, Case{9, 9, 150, 150.0 / 166}, Case{20, 20, 333, 333.0 / 166},
                   Case{rt::Dynamic(12.9), 12, 200, 200.0 / 166}, Case{rt::Dynamic(), 0, 0, 0}}) {
        setSaved("frames", c.frames);
        Conductor::recalculateTimings();
        EXPECT_EQ(Conductor::safeFrames, c.safeFrames) << c.frames.toString();
        EXPECT_EQ(Conductor::safeZoneOffset, c.zone) << c.frames.toString();
        EXPECT_DOUBLE_EQ(Conductor::timeScale, c.scale) << c.frames.toString();
    }
}

TEST(Conductor, StaticsByName) {
    const rt::ClassInfo* info = rt::ClassInfo::byName("Conductor");
    ASSERT_TRUE(info);
    Conductor::bpmChangeMap = {{4, 600, 120}};
    EXPECT_EQ(rt::Json::stringify(info->getStaticByName("bpmChangeMap")), R"([{"stepTime":4,"songTime":600,"bpm":120}])");
    // Nothing here sets this field, so the check relies on earlier tests having left Conductor
    // reset.
    EXPECT_EQ(info->getStaticByName("safeZoneOffset").asFloat(), 166);
    resetConductor();
}

TEST(HelperFunctions, TruncateFloatRoundsHalfUp) {
    struct Case {
        double number;
        rt::Int precision;
        double expected;
    };
    // Ties go up, not away from zero: 2.5 becomes 3 but -2.5 becomes -2.
    for (auto c : {Case{99.995, 2, 100}, Case{12.3449, 3, 12.345}, Case{-1.005, 2, -1}, Case{95.555, 2, 95.56}, Case{2.5, 0, 3},
                   Case{-2.5, 0, -2}, Case{97.18, 2, 97.18}, Case{0, 2, 0}}) {
        EXPECT_DOUBLE_EQ(HelperFunctions::truncateFloat(c.number, c.precision), c.expected) << c.number << " at " << c.precision;
    }
}

TEST(HelperFunctions, GreatestCommonDivisor) {
    struct Case {
        rt::Int a, b, expected;
    };
    // Signs are dropped from the result, and a zero operand yields the other's magnitude.
    for (auto c : {Case{12, 18, 6}, Case{-12, 0, 12}, Case{0, 0, 0}, Case{18, -12, 6}, Case{7, 13, 1}, Case{0, 5, 5}})
        EXPECT_EQ(HelperFunctions::GCD(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(PlayStateChangeables, StartCleared) {
    // A separate field from Conductor::safeFrames, despite the shared name.
    EXPECT_EQ(PlayStateChangeables::safeFrames, 0);
    EXPECT_FALSE(PlayStateChangeables::botPlay);
    EXPECT_EQ(GameDimensions::width, 1280);
    EXPECT_EQ(GameDimensions::height, 720);
}
