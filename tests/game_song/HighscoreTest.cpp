/*
 * Checks how results are kept: under which key, when a new one replaces the old, when saving is
 * refused, and what reaches the save file. Scores and combos live in two static maps, which
 * loading can make the same objects as the save's own. The saving calls build a key from song and
 * difficulty, consult the bot play and replay flags, then compare with the stored value. The
 * fixture therefore renews the maps and clears the flags around each test.
 */
#include <gtest/gtest.h>

#include "SongTestSupport.h"
#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/net/SharedObject.h"
#include "source/app/SaveData.h"
#include "source/session/PlaySession.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Highscore.h"

using zazovu::FlxG;

namespace {

struct HighscoreFixture : songtest::SaveFixture {
    void SetUp() override {
        SaveFixture::SetUp();
        // A new map is assigned instead of emptying the old one, since after a load the old one
        // may be the very map the save holds.
        Highscore::songScores = std::make_shared<rt::StringMap>();
        Highscore::songCombos = std::make_shared<rt::StringMap>();
        PlaySession::loadRep = false;
        PlayStateChangeables::botPlay = false;
    }
    void TearDown() override {
        PlaySession::loadRep = false;
        PlayStateChangeables::botPlay = false;
        Highscore::songScores = std::make_shared<rt::StringMap>();
        Highscore::songCombos = std::make_shared<rt::StringMap>();
        SaveFixture::TearDown();
    }
    // The field as a fresh read of the save file finds it.
    rt::Dynamic storedOnDisk(const char* map, const char* key) {
        // Without forgetting the open objects, the bind below could return the one still in
        // memory, and a missing flush would go unnoticed.
        platform::net::SharedObject::forgetAll();
        auto reread = rt::make<zazovu::util::FlxSave>();
        reread->bind("songtest", "tunevale");
        // A map absent from the file gives a null value, so the caller's comparison fails instead
        // of a null map being read.
        return reread->data.field(map).stringMap() ? reread->data.field(map).stringMap()->get(key) : rt::Dynamic();
    }
};

}  // namespace

TEST(Highscore, DifficultySuffix) {
    struct Case {
        rt::Int diff;
        const char* key;
    };
    // A difficulty outside 0 to 2 falls back to the bare name, and so shares its entry with
    // difficulty 1.
    for (auto c : {Case{0, "Bopeebo-easy"}, Case{1, "Bopeebo"}, Case{2, "Bopeebo-hard"}, Case{5, "Bopeebo"}, Case{-1, "Bopeebo"}})
        EXPECT_EQ(Highscore::formatSong("Bopeebo", c.diff), c.key) << c.diff;
}

TEST_F(HighscoreFixture, OnlyAHigherScoreIsStoredAndFlushed) {
    // setScore takes the finished key, while saveScore takes the bare name and adds "-hard" itself
    // for difficulty 2; both must meet in one entry.
    Highscore::setScore("Bopeebo-hard", 5000);
    Highscore::saveScore("Bopeebo", 5000, 2);
    EXPECT_EQ(Highscore::songScores->get("Bopeebo-hard"), rt::Dynamic(5000));
    Highscore::saveScore("Bopeebo", 4999, 2);
    EXPECT_EQ(Highscore::songScores->get("Bopeebo-hard"), rt::Dynamic(5000));
    Highscore::saveScore("Bopeebo", 5001, 2);
    EXPECT_EQ(Highscore::songScores->get("Bopeebo-hard"), rt::Dynamic(5001));
    EXPECT_EQ(storedOnDisk("songScores", "Bopeebo-hard"), rt::Dynamic(5001));
    // Weeks sit in the same map as songs, under "week" and the number with the usual suffix.
    Highscore::saveWeekScore(3, 100, 0);
    EXPECT_EQ(Highscore::songScores->get("week3-easy"), rt::Dynamic(100));
}

TEST_F(HighscoreFixture, FirstReadStoresTheEmptyValue) {
    // Reading is not free of side effects: asking for an unknown key creates its entry, and the
    // last check shows that the entry is written to disk too.
    EXPECT_EQ(Highscore::getScore("Fresh", 1), 0);
    EXPECT_TRUE(Highscore::songScores->has("Fresh"));
    EXPECT_EQ(Highscore::getCombo("Fresh", 0), "");
    EXPECT_TRUE(Highscore::songCombos->has("Fresh-easy"));
    EXPECT_EQ(Highscore::getWeekScore(2, 2), 0);
    EXPECT_EQ(storedOnDisk("songScores", "week2-hard"), rt::Dynamic(0));
}

