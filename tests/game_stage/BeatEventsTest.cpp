/*
 * Drives a play screen with enterBeat and checks what a beat changes: camera zoom, icon sizes,
 * dances, tempo and the props of the limo, philly and halloween stages. Props are there only once
 * stage() has built their stage, so it runs before a test touches them. Characters, song, tempo
 * and random generator are reached through statics, so a value set for one beat still holds at the
 * next. Chance events are checked with a fixed seed or over a long run of beats, with a check that
 * the event did occur.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "source/characters/BackgroundDancer.h"
#include "source/characters/BackgroundGirls.h"
#include "source/characters/HealthIcon.h"

namespace {

using stagetest::StageFixture;

// Adds characters and a HUD camera to the base set-up. Both zooms start at 1, so a bump reads as a
// difference from a known value.
struct BeatFixture : StageFixture {
    void SetUp() override {
        StageFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the lines below would go on with a set-up that stopped early.
        if (IsSkipped()) return;
        makeCharacters();
        screen->camHUD = rt::make<zazovu::FlxCamera>();
        screen->camHUD->set_zoom(1);
        zazovu::FlxG::camera->set_zoom(1);
    }
    // Builds the stage the set-up would for `key` and adds the characters.
    void stage(const std::string& key) {
        screen->buildStage(key, "test");
        // The call needs a point to work on; nothing here reads it afterwards.
        auto start = rt::make<zazovu::math::FlxPoint>();
        screen->shiftCharactersForStage(*start);
        screen->addCharactersForStage();
    }
};

TEST_F(BeatFixture, CameraBumpsOnEveryFourthBeatAndOnEveryBeatOfTheMilfDrop) {
    struct Case {
        const char* song;
        rt::Int beat;
        bool camZooming;
        bool camzoomSetting;
        double startZoom;
        double gameRise, hudRise;
    };
    // On Milf's beat 168 both rules apply, so the camera rises 0.015 + 0.015 = 0.03. Beat 200 is a
    // multiple of four but rises only once, so the drop ends before it. The zoom limit is 1.35 and
    // is tested before each rise: from 1.34 the first gives 1.355 and the second is withheld, and
    // from 1.35 neither camera moves.
    const Case cases[] = {
        {"Bopeebo", 4, true, true, 1, 0.015, 0.03}, {"Bopeebo", 5, true, true, 1, 0, 0},          {"Bopeebo", 8, true, true, 1.35, 0, 0},
        {"Bopeebo", 8, false, true, 1, 0, 0},       {"Bopeebo", 8, true, false, 1, 0, 0},         {"Milf", 168, true, true, 1, 0.03, 0.06},
        {"Milf", 169, true, true, 1, 0.015, 0.03},  {"Milf", 199, true, true, 1, 0.015, 0.03},    {"Milf", 200, true, true, 1, 0.015, 0.03},
        {"Milf", 201, true, true, 1, 0, 0},         {"Milf", 168, true, true, 1.34, 0.015, 0.03},
    };
    for (const Case& c : cases) {
        screen->curSong = c.song;
        screen->camZooming = c.camZooming;
        setSaved("camzoom", c.camzoomSetting);
        zazovu::FlxG::camera->set_zoom(c.startZoom);
        // Put back for each case, since the HUD's rise is measured from 1 and would otherwise add
        // up.
        screen->camHUD->set_zoom(1);
        enterBeat(c.beat);
        EXPECT_NEAR(zazovu::FlxG::camera->zoom - c.startZoom, c.gameRise, 1e-12) << c.song << " " << c.beat << " from " << c.startZoom;
        EXPECT_NEAR(screen->camHUD->zoom - 1, c.hudRise, 1e-12) << c.song << " " << c.beat;
    }
}

TEST_F(BeatFixture, IconsGrowThirtyPixelsABeat) {
    screen->iconP1 = rt::make<HealthIcon>(std::string("bf"), true);
    screen->iconP2 = rt::make<HealthIcon>(std::string("dad"));
    enterBeat(1);
    EXPECT_EQ(screen->iconP1->width, 180);
    EXPECT_EQ(screen->iconP2->height, 180);
    enterBeat(2);
    // The growth is added to the current size: 180 after the first beat, then 180 + 30 = 210, with
    // no frames run in between.
    EXPECT_EQ(screen->iconP1->width, 210);
}

TEST_F(BeatFixture, GirlfriendDancesEveryGfSpeedBeatsAndSpeedsBelowOneCountAsOne) {
    struct Case {
        rt::Int gfSpeed;
        std::vector<bool> dancesOnBeats1To6;
    };
    // A speed of 3 dances on beats 3 and 6, the multiples of the speed. Zero is the case to watch,
    // because an integer remainder by zero is undefined; it has to be raised to one before the
    // beat is divided.
    const Case cases[] = {
        {1, {true, true, true, true, true, true}},     {2, {false, true, false, true, false, true}},
        {3, {false, false, true, false, false, true}}, {0, {true, true, true, true, true, true}},
        {-2, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        screen->gfSpeed = c.gfSpeed;
        for (rt::Int beat = 1; beat <= 6; ++beat) {
            // Each dance flips `danced`, so a changed flag means one dance happened. It must be
            // read again before every beat, as the flag carries over from the last one.
            bool before = PlayState::gf->danced;
            enterBeat(beat);
            EXPECT_EQ(PlayState::gf->danced != before, c.dancesOnBeats1To6[size_t(beat - 1)])
                << "gfSpeed " << c.gfSpeed << " beat " << beat;
        }
    }
}

TEST_F(BeatFixture, PlayerIdlesUnlessSingingAndCheersOnTheSongsBeats) {
    PlayState::boyfriend->playAnim("singLEFT");
    enterBeat(1);
    EXPECT_EQ(PlayState::boyfriend->currentAnimationName(), "singLEFT");
    // A cheer does not count as singing, so the next beat replaces it with the idle animation.
    PlayState::boyfriend->playAnim("hey");
    enterBeat(2);
    EXPECT_EQ(PlayState::boyfriend->currentAnimationName(), "idle");

    screen->curSong = "Bopeebo";
    // Beats 7, 15 and 23 leave a remainder of 7 when divided by 8. Beat 8 follows a cheer directly
    // and shows that it lasts a single beat.
    for (rt::Int beat : {6, 7, 8, 15, 23}) {
        enterBeat(beat);
        EXPECT_EQ(PlayState::boyfriend->currentAnimationName(), beat % 8 == 7 ? "hey" : "idle") << beat;
    }
}

TEST_F(BeatFixture, TutorialGirlfriendOpponentCheersBetweenBeatsSixteenAndFortyEight) {
    PlayState::dad = rt::make<Character>(100.0, 100.0, std::string("gf"));
    auto song = rt::make<Song>(std::string("Tutorial"));
    PlayState::SONG = song;
    screen->curSong = "Tutorial";
    // All four beats leave 15 when divided by 16, but only 31 and 47 lie between 16 and 48. Beats
    // 15 and 63 check both ends of that range, and there the pair dances and idles as usual.
    for (rt::Int beat : {15, 31, 47, 63}) {
        enterBeat(beat);
        bool cheer = beat == 31 || beat == 47;
        EXPECT_EQ(PlayState::dad->currentAnimationName(), cheer ? "cheer" : "danceLeft") << beat;
        EXPECT_EQ(PlayState::boyfriend->currentAnimationName(), cheer ? "hey" : "idle") << beat;
    }
    // Beat 63 left the opponent on danceLeft, so the next dance takes the other side.
    enterBeat(32);
    EXPECT_EQ(PlayState::dad->currentAnimationName(), "danceRight");
}

TEST_F(BeatFixture, SectionsChangeTheTempoAndMakeTheOpponentDance) {
    auto song = rt::make<Song>(std::string("Test"));
    for (int i = 0; i < 2; ++i) song->notes.push_back(rt::make<Section>());
    // The opponent's own section leaves its singing alone; in the player's section the beat makes
    // it dance. The two flags differ so that one run shows both.
    song->notes[0]->mustHitSection = false;
    song->notes[1]->mustHitSection = true;
    song->notes[1]->changeBPM = true;
    song->notes[1]->bpm = 150;
    PlayState::SONG = song;
    PlayState::dad->playAnim("singUP");
    enterBeat(1);  // section 0
    EXPECT_EQ(Conductor::bpm, 100);
    EXPECT_EQ(PlayState::dad->currentAnimationName(), "singUP");
    enterBeat(4);  // step 16: section 1
    EXPECT_EQ(Conductor::bpm, 150);
    EXPECT_EQ(PlayState::dad->currentAnimationName(), "idle");
    // Beat 40 is step 160, which falls in section 10 of a chart that has two, so the section
    // look-up has to bear an index past the end.
    enterBeat(40);  // past the chart: nothing changes
    EXPECT_EQ(Conductor::bpm, 150);
}

TEST_F(BeatFixture, LimoDancersDanceAndTheCarIsDrawnForOnEveryBeat) {
    stage("limo");
    ASSERT_TRUE(screen->grpLimoDancers);
    auto dancer = (*screen->grpLimoDancers->members)[0];
    bool dir = dancer->danceDir;
    // While the car drives the draw still happens: the generator moves on by exactly one draw.
    screen->fastCarCanDrive = false;
    // Two generators with the same seed give the same sequence, so their next values agree only if
    // the beat drew as many numbers as the reference did.
    zazovu::FlxG::random->set_initialSeed(77);
    auto reference = rt::make<zazovu::math::FlxRandom>(77);
    reference->float_();
    enterBeat(1);
    EXPECT_NE(dancer->danceDir, dir);
    EXPECT_EQ(zazovu::FlxG::random->float_(), reference->float_());

    // Some beat of a long run starts the car, which is then parked again after 2 s.
    screen->fastCarCanDrive = true;
    // Beat 1 is already used. The bound of 400 ends the loop if no car ever starts, and the
    // assertion after it then reports that.
    rt::Int beat = 2;
    while (screen->fastCarCanDrive && beat < 400) enterBeat(beat++);
    ASSERT_FALSE(screen->fastCarCanDrive);
    EXPECT_GT(screen->fastCar->velocity->x, 0);
    // 250 frames are 2.08 s, just past the 2 s after which the car is parked.
    frames(250);  // one logic step of 1/120 s a frame
    EXPECT_TRUE(screen->fastCarCanDrive);
    EXPECT_EQ(screen->fastCar->velocity->x, 0);
    EXPECT_EQ(screen->fastCar->x, -12600);
}

TEST_F(BeatFixture, PassingCarSpeedDoesNotDependOnTheFrameTime) {
    stage("limo");
    std::vector<double> speeds;
    for (double elapsed : {1.0 / 30, 1.0 / 120, 1.0 / 480}) {
        zazovu::FlxG::elapsed = elapsed;
        // The same seed before each drive gives the same draw, which leaves the frame time as the
        // only difference. The speeds are compared exactly, so even a rounding difference brought
        // in by `elapsed` would fail.
        zazovu::FlxG::random->set_initialSeed(5);
        screen->fastCarDrive();
        speeds.push_back(screen->fastCar->velocity->x);
    }
    EXPECT_EQ(speeds[0], speeds[1]);
    EXPECT_EQ(speeds[1], speeds[2]);
    // Drawn from 170 to 220 per frame of 1/120 s, three times over.
    EXPECT_GE(speeds[0], 170 * 120 * 3);
    EXPECT_LE(speeds[0], 220 * 120 * 3);
}

TEST_F(BeatFixture, PhillyLightsOneWindowEveryFourBeatsAndStartsTrainsOnlyAfterACooldown) {
    stage("philly");
    rt::Int starts = 0;
    for (rt::Int beat = 1; beat <= 400; ++beat) {
        // Both values are taken before the beat, because a start changes them. While no train
        // moves, a beat adds one to the cooldown.
        rt::Int cooldownBefore = screen->trainCooldown;
        bool movingBefore = screen->trainMoving;
        enterBeat(beat);
        if (!movingBefore && screen->trainMoving) {
            ++starts;
            EXPECT_EQ(beat % 8, 4) << beat;
            // The beat adds its one before the cooldown is tested: 8 beforehand becomes 9, which
            // is more than 8, so a train may start.
            EXPECT_GT(cooldownBefore + 1, 8) << beat;
            EXPECT_GE(screen->trainCooldown, -4) << beat;
            EXPECT_LE(screen->trainCooldown, 0) << beat;
            // Ends the ride by hand, since this loop only enters beats, and so lets a later beat
            // start another train.
            screen->trainReset();
        } else if (!movingBefore) {
            EXPECT_EQ(screen->trainCooldown, cooldownBefore + 1) << beat;
        }
        if (beat % 4 == 0) {
            rt::Int lit = 0;
            for (auto& light : *screen->phillyCityLights->members) lit += light->visible ? 1 : 0;
            EXPECT_EQ(lit, 1) << beat;
            // One lit window is not enough: it must also be the one `curLight` names.
            EXPECT_TRUE((*screen->phillyCityLights->members)[size_t(screen->curLight)]->visible) << beat;
        }
    }
    // Without a start the checks inside that branch would never run and the test would pass on
    // nothing. Of the 400 beats, 50 leave a remainder of 4 and could start one.
    EXPECT_GT(starts, 0);
}

TEST_F(BeatFixture, LightningWaitsItsOffsetBetweenStrikes) {
    stage("halloween");
    std::vector<rt::Int> strikes;
    rt::Int offsetAtLastStrike = 0;
    for (rt::Int beat = 1; beat <= 600; ++beat) {
        enterBeat(beat);
        if (screen->lightningStrikeBeat == beat) {
            if (!strikes.empty()) {
                // The wait is the offset drawn at the previous strike, and the comparison is
                // strict: after a strike on beat 40 with offset 10, the next comes on beat 51 at
                // the earliest.
                EXPECT_GT(beat, strikes.back() + offsetAtLastStrike) << beat;
            }
            strikes.push_back(beat);
            offsetAtLastStrike = screen->lightningOffset;
            EXPECT_GE(offsetAtLastStrike, 8);
            EXPECT_LE(offsetAtLastStrike, 24);
            EXPECT_EQ(PlayState::gf->currentAnimationName(), "scared");
            EXPECT_EQ(*screen->halloweenBG->animation->get_curAnim()->name, "lightning");
        }
    }
    EXPECT_GT(strikes.size(), 3u);
}

TEST_F(BeatFixture, DistractionsOffStopEveryStageProp) {
    // The stage is built with the setting on so that its props are there, and only then is it
    // turned off. What is tested is that the beats leave existing props alone.
    setSaved("distractions", true);
    stage("philly");
    setSaved("distractions", false);
    for (rt::Int beat = 1; beat <= 200; ++beat) enterBeat(beat);
    // Zero after 200 beats means that the cooldown was not even counted.
    EXPECT_EQ(screen->trainCooldown, 0);
    EXPECT_FALSE(screen->trainMoving);
    for (auto& light : *screen->phillyCityLights->members) EXPECT_FALSE(light->visible);

    // The second stage gets a new screen, so nothing from the philly run can affect the lightning
    // check.
    screen->destroy();
    screen = rt::make<PlayState>();
    makeCharacters();
    setSaved("distractions", true);
    stage("halloween");
    setSaved("distractions", false);
    for (rt::Int beat = 1; beat <= 300; ++beat) enterBeat(beat);
    EXPECT_EQ(screen->lightningStrikeBeat, 0);
}

}  // namespace
