// The frame update's note loop and the rules around it: placement, late notes, script-placed
// trail pieces, the pop-up's clean-up, notes per second and the per-song events.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "engine/system/FlxSound.h"

using playhit::PlayFixture;

// Upscroll puts a note 1000 ms ahead 450 px × speed below its receptor, downscroll above; a
// setting of exactly 1 plays at the chart's speed, others at their value to 2 decimals.
TEST_F(PlayFixture, NotesArePlacedFromTheSongClockAndTheScrollSpeed) {
    struct Case {
        bool down;
        double setting;
        double offsetPerSecond;
    };
    for (auto c : {Case{false, 1, -450 * 2.35}, Case{true, 1, 450 * 2.35}, Case{false, 1.234, -450 * 1.23}, Case{true, 0.5, 450 * 0.5}}) {
        PlayStateChangeables::useDownscroll = c.down;
        PlayStateChangeables::scrollSpeed = c.setting;
        auto note = liveNote(1000, 2);
        at(0);
        play->update(0);
        EXPECT_NEAR(note->y, 50 + c.offsetPerSecond * -1, 1e-6) << c.down << " " << c.setting;
        EXPECT_EQ(note->x, PlayState::playerStrums->members->at(2)->x);
        play->notes->remove(note, true);
    }
}

TEST_F(PlayFixture, LateNotesCostHealthByTypeAndCountAMiss) {
    struct Case {
        rt::Int type;
        bool funne;
        double health;
        rt::Int misses;
    };
    for (auto c : {Case{0, true, 1 - 0.075 - 0.04, 1}, Case{1, false, 1 - 0.075, 0}, Case{2, true, 1, 0}, Case{3, true, 1, 0}}) {
        play->health = 1;
        PlayState::misses = 0;
        PlayState::theFunne = c.funne;
        play->vocals = rt::make<zazovu::system::FlxSound>();
        auto note = liveNote(1000, 0, true, false, c.type);
        at(1170);
        play->update(0);
        EXPECT_NEAR(play->health, c.health, 1e-9) << c.type;
        EXPECT_EQ(PlayState::misses, c.misses) << c.type;
        EXPECT_FALSE(isLive(note)) << c.type;
        if (c.type < 2) {
            EXPECT_EQ(play->vocals->get_volume(), 0) << c.type;
        }
    }
    PlayState::theFunne = true;
}

// A trail piece placed by a script keeps its place from frame to frame: the centring offset
// goes onto the script's x once, and again only when the script moves it.
TEST_F(PlayFixture, ScriptPlacedTrailPieceDoesNotDrift) {
    auto piece = liveNote(5000, 1, true, true);
    piece->modifiedByLua = true;
    piece->set_x(300);
    piece->set_y(222);
    piece->set_alpha(0.4);
    at(0);
    play->update(0);
    const double placed = piece->x;
    EXPECT_EQ(placed, 300 + piece->get_width() / 2 + 17);
    for (int frame = 0; frame < 5; ++frame) play->update(1.0 / 120);
    EXPECT_EQ(piece->x, placed);
    EXPECT_EQ(piece->y, 222);
    EXPECT_EQ(piece->alpha, 0.4);
    piece->set_x(100);
    play->update(1.0 / 120);
    EXPECT_EQ(piece->x, 100 + piece->get_width() / 2 + 17);
}

TEST_F(PlayFixture, OpponentNotesAreSungAndLeaveTheGroup) {
    auto note = liveNote(1000, 3, false);
    at(1000);
    EXPECT_TRUE(note->wasGoodHit);
    play->update(0);
    EXPECT_FALSE(isLive(note));
    EXPECT_TRUE(play->camZooming);
}

// The pop-up's sprites are taken off the screen when their fades end and reused by later
// hits: a thousand hits leave the screen's member list and the pool small.
TEST_F(PlayFixture, PopUpPiecesAreReusedAcrossAThousandHits) {
    for (int i = 0; i < 1000; ++i) {
        auto note = liveNote(1000.0 * (i + 1), i % 4);
        at(1000.0 * (i + 1));
        play->goodNoteHit(note);
        for (int frame = 0; frame < 30; ++frame) play->update(0.05);  // past the digits' 1.2 s delay and fade
    }
    EXPECT_TRUE(play->popUpPieces.empty());
    EXPECT_LT(play->members->size(), 20u);
    EXPECT_LT(play->spareSprites.size(), 20u);
    EXPECT_EQ(play->combo, 1000);
    EXPECT_EQ(PlayState::highestCombo, 1000) << "the highest combo is the one the last hit reached";
}

TEST_F(PlayFixture, ComboDigitsShowAtLeastThreeFiguresAndAShitResetsTheComboFirst) {
    struct Case {
        rt::Int combo;
        size_t digits;
    };
    for (auto c : {Case{7, 3}, Case{42, 3}, Case{1234, 4}}) {
        play->popUpPieces.clear();
        play->combo = c.combo;
        auto note = liveNote(1000, 0);
        note->rating = "sick";
        at(1000);
        play->popUpScore(note);
        size_t digits = 0;
        for (auto& piece : play->popUpPieces) digits += piece.kind == PlayState::PopUpPiece::Kind::Digit ? 1 : 0;
        EXPECT_EQ(digits, c.digits) << c.combo;
        EXPECT_GE(PlayState::highestCombo, c.combo);
    }
    play->combo = 50;
    auto shit = liveNote(1000, 0);
    shit->rating = "shit";
    play->popUpScore(shit);
    EXPECT_EQ(play->combo, 0);
}

// A beat event runs on every frame of its beat: a volume raised in between is set back.
TEST_F(PlayFixture, SongEventsRunOnEveryFrameOfTheirBeat) {
    PlayState::SONG->song = "Bopeebo";
    play->curSong = "Bopeebo";
    play->vocals = rt::make<zazovu::system::FlxSound>();
    play->startingSong = true;
    Conductor::songPosition = 128 * Conductor::crochet + 1;
    play->update(0);
    ASSERT_EQ(play->curBeat, 128);
    EXPECT_EQ(play->vocals->get_volume(), 0);
    play->vocals->set_volume(1);
    play->update(0);
    EXPECT_EQ(play->vocals->get_volume(), 0);
}