TEST_F(HighscoreFixture, ComboClassesOnlyClimb) {
    struct Step {
        const char* offered;
        const char* stored;
    };
    // The steps build on each other, so their order matters. Only the class in brackets is stored,
    // without the grade. SDCB cannot displace FC, GFC and then MFC can, and N/A displaces nothing.
    for (auto s :
         {Step{"(FC) AA", "FC"}, Step{"(SDCB) A", "FC"}, Step{"(GFC) AA.", "GFC"}, Step{"(MFC) AAAAA", "MFC"}, Step{"N/A", "MFC"}}) {
        Highscore::saveCombo("Bopeebo", s.offered, 1);
        EXPECT_EQ(Highscore::songCombos->get("Bopeebo").toString(), s.stored) << s.offered;
    }
    Highscore::saveCombo("Fresh", "(Clear) B", 1);
    // N/A loses even to Clear, the lowest class offered here.
    Highscore::saveCombo("Fresh", "N/A", 1);
    EXPECT_EQ(Highscore::songCombos->get("Fresh").toString(), "Clear");
    EXPECT_EQ(storedOnDisk("songCombos", "Bopeebo"), rt::Dynamic("MFC"));
}

// A replay's playback, bot play saved on, or bot play for this play: none of them stores a result.
TEST_F(HighscoreFixture, NothingIsStoredWithoutAPlayerPlaying) {
    struct Case {
        const char* name;
        bool savedBotPlay, playBotPlay, replay;
        const char* trace;
    };
    for (auto c :
         {Case{"saved bot play", true, false, false, "BotPlay detected. Score saving is disabled."},
          Case{"replay playback", false, true, true, "Replay or bot play detected. Score saving is disabled."},
          Case{"replay after its settings were reset", false, false, true, "Replay or bot play detected. Score saving is disabled."},
          Case{"bot play for this play", false, true, false, "Replay or bot play detected. Score saving is disabled."}}) {
        // All three switches are set on each pass, so nothing carries over from the case before.
        setSaved("botplay", c.savedBotPlay);
        PlayStateChangeables::botPlay = c.playBotPlay;
        PlaySession::loadRep = c.replay;
        songtest::TraceCapture traces;
        Highscore::saveScore("Bopeebo", 100, 1);
        Highscore::saveWeekScore(1, 100, 1);
        Highscore::saveCombo("Bopeebo", "(MFC) AAAAA", 1);
        EXPECT_FALSE(Highscore::songScores->has("Bopeebo")) << c.name;
        EXPECT_FALSE(Highscore::songScores->has("week1")) << c.name;
        EXPECT_FALSE(Highscore::songCombos->has("Bopeebo")) << c.name;
        // Three refused saves leave two lines, so one of the calls refuses silently. The saved
        // option has its own wording, apart from the one shared by replays and bot play for this
        // play.
        EXPECT_EQ(traces.lines, (std::vector<std::string>{c.trace, c.trace})) << c.name;
    }
}

TEST_F(HighscoreFixture, LoadSharesTheSavedMaps) {
    auto scores = std::make_shared<rt::StringMap>();
    scores->set("Bopeebo", rt::Dynamic(900));
    setSaved("songScores", rt::Dynamic(scores));
    Highscore::load();
    // Compares the pointers, not the contents: loading must adopt the saved map itself.
    EXPECT_EQ(Highscore::songScores, scores);
    EXPECT_EQ(Highscore::getScore("Bopeebo", 1), 900);
    // No saved combos: the current map stays.
    auto combos = Highscore::songCombos;
    Highscore::load();
    EXPECT_EQ(Highscore::songCombos, combos);
    // As both sides hold one map, a score set through Highscore appears in the saved map with no
    // copying back.
    Highscore::setScore("Tutorial", 3);
    EXPECT_EQ(scores->get("Tutorial"), rt::Dynamic(3));
}
