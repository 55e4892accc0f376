// The replay browser: the listed files, the details of the selection, and which replays it
// plays back or refuses.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/text/FlxText.h"
#include "source/menus/Alphabet.h"
#include "source/menus/LoadReplayState.h"
#include "source/menus/SongMetadata.h"
#include "source/play/PlayState.h"
#include "source/song/Replay.h"
#include "source/song/Song.h"
#include "tests/support/AskedAssetIds.h"

using zazovu::input::keyboard::FlxKey;

namespace {

// Splices the three values between raw string pieces without escaping them, so a quote or
// backslash in the song or version would break the JSON. The default "1.2" is the version the
// details mark as "(Latest)"; a replay written with "1.1" is listed but refused.
std::string replayText(const std::string& song, rt::Int difficulty, const std::string& version = "1.2") {
    return R"({"timestamp":"2026-12-01 10:00:00","noteSpeed":1.5,"replayGameVer":")" + version +
           R"(","songNotes":[],"sf":10,"isDownscroll":false,"songDiff":)" + std::to_string(difficulty) + R"(,"songName":")" + song +
           R"(","songJudgements":[]})";
}

struct ReplayBrowser : menutest::MenuGame {
    // Reads the lines as drawn, not controlsStrings, so a test can hold one against the other.
    static std::vector<std::string> lineTexts(LoadReplayState& browser) {
        std::vector<std::string> texts;
        for (auto& line : *browser.grpControls->members) texts.push_back(line->text);
        return texts;
    }
};

}  // namespace

TEST_F(ReplayBrowser, ListsEveryFileInCodeOrderWithItsDifficulty) {
    // Written out of order on purpose: by character code 'A' (65) comes before 'a' (97), then 'b'
    // (98), then the name starting with 'r'.
    writeReplay("b", replayText("Zodave", 0));
    writeReplay("A", replayText("Zodave", 1));
    writeReplay("a", replayText("Zodave", 2));
    writeReplay("replay-Zodave-time1700000000000.veskReplay", replayText("Zodave", 2));
    auto browser = open<LoadReplayState>();
    EXPECT_EQ(browser->actualNames, (std::vector<std::string>{"A", "a", "b", "replay-Zodave-time1700000000000.veskReplay"}));
    // The label cuts the name from "time" on and adds the word for the difficulty, 0 EASY, 1
    // NORMAL, 2 HARD, while actualNames keeps the full file name.
    EXPECT_EQ(browser->controlsStrings, (std::vector<std::string>{"A NORMAL", "a HARD", "b EASY", "replay-Zodave- HARD"}));
    EXPECT_EQ(lineTexts(*browser), browser->controlsStrings);
    // The details describe entry 0, "A", before any key is pressed.
    EXPECT_EQ(browser->poggerDetails->text,
              "Replay Details - \nDate Created: 2026-12-01 10:00:00\nSong: Zodave\nReplay Version: 1.2 (Latest)\n");
    tap(FlxKey::UP);
    EXPECT_EQ(browser->curSelected, 3) << "up from the top wraps";
    tap(FlxKey::DOWN);
    EXPECT_EQ(browser->curSelected, 0);
}

TEST_F(ReplayBrowser, AnEmptyFolderListsNoReplaysAndAcceptDoesNothing) {
    // With no file written the list still has one line, a placeholder that stands for no replay,
    // so accept has nothing to open.
    auto browser = open<LoadReplayState>();
    EXPECT_EQ(lineTexts(*browser), std::vector<std::string>{LoadReplayState::NO_REPLAYS});
    EXPECT_EQ(browser->poggerDetails->text, "Replay Details - \nnone");
    tap(FlxKey::ENTER);
    // A result of -1 means that no state switch was requested within those frames.
    EXPECT_EQ(framesUntilRequested(5), -1);
    EXPECT_FALSE(PlayState::loadRep);
}

