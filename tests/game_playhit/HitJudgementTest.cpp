// Judging hits and charging misses: the judgement table, key presses, sustain pieces, replays
// and bot play.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Json.h"
#include "source/song/Analysis.h"
#include "source/song/ConvertScore.h"
#include "source/song/EtternaFunctions.h"
#include "source/song/Ratings.h"
#include "tests/support/TraceCapture.h"

using platform::events::KeyboardEvent;
using playhit::PlayFixture;

namespace {

rt::Ref<KeyboardEvent> keyDown(rt::Int code) { return rt::make<KeyboardEvent>(KeyboardEvent::KEY_DOWN, true, false, 0, code); }

}  // namespace

// Score, health, counters and accuracy points of one head hit by judgement, with the plain
// accuracy mode and with the timing curve.
TEST_F(PlayFixture, JudgementTable) {
    struct Case {
        double lateBy;
        const char* rating;
        rt::Int score;
        double health;
        double plainPoints;
        rt::Int sicks, goods, bads, shits, misses;
        rt::Int comboAfter;
    };
    const Case cases[] = {
        {10, "sick", 350, 1.1, 1, 1, 0, 0, 0, 0, 4},
        {60, "good", 200, 1.04, 0.75, 0, 1, 0, 0, 0, 4},
        {100, "bad", 0, 0.94, 0.5, 0, 0, 1, 0, 0, 4},
        {150, "shit", -300, 0.8, 0.25, 0, 0, 0, 1, 1, 1},
    };
    for (int mode : {0, 1})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.rating) + " accuracyMod " + std::to_string(mode));
            setSaved("accuracyMod", mode);
            PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::shits = PlayState::misses = 0;
            play->songScore = 0;
            play->health = 1;
            play->totalNotesHit = 0;
            play->totalPlayed = 0;
            play->combo = 3;
            Conductor::songPosition = 0;
            auto note = liveNote(1000, 2);
            at(1000 + c.lateBy);
            play->goodNoteHit(note);
            EXPECT_EQ(note->rating, c.rating);
            EXPECT_EQ(play->songScore, c.score);
            EXPECT_NEAR(play->health, c.health, 1e-9);
            EXPECT_EQ(PlayState::sicks, c.sicks);
            EXPECT_EQ(PlayState::goods, c.goods);
            EXPECT_EQ(PlayState::bads, c.bads);
            EXPECT_EQ(PlayState::shits, c.shits);
            EXPECT_EQ(PlayState::misses, c.misses);
            EXPECT_EQ(play->combo, c.comboAfter);
            const double points = mode == 0 ? c.plainPoints : EtternaFunctions::wife3(-c.lateBy, 1);
            EXPECT_NEAR(play->totalNotesHit, points, 1e-9);
            EXPECT_NEAR(play->accuracy, std::max(0.0, points * 100), 1e-9);
            EXPECT_FALSE(isLive(note));
            // The replay record: time, sustain, lane, difference, with its judgement.
            auto record = play->savedNotes()->back().arr();
            ASSERT_TRUE(record);
            EXPECT_EQ((*record)[0].asFloat(), 1000);
            EXPECT_EQ((*record)[2].asFloat(), 2);
            EXPECT_NEAR((*record)[3].asFloat(), c.lateBy, 1e-9);
            EXPECT_EQ(play->saveJudge->back(), c.rating);
        }
}

