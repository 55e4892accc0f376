/*
 * Checks the effect that covers or uncovers the screen with a grid of animated tiles, from single
 * tiles up to the effect running inside its sub-state. The effect lays tiles over the region and
 * gives each a delay that grows along the direction, which makes the wave. After start() a tile
 * waits out its delay, plays the \"in\" or \"out\" animation and comes to rest as full or empty.
 * The effect ends when its tiles rest in the end status, and the timer manager then delivers the
 * finish. Tests that update an effect or a tile by hand must update the timers too if they expect
 * the callback.
 */
#include "engine/effects/transition/TransitionTiles.h"

#include <gtest/gtest.h>

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/transition/FlxTransitionSprite.h"
#include "engine/effects/transition/GraphicTransTileCircle.h"
#include "engine/effects/transition/GraphicTransTileDiamond.h"
#include "engine/effects/transition/GraphicTransTileSquare.h"
#include "engine/effects/transition/Transition.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "tests/engine_transition/TransitionGame.h"

using namespace transitiontest;
using zazovu::FlxG;
using zazovu::effects::transition::FlxTransitionSprite;
using zazovu::effects::transition::Transition;
using zazovu::effects::transition::TransitionTiles;
namespace Status = zazovu::effects::transition::TransitionStatus;
using platform::display::BitmapData;
using zazovu::math::FlxRect;

namespace {

// Keeps the group's order, row by row, which the tests index into: with four columns, tile 3 is
// the last of the first row.
std::vector<rt::Ref<FlxTransitionSprite>> tilesOf(const rt::Ref<TransitionTiles>& effect) {
    std::vector<rt::Ref<FlxTransitionSprite>> tiles;
    for (auto& member : *effect->_grpSprites->_sprites) tiles.push_back(rt::cast<FlxTransitionSprite>(member));
    return tiles;
}

// Builds the effect on its own, with no sub-state around it, so nothing updates it unless the test
// does.
rt::Ref<TransitionTiles> tilesOver(rt::Ref<FlxRect> region, rt::Float dirX, rt::Float dirY, rt::Float duration = 1,
                                   rt::Dynamic tileData = nullptr) {
    return rt::make<TransitionTiles>(data("tiles", duration, dirX, dirY, std::move(region), std::move(tileData)));
}

// The name is null when no animation is playing, which happens for a status the tile doesn't know.
std::string animationOf(FlxTransitionSprite& tile) {
    auto name = tile.animation->get_name();
    return name ? *name : "(none)";
}

// The opaque pixels of one 32 × 32 frame of a strip; every pixel is opaque white or clear.
int opaquePixels(const BitmapData& strip, int frame, bool& mixed) {
    // The flag is only ever set here, never cleared, so one variable can gather the result over
    // many frames.
    int count = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Frames lie side by side, so frame 16 begins at x = 512.
            uint32_t pixel = strip.getPixel32(32 * frame + x, y);
            if (pixel == 0xFFFFFFFFu)
                ++count;
            else if (pixel >> 24 != 0)
                mixed = true;
        }
    return count;
}

}  // namespace

