// The chart editor's tab box: the song's settings, files and whole-chart edits ("Song"), the
// characters, stage and note skin ("Assets"), the shown section's settings and edits
// ("Section") and the selected note's sustain ("Note"), and what their widgets' events do.
#include <algorithm>
#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxInputText.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIDropDownMenu.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUITabMenu.h"
#include "engine/ui/FlxUIText.h"
#include "platform/assets/AssetType.h"
#include "platform/log/Trace.h"
#include "source/app/Paths.h"
#include "source/editor/ChartTiming.h"
#include "source/editor/ChartingState.h"
#include "source/song/Conductor.h"
#include "source/util/CoolUtil.h"

using zazovu::FlxG;
using zazovu::text::FlxText;
using zazovu::ui::FlxUI;
using zazovu::ui::FlxUIButton;
using zazovu::ui::FlxUICheckBox;
using zazovu::ui::FlxUIDropDownMenu;
using zazovu::ui::FlxUINumericStepper;

namespace {

// The name ties the group to the tab of the same name in the box, so it must match that tab's
// spelling. The box is also handed over as the event receiver for the group's widgets.
rt::Ref<FlxUI> tabGroup(const rt::Ref<zazovu::ui::FlxUITabMenu>& box, const char* name) {
    auto group = rt::make<FlxUI>(nullptr, std::static_pointer_cast<zazovu::ui::IEventGetter>(box));
    group->name = std::string(name);
    return group;
}

// The name is what getEvent compares to decide which value changed. Passing null leaves the
// stepper unnamed, and getEvent then ignores its changes.
rt::Ref<FlxUINumericStepper> stepper(double x, double y, double step, double start, double min, double max, rt::Int decimals,
                                     const char* name) {
    // The numbers run step, start, min, max, decimals: 0.1, 1, 1, 5000, 1 moves by 0.1 from 1,
    // stays within 1 to 5000 and shows one decimal.
    auto made = rt::make<FlxUINumericStepper>(x, y, step, start, min, max, decimals);
    if (name) made->name = std::string(name);
    return made;
}

// The toolkit's push button; a label longer than the button's 80 pixels gets a wider one.
rt::Ref<FlxUIButton> button(double x, double y, const std::string& text, std::function<void()> onClick = {}, double width = 80) {
    auto made = rt::make<FlxUIButton>(x, y, text, std::move(onClick));
    if (width != made->get_width()) made->resize(width, made->get_height());
    return made;
}

// A width of 0 lets the text size itself to its content instead of wrapping.
rt::Ref<FlxText> label(double x, double y, const std::string& text, double width = 0) { return rt::make<FlxText>(x, y, width, text); }

// The order of the returned entries matters, because the drop-downs use each entry's position as
// its id.
std::vector<std::string> listFile(const char* file) {
    return CoolUtil::coolTextFile(Paths::getPath(file, platform::assets::AssetType::TEXT));
}

}  // namespace

// True while any registered text field has the keyboard; update then ignores the editor's
// shortcuts. The list holds plain pointers that do not own the fields, and it may hold nulls where
// a stepper's text field was not an input field.
bool ChartingState::typing() const {
    for (auto* field : textFields_)
        if (field && field->hasFocus) return true;
    return false;
}

// Copies tempo and speed from the song back into their steppers, for changes that did not come
// from the steppers themselves. The null checks allow a call before addSongUI has made them.
void ChartingState::refreshSongSteppers() {
    if (stepperSongBpm_) stepperSongBpm_->set_value(_song->bpm);
    if (stepperSpeed_) stepperSpeed_->set_value(_song->speed);
}

