/*
 * Checks how a hit becomes a judgement, points, accuracy and a letter rank, and how these are put
 * together in the score line. Judging compares the distance in ms with windows stretched by a time
 * scale, which comes from the caller or from Conductor. Ranks draw on the session's static
 * counters, so a test sets those before asking for one. The fixture clears counters, flags, song
 * and timing, since they would otherwise leak into the next test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SongTestSupport.h"
#include "source/session/PlaySession.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/ConvertScore.h"
#include "source/song/EtternaFunctions.h"
#include "source/song/Ratings.h"
#include "source/song/Song.h"

namespace {

// The cases below fill this by position, so the order of the fields matters: misses first, goods
// last.
struct Counts {
    rt::Int misses = 0, shits = 0, bads = 0, goods = 0;
};

struct JudgementFixture : songtest::SaveFixture {
    void SetUp() override {
        SaveFixture::SetUp();
        resetConductor();
        setCounts({});
        PlaySession::loadRep = false;
        PlayStateChangeables::botPlay = false;
    }
    void TearDown() override {
        setCounts({});
        PlaySession::loadRep = false;
        PlayStateChangeables::botPlay = false;
        // The chart counters read this static, so a chart left here would be counted by a later
        // test.
        PlaySession::SONG = nullptr;
        resetConductor();
        SaveFixture::TearDown();
    }
    static void setCounts(Counts c) {
        PlaySession::misses = c.misses;
        PlaySession::shits = c.shits;
        PlaySession::bads = c.bads;
        PlaySession::goods = c.goods;
    }
};

// Every ordered comparison with this value is false, so it falls through threshold checks, which
// is what the cases using it probe.
const double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(Ratings, JudgementWindowsAtTheDefaultScale) {
    struct Case {
        double ms;
        const char* rating;
    };
    // Each boundary belongs to the worse judgement: 44.9 is sick and 45 already good, with the
    // same steps at 90 and 135 and on the negative side.
    for (auto c : {Case{0, "sick"}, Case{44.9, "sick"}, Case{-44.9, "sick"}, Case{45, "good"}, Case{-45, "good"}, Case{89.9, "good"},
                   Case{90, "bad"}, Case{-90, "bad"}, Case{134.9, "bad"}, Case{135, "shit"}, Case{-135, "shit"}, Case{166, "shit"},
                   Case{-165.9, "shit"}}) {
        EXPECT_EQ(Ratings::checkRating(c.ms, 1), c.rating) << c.ms;
    }
}

// Beyond the outer window a hit is never the best judgement; a distance that is not a number
// is no hit at all.
TEST(Ratings, OutsideTheWindowIsNeverSick) {
    struct Case {
        double ms, ts;
        const char* rating;
    };
    for (auto c :
         {Case{-166, 1, "shit"}, Case{166.1, 1, "shit"}, Case{200, 1, "shit"}, Case{-200, 1, "shit"}, Case{1e9, 1, "shit"},
          Case{-INFINITY, 1, "shit"}, Case{INFINITY, 2, "shit"}, Case{NaN, 1, "miss"}, Case{NaN, 2, "miss"}, Case{400, 2, "shit"}}) {
        EXPECT_EQ(Ratings::checkRating(c.ms, c.ts), c.rating) << c.ms << " at " << c.ts;
    }
}

TEST_F(JudgementFixture, CustomWindowScalesTheJudgement) {
    struct Case {
        double ms, window;
        const char* rating;
    };
    Conductor::timeScale = 2;
    // A window is turned into a scale by dividing by 166. 332 gives 2, so good reaches to 180 and
    // takes in 100; 150 gives about 0.904, so good ends near 81.3, between 80 and 90. NO_WINDOW
    // falls back to Conductor's scale of 2.
    for (auto c : {Case{100, 332, "good"}, Case{100, 166, "bad"}, Case{100, Ratings::NO_WINDOW, "good"}, Case{80, 150, "good"},
                   Case{90, 150, "bad"}})
        EXPECT_EQ(Ratings::CalculateRating(c.ms, c.window), c.rating) << c.ms << " in " << c.window;
}

TEST_F(JudgementFixture, SavedBotPlayJudgesSickUnlessAReplayPlays) {
    setSaved("botplay", true);
    EXPECT_EQ(Ratings::CalculateRating(150), "sick");
    EXPECT_EQ(Ratings::GenerateLetterRank(50), "BotPlay");
    // Zero accuracy is answered before bot play is considered.
    EXPECT_EQ(Ratings::GenerateLetterRank(0), "N/A");
    // A replay overrides the saved option, so the hit is judged by its real distance, and the
    // untouched counters give the MFC class.
    PlaySession::loadRep = true;
    EXPECT_EQ(Ratings::CalculateRating(150), "shit");
    EXPECT_EQ(Ratings::GenerateLetterRank(50), "(MFC) D");
}

TEST_F(JudgementFixture, ScoreOfAHitUsesTheDefaultWindow) {
    struct Case {
        double ms;
        rt::Int points;
    };
    // Widens the current window to show that it is ignored: at the scale for 20 frames, 50 ms
    // would be sick and earn 350, yet 200 is expected.
    Conductor::setSafeFrames(20);
    for (auto c : {Case{0, 350}, Case{-44, 350}, Case{50, 200}, Case{100, 0}, Case{140, -300}, Case{-140, -300}, Case{200, -300},
                   Case{300, -300}, Case{NaN, 0}})
        EXPECT_EQ(ConvertScore::convertScore(c.ms), c.points) << c.ms;
}

TEST_F(JudgementFixture, LetterRanks) {
    struct Case {
        Counts counts;
        double accuracy;
        const char* rank;
    };
    // Without misses, goods alone make GFC, and a bad or worse makes FC; misses below ten make
    // SDCB, and ten make Clear. The grade depends on accuracy alone, with its top limit between
    // 99.9934 and 99.9935. NaN reaches no grade and leaves the bare class, while 0 gives N/A
    // whatever the counts.
    for (auto c : {Case{{0, 0, 0, 2}, 97.2, "(GFC) AA."}, Case{{0, 0, 0, 0}, 100, "(MFC) AAAAA"},
                   Case{{0, 0, 0, 0}, 99.9935, "(MFC) AAAAA"}, Case{{0, 0, 0, 0}, 99.9934, "(MFC) AAAA:"},
                   Case{{0, 1, 0, 0}, 99, "(FC) AA:"}, Case{{0, 0, 1, 3}, 93, "(FC) AA"}, Case{{2, 0, 0, 0}, 97.18, "(SDCB) AA."},
                   Case{{9, 0, 0, 0}, 85, "(SDCB) A."}, Case{{10, 0, 0, 0}, 59.999, "(Clear) D"}, Case{{0, 0, 0, 0}, 60, "(MFC) C"},
                   Case{{0, 0, 0, 0}, 70, "(MFC) B"}, Case{{3, 0, 0, 0}, 0, "N/A"}, Case{{0, 0, 0, 0}, NaN, "(MFC)"}}) {
        setCounts(c.counts);
        EXPECT_EQ(Ratings::GenerateLetterRank(c.accuracy), c.rank) << c.accuracy;
    }
}

TEST_F(JudgementFixture, ScoreLine) {
    struct Case {
        const char* name;
        bool nps, accuracyShown, bot;
        rt::Int safeFrames;
        const char* line;
    };
    // These two misses supply both the combo breaks and the SDCB class in the lines below.
    setCounts({2, 0, 0, 0});
    // The figures passed in stay the same, so the differences come from settings alone. Hiding
    // accuracy also removes combo breaks and rank, 12 safe frames add the second score in
    // brackets, and bot play leaves at most the NPS part.
    for (auto c :
         {Case{"everything", true, true, false, 10, "NPS: 4 (Max 9) | Score:12350 | Combo Breaks:2 | Accuracy:97.18 % | (SDCB) AA."},
          Case{"wider window", false, true, false, 12, "Score:12350 (12000) | Combo Breaks:2 | Accuracy:97.18 % | (SDCB) AA."},
          Case{"score only", false, false, false, 10, "Score:12350"}, Case{"bot play", true, true, true, 10, "NPS: 4 (Max 9)"},
          Case{"bot play, no nps", false, true, true, 10, ""}}) {
        setSaved("npsDisplay", c.nps);
        setSaved("accuracyDisplay", c.accuracyShown);
        PlayStateChangeables::botPlay = c.bot;
        Conductor::setSafeFrames(c.safeFrames);
        EXPECT_EQ(Ratings::CalculateRanking(12350, 12000, 4, 9, 97.18), c.line) << c.name;
    }
}

TEST(EtternaFunctions, AccuracyCurveOfOneHit) {
    struct Case {
        double ms, ts, points;
    };
    // At scale 1 the curve is flat at 1 up to 5 ms, crosses zero at 65 and bottoms out at -5.5.
    // Scale 2 stretches the flat part to 10 ms. The tolerance allows for expected values rounded
    // to five decimals.
    for (auto c : {Case{0, 1, 1}, Case{5, 1, 1}, Case{30, 1, 0.97078}, Case{100, 1, -1.67391}, Case{180, 1, -5.5}, Case{200, 1, -5.5},
                   Case{65, 1, 0}, Case{10, 2, 1}}) {
        EXPECT_NEAR(EtternaFunctions::wife3(c.ms, c.ts), c.points, 5e-6) << c.ms << " at " << c.ts;
    }
}

// The play screen hands the curve strum time − song position, so late hits come negative.
TEST(EtternaFunctions, LateHitsScoreAsEarlyOnes) {
    for (double ms : {3.0, 5.1, 30.0, 64.0, 100.0, 150.0, 179.9, 250.0})
        for (double ts : {1.0, 150.0 / 166, 2.0})
            EXPECT_DOUBLE_EQ(EtternaFunctions::wife3(-ms, ts), EtternaFunctions::wife3(ms, ts)) << ms << " at " << ts;
    // Equal results for both signs could still both be wrong, so one negative distance is tied to
    // a known value.
    EXPECT_NEAR(EtternaFunctions::wife3(-100, 1), -1.67391, 5e-6);
    // A distance that is not a number earns the lowest score of the curve, not a neutral 0.
    EXPECT_EQ(EtternaFunctions::wife3(NaN, 1), -5.5);
}

TEST(EtternaFunctions, ErrorFunctionApproximation) {
    for (double x : {-2.0, -0.5, 0.0, 0.3, 1.0, 3.0}) EXPECT_NEAR(EtternaFunctions::erf(x), std::erf(x), 2e-7) << x;
    // The approximation need not be exactly 0 at 0, hence a tolerance here as well.
    EXPECT_NEAR(EtternaFunctions::erf(0), 0, 1e-8);
}

TEST_F(JudgementFixture, ChartCountersLookAtTheSustainLength) {
    // A length of 0, below 0 or left out makes a plain note, four in all; 300, 0.5 and 150 make
    // the three holds.
    PlaySession::SONG = Song::parseJSONshit(
        R"({"song":{"notes":[{"sectionNotes":[[0,0,0],[10,5,0],[20,1,300],[30,7,0.5]]},{"sectionNotes":[[40,2],[50,0,-1],[60,3,150,1]]}]}})");
    ASSERT_TRUE(PlaySession::SONG);
    songtest::TraceCapture traces;
    EXPECT_EQ(EtternaFunctions::getNotes(), 4);
    EXPECT_EQ(EtternaFunctions::getHolds(), 3);
    // Holds add nothing to the maximum, which is 4 * 350 = 1400.
    EXPECT_EQ(EtternaFunctions::getMapMaxScore(), 4 * 350);
    // With no song loaded the count is 0, so it may be asked for before a chart exists.
    PlaySession::SONG = nullptr;
    EXPECT_EQ(EtternaFunctions::getNotes(), 0);
}