TEST(TransitionTiles, TheGridCoversTheRegionWithDelaysAlongTheDirection) {
    TransitionGame g;
    struct Tile {
        double x, y, delay;
    };
    struct Case {
        double rx, dirX, dirY;
        std::vector<Tile> tiles;  // in group order
    };
    // A 100 × 50 region needs 4 columns and 2 rows of 32-pixel tiles, the last ones reaching past
    // the edge. One column is 1 s / 4 = 0.25 s of delay, and a row adds the same step, so the far
    // tile of the (1, 1) case waits (3 + 1) × 0.25 = 1 s. Leftward from 10.5 the first column is
    // 10 + 68 = 78 and the fourth 78 - 96 = -18.
    const Case cases[] = {
        {0, 1, 0, {{0, 0, 0}, {32, 0, 0.25}, {64, 0, 0.5}, {96, 0, 0.75}, {0, 32, 0}, {32, 32, 0.25}, {64, 32, 0.5}, {96, 32, 0.75}}},
        // Leftward: the first column at int(rx) + int(rw − 32).
        {10.5,
         -1,
         0,
         {{78, 0, 0}, {46, 0, 0.25}, {14, 0, 0.5}, {-18, 0, 0.75}, {78, 32, 0}, {46, 32, 0.25}, {14, 32, 0.5}, {-18, 32, 0.75}}},
        // Upward rows from int(ry) + int(rh − 32); columns all at once.
        {0, 0, -1, {{0, 18, 0}, {32, 18, 0}, {64, 18, 0}, {96, 18, 0}, {0, -14, 0.25}, {32, -14, 0.25}, {64, -14, 0.25}, {96, -14, 0.25}}},
        {0, 1, 1, {{0, 0, 0}, {32, 0, 0.25}, {64, 0, 0.5}, {96, 0, 0.75}, {0, 32, 0.25}, {32, 32, 0.5}, {64, 32, 0.75}, {96, 32, 1.0}}},
        {0, 0, 0, {{0, 0, 0}, {32, 0, 0}, {64, 0, 0}, {96, 0, 0}, {0, 32, 0}, {32, 32, 0}, {64, 32, 0}, {96, 32, 0}}},
    };
    for (const auto& c : cases) {
        std::string which = "direction (" + std::to_string(c.dirX) + ", " + std::to_string(c.dirY) + ")";
        auto effect = tilesOver(rt::make<FlxRect>(c.rx, 0, 100, 50), c.dirX, c.dirY);
        auto tiles = tilesOf(effect);
        ASSERT_EQ(tiles.size(), c.tiles.size()) << which;
        for (size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i]->x, c.tiles[i].x) << which << " tile " << i;
            EXPECT_EQ(tiles[i]->y, c.tiles[i].y) << which << " tile " << i;
            EXPECT_DOUBLE_EQ(tiles[i]->_delay, c.tiles[i].delay) << which << " tile " << i;
            // The strips are drawn in white, so this tint alone gives the tiles their colour. The
            // mask leaves alpha out of the comparison.
            EXPECT_EQ(tiles[i]->color & 0xFFFFFF, 0) << which;
        }
        // With no direction there is no wave: the delays are all zero and the tiles start
        // together.
        EXPECT_EQ(effect->_isCenter, c.dirX == 0 && c.dirY == 0) << which;
        effect->destroy();
    }
}

TEST(TransitionTiles, AMissingTileRecordIsTheDiamondAtThirtyTwoPixels) {
    TransitionGame g;
    auto effect = tilesOver(rt::make<FlxRect>(0, 0, 64, 32), 1, 0);
    // The defaults are written into the effect's data, where a null asset stands for the built-in
    // diamond.
    auto record = effect->_data->tileData;
    EXPECT_TRUE(record.field("asset").isNull());
    EXPECT_EQ(record.field("width").asInt(), 32);
    EXPECT_EQ(record.field("height").asInt(), 32);
    auto tile = tilesOf(effect).at(0);
    EXPECT_EQ(tile->frameWidth, 32);
    EXPECT_EQ(tile->numFrames, 17);
    EXPECT_EQ(tile->animation->getByName("in")->frameRate, 40);
    EXPECT_TRUE(tile->graphic->persist);
    EXPECT_FALSE(tile->graphic->get_destroyOnNoUse());

    // The built-in strip keeps its 32 × 32 frames whatever size the record asks for.
    auto custom = tilesOver(rt::make<FlxRect>(0, 0, 64, 32), 1, 0, 1,
                            rt::Dynamic::record({{"asset", nullptr}, {"width", 16}, {"height", 16}, {"frameRate", 20}}));
    // The spacing follows the record while the picture does not: 64 / 16 by 32 / 16 makes 4 × 2
    // tiles, placed 16 pixels apart but 32 wide, so neighbours overlap.
    auto small = tilesOf(custom);
    ASSERT_EQ(small.size(), 8u) << "the grid still counts 16-pixel tiles";
    EXPECT_EQ(small[0]->frameWidth, 32);
    EXPECT_EQ(small[1]->x, 16);
    EXPECT_EQ(small[0]->animation->getByName("out")->frameRate, 20);
}

