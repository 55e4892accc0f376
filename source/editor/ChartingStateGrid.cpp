// The chart editor's grid: one row of cells per step of the shown section, eight lanes wide,
// its time scale, the notes and sustain bars drawn on it, and the note edits.
#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/FlxGridOverlay.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "source/characters/HealthIcon.h"
#include "source/editor/ChartEdits.h"
#include "source/editor/ChartTiming.h"
#include "source/editor/ChartingState.h"
#include "source/play/Note.h"
#include "source/song/Conductor.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::input::keyboard::FlxKey;

namespace {

// Animation names by colour, indexed with a lane's remainder by 4, so an index must lie from 0 to
// 3.
const std::string kScroll[] = {"purpleScroll", "blueScroll", "greenScroll", "redScroll"};

// The remainder with the dividend's sign; a span of 0 or less leaves the time as it is.
double withinSpan(double time, double span) { return span > 0 ? std::fmod(time, span) : time; }

}  // namespace

// Null also covers a missing chart and an empty slot in the section list. The sign is tested
// before the cast, since a negative curSection would turn into a huge index.
Section* ChartingState::shownSection() const {
    if (!_song || curSection < 0 || static_cast<size_t>(curSection) >= _song->notes.size()) return nullptr;
    return _song->notes[static_cast<size_t>(curSection)].get();
}

// Reads as not pressed while the keyboard or its key list does not exist.
bool ChartingState::keyJustPressed(rt::Int key) const {
    return FlxG::keys && FlxG::keys->justPressed && FlxG::keys->justPressed->check(key);
}
bool ChartingState::keyPressed(rt::Int key) const { return FlxG::keys && FlxG::keys->pressed && FlxG::keys->pressed->check(key); }

// ---- time and position -------------------------------------------------------------------------

// One step is one cell in every section, at the shown section's own tempo.
double ChartingState::getYfromStrum(double strumTime) {
    // strumTime counts from the start of the section, not of the song. With a step of 125 ms, 500
    // ms gives 500 / 125 * 40 = 160 pixels below the grid's top, which is the fifth row.
    const double step = charttiming::stepLength(charttiming::sectionTempo(*_song, static_cast<size_t>(std::max(curSection, 0))));
    return (gridBG ? gridBG->y : 0) + strumTime / step * GRID_SIZE;
}

double ChartingState::getStrumTime(double y) {
    // The inverse of getYfromStrum: with a step of 125 ms, 160 pixels below the grid's top gives
    // 500 ms. The result is again relative to the section, so addNote adds sectionStartTime to it,
    // and a y above the grid gives a negative time.
    const double step = charttiming::stepLength(charttiming::sectionTempo(*_song, static_cast<size_t>(std::max(curSection, 0))));
    return (y - (gridBG ? gridBG->y : 0)) / GRID_SIZE * step;
}

double ChartingState::sectionStartTime() { return charttiming::sectionStart(*_song, static_cast<size_t>(std::max(curSection, 0))); }

rt::Int ChartingState::recalculateSteps() {
    auto music = FlxG::sound ? FlxG::sound->music : nullptr;
    // The music's own clock is preferred; Conductor::songPosition stands in when no music is
    // loaded.
    const double time = music ? music->get_time() : Conductor::songPosition;
    curStep = rt::num::floor(charttiming::stepAt(*_song, time));
    updateBeat();
    return curStep;
}

// The base's count, through the chart's tempo changes: the same as recalculateSteps gives for
// the same time, so the base calls stepHit only when the time moved within the frame.
void ChartingState::updateCurStep() {
    // Without a chart there are no tempo changes to follow, so the base class does the counting.
    if (!_song) return MusicBeatState::updateCurStep();
    curStep = rt::num::floor(charttiming::stepAt(*_song, Conductor::songPosition));
}

// ---- drawing the section -----------------------------------------------------------------------

