// The chart editor's screen: what it shows, the notes placed and taken away with the mouse and
// the keys, the tabs, section timing, following the song and leaving for the play screen.
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUITypedButton.h"
#include "runtime/Json.h"
#include "source/characters/HealthIcon.h"
#include "source/editor/ChartEdits.h"
#include "source/play/Note.h"
#include "source/session/PlaySession.h"
#include "tests/game_editor/EditorFixture.h"

using editortest::chart;
using editortest::EditorGame;
using editortest::Entry;
using editortest::section;
namespace key = editortest::key;
using zazovu::FlxG;

namespace {

// Returns the names in the order the box holds its tabs, which the caller compares as it stands; a
// tab without a name gives an empty string instead of being dropped, so the count still shows.
std::vector<std::string> tabNames(const ChartingState& e) {
    std::vector<std::string> names;
    for (auto& tab : *e.UI_box->_tabs) names.push_back(tab->name.value_or(""));
    return names;
}

}  // namespace

// The chart helper gives 150 BPM, so a beat lasts 400 ms, a step 100 ms and a section of 16 steps
// 1600 ms. The times in the tests below build on these numbers.
TEST_F(EditorGame, OpensOnThePlayedChartAsItIsLaidOut) {
    auto song = chart({section({}), section({}), section({})});
    auto e = open(song);
    ASSERT_TRUE(e);
    // Compares the references, not the contents: edits must land in the very chart the play screen
    // holds.
    EXPECT_EQ(e->_song, song) << "the play screen's chart itself";
    EXPECT_EQ(song->notes.size(), 3u) << "no section is added to a chart that has some";
    EXPECT_DOUBLE_EQ(e->gridBG->x, 0);
    EXPECT_DOUBLE_EQ(e->gridBG->y, 0);
    // 8 lanes of 40 pixels make 320, 16 steps of 40 make 640. The black line at 160 parts the
    // first four lanes from the last four, and the right icon starts there.
    EXPECT_DOUBLE_EQ(e->gridBG->get_width(), 320);
    EXPECT_DOUBLE_EQ(e->gridBG->get_height(), 640);
    EXPECT_DOUBLE_EQ(e->gridBlackLine->x, 160);
    EXPECT_DOUBLE_EQ(e->leftIcon->y, -100);
    EXPECT_DOUBLE_EQ(e->rightIcon->x, 160);
    EXPECT_DOUBLE_EQ(e->UI_box->x, 640);
    EXPECT_DOUBLE_EQ(e->UI_box->y, 20);
    EXPECT_EQ(tabNames(*e), (std::vector<std::string>{"Assets", "Note", "Section", "Song"})) << "the toolkit's name order";
    EXPECT_EQ(e->UI_box->get_selected_tab_id(), "Song");

    // Opened again (as a reload does), the chart still has its three sections.
    zazovu::FlxG::switchState(rt::make<ChartingState>());
    // The first editor's state is replaced by a new one, so the old reference must not be used for
    // checks after the switch.
    e = settled();
    EXPECT_EQ(song->notes.size(), 3u);

    // A chart without sections gets one: 16 steps, empty, the player's, at the song's tempo.
    auto empty = chart({}, 120);
    e = open(empty);
    ASSERT_EQ(empty->notes.size(), 1u);
    EXPECT_EQ(empty->notes[0]->lengthInSteps, 16);
    EXPECT_TRUE(empty->notes[0]->mustHitSection);
    EXPECT_FALSE(empty->notes[0]->altAnim);
    // 120 differs from the helper's default of 150, so a section made with a fixed tempo would be
    // noticed.
    EXPECT_EQ(empty->notes[0]->bpm, 120);
}

