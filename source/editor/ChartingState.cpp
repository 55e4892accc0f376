// The chart editor's screen: building it, leaving it, the section shown, and the song's audio.
#include "source/editor/ChartingState.h"

#include <algorithm>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/FlxGridOverlay.h"
#include "engine/group/FlxTypedGroup.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/ui/FlxInputText.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUITabMenu.h"
#include "engine/ui/FlxUIText.h"
#include "engine/util/FlxSave.h"
#include "platform/events/Event.h"
#include "platform/log/Trace.h"
#include "platform/net/FileReference.h"
#include "runtime/Json.h"
#include "source/app/LoadingState.h"
#include "source/app/Paths.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/characters/HealthIcon.h"
#include "source/editor/ChartEdits.h"
#include "source/editor/ChartTiming.h"
#include "source/play/Note.h"
#include "source/play/PlayScreen.h"
#include "source/session/PlaySession.h"
#include "source/song/Conductor.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::text::FlxText;

namespace {

// The chart the editor edits when the play screen has none.
rt::Ref<Song> defaultChart() {
    auto song = rt::make<Song>(std::string("Test"), std::vector<rt::Ref<Section>>{}, 150.0);
    song->needsVoices = true;
    song->player1 = "bf";
    song->player2 = "dad";
    song->gfVersion = "gf";
    song->noteStyle = "normal";
    song->stage = "stage";
    song->speed = 1;
    song->validScore = false;
    // Sets the flag bit for validScore as well, so the false above counts as a given value rather
    // than a missing one.
    song->present |= Song::VALID_SCORE;
    return song;
}

}  // namespace

void ChartingState::construct(rt::Ref<zazovu::effects::transition::TransitionData> transIn,
                              rt::Ref<zazovu::effects::transition::TransitionData> transOut) {
    noteType = rt::make<FlxText>(0.0, 0.0, 0.0, std::string("Charting: "), 16);
    player2 = rt::make<Character>(0.0, 0.0, std::string("dad"));
    player1 = rt::make<Boyfriend>(0.0, 0.0, std::string("bf"));
    // The base is constructed before the transitions are chosen, so a null argument falls back to
    // whatever transition the base has left in the field.
    MusicBeatState::construct();
    this->transIn = transIn ? transIn : this->transIn;
    this->transOut = transOut ? transOut : this->transOut;
}

