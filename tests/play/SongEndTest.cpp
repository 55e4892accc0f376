// The end of a song, which comes once: the results screen left open long after the song saves
// no second replay or score, and a song whose instrumental is cut short still plays to its
// last note before it ends. Labelled "play": each test plays a whole song.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/play/GameDriver.h"

#include "runtime/Num.h"
#include "source/results/ResultsScreen.h"
#include "source/util/HelperFunctions.h"

using namespace wholegame;
namespace fs = std::filesystem;

namespace {

struct SongEnd : Game {
    // The shortest generated song, easy, in free play, with the results screen after it.
    rt::Ref<PlayState> startShortSong() {
        setting("scoreScreen", true);
        setting("frames", 10);
        setting("scrollSpeed", 1);
        PlayState::storyDifficulty = 0;
        return start(Song::loadFromJson("test-easy", "test"));
    }
    size_t replayFiles() {
        size_t count = 0;
        for ([[maybe_unused]] auto& entry : fs::directory_iterator(work / "assets" / "replays")) ++count;
        return count;
    }
    size_t tracesOf(const std::string& line) { return size_t(std::count(traces.begin(), traces.end(), line)); }
    static double lastNoteTime(const PlayState& screen) {
        double last = 0;
        for (auto& n : *screen.unspawnNotes) last = std::max(last, n->strumTime);
        return last;
    }
    // The song's folder with its instrumental replaced by a sound of a fraction of a second.
    void cutTheInstrumental() {
        fs::path songs = work / "assets" / "songs";
        fs::remove(songs);
        fs::create_directories(songs / "test");
        for (auto& entry : fs::directory_iterator(generatedAssets() / "songs"))
            if (entry.path().filename() != "test") fs::create_directory_symlink(entry.path(), songs / entry.path().filename());
        fs::create_symlink(generatedAssets() / "songs" / "test" / "Voices.ogg", songs / "test" / "Voices.ogg");
        fs::copy_file(generatedAssets() / "sounds" / "GF_1.ogg", songs / "test" / "Inst.ogg");
    }
};

TEST_F(SongEnd, TheResultsLeftOpenThreeTimesTheSongsLengthKeepOneReplayAndOneScore) {
    auto screen = startShortSong();
    ASSERT_TRUE(screen);
    Played played = playThrough(screen);
    ASSERT_TRUE(played.resultsFollowed);
    const double length = screen->songLength;
    ASSERT_GT(length, 10000) << "the instrumental's length";
    EXPECT_EQ(replayFiles(), 1u);
    EXPECT_EQ(Highscore::getScore("Test", 0), played.score);
    // The results screen shows what the play left in the session, without the play screen.
    auto results = rt::cast<ResultsScreen>(screen->subState);
    ASSERT_TRUE(results);
    const std::string shown = "\nScore: " + rt::num::format(played.score) +
                              "\nAccuracy: " + rt::num::format(HelperFunctions::truncateFloat(played.accuracy, 2)) + "%\n";
    EXPECT_NE(results->comboText->text.find(shown), std::string::npos) << results->comboText->text;

    // A second end would save the figures the screen holds then.
    screen->songScore += 1000;
    step(int(3 * length / frameGap));
    EXPECT_TRUE(rt::cast<ResultsScreen>(screen->subState)) << "the results are still open";
    EXPECT_EQ(replayFiles(), 1u) << "one replay for one play";
    EXPECT_EQ(tracesOf("WENT BACK TO FREEPLAY??"), 1u) << "the song ended once";
    EXPECT_EQ(Highscore::getScore("Test", 0), played.score) << "one score for one play";
}

TEST_F(SongEnd, ASongWhoseInstrumentalIsCutShortPlaysOnToItsLastNote) {
    cutTheInstrumental();
    auto screen = startShortSong();
    ASSERT_TRUE(screen);
    const double lastNote = lastNoteTime(*screen);
    ASSERT_GT(lastNote, 10000);
    Played played = playThrough(screen);
    ASSERT_TRUE(played.resultsFollowed);
    // The last trail pieces are hit as they come within reach, a little before their time.
    EXPECT_GT(Conductor::songPosition, lastNote - Conductor::safeZoneOffset) << "the song ended with its last note, not with its music";
    EXPECT_TRUE(screen->unspawnNotes->empty());
    EXPECT_LE(screen->notes->countLiving(), 0) << "no note is left live";
    EXPECT_LT(screen->songLength, 2000) << "the instrumental is cut short";
    EXPECT_EQ(played.misses, 0);
    EXPECT_EQ(size_t(played.sicks), played.pressed) << "every note was played and judged";
    EXPECT_EQ(std::count_if(traces.begin(), traces.end(), [](const std::string& t) { return t.find("ended at") != std::string::npos; }), 1);

    step(int(3 * lastNote / frameGap));
    EXPECT_EQ(replayFiles(), 1u);
    EXPECT_EQ(tracesOf("WENT BACK TO FREEPLAY??"), 1u);
}

}  // namespace