// By name the editor hands out each section's notes as the chart file holds them; a section
// read from a file that gave it none has null there, not an empty list.
TEST_F(EditorGame, GetNotesGivesEachSectionsNotesAsTheChartFileHoldsThem) {
    // This entry has only three values, and three must come out again: no fourth is filled in. The
    // helper's note, whose count is 4, comes out with all four.
    auto given = Section::fromDynamic(rt::Json::parse(R"({"lengthInSteps":16,"sectionNotes":[[250,5,0]]})"));
    auto bare = Section::fromDynamic(rt::Json::parse(R"({"lengthInSteps":16,"mustHitSection":false})"));
    auto e = open(chart({section({{100, 1, 50, 2}}), section({}), given, bare}));
    ASSERT_TRUE(e);
    // All four sections are compared at once: the shown one, an empty one that stays [], the
    // three-value entry, and the section without a list, which stays null.
    EXPECT_EQ(rt::Json::stringify(rt::Dynamic(e->getNotes())), "[[[100,1,50,2]],[],[[250,5,0]],null]");
}

TEST_F(EditorGame, TabWidgetsStandWhereTheirTabsPutThemAndTheMessageLineIsClearOfTheGrid) {
    auto e = open(chart({section({}), section({})}));
    // A widget's position counts from the screen's corner, so its group's position is taken off to
    // get the place within the tab. If no group has the tab's name the answer is (-1, -1), which
    // matches no expected place.
    auto inGroup = [&](const char* tab, const rt::Ref<zazovu::FlxSprite>& w) {
        for (auto& group : *e->UI_box->_tab_groups)
            if (group->name == std::string(tab)) return std::pair{w->x - group->x, w->y - group->y};
        return std::pair{-1.0, -1.0};
    };
    auto apply = button("Apply Data");
    ASSERT_TRUE(apply);
    EXPECT_EQ(inGroup("Note", apply), (std::pair{100.0, 10.0}));
    auto altAnim = widget<zazovu::ui::FlxUICheckBox>([](zazovu::ui::FlxUICheckBox& b) { return b.get_text() == "Alternate Animation"; });
    ASSERT_TRUE(altAnim);
    EXPECT_EQ(inGroup("Section", altAnim), (std::pair{10.0, 400.0}));

    // The grid as the screen shows it, through the camera that follows the strum line.
    frames(2);
    // Read only after the frames above, since the scroll changes as the camera moves to what it
    // follows.
    auto& camera = *zazovu::FlxG::camera;
    // World position minus scroll gives the screen position, the same sum mouseAtWorld uses. The
    // message's own x is compared without it, as a place on the screen.
    const double gridLeft = e->gridBG->x - camera.scroll->x, gridRight = gridLeft + e->gridBG->get_width();
    // Long enough to take two lines, so that the height checked below is that of a wrapped
    // message.
    e->say("A long message that wraps onto a second line, as the save messages with their paths do");
    frames(1);
    const double messageLeft = e->messageText->x, messageRight = messageLeft + e->messageText->get_width();
    // No overlap means the message ends before the grid's left edge or starts after its right
    // edge; either side will do.
    EXPECT_TRUE(messageRight <= gridLeft || messageLeft >= gridRight)
        << "message " << messageLeft << ".." << messageRight << ", grid " << gridLeft << ".." << gridRight;
    EXPECT_LE(e->messageText->y + e->messageText->get_height(), zazovu::FlxG::height) << "the message fits on the screen";
    EXPECT_GE(e->messageText->y, e->UI_box->y + e->UI_box->get_height()) << "under the tab box";
}

TEST_F(EditorGame, WithoutAChartTheEditorOpensOnItsOwnTestChart) {
    auto e = open(nullptr);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->_song->song, "Test");
    EXPECT_EQ(e->_song->bpm, 150);
    ASSERT_EQ(e->_song->notes.size(), 1u);
    // Lane 2, row 1 is clicked at its centre, 100 pixels right and 60 down from the grid's corner.
    clickCell(2, 1);
    ASSERT_EQ(e->_song->notes[0]->sectionNotes.size(), 1u) << "notes are drawn in the normal style";
    EXPECT_EQ(e->curRenderedNotes->length, 1);
}