// The replay's note records by name ("saveNotes"): every record so far, in order, whichever
// form it is held in; a list handed out goes on growing as the play records, as does one a
// script puts in its place; null starts an empty one.
TEST_F(PlayFixture, ReplayRecordsByNameAreEveryRecordAndTheListHandedOutGrows) {
    auto hit = [&](double time, rt::Int lane) {
        auto note = liveNote(time, lane);
        at(time);
        play->goodNoteHit(note);
    };
    auto timeAt = [](const rt::Dynamic& list, size_t i) { return (*(*list.arr())[i].arr())[0].asFloat(); };
    hit(1000, 0);
    hit(1100, 1);
    EXPECT_EQ(play->savedNoteCount(), 2u);
    const rt::Dynamic held = play->getFieldByName("saveNotes");
    ASSERT_TRUE(held.arr());
    ASSERT_EQ(held.arr()->size(), 2u);
    EXPECT_EQ(timeAt(held, 0), 1000);
    EXPECT_EQ(timeAt(held, 1), 1100);
    hit(1200, 2);
    ASSERT_EQ(held.arr()->size(), 3u) << "the list handed out takes the records made since";
    EXPECT_EQ(timeAt(held, 2), 1200);
    EXPECT_EQ(play->savedNotes().get(), held.arr().get());

    auto own = std::make_shared<rt::Array>();
    play->setFieldByName("saveNotes", rt::Dynamic(own));
    hit(1300, 3);
    ASSERT_EQ(own->size(), 1u);
    EXPECT_EQ(timeAt(rt::Dynamic(own), 0), 1300);
    EXPECT_EQ(held.arr()->size(), 3u);
    EXPECT_EQ(play->saveJudge->size(), 4u) << "the judgements stay one list";

    play->setFieldByName("saveNotes", rt::Dynamic());
    hit(1400, 0);
    EXPECT_EQ(play->savedNoteCount(), 1u);
}

TEST_F(PlayFixture, SickAtNearlyFullHealthGoesAboveTwoUntilTheFrameClampsIt) {
    play->health = 1.98;
    auto note = liveNote(500, 0);
    at(500);
    play->goodNoteHit(note);
    EXPECT_NEAR(play->health, 2.08, 1e-9);
}

TEST_F(PlayFixture, SustainPieceCountsOneHitOnlyAndAnAlreadyHitNoteOnlyTouchesTheMashCounters) {
    auto piece = liveNote(1000, 1, true, true);
    at(1000);
    play->goodNoteHit(piece);
    EXPECT_EQ(play->totalNotesHit, 1);
    EXPECT_EQ(play->songScore, 0);
    EXPECT_EQ(play->combo, 0);
    EXPECT_EQ(play->notesHitArray->size(), 0u);
    EXPECT_EQ((*play->savedNotes()->back().arr())[1].asFloat(), -1);

    auto head = liveNote(1000, 1);
    head->update(0);
    head->wasGoodHit = true;
    play->mashing = 3;
    play->mashViolations = 2;
    play->goodNoteHit(head, false);
    EXPECT_EQ(play->mashing, 0);
    EXPECT_EQ(play->mashViolations, 1);
    EXPECT_EQ(play->notesHitArray->size(), 1u);
    EXPECT_EQ(play->songScore, 0);
    EXPECT_EQ(play->totalPlayed, 1) << "only the piece's hit was counted";
    EXPECT_TRUE(isLive(head));
}

TEST_F(PlayFixture, MissCostsHealthScoreAndComboAndIsRecorded) {
    struct Case {
        rt::Dynamic accuracyMod;
        double pointsAfter;
    };
    for (const auto& c : {Case{rt::Dynamic(), 5}, Case{rt::Dynamic(1), 4}}) {
        setSaved("accuracyMod", c.accuracyMod);
        play->health = 1;
        play->songScore = 100;
        play->combo = 6;
        play->totalNotesHit = 5;
        PlayState::misses = 0;
        Conductor::songPosition = 1234;
        play->noteMiss(3, nullptr);
        EXPECT_NEAR(play->health, 0.96, 1e-9);
        EXPECT_EQ(play->songScore, 90);
        EXPECT_EQ(play->combo, 0);
        EXPECT_EQ(PlayState::misses, 1);
        EXPECT_EQ(play->totalNotesHit, c.pointsAfter);
        auto record = play->savedNotes()->back().arr();
        EXPECT_EQ((*record)[0].asFloat(), 1234);
        EXPECT_EQ((*record)[1].asFloat(), 0);
        EXPECT_EQ((*record)[2].asFloat(), 3);
        EXPECT_EQ((*record)[3].asFloat(), 166);
        EXPECT_EQ(play->saveJudge->back(), "miss");
    }
}