// Clears the list of text fields, so it has to run before addSectionUI and addNoteUI, which only
// append to it. Run later, it would drop their fields and typing there would trigger shortcuts.
void ChartingState::addSongUI() {
    textFields_.clear();
    // No event handler is needed for the song's name: update copies this field's text into the
    // song every frame.
    typingShit = rt::make<zazovu::ui::FlxUIInputText>(10, 10, 70, _song->song, 8);
    textFields_.push_back(typingShit.get());

    // The widgets belong to this state and their callbacks are stored in them, so a strong
    // reference here would form a cycle that keeps the editor alive. Each callback locks the weak
    // one and does nothing once the editor is gone.
    rt::WeakRef<ChartingState> weak = self<ChartingState>();
    // Turns a plain function on the editor into a click callback with that lock built in. The
    // lambdas passed to it must capture nothing, since they convert to a function pointer.
    auto later = [weak](void (*action)(ChartingState&)) {
        return [weak, action] {
            if (auto editor = weak.lock()) action(*editor);
        };
    };

    auto check_voices = rt::make<FlxUICheckBox>(10, 25, rt::Dynamic(), rt::Dynamic(), std::string("Has voice track"), 100);
    check_voices->set_checked(_song->needsVoices);
    // The box is captured as a plain pointer because the callback is stored inside that same box;
    // a counted reference would make the box own itself.
    check_voices->callback = [weak, box = check_voices.get()] {
        auto editor = weak.lock();
        if (!editor) return;
        editor->undo_.chartChanged(*editor->_song);
        editor->_song->needsVoices = box->checked;
        platform::log::trace("CHECKED!");
    };

    auto check_mute_inst =
        rt::make<FlxUICheckBox>(10, 200, rt::Dynamic(), rt::Dynamic(), std::string("Mute Instrumental (in editor)"), 100);
    check_mute_inst->set_checked(false);
    // This only changes the volume of the loaded music, 0 or 1, and leaves the chart alone, so no
    // undo step is recorded.
    check_mute_inst->callback = [box = check_mute_inst.get()] {
        if (auto music = FlxG::sound->music) music->set_volume(box->checked ? 0 : 1);
    };

    // The next three buttons are placed from this one. With the default width of 80 the column
    // starts at 110 + 80 + 10 = 200, at heights 8, 38 and 68, so moving Save moves them all.
    auto saveButton = button(110, 8, std::string("Save"), later([](ChartingState& e) { e.saveLevel(); }));
    auto reloadSong = button(saveButton->x + saveButton->get_width() + 10, saveButton->y, std::string("Reload Audio"),
                             later([](ChartingState& e) { e.loadSong(e._song->song); }));
    auto reloadSongJson =
        button(reloadSong->x, saveButton->y + 30, std::string("Reload JSON"), later([](ChartingState& e) { e.loadJson(e._song->song); }));
    auto loadAutosaveBtn =
        button(reloadSongJson->x, reloadSongJson->y + 30, std::string("load autosave"), later([](ChartingState& e) { e.loadAutosave(); }));
    auto resetButton = button(10, 140, std::string("Reset Chart"), later([](ChartingState& e) { e.resetChart(); }));

    auto stepperBPM = stepper(10, 65, 0.1, 1, 1, 5000, 1, "song_bpm");
    stepperBPM->set_value(Conductor::bpm);
    // Kept so that refreshSongSteppers can reach the stepper after this method returns.
    stepperSongBpm_ = stepperBPM;
    auto stepperSpeed = stepper(10, 80, 0.1, 1, 0.1, 10, 1, "song_speed");
    stepperSpeed->set_value(_song->speed);
    stepperSpeed_ = stepperSpeed;
    auto stepperVocalVol = stepper(10, 95, 0.1, 1, 0.1, 10, 1, "song_vocalvol");
    // A chart may have no vocal track loaded, in which case the stepper shows full volume.
    stepperVocalVol->set_value(vocals ? vocals->get_volume() : 1);
    auto stepperSongVol = stepper(10, 110, 0.1, 1, 0.1, 10, 1, "song_instvol");
    stepperSongVol->set_value(FlxG::sound->music ? FlxG::sound->music->get_volume() : 1);

    // getEvent has no branch for the names of these three steppers, so changing them does nothing
    // until the Shift button reads all three together. Negative amounts move notes back.
    auto shiftSections = stepper(10, 260, 1, 0, -1000, 1000, 0, "song_shiftnote");
    auto shiftSteps = stepper(10, 290, 1, 0, -1000, 1000, 0, "song_shiftnotems");
    auto shiftMs = stepper(10, 320, 1, 0, -1000, 1000, 2, "song_shiftnotems");
    // The steppers are captured as plain pointers, which stay valid as long as the tab group holds
    // both them and the button. For example 12.75 ms shifts by 12, and -1.75 ms by -1.
    auto shiftButton = button(10, 335, std::string("Shift"), [weak, a = shiftSections.get(), b = shiftSteps.get(), m = shiftMs.get()] {
        // Whole numbers, each truncated toward zero: the milliseconds stepper's two decimals are dropped.
        if (auto editor = weak.lock()) editor->shiftNotes(rt::num::toInt(a->value), rt::num::toInt(b->value), rt::num::toInt(m->value));
    });

    auto hitsounds = rt::make<FlxUICheckBox>(10, stepperSongVol->y + 60, rt::Dynamic(), rt::Dynamic(), std::string("Play hitsounds"), 100);
    hitsounds->set_checked(false);
    // Sets only the flag that update reads before playing a clap; the chart is not changed.
    hitsounds->callback = [weak, box = hitsounds.get()] {
        if (auto editor = weak.lock()) editor->playClaps = box->checked;
    };

    auto tab_group_song = tabGroup(UI_box, "Song");
    tab_group_song->add(typingShit);
    tab_group_song->add(resetButton);
    tab_group_song->add(check_voices);
    tab_group_song->add(check_mute_inst);
    tab_group_song->add(saveButton);
    tab_group_song->add(reloadSong);
    tab_group_song->add(reloadSongJson);
    tab_group_song->add(loadAutosaveBtn);
    tab_group_song->add(stepperBPM);
    tab_group_song->add(label(74, 65, "BPM"));
    tab_group_song->add(stepperSpeed);
    tab_group_song->add(label(74, 80, "Scroll Speed"));
    tab_group_song->add(stepperVocalVol);
    tab_group_song->add(label(74, 95, "Vocal Volume"));
    tab_group_song->add(stepperSongVol);
    tab_group_song->add(label(74, 110, "Instrumental Volume"));
    tab_group_song->add(label(10, 245, "Shift Note FWD by (Section)"));
    tab_group_song->add(shiftSections);
    tab_group_song->add(label(10, 275, "Shift Note FWD by (Step)"));
    tab_group_song->add(shiftSteps);
    tab_group_song->add(label(10, 305, "Shift Note FWD by (ms)"));
    tab_group_song->add(shiftMs);
    tab_group_song->add(shiftButton);
    tab_group_song->add(hitsounds);
    // Steppers can be typed into as well, so their fields are registered too. Otherwise a digit
    // from 1 to 8 typed as a tempo would also add a note to the chart.
    for (auto& field : {stepperBPM, stepperSpeed, stepperVocalVol, stepperSongVol, shiftSections, shiftSteps, shiftMs})
        textFields_.push_back(dynamic_cast<zazovu::ui::FlxInputText*>(field->text_field.get()));

    // The assets tab: each drop-down's ids are its entries' places in its list file.
    const auto characters = listFile("data/characterList.txt");
    const auto gfVersions = listFile("data/gfVersionList.txt");
    const auto stages = listFile("data/stageList.txt");
    const auto noteStyles = listFile("data/noteStyleList.txt");
    // One helper serves all five menus: the pointer to member says which string of the song a menu
    // writes. The entries are captured by value because the lists read above are local and are
    // gone by the time something is picked.
    auto dropDown = [weak](double x, double y, const std::vector<std::string>& entries, std::string Song::*member,
                           const std::string& selected) {
        // The true asks for positions as ids, so the third entry gets the id "2", which the
        // callback parses back into an index.
        auto menu = rt::make<FlxUIDropDownMenu>(x, y, FlxUIDropDownMenu::makeStrIdLabelArray(entries, true),
                                                [weak, entries, member](const std::string& id) {
                                                    auto editor = weak.lock();
                                                    auto index = rt::num::parseInt(id);
                                                    // An id that is no number, is negative or lies past
                                                    // the end of the list is dropped before the undo
                                                    // record, so a bad pick leaves neither a change nor
                                                    // an undo step.
                                                    if (!editor || !index || *index < 0 || static_cast<size_t>(*index) >= entries.size())
                                                        return;
                                                    editor->undo_.chartChanged(*editor->_song);
                                                    (*editor->_song).*member = entries[static_cast<size_t>(*index)];
                                                });
        // Done after construction so that the menu opens on what the song already uses.
        menu->set_selectedLabel(selected);
        return menu;
    };
    auto tab_group_assets = tabGroup(UI_box, "Assets");
    // The menus are added from the bottom of the tab upwards. Later members of a group draw over
    // earlier ones, so a list opened at height 100 covers the menus at 200 and 300 instead of
    // being hidden behind them.
    tab_group_assets->add(dropDown(10, 300, noteStyles, &Song::noteStyle, _song->noteStyle));
    tab_group_assets->add(label(10, 280, "Note Skin", 64));
    tab_group_assets->add(dropDown(10, 200, gfVersions, &Song::gfVersion, _song->gfVersion));
    tab_group_assets->add(label(10, 180, "Girlfriend", 64));
    tab_group_assets->add(dropDown(140, 200, stages, &Song::stage, _song->stage));
    tab_group_assets->add(label(140, 180, "Stage", 64));
    tab_group_assets->add(dropDown(10, 100, characters, &Song::player1, _song->player1));
    tab_group_assets->add(dropDown(140, 100, characters, &Song::player2, _song->player2));
    tab_group_assets->add(label(10, 80, "Player 1", 64));
    tab_group_assets->add(label(140, 80, "Player 2", 64));

    UI_box->addGroup(tab_group_song);
    UI_box->addGroup(tab_group_assets);
    // A scroll factor of 0 pins the box to the screen; without it the box would slide away as the
    // camera follows the strum line.
    UI_box->scrollFactor.assign(0, 0);
    if (FlxG::camera) FlxG::camera->follow(strumLine);
}

