// The effect sprite: what it copies from its target, how its effects run and move it, what it
// owns, and a waving picture.
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/chainable/FlxEffectSprite.h"
#include "engine/effects/chainable/FlxWaveEffect.h"
#include "engine/math/FlxPoint.h"
#include "tests/engine_trails/TrailsTestSupport.h"

using trailstest::BitmapData;
using zazovu::FlxSprite;
using zazovu::effects::chainable::FlxEffectSprite;
using zazovu::effects::chainable::FlxWaveDirection;
using zazovu::effects::chainable::FlxWaveEffect;
using zazovu::effects::chainable::FlxWaveMode;
using zazovu::effects::chainable::IFlxEffect;

namespace {

// An effect that inverts the colours, counts its calls and may have no offset.
class InvertEffect : public rt::Object, public IFlxEffect {
    RT_CLASS(InvertEffect)
public:
    bool active = true;
    // Null unless a test sets it, which lets the chain meet an effect that has no offset to add.
    rt::Ref<zazovu::math::FlxPoint> offset;
    int updates = 0, applies = 0;
    bool destroyed = false;
    bool get_active() override { return active; }
    rt::Ref<zazovu::math::FlxPoint> get_offset() override { return offset; }
    void update(rt::Float) override { ++updates; }
    // Inverts in place and hands back the bitmap it was given. The mask leaves the top byte alone,
    // so alpha survives, and touch() follows because the pixels were written directly.
    rt::Ref<BitmapData> apply(const rt::Ref<BitmapData>& bitmap) override {
        ++applies;
        for (int i = 0; i < bitmap->get_width() * bitmap->get_height(); ++i) bitmap->mutablePixels()[i] ^= 0x00FFFFFFu;
        bitmap->touch();
        return bitmap;
    }
    // Only leaves a mark, so a test can still look at the effect after the sprite has destroyed
    // it.
    void destroy() override { destroyed = true; }
};

class EffectSprite : public trailstest::BlitScene {
protected:
    // The scene is set up first because the target's graphic needs a running engine. The strip is
    // cut into 8 × 8 frames, of which the tests use red (0), green (1) and blue (2), and "walk"
    // shows each frame for 0.1 seconds.
    void SetUp() override {
        BlitScene::SetUp();
        target = rt::make<FlxSprite>(20, 10);
        target->loadGraphic(rt::toDynamic(trailstest::fourFrameStrip()), true, 8, 8);
        target->animation->add("walk", {0, 1, 2, 3}, 10);
    }
    // The target goes before the scene, in the reverse order of SetUp, while the engine it was
    // made in is still up.
    void TearDown() override {
        target->destroy();
        target = nullptr;
        BlitScene::TearDown();
    }
    static rt::List<rt::Ref<IFlxEffect>> listOf(std::initializer_list<rt::Ref<IFlxEffect>> effects) {
        return rt::newList<rt::Ref<IFlxEffect>>(effects);
    }
    rt::Ref<FlxSprite> target;
};

}  // namespace

RT_REGISTER(InvertEffect, "tests.trails.InvertEffect", rt::Object) {}

namespace {

TEST_F(EffectSprite, ItsScreenPositionMovesByTheSummedOffsetsAndTheBitmapGrows) {
    // A horizontal wave of strength 3 needs 3 spare pixels on both the left and the right, and a
    // vertical one of strength 2 needs 2 above and below. The 8 × 8 frame therefore becomes 14 ×
    // 12, and the sprite shifts by (-3, -2) to keep the picture in place.
    auto across = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 3);
    auto down = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 2, 0.5, 3, 5, FlxWaveDirection::VERTICAL);
    auto sprite = rt::make<FlxEffectSprite>(target, listOf({across, down}));
    sprite->setPosition(30, 20);
    sprite->draw();
    EXPECT_EQ(sprite->_effectOffset->x, -3);
    EXPECT_EQ(sprite->_effectOffset->y, -2);
    EXPECT_EQ(sprite->get_pixels()->get_width(), 8 + 6);
    EXPECT_EQ(sprite->get_pixels()->get_height(), 8 + 4);
    // The offset is added to the sprite's own position: 30 - 3 = 27 and 20 - 2 = 18.
    auto screen = sprite->getScreenPosition();
    EXPECT_EQ(screen->x, 27);
    EXPECT_EQ(screen->y, 18);
    // The point was borrowed from the pool, so it is given back once it has been read.
    screen->put();
    sprite->destroy();
}

