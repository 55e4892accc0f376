#pragma once
// A game on a headless stage whose every frame is one update of 10 ms, with the transition
// statics put back around each test.
#include <functional>
#include <string>

#include "engine/FlxG.h"
#include "engine/effects/transition/FlxTransitionableState.h"
#include "engine/effects/transition/TransitionData.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "tests/support/EngineState.h"
#include "tests/support/GameHarness.h"

namespace transitiontest {

using zazovu::effects::transition::FlxTransitionableState;
using zazovu::effects::transition::TransitionData;

constexpr rt::Int black = static_cast<rt::Int>(0xFF000000u);

using testsupport::resetTransitionStatics;

struct TransitionGame : enginegame::GameHarness {
    rt::Float seconds = 0;  // game time run so far by `frame`

    TransitionGame() : enginegame::GameHarness(nullptr, Setup{.framerate = 100}) {
        resetTransitionStatics();
        zazovu::FlxG::fixedTimestep = false;
        GameHarness::frame(10);
    }
    ~TransitionGame() {
        resetTransitionStatics();
        zazovu::FlxG::fixedTimestep = true;
    }

    void frame() {
        GameHarness::frame(10);
        seconds += 0.01;
    }
    void runFor(rt::Float duration) {
        for (rt::Float until = seconds + duration - 1e-9; seconds < until;) frame();
    }
    // Frames until `done` holds (at most `limit` of them); the game time it took.
    rt::Float timeUntil(const std::function<bool()>& done, int limit = 1000) {
        rt::Float from = seconds;
        for (int i = 0; i < limit && !done(); ++i) frame();
        return seconds - from;
    }
    // Makes `state` current at the next frame, without asking the current one.
    void enter(const rt::Ref<zazovu::FlxState>& state) {
        game->_requestedState = state;
        frame();
    }
    rt::Ref<zazovu::FlxState> current() const { return game->_state; }
};

inline rt::Ref<TransitionData> data(const std::string& type, rt::Float duration, rt::Float dirX = 0, rt::Float dirY = 0,
                                    rt::Ref<zazovu::math::FlxRect> region = nullptr, rt::Dynamic tileData = nullptr) {
    return rt::make<TransitionData>(type, black, duration, rt::make<zazovu::math::FlxPoint>(dirX, dirY), tileData, region);
}

}  // namespace transitiontest
