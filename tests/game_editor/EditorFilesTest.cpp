// The chart editor's files: a chart saved through the save dialog reads back as the same
// chart; a cancelled, failed or second save is said and loses nothing; the autosave follows
// every placed note and reopens the editor; reloads that cannot be done change nothing.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/FlxG.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/util/FlxSave.h"
#include "platform/net/FileReference.h"
#include "platform/storage/SaveFile.h"
#include "runtime/Failure.h"
#include "source/editor/ChartEdits.h"
#include "source/session/PlaySession.h"
#include "tests/game_editor/EditorFixture.h"

namespace fs = std::filesystem;
using editortest::chart;
using editortest::chartDifferences;
using editortest::EditorGame;
using editortest::Entry;
using editortest::readFile;
using editortest::section;
using zazovu::FlxG;

namespace {

// A chart with something of every kind a chart holds.
rt::Ref<Song> busyChart() {
    // The section differs from its neighbours in length, tempo and flags, and one note has a
    // fractional time, so a value lost or rounded in the file shows up in the comparison.
    auto fast = section({{1600, 6, 150, 2}, {1650.25, 1}}, 32, false);
    fast->changeBPM = true;
    fast->bpm = 300;
    fast->altAnim = true;
    fast->typeOfSection = 1;
    // The bits in present say which members the section states; they are set here together with
    // the fields assigned above.
    fast->present |= Section::BPM | Section::CHANGE_BPM | Section::ALT_ANIM;
    auto plain = section({{0, 0}, {100, 4}});
    plain->sectionNotes[1].count = 3;  // as a chart of three entries a note gives it
    auto song = chart({plain, fast, section({})});
    song->speed = 2.3;
    song->player2 = "wendo";
    return song;
}

}  // namespace

