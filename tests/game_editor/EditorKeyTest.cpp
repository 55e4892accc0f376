// CONTROL during a song opens the chart editor on that song; when no editor can be made the
// song goes on and its keys still play it.
#include <gtest/gtest.h>

#include "source/play/Note.h"
#include "source/session/PlaySession.h"
#include "tests/game_editor/EditorFixture.h"

using editortest::EditorGame;
namespace key = editortest::key;

namespace {

// The play screen of the generated "Test" chart, once its notes are made.
rt::Ref<PlayState> playTest(EditorGame& g) {
    PlaySession::SONG = Song::loadFromJson("test", "test");
    if (!PlaySession::SONG) return nullptr;
    zazovu::FlxG::switchState(rt::make<PlayState>());
    for (int i = 0; i < 300 && !(PlayState::instance && PlayState::instance->generatedMusic); ++i) g.frames(1);
    return PlayState::instance ? PlayState::instance->self<PlayState>() : nullptr;
}

}  // namespace

TEST_F(EditorGame, ControlDuringASongOpensTheEditorOnThatSong) {
    auto play = playTest(*this);
    ASSERT_TRUE(play);
    auto song = PlaySession::SONG;
    const size_t sections = song->notes.size();
    frames(50);
    tap(key::CONTROL);
    auto e = settled();
    ASSERT_TRUE(e) << "the editor is shown";
    EXPECT_EQ(e->_song, song);
    EXPECT_EQ(song->notes.size(), sections);
}

TEST_F(EditorGame, WithoutAnEditorTheSongKeepsItsKeysAndItsNotesCanStillBeHit) {
    PlayState::chartEditorClass = "NoSuchEditor";
    auto play = playTest(*this);
    ASSERT_TRUE(play);
    frames(50);
    tap(key::CONTROL);
    frames(2);
    EXPECT_EQ(rt::cast<PlayState>(harness->game->_state), play) << "the song stays";
    EXPECT_TRUE(traces->has("cannot open the chart editor: there is no NoSuchEditor"));

    // The player's first note, pressed when its time comes, is hit.
    rt::Ref<Note> first;
    auto consider = [&](const rt::Ref<Note>& n) {
        if (n && n->mustPress && !n->isSustainNote && (!first || n->strumTime < first->strumTime)) first = n;
    };
    for (auto& n : *play->notes->members) consider(n);
    for (auto& n : *play->unspawnNotes) consider(n);
    ASSERT_TRUE(first);
    const rt::Int arrows[] = {37, 40, 38, 39};
    for (int i = 0; i < 3000 && Conductor::songPosition < first->strumTime; ++i) frames(1);
    const rt::Int scoreBefore = play->songScore;
    down(arrows[first->noteData]);
    frames(2);
    up(arrows[first->noteData]);
    frames(1);
    EXPECT_GT(play->songScore, scoreBefore) << "the press was heard and judged";
    EXPECT_TRUE(first->wasGoodHit);
}