TEST(FlxTransitionSprite, EachStatusPlaysItsAnimation) {
    TransitionGame g;
    auto tile = rt::make<FlxTransitionSprite>(0, 0, 0.5);
    EXPECT_EQ(animationOf(*tile), "full") << "a new tile shows its last frame";
    EXPECT_EQ(tile->animation->frameIndex, 16);
    EXPECT_EQ(tile->status, Status::FULL);
    struct Case {
        rt::Int status;
        const char* animation;
        rt::Int firstFrame;
    };
    // The moving animations leave out the resting frames 0 and 16: \"in\" begins at 1 and \"out\"
    // at 15, 15 frames each. An unknown status such as 7 is stored but plays nothing, and -1 here
    // skips its frame check.
    for (auto c : {Case{Status::IN, "in", 1}, Case{Status::OUT, "out", 15}, Case{Status::EMPTY, "empty", 0}, Case{Status::FULL, "full", 16},
                   Case{Status::UNSET, "empty", 0}, Case{7, "(none)", -1}}) {
        // Going back to full first makes each case start from the same frame instead of from the
        // previous case's animation.
        tile->setStatus(Status::FULL);
        tile->setStatus(c.status);
        EXPECT_EQ(animationOf(*tile), c.animation) << c.status;
        EXPECT_EQ(tile->status, c.status);
        if (c.firstFrame >= 0) {
            EXPECT_EQ(tile->animation->frameIndex, c.firstFrame) << c.status;
        }
    }
    EXPECT_EQ(tile->animation->getByName("in")->frames.size(), 15u);
    EXPECT_EQ(tile->animation->getByName("out")->frames.size(), 15u);
}

TEST(FlxTransitionSprite, WaitsItsDelayThenAnimatesToTheRestingStatus) {
    TransitionGame g;
    auto tile = rt::make<FlxTransitionSprite>(0, 0, 0.25);
    tile->start(Status::OUT);
    // 0.03125 is 1/32 and has an exact binary form, so the sums carry no rounding error: seven
    // steps give 0.21875, and the eighth reaches the delay of 0.25 exactly.
    for (int i = 0; i < 7; ++i) tile->update(0.03125);
    EXPECT_EQ(tile->status, Status::FULL) << "keeps its look during the delay";
    tile->update(0.03125);
    EXPECT_EQ(tile->status, Status::OUT);
    EXPECT_FALSE(tile->_starting);
    EXPECT_EQ(tile->_newStatus, Status::UNSET);
    // 15 frames at 40 per second.
    rt::Float played = 0;
    // The cap of one second ends the loop if the tile never comes to rest, so the test fails
    // instead of hanging.
    while (tile->status == Status::OUT && played < 1) {
        tile->update(0.005);
        played += 0.005;
    }
    EXPECT_EQ(tile->status, Status::EMPTY);
    // 15 frames / 40 per second = 0.375 s, with room for the 0.005 s steps and the frame on which
    // the end is noticed.
    EXPECT_NEAR(played, 0.375, 0.03);
    EXPECT_TRUE(tile->_finished);
    EXPECT_EQ(animationOf(*tile), "empty");
}

TEST(TransitionTiles, FinishesOnceWhenEveryTileRestsInTheEndStatus) {
    TransitionGame g;
    auto effect = tilesOver(rt::make<FlxRect>(0, 0, 100, 50), 1, 0, 0.2);
    int finishes = 0;
    effect->finishCallback = [&] { ++finishes; };
    // The tiles begin full, so they are emptied first; otherwise they would already look finished
    // when covering starts.
    effect->setStatus(Status::EMPTY);
    effect->start(Status::IN);
    auto tiles = tilesOf(effect);
    tiles.back()->_delay = 1e9;            // never starts
    tiles.back()->status = Status::UNSET;  // and does not hold up the end
    auto timers = zazovu::util::FlxTimer::globalManager;
    int updates = 0;
    // The last delay is 3 × 0.05 = 0.15 s and the animation takes 0.375 s, about 53 updates, so
    // 200 is only a guard against an endless loop.
    while (effect->_started && updates < 200) {
        effect->update(0.01);
        ++updates;
    }
    EXPECT_FALSE(effect->_started);
    for (size_t i = 0; i + 1 < tiles.size(); ++i) EXPECT_EQ(tiles[i]->status, Status::FULL) << i;
    EXPECT_EQ(finishes, 0) << "reported at the timer's next update";
    // The effect goes on being updated after its end, as it would be in a game, and must not queue
    // a second report.
    for (int i = 0; i < 10; ++i) {
        effect->update(0.01);
        timers->update(0.01);
    }
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(effect->finished);
}