void ChartingState::placeGrid(rt::Int height) {
    // A section of no steps would ask for a height of 0; it gets one row instead. Sixteen steps
    // give a grid 640 pixels high and 320 wide.
    height = std::max(height, GRID_SIZE);
    // These are references into the maps, so filling an empty slot also stores the sprite for the
    // next section of the same height.
    auto& grid = gridsByHeight_[height];
    if (!grid) grid = zazovu::effects::FlxGridOverlay::create(GRID_SIZE, GRID_SIZE, GRID_SIZE * 8, height);
    auto& line = linesByHeight_[height];
    if (!line) {
        // The line stands at half the grid's width, 160 pixels in, between lanes 3 and 4 where the
        // two sides meet.
        line = rt::make<FlxSprite>(grid->x + grid->get_width() / 2);
        line->makeGraphic(2, rt::num::toInt(grid->get_height()), static_cast<rt::Int>(0xFF000000u));
    }
    // The new grid and line take the slots of the old ones, so the drawing order stays.
    if (gridBG != grid) {
        // The add branch serves the first call, when there is no old grid, and the case where
        // replace does not find the old one.
        if (gridBG && replace(gridBG, grid)) {
        } else {
            add(grid);
        }
        gridBG = grid;
    }
    if (gridBlackLine != line) {
        if (gridBlackLine && replace(gridBlackLine, line)) {
        } else {
            add(line);
        }
        gridBlackLine = line;
    }
}

rt::Ref<Note> ChartingState::drawnNote(const SongNote& entry) {
    // Both sides share four colours: lane 6 becomes colour 2, as lane 2 does.
    const rt::Int colour = rt::num::mod(rt::num::toInt(entry.lane), 4);
    // count tells how many of the entry's values are present. The type is the fourth and the
    // sustain length the third, so each is read only when count reaches it and is 0 otherwise.
    const rt::Int type = entry.count > 3 ? entry.noteType : 0;
    auto& spare = spareNotes_[type];
    rt::Ref<Note> note;
    // A spare note already has the wanted type, so only its time, colour and animation need
    // setting. The test on colour also keeps the index into kScroll from being negative.
    if (colour >= 0 && !spare.empty()) {
        note = std::move(spare.back());
        spare.pop_back();
        // The sprite's time is held at 0 or above even when the entry's is negative; the entry
        // itself is not changed.
        note->strumTime = std::max(0.0, entry.strumTime);
        note->noteData = colour;
        note->animation->play(kScroll[colour]);
        // A note drawn again is a new note for the claps.
        claps.erase(std::remove(claps.begin(), claps.end(), note), claps.end());
    } else {
        note = rt::make<Note>(entry.strumTime, colour, nullptr, false, type);
        // Sizing is done for new notes only, as a spare one was sized when it was made.
        // updateHitbox comes second because it takes the hitbox from the scaled size.
        note->setGraphicSize(GRID_SIZE, GRID_SIZE);
        note->updateHitbox();
    }
    // Set for spare and new notes alike, otherwise a reused note would keep the sustain of the
    // entry it showed before.
    note->sustainLength = entry.count > 2 ? entry.sustainLength : 0;
    return note;
}

// A spare bar comes back with its old place and graphic; updateGrid sets both before showing it.
rt::Ref<FlxSprite> ChartingState::sustainBar() {
    if (spareSustains_.empty()) return rt::make<FlxSprite>();
    auto bar = std::move(spareSustains_.back());
    spareSustains_.pop_back();
    return bar;
}

