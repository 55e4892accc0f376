// The chart editor's edits of whole sections and of the whole chart, each undoable.
#include <algorithm>

#include "engine/FlxG.h"
#include "source/editor/ChartEdits.h"
#include "source/editor/ChartingState.h"
#include "source/song/Conductor.h"

void ChartingState::copySection(rt::Int n) {
    const size_t shown = static_cast<size_t>(std::max(curSection, 0));
    std::string why;
    // The target is resolved before anything is touched, so a refused copy only shows its reason
    // and leaves no undo step behind.
    auto into = chartedit::copyTarget(*_song, shown, n, &why);
    if (!into) {
        say("Copy last section: " + why);
        return;
    }
    // Recorded before the copy, while the target section still holds its old notes.
    undo_.sectionChanged(*_song, *into);
    chartedit::copySection(*_song, shown, n);
    updateGrid();
}

void ChartingState::clearSection() {
    Section* section = shownSection();
    if (!section) return;
    undo_.sectionChanged(*_song, static_cast<size_t>(curSection));
    section->sectionNotes.clear();
    // The selection is a section and an index into its notes, and that index has no entry once the
    // list is empty.
    curSelectedNote.reset();
    updateGrid();
}

void ChartingState::swapSection() {
    Section* section = shownSection();
    // An empty section returns early, so pressing the button there adds no undo step.
    if (!section || section->sectionNotes.empty()) return;
    undo_.sectionChanged(*_song, static_cast<size_t>(curSection));
    chartedit::swapSides(*section);
    updateGrid();
}

void ChartingState::resetChart() {
    // One record of the whole chart, taken before the loop, lets a single undo bring every section
    // back.
    undo_.chartChanged(*_song);
    for (auto& section : _song->notes)
        if (section) section->sectionNotes.clear();
    curSelectedNote.reset();
    resetSection(true);
}

void ChartingState::clearSong() {
    undo_.chartChanged(*_song);
    for (auto& section : _song->notes)
        if (section) section->sectionNotes.clear();
    curSelectedNote.reset();
    updateGrid();
}

void ChartingState::shiftNotes(rt::Int sections, rt::Int steps, rt::Int ms) {
    undo_.chartChanged(*_song);
    chartedit::shiftNotes(*_song, sections, steps, ms);
    // Notes have moved between sections: no entry is where the selection pointed.
    curSelectedNote.reset();
    // The tempo map is rebuilt before the grid is redrawn from the shifted chart.
    Conductor::mapBPMChanges(*_song);
    updateGrid();
    updateSectionUI();
    updateNoteUI();
}