TEST_F(EditorGame, ASavedChartReadsBackAsTheSameChart) {
    fs::create_directories(root / "charts");
    const fs::path target = root / "charts" / "test.json";
    // Stands in for the save dialog: a returned path is the chosen file, and an empty result is a
    // cancelled dialog.
    chooser = [&](const auto&) { return std::optional<std::string>(target.string()); };
    auto song = busyChart();
    auto e = open(song);
    clickCell(3, 2);  // and one note placed in the editor
    e->saveLevel();
    // The save finishes while frames go on, so the file and the message can be checked only after
    // this wait.
    ASSERT_TRUE(waitForSave(e));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, platform::system::FileDialogType::SAVE);
    EXPECT_EQ(fs::path(requests[0].defaultPath).filename(), "test.json");
    EXPECT_EQ(e->messageText->text, "Saved the chart to " + target.string());

    const std::string text = readFile(target);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(text.rfind("{\"song\":", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
    // This works as long as no name in the chart contains a space.
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact";
    auto read = Song::parseJSONshit(text);
    ASSERT_TRUE(read);
    auto expected = chartedit::copyOf(*song);
    // Reading a chart marks its score as valid and the member as present. The chart in the editor
    // lacks both marks, so they are added to the expected copy before comparing.
    expected->validScore = true;
    expected->present |= Song::VALID_SCORE;
    EXPECT_EQ(chartDifferences(*read, *expected), "");
    EXPECT_EQ(read->notes[0]->sectionNotes.back().count, 4) << "a note placed in the editor has all four entries";
}

TEST_F(EditorGame, ACancelledOrFailedSaveIsSaidWritesNothingAndTheNextSaveWorks) {
    fs::create_directories(root / "charts");
    struct Case {
        const char* how;
        std::function<std::optional<std::string>()> answer;
        const char* said;
    };
    // The folder is not created, so opening a file inside it fails.
    const std::string missingFolder = (root / "no such folder" / "test.json").string();
    const Case cases[] = {
        {"cancelled", [] { return std::nullopt; }, "Save cancelled: nothing was written"},
        {"unwritable", [&] { return std::optional<std::string>(missingFolder); }, "Could not save the chart: "},
        {"no dialog", []() -> std::optional<std::string> { rt::fail("no file dialog: there is no desktop session"); },
         "Could not save the chart: no file dialog: there is no desktop session"},
    };
    // One editor serves all cases, which shows that a save that came to nothing does not block
    // later ones.
    auto e = open(busyChart());
    for (const Case& c : cases) {
        // The chooser refers to this case by reference, so the save has to be over before the loop
        // moves on; the wait below sees to that.
        chooser = [&](const auto&) { return c.answer(); };
        e->saveLevel();
        ASSERT_TRUE(waitForSave(e)) << c.how;
        // Only the beginning is compared, because the reason after it can come from the system and
        // differ between machines.
        EXPECT_EQ(e->messageText->text.rfind(c.said, 0), 0u) << c.how << ": " << e->messageText->text;
        // The editor must let go of its file object, since one that is still held makes the next
        // save be refused as already open.
        EXPECT_FALSE(e->_file) << c.how;
        EXPECT_FALSE(fs::exists(missingFolder)) << c.how;
        EXPECT_EQ(editor(), e) << c.how << ": the editor goes on";

        const fs::path good = root / "charts" / (std::string(c.how) + ".json");
        chooser = [&](const auto&) { return std::optional<std::string>(good.string()); };
        e->saveLevel();
        ASSERT_TRUE(waitForSave(e)) << c.how;
        EXPECT_TRUE(fs::exists(good)) << c.how << ": a save after it works";
    }
}

TEST_F(EditorGame, ASecondSaveWhileTheDialogIsOpenIsRefusedAndTheFirstFinishes) {
    fs::create_directories(root / "charts");
    const fs::path target = root / "charts" / "one.json";
    // Atomic because the chooser waits on another thread while this one runs frames and sets the
    // flag.
    std::atomic<bool> answer{false};
    chooser = [&](const auto&) {
        while (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::optional<std::string>(target.string());
    };
    auto e = open(busyChart());
    e->saveLevel();
    frames(5);
    ASSERT_TRUE(e->_file) << "the dialog is open while frames go on";
    // Held to show that the refused save neither replaces nor drops the one in progress.
    auto first = e->_file;
    e->saveLevel();
    EXPECT_EQ(e->messageText->text, "A save dialog is already open");
    EXPECT_EQ(e->_file, first);
    // Has to be set before waiting for the save, as the chooser does not return until then.
    answer = true;
    ASSERT_TRUE(waitForSave(e));
    EXPECT_EQ(requests.size(), 1u) << "one dialog";
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(e->messageText->text, "Saved the chart to " + target.string());
}

TEST_F(EditorGame, ACrashWhileWritingTheChartLeavesTheOldFileWhole) {
    fs::create_directories(root / "charts");
    const fs::path target = root / "charts" / "test.json";
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement.
    std::ofstream(target) << "the old chart";
    chooser = [&](const auto&) { return std::optional<std::string>(target.string()); };
    // Called with the name of each stage of writing. Failing just before the rename stops the save
    // after the new content was prepared but before it takes the old file's place.
    platform::storage::SaveFile::failurePoint = [](const std::string& stage) {
        if (stage == "beforeRename") rt::fail("the machine stopped");
    };
    auto e = open(busyChart());
    e->saveLevel();
    // The result is stored and asserted later: a failed ASSERT returns at once and would leave the
    // static failure point set for the following tests.
    const bool answered = waitForSave(e);
    platform::storage::SaveFile::failurePoint = nullptr;
    ASSERT_TRUE(answered);
    EXPECT_EQ(readFile(target), "the old chart");
    EXPECT_EQ(e->messageText->text.rfind("Could not save the chart: ", 0), 0u) << e->messageText->text;
}

TEST_F(EditorGame, TheOfferedNameIsTheSongsOwnFileNameAsItIs) {
    struct Case {
        const char* song;
        const char* offered;
    };
    // The name is put in lower case and a leading path is dropped, so "../../Evil" offers
    // evil.json. Quotes, semicolons and spaces stay as typed.
    for (const Case& c : {Case{"Test", "test.json"}, Case{"a\";rm -rf x;\"", "a\";rm -rf x;\".json"}, Case{"../../Evil", "evil.json"}}) {
        // The fixture collects requests across the loop, and each case expects exactly one.
        requests.clear();
        auto song = busyChart();
        auto e = open(song);
        e->typingShit->set_text(c.song);
        // Gives the editor a frame to take over the typed name before the save asks for it.
        frames(1);
        e->saveLevel();
        ASSERT_TRUE(waitForSave(e)) << c.song;
        ASSERT_EQ(requests.size(), 1u) << c.song;
        EXPECT_EQ(fs::path(requests[0].defaultPath).filename().string(), c.offered) << c.song;
    }
}

TEST_F(EditorGame, EveryPlacedNoteIsAutosavedAndLoadAutosaveReopensOnIt) {
    auto song = busyChart();
    auto e = open(song);
    clickCell(2, 5);
    // A copy and not a reference, because the second click below removes the note from the list.
    const SongNote placed = song->notes[0]->sectionNotes.back();
    const fs::path file = root / "save" / "lanternfoxy99" / "tunevale.sol";
    ASSERT_TRUE(fs::exists(file)) << "written to disk at once";
    EXPECT_NE(readFile(file).find("autosave"), std::string::npos);
    clickCell(2, 5);  // deleted: the autosave keeps the chart as it was with the note
    // Confirms that the chart in memory no longer has the note, so finding it after the reload
    // proves that it came from the autosave.
    ASSERT_EQ(std::count(song->notes[0]->sectionNotes.begin(), song->notes[0]->sectionNotes.end(), placed), 0);

    e->loadAutosave();
    auto reopened = settled();
    ASSERT_TRUE(reopened);
    ASSERT_NE(reopened, e) << "a new editor";
    // The editor and the play session must share one chart object, or edits would not reach the
    // game that is played from it.
    EXPECT_EQ(reopened->_song, PlaySession::SONG);
    const auto& notes = reopened->_song->notes[0]->sectionNotes;
    EXPECT_EQ(std::count(notes.begin(), notes.end(), placed), 1);
    EXPECT_TRUE(reopened->_song->validScore);
}

TEST_F(EditorGame, AReloadThatCannotBeDoneIsSaidAndChangesNothing) {
    struct Case {
        const char* how;
        std::function<void(ChartingState&)> act;
        const char* said;
    };
    const Case cases[] = {
        {"no autosave", [](ChartingState& e) { e.loadAutosave(); }, "There is no autosave to load"},
        {"autosave not JSON",
         [](ChartingState& e) {
             // Text that breaks off as JSON: after the brace a quoted member name must follow,
             // hence the complaint about column 2.
             FlxG::save->data.rec()->set("autosave", rt::Dynamic(std::string("{notes")));
             e.loadAutosave();
         },
         "The autosave cannot be loaded: a member name is missing at line 1, column 2"},
        {"autosave without a chart",
         [](ChartingState& e) {
             // Valid JSON this time, so the parser accepts it and the missing "song" record is
             // what stops the load.
             FlxG::save->data.rec()->set("autosave", rt::Dynamic(std::string("{\"x\":1}")));
             e.loadAutosave();
         },
         "The autosave cannot be loaded: no \"song\" record"},
        {"no chart file", [](ChartingState& e) { e.loadJson("nosuchsong"); }, "cannot load chart"},
        {"climbing name", [](ChartingState& e) { e.loadJson("../test"); },
         "\"../test\" is not a song name the editor can load a chart for"},
        {"folder in the name", [](ChartingState& e) { e.loadJson("data/test"); }, "\"data/test\" is not a song name"},
        {"audio of a climbing name", [](ChartingState& e) { e.loadSong("../../songs/test"); }, "\"../../songs/test\" is not a song name"},
    };
    for (const Case& c : cases) {
        // The save data outlives a single editor, so an autosave left by an earlier case or test
        // is cleared first.
        FlxG::save->data.rec()->set("autosave", rt::Dynamic());
        auto song = busyChart();
        auto before = chartedit::copyOf(*song);
        auto e = open(song);
        c.act(*e);
        // Frames are run so that a change of state, had one been asked for, would have taken place
        // before the checks.
        frames(2);
        EXPECT_EQ(e->messageText->text.rfind(c.said, 0), 0u) << c.how << ": " << e->messageText->text;
        EXPECT_EQ(editor(), e) << c.how << ": still the same editor";
        EXPECT_FALSE(requested()) << c.how;
        // Compares the object itself: even an equal chart loaded in its place would count as a
        // change.
        EXPECT_EQ(PlaySession::SONG, song) << c.how;
        EXPECT_EQ(chartDifferences(*song, *before), "") << c.how;
    }
}

TEST_F(EditorGame, ReloadJsonOpensTheChartFileOfTheTypedName) {
    auto e = open(busyChart());
    // Typed with a capital although the chart is read under "test" below, so the reload must
    // convert the name.
    e->typingShit->set_text("Test");
    frames(1);
    clickOn("Song", button("Reload JSON"));
    auto reopened = settled();
    ASSERT_TRUE(reopened);
    ASSERT_NE(reopened, e);
    auto fromFile = Song::loadFromJson("test", "test");
    ASSERT_TRUE(fromFile);
    // The reopened chart has to equal the file as loaded directly, with nothing left of the busy
    // chart that was open before.
    EXPECT_EQ(chartDifferences(*reopened->_song, *fromFile), "");
}

TEST_F(EditorGame, AnAutosaveThatCannotBeWrittenIsSaid) {
    auto e = open(busyChart());
    // The save file's place is taken by a folder: nothing can be written there.
    const fs::path file = root / "save" / "lanternfoxy99" / "tunevale.sol";
    fs::remove_all(file);
    // The inner folder keeps the one at the save path from being empty, so it cannot simply be
    // removed as an empty folder to make room.
    fs::create_directories(file / "in the way");
    // Places a note, since this cell is free in section 0, and that sets off the autosave.
    clickCell(1, 1);
    EXPECT_EQ(e->messageText->text, "Could not write the autosave to the save file");
}