// Sets the screen up in dependency order: chart and grid first, then audio and tempo, then the
// widgets. The order of the add calls also decides what is drawn over what.
void ChartingState::create() {
    // lastSection is static and outlives the screen, so the editor comes back to the section it
    // was left on.
    curSection = lastSection;
    _song = PlaySession::SONG ? PlaySession::SONG : defaultChart();

    placeGrid(GRID_SIZE * 16);

    auto helpBox = rt::make<FlxSprite>(60.0, 10.0);
    helpBox->makeGraphic(120, 100, static_cast<rt::Int>(0xFF000000u));
    helpBox->scrollFactor.assign(0, 0);
    helpBox->set_alpha(0.3);

    snapText = rt::make<FlxText>(60.0, 10.0, 0.0, std::string(), 14);
    snapText->scrollFactor.assign(0, 0);
    refreshTexts();

    // Made early but added after the icons, strum line and tab box, so the notes and sustains are
    // drawn over them.
    curRenderedNotes = rt::make<NoteGroup>();
    curRenderedSustains = rt::make<SpriteGroup>();

    if (FlxG::mouse) FlxG::mouse->set_visible(true);
    if (FlxG::save) FlxG::save->bind("tunevale", std::string("lanternfoxy99"));

    tempBpm = _song->bpm;
    // A chart gets a first section only when it has none: following the song makes the next
    // ones as it needs them.
    if (_song->notes.empty()) addSection();
    // A section kept from another chart may be past this one's end.
    curSection = std::clamp<rt::Int>(curSection, 0, static_cast<rt::Int>(_song->notes.size()) - 1);

    // By now the chart has a section and curSection lies within the list: 40 kept from a longer
    // chart becomes 11 in one with 12 sections.
    updateGrid();
    loadSong(_song->song);
    Conductor::changeBPM(_song->bpm);
    Conductor::mapBPMChanges(*_song);

    leftIcon = rt::make<HealthIcon>(_song->player1);
    rightIcon = rt::make<HealthIcon>(_song->player2);
    // The icons scroll with the world, unlike the texts with scroll factor 0. A width of 0 in
    // setGraphicSize keeps the proportions at a height of 45.
    for (auto& icon : {leftIcon, rightIcon}) {
        icon->scrollFactor.assign(1, 1);
        icon->setGraphicSize(0, 45);
        add(icon);
    }
    leftIcon->setPosition(0, -100);
    rightIcon->setPosition(gridBG->get_width() / 2, -100);

    bpmTxt = rt::make<FlxText>(1000.0, 50.0, 0.0, std::string(), 16);
    bpmTxt->scrollFactor.assign(0, 0);
    add(bpmTxt);

    strumLine = rt::make<FlxSprite>(0.0, 50.0);
    strumLine->makeGraphic(rt::num::toInt(FlxG::width / 2.0), 4);
    add(strumLine);

    dummyArrow = rt::make<FlxSprite>();
    dummyArrow->makeGraphic(GRID_SIZE, GRID_SIZE);
    add(dummyArrow);

    // Each tab is a record of an id and a visible label; the id, not the label, is what
    // set_selected_tab_id takes below.
    auto tabs = std::make_shared<rt::Array>();
    for (auto [name, label] : {std::pair{"Song", "Song Data"}, {"Section", "Section Data"}, {"Note", "Note Data"}, {"Assets", "Assets"}})
        tabs->push_back(rt::Dynamic::record({{"name", rt::Dynamic(std::string(name))}, {"label", rt::Dynamic(std::string(label))}}));
    UI_box = rt::make<zazovu::ui::FlxUITabMenu>(nullptr, nullptr, tabs, nullptr, true);
    UI_box->resize(300, 400);
    UI_box->set_x(FlxG::width / 2.0);
    UI_box->set_y(20);
    add(UI_box);
    // The tab contents need UI_box to exist, and updateSectionUI further down runs after the
    // section widgets have been built.
    addSongUI();
    addSectionUI();
    addNoteUI();
    // The toolkit keeps its tabs in name order; the editor opens on its song tab.
    UI_box->set_selected_tab_id("Song");

    add(curRenderedNotes);
    add(curRenderedSustains);
    add(helpBox);
    add(snapText);

    // Right of the grid and under the tab box, where a long message can wrap clear of both.
    messageText = rt::make<FlxText>(FlxG::width / 2.0 + 10, 480.0, FlxG::width / 2.0 - 20, std::string(), 14);
    // The field width makes the text wrap. On a screen 1280 wide it starts at 650 and is 620 wide,
    // ending 10 short of the right edge.
    messageText->scrollFactor.assign(0, 0);
    add(messageText);

    updateSectionUI();
    prepareBatches();
    MusicBeatState::create();
}

void ChartingState::prepareBatches() {
    // A frame draws some hundred batches (the tabs' widgets most of them, a sustain bar's
    // height each); the notes of the shown section make the one large batch, in whichever of
    // them that frame hands it: each gets room for the chart's fullest section, up to a point
    // past which the rare frame that outgrows them may grow one.
    constexpr size_t batches = 128, mostQuads = 256;
    // Stays 0 for a chart without notes, which still leaves the 8 spare quads added below.
    size_t fullest = 0;
    for (const auto& section : _song->notes)
        if (section) fullest = std::max(fullest, section->sectionNotes.size());
    // The 8 leave some room beyond the fullest section: 120 notes ask for 128 quads, while 400
    // notes are held to 256.
    zazovu::FlxCamera::prepareQuadBatches(batches, std::min(fullest + 8, mostQuads));
}

// Releases what the base class cannot reach, then lets it release the rest. The base call comes
// last because the loops above still compare against and use members of this screen.
void ChartingState::destroy() {
    stopVocals();
    // The music belongs to the global sound front end and outlives this screen, so its end
    // callback is taken off here.
    if (auto music = FlxG::sound ? FlxG::sound->music : nullptr) music->onComplete = {};
    // The listeners come off while _file is still held; after the next line there would be nothing
    // to remove them from.
    removeSaveListeners();
    _file = nullptr;
    // Spare notes and bars are pooled outside the groups on screen, so they have to be destroyed
    // by hand.
    for (auto& [type, notes] : spareNotes_)
        for (auto& note : notes) note->destroy();
    spareNotes_.clear();
    for (auto& bar : spareSustains_) bar->destroy();
    spareSustains_.clear();
    // Both caches hold one sprite per height. The grid and line in current use are left out, so
    // that they are not destroyed here as well as with the screen.
    for (auto* grids : {&gridsByHeight_, &linesByHeight_}) {
        for (auto& [height, sprite] : *grids)
            if (sprite != gridBG && sprite != gridBlackLine) sprite->destroy();
        grids->clear();
    }
    textFields_.clear();
    // Made by the editor but never on its screen, so the screen does not release them.
    for (zazovu::FlxSprite* unshown :
         {static_cast<zazovu::FlxSprite*>(player1.get()), static_cast<zazovu::FlxSprite*>(player2.get()),
          static_cast<zazovu::FlxSprite*>(noteType.get()), static_cast<zazovu::FlxSprite*>(writingNotesText.get())})
        if (unshown) unshown->destroy();
    MusicBeatState::destroy();
}

