// The chart editor's edits through its widgets and keys: each one undone puts back exactly the
// chart it found and undone again does it once more; the steppers keep what is typed within
// their bounds; the section edits refuse what they cannot do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIDropDownMenu.h"
#include "source/editor/ChartEdits.h"
#include "source/editor/ChartTiming.h"
#include "tests/game_editor/EditorFixture.h"

using editortest::chart;
using editortest::chartDifferences;
using editortest::EditorGame;
using editortest::Entry;
using editortest::section;
namespace key = editortest::key;
using zazovu::FlxG;
using zazovu::ui::FlxUICheckBox;

namespace {

// Note times count from the start of the song, not of the section. At the default 150 BPM a
// section lasts 1600 ms, so the notes at 3300 and 3400 belong to section 2, which spans 3200 to
// 4800.
rt::Ref<Song> fourSections() {
    auto song = chart({section({{0, 0}, {300, 5, 200}}), section({{1700, 2}, {1900, 6}}),
                       section({{3300, 1, 100, 3}, {3400, 7}}, 16, false), section({})});
    return song;
}

}  // namespace

TEST_F(EditorGame, EveryEditUndoneGivesBackTheChartItFoundAndUndoneAgainRedoesIt) {
    using Act = std::function<void(EditorGame&, ChartingState&)>;
    // Finds a check box by its exact label. The cases call it when they act, since each case opens
    // a new editor with new widgets.
    auto check = [](EditorGame& g, const char* label) {
        return g.widget<FlxUICheckBox>([&](FlxUICheckBox& b) { return b.get_text() == label; });
    };
    struct Case {
        const char* edit;
        Act act;
    };
    // In section 2, row 1 is 3200 + 100 = 3300 ms, where a note already lies, so clicking there
    // deletes it. Row 9 is 4100 ms and free, so clicking there adds one.
    const Case cases[] = {
        {"click add", [](EditorGame& g, ChartingState&) { g.clickCell(4, 9); }},
        {"click delete", [](EditorGame& g, ChartingState&) { g.clickCell(1, 1); }},
        {"key add", [](EditorGame& g, ChartingState&) { g.tap(55); }},
        {"E", [](EditorGame& g, ChartingState&) { g.tap(key::E); }},
        {"Q", [](EditorGame& g, ChartingState&) { g.tap(key::Q); }},
        {"sustain stepper", [](EditorGame& g, ChartingState&) { g.enter(g.stepper("note_susLength"), 450); }},
        {"copy last section", [](EditorGame& g, ChartingState&) { g.clickOn("Section", g.button("Copy last section")); }},
        {"clear section", [](EditorGame& g, ChartingState&) { g.clickOn("Section", g.button("Clear Section")); }},
        {"swap section", [](EditorGame& g, ChartingState&) { g.clickOn("Section", g.button("Swap Section")); }},
        {"reset chart", [](EditorGame& g, ChartingState&) { g.clickOn("Song", g.button("Reset Chart")); }},
        {"shift",
         [](EditorGame& g, ChartingState&) {
             // The shift steppers change nothing by themselves; their values are read when the
             // Shift button is clicked.
             g.stepper("song_shiftnote")->set_value(1);
             g.stepper("song_shiftnotems", 1)->set_value(12.5);
             g.clickOn("Song", g.button("Shift"));
         }},
        {"section length", [](EditorGame& g, ChartingState&) { g.enter(g.stepper("section_length"), 24); }},
        {"change BPM box", [&](EditorGame& g, ChartingState&) { g.clickOn("Section", check(g, "Change BPM")); }},
        {"section tempo", [](EditorGame& g, ChartingState&) { g.enter(g.stepper("section_bpm"), 180); }},
        {"camera side", [&](EditorGame& g, ChartingState&) { g.clickOn("Section", check(g, "Camera Points to P1?")); }},
        {"alternate animation", [&](EditorGame& g, ChartingState&) { g.clickOn("Section", check(g, "Alternate Animation")); }},
        {"song tempo", [](EditorGame& g, ChartingState&) { g.enter(g.stepper("song_bpm"), 133.3); }},
        {"scroll speed", [](EditorGame& g, ChartingState&) { g.enter(g.stepper("song_speed"), 2.5); }},
        {"voice track", [&](EditorGame& g, ChartingState&) { g.clickOn("Song", check(g, "Has voice track")); }},
        {"stage",
         [](EditorGame& g, ChartingState&) { g.widget<zazovu::ui::FlxUIDropDownMenu>([](auto&) { return true; }, 2)->callback("3"); }},
    };
    for (const Case& c : cases) {
        // A new chart and editor for each case keep one edit's undo record out of the next.
        auto song = fourSections();
        auto e = open(song);
        ASSERT_TRUE(e) << c.edit;
        // Section 2 has notes to clear and swap and a section before it to copy from, so those
        // buttons have something to do.
        e->changeSection(2);
        frames(2);
        // The right half's note of section 2 is selected (for the sustain edits).
        clickCell(1, 1, {key::CONTROL});
        tap(key::CONTROL);  // snapping back on
        // The editor changes this very song object, so the states before and after the edit have
        // to be held as copies.
        auto before = chartedit::copyOf(*song);
        c.act(*this, *e);
        frames(1);
        auto after = chartedit::copyOf(*song);
        // Without this check an action that did nothing would pass, because undoing nothing also
        // gives back the same chart.
        EXPECT_NE(chartDifferences(*before, *after), "") << c.edit << ": the edit changes the chart";
        tap(key::Z, {key::CONTROL});
        EXPECT_EQ(chartDifferences(*song, *before), "") << c.edit << ": undone";
        // The same keys redo, as the editor keeps one record that each undo turns round.
        tap(key::Z, {key::CONTROL});
        EXPECT_EQ(chartDifferences(*song, *after), "") << c.edit << ": done again";
    }
}

