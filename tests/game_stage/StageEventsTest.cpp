/*
 * Drives the play screen's step reactions and its special events by hand and checks what they
 * leave on the characters, receptors, cameras, members and song clock. A test either enters a
 * step, which sets step and beat together and runs the step reaction, or sets the step itself and
 * calls an event directly. Running game frames then lets the timers and tweens that were started
 * play out. Much of what is checked is static state of the play screen shared between tests, so
 * what a test sets beyond the base fixture's reset has to be put back.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "engine/FlxGame.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/presence/PresenceClient.h"
#include "source/app/DiscordClient.h"
#include "source/characters/HealthIcon.h"
#include "source/play/Note.h"
#include "source/script/ModchartState.h"
#include "source/song/Ratings.h"
#include "tests/support/ScriptHost.h"

namespace {

using stagetest::StageFixture;
using zazovu::FlxG;

struct EventFixture : StageFixture {
    void SetUp() override {
        StageFixture::SetUp();
        // A skip in the base set-up returns from that function alone, so without this check the
        // lines below would use a screen that was not made.
        if (IsSkipped()) return;
        makeCharacters();
        screen->camHUD = rt::make<zazovu::FlxCamera>();
        screen->add(PlayState::gf);
        screen->add(PlayState::dad);
        screen->add(PlayState::boyfriend);
    }
    void stage(const std::string& key) {
        // The stage is built first because the shift goes by the current stage, which the build
        // sets. The start point is there to satisfy the call; its shifted value is dropped.
        screen->buildStage(key, "test");
        auto start = rt::make<zazovu::math::FlxPoint>();
        screen->shiftCharactersForStage(*start);
    }
    // Eight receptors at the default layout: the opponent's lanes left, the player's right.
    void makeStrums() {
        PlayState::strumLineNotes = rt::make<PlayState::SpriteGroup>();
        // A receptor's lane number is also its index in the group, and the side swap test reads
        // the members by that index.
        for (int i = 0; i < 8; ++i) {
            auto strum = rt::make<zazovu::FlxSprite>(defaultStrumX(i), 50.0);
            PlayState::strumLineNotes->add(strum);
        }
    }
    // Lane 2 gives 50 + 2 lane widths; lane 5 gives half the screen + 50 + 1 lane width, since 5 %
    // 4 is 1.
    static double defaultStrumX(int i) {
        return i < 4 ? 50 + (i % 4) * Note::swagWidth : FlxG::width * 0.5 + 50 + (i % 4) * Note::swagWidth;
    }
    void TearDown() override {
        // The group is static and the base tear-down does not clear it, so it is dropped here
        // while the harness still exists.
        PlayState::strumLineNotes = nullptr;
        StageFixture::TearDown();
    }
};

TEST_F(EventFixture, BeatsComeOnEveryFourthStepAndScriptsSeeTheStep) {
    PlayState::luaModchart = testsupport::emptyModchartHost();
    screen->executeModchart = true;
    // Steps 4 and 8 must flip the dance flag, and step 6 must not, although its beat, 6 / 4 = 1,
    // is a valid one.
    for (rt::Int step : {4, 6, 8}) {
        bool before = PlayState::gf->danced;
        enterStep(step);
        EXPECT_EQ(PlayState::gf->danced != before, step % 4 == 0) << step;
        EXPECT_EQ(PlayState::luaModchart->getVar("curStep", "float").asFloat(), step);
    }
    EXPECT_EQ(PlayState::luaModchart->getVar("curBeat", "float").asFloat(), 2);
}

TEST_F(EventFixture, VocalsAreResyncedOnlyWhenTheMusicDriftsMoreThanTwentyMilliseconds) {
    struct Case {
        double drift;
        bool resynced;
    };
    // The limit itself is tested from both sides: a drift of exactly 20 leaves the clock alone,
    // 20.1 moves it.
    for (const Case& c : {Case{20, false}, Case{-20, false}, Case{20.1, true}, Case{-20.1, true}}) {
        auto music = rt::make<zazovu::system::FlxSound>();
        music->loadEmbedded(rt::Dynamic(Paths::sound("train_passes", std::string("week3"))));
        music->set_time(1000 + c.drift);
        FlxG::sound->music = music;
        Conductor::songPosition = 1000;
        // Step 5 is no multiple of four, so no beat reaction mixes into the result.
        enterStep(5);
        // A resync takes the clock to the music's time.
        EXPECT_EQ(Conductor::songPosition != 1000, c.resynced) << c.drift;
        music->stop();
        FlxG::sound->music = nullptr;
    }
}

TEST_F(EventFixture, StepPresenceGivesTheTimeLeft) {
    // A fixed clock keeps the presence's timestamps independent of when the test runs.
    DiscordClient::nowMs = [] { return 1'000'000.0; };
    PlayState::SONG = rt::make<Song>(std::string("Lesson"));
    screen->storyDifficultyText = "Hard";
    screen->detailsText = "Free Play:";
    screen->accuracy = 97.5678;
    screen->songScore = 1200;
    PlayState::misses = 3;
    screen->songLength = 120000;
    Conductor::songPosition = 30000;
    enterStep(5);
    auto shown = platform::presence::PresenceClient::lastPresence();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->details.value_or(""), "Free Play: Lesson (Hard) " + Ratings::GenerateLetterRank(97.5678));
    EXPECT_EQ(shown->state.value_or(""), "Acc: 97.57% | Score: 1200 | Misses: 3");
    // 120000 - 30000 leaves 90000 ms, and the timestamps count seconds, hence 90.
    EXPECT_EQ(shown->endTimestamp - shown->startTimestamp, 90);
    // The clock hook and the miss count are static and outlive the fixture, so both are put back
    // by hand.
    DiscordClient::nowMs = nullptr;
    PlayState::misses = 0;
}

TEST_F(EventFixture, TrainPassesEightCarsThenResets) {
    stage("philly");
    screen->trainStart();
    EXPECT_TRUE(screen->trainMoving);
    screen->updateTrainPos();
    EXPECT_FALSE(screen->startedMoving);  // the sound has not reached 4700 ms
    EXPECT_EQ(screen->phillyTrain->x, 2000);

    screen->trainSound->set_time(4700);
    rt::Int jumps = 0, calls = 0;
    double lastX = screen->phillyTrain->x;
    // The call limit ends the loop if the train should never finish; the checks below would then
    // fail instead of the test hanging.
    while (screen->trainMoving && calls < 1000) {
        screen->updateTrainPos();
        ++calls;
        // The train runs leftwards, so a growing x means it was put back for another car. The
        // final reset also raises x, to the screen width + 200, but by then the train is no longer
        // moving and it is not counted.
        if (screen->phillyTrain->x > lastX && screen->trainMoving) {
            ++jumps;
            EXPECT_EQ(screen->phillyTrain->x, -1150);
        }
        lastX = screen->phillyTrain->x;
        if (calls == 1) {
            EXPECT_TRUE(screen->startedMoving);
            EXPECT_EQ(PlayState::gf->currentAnimationName(), "hairBlow");
            // The first call after the sound reaches 4700 ms already moves the train, by 400: 2000
            // to 1600.
            EXPECT_EQ(screen->phillyTrain->x, 1600);
        }
    }
    EXPECT_EQ(jumps, 8);
    EXPECT_FALSE(screen->trainMoving);
    EXPECT_FALSE(screen->startedMoving);
    EXPECT_FALSE(screen->trainFinishing);
    EXPECT_EQ(screen->trainCars, 8);
    EXPECT_EQ(screen->phillyTrain->x, FlxG::width + 200);
    EXPECT_EQ(PlayState::gf->currentAnimationName(), "hairFall");

    setSaved("distractions", false);
    screen->trainStart();
    EXPECT_FALSE(screen->trainMoving);
}

TEST_F(EventFixture, SideSwapAppliesOncePerStepAndSwapsBack) {
    stage("unknownfile");
    makeStrums();
    PlayState::luaModchart = testsupport::emptyModchartHost();
    screen->executeModchart = true;
    double dadX = PlayState::dad->x, bfX = PlayState::boyfriend->x;

    // The frame update calls the event on every frame of its step.
    screen->curStep = 100;
    // Were the swap applied on each call, the opponent would end 5 * 190 to the right instead of
    // 190.
    for (int frame = 0; frame < 5; ++frame) screen->teleportShit();
    EXPECT_EQ(PlayState::curStage, "unknownfile-alt");
    EXPECT_EQ(PlayState::dad->x, dadX + 190);
    EXPECT_EQ(PlayState::boyfriend->x, bfX - 200);
    EXPECT_TRUE(PlayState::dad->flipX);
    EXPECT_TRUE(PlayState::boyfriend->flipX);
    for (int i = 0; i < 8; ++i) {
        // The sides are exchanged lane for lane: lane 4 goes to 50, and lane 0 to half the screen
        // + 50.
        double target = i >= 4 ? 50 + (i % 4) * Note::swagWidth : FlxG::width * 0.5 + 50 + (i % 4) * Note::swagWidth;
        // The script's default positions hold the new targets at once, before the tweens have
        // moved any receptor.
        EXPECT_EQ(PlayState::luaModchart->getVar("defaultStrum" + std::to_string(i) + "X", "float").asFloat(), target) << i;
    }
    frames(130);  // the strums' 1 s tweens
    for (int i = 0; i < 8; ++i) {
        double target = i >= 4 ? 50 + (i % 4) * Note::swagWidth : FlxG::width * 0.5 + 50 + (i % 4) * Note::swagWidth;
        EXPECT_NEAR((*PlayState::strumLineNotes->members)[size_t(i)]->x, target, 1e-9) << i;
    }

    screen->curStep = 200;
    for (int frame = 0; frame < 5; ++frame) screen->teleportBack();
    frames(130);
    EXPECT_EQ(PlayState::curStage, "unknownfile");
    EXPECT_EQ(PlayState::dad->x, dadX);
    EXPECT_EQ(PlayState::boyfriend->x, bfX);
    EXPECT_FALSE(PlayState::dad->flipX);
    EXPECT_FALSE(PlayState::boyfriend->flipX);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR((*PlayState::strumLineNotes->members)[size_t(i)]->x, defaultStrumX(i), 1e-9) << i;

    // Entering the step again (the song went back) applies the event again.
    screen->curStep = 199;
    screen->curStep = 200;
    screen->teleportShit();
    EXPECT_EQ(PlayState::curStage, "unknownfile-alt");
}

TEST_F(EventFixture, OpponentSwapTakesTheOldSlotAndSwitchesTheIcon) {
    screen->iconP2 = rt::make<HealthIcon>(std::string("dad"));
    auto old = PlayState::dad;
    // An x unlike the default 100 shows that the new opponent takes over the old one's place and
    // not the start position.
    old->set_x(321);
    rt::Int slot = -1;
    for (size_t i = 0; i < screen->members->size(); ++i)
        if ((*screen->members)[i] == old) slot = rt::Int(i);
    // Slot and length are noted because members are drawn in order: the new opponent must replace
    // the old one in the same layer, not be appended on top.
    rt::Int length = screen->length;
    screen->curStep = 64;
    screen->wendomad("redwend");
    screen->wendomad("redwend");  // the next frame of the same step
    EXPECT_NE(PlayState::dad, old);
    EXPECT_EQ(PlayState::dad->curCharacter, "redwend");
    EXPECT_EQ(PlayState::dad->x, 321);
    EXPECT_FALSE(PlayState::dad->isPlayer);
    EXPECT_EQ((*screen->members)[size_t(slot)], PlayState::dad);
    EXPECT_EQ(screen->length, length);
    EXPECT_EQ(*screen->iconP2->animation->get_curAnim()->name, "redwend");
    EXPECT_TRUE(traces.contains("wendomad >:("));
}

TEST_F(EventFixture, GlitchCoversTheHudForFourTenthsOfASecond) {
    rt::Int length = screen->length;
    screen->curStep = 10;
    screen->glitchyWoh();
    ASSERT_EQ(screen->length, length + 2);
    EXPECT_TRUE(screen->screenShake);
    // The two sprites are appended, so they sit at the old length and the index after it.
    for (rt::Int i = length; i < length + 2; ++i) {
        auto sprite = std::dynamic_pointer_cast<zazovu::FlxSprite>((*screen->members)[size_t(i)]);
        ASSERT_TRUE(sprite);
        ASSERT_EQ(sprite->get_cameras()->size(), 1u);
        EXPECT_EQ((*sprite->get_cameras())[0], screen->camHUD);
        EXPECT_EQ(sprite->width, FlxG::width);
        EXPECT_EQ(sprite->height, FlxG::height);
        EXPECT_EQ(sprite->x, 0);
    }
    auto staticSprite = std::dynamic_pointer_cast<zazovu::FlxSprite>((*screen->members)[size_t(length)]);
    EXPECT_EQ(*staticSprite->animation->get_curAnim()->name, "spooky");
    frames(52);  // 0.43 s
    EXPECT_FALSE(screen->screenShake);
    EXPECT_EQ(screen->length, length);
    EXPECT_TRUE(traces.contains("haha spooky static"));
    EXPECT_TRUE(traces.contains("rip static :("));
}

TEST_F(EventFixture, FakeCrashFreezesTheScreen) {
    screen->notes = rt::make<PlayState::NoteGroup>();
    // One note is put in the group so that finding it empty afterwards proves the crash cleared
    // it.
    screen->notes->add(rt::make<Note>(1000.0, 1));
    rt::Int length = screen->length;
    screen->crashLol();
    EXPECT_TRUE(screen->paused);
    EXPECT_FALSE(screen->resyncingVocals);
    EXPECT_FALSE(screen->persistentUpdate);
    EXPECT_EQ(screen->notes->length, 0);
    ASSERT_EQ(screen->length, length + 1);
    auto grab = std::dynamic_pointer_cast<zazovu::FlxSprite>((*screen->members)[size_t(length)]);
    ASSERT_TRUE(grab);
    EXPECT_EQ((*grab->get_cameras())[0], screen->camHUD);
    EXPECT_TRUE(traces.contains("note is hit"));

    // A second later the game goes to the credits screen.
    frames(110);
    // Checking after 110 frames and again after 140 brackets the delay, so a switch that comes too
    // early fails as well as one that comes too late.
    EXPECT_NE(FlxG::game->_state->classInfo().fullName(), "CreditsState");
    frames(30);
    auto next = FlxG::game->_state;
    ASSERT_TRUE(next);
    EXPECT_EQ(next->classInfo().fullName(), "CreditsState");
}

TEST_F(EventFixture, ZoomInTweensTheGameCameraOverOneBeat) {
    // The zoom is static state of the game, so the tween is given a known start.
    FlxG::camera->set_zoom(1);
    screen->tweenCamIn();
    frames(73);  // 0.6 s: one beat at 100 BPM
    EXPECT_NEAR(FlxG::camera->zoom, 1.3, 1e-9);
}

}  // namespace
