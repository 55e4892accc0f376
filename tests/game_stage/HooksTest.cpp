/*
 * Checks the play screen's hooks outside the beat: pausing and resuming, the countdown's ticks and
 * the pixel intro's fade. A pause is made by setting `paused` and opening a sub-state, and closing
 * it resumes; the results are read from the start timer and the last presence record. Game time
 * moves only through frames(), 120 to the second, so the frame counts are chosen to land between
 * two events. Presence times come from a replaced clock instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StageFixture.h"
#include "engine/FlxSubState.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "platform/presence/PresenceClient.h"
#include "source/app/DiscordClient.h"
#include "source/characters/DialogueBox.h"
#include "source/song/Ratings.h"

namespace {

using stagetest::StageFixture;
using zazovu::FlxG;
using zazovu::FlxSprite;

struct HookFixture : StageFixture {
    void SetUp() override {
        StageFixture::SetUp();
        if (IsSkipped()) return;
        makeCharacters();
        screen->camHUD = rt::make<zazovu::FlxCamera>();
        screen->add(PlayState::gf);
        screen->add(PlayState::dad);
        screen->add(PlayState::boyfriend);
        // A fixed clock makes the presence timestamps independent of when the test runs.
        DiscordClient::nowMs = [] { return 5'000'000.0; };
        PlayState::SONG = rt::make<Song>(std::string("Lesson"));
        screen->storyDifficultyText = "Normal";
        screen->detailsText = "Free Play:";
        screen->accuracy = 88.123;
        screen->songScore = 4500;
    }
    // The clock is a static and would outlast the test, so it is cleared here. GoogleTest calls
    // TearDown after a skipped SetUp as well, so this must not count on the screen having been
    // prepared.
    void TearDown() override {
        DiscordClient::nowMs = nullptr;
        StageFixture::TearDown();
    }
    std::optional<platform::presence::PresenceRecord> shown() { return platform::presence::PresenceClient::lastPresence(); }
    // Gives null for a member that is not a sprite. The index is not checked and must lie within
    // the list.
    rt::Ref<FlxSprite> member(size_t i) { return std::dynamic_pointer_cast<FlxSprite>((*screen->members)[i]); }
};

TEST_F(HookFixture, PausingDuringTheCountdownFreezesItAndResumingShowsNoTimes) {
    auto timer = rt::make<zazovu::util::FlxTimer>();
    int ticks = 0;
    timer->start(
        0.6, [&](rt::Ref<zazovu::util::FlxTimer>) { ++ticks; }, 5);
    screen->startTimer = timer;
    screen->startingSong = true;
    frames(80);  // 0.67 s: one tick
    EXPECT_EQ(ticks, 1);

    // The test sets `paused` itself before the sub-state opens; closing the sub-state clears it
    // again.
    screen->paused = true;
    screen->openSubState(rt::make<zazovu::FlxSubState>());
    EXPECT_FALSE(timer->active);
    auto paused = shown();
    ASSERT_TRUE(paused);
    EXPECT_EQ(paused->details.value_or(""), "PAUSED on Lesson (Normal) " + Ratings::GenerateLetterRank(88.123));
    EXPECT_EQ(paused->state.value_or(""), "Acc: 88.12% | Score: 4500 | Misses: 0");
    // Two more seconds would bring ticks at 1.2, 1.8 and 2.4 s if the timer still ran.
    frames(240);
    EXPECT_EQ(ticks, 1);

    screen->closeSubState();
    EXPECT_FALSE(screen->paused);
    EXPECT_TRUE(timer->active);
    auto resumed = shown();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->details.value_or(""), "Free Play:");
    EXPECT_EQ(resumed->state.value_or(""), "Lesson (Normal) " + Ratings::GenerateLetterRank(88.123));
    // The countdown is not over, so there is no time left to show and both stamps stay zero.
    EXPECT_EQ(resumed->startTimestamp, 0);
    EXPECT_EQ(resumed->endTimestamp, 0);
    // Only unpaused frames count: 80 + 70 = 150 are 1.25 s, past the second tick at 1.2 s and
    // short of the third at 1.8 s.
    frames(70);  // the rest of the tick's 0.6 s
    EXPECT_EQ(ticks, 2);
}

TEST_F(HookFixture, ResumingDuringTheSongGivesTheTimeLeft) {
    auto timer = rt::make<zazovu::util::FlxTimer>();
    // A finished start timer is what marks the song as running. Three frames are 0.025 s, more
    // than the 0.01 s it needs.
    timer->start(0.01, nullptr, 1);
    frames(3);
    ASSERT_TRUE(timer->finished);
    screen->startTimer = timer;
    screen->songLength = 120000;
    Conductor::songPosition = 30000;
    screen->paused = true;
    screen->openSubState(rt::make<zazovu::FlxSubState>());
    screen->closeSubState();
    auto resumed = shown();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->state.value_or(""), "\nAcc: 88.12% | Score: 4500 | Misses: 0");
    EXPECT_EQ(resumed->details.value_or(""), "Free Play: Lesson (Normal) " + Ratings::GenerateLetterRank(88.123));
    // 120000 - 30000 ms leaves 90 s. The stamps are in seconds, and their difference is the time
    // left whatever the clock says.
    EXPECT_EQ(resumed->endTimestamp - resumed->startTimestamp, 90);
}

// The pause and resume lines cut the accuracy to two decimals rather than round it.
TEST_F(HookFixture, PauseAndResumeLinesTruncateTheAccuracy) {
    auto timer = rt::make<zazovu::util::FlxTimer>();
    timer->start(0.01, nullptr, 1);
    frames(3);
    ASSERT_TRUE(timer->finished);
    screen->startTimer = timer;
    struct Case {
        double accuracy;
        const char* shown;
    };
    // Rounding would turn 88.129 into 88.13 and 99.999 into 100. Whole values get no padding: 100
    // stays "100", not "100.00".
    for (auto c : {Case{88.129, "88.12"}, Case{99.999, "99.99"}, Case{12.34, "12.34"}, Case{100, "100"}, Case{0, "0"}}) {
        screen->accuracy = c.accuracy;
        screen->paused = true;
        screen->openSubState(rt::make<zazovu::FlxSubState>());
        auto paused = shown();
        ASSERT_TRUE(paused);
        EXPECT_EQ(paused->state.value_or(""), std::string("Acc: ") + c.shown + "% | Score: 4500 | Misses: 0") << c.accuracy;
        screen->closeSubState();
        auto resumed = shown();
        ASSERT_TRUE(resumed);
        EXPECT_EQ(resumed->state.value_or(""), std::string("\nAcc: ") + c.shown + "% | Score: 4500 | Misses: 0") << c.accuracy;
    }
}

TEST_F(HookFixture, CountdownTicksShowTheStagesPicturesOneBeatEach) {
    struct Case {
        const char* stage;
        std::vector<std::string> pictures;
        double scale;
    };
    const Case cases[] = {
        {"stage", {"images/ready.png", "images/set.png", "images/go.png"}, 1},
        {"schoolEvil",
         {"images/weeb/pixelUI/ready-pixel.png", "images/weeb/pixelUI/set-pixel.png", "images/weeb/pixelUI/date-pixel.png"},
         6},
        {"unknownfile", {"images/ready.png", "images/set.png", "images/go.png"}, 1},
    };
    for (const Case& c : cases) {
        PlayState::curStage = c.stage;
        rt::Int length = screen->length;
        // Ticks 0 and 4 show no picture; each tick from 1 to 3 adds one at the end of the list,
        // where it is looked up below.
        screen->countdownTick(0);
        EXPECT_EQ(screen->length, length) << c.stage;
        for (rt::Int tick = 1; tick <= 3; ++tick) {
            screen->countdownTick(tick);
            auto picture = member(size_t(screen->length - 1));
            ASSERT_TRUE(picture && picture->graphic && picture->graphic->assetsKey) << c.stage;
            const std::string& key = *picture->graphic->assetsKey;
            // Only the end of the key is compared, so the folders in front of it do not matter.
            EXPECT_EQ(key.substr(key.size() - c.pictures[size_t(tick - 1)].size()), c.pictures[size_t(tick - 1)]) << c.stage << " " << tick;
            EXPECT_EQ(picture->scale->x, c.scale) << c.stage;
            EXPECT_EQ(picture->scrollFactor->x, 0);
            double centredY = (FlxG::height - picture->height) / 2;
            EXPECT_EQ(picture->y, centredY + 100) << c.stage;
            frames(36);  // half a beat: fading where it landed
            EXPECT_NEAR(picture->alpha, 0.5, 0.1) << c.stage;
            EXPECT_EQ(picture->y, centredY + 100) << c.stage;
            // 36 + 40 = 76 frames are 0.63 s, past the 0.6 s beat. The faded picture stops
            // existing but keeps its place in the list, which is why the length is still three
            // higher at the end.
            frames(40);
            EXPECT_FALSE(picture->exists) << c.stage << " " << tick;
        }
        screen->countdownTick(4);
        EXPECT_EQ(screen->length, length + 3) << c.stage;
    }
}

TEST_F(HookFixture, PixelIntroFadesTheBlackCoverInSevenStepsThenShowsTheBox) {
    struct Case {
        bool withBox;
    };
    // Without a box the countdown starts, which lays out the receptors.
    screen->strumLine = rt::make<FlxSprite>(0.0, 50.0);
    PlayState::strumLineNotes = rt::make<PlayState::SpriteGroup>();
    PlayState::playerStrums = rt::make<PlayState::SpriteGroup>();
    PlayState::cpuStrums = rt::make<PlayState::SpriteGroup>();
    for (const Case& c : {Case{true}, Case{false}}) {
        auto black = rt::make<FlxSprite>();
        black->makeGraphic(10, 10, rt::Int(0xFF000000u));
        screen->add(black);
        auto box = c.withBox ? rt::make<DialogueBox>(false, rt::newList<std::string>({":dad:hi"})) : nullptr;
        // The run with the box leaves this true, so it is reset before the next fade.
        screen->inCutscene = false;
        screen->startSchoolIntroFade({black, nullptr, nullptr, box});
        // Looks for the object itself in the list, which tells a cover that was removed from one
        // that is merely transparent.
        auto inScreen = [&](const rt::Ref<zazovu::FlxBasic>& object) {
            return std::find(screen->members->begin(), screen->members->end(), object) != screen->members->end();
        };
        frames(6 * 36 + 12);  // 1.9 s: six steps
        // Each step takes 0.15 off the alpha, so six leave 1 - 0.9 = 0.1. The seventh goes below
        // zero, which is why the later check asks for at most zero and not for equality.
        EXPECT_NEAR(black->alpha, 0.1, 1e-9);
        EXPECT_TRUE(inScreen(black));
        frames(30);  // 2.15 s: the seventh
        EXPECT_LE(black->alpha, 0);
        EXPECT_FALSE(inScreen(black));
        if (c.withBox) {
            EXPECT_TRUE(inScreen(box));
            EXPECT_TRUE(screen->inCutscene);
        } else {
            // With no box to wait for, the end of the fade starts the countdown at once.
            EXPECT_TRUE(screen->startedCountdown);
        }
    }
    // These groups are statics and would otherwise stay alive, with their receptors, into the next
    // test.
    PlayState::strumLineNotes = PlayState::playerStrums = PlayState::cpuStrums = nullptr;
}

}  // namespace