TEST_F(EditorGame, AClickOnACellAddsTheNoteUnderItOfTheTypeTheHeldKeyGives) {
    struct Case {
        const char* how;
        std::vector<rt::Int> held;
        rt::Int type;
    };
    // Each case opens a new chart, so notes of an earlier case cannot be counted in a later one.
    for (const Case& c :
         {Case{"plain", {}, 0}, Case{"ONE", {key::ONE}, 1}, Case{"ALT", {key::ALT}, 2}, Case{"CONTROL", {key::CONTROL}, 3}}) {
        auto song = chart({section({}), section({})});
        auto e = open(song);
        // Section 1 is used because its start is not zero: a time stored without the section's
        // start would be 300 instead of 1900.
        e->changeSection(1);
        frames(2);
        // ONE is also a note key: held for the click, it first adds a note at the strum line.
        clickCell(5, 3, c.held);
        auto& notes = song->notes[1]->sectionNotes;
        // Found by lane and not by position, because in the ONE case the list also holds the note
        // the key added, in lane 0.
        auto clicked = std::find_if(notes.begin(), notes.end(), [](const SongNote& n) { return n.lane == 5; });
        ASSERT_NE(clicked, notes.end()) << c.how;
        EXPECT_EQ(*clicked, editortest::note({1600 + 3 * 100, 5, 0, c.type})) << c.how << ": section 1 starts at 1600 ms, a step is 100";
        ASSERT_TRUE(e->curSelectedNote) << c.how;
        // The selection is a place in the chart, a section and an index, so it must point at the
        // entry just found.
        EXPECT_EQ(e->curSelectedNote->index, size_t(clicked - notes.begin())) << c.how;
        // Every placed note is in the autosave at once.
        auto saved = Song::parseJSONshit(FlxG::save->data.field("autosave").str());
        ASSERT_TRUE(saved) << c.how;
        // Compares the whole list, so in the ONE case the note added by the key must be saved too.
        EXPECT_EQ(saved->notes[1]->sectionNotes, notes) << c.how;
    }
}

TEST_F(EditorGame, AClickDeletesExactlyTheNoteUnderItAndUndoPutsBackExactlyThat) {
    // Lanes 1 and 5 are the same arrow on the two halves, and both notes start at 0 ms. Only the
    // full lane number tells them apart.
    auto song = chart({section({{0, 1, 0, 0}, {0, 5, 250, 2}, {400, 3}})});
    auto e = open(song);
    clickCell(5, 0);
    // A reference into the chart, so each later check sees the list as the latest edit left it.
    auto& notes = song->notes[0]->sectionNotes;
    ASSERT_EQ(notes.size(), 2u) << "only the right half's note: the left one of the same time and colour stays";
    EXPECT_EQ(notes[0].lane, 1);
    EXPECT_EQ(notes[1].lane, 3);

    tap(key::Z, {key::CONTROL});
    ASSERT_EQ(notes.size(), 3u);
    // Index 1 is where the note stood between the other two; an undo that appended it would leave
    // it at index 2.
    EXPECT_EQ(notes[1], editortest::note({0, 5, 250, 2})) << "back on its half, with its sustain and type, where it was";

    // Add X, then delete Y: undo brings Y back and leaves X.
    clickCell(6, 10);
    ASSERT_EQ(notes.size(), 4u);
    // Copied, because the deletion and the undo that follow shift or move the entries of the list.
    const SongNote x = notes.back();
    // Row 4 at 100 ms a step is 400 ms, the time of the lane 3 note given at the start.
    clickCell(3, 4);
    ASSERT_EQ(notes.size(), 3u);
    // One undo takes back one edit, the latest. Had it taken back the addition instead, x would be
    // missing below.
    tap(key::Z, {key::CONTROL});
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_NE(std::find(notes.begin(), notes.end(), x), notes.end()) << "the note added first is still there";
    EXPECT_NE(std::find(notes.begin(), notes.end(), editortest::note({400, 3})), notes.end()) << "the deleted note is back";
}