void ChartingState::beatHit() {
    platform::log::trace("beat");
    if (player2 && player2->animation) {
        auto name = player2->animation->get_name();
        // rfind with position 0 tests only the start of the name, so "singLEFT" plays on, while
        // another animation, or none, gives way to "idle".
        if (!name || name->rfind("sing", 0) != 0) player2->playAnim("idle");
    }
    if (player1) player1->dance();
}

void ChartingState::changeSection(rt::Int index, bool moveAudio) {
    // Builds the text in a member string, so its storage can be reused from call to call.
    traceLine_.assign("changing section").append(rt::num::format(index));
    platform::log::trace(traceLine_);
    // A refused index returns before anything is changed: the shown section, the audio and the
    // grid stay as they were.
    if (index < 0 || static_cast<size_t>(index) >= _song->notes.size() || !_song->notes[static_cast<size_t>(index)]) {
        platform::log::trace("bro wtf I AM NULL");
        return;
    }
    platform::log::trace("naw im not null");
    // Set before the audio is moved, because sectionStartTime() is given no index.
    curSection = index;
    if (moveAudio) {
        auto music = FlxG::sound->music;
        if (music) music->pause();
        if (vocals) vocals->pause();
        if (music) music->set_time(sectionStartTime());
        // The vocals take the time the music reports after its seek, not the computed one, so that
        // both tracks start from the same point.
        if (vocals && music) vocals->set_time(music->get_time());
        recalculateSteps();
    }
    updateGrid();
    updateSectionUI();
}

// Rewinds to the start of the current section, or to the start of the song and section 0 when
// toSongStart is set. Both tracks are left paused.
void ChartingState::resetSection(bool toSongStart) {
    auto music = FlxG::sound->music;
    if (music) music->pause();
    if (vocals) vocals->pause();
    if (music) music->set_time(sectionStartTime());
    if (toSongStart) {
        if (music) music->set_time(0);
        curSection = 0;
    }
    // Comes after both possible seeks of the music, so the vocals follow the final position.
    if (vocals && music) vocals->set_time(music->get_time());
    recalculateSteps();
    updateGrid();
    updateSectionUI();
}

// The vocals leave the global sound list before they are destroyed, so the list does not hold a
// dead sound. The null at the end makes a second call return at once, which lets both loadSong and
// destroy call this freely.
void ChartingState::stopVocals() {
    if (!vocals) return;
    vocals->stop();
    if (FlxG::sound && FlxG::sound->list) FlxG::sound->list->remove(vocals, true);
    vocals->destroy();
    vocals = nullptr;
}

// Replaces both tracks and leaves them paused. A name that songId rejects gets a message instead,
// and vocals stays null, which is why the other methods test it before use.
void ChartingState::loadSong(const std::string& songName) {
    auto music = FlxG::sound->music;
    if (music) music->stop();
    // The previous vocals go, so reloading never leaves a stream behind.
    stopVocals();
    if (!songId(songName)) {
        // Nothing of another song may keep playing in the editor.
        if (music) music->loadEmbedded(rt::Dynamic(std::string()));
        say("\"" + songName + "\" is not a song name the editor can load audio for");
        return;
    }
    FlxG::sound->playMusic(rt::Dynamic(Paths::inst(songName)), 0.6);
    // Read again because there may have been no music before playMusic, in which case the earlier
    // pointer is null.
    music = FlxG::sound->music;
    vocals = rt::make<zazovu::system::FlxSound>();
    vocals->loadEmbedded(rt::Dynamic(Paths::voices(songName)));
    FlxG::sound->list->add(vocals);
    // playMusic starts the track at once, so it is paused here together with the vocals.
    if (music) music->pause();
    vocals->pause();
    if (!music) return;
    // The callback is stored in the global music, so a strong reference would keep the editor
    // alive after its screen is gone. With a weak one, a late call finds no editor and returns.
    rt::WeakRef<ChartingState> weak = self<ChartingState>();
    music->onComplete = [weak] {
        auto editor = weak.lock();
        if (!editor) return;
        // At the end of the song both tracks go back to 0 and pause, so the next play starts them
        // together.
        if (editor->vocals) {
            editor->vocals->pause();
            editor->vocals->set_time(0);
        }
        if (auto music = FlxG::sound->music) {
            music->pause();
            music->set_time(0);
        }
        editor->changeSection();
    };
}

