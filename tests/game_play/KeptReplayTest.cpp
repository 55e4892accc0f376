// A replay kept as the game wrote it, before its playback charged the misses of presses that hit
// no note: data/pad-taps.veskReplay, a pad play with ghost tapping off of the chart below. It
// was recorded pressing at 1000 (lane 0), 1108 (lane 3, no note near), 1280 (1), 1570 (2),
// 1640 (3), 2150 (lanes 0 and 1 at once, lane 1 with no note near), 2500 (1), 2770 (3), 3000
// (0) and 3400 (2, no note near), leaving the note at 2250 to pass: sicks, a good, a bad, a
// shit, the passed note's miss and three misses of presses that hit nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "source/app/SaveData.h"
#include "source/options/VeskEngineData.h"
#include "source/song/Replay.h"
#include "tests/game_play/PlayFixture.h"

using namespace gameplay;

namespace {

// The chart the replay was recorded on, and one note long after it: a song without music ends
// at its last note, and the play must run past the last press (3400) for its miss to be charged.
rt::Ref<Song> padTaps() {
    return chart(
        "Pad Taps", 120,
        {section(true, {{1000, 0}, {1250, 1}, {1500, 2}, {1750, 3}, {2000, 0}, {2250, 2}, {2500, 1}, {2750, 3}, {3000, 0}, {8000, 1}})});
}

}  // namespace

// Played back, the replay gives the figures of the play it recorded: its judgements as its file
// counts them (a shit counts as a miss too), the score they add up to, and the accuracy they
// give with plain accuracy.
TEST_F(PlayScreen, AKeptReplayOfAPadPlayPlaysBackToItsRecordedFigures) {
    namespace fs = std::filesystem;
    fs::create_directories(work / "assets" / "replays");
    fs::copy_file(fs::path(TUNEVALE_SOURCE_DIR) / "tests" / "game_play" / "data" / "pad-taps.veskReplay",
                  work / "assets" / "replays" / "pad-taps.veskReplay");
    VeskEngineData::initSave();
    setting("accuracyMod", 0);
    PlayState::rep = Replay::LoadReplay("pad-taps.veskReplay");
    PlayState::loadRep = true;

    std::map<std::string, rt::Int> recorded;
    auto judgements = PlayState::rep->replay.field("songJudgements").arr();
    ASSERT_TRUE(judgements);
    for (const auto& judgement : *judgements) ++recorded[judgement.toString()];
    ASSERT_EQ(recorded["miss"], 4) << "the passed note and the three presses that hit nothing";

    auto play = start(padTaps());
    ASSERT_TRUE(play);
    for (int frame = 0; frame < 2000 && Conductor::songPosition < 4000; ++frame) frames(1);
    ASSERT_GE(Conductor::songPosition, 4000);

    EXPECT_EQ(PlayState::sicks, recorded["sick"]);
    EXPECT_EQ(PlayState::goods, recorded["good"]);
    EXPECT_EQ(PlayState::bads, recorded["bad"]);
    EXPECT_EQ(PlayState::shits, recorded["shit"]);
    EXPECT_EQ(PlayState::misses, recorded["miss"] + recorded["shit"]);
    EXPECT_EQ(play->songScore, 350 * recorded["sick"] + 200 * recorded["good"] - 300 * recorded["shit"] - 10 * recorded["miss"]);
    const double hits = recorded["sick"] + 0.75 * recorded["good"] + 0.5 * recorded["bad"] + 0.25 * recorded["shit"];
    EXPECT_NEAR(play->accuracy, hits / double(judgements->size()) * 100, 1e-9);
}