TEST_F(EffectSprite, InactiveEffectsAreSkippedAndANullOffsetDoesNotMoveTheSprite) {
    auto on = rt::make<InvertEffect>();
    auto off = rt::make<InvertEffect>();
    off->active = false;
    // Both effects sit in the chain, so the zero counts of the second come from its active flag
    // and not from its absence.
    auto sprite = rt::make<FlxEffectSprite>(target, listOf({on, off}));
    sprite->update(0.1);
    sprite->draw();
    EXPECT_EQ(on->updates, 1);
    EXPECT_EQ(on->applies, 1);
    EXPECT_EQ(off->updates, 0);
    EXPECT_EQ(off->applies, 0);
    // The one effect that ran has a null offset, which must count as zero and not stop the draw.
    EXPECT_EQ(sprite->_effectOffset->x, 0);
    // 0xFFFF0000 with its colour bits flipped is 0xFF00FFFF.
    EXPECT_EQ(sprite->get_pixels()->getPixel32(3, 3), 0xFF00FFFFu) << "the red frame, inverted";

    // With effects switched off, neither update nor apply reaches the chain, so both counts stay
    // at 1. Red coming back also shows that the earlier inversion worked on a copy: had it changed
    // the target's own frame, this draw would show cyan.
    sprite->effectsEnabled = false;
    sprite->update(0.1);
    sprite->draw();
    EXPECT_EQ(on->updates, 1);
    EXPECT_EQ(on->applies, 1);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(3, 3), 0xFFFF0000u) << "the frame is still copied";
    sprite->destroy();
    // Destroying the sprite destroys its whole chain, including the effect that was inactive
    // throughout.
    EXPECT_TRUE(on->destroyed);
    EXPECT_TRUE(off->destroyed);
}

TEST_F(EffectSprite, AnEmptyChainShowsTheTargetsCurrentFrameEveryDraw) {
    auto sprite = rt::make<FlxEffectSprite>(target);
    sprite->draw();
    auto first = sprite->get_pixels();
    EXPECT_EQ(first->getPixel32(3, 3), 0xFFFF0000u);
    // The frame is changed directly on the target without an update in between, so the new colour
    // can only come from draw() copying the frame again.
    target->animation->set_frameIndex(2);
    sprite->draw();
    // Keeping one bitmap for equal sizes avoids a new allocation for each draw.
    EXPECT_EQ(sprite->get_pixels(), first) << "a bitmap of the same size is painted again";
    EXPECT_EQ(sprite->get_pixels()->getPixel32(3, 3), 0xFF0000FFu);
    EXPECT_EQ(sprite->_effectOffset->x, 0);
    EXPECT_EQ(sprite->_effectOffset->y, 0);
    sprite->destroy();
}

TEST_F(EffectSprite, UnderTileRenderingTheTargetsFrameIsCopiedToo) {
    // The switch comes after SetUp loaded the target, but before the effect sprite is made and
    // drawn.
    testsupport::useRenderMode(testsupport::RenderMode::Tile);
    auto sprite = rt::make<FlxEffectSprite>(target, listOf({rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 2)}));
    target->animation->set_frameIndex(1);
    sprite->draw();
    ASSERT_TRUE(sprite->get_pixels());
    EXPECT_EQ(sprite->get_pixels()->get_width(), 12);
    // Strength 2 widens the frame to 12, and column 6 is frame column 4 at rest. The wave moves a
    // row by at most 2 pixels, so this point stays inside the 8-pixel frame whatever the phase.
    EXPECT_EQ(sprite->get_pixels()->getPixel32(6, 4), 0xFF00FF00u) << "the green frame, moved by the strength";
    target->animation->set_frameIndex(2);
    sprite->draw();
    EXPECT_EQ(sprite->get_pixels()->getPixel32(6, 4), 0xFF0000FFu);
    sprite->destroy();
}