TEST_F(ReplayBrowser, AcceptPlaysBackACurrentReplayOfAPlayableSong) {
    struct Case {
        const char* song;
        rt::Int difficulty;
        const char* chartLoaded;
        rt::Int week;
    };
    // The name in the replay need not match the chart's folder: "Dad Battle" loads vivuririr's
    // chart. Difficulty 0 adds "-easy" and 2 adds "-hard", while 1 uses the plain file name.
    for (auto c : {Case{"Zodave", 2, "loading zodave/zodave-hard", 0}, Case{"Dad Battle", 0, "loading vivuririr/vivuririr-easy", 0},
                   Case{"Philly", 1, "loading philly/philly", 3}}) {
        // The cases share one root, so the folder is emptied to leave "one" as the only entry and
        // therefore the selected one.
        std::filesystem::remove_all(root / "assets" / "replays");
        std::filesystem::create_directories(root / "assets" / "replays");
        writeReplay("one", replayText(c.song, c.difficulty));
        // SONG is static and would still hold the previous case's chart, which would satisfy the
        // check below.
        PlayState::SONG = nullptr;
        open<LoadReplayState>();
        tap(FlxKey::ENTER);
        EXPECT_TRUE(traces->has(c.chartLoaded)) << c.song;
        EXPECT_TRUE(switchingTo<PlayState>()) << c.song;
        EXPECT_TRUE(PlayState::loadRep) << c.song;
        ASSERT_TRUE(PlayState::rep) << c.song;
        // The path is the bare file name as listed, without its folder.
        EXPECT_EQ(PlayState::rep->path, "one");
        EXPECT_TRUE(PlayState::SONG) << c.song;
        EXPECT_FALSE(PlayState::isStoryMode);
        EXPECT_EQ(PlayState::storyDifficulty, c.difficulty) << c.song;
        EXPECT_EQ(PlayState::storyWeek, c.week) << c.song;
        // Lets the requested switch happen before the next case opens a browser.
        frames(1);
    }
}

TEST_F(ReplayBrowser, RefusesReplaysItCannotPlayAndStays) {
    struct Case {
        const char* what;
        std::string text;
        const char* line;
        const char* reason;
    };
    // The cases fail at two stages. Text that is no JSON record, or has no song name, is already
    // marked UNREADABLE in the list. The others have a song and a difficulty, so they are listed
    // as NORMAL and refused only on accept, each with its own reason.
    for (const auto& c : {Case{"outdated", replayText("Zodave", 1, "1.1"), "x NORMAL", "OUTDATED not useable!"},
                          Case{"no version", R"({"songName":"Zodave","songDiff":1})", "x NORMAL", "Replay Version: none"},
                          Case{"not JSON", "definitely not a replay", "x UNREADABLE", "unreadable"},
                          Case{"empty", "", "x UNREADABLE", "unreadable"}, Case{"not a record", "[1, 2, 3]", "x UNREADABLE", "unreadable"},
                          Case{"no song name", R"({"replayGameVer":"1.2","songDiff":1})", "x UNREADABLE", "unreadable"},
                          Case{"a song outside the data", replayText("../../secrets", 1), "x NORMAL", "names no song"},
                          Case{"a song without a chart", replayText("Nosuch", 1), "x NORMAL", "Cannot play this replay"}}) {
        std::filesystem::remove_all(root / "assets" / "replays");
        std::filesystem::create_directories(root / "assets" / "replays");
        writeReplay("x", c.text);
        // Stands for a replay played earlier. A refusal must not leave it in these statics, or the
        // next song could start as its playback.
        PlayState::rep = rt::make<Replay>("earlier");
        PlayState::loadRep = true;
        auto browser = open<LoadReplayState>();
        EXPECT_EQ(lineTexts(*browser), std::vector<std::string>{c.line}) << c.what;
        tap(FlxKey::ENTER);
        EXPECT_FALSE(PlayState::rep) << c.what;
        EXPECT_FALSE(PlayState::loadRep) << c.what;
        EXPECT_EQ(framesUntilRequested(5), -1) << c.what;
        EXPECT_NE(browser->poggerDetails->text.find(c.reason), std::string::npos) << c.what << ": " << browser->poggerDetails->text;
        // Down wraps within the single line, so the selection is 0 again.
        tap(FlxKey::DOWN);
        EXPECT_EQ(browser->curSelected, 0) << c.what << ": the browser still answers";
    }
}

