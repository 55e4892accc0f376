#pragma once
// The chart editor on a headless game of 100 frames a second, placed as the program places it
// (so the mouse hears the stage), with the generated content, a save and a working folder of
// its own, the virtual sound output and the trace lines collected. The save dialog is replaced
// by a chooser the test answers for.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/effects/transition/Transition.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUIGroup.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUITabMenu.h"
#include "engine/ui/FlxUIText.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/system/FileDialog.h"
#include "source/controls/PlayerSettings.h"
#include "source/editor/ChartingState.h"
#include "source/play/PlayState.h"
#include "source/session/PlaySession.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"
#include "tests/support/ChartDifferences.h"
#include "tests/support/ContentGame.h"

namespace editortest {

namespace key {
constexpr rt::Int TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALT = 18, SPACE = 32, LEFT = 37, RIGHT = 39, ONE = 49, A = 65, D = 68,
                  E = 69, Q = 81, R = 82, S = 83, W = 87, Z = 90;
}

// A chart note as a test writes it.
struct Entry {
    double time;
    rt::Int lane;
    double sustain = 0;
    rt::Int type = 0;
};

inline SongNote note(const Entry& e, std::uint8_t count = 4) {
    SongNote n;
    n.strumTime = e.time;
    n.lane = e.lane;
    n.sustainLength = e.sustain;
    n.noteType = e.type;
    n.count = count;
    return n;
}

inline rt::Ref<Section> section(std::vector<Entry> entries, rt::Int steps = 16, bool mustHit = true) {
    auto s = rt::make<Section>(steps);
    s->mustHitSection = mustHit;
    for (auto& e : entries) s->sectionNotes.push_back(note(e));
    return s;
}

// A chart of the generated song "Test" (150 BPM) with the sections given.
inline rt::Ref<Song> chart(std::vector<rt::Ref<Section>> sections, double bpm = 150) {
    auto song = rt::make<Song>(std::string("Test"), std::move(sections), bpm);
    song->needsVoices = true;
    song->gfVersion = "gf";
    song->stage = "stage";
    song->noteStyle = "normal";
    return song;
}

using testsupport::chartDifferences;

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct EditorGame : testsupport::ContentGame {
    // What the replaced save dialog answers; it sees each request.
    std::function<std::optional<std::string>(const platform::system::FileDialog::Request&)> chooser;
    std::vector<platform::system::FileDialog::Request> requests;

    void SetUp() override {
        if (!haveContent()) GTEST_SKIP() << "no generated content in " << (built / "manifest").string();
        enterScratchFolder("editor");
        startClockAndSound();
        harness = std::make_unique<enginegame::GameHarness>(
            nullptr, enginegame::GameHarness::Setup{.framerate = 100, .insideRoot = true, .engineAssets = true});
        harness->frame(10);
        loadLibraries();
        if (HasFatalFailure()) return;
        // The editor opens from a play, for which the loading step has set a level: the note
        // skins live in "shared", which is asked only once a level is set.
        Paths::setCurrentLevel("week1");
        // The toolkit's skins are the engine's own pictures, behind the game's libraries.
        zazovu::embedded::EmbeddedLibrary::install();
        bindSave("editortest");
        PlayerSettings::init();
        resetConductor();
        ChartingState::lastSection = 0;
        PlayState::chartEditorClass = "ChartingState";
        platform::system::FileDialog::setChooser([this](const platform::system::FileDialog::Request& request) {
            requests.push_back(request);
            return chooser ? chooser(request) : std::nullopt;
        });
    }

    void TearDown() override {
        platform::system::FileDialog::setChooser(nullptr);
        endGame();
        PlaySession::SONG = nullptr;
        PlayState::chartEditorClass = "ChartingState";
        ChartingState::lastSection = 0;
        resetConductor();
    }

    rt::Ref<ChartingState> editor() { return rt::cast<ChartingState>(harness->game->_state); }

    // Opens the editor on the chart (none: on the play screen's empty chart record).
    rt::Ref<ChartingState> open(rt::Ref<Song> song) {
        PlaySession::SONG = std::move(song);
        zazovu::FlxG::switchState(rt::make<ChartingState>());
        return settled();
    }
    // The editor once a switch to it has happened and its first frames ran.
    rt::Ref<ChartingState> settled() {
        auto before = harness->game->_state;
        for (int i = 0; i < 100 && (harness->game->_state == before || !editor()); ++i) frames(1);
        frames(3);
        return editor();
    }

    // As the platform sends keys: printable ones with their character (a letter's in lower case).
    void key(const char* type, rt::Int code) {
        rt::Int charCode = code >= 65 && code <= 90 ? code + 32 : (code >= 48 && code <= 57) || code == 32 ? code : 0;
        harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(type, true, false, charCode, code));
    }
    void down(rt::Int code) { key(platform::events::KeyboardEvent::KEY_DOWN, code); }
    void up(rt::Int code) { key(platform::events::KeyboardEvent::KEY_UP, code); }
    // Pressed for one frame, then let go, with the keys held around it.
    void tap(rt::Int code, const std::vector<rt::Int>& held = {}) {
        for (rt::Int h : held) down(h);
        down(code);
        frames(1);
        up(code);
        for (rt::Int h : held) up(h);
        frames(1);
    }