TEST_F(EffectSprite, ItAdvancesAnAnimatedTargetOnlyWhenAsked) {
    auto sprite = rt::make<FlxEffectSprite>(target);
    target->animation->play("walk");
    // At 10 frames a second, 0.15 seconds is one whole step, from frame 0 to frame 1, with 0.05
    // left over.
    sprite->update(0.15);
    EXPECT_EQ(target->animation->frameIndex, 1);
    sprite->updateTargetAnimation = false;
    // The same time again would move the animation on if the sprite still passed it to the target.
    sprite->update(0.15);
    EXPECT_EQ(target->animation->frameIndex, 1);
    sprite->destroy();
    EXPECT_TRUE(target->exists) << "the target is not the sprite's to destroy";
    EXPECT_TRUE(target->animation);
}

TEST_F(EffectSprite, DrawingEveryFrameKeepsTheGraphicsCacheFromGrowing) {
    auto wave = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 3);
    auto sprite = rt::make<FlxEffectSprite>(target, listOf({wave}));
    // A few draws first let the cache take in what the sprites need once. Only growth after that
    // would mean that redrawing adds an entry each time.
    for (int i = 0; i < 3; ++i) draw(*sprite);
    size_t settled = zazovu::FlxG::bitmap->_cache.size();
    for (int i = 0; i < 20; ++i) {
        sprite->update(1.0 / 60);
        draw(*sprite);
    }
    EXPECT_EQ(zazovu::FlxG::bitmap->_cache.size(), settled);
    sprite->destroy();
}

// Scripts reach the chain by name: the list holds the effect objects, and a loose list written
// back keeps only the values that are effects.
TEST_F(EffectSprite, TheEffectListIsReachableByName) {
    auto wave = rt::make<FlxWaveEffect>(FlxWaveMode::END, 6);
    auto sprite = rt::make<FlxEffectSprite>(target);
    // One effect, one number and one object of the wrong type. The list keeps its three places,
    // with null where a value is no effect, so the index of the effect does not shift.
    auto written = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(wave), rt::Dynamic(3), rt::Dynamic(target)});
    sprite->setFieldByName("effects", rt::Dynamic(written), true);
    ASSERT_EQ(sprite->effects->size(), 3u);
    EXPECT_EQ((*sprite->effects)[0], wave);
    EXPECT_EQ((*sprite->effects)[1], nullptr);
    EXPECT_EQ((*sprite->effects)[2], nullptr) << "a sprite is no effect";
    auto read = sprite->getFieldByName("effects", true).arr();
    ASSERT_TRUE(read);
    // Reading by name gives the very object that was written, not a copy of it.
    EXPECT_EQ((*read)[0].object(), wave);
    EXPECT_EQ(wave->getFieldByName("mode", true).toString(), "END");
    EXPECT_EQ(wave->getFieldByName("strength", true).asInt(), 6);
    sprite->destroy();
    EXPECT_FALSE(wave->offset) << "destroyed with the sprite";
}

// Upright stripes bent by a horizontal wave, drawn centred where the picture would stand.
TEST_F(EffectSprite, DrawsAWavingPicture) {
    const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    std::vector<uint32_t> stripes(32 * 24);
    // Stripes are 4 pixels wide and repeat after 16: x = 18 gives 18 / 4 = 4, then 4 % 4 = 0,
    // which is red again.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) stripes[static_cast<size_t>(y * 32 + x)] = colours[x / 4 % 4];
    auto strip = rt::make<FlxSprite>(0, 0, rt::toDynamic(BitmapData::fromPixels(32, 24, stripes)));
    auto wave = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 4, 0.5, 3, 2);
    auto sprite = rt::make<FlxEffectSprite>(strip, listOf({wave}));
    sprite->setPosition(16, 12);
    // One fixed step puts the wave at the same phase on each run. The comparison with the stored
    // picture depends on that.
    sprite->update(0.3);
    const auto& picture = draw(*sprite);
    trailstest::expectMatchesGolden(*picture, "wave");
    sprite->destroy();
    strip->destroy();
}

}  // namespace