TEST_F(PlayFixture, KeyPressHitsTheEarliestNoteOfItsLaneAndNeverChargesAGhostMiss) {
    auto later = liveNote(1010, 1);
    auto earlier = liveNote(1000, 1);
    auto otherLane = liveNote(1000, 2);
    at(1000);
    play->handleInput(keyDown(40));  // the down arrow
    EXPECT_TRUE(isLive(later));
    EXPECT_FALSE(isLive(earlier));
    EXPECT_TRUE(isLive(otherLane));
    ASSERT_EQ(play->replayAna->pressCount(), 1u);
    EXPECT_TRUE(play->replayAna->presses()->back()->hit);
    EXPECT_EQ(play->replayAna->presses()->back()->hitJudge, "sick");

    // Nothing to hit on the left lane: an entry, no miss.
    play->handleInput(keyDown(37));
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(play->replayAna->pressCount(), 2u);
    EXPECT_FALSE(play->replayAna->presses()->back()->hit);
}

TEST_F(PlayFixture, SavedBindOverridesTheArrowAndInputIsIgnoredWhileNotPlaying) {
    setSaved("rightBind", std::string("DOWN"));
    KeyBinds::reload();
    auto down = liveNote(1000, 1);
    auto right = liveNote(1000, 3);
    at(1000);
    for (int gate = 0; gate < 3; ++gate) {
        PlayStateChangeables::botPlay = gate == 0;
        PlayState::loadRep = gate == 1;
        play->paused = gate == 2;
        play->handleInput(keyDown(40));
        EXPECT_TRUE(isLive(right)) << gate;
    }
    PlayStateChangeables::botPlay = false;
    PlayState::loadRep = false;
    play->paused = false;
    play->handleInput(keyDown(40));
    EXPECT_FALSE(isLive(right));
    EXPECT_TRUE(isLive(down));
}

// Bot play judges every hit "sick" even when the saved setting is off (a replay's playback
// turns bot play on without saving it).
TEST_F(PlayFixture, BotPlayHitsAreSickWhateverTheSavedSetting) {
    PlayStateChangeables::botPlay = true;
    setSaved("botplay", false);
    auto note = liveNote(1000, 0);
    at(1000);
    at(1140);  // late enough for a "shit" by the clock
    play->keyShit();
    EXPECT_FALSE(isLive(note));
    EXPECT_EQ(note->rating, "sick");
    EXPECT_EQ(PlayState::sicks, 1);
}

// A bot leaves the notes that hurt when hit (a ruler's, a crash's) to pass, which costs
// nothing; a replay shown hits the one its player hit.
TEST_F(PlayFixture, BotPlayNeverPressesANoteThatHurts) {
    PlayStateChangeables::botPlay = true;
    zazovu::FlxG::elapsed = 0;
    auto plain = liveNote(1000, 0);
    auto ruler = liveNote(1000, 1, true, false, 2);
    auto crash = liveNote(1000, 2, true, false, 3);
    for (double position = 990; position <= 1300; position += 8) {
        at(position);
        play->update(0);
    }
    EXPECT_TRUE(plain->wasGoodHit);
    EXPECT_FALSE(ruler->wasGoodHit);
    EXPECT_FALSE(crash->wasGoodHit);
    EXPECT_FALSE(isLive(ruler)) << "gone past the window";
    EXPECT_FALSE(isLive(crash));
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_FALSE(play->paused) << "no fake crash";
    EXPECT_DOUBLE_EQ(play->health, 1.1) << "the plain note's sick and nothing else";

    PlayState::rep = rt::make<Replay>(std::string("na"));
    PlayState::rep->replay = rt::Json::parse(R"({"songNotes":[[2000,0,1,5]],"songJudgements":["sick"],"sf":10})");
    PlayState::loadRep = true;
    auto recorded = liveNote(2000, 1, true, false, 2);
    at(2010);
    play->keyShit();
    EXPECT_TRUE(recorded->wasGoodHit) << "the recorded player hit the ruler";
    EXPECT_EQ(PlayState::misses, 1) << "and paid for it";
}

