// The chart editor's frames allocate nothing once each kind has been met: following the song
// from section to section, the song running out and starting over on section 0, and the keys
// that change the section, play and pause, seek and go back to the section's start (each of
// which pauses or moves the audio). Edits are left out: a note added is written to the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "tests/game_editor/EditorFixture.h"
#include "tests/support/CountingAllocator.h"

using editortest::EditorGame;
namespace key = editortest::key;

namespace {

struct EditorFrames : EditorGame {
    // Allocations by kind of frame, for the message.
    struct Kind {
        std::string name;
        int frames = 0;
        long allocations = 0;
    };
    std::vector<Kind> kinds;

    // `count` frames counted under `kind`.
    void counted(const std::string& kind, int count) {
        auto found = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.name == kind; });
        if (found == kinds.end()) found = kinds.insert(kinds.end(), Kind{kind});
        for (int i = 0; i < count; ++i) {
            testsupport::allocations = 0;
            testsupport::counting = true;
            frames(1);
            testsupport::counting = false;
            found->allocations += testsupport::allocations.load();
            ++found->frames;
        }
    }
    // A key held for `held` frames, then let go; the key events themselves are the test's.
    void press(const std::string& kind, rt::Int code, int held = 1, const std::vector<rt::Int>& with = {}) {
        for (rt::Int k : with) down(k);
        down(code);
        counted(kind, held);
        up(code);
        for (rt::Int k : with) up(k);
        counted(kind, 1);
    }
    void wheel(rt::Int delta) {
        mouse(platform::events::MouseEvent::MOUSE_WHEEL, delta);
        counted("wheel", 2);
    }
    // Every key the editor seeks or pauses with, the song playing again after each.
    void navigate() {
        press("section keys", key::RIGHT);
        press("play and pause", key::SPACE);
        press("section keys", key::RIGHT, 1, {key::SHIFT});
        press("section keys", key::LEFT);
        press("play and pause", key::SPACE);
        press("play and pause", key::SPACE);
        press("seek", key::S, 30);
        press("seek", key::W, 20);
        press("seek", key::S, 1, {key::SHIFT});
        wheel(-1);
        wheel(1);
        press("section start", key::R);
        press("play and pause", key::SPACE);
        // The cursor square follows the mouse over the grid, snapped and (with SHIFT) not.
        auto e = editor();
        for (int i = 0; i < 20; ++i) {
            if (i == 10) down(key::SHIFT);
            mouseAtWorld(e->gridBG->x + 20 + i * 14, e->gridBG->y + 30 + i * 27);
            counted("mouse over the grid", 1);
        }
        up(key::SHIFT);
    }
    // Frames of the playing song until its instrumental starts over, then five seconds more.
    bool followPastTheSongsEnd(const std::string& kind) {
        auto music = zazovu::FlxG::sound->music;
        double last = music->get_time();
        bool restarted = false;
        for (int i = 0; i < 6000 && !restarted; ++i) {
            counted(kind, 1);
            restarted = music->get_time() < last;
            last = music->get_time();
        }
        counted(kind, 500);
        return restarted;
    }
};

}  // namespace

TEST_F(EditorFrames, FollowingTheSongAndItsKeysAllocateNothingOnceWarm) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    // Sections with notes and holds, more of them than the song lasts, so that following it
    // never adds one: an added section is an edit.
    std::vector<rt::Ref<Section>> chartSections;
    for (int s = 0; s < 14; ++s) {
        std::vector<editortest::Entry> entries;
        for (int n = 0; n < 24; ++n) entries.push_back({s * 1600.0 + n * 66.0, n % 8, n % 5 == 0 ? 200.0 : 0.0});
        chartSections.push_back(editortest::section(entries, 16, s % 2 == 0));
    }
    // Drawn as the game draws through GL: quads recorded into batches.
    harness->drawAsAGlWindowDoes();
    auto e = open(editortest::chart(chartSections));
    ASSERT_TRUE(e);
    auto music = zazovu::FlxG::sound->music;
    ASSERT_TRUE(music && music->get_length() > 0) << "the song's instrumental plays";
    ASSERT_LT(music->get_length(), 14 * 1600.0) << "the chart outlasts the song";
    // The standard trace, as the game has it: a trace line then writes without allocating.
    traces.reset();

    // Warm: every kind of frame once.
    press("warm", key::SPACE);
    ASSERT_TRUE(music->get_playing());
    ASSERT_TRUE(followPastTheSongsEnd("warm"));
    navigate();
    kinds.clear();

    const rt::Int sectionBefore = e->curSection;
    navigate();
    EXPECT_NE(e->curSection, sectionBefore) << "the keys changed the section";
    ASSERT_TRUE(music->get_playing());
    const rt::Int shown = e->curSection;
    EXPECT_TRUE(followPastTheSongsEnd("following and starting over"));
    EXPECT_NE(e->curSection, shown) << "following the song changed the section";

    for (const auto& kind : kinds) {
        std::printf("%s: %d frames, %ld allocations\n", kind.name.c_str(), kind.frames, kind.allocations);
        EXPECT_GT(kind.frames, 0) << kind.name;
        EXPECT_EQ(kind.allocations, 0) << kind.name << ": " << kind.allocations << " allocations in " << kind.frames << " frames";
    }
    testsupport::printSites();
}
