// A replay shows the play that wrote it: the shortest generated song played on the keyboard and
// on a pad, with ghost tapping on and off, pressing every note and now and then a lane with no
// note near; then its replay played back. Labelled "play": each case plays the song twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "source/app/SaveData.h"
#include "source/controls/KeyBinds.h"
#include "source/options/VeskEngineData.h"
#include "source/session/PlayStateChangeables.h"
#include "tests/play/GameDriver.h"
#include "tests/support/TestPads.h"

using namespace wholegame;
using zazovu::FlxG;

namespace {

struct ReplayFigures : Game {
    // Song positions at which a lane with no player note (nor a piece of a hold) within 300 ms
    // is pressed.
    static std::vector<std::pair<double, rt::Int>> strayPresses(const PlayState& screen) {
        std::vector<std::pair<double, rt::Int>> notes;
        auto take = [&](const rt::Ref<Note>& n) {
            if (n && n->mustPress) notes.emplace_back(n->strumTime, n->noteData);
        };
        for (const auto& n : *screen.notes->members) take(n);
        for (const auto& n : *screen.unspawnNotes) take(n);
        std::vector<std::pair<double, rt::Int>> presses;
        for (double at = 1000; at < 14000; at += 1500)
            for (rt::Int lane = 0; lane < 4; ++lane) {
                bool near = std::any_of(notes.begin(), notes.end(),
                                        [&](const auto& n) { return n.second == lane && std::fabs(n.first - at) < 300; });
                if (near) continue;
                presses.emplace_back(at, lane);
                break;
            }
        return presses;
    }
};

TEST_F(ReplayFigures, APlayAndItsReplayShowTheSameMissesScoreAndAccuracyOnKeysAndPadWithAndWithoutGhostTapping) {
    using ID = zazovu::input::gamepad::FlxGamepadInputID;
    const rt::Int padButtons[] = {ID::DPAD_LEFT, ID::DPAD_DOWN, ID::DPAD_UP, ID::DPAD_RIGHT};
    struct Case {
        bool pad, ghost;
        bool strayMisses;  // whether a press with no note to hit costs a miss
    };
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(std::string(c.pad ? "pad" : "keyboard") + (c.ghost ? ", ghost tapping on" : ", ghost tapping off"));
        // The settings and binds a first start of the game makes.
        VeskEngineData::initSave();
        setting("scoreScreen", false);
        setting("ghost", c.ghost);
        PlayerSettings::reset();
        std::optional<testsupport::TestPad> pad;
        if (c.pad) pad = testsupport::TestPad::plug();
        PlayerSettings::init();
        KeyBinds::gamepad = c.pad;
        PlayState::isStoryMode = false;
        PlayState::storyDifficulty = 0;

        auto screen = start(Song::loadFromJson("test-easy", "test"));
        ASSERT_TRUE(screen);
        auto press = [&](rt::Int lane, bool down) {
            if (pad)
                pad->hold(FlxG::gamepads, padButtons[lane], down);
            else
                key(down ? "keyDown" : "keyUp", keys::ARROWS[lane]);
        };
        const auto strays = strayPresses(*screen);
        ASSERT_GE(strays.size(), 5u);
        size_t next = 0;
        int upAt = -1;
        rt::Int upLane = 0;
        auto stray = [&](int frame) {
            if (frame == upAt) press(upLane, false);
            if (next < strays.size() && Conductor::songPosition >= strays[next].first) {
                upLane = strays[next++].second;
                press(upLane, true);
                upAt = frame + 3;
            }
        };
        Played played = playThrough(screen, nullptr, 120 * 240, stray, press);
        ASSERT_TRUE(played.finished);
        EXPECT_EQ(next, strays.size());
        EXPECT_EQ(played.misses, rt::Int(played.avoidedTrail + (c.strayMisses ? strays.size() : 0)));
        if (pad) pad->unplug();
        KeyBinds::gamepad = false;
        PlayerSettings::reset();
        PlayerSettings::init();

        ASSERT_TRUE(PlayState::rep);
        PlayState::rep = Replay::LoadReplay(PlayState::rep->path);
        PlayState::loadRep = true;
        auto playback = start(Song::loadFromJson("test-easy", "test"));
        ASSERT_TRUE(playback);
        Played shown = playThrough(playback, [](const Note&) { return std::nullopt; });
        ASSERT_TRUE(shown.finished);
        EXPECT_EQ(shown.misses, played.misses);
        EXPECT_EQ(shown.score, played.score);
        EXPECT_NEAR(shown.accuracy, played.accuracy, 1e-9);
        EXPECT_FALSE(PlayState::loadRep) << "the playback ended with its replay";
    }
}

}  // namespace
