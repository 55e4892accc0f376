// The per-song events of the play screen, driven by its frame update through the frames of
// their step: each is tested on every frame and applies as once, however many frames the step
// lasts. The songs are charts of the event songs' names without their music, so the clock
// moves with the frames. Labelled "play" with the other runs of the generated game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "tests/play/GameDriver.h"

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"

using namespace wholegame;
namespace fs = std::filesystem;

namespace {

struct SongEvents : Game {
    void SetUp() override {
        Game::SetUp();
        if (IsSkipped()) return;
        // No instrumental for any song: a playing music would pull the clock back to its time.
        fs::remove(work / "assets" / "songs");
        fs::create_directories(work / "assets" / "songs");
    }
    // A song of that name at 120 beats a minute (a step of 125 ms, some 16 frames), started.
    // Without its music a song ends with its last note: one far past the steps tested (at
    // 1,000 s) keeps it playing.
    rt::Ref<PlayState> startSong(const std::string& name, const std::string& opponent = "dad") {
        auto song = gameplay::chart(name, 120, {gameplay::section(true, {{1000000, 0}})});
        song->player2 = opponent;
        auto screen = start(song);
        if (screen) waitFor([&] { return screen->songStarted; });
        return screen;
    }
    // Runs the frames from just before the step to just after it; `eachFrame` runs after each
    // frame inside the step.
    void throughStep(rt::Int which, const std::function<void()>& eachFrame = nullptr) {
        Conductor::songPosition = which * 125.0 - 20;
        while (Conductor::songPosition < (which + 1) * 125.0 + 20) {
            step(1);
            if (eachFrame && PlayState::instance && PlayState::instance->curStep == which) eachFrame();
        }
    }
    size_t tracesOf(const std::string& line) { return size_t(std::count(traces.begin(), traces.end(), line)); }
};

TEST_F(SongEvents, TheSidesSwapOnceAtTheirStepAndBackAtTheNext) {
    auto screen = startSong("Piracy");
    ASSERT_TRUE(screen && screen->songStarted);
    const double dadX = PlayState::dad->x, bfX = PlayState::boyfriend->x;
    throughStep(1024);
    EXPECT_EQ(PlayState::curStage, "unknownfile-alt");
    EXPECT_EQ(PlayState::dad->x, dadX + 190) << "moved once, not once a frame";
    EXPECT_EQ(PlayState::boyfriend->x, bfX - 200);
    throughStep(1280);
    EXPECT_EQ(PlayState::curStage, "unknownfile");
    EXPECT_EQ(PlayState::dad->x, dadX);
    EXPECT_EQ(PlayState::boyfriend->x, bfX);
}

TEST_F(SongEvents, TheOpponentIsSwappedAndTheGlitchShownOnceForTheirStep) {
    auto lesson = startSong("Lesson");
    ASSERT_TRUE(lesson && lesson->songStarted);
    const rt::Int members = lesson->length;
    throughStep(1152);
    EXPECT_EQ(PlayState::dad->curCharacter, "wendo");
    EXPECT_EQ(tracesOf("wendomad >:("), 1u);
    EXPECT_EQ(lesson->length, members) << "the new opponent took the old one's slot";

    auto dismissal = startSong("Dismissal");
    ASSERT_TRUE(dismissal && dismissal->songStarted);
    throughStep(380);
    EXPECT_EQ(tracesOf("haha spooky static"), 1u) << "one glitch for the step";
}

// An event's animation starts on the step's first frame and plays on through its later frames.
TEST_F(SongEvents, AStepsAnimationPlaysOnThroughTheStep) {
    struct Case {
        const char* song;
        const char* opponent;
        rt::Int step;
        bool player;
        const char* anim;
    };
    for (const Case& c : {Case{"Zodave", "wendohappy", 97, false, "math"}, Case{"Lesson", "dad", 1005, true, "hey"}}) {
        auto screen = startSong(c.song, c.opponent);
        ASSERT_TRUE(screen && screen->songStarted) << c.song;
        Character* who = c.player ? static_cast<Character*>(PlayState::boyfriend.get()) : PlayState::dad.get();
        rt::Int furthest = 0;
        throughStep(c.step, [&] {
            ASSERT_EQ(who->currentAnimationName(), c.anim) << c.song;
            furthest = std::max(furthest, who->animation->get_curAnim()->curFrame);
        });
        EXPECT_GT(furthest, 1) << c.song << ": the animation ran on instead of starting again each frame";
    }
}

}  // namespace
