// The chart editor used as a player uses it, from a song in free play: CONTROL opens the editor,
// an input script places notes on the grid with the mouse, gives a section a tempo of its own,
// copies a section, saves the chart through the save dialog (answered by the test) over the
// song's chart file and reloads it from there; ENTER then plays the result to the results
// screen. Labelled "play": the song is played through.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/FlxCamera.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/math/FlxPoint.h"
#include "platform/app/InputScript.h"
#include "platform/events/MouseEvent.h"
#include "platform/system/FileDialog.h"
#include "platform/ui/KeyTable.h"
#include "source/controls/PlayerSettings.h"
#include "source/editor/ChartEdits.h"
#include "source/editor/ChartTiming.h"
#include "source/editor/ChartingState.h"
#include "source/session/PlaySession.h"
#include "tests/play/GameDriver.h"
#include "tests/support/ChartDifferences.h"

namespace fs = std::filesystem;

namespace {

SongNote entry(double time, rt::Int lane, double sustain = 0) {
    SongNote n;
    n.strumTime = time;
    n.lane = lane;
    n.sustainLength = sustain;
    n.count = 4;
    return n;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the player does in the editor, in the input script's own form (stage pixels; frames
// counted from the script's start, once the editor shows). The grid's top-left cell of the shown section
// is at (320, 358) on the screen, a cell 40 pixels; the tab box's tabs are at y 30, "Section"
// at x 827 and "Song" at x 902.
const char* const kEditing = R"(# section 1 (the opponent's): four notes on the player's side, one held two steps
10 press RIGHT
20 mousemove 500 378
21 mousedown 500 378
22 mouseup 500 378
30 mousemove 580 538
31 mousedown 580 538
32 mouseup 580 538
40 mousemove 540 698
41 mousedown 540 698
42 mouseup 540 698
50 press E
51 press E
60 mousemove 620 458
61 mousedown 620 458
62 mouseup 620 458
# its tempo: "Change BPM" ticked, then the tempo stepper's plus twice (150 to 152)
70 mousemove 827 30
71 mousedown 827 30
72 mouseup 827 30
80 mousemove 658 106
81 mousedown 658 106
82 mouseup 658 106
90 mousemove 683 124
91 mousedown 683 124
92 mouseup 683 124
95 mousedown 683 124
96 mouseup 683 124
# section 3 gets section 1's notes: "sections back" up to 2, then "Copy last section"
110 press RIGHT
111 press RIGHT
120 mousemove 783 176
121 mousedown 783 176
122 mouseup 783 176
125 mousemove 700 178
126 mousedown 700 178
127 mouseup 700 178
# the song tab's "Save"
130 mousemove 902 30
131 mousedown 902 30
132 mouseup 902 30
140 mousemove 790 56
141 mousedown 790 56
142 mouseup 790 56
)";

const char* const kReload = R"(1 mousemove 880 86
2 mousedown 880 86
3 mouseup 880 86
)";

struct EditorRun : wholegame::Game {
    fs::path chartFile;

    void SetUp() override {
        wholegame::Game::SetUp();
        if (IsSkipped()) return;
        // The game as the program places it, so the mouse hears the stage, with the toolkit's
        // pictures behind the game's libraries.
        harness.reset();
        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass(),
                                                            enginegame::GameHarness::Setup{.framerate = 120, .insideRoot = true});
        step(1);
        // The game's own save, as the title screen binds it (the editor binds it again).
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind("tunevale", std::string("lanternfoxy99"));
        PlayerSettings::init();
        zazovu::embedded::EmbeddedLibrary::install();
        setting("scoreScreen", true);
        setting("frames", 10);
        setting("scrollSpeed", 1);
        chartFile = work / "assets" / "data" / "test" / "test.json";
        platform::system::FileDialog::setChooser(
            [this](const platform::system::FileDialog::Request&) { return std::optional(chartFile.string()); });
    }
    void TearDown() override {
        platform::system::FileDialog::setChooser(nullptr);
        ChartingState::lastSection = 0;
        wholegame::Game::TearDown();
    }

    // Plays the script's actions on the stage, one frame at a time, for `frames` frames.
    void play(const platform::app::InputScript& script, int frames) {
        bool shift = false;
        for (int frame = 1; frame <= frames; ++frame) {
            for (auto& action : script.actionsAt(frame)) {
                using Kind = platform::app::ScriptedAction::Kind;
                switch (action.kind) {
                    case Kind::KeyDown:
                    case Kind::KeyUp: {
                        bool down = action.kind == Kind::KeyDown;
                        if (action.key.keyCode == 16) shift = down;
                        rt::Int charCode = platform::ui::KeyTable::charCodeFor(action.key, shift, false);
                        harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(down ? "keyDown" : "keyUp", true, false,
                                                                                                charCode, action.key.keyCode));
                        break;
                    }
                    case Kind::MouseMove:
                    case Kind::MouseDown:
                    case Kind::MouseUp: {
                        harness->stage->setMousePosition(action.a, action.b);
                        const char* type = action.kind == Kind::MouseMove   ? platform::events::MouseEvent::MOUSE_MOVE
                                           : action.kind == Kind::MouseDown ? platform::events::MouseEvent::MOUSE_DOWN
                                                                            : platform::events::MouseEvent::MOUSE_UP;
                        harness->stage->dispatchEvent(rt::make<platform::events::MouseEvent>(type));
                        break;
                    }
                    default:
                        break;
                }
            }
            step(1);
        }
    }
};

