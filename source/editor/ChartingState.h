#pragma once
// The chart editor: a screen that shows one section of the chart being played as a grid of
// eight lanes (the left half for the character whose icon stands above it), plays the song's
// instrumental and vocals, and lets the user add, delete, select and stretch notes with the
// mouse and keys, change the song, section and note settings in a tab box, edit whole sections,
// save the chart as a JSON file, keep an autosave and reload either. It edits the play
// screen's chart in place and returns to a new play screen on ENTER.
//
// The class is written in several files: the screen, its lifecycle and audio
// (ChartingState.cpp), the frame's keys and mouse (ChartingStateUpdate.cpp), the grid, its
// timing and the note edits (ChartingStateGrid.cpp), the tab box and its widget events
// (ChartingStateTabs.cpp), the section and whole-chart edits (ChartingStateSections.cpp) and
// saving, the autosave and reloading (ChartingStateFiles.cpp).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/group/FlxTypedGroup.h"
#include "engine/system/FlxSound.h"
#include "engine/text/FlxText.h"
#include "source/app/MusicBeatState.h"
#include "source/editor/ChartUndo.h"
#include "source/song/Song.h"

namespace platform::events {
class Event;
}
namespace platform::net {
class FileReference;
}
namespace zazovu::ui {
class FlxInputText;
class FlxUI;
class FlxUICheckBox;
class FlxUIGroup;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
class FlxUIText;
}  // namespace zazovu::ui
class Boyfriend;
class Character;
class HealthIcon;
class Note;

class ChartingState : public MusicBeatState {
    RT_CLASS(ChartingState)
public:
    using NoteGroup = zazovu::group::FlxTypedGroup<Note>;
    using SpriteGroup = zazovu::group::FlxTypedGroup<zazovu::FlxSprite>;

    // Where a note entry sits: its section and its place in that section's list.
    struct NotePlace {
        size_t section = 0;
        size_t index = 0;
        friend bool operator==(const NotePlace&, const NotePlace&) = default;
    };

    // The section shown when the editor opens; leaving for the play screen keeps the shown one.
    static inline rt::Int lastSection = 0;

    rt::Ref<platform::net::FileReference> _file;
    bool playClaps = false;
    rt::Int snap = 1;
    rt::Ref<zazovu::ui::FlxUITabMenu> UI_box;
    rt::Int curSection = 0;
    rt::Ref<zazovu::text::FlxText> bpmTxt;
    rt::Ref<zazovu::FlxSprite> strumLine;
    std::string curSong = "Dad Battle";
    rt::Int amountSteps = 0;
    rt::Ref<zazovu::ui::FlxUIGroup> bullshitUI;
    rt::Ref<zazovu::ui::FlxUIText> writingNotesText;
    rt::Ref<zazovu::FlxSprite> highlight;
    rt::Int noteStyle = 0;
    std::vector<std::string> styles{"normal", "ruler"};
    rt::Ref<zazovu::text::FlxText> noteType;
    rt::Int GRID_SIZE = 40;
    rt::Ref<zazovu::FlxSprite> dummyArrow;
    rt::Ref<NoteGroup> curRenderedNotes;
    rt::Ref<SpriteGroup> curRenderedSustains;
    rt::Ref<zazovu::FlxSprite> gridBG;
    rt::Ref<Song> _song;
    rt::Ref<zazovu::ui::FlxUIInputText> typingShit;
    // The selected note entry (by name: the entry itself, or null).
    std::optional<NotePlace> curSelectedNote;
    double tempBpm = 0;
    rt::Ref<zazovu::FlxSprite> gridBlackLine;
    rt::Ref<zazovu::system::FlxSound> vocals;
    rt::Ref<Character> player2;
    rt::Ref<Boyfriend> player1;
    rt::Ref<HealthIcon> leftIcon;
    rt::Ref<HealthIcon> rightIcon;
    rt::Ref<Note> lastNote;
    std::vector<rt::Ref<Note>> claps;
    rt::Ref<zazovu::text::FlxText> snapText;
    rt::Ref<zazovu::ui::FlxUINumericStepper> stepperLength;
    rt::Ref<zazovu::ui::FlxUICheckBox> check_mustHitSection;
    rt::Ref<zazovu::ui::FlxUICheckBox> check_changeBPM;
    rt::Ref<zazovu::ui::FlxUINumericStepper> stepperSectionBPM;
    rt::Ref<zazovu::ui::FlxUICheckBox> check_altAnim;
    rt::Ref<zazovu::ui::FlxUINumericStepper> stepperSusLength;
    rt::Ref<zazovu::ui::FlxUI> tab_group_note;
    bool updatedSection = false;
    bool writingNotes = false;
    bool doSnapShit = true;
    double daSpacing = 0.3;
    // The line where the editor says what went wrong (or what it did), under the tab box.
    rt::Ref<zazovu::text::FlxText> messageText;

    void construct(rt::Ref<zazovu::effects::transition::TransitionData> transIn = nullptr,
                   rt::Ref<zazovu::effects::transition::TransitionData> transOut = nullptr);