void ChartingState::updateGrid() {
    Section* section = shownSection();
    // With no section to show, an empty grid of 16 rows is drawn. A negative length counts as 0.
    const rt::Int steps = section ? std::max<rt::Int>(section->lengthInSteps, 0) : 16;
    placeGrid(GRID_SIZE * steps);

    // The sprites go to the spare lists before the group is cleared, so they can be drawn again
    // below. The list is chosen by noteType, the same key drawnNote looks under.
    for (auto& note : *curRenderedNotes->members)
        if (note) {
            // Notes of types that draw no colour are not kept: their look is fixed when made.
            if (note->noteData >= 0 && note->noteData <= 3) spareNotes_[note->noteType].push_back(note);
        }
    curRenderedNotes->clear();
    for (auto& bar : *curRenderedSustains->members)
        if (bar) spareSustains_.push_back(bar);
    curRenderedSustains->clear();
    // This list runs parallel to curRenderedNotes, slot for slot, so the two are emptied and
    // filled together. If they got out of step, placeOf would name the wrong entry.
    drawnEntries_.clear();

    const size_t index = static_cast<size_t>(std::max(curSection, 0));
    // Done before the early return, so the conductor gets a tempo even when there is no section to
    // draw.
    Conductor::changeBPM(charttiming::sectionTempo(*_song, index));
    if (!section) return;

    const double start = sectionStartTime();
    const double step = charttiming::stepLength(charttiming::sectionTempo(*_song, index));
    const double span = step * steps;
    for (size_t i = 0; i < section->sectionNotes.size(); ++i) {
        const SongNote& entry = section->sectionNotes[i];
        auto note = drawnNote(entry);
        // Lane 6 lands at x 240. addNote uses the same scale when it turns the mouse's x back into
        // a lane.
        note->set_x(std::floor(static_cast<double>(entry.lane) * GRID_SIZE));
        // Entry times count from the start of the song, hence the subtraction. A time beyond the
        // section wraps round: with 16 steps of 125 ms the span is 2000 ms, so a note 2500 ms
        // after the start is drawn at 500 ms. A note before the start keeps its negative offset
        // and lands above the grid.
        note->set_y(std::floor(getYfromStrum(withinSpan(entry.strumTime - start, span))));
        // A redraw may give the selected entry another sprite, so lastNote is pointed at the new
        // one.
        if (curSelectedNote && *curSelectedNote == NotePlace{index, i}) lastNote = note;
        curRenderedNotes->add(note);
        drawnEntries_.push_back(i);
        if (note->sustainLength > 0) {
            auto bar = sustainBar();
            bar->set_x(note->x + GRID_SIZE / 2.0);
            bar->set_y(note->y + GRID_SIZE);
            // With a step of 125 ms, a sustain of 250 ms makes a bar of 80 pixels, starting below
            // the note's cell. The lower limit of 1 keeps a very short sustain from asking for a
            // graphic of no height.
            bar->makeGraphic(8, std::max(1, rt::num::floor(note->sustainLength / step * GRID_SIZE)));
            curRenderedSustains->add(bar);
        }
    }
}

void ChartingState::updateHeads() {
    if (!leftIcon || !rightIcon || !check_mustHitSection) return;
    // The checkbox decides the sides, not the section's own flag; updateSectionUI copies the flag
    // into it. When ticked, player1 stands on the left.
    const bool mustHit = check_mustHitSection->checked;
    const std::string& left = mustHit ? _song->player1 : _song->player2;
    const std::string& right = mustHit ? _song->player2 : _song->player1;
    // Asked every frame; an icon is told again only when what it should show changed.
    if (left != leftShown_) {
        leftShown_ = left;
        leftIcon->animation->play(left);
    }
    if (right != rightShown_) {
        rightShown_ = right;
        rightIcon->animation->play(right);
    }
}

void ChartingState::updateNoteUI() {
    if (!curSelectedNote || !stepperSusLength) return;
    // The selection is a place and not a pointer, so it can outlive its entry. It is checked
    // against the present lists, and a stale one leaves the stepper as it is.
    Section* section = curSelectedNote->section < _song->notes.size() ? _song->notes[curSelectedNote->section].get() : nullptr;
    if (!section || curSelectedNote->index >= section->sectionNotes.size()) return;
    const SongNote& entry = section->sectionNotes[curSelectedNote->index];
    stepperSusLength->set_value(entry.count > 2 ? entry.sustainLength : 0);
}

void ChartingState::updateSectionUI() {
    Section* section = shownSection();
    // Only stepperLength is tested, so the other section widgets must exist whenever it does.
    if (!section || !stepperLength) return;
    stepperLength->set_value(section->lengthInSteps);
    check_mustHitSection->set_checked(section->mustHitSection);
    check_altAnim->set_checked(section->altAnim);
    check_changeBPM->set_checked(section->changeBPM);
    stepperSectionBPM->set_value(section->bpm);
}

