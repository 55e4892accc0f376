/*
 * Follows a replay from the play that records it to the playback that uses it: saving, file
 * naming, loading, the reading of note records, and the matching of stored entries to notes. Tests
 * on ReplayFolderTest write real files below a temporary directory, handing SaveReplay the lists
 * gathered by a Recording. Tests on the plain suites call the static helpers or parse literal JSON
 * and need no such folder. Saved text is compared exactly, which works because the clock, song,
 * speed and difficulty are fixed before each save.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/Json.h"
#include "source/song/Ana.h"
#include "source/song/Analysis.h"
#include "source/song/ReplayNote.h"
#include "source/song/ReplayPlayback.h"
#include "tests/game_replay/ReplayFixture.h"

namespace fs = std::filesystem;
using rt::Dynamic;

namespace {

// The play screen's lists, filled as it records hits and misses.
struct Recording {
    // The two lists run in parallel: the judgement at an index belongs to the note at the same
    // index, so hit and miss push to both.
    Dynamic notes = Dynamic::array();
    Dynamic judgements = Dynamic::array();
    rt::Ref<Analysis> ana = rt::make<Analysis>();

    // Stores time, sustain, lane and offset in that order, the layout the file uses. The strict
    // floats still print as 1000, not 1000.0, when the value is whole.
    void hit(double strumTime, double sustain, int lane, double offset, const char* judgement) {
        notes.arr()->push_back(Dynamic::array({Dynamic::strictFloat(strumTime), sustain, lane, Dynamic::strictFloat(offset)}));
        judgements.arr()->push_back(judgement);
    }
    // A sustain of -1 is what marks a record as a hold piece; a head carries its length, or 0 when
    // it has no hold.
    void holdPiece(double strumTime, int lane, double offset, const char* judgement) { hit(strumTime, -1, lane, offset, judgement); }
    // Takes no offset: every miss is written with sustain 0 and offset 166, so a test that
    // compares offsets must expect 166 here.
    void miss(double strumTime, int lane) {
        notes.arr()->push_back(Dynamic::array({Dynamic::strictFloat(strumTime), 0, lane, 166}));
        judgements.arr()->push_back("miss");
    }
};

// Returns the names in the record's own iteration order, so comparing the result with a list
// checks the order of the fields as well as their presence. A value that is not a record gives an
// empty list.
std::vector<std::string> keysOf(const Dynamic& record) {
    std::vector<std::string> keys;
    if (auto r = record.rec())
        for (auto& [name, value] : r->fields()) keys.push_back(name);
    return keys;
}

}  // namespace

TEST_F(ReplayFolderTest, ANewReplayHoldsTheDefaults) {
    // Differs from the fixture's 10, so the 9 expected below shows that a new replay reads the
    // conductor's current value.
    Conductor::safeFrames = 9;
    auto rep = rt::make<Replay>("na");
    EXPECT_EQ(rep->path, "na");
    const Dynamic& r = rep->replay;
    EXPECT_EQ(keysOf(r), (std::vector<std::string>{"timestamp", "noteSpeed", "replayGameVer", "songNotes", "sf", "ana", "isDownscroll",
                                                   "songDiff", "songName", "songJudgements"}));
    // In a replay that was never saved the timestamp is a date object; after a save it is the
    // formatted text read back from the file.
    ASSERT_TRUE(r.field("timestamp").date());
    EXPECT_EQ(r.field("timestamp").date()->time, clockMs);
    EXPECT_EQ(r.field("noteSpeed"), Dynamic(1.5));
    EXPECT_EQ(r.field("replayGameVer"), Dynamic("1.2"));
    EXPECT_TRUE(r.field("songNotes").arr()->empty());
    EXPECT_EQ(r.field("sf"), Dynamic(9));
    ASSERT_TRUE(r.field("ana").as<Analysis>());
    EXPECT_TRUE(r.field("ana").as<Analysis>()->presses()->empty());
    EXPECT_EQ(r.field("isDownscroll"), Dynamic(false));
    EXPECT_EQ(r.field("songDiff"), Dynamic(1));
    // The fixture has already set a chart called Tutorial, yet a new replay does not take its
    // name; that happens in SaveReplay.
    EXPECT_EQ(r.field("songName"), Dynamic("No Song Found"));
    EXPECT_TRUE(r.field("songJudgements").arr()->empty());
    EXPECT_TRUE(rep->isCurrent());
}

TEST_F(ReplayFolderTest, SavingWritesOneCompactLineNamedAfterTheSongAndTheMoment) {
    // Both settings differ from what a new replay holds in these tests (false and 1), so the
    // expected text shows that the saved option and the session's difficulty reach the file.
    setSaved("downscroll", true);
    PlaySession::storyDifficulty = 2;
    Recording play;
    play.hit(1000, 0, 2, -12.5, "sick");
    // The arguments appear in the file as hitTime, nearestNote, hit, hitJudge and key, in this
    // order.
    play.ana->presses()->push_back(rt::make<Ana>(988.0, Dynamic::array({1000, 2, 0}), true, "sick", 2));
    auto rep = rt::make<Replay>("na");
    rep->SaveReplay(play.notes, play.judgements, play.ana);

    EXPECT_EQ(rep->path, "replay-Tutorial-time1625000000123.veskReplay");
    fs::path file = replays() / rep->path;
    ASSERT_TRUE(fs::exists(file));
    std::string text = readFile(file);
    // The file name keeps all of 1625000000123 ms, while the timestamp drops the last 123 ms. The
    // stamp is in local time, so the expected text is built with localtime too and holds in any
    // time zone.
    std::time_t seconds = 1625000000;
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&seconds));
    // Comparing the whole file fixes the field order, the lack of spaces and line ends, and the
    // number form. The sf of 10 and the speed of 1.5 come from the fixture.
    EXPECT_EQ(text,
              std::string("{\"timestamp\":\"") + stamp +
                  "\",\"noteSpeed\":1.5,\"replayGameVer\":\"1.2\",\"songNotes\":[[1000,0,2,-12.5]],\"sf\":10,"
                  "\"ana\":{\"anaArray\":[{\"hitTime\":988,\"nearestNote\":[1000,2,0],\"hit\":true,\"hitJudge\":\"sick\",\"key\":2}]},"
                  "\"isDownscroll\":true,\"songDiff\":2,\"songName\":\"Tutorial\",\"songJudgements\":[\"sick\"]}");

    // The record in memory is the one read back, carrying the live analysis.
    EXPECT_EQ(rep->replay.field("timestamp"), Dynamic(std::string(stamp)));
    EXPECT_EQ(rep->replay.field("ana").as<Analysis>(), play.ana);
    // After a successful save the notes come from the parsed file and are a new list, so later
    // changes to the recorded one do not reach the replay.
    EXPECT_NE(rep->replay.field("songNotes").identity(), play.notes.identity());
}

// A play records its presses as plain records: read by name, written to a file or listed,
// they are the Ana records they stand for, in order, those recorded since a read too; a list
// put in their place by name (null: an empty one) takes the presses from then on.
TEST(PressRecords, ReadAsTheAnaRecordsTheyStandForInOrder) {
    PressRecord hit;
    hit.hitTime = 988;
    hit.hasNearest = true;
    // The nearest note is listed as time, lane, sustain, here [1000,2,0]. That differs from a note
    // record, where the sustain comes before the lane.
    hit.nearestTime = 1000, hit.nearestLane = 2, hit.nearestSustain = 0;
    hit.hit = true;
    hit.hitJudge = "sick";
    hit.key = 2;
    // Only the time and the key are set. The other fields keep their defaults, which must read as
    // no nearest note, not hit and the judgement "miss", as in the second Ana below.
    PressRecord miss;
    miss.hitTime = 1500.5;
    miss.key = 1;

    // The reference: the same two presses built directly as Ana objects, whose text the plain
    // records have to match.
    auto eager = rt::make<Analysis>();
    eager->presses()->push_back(rt::make<Ana>(988.0, Dynamic::array({1000, 2, 0}), true, "sick", 2));
    eager->presses()->push_back(rt::make<Ana>(1500.5, Dynamic(), false, "miss", 1));
    auto plain = rt::make<Analysis>();
    // Reserving only makes room; the count of 2 below comes from the two records alone.
    plain->reserve(2);
    plain->record(hit);
    plain->record(miss);
    EXPECT_EQ(plain->pressCount(), 2u);
    EXPECT_EQ(rt::Json::stringify(Dynamic(plain)), rt::Json::stringify(Dynamic(eager)));
    const auto nearest = plain->presses()->front()->nearestNote.arr();
    ASSERT_TRUE(nearest);
    EXPECT_TRUE((*nearest)[1].isInt()) << "the lane stays a whole number";

    auto held = rt::make<Analysis>();
    held->record(hit);
    const Dynamic list = held->getFieldByName("anaArray");
    ASSERT_TRUE(list.arr());
    ASSERT_EQ(list.arr()->size(), 1u);
    // Recorded after the list was already handed out by name, so the new press has to be joined to
    // the one read before, and behind it.
    held->record(miss);
    EXPECT_EQ(rt::Json::stringify(held->getFieldByName("anaArray")), rt::Json::stringify(eager->getFieldByName("anaArray")));

    // Replacing the list drops the two earlier presses: the count after the next record is 1, not
    // 3.
    held->setFieldByName("anaArray", Dynamic::array());
    held->record(hit);
    EXPECT_EQ(held->pressCount(), 1u);
    // Null acts like an empty list, so the count is 1 again and the one press left is the miss
    // with key 1.
    held->setFieldByName("anaArray", Dynamic());
    held->record(miss);
    ASSERT_EQ(held->pressCount(), 1u);
    EXPECT_EQ(held->presses()->back()->key, 1);
}

TEST_F(ReplayFolderTest, NoteSpeedIsTheSavedScrollSpeedOnlyAboveOne) {
    struct Case {
        Dynamic saved;
        double expected;
    };
    // A saved speed counts only when it is greater than 1: 1.2 and 3 win over the chart's 2.2,
    // while null, 0.5 and exactly 1 fall back to it.
    for (const Case& c : {Case{Dynamic(), 2.2}, Case{1, 2.2}, Case{1.2, 1.2}, Case{0.5, 2.2}, Case{3, 3}}) {
        PlaySession::SONG = chart("Tutorial", 2.2);
        setSaved("scrollSpeed", c.saved);
        // The file name is made of the song and the moment, and the song is the same for each
        // case, so the clock moves to give each its own file.
        clockMs += 1;
        auto rep = rt::make<Replay>("na");
        Recording play;
        rep->SaveReplay(play.notes, play.judgements, play.ana);
        EXPECT_EQ(rep->replay.field("noteSpeed").asFloat(), c.expected) << c.saved.toString();
    }
}

TEST_F(ReplayFolderTest, AFileThatCannotBeReadLeavesTheDefaultsAndSaysWhy) {
    // Nothing has created the replays folder yet, so this load fails for want of a file. The
    // replay still keeps the name it was asked for.
    auto rep = Replay::LoadReplay("replay-Nothing-time1.veskReplay");
    EXPECT_EQ(rep->path, "replay-Nothing-time1.veskReplay");
    EXPECT_EQ(rep->replay.field("songName"), Dynamic("No Song Found"));
    EXPECT_EQ(rep->replay.field("songDiff"), Dynamic(1));
    EXPECT_TRUE(traced("loading " + root.string() + "/assets/replays/replay-Nothing-time1.veskReplay replay..."));
    EXPECT_TRUE(traced("failed!\n"));
    // The summary is traced even after a failure, and then shows the default values.
    EXPECT_TRUE(traced("basic replay data:\nSong Name: No Song Found\nSong Diff: 1"));

    fs::create_directories(replays());
    // This file opens but its JSON is cut short, which must end the same way as a missing file.
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(replays() / "broken.veskReplay") << "{\"songName\":";
    rep = Replay::LoadReplay("broken.veskReplay");
    EXPECT_EQ(rep->replay.field("songName"), Dynamic("No Song Found"));
}

TEST_F(ReplayFolderTest, OnlyTheVersionTextOfThisBuildIsCurrent) {
    struct Case {
        const char* fileText;
        bool current;
    };
    fs::create_directories(replays());
    // A null version, a missing one and a file that is not a record all count as not current. A
    // new replay is current, so a file without a version is not given this build's version on
    // loading.
    for (const Case& c : {Case{R"({"replayGameVer":"1.2"})", true}, Case{R"({"replayGameVer":"1.1"})", false},
                          Case{R"({"replayGameVer":null})", false}, Case{R"({"songName":"x"})", false}, Case{R"([1,2])", false}}) {
        // One file is rewritten for each case; the stream is a temporary and closes before
        // LoadReplay reads the file.
        std::ofstream(replays() / "v.veskReplay", std::ios::trunc) << c.fileText;
        EXPECT_EQ(Replay::LoadReplay("v.veskReplay")->isCurrent(), c.current) << c.fileText;
    }
}

// Note records written through their typed form reach the file in the stored form (time,
// sustain or -1, lane, offset) and read back as they were written, every number exact.
TEST_F(ReplayFolderTest, NoteRecordsComeBackFromTheFileAsWritten) {
    // 3.0000000000000004 is the next double after 3, so printing it with fewer digits would read
    // back as plain 3.
    const ReplayNote written[] = {
        {1000, 350, 2, -12.5},                                                // a head with a hold
        {1041.1522633744855, ReplayNote::HOLD_PIECE, 2, 3.0000000000000004},  // a piece of its trail
        {3000, 0, 1, 166},                                                    // a miss
        {0, 0, 0, 0},
        {2147.25, 0, 3, -166},
    };
    Recording play;
    for (const auto& note : written) {
        play.notes.arr()->push_back(note.toDynamic());
        play.judgements.arr()->push_back("sick");
    }
    auto rep = rt::make<Replay>("na");
    rep->SaveReplay(play.notes, play.judgements, play.ana);
    const std::string text = readFile(replays() / rep->path);
    // Looking for the raw text checks the number form as well: whole values have no decimal point,
    // and the hold piece is written as -1. The closing bracket and comma make sure that no sixth
    // record follows.
    EXPECT_NE(
        text.find(
            R"("songNotes":[[1000,350,2,-12.5],[1041.1522633744855,-1,2,3.0000000000000004],[3000,0,1,166],[0,0,0,0],[2147.25,0,3,-166]],)"),
        std::string::npos)
        << text;

    auto stored = Replay::LoadReplay(rep->path)->replay.field("songNotes").arr();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), std::size(written));
    for (size_t i = 0; i < stored->size(); ++i) {
        SCOPED_TRACE(i);
        const ReplayNote back = ReplayNote::fromDynamic((*stored)[i]);
        EXPECT_EQ(back.strumTime, written[i].strumTime);
        EXPECT_EQ(back.sustainLength, written[i].sustainLength);
        // Only the second record was written with the hold piece mark; the others have a sustain
        // of 0 or more.
        EXPECT_EQ(back.holdPiece(), i == 1);
        EXPECT_EQ(back.lane, written[i].lane);
        EXPECT_EQ(back.offset, written[i].offset);
        EXPECT_TRUE(back.playable);
        EXPECT_EQ(rt::Json::stringify(back.toDynamic()), rt::Json::stringify((*stored)[i])) << "written again, the same text";
    }
}

// The loose reading every reader of a replay shares: what a record that is short, not a list
// or holds other values than numbers reads as, and whether a play can be shown from it.
TEST(ReplayNoteReading, RecordsOtherThanFourNumbersReadLoosely) {
    struct Case {
        const char* stored;
        double strumTime, sustainLength;
        rt::Int lane;
        double offset;
        int count;
        // A record is timed when its first position holds a number. To be playable it needs a
        // whole-number lane besides, but no offset.
        bool timed, playable;
    };
    // The count is the number of positions present, at most 4, so five values give 4 and two give
    // 2. Whatever is missing, null or text reads as 0. A lane of 2.5, "2" or 1e10 also reads as 0
    // and makes the record unplayable, since showing it in lane 0 would be wrong. True reads as
    // time 1 but does not count as a time.
    const Case cases[] = {
        {"[1000,-1,2,3.5]", 1000, -1, 2, 3.5, 4, true, true},
        {"[1000,0,3]", 1000, 0, 3, 0, 3, true, true},
        {"[1000,0,3,1,99]", 1000, 0, 3, 1, 4, true, true},
        {"[1000,0]", 1000, 0, 0, 0, 2, true, false},
        {"[]", 0, 0, 0, 0, 0, false, false},
        {"\"x\"", 0, 0, 0, 0, 0, false, false},
        {"[null,null,null,null]", 0, 0, 0, 0, 4, false, false},
        {"[\"1000\",\"-1\",2,1]", 0, 0, 2, 1, 4, false, false},
        {"[1000,0,2.5,1]", 1000, 0, 0, 1, 4, true, false},
        {"[1000,0,\"2\",1]", 1000, 0, 0, 1, 4, true, false},
        {"[1000,0,1e10,1]", 1000, 0, 0, 1, 4, true, false},
        {"[true,0,1,1]", 1, 0, 1, 1, 4, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The cases go through the JSON parser so that the values have the types a real file would
        // give them.
        const ReplayNote note = ReplayNote::fromDynamic(rt::Json::parse(c.stored));
        EXPECT_EQ(note.strumTime, c.strumTime);
        EXPECT_EQ(note.sustainLength, c.sustainLength);
        EXPECT_EQ(note.lane, c.lane);
        EXPECT_EQ(note.offset, c.offset);
        EXPECT_EQ(note.count, c.count);
        EXPECT_EQ(note.timed, c.timed);
        EXPECT_EQ(note.playable, c.playable);
    }
}

// Replays written by other builds among the shared fixtures: every record of four numbers
// reads and writes back to the same text.
TEST(ReplayNoteReading, FixtureReplaysWriteBackTheirRecordsUnchanged) {
    // The folder is named by a build setting. Without it, or without replays in it, the test is
    // skipped, so a run that reports no failure may not have checked any file.
    const fs::path folder = TUNEVALE_FIXTURES_DIR;
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no fixtures folder " << folder;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".veskReplay") files.push_back(entry.path());
    if (files.empty()) GTEST_SKIP() << "no replay files among the fixtures in " << folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reads the record straight from the text, so the fixtures need not be copied into a
        // replays folder.
        const Dynamic record = Replay::readRecord(text);
        auto notes = record.field("songNotes").arr();
        // This ends the whole test, not just the current file, so the files after it are not
        // checked.
        ASSERT_TRUE(notes) << "a replay without note records";
        for (const auto& stored : *notes) {
            auto positions = stored.arr();
            // Records of another shape are passed over because they are read loosely: a missing or
            // odd value turns into 0, and the text written back can differ.
            if (!positions || positions->size() != 4 ||
                !std::all_of(positions->begin(), positions->end(), [](const Dynamic& v) { return v.isNumber(); }))
                continue;
            EXPECT_EQ(rt::Json::stringify(ReplayNote::fromDynamic(stored).toDynamic()), rt::Json::stringify(stored));
        }
    }
}

TEST(ReplayFileName, SongNamesBecomeOneSafeFileNamePiece) {
    struct Case {
        std::string song, expected;
    };
    // Slashes, reserved characters, control characters and invalid bytes each become an
    // underscore, and dots and spaces are trimmed from both ends. So "../../etc/passwd" first
    // gives ".._.._etc_passwd" and then "_.._etc_passwd". A name with nothing left, such as "..",
    // becomes "song". The literal with \xff is split in two because the b of "byte" would
    // otherwise be read as a further hex digit.
    for (const Case& c : {Case{"Tutorial", "Tutorial"}, Case{"Dad Battle", "Dad Battle"}, Case{"../../etc/passwd", "_.._etc_passwd"},
                          Case{"..", "song"}, Case{"", "song"}, Case{"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
                          Case{"tab\there\x01", "tab_here_"}, Case{" .hidden. ", "hidden"}, Case{"Ünïcödé ♪", "Ünïcödé ♪"},
                          Case{"bad\xff"
                               "byte",
                               "bad_byte"}})
        EXPECT_EQ(Replay::safeSongName(c.song), c.expected) << c.song;

    // Long names are cut to the limit, never inside a character.
    std::string notes;
    // One such sign takes three bytes in UTF-8, so the name is 300 bytes long. The limit counts
    // bytes, and a cut length that divides by three means that no sign was split.
    for (int i = 0; i < 100; ++i) notes += "♪";
    std::string cut = Replay::safeSongName(notes);
    EXPECT_LE(cut.size(), Replay::MAX_SONG_NAME);
    EXPECT_EQ(cut.size() % 3, 0u);
    // The fraction of the time is dropped, not rounded: 12.9 gives 12.
    EXPECT_EQ(Replay::fileNameFor("x", 12.9), "replay-x-time12.veskReplay");
}

TEST_F(ReplayFolderTest, ASongNameFromOutsideCannotWriteOutsideTheReplaysFolder) {
    for (const char* name : {"../../escaped", "/tmp/escaped", "..\\escaped", "x/../../escaped"}) {
        PlaySession::SONG = chart(name, 1);
        clockMs += 1;
        auto rep = rt::make<Replay>("na");
        Recording play;
        play.hit(10, 0, 1, 3, "good");
        rep->SaveReplay(play.notes, play.judgements, play.ana);
        // The path must be a bare file name, since it is joined to the replays folder both here
        // and on loading.
        EXPECT_EQ(rep->path.find('/'), std::string::npos) << name;
        EXPECT_TRUE(fs::exists(replays() / rep->path)) << name;
    }
    size_t outside = 0;
    // Counts the files whose direct parent is not the replays folder, so a file in a subfolder of
    // it would count as well.
    for (auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().parent_path() != replays()) ++outside;
    EXPECT_EQ(outside, 0u);
}

TEST_F(ReplayFolderTest, LoadingRefusesNamesThatLeaveTheReplaysFolder) {
    // The file really exists two levels above assets/replays, so "../../outside.veskReplay" would
    // reach it if the name were followed, and the song name would then read "Outside".
    std::ofstream(root / "outside.veskReplay") << R"({"songName":"Outside"})";
    for (const char* name : {"../../outside.veskReplay", "../outside.veskReplay", "..", "sub/../../../outside.veskReplay"}) {
        // Each name has to bring its own failure line; one left from the name before must not
        // count.
        traces.clear();
        auto rep = Replay::LoadReplay(name);
        EXPECT_EQ(rep->replay.field("songName"), Dynamic("No Song Found")) << name;
        EXPECT_TRUE(traced("failed!\n")) << name;
    }
}

TEST_F(ReplayFolderTest, AReplayThatCannotBeWrittenKeepsThePlayAndNamesNoFile) {
    fs::create_directories(root / "assets");
    // With a plain file under the folder's name, neither the folder nor a file below it can be
    // created, whatever rights the test runs with.
    std::ofstream(root / "assets" / "replays") << "a file where the folder should be";
    Recording play;
    play.hit(500, 0, 0, 4, "sick");
    auto rep = rt::make<Replay>("na");
    rep->SaveReplay(play.notes, play.judgements, play.ana);
    EXPECT_EQ(rep->path, "na");
    EXPECT_TRUE(traced("cannot save the replay: "));
    // Unlike after a successful save, nothing was read back, so the replay holds the very list
    // that was recorded.
    EXPECT_EQ(rep->replay.field("songNotes").identity(), play.notes.identity());
    // The song's details are filled in even though the write failed, so the replay in memory is
    // complete.
    EXPECT_EQ(rep->replay.field("songName"), Dynamic("Tutorial"));
}

// The whole road: a play recorded with chords, repeated notes, hold pieces at times that need
// all seventeen digits and a miss sharing a time with a hit, written at the end of the song,
// read back as the results screen's replay key does, and played back note by note.
TEST_F(ReplayFolderTest, AReplayReadBackPlaysBackTheSameJudgements) {
    const double holdStart = 2000.0 + 1.0 / 3.0;        // 2000.3333333333333
    const double holdStep = 123.456789012345678 / 3.0;  // needs 17 digits
    char fifteen[32];
    std::snprintf(fifteen, sizeof fifteen, "%.15g", holdStart + holdStep);
    // Guards the test's own input: if the sum survived 15 digits, a writer that loses precision
    // would still pass. Change the two constants above only with this in mind.
    ASSERT_NE(std::strtod(fifteen, nullptr), holdStart + holdStep) << "the case must need more than 15 digits";

    struct Note {
        double strumTime;
        int lane;
        bool holdPiece;
        double offset;
        const char* judgement;
    };
    const std::vector<Note> notes = {
        {1000, 0, false, -10, "sick"},
        {1000, 2, false, 50, "good"},  // a chord
        {1500, 1, false, 120, "bad"},
        {1500, 1, false, -140, "shit"},  // the same note twice in the chart
        {holdStart, 3, false, 5, "sick"},
        {holdStart + holdStep, 3, true, 6, "sick"},
        {holdStart + 2 * holdStep, 3, true, 7, "good"},
        {3000, 0, false, 166, "miss"},
        {3000, 1, false, -20, "sick"},  // a miss beside a hit of the same time
    };
    Recording play;
    for (const Note& n : notes) {
        // miss() takes no offset and writes 166 itself, so the offset in the table's miss row has
        // to agree with that.
        if (std::string(n.judgement) == "miss")
            play.miss(n.strumTime, n.lane);
        else if (n.holdPiece)
            play.holdPiece(n.strumTime, n.lane, n.offset, n.judgement);
        else
            play.hit(n.strumTime, 0, n.lane, n.offset, n.judgement);
    }
    auto saved = rt::make<Replay>("na");
    saved->SaveReplay(play.notes, play.judgements, play.ana);
    auto rep = Replay::LoadReplay(saved->path);
    ASSERT_EQ(rep->replay.field("songNotes").arr()->size(), notes.size());

    // Playback meets the notes in chart order, which is not the recording order here.
    ReplayPlayback playback(rep->replay);
    // These are indexes into notes. Taking 8 before 7 shows that a hit and a miss at time 3000 are
    // told apart by lane. Entries 2 and 3 share time, lane and kind, so they must come out as
    // recorded: offset 120 first, then -140.
    std::vector<size_t> order = {4, 5, 6, 8, 7, 0, 1, 2, 3};
    for (size_t i : order) {
        const Note& n = notes[i];
        // The time is matched exactly, so a hold piece whose time lost a digit in the file would
        // not be found here.
        auto entry = playback.take(n.strumTime, n.lane, n.holdPiece);
        ASSERT_TRUE(entry) << "note " << i;
        EXPECT_EQ(entry->judgement, n.judgement) << "note " << i;
        EXPECT_EQ(entry->offset, n.offset) << "note " << i;
    }
    EXPECT_EQ(playback.remaining(), 0u);
    EXPECT_FALSE(playback.take(1000, 0, false)) << "an entry is given out once";
}

TEST(ReplayPlayback, EntriesAreMatchedByTimeLaneAndKind) {
    // Nine records and eight judgements, joined by index. The unusable records at 4, 5 and 6 are
    // dropped, but their judgements are not handed on: [500,0,3] at index 7 still gets the eighth
    // judgement, and [600,0,1,2] at index 8 has none.
    Dynamic record = rt::Json::parse(R"({"songNotes":[
        [100,0,1,5],[100,-1,1,6],[200,0,2,166],[300,0,0,1],"junk",[400],[400,0,"x",1],[500,0,3],[600,0,1,2]],
        "songJudgements":["sick","good","miss","bad","sick","sick","sick","shit"]})");
    ReplayPlayback playback(record);
    EXPECT_EQ(playback.remaining(), 6u) << "entries that are not three numbers are left out";

    struct Case {
        double time;
        int lane;
        bool holdPiece;
        bool found;
        double offset;
        const char* judgement;
    };
    // The cases run in order on one playback, so each depends on what the earlier ones took.
    for (const Case& c : {
             Case{100, 1, true, true, 6, "good"},    // the hold piece, though the head was recorded first
             Case{100, 1, true, false, 0, ""},       // given out already
             Case{100, 1, false, true, 5, "sick"},   // the head
             Case{200, 2, true, true, 166, "miss"},  // a miss answers for either kind
             Case{300, 1, false, false, 0, ""},      // wrong lane
             Case{300.0000000001, 0, false, false, 0, ""}, Case{300, 0, false, true, 1, "bad"},
             Case{500, 3, false, true, 0, "shit"},  // no offset recorded: 0; the judgement stays at its index
             Case{600, 1, false, true, 2, ""},      // no judgement recorded
         }) {
        // A failed take uses nothing up: after the wrong lane and the time that is off by a tiny
        // fraction, the entry at 300 is still there for the exact request.
        auto entry = playback.take(c.time, c.lane, c.holdPiece);
        ASSERT_EQ(entry.has_value(), c.found) << c.time << " lane " << c.lane;
        if (!entry) continue;
        EXPECT_EQ(entry->offset, c.offset) << c.time;
        EXPECT_EQ(entry->judgement, c.judgement) << c.time;
    }
}