// Appends its steppers' fields to the list that addSongUI clears, so it must be called after that
// method.
void ChartingState::addSectionUI() {
    auto tab_group_section = tabGroup(UI_box, "Section");
    Section* section = shownSection();

    // Steps of 4 change the length one beat at a time. The range starts at 0, but getEvent raises
    // 4 or anything lower to 4. With no section shown, 16 stands in.
    stepperLength = stepper(10, 10, 4, 0, 0, 999, 0, "section_length");
    stepperLength->set_value(section ? section->lengthInSteps : 16);
    stepperSectionBPM = stepper(10, 80, 1, Conductor::bpm, 0, 999, 0, "section_bpm");
    stepperSectionBPM->set_value(Conductor::bpm);
    // Unnamed on purpose of use: its value matters only when the copy button reads it, so getEvent
    // has nothing to do when it changes. The default of 1 means the section just before.
    auto stepperCopy = stepper(110, 132, 1, 1, -999, 999, 0, nullptr);

    // getEvent recognises the three boxes of this tab by their label text and not by the names set
    // here. Changing a label without changing the matching string there would silently disconnect
    // the box.
    check_mustHitSection = rt::make<FlxUICheckBox>(10, 30, rt::Dynamic(), rt::Dynamic(), std::string("Camera Points to P1?"), 100);
    check_mustHitSection->name = std::string("check_mustHit");
    check_mustHitSection->set_checked(true);
    check_altAnim = rt::make<FlxUICheckBox>(10, 400, rt::Dynamic(), rt::Dynamic(), std::string("Alternate Animation"), 100);
    check_altAnim->name = std::string("check_altAnim");
    check_changeBPM = rt::make<FlxUICheckBox>(10, 60, rt::Dynamic(), rt::Dynamic(), std::string("Change BPM"), 100);
    check_changeBPM->name = std::string("check_changeBPM");

    rt::WeakRef<ChartingState> weak = self<ChartingState>();
    auto copyButton = button(
        10, 130, std::string("Copy last section"),
        [weak, copy = stepperCopy.get()] {
            // The amount is read at the moment of the click, so the button uses whatever the
            // stepper shows then.
            if (auto editor = weak.lock()) editor->copySection(rt::num::toInt(copy->value));
        },
        100);
    auto clearSectionButton = button(10, 150, std::string("Clear Section"), [weak] {
        if (auto editor = weak.lock()) editor->clearSection();
    });
    auto swapSectionButton = button(10, 170, std::string("Swap Section"), [weak] {
        if (auto editor = weak.lock()) editor->swapSection();
    });

    tab_group_section->add(stepperLength);
    tab_group_section->add(label(74, 10, "Section Length (in steps)"));
    tab_group_section->add(stepperSectionBPM);
    tab_group_section->add(stepperCopy);
    tab_group_section->add(label(174, 132, "sections back"));
    tab_group_section->add(check_mustHitSection);
    tab_group_section->add(check_altAnim);
    tab_group_section->add(check_changeBPM);
    tab_group_section->add(copyButton);
    tab_group_section->add(clearSectionButton);
    tab_group_section->add(swapSectionButton);
    // Registered for the same reason as the song tab's steppers: digits typed here must not act as
    // note keys.
    for (auto& field : {stepperLength, stepperSectionBPM, stepperCopy})
        textFields_.push_back(dynamic_cast<zazovu::ui::FlxInputText*>(field->text_field.get()));

    UI_box->addGroup(tab_group_section);
}