TEST(TransitionTiles, TheSubStateRunsTilesAtTheirConfiguredSpeed) {
    // One update of the effect a frame: the last column of a 1 s wave starts at 0.75 s and
    // its 15 frames at 40 per second take 0.375 s more.
    TransitionGame g;
    auto transition = rt::make<Transition>(data("tiles", 1, 1, 0, rt::make<FlxRect>(0, 0, 100, 50)));
    // From here the game's own frames update the transition and the timers.
    g.current()->openSubState(transition);
    transition->setStatus(Status::EMPTY);
    int finishes = 0;
    transition->set_finishCallback([&] { ++finishes; });
    transition->start(Status::IN);
    auto tiles = tilesOf(rt::cast<TransitionTiles>(transition->_effect));
    for (auto& tile : tiles) EXPECT_EQ(tile->scrollFactor->x + tile->scrollFactor->y, 0) << "tiles stay on the screen";
    auto& lastColumn = *tiles[3];
    // An effect updated twice a frame would have counted 1.4 s by now, and the last column would
    // no longer be waiting.
    g.runFor(0.7);
    EXPECT_EQ(lastColumn.status, Status::EMPTY) << "still waiting at " << g.seconds;
    EXPECT_TRUE(lastColumn._starting);
    EXPECT_NEAR(tiles[1]->_count, 0, 1e-9) << "the second column started at 0.25 s";
    g.runFor(0.1);
    EXPECT_EQ(lastColumn.status, Status::IN);
    rt::Float rest = g.timeUntil([&] { return finishes > 0; });
    // 0.75 s of delay plus 0.375 s of animation is 1.125 s, and one more 10 ms frame for the timer
    // gives 1.135. The tolerance is four frames.
    EXPECT_NEAR(0.8 + rest, 1.135, 0.04);
    EXPECT_EQ(finishes, 1);
    g.current()->closeSubState();
    // Closing takes effect during the next frame, which also destroys the transition and with it
    // the effect.
    g.frame();
    EXPECT_FALSE(transition->_effect);
    transition->destroy();  // again: harmless
}

TEST(TransitionTiles, TheStripsGrowFromEmptyToFull) {
    struct Case {
        rt::Ref<BitmapData> strip;
        const char* name;
        std::vector<std::pair<int, int>> framePixels;
    };
    using namespace zazovu::effects::transition;
    // The square shows the rule most plainly: frame n is 2n pixels wide, so frame 8 has 16 × 16 =
    // 256 and frame 15 has 30 × 30 = 900. Frame 16 fills all 32 × 32 = 1024 pixels in each strip.
    const Case cases[] = {
        {rt::make<GraphicTransTileDiamond>(), "diamond", {{0, 0}, {1, 4}, {8, 480}, {15, 1012}, {16, 1024}}},
        {rt::make<GraphicTransTileSquare>(), "square", {{0, 0}, {1, 4}, {8, 256}, {15, 900}, {16, 1024}}},
        {rt::make<GraphicTransTileCircle>(), "circle", {{0, 0}, {1, 4}, {16, 1024}}},
    };
    for (const auto& c : cases) {
        // 17 frames × 32 pixels = 544. The size is asserted before the pixels are counted, since
        // the counting assumes this layout.
        ASSERT_EQ(c.strip->get_width(), 544) << c.name;
        ASSERT_EQ(c.strip->get_height(), 32) << c.name;
        bool mixed = false;
        for (auto [frame, count] : c.framePixels) EXPECT_EQ(opaquePixels(*c.strip, frame, mixed), count) << c.name << " frame " << frame;
        int last = 0;
        for (int frame = 0; frame <= 16; ++frame) {
            int now = opaquePixels(*c.strip, frame, mixed);
            // Frame 0 is compared with -1 because it may be empty; after that a frame must have
            // strictly more pixels than the one before, so a repeated frame fails too.
            EXPECT_GT(now, frame == 0 ? -1 : last) << c.name << " frame " << frame << " grows";
            last = now;
        }
        EXPECT_FALSE(mixed) << c.name << ": only opaque white and clear pixels";
    }
}
