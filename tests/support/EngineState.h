#pragma once
// The engine facade's drawing state for the length of a test: an empty graphics cache of the
// test's own, the render mode and the game's size, each put back when the test ends.
#include <optional>

#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/effects/transition/FlxTransitionableState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"

namespace testsupport {

// How the engine draws: blit copies pixels into camera bitmaps, tile records batched quads.
enum class RenderMode { Tile, Blit };

inline void useRenderMode(RenderMode mode) {
    zazovu::FlxG::renderBlit = mode == RenderMode::Blit;
    zazovu::FlxG::renderTile = mode == RenderMode::Tile;
}

// The screen transitions as a new program has them: no defaults, none to skip.
inline void resetTransitionStatics() {
    using zazovu::effects::transition::FlxTransitionableState;
    FlxTransitionableState::defaultTransIn = nullptr;
    FlxTransitionableState::defaultTransOut = nullptr;
    FlxTransitionableState::skipNextTransIn = false;
    FlxTransitionableState::skipNextTransOut = false;
}

// Saves the graphics cache, the render mode and the game's size when made, swaps in an empty
// cache whose graphics are not kept, and puts everything back when it goes.
class EngineDrawState {
public:
    EngineDrawState()
        : bitmap_(zazovu::FlxG::bitmap),
          tile_(zazovu::FlxG::renderTile),
          blit_(zazovu::FlxG::renderBlit),
          width_(zazovu::FlxG::width),
          height_(zazovu::FlxG::height) {
        zazovu::FlxG::bitmap = rt::make<zazovu::system::frontEnds::BitmapFrontEnd>();
        zazovu::graphics::FlxGraphic::defaultPersist = false;
    }
    ~EngineDrawState() {
        zazovu::FlxG::bitmap->reset();
        zazovu::FlxG::bitmap = bitmap_;
        zazovu::FlxG::renderTile = tile_;
        zazovu::FlxG::renderBlit = blit_;
        zazovu::FlxG::width = width_;
        zazovu::FlxG::height = height_;
    }
    EngineDrawState(const EngineDrawState&) = delete;
    EngineDrawState& operator=(const EngineDrawState&) = delete;

private:
    rt::Ref<zazovu::system::frontEnds::BitmapFrontEnd> bitmap_;
    bool tile_, blit_;
    rt::Int width_, height_;
};

// A test that holds an EngineDrawState from SetUp to TearDown, in the render mode it was made
// with (or the mode it found). Subclasses that set up more call these first and tear down last.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(std::optional<RenderMode> mode = std::nullopt) : mode_(mode) {}
    void SetUp() override {
        state_.emplace();
        if (mode_) useRenderMode(*mode_);
    }
    void TearDown() override { state_.reset(); }

private:
    std::optional<RenderMode> mode_;
    std::optional<EngineDrawState> state_;
};

// An EngineTest on a booted engine, with a 1280 × 720 game size of its own.
class BootedEngineTest : public EngineTest {
protected:
    void SetUp() override {
        zazovu::FlxG::boot();
        EngineTest::SetUp();
        zazovu::FlxG::width = 1280;
        zazovu::FlxG::height = 720;
    }
};

}  // namespace testsupport