double ChartingState::stepStartTime(rt::Int step) { return _song->bpm / (step / 4.0) / 60; }

// Empties the group from the front. The true passed to remove cuts the entry out of the list;
// leaving a gap instead would keep the list from becoming empty and the loop from ending.
void ChartingState::generateUI() {
    // The editor never makes the group; without one there is nothing to lay out.
    if (!bullshitUI) return;
    while (bullshitUI->get_members() && !bullshitUI->get_members()->empty()) bullshitUI->remove(bullshitUI->get_members()->front(), true);
    bullshitUI->add(rt::make<FlxText>(UI_box->x + 20, UI_box->y + 20, 0.0, std::string()));
}

// Stores the section and the chart before the switch, since the next create() reads both back. The
// play screen gets the same Song object, not a copy. The vocals are only stopped here and are
// released in destroy().
void ChartingState::leaveForPlay() {
    lastSection = curSection;
    PlaySession::SONG = _song;
    if (auto music = FlxG::sound->music) music->stop();
    if (vocals) vocals->stop();
    FlxG::switchState(LoadingState::getNextState(PlayScreen::make(), false));
}

// Does not store curSection, so the new editor opens on the section lastSection already holds.
void ChartingState::reopen() { FlxG::switchState(LoadingState::getNextState(rt::make<ChartingState>(), false)); }

void ChartingState::say(const std::string& message) {
    platform::log::trace(message);
    // The test is needed because create() calls loadSong before messageText is made; a message
    // from that call goes to the log only.
    if (messageText) messageText->set_text(message);
}

namespace {

// Turns the stored place into the note entry itself. The place may be out of date after notes or
// sections were removed, so both indexes are checked, and a null value stands for no selection.
rt::Dynamic selectedEntry(ChartingState& editor) {
    if (!editor.curSelectedNote || !editor._song) return {};
    auto& place = *editor.curSelectedNote;
    if (place.section >= editor._song->notes.size() || !editor._song->notes[place.section]) return {};
    auto& notes = editor._song->notes[place.section]->sectionNotes;
    return place.index < notes.size() ? notes[place.index].toDynamic() : rt::Dynamic();
}

// A note entry written by name selects the chart's entry equal to it, looked for in the shown
// section first; an entry the chart does not hold, or null, selects nothing.
void selectEntry(ChartingState& editor, const rt::Dynamic& value) {
    // Cleared first, so each path that finds nothing leaves no selection behind.
    editor.curSelectedNote.reset();
    if (value.isNull() || !editor._song) return;
    const SongNote wanted = SongNote::fromDynamic(value);
    auto& sections = editor._song->notes;
    // On a match this also sets the selection, so the callers only need to stop. std::find gives
    // the first of several equal notes in a section.
    auto find = [&](size_t section) {
        if (section >= sections.size() || !sections[section]) return false;
        auto& notes = sections[section]->sectionNotes;
        auto it = std::find(notes.begin(), notes.end(), wanted);
        if (it == notes.end()) return false;
        editor.curSelectedNote = ChartingState::NotePlace{section, static_cast<size_t>(it - notes.begin())};
        return true;
    };
    // Trying the shown section first matters when equal notes sit in several sections: the one on
    // screen wins over an earlier one.
    if (editor.curSection >= 0 && find(static_cast<size_t>(editor.curSection))) return;
    // Passes over the shown section once more, which costs a second search but cannot match, as it
    // has just failed there.
    for (size_t section = 0; section < sections.size(); ++section)
        if (find(section)) return;
}

}  // namespace

