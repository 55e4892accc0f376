// The chart editor's frame: playback and the song position, the note keys, the strum line and
// its claps, following the song into the next section, the mouse on the grid, then the keys
// that leave, stretch notes, switch tabs, undo, change sections, play, reset and seek.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUITabMenu.h"
#include "platform/log/Trace.h"
#include "source/app/Paths.h"
#include "source/editor/ChartTiming.h"
#include "source/editor/ChartingState.h"
#include "source/play/Note.h"
#include "source/song/Conductor.h"

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

namespace {

// The position in this table is the lane number: key ONE is lane 0 and EIGHT is lane 7.
constexpr rt::Int kNoteKeys[] = {FlxKey::ONE,  FlxKey::TWO, FlxKey::THREE, FlxKey::FOUR,
                                 FlxKey::FIVE, FlxKey::SIX, FlxKey::SEVEN, FlxKey::EIGHT};

// The tabs TAB goes through, in this order; "Assets" is reached by clicking it.
const char* const kCycledTabs[] = {"Song", "Section", "Note"};

// Fifteen significant digits print 12 as "12" and 1.5 as "1.5", without trailing zeros or binary
// rounding noise. Infinities and NaN go through the runtime's own formatter, since the C library's
// spelling of them varies. The longest result fits easily in 32 characters.
void appendNumber(std::string& text, double value) {
    char digits[32];
    if (std::isfinite(value)) {
        std::snprintf(digits, sizeof digits, "%.15g", value);
        text += digits;
    } else {
        text += rt::num::format(value);
    }
}

}  // namespace

// Runs every frame, so each text is set only when it differs from what is shown, which avoids
// redrawing unchanged text.
void ChartingState::refreshTexts() {
    if (snapText && snapShownFor_ != doSnapShit) {
        snapShownFor_ = doSnapShit;
        snapText->set_text("Snap: 1/" + rt::num::format(snap) + " (" +
                           (doSnapShit ? std::string("Control to disable") : std::string("Snap Disabled, Control to renable")) +
                           ")\nAdd Notes: 1-8 (or click)\n");
    }
    if (!bpmTxt) return;
    auto music = FlxG::sound ? FlxG::sound->music : nullptr;
    bpmText_.clear();
    // Milliseconds become seconds with two decimals: 12346 shows as 12.35.
    appendNumber(bpmText_, zazovu::math::FlxMath::roundDecimal(Conductor::songPosition / 1000, 2));
    bpmText_ += " / ";
    appendNumber(bpmText_, zazovu::math::FlxMath::roundDecimal((music ? music->get_length() : 0) / 1000, 2));
    bpmText_ += "\nSection: ";
    appendNumber(bpmText_, curSection);
    bpmText_ += "\nCurStep: ";
    appendNumber(bpmText_, curStep);
    if (bpmTxt->text != bpmText_) bpmTxt->set_text(bpmText_);
}