// A replay's entries are found by the nearest recorded time of the lane: a recorded time that
// went through a file need not equal the note's exactly. A recorded miss leaves the note.
TEST_F(PlayFixture, ReplayPlaybackTakesTheNearestRecordedJudgement) {
    PlayState::rep = rt::make<Replay>(std::string("na"));
    PlayState::rep->replay = rt::Json::parse(R"({"songNotes":[[1000.0000001,0,0,40],[2000,0,1,0],[1500,0,2,-70]],
        "songJudgements":["good","miss","bad"],"sf":10})");
    PlayState::loadRep = true;
    PlayStateChangeables::botPlay = true;
    auto first = liveNote(1000, 0);
    auto missed = liveNote(2000, 1);
    auto unrecorded = liveNote(1200, 3);
    at(2010);
    testsupport::TraceCapture traces;
    play->keyShit();
    EXPECT_FALSE(isLive(first));
    EXPECT_EQ(first->rating, "good");
    EXPECT_EQ(PlayState::goods, 1);
    EXPECT_TRUE(isLive(missed)) << "a recorded miss stays in play";
    EXPECT_TRUE(isLive(unrecorded)) << "a note the replay does not hold is skipped";
    EXPECT_EQ(play->savedNoteCount(), 0u);
    // The bot step writes what each look-up found, in the order it met the notes.
    EXPECT_EQ(traces.lines, (std::vector<std::string>{"[1000.0000001,0,0,40]", "[2000,0,1,0]", "null"}));
}

// A replay's misses of presses that hit no note (a pad's, with ghost tapping off) are charged
// when the song reaches the time they were recorded at, in the song's order, and a recorded
// miss of a note once, when its note goes too late: the playback misses what the play missed.
TEST_F(PlayFixture, ReplayPlaybackChargesTheMissesOfPressesThatHitNoNote) {
    PlayState::rep = rt::make<Replay>(std::string("na"));
    PlayState::rep->replay = rt::Json::parse(R"({"songNotes":[[1000,0,0,8],[1040,0,2,166],[1300,0,1,166],[1300,0,0,166],
        [1500,0,3,166],[1580,0,3,166]],"songJudgements":["sick","miss","miss","miss","miss","miss"],"sf":10})");
    PlayState::loadRep = true;
    PlayStateChangeables::botPlay = true;
    zazovu::FlxG::elapsed = 0;
    auto hit = liveNote(1000, 0);
    auto missed = liveNote(1500, 3);
    struct Due {
        double from;
        rt::Int misses;
    };
    // The press misses at 1040, 1300 (two lanes) and 1580; the note at 1500 too late at 1666.
    const Due due[] = {{900, 0}, {1040, 1}, {1300, 3}, {1580, 4}, {1667, 5}, {2000, 5}};
    size_t next = 0;
    for (double position = 900; position <= 2000; position += 4) {
        at(position);
        play->update(0);
        while (next + 1 < std::size(due) && position >= due[next + 1].from) ++next;
        ASSERT_EQ(PlayState::misses, due[next].misses) << "at " << position;
    }
    EXPECT_EQ(hit->rating, "sick");
    EXPECT_FALSE(isLive(missed));
    EXPECT_EQ(PlayState::sicks, 1);
    EXPECT_EQ(play->savedNoteCount(), 0u) << "a playback records nothing";
}