// ---- note edits --------------------------------------------------------------------------------

std::optional<ChartingState::NotePlace> ChartingState::placeOf(const Note& note) const {
    // Looks for the very sprite, not for equal values. The answer pairs curSection with the drawn
    // entries, so it holds only while the grid on screen was drawn for curSection and its note
    // list has not changed since.
    auto& members = *curRenderedNotes->members;
    for (size_t slot = 0; slot < members.size() && slot < drawnEntries_.size(); ++slot)
        if (members[slot].get() == &note) return NotePlace{static_cast<size_t>(curSection), drawnEntries_[slot]};
    return std::nullopt;
}

void ChartingState::noteTypeKeys(rt::Int& type) const {
    // Later tests win: with ONE and CONTROL both held the type is 3. With none of the three keys
    // it is 0.
    type = 0;
    if (keyPressed(FlxKey::ONE)) type = 1;
    if (keyPressed(FlxKey::ALT)) type = 2;
    if (keyPressed(FlxKey::CONTROL)) type = 3;
}

void ChartingState::addNote(const rt::Ref<Note>& note) {
    SongNote entry;
    // All four values count as present, so drawnNote reads the type and changeNoteSustain is able
    // to stretch the note.
    entry.count = 4;
    if (note) {
        entry.strumTime = note->strumTime;
        entry.lane = note->noteData;
        // A drawn note shows its lane without the side; the entry it shows has it.
        if (auto place = placeOf(*note)) entry.lane = _song->notes[place->section]->sectionNotes[place->index].lane;
        entry.sustainLength = note->sustainLength;
        entry.noteType = note->noteType;
    } else {
        // getStrumTime gives the time within the section; adding the section's start makes it a
        // time in the song, as entries store it.
        entry.strumTime = getStrumTime(dummyArrow ? dummyArrow->y : 0) + sectionStartTime();
        // An x of 250 gives lane 6. Nothing here limits the result to the eight lanes.
        entry.lane = rt::num::floor((FlxG::mouse ? FlxG::mouse->x : 0) / static_cast<double>(GRID_SIZE));
        noteTypeKeys(entry.noteType);
    }
    addEntry(entry);
}

void ChartingState::addEntry(const SongNote& entry) {
    Section* section = shownSection();
    if (!section) return;
    // Entries are appended, not sorted by time, so the new one is at the last index.
    section->sectionNotes.push_back(entry);
    const NotePlace place{static_cast<size_t>(curSection), section->sectionNotes.size() - 1};
    undo_.noteAdded(place.section, place.index, entry);
    // The selection is set before the redraw so that updateGrid can point lastNote at the new
    // note's sprite.
    curSelectedNote = place;
    updateGrid();
    updateNoteUI();
    autosaveSong();
}

void ChartingState::deleteNote(const rt::Ref<Note>& note) {
    if (!note) return;
    lastNote = note;
    Section* section = shownSection();
    if (!section) return;
    // Going by the sprite first picks the right one of two entries with the same time and lane;
    // the search below would take the first of them.
    std::optional<NotePlace> place = placeOf(*note);
    if (!place) {
        // A note that is not drawn here stands for the entry with its time and lane.
        auto& notes = section->sectionNotes;
        for (size_t i = 0; i < notes.size() && !place; ++i)
            if (notes[i].strumTime == note->strumTime && notes[i].lane == note->noteData)
                place = NotePlace{static_cast<size_t>(curSection), i};
    }
    if (!place) return;
    auto& notes = section->sectionNotes;
    // A copy, because the erase destroys the entry and the undo record still needs its values.
    const SongNote removed = notes[place->index];
    notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(place->index));
    undo_.noteRemoved(place->section, place->index, removed);
    // Entries after the erased one move down by one. If entry 2 goes while 5 is selected, the
    // selection becomes 4; if the selected entry itself goes, nothing is selected.
    if (curSelectedNote && curSelectedNote->section == place->section) {
        if (curSelectedNote->index == place->index)
            curSelectedNote.reset();
        else if (curSelectedNote->index > place->index)
            --curSelectedNote->index;
    }
    updateGrid();
}