RT_REGISTER(ChartingState, "ChartingState", MusicBeatState) {
    // Missing arguments become null, which construct treats as a request to keep the existing
    // transitions.
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        auto in = args.size() > 0 ? rt::fromDynamic<rt::Ref<zazovu::effects::transition::TransitionData>>(args[0]) : nullptr;
        auto out = args.size() > 1 ? rt::fromDynamic<rt::Ref<zazovu::effects::transition::TransitionData>>(args[1]) : nullptr;
        return rt::make<ChartingState>(in, out);
    });
    RT_FIELD(c, _file);
    RT_FIELD(c, playClaps);
    RT_FIELD(c, snap);
    RT_FIELD(c, UI_box);
    RT_FIELD(c, curSection);
    RT_FIELD(c, bpmTxt);
    RT_FIELD(c, strumLine);
    RT_FIELD(c, curSong);
    RT_FIELD(c, amountSteps);
    RT_FIELD(c, bullshitUI);
    RT_FIELD(c, writingNotesText);
    RT_FIELD(c, highlight);
    RT_FIELD(c, noteStyle);
    RT_FIELD(c, styles);
    RT_FIELD(c, noteType);
    RT_FIELD(c, GRID_SIZE);
    RT_FIELD(c, dummyArrow);
    RT_FIELD(c, curRenderedNotes);
    RT_FIELD(c, curRenderedSustains);
    RT_FIELD(c, gridBG);
    RT_FIELD(c, _song);
    RT_FIELD(c, typingShit);
    // The selection is held as a section and an index but is read and written by name as a note
    // entry, so it needs a getter and a setter instead of a plain field.
    c.fieldBy(
        "curSelectedNote", [](ChartingState& editor) { return selectedEntry(editor); },
        [](ChartingState& editor, const rt::Dynamic& value) { selectEntry(editor, value); });
    RT_FIELD(c, tempBpm);
    RT_FIELD(c, gridBlackLine);
    RT_FIELD(c, vocals);
    RT_FIELD(c, player2);
    RT_FIELD(c, player1);
    RT_FIELD(c, leftIcon);
    RT_FIELD(c, rightIcon);
    RT_FIELD(c, lastNote);
    RT_FIELD(c, claps);
    RT_FIELD(c, snapText);
    RT_FIELD(c, stepperLength);
    RT_FIELD(c, check_mustHitSection);
    RT_FIELD(c, check_changeBPM);
    RT_FIELD(c, stepperSectionBPM);
    RT_FIELD(c, check_altAnim);
    RT_FIELD(c, stepperSusLength);
    RT_FIELD(c, tab_group_note);
    RT_FIELD(c, updatedSection);
    RT_FIELD(c, writingNotes);
    RT_FIELD(c, doSnapShit);
    RT_FIELD(c, daSpacing);
    // Registered as a static because it belongs to no single screen: leaveForPlay writes it and
    // the create() of the next editor reads it.
    RT_STATIC(c, lastSection);
    RT_METHOD(c, create);
    RT_METHOD(c, update);
    RT_METHOD(c, getEvent);
    RT_METHOD(c, beatHit);
    RT_METHOD(c, changeSection);
    RT_METHOD(c, resetSection);
    RT_METHOD(c, loadSong);
    RT_METHOD(c, stepStartTime);
    RT_METHOD(c, generateUI);
    RT_METHOD(c, getYfromStrum);
    RT_METHOD(c, getStrumTime);
    RT_METHOD(c, sectionStartTime);
    RT_METHOD(c, recalculateSteps);
    RT_METHOD(c, updateGrid);
    RT_METHOD(c, updateHeads);
    RT_METHOD(c, updateNoteUI);
    RT_METHOD(c, updateSectionUI);
    RT_METHOD(c, addNote);
    RT_METHOD(c, deleteNote);
    RT_METHOD(c, selectNote);
    RT_METHOD(c, changeNoteSustain);
    RT_METHOD(c, addSection);
    RT_METHOD(c, newSection);
    RT_METHOD(c, getNotes);
    RT_METHOD(c, addSongUI);
    RT_METHOD(c, addSectionUI);
    RT_METHOD(c, addNoteUI);
    RT_METHOD(c, copySection);
    RT_METHOD(c, clearSection);
    RT_METHOD(c, clearSong);
    RT_METHOD(c, shiftNotes);
    RT_METHOD(c, saveLevel);
    RT_METHOD(c, onSaveComplete);
    RT_METHOD(c, onSaveCancel);
    RT_METHOD(c, onSaveError);
    RT_METHOD(c, autosaveSong);
    RT_METHOD(c, loadAutosave);
    RT_METHOD(c, loadJson);
    RT_METHOD(c, loadLevel);
}