// By name the selected note is its entry: written, it selects the chart's equal entry.
TEST_F(EditorGame, TheSelectedNoteIsItsEntryByName) {
    auto song = chart({section({{0, 1, 0, 0}}), section({{1600, 5, 250, 2}, {1700, 3}})});
    auto e = open(song);
    // Nothing is selected when the editor opens, and by name that reads as null.
    EXPECT_TRUE(e->getFieldByName("curSelectedNote").isNull());
    e->setFieldByName("curSelectedNote", editortest::note({1600, 5, 250, 2}).toDynamic());
    ASSERT_TRUE(e->curSelectedNote) << "found beyond the shown section";
    // Section 1, entry 0: the search covers the whole chart although section 0 is shown.
    EXPECT_EQ(*e->curSelectedNote, (ChartingState::NotePlace{1, 0}));
    EXPECT_EQ(rt::Json::stringify(e->getFieldByName("curSelectedNote")), "[1600,5,250,2]");
    // Time and lane match an entry, but sustain and type are 0 instead of 250 and 2. All the
    // values must agree, and a failed search also drops the earlier selection.
    e->setFieldByName("curSelectedNote", editortest::note({1600, 5}).toDynamic());
    EXPECT_FALSE(e->curSelectedNote) << "an entry the chart does not hold selects nothing";
    // Selects a note that does exist first, so that the null written next has something to clear.
    e->setFieldByName("curSelectedNote", editortest::note({1700, 3}).toDynamic());
    e->setFieldByName("curSelectedNote", rt::Dynamic());
    EXPECT_FALSE(e->curSelectedNote);
}

TEST_F(EditorGame, NoteKeysTakeAwayOnlyTheirOwnLaneOnTheStrumLineElseAddThere) {
    // Both notes lie at 0 ms, where the strum line stands, and lanes 0 and 4 are the same arrow on
    // different halves. A key that looked at the arrow alone would take both.
    auto song = chart({section({{0, 0}, {0, 4}})});
    auto e = open(song);
    auto& notes = song->notes[0]->sectionNotes;
    tap(53);  // FIVE: lane 4
    ASSERT_EQ(notes.size(), 1u) << "the right half's note goes, and nothing is added";
    EXPECT_EQ(notes[0].lane, 0);
    tap(53);
    ASSERT_EQ(notes.size(), 2u) << "with no note of its lane there, the key adds one";
    EXPECT_EQ(notes[1].lane, 4);
    // A note placed by key carries all four values, like one written by the note helper.
    EXPECT_EQ(notes[1].count, 4);
    tap(key::ONE);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].lane, 4);
}

TEST_F(EditorGame, ShortcutsWaitWhileATextFieldHasTheKeyboard) {
    auto song = chart({section({}), section({})});
    auto e = open(song);
    // Focus is set directly, without a click, so the tab and the section stay as they were on
    // opening.
    e->typingShit->set_hasFocus(true);
    const std::string tab = e->UI_box->get_selected_tab_id();
    // Digits, a letter, the arrow, TAB, SPACE and ENTER each go through one press and release; 56
    // is the digit 8.
    for (rt::Int code : {key::ONE, rt::Int(56), key::TAB, key::E, key::RIGHT, key::SPACE, key::ENTER}) tap(code);
    EXPECT_TRUE(song->notes[0]->sectionNotes.empty()) << "digits are typed, not placed";
    EXPECT_EQ(e->UI_box->get_selected_tab_id(), tab);
    EXPECT_EQ(e->curSection, 0);
    EXPECT_EQ(editor(), e) << "ENTER stays in the editor";
    EXPECT_FALSE(requested());
    // Compared with whatever the field now holds, so the check does not depend on which of the
    // keys it takes as text.
    EXPECT_EQ(e->_song->song, e->typingShit->text) << "the name follows the field";
    e->typingShit->set_hasFocus(false);
    // The same key works again once the focus is gone, which shows that the shortcuts were held
    // back only by the field.
    tap(key::TAB);
    EXPECT_EQ(e->UI_box->get_selected_tab_id(), "Section");
}