TEST_F(EditorGame, ASectionsTempoIsAWholeNumberOfAtLeastOne) {
    auto song = fourSections();
    // The section must really change the tempo, or the start of section 2 would not depend on the
    // value typed.
    song->notes[1]->changeBPM = true;
    song->notes[1]->bpm = 200;
    auto e = open(song);
    e->changeSection(1);
    frames(1);
    struct Case {
        double typed, stored;
    };
    // The fraction is dropped and the result held at 1 or more: 120.9 gives 120, while 0.5 would
    // drop to 0 and becomes 1.
    for (const Case& c : {Case{0, 1}, Case{0.5, 1}, Case{-3, 1}, Case{120.9, 120}, Case{300, 300}}) {
        enter(e->stepperSectionBPM, c.typed);
        EXPECT_EQ(song->notes[1]->bpm, c.stored) << c.typed;
        EXPECT_GE(e->stepperSectionBPM->value, 1) << c.typed;
        const double next = charttiming::sectionStart(*song, 2);
        EXPECT_TRUE(std::isfinite(next)) << c.typed;
        // Section 1 starts at 1600 ms and has 16 steps of 60000 / tempo / 4 ms. At 120 that is 16
        // * 125 = 2000, so section 2 starts at 3600. A stored 0 would divide by zero and leave no
        // finite start.
        EXPECT_DOUBLE_EQ(next, 1600 + 16 * 60000.0 / c.stored / 4) << c.typed;
    }
}

TEST_F(EditorGame, SteppersStoreWholeNumbersWhereTheChartDoesAndKeepTheirLowerBounds) {
    auto song = fourSections();
    auto e = open(song);
    // The stepper may show a fraction that the chart does not store: 150.7 stays on display while
    // 150 is kept. The lower bound, in contrast, corrects the display as well.
    struct Tempo {
        double typed, shown, stored;
    };
    // The song's tempo is a whole number of beats a minute, never 0.
    for (const Tempo& t : {Tempo{150.7, 150.7, 150}, Tempo{0, 1, 1}, Tempo{-3, 1, 1}, Tempo{99.99, 99.99, 99}}) {
        enter(stepper("song_bpm"), t.typed);
        EXPECT_DOUBLE_EQ(stepper("song_bpm")->value, t.shown) << t.typed;
        EXPECT_DOUBLE_EQ(e->tempBpm, t.stored) << t.typed;
        EXPECT_DOUBLE_EQ(Conductor::bpm, t.stored) << t.typed;
        // The editor's own tempo and the song clock follow at once; the chart is checked after a
        // frame has run.
        frames(1);
        EXPECT_DOUBLE_EQ(song->bpm, t.stored) << t.typed;
    }

    enter(e->stepperLength, 0);
    EXPECT_EQ(e->stepperLength->value, 4);
    EXPECT_EQ(song->notes[0]->lengthInSteps, 4);
    // Four rows of 40 pixels: the grid is redrawn for the corrected length, not for the 0 that was
    // typed.
    EXPECT_DOUBLE_EQ(e->gridBG->get_height(), 160);

    enter(stepper("song_vocalvol"), 0);
    EXPECT_DOUBLE_EQ(stepper("song_vocalvol")->value, 0.1);
    enter(stepper("song_instvol"), 0.05);
    EXPECT_DOUBLE_EQ(stepper("song_instvol")->value, 0.1);
}