// The list and the details come from a replay's plain fields, read without its lists; a file
// too large to read whole is listed and described, and refused when chosen.
TEST_F(ReplayBrowser, ListsAHugeReplayFromItsPlainFieldsAndRefusesToPlayIt) {
    // The notes alone grow past the limit, so the file is too large whatever the other fields add.
    std::string notes;
    while (notes.size() <= Replay::MAX_PLAYED_FILE_SIZE) notes += "[1234.5678,2,0,12.5],";
    // Every note before this one ends in a comma; the last must not, or the JSON would be invalid.
    notes += "[0,0,0,0]";
    std::string text = replayText("Zodave", 2);
    // 14 is the length of "songNotes":[] with its quotes, so exactly the empty list is replaced.
    text.replace(text.find(R"("songNotes":[])"), 14, R"("songNotes":[)" + notes + "]");
    writeReplay("big", text);
    writeReplay("small", replayText("Zodave", 2));

    // By default readEntry gives only the plain fields, which works at this size; passing true
    // asks for the full replay and meets the size limit.
    LoadReplayState::Entry summary = LoadReplayState::readEntry("big");
    ASSERT_TRUE(summary.readable);
    EXPECT_TRUE(summary.replay->replay.field("songNotes").isNull()) << "the notes are not built for the list";
    EXPECT_EQ(summary.replay->replay.field("songDiff"), rt::Dynamic(2));
    EXPECT_FALSE(LoadReplayState::readEntry("big", true).readable) << "too large to read whole";

    auto browser = open<LoadReplayState>();
    // "big" sorts before "small", so the first accept below falls on the huge replay.
    EXPECT_EQ(lineTexts(*browser), (std::vector<std::string>{"big HARD", "small HARD"}));
    EXPECT_EQ(browser->poggerDetails->text,
              "Replay Details - \nDate Created: 2026-12-01 10:00:00\nSong: Zodave\nReplay Version: 1.2 (Latest)\n");
    tap(FlxKey::ENTER);
    EXPECT_EQ(framesUntilRequested(5), -1);
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_FALSE(PlayState::rep);
    // The reason is shown together with the details and does not replace them.
    EXPECT_NE(browser->poggerDetails->text.find("too large"), std::string::npos) << browser->poggerDetails->text;
    EXPECT_NE(browser->poggerDetails->text.find("Song: Zodave"), std::string::npos) << "its details stay";

    tap(FlxKey::DOWN);
    tap(FlxKey::ENTER);
    EXPECT_TRUE(switchingTo<PlayState>()) << "a replay of a normal size still plays";
}

TEST_F(ReplayBrowser, TheWeekOfASongComesFromTheFixedTable) {
    auto browser = open<LoadReplayState>();
    struct Case {
        const char* song;
        rt::Int week;
    };
    // The lookup is case-sensitive: "Thorns" gives 6 but "thorns" gives 0, the same answer as for
    // "Zodave".
    for (auto c : {Case{"Bopeebo", 1}, Case{"Vivuririr", 1}, Case{"Monster", 2}, Case{"Philly", 3}, Case{"Winter-Horrorland", 5},
                   Case{"Thorns", 6}, Case{"thorns", 0}, Case{"Zodave", 0}})
        EXPECT_EQ(browser->getWeekNumbFromSong(c.song), c.week) << c.song;
    // An ASSERT, because the fixed indexes below, up to 14, would read past the end of a shorter
    // list.
    ASSERT_EQ(browser->songs.size(), 18u);
    EXPECT_EQ(browser->songs[14]->songCharacter, "monster-christmas");
    EXPECT_EQ(browser->songs[13]->songCharacter, "parents-christmas");
    EXPECT_EQ(browser->songs[2]->songCharacter, "dad");
}

TEST_F(ReplayBrowser, AsksOnlyForListedIdsWithReplaysOrWithout) {
    // Created before the browser opens, so that ids asked for while it is being built are recorded
    // too.
    testsupport::AskedAssetIds ids;
    open<LoadReplayState>();
    frames(5);
    writeReplay("a", replayText("Zodave", 2));
    writeReplay("b", replayText("Zodave", 0, "1.0"));
    open<LoadReplayState>();
    frames(5);
    tap(FlxKey::DOWN);
    frames(5);
    // Without this check an empty recording would let the next one pass with nothing tested.
    EXPECT_FALSE(ids.asked.empty());
    EXPECT_EQ(ids.unlisted(), std::vector<std::string>{}) << "asked for, but not in assets/asset-ids.txt";
}
