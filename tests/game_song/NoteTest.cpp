/*
 * Checks how a note judges itself against the song clock (open to a hit, too late, already hit)
 * and how construction places, links and stretches it. The fixture sets up shared play state,
 * namely a save, a reset conductor, a song of speed 2 and a stage, and empties it again
 * afterwards. The timing tests build a note, move Conductor::songPosition, call update and read
 * the flags it leaves. The remaining tests look at a note straight after its constructor has run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SongTestSupport.h"
#include "engine/math/FlxPoint.h"
#include "source/play/Note.h"
#include "source/session/PlaySession.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"

namespace {

// The base SetUp comes first and the base TearDown last, so the save is bound for the whole life
// of the song and stage set between them. Clearing those globals keeps one test's song or clock
// position from reaching the next.
struct NoteFixture : songtest::SaveFixture {
    void SetUp() override {
        SaveFixture::SetUp();
        resetConductor();
        PlaySession::SONG = Song::parseJSONshit(R"({"song":{"song":"t","speed":2,"notes":[]}})");
        PlaySession::curStage = "stage";
    }
    void TearDown() override {
        PlaySession::SONG = nullptr;
        PlaySession::curStage.clear();
        resetConductor();
        SaveFixture::TearDown();
    }
    static rt::Ref<Note> playerNote(double time, bool sustain = false) {
        auto note = rt::make<Note>(time, 1, nullptr, sustain);
        note->mustPress = true;
        return note;
    }
    // The clock is moved before update runs, because update compares the note's time with it.
    static void at(Note& note, double position) {
        Conductor::songPosition = position;
        note.update(1.0 / 60);
    }
};

}  // namespace

TEST_F(NoteFixture, HeadHitWindow) {
    struct Case {
        double position;
        bool canBeHit;
    };
    // The edges fit a zone of 166 ms with both ends shut out: 1000 - 166 = 834 fails and 835
    // passes, then 1165 passes and 1000 + 166 = 1166 fails.
    for (auto c : {Case{834, false}, Case{835, true}, Case{1000, true}, Case{1165, true}, Case{1166, false}, Case{1500, false}}) {
        auto note = playerNote(1000);
        at(*note, c.position);
        EXPECT_EQ(note->canBeHit, c.canBeHit) << c.position;
    }
}

TEST_F(NoteFixture, HoldPieceHitWindow) {
    struct Case {
        double position;
        bool canBeHit;
    };
    // A hold piece opens half a zone early and closes one and a half zones late: 1000 - 83 = 917
    // and 1000 + 249 = 1249, with both ends again shut out.
    for (auto c : {Case{917, false}, Case{917.01, true}, Case{1248.99, true}, Case{1249, false}}) {
        auto note = playerNote(1000, true);
        at(*note, c.position);
        EXPECT_EQ(note->canBeHit, c.canBeHit) << c.position;
    }
}

// Whatever the player's window, a head turns too late exactly where it can no longer be hit.
TEST_F(NoteFixture, TooLateWhereTheWindowCloses) {
    // A head's window closes a zone late, a hold piece's half a zone further.
    for (bool sustain : {false, true})
        for (rt::Int frames : {5, 9, 10, 20}) {
            Conductor::setSafeFrames(frames);
            // Read after setSafeFrames, which changes the offset. The probes sit 0.01 ms on either
            // side of this edge, so canBeHit and tooLate must swap with no gap between them.
            const double late = Conductor::safeZoneOffset * (sustain ? 1.5 : 1.0);
            auto open = playerNote(1000, sustain);
            at(*open, 1000 + late - 0.01);
            EXPECT_TRUE(open->canBeHit) << frames << (sustain ? " hold piece" : " head");
            EXPECT_FALSE(open->tooLate) << frames << (sustain ? " hold piece" : " head");
            auto closed = playerNote(1000, sustain);
            at(*closed, 1000 + late + 0.01);
            EXPECT_FALSE(closed->canBeHit) << frames << (sustain ? " hold piece" : " head");
            EXPECT_TRUE(closed->tooLate) << frames << (sustain ? " hold piece" : " head");
            EXPECT_DOUBLE_EQ(closed->alpha, 0.3) << frames;
        }
}

TEST_F(NoteFixture, TooLateStaysAndAHitNoteIsNeverLate) {
    auto note = playerNote(1000);
    // 1200 is past the closing edge at 1166 and sets tooLate. 900 lies inside the window again,
    // and the flag must survive the step back.
    at(*note, 1200);
    at(*note, 900);
    EXPECT_TRUE(note->tooLate);
    auto hit = playerNote(1000);
    hit->wasGoodHit = true;
    at(*hit, 1500);
    EXPECT_FALSE(hit->tooLate);
    auto faint = playerNote(1000);
    // Lateness dims a note to 0.3 but must not brighten one that is fainter already.
    faint->set_alpha(0.2);
    at(*faint, 1500);
    EXPECT_DOUBLE_EQ(faint->alpha, 0.2);
}

TEST_F(NoteFixture, OpponentNotesAreHitOnTheirMoment) {
    // Built without playerNote, so mustPress keeps its default and the note counts as hit once the
    // clock reaches its time, the exact moment included.
    auto note = rt::make<Note>(1000, 2);
    at(*note, 999.99);
    EXPECT_FALSE(note->wasGoodHit);
    at(*note, 1000);
    EXPECT_TRUE(note->wasGoodHit);
    EXPECT_FALSE(note->canBeHit);
}

TEST_F(NoteFixture, ConstructionPlacesTheNote) {
    // A negative time is raised to 0, and a note made without a predecessor names itself as its
    // previous note.
    auto early = rt::make<Note>(-5, 4);
    EXPECT_EQ(early->strumTime, 0);
    // Direction 4 is not a lane: the note keeps its start offset.
    EXPECT_EQ(early->x, 50);
    EXPECT_EQ(early->y, -2000);
    EXPECT_EQ(early->get_prevNote(), early);
    EXPECT_EQ(early->getFieldByName("prevNote").object(), early);
    auto lane = rt::make<Note>(10, 3, early);
    EXPECT_EQ(lane->x, 50 + Note::swagWidth * 3);
    EXPECT_EQ(lane->get_prevNote(), early);
    for (rt::Int type : {0, 2, 3, 5}) EXPECT_EQ(rt::make<Note>(0, 1, nullptr, false, type)->noteType, type);
}

TEST_F(NoteFixture, ThePreviousNoteIsWrittenByNameWithoutANoteOwningItself) {
    auto first = rt::make<Note>(0, 1);
    auto second = rt::make<Note>(10, 1, first);
    // A counted reference to itself would raise the count to 2 and keep the note alive for good.
    second->setFieldByName("prevNote", rt::Dynamic(second));
    EXPECT_EQ(second->getFieldByName("prevNote").object(), second);
    EXPECT_EQ(second.use_count(), 1);  // held as "this note", not as a count on itself
    second->setFieldByName("prevNote", rt::Dynamic(first));
    EXPECT_EQ(second->get_prevNote(), first);
    EXPECT_EQ(Note::staticClass().getStaticByName("RED_NOTE"), rt::Dynamic(3));
}

TEST_F(NoteFixture, HoldPiecesStretchTheOneInFront) {
    struct Case {
        rt::Dynamic savedSpeed;
        double factor;
    };
    // A saved speed that is absent or 1 leaves the song's speed of 2 in force, for a factor of 2 *
    // 2.25 = 4.5. A saved 3 replaces it, for 6.75.
    for (auto c : {Case{rt::Dynamic(), 2 * 2.25}, Case{rt::Dynamic(1), 2 * 2.25}, Case{rt::Dynamic(3), 3 * 2.25}}) {
        setSaved("scrollSpeed", c.savedSpeed);
        auto head = rt::make<Note>(0, 1);
        auto first = rt::make<Note>(150, 1, head, true);
        // Building this piece stretches the one before it. Nothing follows this one, so its own
        // scale stays plain and serves as the base of the ratio.
        auto last = rt::make<Note>(300, 1, first, true);
        EXPECT_DOUBLE_EQ(first->scale->y, last->scale->y * c.factor) << c.savedSpeed.toString();
        EXPECT_DOUBLE_EQ(first->alpha, 0.6);
        EXPECT_DOUBLE_EQ(last->alpha, 0.6);
    }
}

TEST_F(NoteFixture, DownscrollFlipsHoldPieces) {
    // Saved before the notes are built, because flipY is settled during construction.
    setSaved("downscroll", true);
    auto head = rt::make<Note>(0, 0);
    auto piece = rt::make<Note>(150, 0, head, true);
    EXPECT_FALSE(head->flipY);
    EXPECT_TRUE(piece->flipY);
}