void ChartingState::selectNote(const rt::Ref<Note>& note) {
    if (!note) return;
    // The place is taken before updateGrid, which hands out sprites and slots anew. A note that is
    // not drawn leaves the earlier selection standing.
    if (auto place = placeOf(*note)) curSelectedNote = place;
    updateGrid();
    updateNoteUI();
}

void ChartingState::changeNoteSustain(double change) {
    if (curSelectedNote && curSelectedNote->section < _song->notes.size() && _song->notes[curSelectedNote->section]) {
        auto& notes = _song->notes[curSelectedNote->section]->sectionNotes;
        // An entry without a sustain value is left alone and leaves no undo record.
        if (curSelectedNote->index < notes.size() && notes[curSelectedNote->index].count > 2) {
            SongNote& entry = notes[curSelectedNote->index];
            // Recorded before the change, since the undo needs the old length.
            undo_.noteChanged(curSelectedNote->section, curSelectedNote->index, entry);
            // The length stops at 0: 100 with a change of -125 gives 0, not -25.
            entry.sustainLength = std::max(entry.sustainLength + change, 0.0);
        }
    }
    updateNoteUI();
    updateGrid();
}

void ChartingState::undo() {
    auto undone = undo_.undo(*_song);
    if (!undone) return;
    // The song's tempo may differ after an undo, so tempBpm, the tempo map and the song's steppers
    // are all brought up to date from the chart.
    tempBpm = _song->bpm;
    // An undone edit of a single section brings that section into view; after a whole-chart undo
    // the shown one stays.
    if (!undone->wholeChart) curSection = static_cast<rt::Int>(undone->section);
    // The chart may now have fewer sections. With 4 left, section 9 becomes 3, and an empty chart
    // gives 0.
    curSection = std::clamp<rt::Int>(curSection, 0, std::max<rt::Int>(0, static_cast<rt::Int>(_song->notes.size()) - 1));
    // A note put back or changed is selected again; after any other undo nothing is.
    curSelectedNote.reset();
    // Read after the undo, when the record describes what the undo itself did: NoteAdded means
    // that a deleted note is back.
    if (undo_.kind() == ChartUndo::Kind::NoteAdded || undo_.kind() == ChartUndo::Kind::NoteChanged)
        curSelectedNote = NotePlace{undo_.section(), undo_.index()};
    Conductor::mapBPMChanges(*_song);
    updateGrid();
    updateSectionUI();
    updateNoteUI();
    refreshSongSteppers();
    // A note put back is a note added, and every added note is autosaved.
    if (undo_.kind() == ChartUndo::Kind::NoteAdded) autosaveSong();
}

// ---- sections ----------------------------------------------------------------------------------

void ChartingState::addSection(rt::Int lengthInSteps) {
    // Appended at the end with the song's tempo, must-hit on and alternate animation off. The
    // shown section does not change.
    _song->notes.push_back(chartedit::makeSection(lengthInSteps, _song->bpm, true, false));
}

rt::Ref<Section> ChartingState::newSection(rt::Int lengthInSteps, bool mustHitSection, bool altAnim) {
    // Only makes the section; it is not put into the chart. The defaults for the two flags are the
    // reverse of what addSection uses.
    return chartedit::makeSection(lengthInSteps, _song->bpm, mustHitSection, altAnim);
}

rt::Ref<rt::Array> ChartingState::getNotes() {
    auto sections = std::make_shared<rt::Array>();
    constexpr const char* notes = chartrecord::memberName<Section>(Section::SECTION_NOTES);
    // An empty section slot gives an empty value rather than being skipped, so the positions in
    // the result match those in the chart.
    for (auto& section : _song->notes) sections->push_back(section ? section->toDynamic().field(notes) : rt::Dynamic());
    return sections;
}