TEST_F(EditorGame, ShiftingTakesEachShiftValueTruncatedTowardZero) {
    auto song = fourSections();
    open(song);
    enter(stepper("song_bpm"), 150);
    // Gathers notes from all sections, because a shift can move a note into another one. Every
    // note moves by the same amount and is held at 0, which keeps the sorted order, so equal
    // positions before and after mean the same note.
    auto times = [&] {
        std::vector<double> all;
        for (auto& s : song->notes)
            for (auto& n : s->sectionNotes) all.push_back(n.strumTime);
        std::sort(all.begin(), all.end());
        return all;
    };
    struct Case {
        double ms, moved;
    };
    // Truncation differs from rounding down for negative values: -2.5 moves by -2 and not -3, and
    // -0.99 does not move at all. The shifts add up on one chart: the first note goes from 0 to 1,
    // stays at 1, is held at 0 and ends at 12.
    for (const Case& c : {Case{1.75, 1}, Case{-0.99, 0}, Case{-2.5, -2}, Case{12.01, 12}}) {
        auto before = times();
        stepper("song_shiftnotems", 1)->set_value(c.ms);
        clickOn("Song", button("Shift"));
        auto after = times();
        ASSERT_EQ(after.size(), before.size()) << c.ms;
        for (size_t i = 0; i < before.size(); ++i) EXPECT_DOUBLE_EQ(after[i], std::max(0.0, before[i] + c.moved)) << c.ms << " note " << i;
    }
}

TEST_F(EditorGame, CopyingRefusesTheSectionItselfAndSectionsThatAreNotThere) {
    auto song = fourSections();
    auto e = open(song);
    e->changeSection(1);
    auto before = chartedit::copyOf(*song);
    e->copySection(0);
    EXPECT_EQ(e->messageText->text, "Copy last section: 0 sections back is the section itself: nothing to copy");
    e->copySection(7);
    EXPECT_EQ(e->messageText->text, "Copy last section: there is no section 7 to copy into");
    // Negative values look ahead: from section 1, five further on is section 6, which the chart of
    // four does not have.
    e->copySection(-5);
    EXPECT_EQ(e->messageText->text, "Copy last section: there is no section 6 to copy");
    EXPECT_EQ(chartDifferences(*song, *before), "");

    e->changeSection(3);
    e->copySection(1);
    auto& copied = song->notes[3]->sectionNotes;
    // Section 3 was empty, so the two notes can only come from section 2.
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0], editortest::note({3300 + 1600, 1, 100}, 3)) << "1600 ms later, with three entries";
    EXPECT_EQ(song->notes[2]->sectionNotes, before->notes[2]->sectionNotes) << "the source is unchanged";
}

TEST_F(EditorGame, TheAssetsDropDownsStoreTheirListsEntries) {
    auto song = fourSections();
    song->stage = "nowhere";
    auto e = open(song);
    // The filter accepts every drop-down, so the index alone decides: 2 is the stage list and 0
    // the note skins. Adding a drop-down before them would shift these numbers.
    auto stage = widget<zazovu::ui::FlxUIDropDownMenu>([](auto&) { return true; }, 2);
    ASSERT_TRUE(stage);
    EXPECT_EQ(song->stage, "nowhere") << "a value the list lacks is kept";
    stage->callback("2");
    EXPECT_EQ(song->stage, "unknownfile") << "the third line of the stage list";
    auto noteSkin = widget<zazovu::ui::FlxUIDropDownMenu>([](auto&) { return true; }, 0);
    EXPECT_EQ(noteSkin->get_selectedLabel().value_or(""), "normal");
}

TEST_F(EditorGame, TheSustainStepperSpansTheSectionAndTheMuteBoxSilences) {
    auto song = chart({section({})}, 100);
    auto e = open(song);
    EXPECT_DOUBLE_EQ(e->stepperSusLength->min, 0);
    // At 100 BPM a step lasts 150 ms and a section of 16 steps 2400 ms, so the upper bound is four
    // such sections. The stepper moves by half a step, 75 ms.
    EXPECT_DOUBLE_EQ(e->stepperSusLength->max, 9600);
    EXPECT_DOUBLE_EQ(e->stepperSusLength->stepSize, 75);
    enter(e->stepperSusLength, 300);
    EXPECT_TRUE(song->notes[0]->sectionNotes.empty()) << "with no note selected nothing changes";
    auto mute = widget<FlxUICheckBox>([](FlxUICheckBox& b) { return b.get_text() == "Mute Instrumental (in editor)"; });
    clickOn("Song", mute);
    EXPECT_DOUBLE_EQ(FlxG::sound->music->get_volume(), 0);
    // A second click on the same box clears it, and the music must return to full volume.
    clickOn("Song", mute);
    EXPECT_DOUBLE_EQ(FlxG::sound->music->get_volume(), 1);
}
