#pragma once
// A game on a headless stage with a clock the test moves by hand.
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"

namespace enginegame {

// Records the order of what happens during a run, shared by the states and listeners of a test.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

struct GameHarness {
    rt::Ref<platform::display::Stage> stage;
    rt::Ref<zazovu::FlxGame> game;
    rt::Int now = 1000;

    explicit GameHarness(const rt::ClassInfo* initialState = nullptr, rt::Int framerate = 120, bool skipSplash = true) {
        zazovu::FlxG::shutdown();
        journal().clear();
        stage = rt::make<platform::display::Stage>(1280, 720);
        // The display list's root goes on the stage too, as a window puts it on its own: the
        // keyboard listens on the root's stage.
        stage->addChild(platform::Lib::current());
        game = rt::make<zazovu::FlxGame>(1280, 720, initialState, 1.0, framerate, framerate, skipSplash, false);
        game->getTimer = [this] { return now; };
        stage->addChild(game);
    }
    ~GameHarness() {
        if (game && game->_state) game->_state->destroy();
        stage->removeChildren();
        zazovu::FlxG::shutdown();
    }
    // One frame after `gapMs` milliseconds.
    void frame(rt::Int gapMs) {
        now += gapMs;
        stage->dispatchEnterFrame();
    }
};

}  // namespace enginegame
