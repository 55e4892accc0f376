// The skewed sprite's draw matrix, render path and shader, read from what its camera was given.
#include <gtest/gtest.h>

#include <array>

#include "EffectsTestSupport.h"
#include "engine/effects/FlxSkewedSprite.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxPoint.h"
#include "platform/geom/Matrix.h"

using zazovu::FlxSprite;
using zazovu::effects::FlxSkewedSprite;

namespace {

using Matrix6 = std::array<double, 6>;

class SkewedSpriteTile : public effectstest::TileFixture {
protected:
    // One builder for either class, so that a plain and a skewed sprite start from the same
    // position, size and camera and can be compared directly.
    template <class Sprite>
    rt::Ref<Sprite> square() {
        auto sprite = rt::make<Sprite>(20, 30);
        sprite->makeGraphic(10, 10, static_cast<rt::Int>(0xFFFF0000u));
        sprite->set_cameras(cameraList);
        return sprite;
    }
    // The one quad the sprite added, as a, b, c, d, tx, ty.
    Matrix6 drawnMatrix(FlxSprite& sprite) {
        // Clearing first means that the batches counted below come from this one draw.
        camera->clearDrawStack();
        sprite.draw();
        auto batches = quadBatches();
        EXPECT_EQ(batches.size(), 1u);
        // The failed expectation above does not stop the test, so this returns zeros instead of
        // reading past the end of the list.
        if (batches.empty() || batches[0]->transforms.size() != 6) return {};
        const auto& t = batches[0]->transforms;
        return {t[0], t[1], t[2], t[3], t[4], t[5]};
    }
};

void expectNear(const Matrix6& actual, const Matrix6& expected, const std::string& what) {
    // The small tolerance is needed because the sine, cosine and tangent of these angles are not
    // exact in floating point.
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " component " << i;
}

TEST_F(SkewedSpriteTile, SkewShearsAboutTheOriginAfterScaleAndRotation) {
    // A 10 × 10 sprite at (20, 30): its origin (5, 5) lands at (25, 35).
    struct Case {
        const char* what;
        double skewX, skewY, angle, scaleX, scaleY, baked;
        bool exposed;
        Matrix6 expected;
    };
    // Follow the corner, which lies at (-5, -5) from the origin. Skew x by 45 makes it (-10, -5),
    // so it lands at (25 - 10, 35 - 5) = (15, 30). With a turn of 90 first it becomes (5, -5) and
    // then (0, -5), landing at (25, 30). Skewing before turning would give another matrix.
    const Case cases[] = {
        {"no skew", 0, 0, 0, 1, 1, 0, false, {1, 0, 0, 1, 20, 30}},
        {"skew x 45: (x, y) to (x + y, y)", 45, 0, 0, 1, 1, 0, false, {1, 0, 1, 1, 15, 30}},
        {"skew y 45: (x, y) to (x, x + y)", 0, 45, 0, 1, 1, 0, false, {1, 1, 0, 1, 20, 25}},
        {"rotation first, then the skew", 45, 0, 90, 1, 1, 0, false, {1, 1, -1, 0, 25, 30}},
        {"baked rotation skips the turn, keeps the skew", 45, 0, 90, 1, 1, 10, false, {1, 0, 1, 1, 15, 30}},
        {"an exposed matrix replaces rotation and skew", 45, 0, 30, 2, 1, 0, true, {4, 0, 0, 3, 5, 20}},
    };
    for (const auto& c : cases) {
        auto sprite = square<FlxSkewedSprite>();
        sprite->skew->set(c.skewX, c.skewY);
        sprite->set_angle(c.angle);
        sprite->scale->set(c.scaleX, c.scaleY);
        // A baked angle above 0 means that the turn is already in the picture, so angle is not
        // applied a second time.
        sprite->bakedRotationAngle = c.baked;
        sprite->matrixExposed = c.exposed;
        // Set in every case but used only when matrixExposed is true. It then applies after the
        // scale: 2 × 2 = 4 across, 1 × 3 = 3 down, and the corner goes from (-5, -5) to (-20,
        // -15), which is (5, 20) on screen.
        sprite->transformMatrix->setTo(2, 0, 0, 3, 0, 0);
        expectNear(drawnMatrix(*sprite), c.expected, c.what);
    }
}

TEST_F(SkewedSpriteTile, WithoutSkewItDrawsExactlyAsAPlainSprite) {
    auto plain = square<FlxSprite>();
    auto skewed = square<FlxSkewedSprite>();
    // The two classes are cast to their common base so that one loop can give both exactly the
    // same angle, scale and flip.
    for (auto* s : {static_cast<FlxSprite*>(plain.get()), static_cast<FlxSprite*>(skewed.get())}) {
        s->set_angle(33);
        s->scale->set(2, 1.5);
        s->set_flipX(true);
    }
    expectNear(drawnMatrix(*skewed), drawnMatrix(*plain), "turned, scaled and flipped");
}

TEST_F(SkewedSpriteTile, ItAlwaysDrawsWithTheDefaultShader) {
    auto shader = rt::make<zazovu::graphics::tile::FlxGraphicsShader>();
    auto plain = square<FlxSprite>();
    auto skewed = square<FlxSkewedSprite>();
    plain->shader = shader;
    skewed->shader = shader;
    // drawnMatrix is called for its effect here. It leaves the batch on the camera's stack, where
    // the shader can be read until the next call clears it.
    drawnMatrix(*plain);
    ASSERT_EQ(quadBatches().size(), 1u);
    EXPECT_EQ(quadBatches()[0]->shader, shader);
    // The same shader is set on both sprites, yet the skewed one's batch carries null, so
    // assigning a shader to such a sprite changes nothing in its drawing.
    drawnMatrix(*skewed);
    ASSERT_EQ(quadBatches().size(), 1u);
    EXPECT_EQ(quadBatches()[0]->shader, nullptr);
}

TEST_F(SkewedSpriteTile, DestroyDropsThePointAndBothMatricesAndALateDrawIsHarmless) {
    auto sprite = square<FlxSkewedSprite>();
    sprite->destroy();
    EXPECT_EQ(sprite->skew, nullptr);
    EXPECT_EQ(sprite->_skewMatrix, nullptr);
    EXPECT_EQ(sprite->transformMatrix, nullptr);
    // draw is called on a sprite whose skew and matrices are already null, so it must return
    // before touching them and leave the stack empty.
    camera->clearDrawStack();
    sprite->draw();
    EXPECT_TRUE(quadBatches().empty());
}

class SkewedSpriteBlit : public effectstest::BlitFixture {};

// The copy path can only place an upright picture. A skew on either axis, of either sign, or an
// exposed matrix must therefore send the sprite down the matrix path.
TEST_F(SkewedSpriteBlit, OnlyAnUnskewedUnexposedSpriteTakesTheCopyPath) {
    struct Case {
        const char* what;
        double skewX, skewY;
        bool exposed, simple;
    };
    for (auto c : {Case{"no skew", 0, 0, false, true}, Case{"skew x", 5, 0, false, false}, Case{"skew y", 0, -5, false, false},
                   Case{"exposed matrix", 0, 0, true, false}}) {
        auto sprite = rt::make<FlxSkewedSprite>(0, 0);
        sprite->makeGraphic(4, 4);
        // Held true in all cases, so that skew and the exposed matrix are the only things that
        // vary.
        sprite->pixelPerfectRender = true;
        sprite->skew->set(c.skewX, c.skewY);
        sprite->matrixExposed = c.exposed;
        EXPECT_EQ(sprite->isSimpleRender(camera), c.simple) << c.what;
    }
    // Both flags are changed together, because each mode is described by the pair and they must
    // not agree.
    zazovu::FlxG::renderBlit = false;
    zazovu::FlxG::renderTile = true;
    auto tiled = rt::make<FlxSkewedSprite>(0, 0);
    EXPECT_FALSE(tiled->isSimpleRender(camera)) << "tile rendering always takes the matrix path";
}

TEST_F(SkewedSpriteBlit, ASkewedSpritePaintsAParallelogramIntoTheBuffer) {
    zazovu::FlxG::cameras->reset(camera);
    auto sprite = rt::make<FlxSkewedSprite>(100, 100);
    sprite->makeGraphic(10, 10, static_cast<rt::Int>(0xFFFFFFFFu));
    sprite->set_cameras(cameraList);
    sprite->skew->set(45, 0);
    camera->bgColor = static_cast<rt::Int>(0xFF000000u);
    zazovu::FlxG::cameras->lock();
    sprite->draw();
    // Each row of the frame moves right by one pixel per row: frame row 1 (screen row 101) spans
    // x 96 … 105, row 9 spans 104 … 113.
    struct Probe {
        int x, y;
        bool lit;
    };
    // The unskewed square would cover x 100 to 109 in each row. So (108, 101) and (102, 109) must
    // be dark and (98, 101) and (112, 109) lit for the shear to be real and to lean the right way.
    // Row 105 is near the origin, where the shift is almost nothing.
    for (auto p : {Probe{98, 101, true}, Probe{108, 101, false}, Probe{94, 101, false}, Probe{112, 109, true}, Probe{102, 109, false},
                   Probe{104, 105, true}}) {
        // The buffer is read before unlock, while it still holds what the sprite painted onto the
        // black background.
        bool lit = (camera->buffer->getPixel32(p.x, p.y) & 0xFFFFFF) != 0;
        EXPECT_EQ(lit, p.lit) << p.x << "," << p.y;
    }
    zazovu::FlxG::cameras->unlock();
}

}  // namespace
