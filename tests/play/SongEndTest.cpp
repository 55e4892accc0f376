// The end of a song, which comes once: the results screen left open long after the song saves
// no second replay or score, and a song whose instrumental is cut short, or cannot be decoded,
// still plays to its last note before it ends. Labelled "play": each test plays a whole song.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "runtime/Num.h"
#include "tests/fuzz/Checksums.h"
#include "tests/play/GameDriver.h"
#include "tests/support/GameRunFolder.h"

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
    // The song's folder with its instrumental replaced by `bytes`, or without one.
    void replaceTheInstrumental(const std::optional<std::string>& bytes) {
        fs::path songs = work / "assets" / "songs";
        fs::remove_all(songs);  // the link to the generated songs, or the folder a first call made
        fs::create_directories(songs / "test");
        for (auto& entry : fs::directory_iterator(generatedAssets() / "songs"))
            if (entry.path().filename() != "test") fs::create_directory_symlink(entry.path(), songs / entry.path().filename());
        fs::create_symlink(generatedAssets() / "songs" / "test" / "Voices.ogg", songs / "test" / "Voices.ogg");
        if (bytes) std::ofstream(songs / "test" / "Inst.ogg", std::ios::binary) << *bytes;
    }
    // A sound of a fraction of a second.
    void cutTheInstrumental() { replaceTheInstrumental(testsupport::readWholeFile(generatedAssets() / "sounds" / "GF_1.ogg")); }
    // The instrumental whose identification header (its first page) claims another sample rate.
    void claimARate(std::uint32_t rate) {
        std::string bytes = testsupport::readWholeFile(generatedAssets() / "songs" / "test" / "Inst.ogg");
        const std::size_t identification = 27 + static_cast<unsigned char>(bytes[26]);
        ASSERT_EQ(bytes.compare(identification, 7, "\x01vorbis"), 0);
        for (int i = 0; i < 4; ++i) bytes[identification + 12 + std::size_t(i)] = char(rate >> (8 * i));
        replaceTheInstrumental(fuzz::withOggChecksums(bytes));
    }
    size_t tracesWith(const std::string& part) {
        return size_t(std::count_if(traces.begin(), traces.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; }));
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
    // Said once, naming the song, the file and how much sound it holds.
    ASSERT_EQ(tracesWith("ended at"), 1u);
    const std::string said =
        *std::find_if(traces.begin(), traces.end(), [](const std::string& t) { return t.find("ended at") != std::string::npos; });
    EXPECT_EQ(said.rfind("The instrumental of Test (songs:assets/songs/test/Inst.ogg) ended at ", 0), 0u) << said;
    EXPECT_NE(said.find(" ms, before its chart: it holds " + rt::num::format(screen->songLength) + " ms of sound; the song plays on"),
              std::string::npos)
        << said;

    step(int(3 * lastNote / frameGap));
    EXPECT_EQ(replayFiles(), 1u);
    EXPECT_EQ(tracesOf("WENT BACK TO FREEPLAY??"), 1u);
}

// A rate of 4294967295 Hz read as -1: no channel opened, nothing said, and the song waited on
// its music for ever, as it did for a missing one. Either is said once (a broken one with its
// reason) and the song plays without it.
TEST_F(SongEnd, AnInstrumentalThatCannotBeDecodedOrIsMissingIsSaidOnceAndTheSongPlaysOnToItsLastNote) {
    struct Case {
        bool missing;
        const char* what;
        const char* reason;
    };
    for (auto c : {Case{false, "cannot be played",
                        "cannot decode sound \"songs:assets/songs/test/Inst.ogg\": the Vorbis identification header gives a sample rate of "
                        "4294967295 Hz"},
                   Case{true, "is missing", nullptr}}) {
        traces.clear();
        if (c.missing)
            replaceTheInstrumental(std::nullopt);
        else
            claimARate(4294967295u);
        // The song position bar ran from 0 to the music's length less a second: a range below
        // nothing, which a bar refuses, ending the song's start.
        setting("songPosition", true);
        auto screen = startShortSong();
        ASSERT_TRUE(screen) << c.what;
        const double lastNote = lastNoteTime(*screen);
        Played played = playThrough(screen);
        ASSERT_TRUE(screen->songPosBar) << c.what;
        EXPECT_GE(screen->songPosBar->max, lastNote - 1000) << c.what << ": the bar runs to the last note";
        ASSERT_TRUE(played.resultsFollowed) << c.what << ": the song ended";
        EXPECT_GT(Conductor::songPosition, lastNote - Conductor::safeZoneOffset) << c.what << ": the song ended with its last note";
        EXPECT_EQ(played.misses, 0) << c.what;
        EXPECT_EQ(size_t(played.sicks), played.pressed) << c.what << ": every note was played and judged";
        if (c.reason) {
            EXPECT_EQ(tracesWith(c.reason), 1u) << c.what;
        }
        EXPECT_EQ(tracesOf(std::string("The instrumental of Test (songs:assets/songs/test/Inst.ogg) ") + c.what +
                           "; the song plays on to its last note"),
                  1u);
    }
}

}  // namespace
