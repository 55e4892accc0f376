#pragma once
// A game on a headless stage with a clock the test moves by hand.
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "platform/Lib.h"
#include "platform/app/MainQueue.h"
#include "platform/display/Stage.h"

namespace enginegame {

// Records the order of what happens during a run, shared by the states and listeners of a test.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

struct GameHarness {
    struct Setup {
        rt::Int stageWidth = 1280, stageHeight = 720;
        // The game's own size, which the cameras draw at: a run that checks no picture can
        // draw a sixteenth of the pixels.
        rt::Int gameWidth = 1280, gameHeight = 720;
        rt::Int framerate = 120;
        bool skipSplash = true;
        // The game inside the display list's root, as the program places it (else on the stage
        // beside the root).
        bool insideRoot = false;
        // The engine's compiled-in assets (cursor, button images) installed before the game.
        bool engineAssets = false;
    };

    rt::Ref<platform::display::Stage> stage;
    rt::Ref<zazovu::FlxGame> game;
    rt::Int now = 1000;
    // Whether a frame first runs the work handed to the main thread; a test that hands the work
    // over itself turns this off.
    bool runsMainQueue = true;

    explicit GameHarness(const rt::ClassInfo* initialState = nullptr, rt::Int framerate = 120, bool skipSplash = true)
        : GameHarness(initialState, Setup{.framerate = framerate, .skipSplash = skipSplash}) {}
    GameHarness(const rt::ClassInfo* initialState, const Setup& setup) : insideRoot_(setup.insideRoot) {
        zazovu::FlxG::shutdown();
        journal().clear();
        if (setup.engineAssets) zazovu::embedded::EmbeddedLibrary::install();
        stage = rt::make<platform::display::Stage>(setup.stageWidth, setup.stageHeight);
        // The display list's root goes on the stage too, as a window puts it on its own: the
        // keyboard listens on the root's stage.
        stage->addChild(platform::Lib::current());
        game = rt::make<zazovu::FlxGame>(setup.gameWidth, setup.gameHeight, initialState, 1.0, setup.framerate, setup.framerate,
                                         setup.skipSplash, false);
        game->getTimer = [this] { return now; };
        if (insideRoot_)
            platform::Lib::current()->addChild(game);
        else
            stage->addChild(game);
    }
    ~GameHarness() {
        if (game && game->_state) game->_state->destroy();
        if (insideRoot_) platform::Lib::current()->removeChildren();
        stage->removeChildren();
        zazovu::FlxG::shutdown();
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // One frame after `gapMs` milliseconds: the work handed to the main thread runs first, as
    // the program's frame loop runs it.
    void frame(rt::Int gapMs) {
        now += gapMs;
        if (runsMainQueue) platform::app::MainQueue::drain();
        stage->dispatchEnterFrame();
    }

private:
    bool insideRoot_;
};

}  // namespace enginegame