// Must also follow addSongUI, because it adds to the same list of text fields.
void ChartingState::addNoteUI() {
    tab_group_note = tabGroup(UI_box, "Note");
    writingNotesText = rt::make<zazovu::ui::FlxUIText>(20, 100, 0, std::string(""));
    Section* section = shownSection();
    const double steps = section ? section->lengthInSteps : 16;
    // The sustain is in milliseconds. One click is half a step and the maximum is four sections'
    // worth: with a stepCrochet of 125 and 16 steps, clicks of 62.5 up to 125 * 16 * 4 = 8000.
    // Both come from the tempo and section in force when the tab is built.
    stepperSusLength = stepper(10, 10, Conductor::stepCrochet / 2, 0, 0, Conductor::stepCrochet * steps * 4, 0, "note_susLength");
    stepperSusLength->set_value(0);
    auto applyLength = button(100, 10, std::string("Apply Data"));

    tab_group_note->add(stepperSusLength);
    tab_group_note->add(label(74, 10, "Note Sustain Length"));
    tab_group_note->add(applyLength);
    textFields_.push_back(dynamic_cast<zazovu::ui::FlxInputText*>(stepperSusLength->text_field.get()));

    UI_box->addGroup(tab_group_note);
}

// Receives the events of the widgets in the tabs. Check boxes are told apart by label, steppers by
// name, and other events are ignored. A chart edit goes in a fixed order: check the target, clamp
// the value, record the undo, write, then rebuild what depends on it.
void ChartingState::getEvent(const std::string& id, const rt::Dynamic& sender, const rt::Dynamic& data, const rt::Ref<rt::Array>& params) {
    if (id == FlxUICheckBox::CLICK_EVENT) {
        auto check = rt::cast<FlxUICheckBox>(sender.object());
        Section* section = shownSection();
        if (!check || !section) return;
        const std::string text = check->get_text();
        // The song tab's check boxes have callbacks of their own and can arrive here too. Leaving
        // before the undo record keeps them from adding a section step that changes nothing.
        if (text != "Alternate Animation" && text != "Camera Points to P1?" && text != "Change BPM") return;
        undo_.sectionChanged(*_song, static_cast<size_t>(curSection));
        if (text == "Alternate Animation") {
            section->altAnim = check->checked;
        } else if (text == "Camera Points to P1?") {
            section->mustHitSection = check->checked;
        } else {
            section->changeBPM = check->checked;
            // The section's tempo now holds (or no longer does): the grid's time scale with it.
            Conductor::mapBPMChanges(*_song);
            updateGrid();
        }
        return;
    }
    if (id != FlxUINumericStepper::CHANGE_EVENT) return;
    auto nums = rt::cast<FlxUINumericStepper>(sender.object());
    // Steppers made without a name, such as the copy distance, stop here, which also makes the
    // dereference below valid.
    if (!nums || !nums->name) return;
    const std::string& name = *nums->name;
    // Clamped first because a negative section number cast to size_t would wrap to a huge index.
    const size_t shown = static_cast<size_t>(std::max(curSection, 0));
    Section* section = shownSection();
    if (name == "section_length") {
        if (!section) return;
        // The stepper itself is corrected, so the number on screen matches what is stored: a typed
        // 0 becomes 4 steps.
        if (nums->value <= 4) nums->set_value(4);
        undo_.sectionChanged(*_song, shown);
        section->lengthInSteps = rt::num::toInt(nums->value);
        // A section's length moves the start of every section after it, so the tempo map is
        // rebuilt before the grid is drawn.
        Conductor::mapBPMChanges(*_song);
        updateGrid();
    } else if (name == "song_speed") {
        if (nums->value <= 0) nums->set_value(0);
        undo_.chartChanged(*_song);
        _song->speed = nums->value;
    } else if (name == "song_bpm") {
        // Corrects the stepper itself, so a zero or negative entry shows as 1.
        if (nums->value <= 0) nums->set_value(1);
        undo_.chartChanged(*_song);
        // A whole number of beats a minute, and never 0 (a chart of tempo 0 is refused when loaded).
        const rt::Int bpm = std::max<rt::Int>(rt::num::toInt(nums->value), 1);
        // update writes tempBpm into the song at the end of each frame, so a tempo stored only in
        // the song would be overwritten. The value is already whole here: 128.9 gives 128, and 0.5
        // truncates to 0 and is raised to 1.
        tempBpm = bpm;
        // Written now as well as by the next update, so the tempo map made here counts from the new tempo.
        _song->bpm = tempBpm;
        Conductor::mapBPMChanges(*_song);
        Conductor::changeBPM(bpm);
    } else if (name == "note_susLength") {
        // The selection is a pair of indices and not a pointer, so it can outlive the note it
        // named. The section number, the section itself and then the note index are checked before
        // use.
        if (!curSelectedNote || curSelectedNote->section >= _song->notes.size() || !_song->notes[curSelectedNote->section]) return;
        auto& notes = _song->notes[curSelectedNote->section]->sectionNotes;
        if (curSelectedNote->index >= notes.size()) return;
        if (nums->value <= 0) nums->set_value(0);
        SongNote& entry = notes[curSelectedNote->index];
        // The entry is passed while it still has its old sustain, which is what undo has to
        // restore.
        undo_.noteChanged(curSelectedNote->section, curSelectedNote->index, entry);
        entry.sustainLength = nums->value;
        // The count must cover the sustain for it to be part of the note: an entry of 2 becomes 3,
        // while one of 4 keeps its 4.
        if (entry.count < 3) entry.count = 3;
        updateGrid();
    } else if (name == "section_bpm") {
        if (!section) return;
        if (nums->value <= 0.1) nums->set_value(0.1);
        // Whole beats a minute, and at least one: a section of tempo 0 would never end.
        rt::Int bpm = std::max<rt::Int>(rt::num::toInt(nums->value), 1);
        // Shows the raised value when truncation fell below 1: 0.5 becomes 0, then 1, and the
        // stepper is set to 1. A value already at or above the stored tempo is left as it is.
        if (nums->value < bpm) nums->set_value(bpm);
        undo_.sectionChanged(*_song, shown);
        section->bpm = bpm;
        Conductor::mapBPMChanges(*_song);
        updateGrid();
    } else if (name == "song_vocalvol") {
        // The volumes affect playback only and are not part of the chart, so neither branch
        // records an undo step.
        if (nums->value <= 0.1) nums->set_value(0.1);
        if (vocals) vocals->set_volume(nums->value);
    } else if (name == "song_instvol") {
        if (nums->value <= 0.1) nums->set_value(0.1);
        if (auto music = FlxG::sound->music) music->set_volume(nums->value);
    }
    (void)data;
    (void)params;
}