    // ---- the screen (ChartingState.cpp) -------------------------------------------------------
    void create() override;
    void update(rt::Float elapsed) override;
    void beatHit() override;
    void destroy() override;
    void changeSection(rt::Int index = 0, bool moveAudio = true);
    void resetSection(bool toSongStart = false);
    void loadSong(const std::string& songName);
    double stepStartTime(rt::Int step);
    void generateUI();
    // Leaves for a new play screen of the edited chart, keeping the shown section.
    void leaveForPlay();
    // Shows a line in the message box and writes it to the trace.
    void say(const std::string& message);

    // ---- the grid, its timing and the note edits (ChartingStateGrid.cpp) ----------------------
    double getYfromStrum(double strumTime);
    double getStrumTime(double y);
    double sectionStartTime();
    rt::Int recalculateSteps();
    void updateCurStep() override;
    void updateGrid();
    void updateHeads();
    void updateNoteUI();
    void updateSectionUI();
    // With a drawn note, adds the note it shows; without one, the note under the cursor.
    void addNote(const rt::Ref<Note>& note = nullptr);
    // Adds an entry to the shown section and selects it.
    void addEntry(const SongNote& entry);
    void deleteNote(const rt::Ref<Note>& note);
    void selectNote(const rt::Ref<Note>& note);
    void changeNoteSustain(double change);
    void addSection(rt::Int lengthInSteps = 16);
    rt::Ref<Section> newSection(rt::Int lengthInSteps = 16, bool mustHitSection = false, bool altAnim = true);
    rt::Ref<rt::Array> getNotes();
    // The entry a drawn note shows; nothing for a sprite that is not one of the drawn notes.
    std::optional<NotePlace> placeOf(const Note& note) const;
    // The shown section; null when the chart has none at `curSection`.
    Section* shownSection() const;
    // Takes back the last edit (CONTROL+Z).
    void undo();

    // ---- the tab box (ChartingStateTabs.cpp) ---------------------------------------------------
    void addSongUI();
    void addSectionUI();
    void addNoteUI();
    void getEvent(const std::string& id, const rt::Dynamic& sender, const rt::Dynamic& data,
                  const rt::Ref<rt::Array>& params = nullptr) override;
    // Whether a text field of the editor has the keyboard: then no key is a shortcut.
    bool typing() const;

    // ---- section and whole-chart edits (ChartingStateSections.cpp) ----------------------------
    void copySection(rt::Int n = 1);
    void clearSection();
    void swapSection();
    void resetChart();
    void clearSong();
    void shiftNotes(rt::Int sections = 0, rt::Int steps = 0, rt::Int ms = 0);

    // ---- files (ChartingStateFiles.cpp) --------------------------------------------------------
    void saveLevel();
    void onSaveComplete(const rt::Ref<platform::events::Event>& event);
    void onSaveCancel(const rt::Ref<platform::events::Event>& event);
    void onSaveError(const rt::Ref<platform::events::Event>& event);
    void autosaveSong();
    void loadAutosave();
    // Reopens the editor on "data/<song>/<song>.json", the song's name in lower case.
    void loadJson(const std::string& song);
    void loadLevel();
    // The chart file's text: one line of compact JSON with the single member "song".
    static std::string chartText(const Song& song);
    // The folder key the editor reads a song's files from; nothing for a name that could reach
    // another folder.
    static std::optional<std::string> songId(const std::string& name);

    // The undo record (tests read what it holds).
    const ChartUndo& undoRecord() const { return undo_; }

private:
    // Reopens the editor on the chart now in the play screen's chart record.
    void reopen();
    void removeSaveListeners();
    // The drawn notes and sustain bars go back to their spare lists; notes are made only when
    // no spare one of the note's type is left.
    rt::Ref<Note> drawnNote(const SongNote& entry);
    rt::Ref<zazovu::FlxSprite> sustainBar();
    // The grid and black line for the shown section's height, made once per height.
    void placeGrid(rt::Int height);
    // Draw batches made, and given room, for the busiest frame of this chart.
    void prepareBatches();
    // What the per-frame texts show, rebuilt in kept buffers.
    void refreshTexts();
    void refreshSongSteppers();
    void stopVocals();
    void noteTypeKeys(rt::Int& type) const;
    bool keyJustPressed(rt::Int key) const;
    bool keyPressed(rt::Int key) const;

    ChartUndo undo_;
    // The entry each drawn note shows, by the note's slot in curRenderedNotes.
    std::vector<size_t> drawnEntries_;
    std::map<rt::Int, std::vector<rt::Ref<Note>>> spareNotes_;
    std::vector<rt::Ref<zazovu::FlxSprite>> spareSustains_;
    std::map<rt::Int, rt::Ref<zazovu::FlxSprite>> gridsByHeight_;
    std::map<rt::Int, rt::Ref<zazovu::FlxSprite>> linesByHeight_;
    // Every text field of the tabs: the song name and the steppers' fields.
    std::vector<zazovu::ui::FlxInputText*> textFields_;
    rt::Ref<zazovu::ui::FlxUINumericStepper> stepperSongBpm_;
    rt::Ref<zazovu::ui::FlxUINumericStepper> stepperSpeed_;
    std::string bpmText_;
    std::string snapTextShown_;
    std::optional<bool> snapShownFor_;
    std::string leftShown_;
    std::string rightShown_;
    // A trace line with a number in it, put together in kept storage.
    std::string traceLine_;
};