TEST_F(EditorGame, TabGoesThroughSongSectionAndNoteOnly) {
    auto e = open(chart({section({})}));
    std::vector<std::string> seen;
    // Four presses from the Song tab go once round the three tabs and one step further, which
    // shows the wrap.
    for (int i = 0; i < 4; ++i) {
        tap(key::TAB);
        seen.push_back(e->UI_box->get_selected_tab_id());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Section", "Note", "Song", "Section"}));
    tap(key::TAB, {key::SHIFT});
    EXPECT_EQ(e->UI_box->get_selected_tab_id(), "Song");
    // Going back wraps as well: before Song, the first of the three, comes Note, the last.
    tap(key::TAB, {key::SHIFT});
    EXPECT_EQ(e->UI_box->get_selected_tab_id(), "Note");
    e->UI_box->set_selected_tab_id("Assets");
    tap(key::TAB);
    EXPECT_EQ(e->UI_box->get_selected_tab_id(), "Song") << "from the clicked Assets tab, TAB goes to the first of its three";
}

TEST_F(EditorGame, SectionsOfAnyLengthAreTimedAndDrawnByTheirOwnStepsAndTempo) {
    auto fast = section({{2600, 2}}, 32);
    // The section's own tempo counts only with this flag set. At 300 BPM a step is 50 ms, so its
    // 32 steps last 1600 ms, from 1600 to 3200.
    fast->changeBPM = true;
    fast->bpm = 300;
    auto song = chart({section({}), fast, section({})});
    auto e = open(song);
    auto music = FlxG::sound->music;
    ASSERT_TRUE(music);
    tap(key::RIGHT);
    EXPECT_EQ(e->curSection, 1);
    // An exact comparison is possible because the song is not playing: the time stays put over the
    // frames that tap runs.
    EXPECT_DOUBLE_EQ(music->get_time(), 1600);
    EXPECT_DOUBLE_EQ(e->gridBG->get_height(), 1280) << "one cell a step";
    ASSERT_EQ(e->curRenderedNotes->length, 1);
    // 2600 - 1600 = 1000 ms into the section, divided by 50 ms, is row 20. Counted at the song's
    // 100 ms a step it would be row 10.
    EXPECT_DOUBLE_EQ((*e->curRenderedNotes->members)[0]->y, 20 * 40) << "2600 ms is step 20 of the section at 50 ms a step";
    clickCell(6, 24);
    // Row 24 gives 2800 ms, by the same step length that drawing uses, so a note appears in the
    // cell that was clicked.
    EXPECT_EQ(fast->sectionNotes.back(), editortest::note({1600 + 24 * 50, 6})) << "a click stores the time it is drawn at";
    tap(key::RIGHT);
    EXPECT_EQ(e->curSection, 2);
    EXPECT_DOUBLE_EQ(music->get_time(), 1600 + 32 * 50);
    // With SHIFT the arrows move four sections at a time; 2 - 4 is below zero, and the move is
    // refused instead of stopping at section 0.
    tap(key::LEFT, {key::SHIFT});
    EXPECT_EQ(e->curSection, 2) << "four back from 2 is no section";
    e->changeSection(0);
    tap(key::LEFT);
    EXPECT_EQ(e->curSection, 0);
}

TEST_F(EditorGame, PlaybackMovesOnAtTheSectionsRealEnd) {
    // Two sections of 8 steps at 100 ms end at 800 and 1600 ms, so a fixed length of 16 steps
    // would fail here.
    auto song = chart({section({}, 8), section({}, 8)});
    auto e = open(song);
    auto music = FlxG::sound->music;
    // 10 ms before the end, to show that the section does not change early.
    music->set_time(790);
    frames(1);
    EXPECT_EQ(e->curSection, 0);
    music->set_time(805);
    frames(1);
    EXPECT_EQ(e->curSection, 1) << "an 8-step section ends at 800 ms";
    // Choosing a section with the arrow keys seeks to its start, here 800; following playback must
    // leave the time alone or the song would jump back.
    EXPECT_DOUBLE_EQ(music->get_time(), 805) << "following does not move the audio";
    music->set_time(1610);
    frames(1);
    EXPECT_EQ(e->curSection, 2);
    ASSERT_EQ(song->notes.size(), 3u) << "past the last section a new one is made";
    // The new section has the usual 16 steps and does not copy the 8 of the one before.
    EXPECT_EQ(song->notes[2]->lengthInSteps, 16);
}

TEST_F(EditorGame, TheWheelSeeksOneStepThroughTheTempoChanges) {
    auto fast = section({});
    fast->changeBPM = true;
    fast->bpm = 300;
    auto song = chart({section({}), fast});
    auto e = open(song);
    auto music = FlxG::sound->music;
    e->changeSection(1);
    music->set_time(1600 + 4 * 50);  // step 20: 16 at 100 ms, then 4 at 50 ms
    frames(1);
    // The frame above brings curStep up to date with the time just set, before the wheel is
    // turned.
    EXPECT_EQ(e->curStep, 20);
    mouse(platform::events::MouseEvent::MOUSE_WHEEL, -1);
    frames(1);
    EXPECT_DOUBLE_EQ(music->get_time(), 1600 + 5 * 50) << "a notch down is one step later";
    // Each notch gets a frame of its own. Two of them go back from 1850 to 1750 ms, 50 ms at a
    // time.
    mouse(platform::events::MouseEvent::MOUSE_WHEEL, 1);
    frames(1);
    mouse(platform::events::MouseEvent::MOUSE_WHEEL, 1);
    frames(1);
    EXPECT_DOUBLE_EQ(music->get_time(), 1600 + 3 * 50);
    e->changeSection(0);
    // 500 ms is step 5 of the first section, so one step back is 400 ms; at the later tempo it
    // would be 450.
    music->set_time(500);
    frames(1);
    mouse(platform::events::MouseEvent::MOUSE_WHEEL, 1);
    frames(1);
    EXPECT_DOUBLE_EQ(music->get_time(), 400) << "before the change, steps of 100 ms";
}

TEST_F(EditorGame, ENTERLeavesForThePlayScreenAndTheSectionIsKeptForTheNextVisit) {
    auto song = chart({section({}), section({}), section({})});
    auto e = open(song);
    e->changeSection(2);
    tap(key::ENTER);
    // The fixture sets this to 0 before each test, so the 2 was written on leaving.
    EXPECT_EQ(ChartingState::lastSection, 2);
    EXPECT_EQ(PlaySession::SONG, song);
    // Right after the key the switch may still be under way or already done, and both count as
    // leaving.
    ASSERT_TRUE(switchingTo<PlayState>() || rt::cast<PlayState>(harness->game->_state));
    e = open(song);
    // No section is chosen after opening: the editor took it from lastSection.
    EXPECT_EQ(e->curSection, 2);
    EXPECT_EQ(song->notes.size(), 3u);
}

TEST_F(EditorGame, TheIconsFollowTheSectionsSide) {
    auto song = chart({section({})});
    song->player1 = "bf";
    song->player2 = "dad";
    auto e = open(song);
    // An icon shows its character by the animation it plays, so the animation's name tells who it
    // is; an icon without one gives an empty string.
    auto shown = [](HealthIcon& icon) { return icon.animation->get_name().value_or(""); };
    EXPECT_EQ(shown(*e->leftIcon), "bf");
    // The left icon is player1 while the box is ticked and player2 once it is not, and the right
    // icon is the other of the two.
    e->check_mustHitSection->set_checked(false);
    frames(1);
    EXPECT_EQ(shown(*e->leftIcon), "dad");
    EXPECT_EQ(shown(*e->rightIcon), "bf");
}

TEST_F(EditorGame, ReloadingTheAudioLeavesOneVocalTrackAndLeavingNone) {
    auto e = open(chart({section({})}));
    auto vocalsInList = [] {
        int count = 0;
        // The list can hold empty slots and sounds that have ended, so only those that exist and
        // have a sound loaded are counted.
        for (auto& sound : *FlxG::sound->list->members)
            if (sound && sound->exists && sound->_sound) ++count;
        return count;
    };
    const int before = vocalsInList();
    e->loadSong("Test");
    // Loaded twice, so that vocals left behind by either reload would raise the count above the
    // one taken before.
    e->loadSong("Test");
    frames(1);
    EXPECT_EQ(vocalsInList(), before) << "each reload replaces the vocals";
    // The reference is kept so that the sound can still be asked about after the editor is gone.
    auto vocals = e->vocals;
    tap(key::ENTER);
    frames(2);
    EXPECT_FALSE(vocals->exists) << "leaving the editor ends its vocals";
}