// The position is taken from the music first, because the note keys, strum line and claps all
// depend on it. The section may change halfway through, and seeking comes last, so a new time
// reaches the song position on the next frame.
void ChartingState::update(rt::Float elapsed) {
    updateHeads();
    curStep = recalculateSteps();

    // Keys are the text field's while one has the keyboard, never the editor's shortcuts.
    const bool shortcuts = !typing();
    if (shortcuts && keyJustPressed(FlxKey::CONTROL)) doSnapShit = !doSnapShit;

    auto music = FlxG::sound ? FlxG::sound->music : nullptr;
    Conductor::songPosition = music ? music->get_time() : 0;
    if (typingShit) _song->song = typingShit->text;

    Section* section = shownSection();
    const double sectionStart = sectionStartTime();
    // The step length comes from the shown section's own tempo, which may differ from the
    // Conductor's current one.
    const double step = charttiming::stepLength(charttiming::sectionTempo(*_song, static_cast<size_t>(std::max(curSection, 0))));
    const rt::Int steps = section ? std::max<rt::Int>(section->lengthInSteps, 0) : 16;

    // Note keys: a key whose lane has a note on the strum line takes that note away; otherwise
    // every key pressed adds a note there.
    if (shortcuts && section) {
        bool pressed[8] = {};
        bool any = false;
        // The assignment runs for all eight lanes with no short circuit, so keys pressed in the
        // same frame are all seen.
        for (int lane = 0; lane < 8; ++lane) any |= pressed[lane] = keyJustPressed(kNoteKeys[lane]);
        if (any) {
            // Matches are gathered before anything is deleted, so the list of drawn notes is not
            // altered while it is being walked.
            std::vector<rt::Ref<Note>> onLine;
            for (auto& note : *curRenderedNotes->members) {
                if (!note || !note->overlaps(strumLine)) continue;
                auto place = placeOf(*note);
                if (!place) continue;
                const rt::Int lane = rt::num::toInt(section->sectionNotes[place->index].lane);
                if (lane >= 0 && lane < 8 && pressed[lane]) onLine.push_back(note);
            }
            if (!onLine.empty()) {
                platform::log::trace("deelte note");
                if (onLine.size() == 1) {
                    deleteNote(onLine.front());
                } else {
                    // Several notes removed by one press share a single undo step.
                    undo_.sectionChanged(*_song, static_cast<size_t>(curSection));
                    std::vector<size_t> gone;
                    // Each note here already had its place found above, so the result can be used
                    // unchecked. All indices are read before the first erase changes them.
                    for (auto& note : onLine) gone.push_back(placeOf(*note)->index);
                    // Sorting through reverse iterators puts the highest index first. For 2 and 5,
                    // erasing 5 leaves 2 valid, whereas erasing 2 first would shift the other note
                    // to 4.
                    std::sort(gone.rbegin(), gone.rend());
                    for (size_t index : gone)
                        section->sectionNotes.erase(section->sectionNotes.begin() + static_cast<std::ptrdiff_t>(index));
                    curSelectedNote.reset();
                    updateGrid();
                }
            } else {
                for (rt::Int lane = 0; lane < 8; ++lane)
                    if (pressed[lane]) {
                        SongNote entry;
                        entry.strumTime = std::max(0.0, Conductor::songPosition);
                        entry.lane = lane;
                        entry.count = 4;
                        addEntry(entry);
                    }
            }
        }
    }

    // The time is wrapped into the section: with 125 ms steps and 16 of them, 2250 ms past the
    // start lands at 250. A section of 0 steps uses 0, since fmod by zero gives NaN.
    if (strumLine) strumLine->set_y(getYfromStrum(steps > 0 ? std::fmod(Conductor::songPosition - sectionStart, step * steps) : 0));

    // A note touches the line for several frames, so those already sounded are remembered in claps
    // and skipped. Pausing with SPACE empties the list and lets them sound again.
    if (playClaps && music && music->get_playing())
        for (auto& note : *curRenderedNotes->members) {
            if (!note || !note->overlaps(strumLine) || std::find(claps.begin(), claps.end(), note) != claps.end()) continue;
            claps.push_back(note);
            FlxG::sound->play(rt::Dynamic(Paths::sound("SNAP")));
        }

    // Following the song: past the shown section's real end, the next section is shown (made
    // first when the chart ends here), without moving the audio.
    if (curStep >= charttiming::sectionStartStep(*_song, static_cast<size_t>(curSection) + 1)) {
        platform::log::trace(rt::num::format(curStep));
        platform::log::trace(rt::num::format(static_cast<double>(steps) * (curSection + 1)));
        platform::log::trace("DUMBSHIT");
        if (static_cast<size_t>(curSection) + 1 >= _song->notes.size()) addSection();
        changeSection(curSection + 1, false);
        // The mouse and key handling below must edit the section now on screen, not the one just
        // left.
        section = shownSection();
    }

    const double mouseX = FlxG::mouse ? FlxG::mouse->x : 0;
    const double mouseY = FlxG::mouse ? FlxG::mouse->y : 0;
    const rt::Int shownSteps = section ? std::max<rt::Int>(section->lengthInSteps, 0) : 16;
    // The lower edge comes from the section's own step count and not from the background's height,
    // so clicks below a short section add nothing.
    const bool overGrid = gridBG && mouseX > gridBG->x && mouseX < gridBG->x + gridBG->get_width() && mouseY > gridBG->y &&
                          mouseY < gridBG->y + GRID_SIZE * shownSteps;
    // A click on notes selects them with CONTROL held and deletes them otherwise; a click on an
    // empty part of the grid adds one.
    if (FlxG::mouse && FlxG::mouse->get_justPressed()) {
        std::vector<rt::Ref<Note>> under;
        for (auto& note : *curRenderedNotes->members)
            if (note && FlxG::mouse->overlaps(note)) under.push_back(note);
        if (!under.empty()) {
            if (keyPressed(FlxKey::CONTROL)) {
                for (auto& note : under) selectNote(note);
            } else if (under.size() == 1) {
                deleteNote(under.front());
            } else if (section) {
                // Notes stacked in one cell all go, and come back together on undo.
                undo_.sectionChanged(*_song, static_cast<size_t>(curSection));
                std::vector<size_t> gone;
                for (auto& note : under)
                    if (auto place = placeOf(*note)) gone.push_back(place->index);
                // Highest index first again, so each erase leaves the remaining indices correct.
                std::sort(gone.rbegin(), gone.rend());
                for (size_t index : gone) section->sectionNotes.erase(section->sectionNotes.begin() + static_cast<std::ptrdiff_t>(index));
                curSelectedNote.reset();
                updateGrid();
            }
        } else if (overGrid) {
            addNote();
        }
    }
    if (overGrid && dummyArrow) {
        // Rounds down to a cell's left edge: with a GRID_SIZE of 40, a mouse at 95 gives 80. SHIFT
        // frees only the vertical position.
        dummyArrow->set_x(std::floor(mouseX / GRID_SIZE) * GRID_SIZE);
        dummyArrow->set_y(keyPressed(FlxKey::SHIFT) ? mouseY : std::floor(mouseY / GRID_SIZE) * GRID_SIZE);
    }

    if (shortcuts) {
        if (keyJustPressed(FlxKey::ENTER)) leaveForPlay();
        if (keyJustPressed(FlxKey::E)) changeNoteSustain(Conductor::stepCrochet);
        if (keyJustPressed(FlxKey::Q)) changeNoteSustain(-Conductor::stepCrochet);
        if (keyJustPressed(FlxKey::TAB) && UI_box) {
            const std::string shown = UI_box->get_selected_tab_id();
            int at = -1;
            for (int i = 0; i < 3; ++i)
                if (shown == kCycledTabs[i]) at = i;
            const bool back = keyPressed(FlxKey::SHIFT);
            // Adding 2 modulo 3 is one step back without going negative: from 0 it gives 2. From a
            // tab outside the list, TAB enters at the first and SHIFT+TAB at the last.
            int next = at < 0 ? (back ? 2 : 0) : (at + (back ? 2 : 1)) % 3;
            UI_box->set_selected_tab_id(kCycledTabs[next]);
        }

        if (keyPressed(FlxKey::CONTROL) && keyJustPressed(FlxKey::Z) && !undo_.empty()) {
            platform::log::trace(undo_.kind() == ChartUndo::Kind::NoteAdded ? "delete note" : "add note");
            undo();
        }
        if (!keyPressed(FlxKey::CONTROL)) {
            const rt::Int count = keyPressed(FlxKey::SHIFT) ? 4 : 1;
            if (keyJustPressed(FlxKey::RIGHT) || keyJustPressed(FlxKey::D)) changeSection(curSection + count);
            if (keyJustPressed(FlxKey::LEFT) || keyJustPressed(FlxKey::A)) changeSection(curSection - count);
        }
        // Fetched again because the actions above may have replaced or stopped the music.
        music = FlxG::sound ? FlxG::sound->music : nullptr;
        if (keyJustPressed(FlxKey::SPACE) && music) {
            if (music->get_playing()) {
                music->pause();
                if (vocals) vocals->pause();
                claps.clear();
            } else {
                if (vocals) vocals->play();
                music->play();
            }
        }
        if (keyJustPressed(FlxKey::R)) resetSection(keyPressed(FlxKey::SHIFT));
        if (music && (music->get_time() < 0 || curStep < 0)) music->set_time(0);

        if (music && FlxG::mouse && FlxG::mouse->wheel != 0) {
            const double wheel = FlxG::mouse->wheel;
            music->pause();
            if (vocals) vocals->pause();
            claps.clear();
            // Steps and times go through the chart's tempo changes.
            const double base = charttiming::timeAtStep(*_song, curStep);
            // Uses the tempo at the audio's position, which need not lie in the shown section.
            const double here =
                charttiming::stepLength(charttiming::sectionTempo(*_song, charttiming::sectionAt(*_song, music->get_time())));
            platform::log::trace(rt::num::format(here / snap));
            // A positive wheel moves back. Snapped, it counts from the whole curStep: with a snap
            // of 1, step 20 goes to 19. Unsnapped, a notch is 0.4 of a step, or 50 ms when a step
            // is 125.
            if (doSnapShit)
                music->set_time(charttiming::timeAtStep(*_song, curStep - wheel / snap));
            else
                music->set_time(music->get_time() - wheel * here * 0.4);
            traceLine_.assign(rt::num::format(base)).append(" + ").append(rt::num::format(here / snap)).append(" -> ");
            platform::log::trace(traceLine_.append(rt::num::format(music->get_time())));
            // The vocals take the time the music reports after the seek, so the two tracks stay
            // together.
            if (vocals) vocals->set_time(music->get_time());
        }

        if (music && !keyPressed(FlxKey::SHIFT)) {
            const bool back = keyPressed(FlxKey::W), forward = keyPressed(FlxKey::S);
            if (back || forward) {
                music->pause();
                if (vocals) vocals->pause();
                claps.clear();
                // Held keys scroll 700 ms of song per second of real time whatever the frame rate,
                // about 11.7 ms a frame at 60 frames a second. W wins if both are held.
                const double move = 700 * FlxG::elapsed;
                music->set_time(music->get_time() + (back ? -move : move));
                if (vocals) vocals->set_time(music->get_time());
            }
        } else if (music) {
            // With SHIFT, each press makes a single jump of two steps, 250 ms when stepCrochet is
            // 125.
            const bool back = keyJustPressed(FlxKey::W), forward = keyJustPressed(FlxKey::S);
            if (back || forward) {
                music->pause();
                if (vocals) vocals->pause();
                const double move = Conductor::stepCrochet * 2;
                music->set_time(music->get_time() + (back ? -move : move));
                if (vocals) vocals->set_time(music->get_time());
            }
        }
    }

    // tempBpm has the last word each frame, so code that changes the song's tempo has to set it as
    // well.
    _song->bpm = tempBpm;
    refreshTexts();
    MusicBeatState::update(elapsed);
}
