/*
 * Measures scale modes against a 1280 × 720 game and checks the game size, scale and offset they
 * work out for different stages. Most tests call onMeasure directly after GameSize has set the
 * initial size and zoom in FlxG, which the modes read. The alignment tests use a running game
 * instead, because they check that the game object itself moves.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "tests/support/PointerGame.h"

using zazovu::FlxG;
using zazovu::system::scaleModes::BaseScaleMode;
using zazovu::system::scaleModes::RatioScaleMode;
using zazovu::util::FlxHorizontalAlign;

namespace {

// A 1280 × 720 game at zoom 1 with no game object to move.
struct GameSize {
    // Shuts down first so that nothing set by an earlier test is left, then boots. A test that
    // wants another zoom must set it after this constructor, which puts it back to 1.
    GameSize() {
        FlxG::shutdown();
        FlxG::boot();
        FlxG::initialWidth = 1280;
        FlxG::initialHeight = 720;
        FlxG::initialZoom = 1;
    }
    ~GameSize() { FlxG::shutdown(); }
};

// Test cases fill this by position, so the order of the fields matters: game size, then scale,
// then offset.
struct Measured {
    double gameW, gameH, scaleX, scaleY, offsetX, offsetY;
};

Measured measure(BaseScaleMode& mode, rt::Int width, rt::Int height) {
    mode.onMeasure(width, height);
    return {mode.gameSize->x, mode.gameSize->y, mode.scale->x, mode.scale->y, mode.offset->x, mode.offset->y};
}

// Scales are fractions and get a rounding allowance; sizes and offsets are whole pixels and must
// match exactly.
void expectMeasured(const Measured& got, const Measured& want, const std::string& which) {
    EXPECT_EQ(got.gameW, want.gameW) << which;
    EXPECT_EQ(got.gameH, want.gameH) << which;
    EXPECT_DOUBLE_EQ(got.scaleX, want.scaleX) << which;
    EXPECT_DOUBLE_EQ(got.scaleY, want.scaleY) << which;
    EXPECT_EQ(got.offsetX, want.offsetX) << which;
    EXPECT_EQ(got.offsetY, want.offsetY) << which;
}

}  // namespace

TEST(RatioScaleMode, LetterboxesTheGameCentredOnEachStage) {
    GameSize size;
    struct Case {
        rt::Int stageW, stageH;
        Measured want;
    };
    // At 1366 × 768 the height is the limit: 768 * 16 / 9 = 1365.33 is cut to 1365, and the spare
    // half pixel on each side rounds up to an offset of 1. At 800 × 600 the width is the limit:
    // the height is 450 and the offset (600 - 450) / 2 = 75.
    for (auto c : {Case{1280, 720, {1280, 720, 1, 1, 0, 0}}, Case{1920, 1080, {1920, 1080, 1.5, 1.5, 0, 0}},
                   Case{1366, 768, {1365, 768, 1365.0 / 1280, 768.0 / 720, 1, 0}}, Case{800, 600, {800, 450, 0.625, 0.625, 0, 75}},
                   Case{1280, 1024, {1280, 720, 1, 1, 0, 152}}}) {
        auto mode = rt::make<RatioScaleMode>();
        expectMeasured(measure(*mode, c.stageW, c.stageH), c.want, std::to_string(c.stageW) + "x" + std::to_string(c.stageH));
    }
}

TEST(RatioScaleMode, FillScreenCoversTheStageAndOverflows) {
    GameSize size;
    auto mode = rt::make<RatioScaleMode>(true);
    // Filling follows the height here: 600 * 16 / 9 is cut to 1066, and (800 - 1066) / 2 = -133
    // pushes the overflow evenly past both sides.
    expectMeasured(measure(*mode, 800, 600), {1066, 600, 1066.0 / 1280, 600.0 / 720, -133, 0}, "fill 800x600");
}

TEST(RatioScaleMode, AStageWithoutAreaGivesAZeroScale) {
    GameSize size;
    // For 0 × 0 the stage's ratio would be 0 / 0; the results must still be plain zeros, which
    // pointer code can test for.
    for (auto [w, h] : {std::pair{800, 0}, std::pair{0, 0}}) {
        auto mode = rt::make<RatioScaleMode>();
        auto got = measure(*mode, w, h);
        std::string which = std::to_string(w) + "x" + std::to_string(h);
        EXPECT_EQ(got.gameW, 0) << which;
        EXPECT_EQ(got.gameH, 0) << which;
        EXPECT_EQ(got.scaleX, 0) << which;
        EXPECT_EQ(got.scaleY, 0) << which;
    }
}

TEST(BaseScaleMode, StretchesTheGameOverTheWholeStage) {
    GameSize size;
    auto mode = rt::make<BaseScaleMode>();
    // Each axis is scaled by itself, 800 / 1280 and 600 / 720, so the game's shape is not kept.
    expectMeasured(measure(*mode, 800, 600), {800, 600, 0.625, 600.0 / 720, 0, 0}, "base 800x600");
}

TEST(BaseScaleMode, TheScaleTakesTheStartUpZoomOut) {
    GameSize size;
    FlxG::initialZoom = 2;
    auto mode = rt::make<RatioScaleMode>();
    auto got = measure(*mode, 1280, 720);
    EXPECT_EQ(got.scaleX, 0.5);
    EXPECT_EQ(got.scaleY, 0.5);
}

TEST(BaseScaleMode, MeasuringResetsTheGameSizeToTheInitialSize) {
    GameSize size;
    FlxG::width = 10;
    FlxG::height = 20;
    auto mode = rt::make<RatioScaleMode>();
    // The size returns to the initial 1280 × 720, not to the stage's 1920 × 1080.
    mode->onMeasure(1920, 1080);
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::height, 720);
}

TEST(BaseScaleMode, AnAlignSetterMovesTheGameAtOnce) {
    testsupport::PointerGame game(1366, 768);
    auto& mode = FlxG::scaleMode;
    EXPECT_EQ(game.game->x, 1);
    mode->set_horizontalAlign(FlxHorizontalAlign::LEFT);
    EXPECT_EQ(game.game->x, 0);
    EXPECT_EQ(mode->offset->x, 0);
    EXPECT_DOUBLE_EQ(mode->scale->x, 1365.0 / 1280) << "the scale is unchanged";
    mode->set_horizontalAlign(FlxHorizontalAlign::RIGHT);
    // Centre and right agree on this stage: the only spare pixel is 1366 - 1365 = 1, and half of
    // it already rounds up to 1.
    EXPECT_EQ(game.game->x, 1);
    game.stage->resizeTo(1280, 1024);
    mode->set_verticalAlign(zazovu::util::FlxVerticalAlign::BOTTOM);
    // All of the spare height, 1024 - 720 = 304, goes above the game.
    EXPECT_EQ(game.game->y, 304);
    mode->set_verticalAlign(zazovu::util::FlxVerticalAlign::TOP);
    EXPECT_EQ(game.game->y, 0);
}

TEST(BaseScaleMode, TheAlignmentIsReachableByNameThroughItsSetter) {
    testsupport::PointerGame game(1366, 768);
    auto& mode = FlxG::scaleMode;
    mode->setFieldByName("horizontalAlign", rt::toDynamic(FlxHorizontalAlign::LEFT), true);
    // The game stood at 1 before, so reaching 0 shows that the setter ran and not just that the
    // field was stored.
    EXPECT_EQ(game.game->x, 0);
}