    // A point of the world as the stage sees it through the game's camera.
    void mouseAtWorld(double x, double y) {
        auto& camera = *zazovu::FlxG::camera;
        harness->stage->setMousePosition(x - camera.scroll->x, y - camera.scroll->y);
    }
    void mouse(const char* type, rt::Int delta = 0) {
        auto event = rt::make<platform::events::MouseEvent>(type);
        event->delta = delta;
        harness->stage->dispatchEvent(event);
    }
    // A click at a point of the world (the camera first settled), with keys held.
    void clickWorld(double x, double y, const std::vector<rt::Int>& held = {}) {
        for (rt::Int h : held) down(h);
        mouseAtWorld(x, y);
        frames(1);
        mouseAtWorld(x, y);
        mouse(platform::events::MouseEvent::MOUSE_DOWN);
        frames(1);
        mouse(platform::events::MouseEvent::MOUSE_UP);
        frames(1);
        for (rt::Int h : held) up(h);
        frames(1);
    }
    // A click at a point of the screen (the tab box does not scroll).
    void clickScreen(double x, double y) {
        harness->stage->setMousePosition(x, y);
        frames(1);
        mouse(platform::events::MouseEvent::MOUSE_DOWN);
        frames(1);
        mouse(platform::events::MouseEvent::MOUSE_UP);
        frames(2);
    }
    // The centre of a grid cell of the shown section.
    void clickCell(rt::Int lane, rt::Int row, const std::vector<rt::Int>& held = {}) {
        auto e = editor();
        clickWorld(e->gridBG->x + lane * 40 + 20, e->gridBG->y + row * 40 + 20, held);
    }

    // The widget of the tab box that the test is after (the first that matches).
    template <class T>
    rt::Ref<T> widget(const std::function<bool(T&)>& matches, int nth = 0) {
        auto box = editor()->UI_box;
        for (auto& group : *box->_tab_groups)
            for (auto& member : *group->get_members())
                if (auto w = rt::cast<T>(member); w && matches(*w) && nth-- == 0) return w;
        return nullptr;
    }
    rt::Ref<zazovu::ui::FlxUIButton> button(const std::string& label) {
        return widget<zazovu::ui::FlxUIButton>([&](zazovu::ui::FlxUIButton& b) { return b.getUIText() && b.getUIText()->text == label; });
    }
    rt::Ref<zazovu::ui::FlxUINumericStepper> stepper(const std::string& name, int nth = 0) {
        return widget<zazovu::ui::FlxUINumericStepper>([&](zazovu::ui::FlxUINumericStepper& s) { return s.name == name; }, nth);
    }
    // A value typed into a stepper, as its field reports it.
    void enter(const rt::Ref<zazovu::ui::FlxUINumericStepper>& s, double value) {
        s->set_value(value);
        s->_doCallback(zazovu::ui::FlxUINumericStepper::CHANGE_EVENT);
        frames(1);
    }
    // A click on a widget of the tab box, its tab shown first.
    void clickOn(const std::string& tab, const rt::Ref<zazovu::FlxSprite>& w) {
        editor()->UI_box->set_selected_tab_id(tab);
        frames(1);
        clickScreen(w->x + w->get_width() / 2, w->y + w->get_height() / 2);
    }

    // Frames until the chooser's answer came back (the dialog runs on a thread of its own).
    bool waitForSave(const rt::Ref<ChartingState>& e, int limit = 500) {
        for (int i = 0; i < limit && e->_file; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !e->_file;
    }
};

}  // namespace editortest