// A same-lane run played back frame by frame: the note recorded as a miss stays in play until
// it goes too late and is charged there; every other note takes its own recorded judgement and
// offset, and the offset (not the frame the playback reached the note on) feeds the timing
// curve's accuracy and the second score.
TEST_F(PlayFixture, ReplayPlaybackMissesTheRecordedNoteAndKeepsEachLaterNoteItsOwnJudgement) {
    setSaved("accuracyMod", 1);
    PlayState::rep = rt::make<Replay>(std::string("na"));
    PlayState::rep->replay = rt::Json::parse(R"({"songNotes":[[1000,0,0,4],[1120,0,0,166],[1240,0,0,60],[1360,0,0,-100],[1480,0,0,20]],
        "songJudgements":["sick","miss","good","bad","sick"],"sf":10})");
    PlayState::loadRep = true;
    PlayStateChangeables::botPlay = true;
    zazovu::FlxG::elapsed = 0;
    // Closer together than the hit window, as a run of sixteenths is.
    const double times[] = {1000, 1120, 1240, 1360, 1480};
    std::vector<rt::Ref<Note>> run;
    for (double t : times) run.push_back(liveNote(t, 0));
    rt::Int missesWhenLate = -1;
    for (double position = 900; position <= 2100; position += 8) {
        at(position);
        play->update(0);
        if (missesWhenLate < 0 && !isLive(run[1])) missesWhenLate = PlayState::misses;
        if (position < 1120 + 166) {
            EXPECT_EQ(PlayState::misses, 0) << "the recorded miss is charged when its note goes too late, at " << position;
        }
    }
    EXPECT_EQ(missesWhenLate, 1);
    const char* judged[] = {"sick", "miss", "good", "bad", "sick"};
    for (size_t i = 0; i < run.size(); ++i) {
        EXPECT_FALSE(isLive(run[i])) << i;
        EXPECT_EQ(run[i]->rating, judged[i]) << "note " << i << " takes its own entry";
    }
    EXPECT_EQ(PlayState::misses, 1);
    EXPECT_EQ(PlayState::sicks, 2);
    EXPECT_EQ(PlayState::goods, 1);
    EXPECT_EQ(PlayState::bads, 1);

    const double offsets[] = {4, 60, -100, 20};
    double curve = -1;  // the miss, with the timing-curve accuracy
    rt::Int second = 0;
    for (double offset : offsets) {
        curve += EtternaFunctions::wife3(-offset, Conductor::timeScale);
        second += ConvertScore::convertScore(offset);
    }
    EXPECT_NEAR(play->totalNotesHit, curve, 1e-9);
    EXPECT_EQ(play->songScoreDef, second);
}

TEST_F(PlayFixture, AccuracyNeverGoesBelowZero) {
    play->totalNotesHit = -3;
    play->totalNotesHitDefault = -1;
    play->updateAccuracy();
    EXPECT_EQ(play->accuracy, 0);
    EXPECT_EQ(play->accuracyDefault, 0);
    play->totalNotesHit = 1;
    play->updateAccuracy();
    EXPECT_EQ(play->accuracy, 50);
}

// The key repeats made ahead for the player's held trails: a piece holds its lane for the step
// before it, one repeat every 30 ms; a lane already held (trails laid over each other) counts
// its time once, whatever order the notes come in, and the opponent's pieces count for nothing.
TEST_F(PlayFixture, HeldKeyRepeatsCountEachLanesHeldTimeOnce) {
    struct Piece {
        double time;
        rt::Int lane;
        bool player = true, sustain = true;
    };
    struct Case {
        const char* name;
        double step;
        std::vector<Piece> pieces;
        size_t expected;
    };
    const Case cases[] = {
        {"heads only", 150, {{150, 0, true, false}, {300, 1, true, false}}, 0},
        {"one trail of three pieces", 150, {{150, 0}, {300, 0}, {450, 0}}, 15},
        {"a step of 100 ms", 100, {{100, 2}, {200, 2}}, 8},
        {"two lanes apart", 150, {{150, 0}, {150, 3}}, 10},
        {"a piece 50 ms after another on its lane", 150, {{300, 1}, {350, 1}}, 7},
        {"two pieces at one time", 150, {{300, 1}, {300, 1}}, 5},
        {"out of time order", 150, {{450, 0}, {150, 3}, {150, 0}, {300, 0}}, 20},
        {"a gap between two trails", 150, {{150, 0}, {600, 0}}, 10},
        {"the opponent's", 150, {{150, 0, false}, {300, 0, false}}, 0},
        {"no step", 0, {{150, 0}, {300, 0}}, 0},
    };
    for (const auto& c : cases) {
        std::vector<rt::Ref<Note>> notes;
        for (const auto& piece : c.pieces) {
            auto note = rt::make<Note>(piece.time, piece.lane, nullptr, piece.sustain);
            note->mustPress = piece.player;
            notes.push_back(note);
        }
        EXPECT_EQ(PlayState::heldKeyRepeats(notes, c.step), c.expected) << c.name;
    }
}