rt::Ref<ChartingState> shownEditor() {
    auto e = rt::cast<ChartingState>(zazovu::FlxG::get_state());
    if (!e || rt::cast<zazovu::effects::transition::Transition>(e->subState)) return nullptr;
    return e;
}

}  // namespace

TEST_F(EditorRun, NotesPlacedATempoChangedASectionCopiedSavedReloadedAndPlayedToTheResults) {
    auto play = start(Song::loadFromJson("test", "test"));
    ASSERT_TRUE(play);
    step(120);
    press(17);  // CONTROL
    ASSERT_TRUE(waitFor([] { return bool(shownEditor()); })) << "CONTROL opens the editor";
    auto editor = shownEditor();
    ASSERT_EQ(editor->_song, PlaySession::SONG) << "on the song being played";
    step(30);  // the camera settles on the strum line
    auto& camera = *zazovu::FlxG::camera;
    ASSERT_NEAR(editor->gridBG->x - camera.scroll->x, 320, 2) << "where the script clicks";
    ASSERT_NEAR(editor->gridBG->y - camera.scroll->y, 358, 2);

    const auto before = chartedit::copyOf(*editor->_song);
    this->play(platform::app::InputScript::parse(kEditing, "editing"), 160);
    ASSERT_TRUE(waitFor([&] { return !editor->_file; }, 600)) << "the save dialog answers";
    EXPECT_EQ(editor->messageText->text, "Saved the chart to " + chartFile.string());

    // What the script did to the chart.
    const Song& edited = *editor->_song;
    ASSERT_EQ(edited.notes.size(), before->notes.size());
    auto& section1 = edited.notes[1]->sectionNotes;
    ASSERT_EQ(section1.size(), before->notes[1]->sectionNotes.size() + 4);
    std::vector<SongNote> placed(section1.end() - 4, section1.end());
    const double start1 = 1600;
    EXPECT_EQ(placed[0], entry(start1 + 0 * 100, 4));
    EXPECT_EQ(placed[1], entry(start1 + 4 * 100, 6));
    EXPECT_EQ(placed[2], entry(start1 + 8 * 100, 5, 200));
    EXPECT_EQ(placed[3], entry(start1 + 2 * 100, 7));
    EXPECT_TRUE(edited.notes[1]->changeBPM);
    EXPECT_EQ(edited.notes[1]->bpm, 152);
    // Section 2 runs at the new tempo too, so section 3 starts two 152-BPM sections after 1.
    auto& section3 = edited.notes[3]->sectionNotes;
    ASSERT_EQ(section3.size(), before->notes[3]->sectionNotes.size() + section1.size());
    const double offset = charttiming::sectionStart(edited, 3) - charttiming::sectionStart(edited, 1);
    EXPECT_NEAR(offset, 2 * 16 * 60000.0 / 152 / 4, 1e-9);
    EXPECT_DOUBLE_EQ(section3.back().strumTime, section1.back().strumTime + offset);
    EXPECT_EQ(section3.back().lane, 7);

    // The file holds the chart, and reloading it opens an editor on the same chart.
    auto saved = Song::parseJSONshit(readText(chartFile));
    ASSERT_TRUE(saved);
    auto expected = chartedit::copyOf(edited);
    expected->validScore = true;
    expected->present |= Song::VALID_SCORE;
    EXPECT_EQ(testsupport::chartDifferences(*saved, *expected), "");
    this->play(platform::app::InputScript::parse(kReload, "reload"), 5);
    ASSERT_TRUE(waitFor([&] { return shownEditor() && shownEditor() != editor; })) << "Reload JSON opens a new editor";
    auto reloaded = shownEditor();
    EXPECT_EQ(testsupport::chartDifferences(*reloaded->_song, *expected), "");

    // ENTER plays it: the notes placed are pressed, and the results follow the song.
    step(10);
    press(wholegame::keys::ENTER);
    ASSERT_TRUE(waitFor([&] { return playScreenAfter(play.get()) != nullptr; })) << "ENTER starts the song";
    auto edit = playScreenAfter(play.get());
    EXPECT_EQ(testsupport::chartDifferences(*PlaySession::SONG, *expected), "");
    wholegame::Played out = playThrough(edit);
    ASSERT_TRUE(out.finished);
    EXPECT_TRUE(out.resultsFollowed) << "the results screen follows the song";
    EXPECT_GT(out.score, 0);
    EXPECT_EQ(out.misses, 0) << "every note pressed on time, the placed ones too";
}
