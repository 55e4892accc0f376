// The trail of delayed copies: alphas, when records are taken, what the copies take from the
// target, point reuse, what destroy leaves behind, and the picture it draws.
#include <set>

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/FlxTrail.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "tests/engine_trails/TrailsTestSupport.h"

using zazovu::FlxSprite;
using zazovu::effects::FlxTrail;

namespace {

// Runs a trail behind an 8×8 target sprite and checks the copies it keeps as group members. An
// update that is due records the target's state at the front of the trail's lists, and copy i then
// takes record i, so member 0 is the newest and a copy without a record stays hidden. The tests
// change the target first and call update() afterwards, since a change shows on the copies only
// once it is recorded. Updates are counted, not timed, which is why many of them pass an elapsed
// time of 0.
class Trail : public trailstest::BlitScene {
protected:
    void SetUp() override {
        BlitScene::SetUp();
        target = rt::make<FlxSprite>(10, 20);
        target->loadGraphic(rt::toDynamic(trailstest::fourFrameStrip()), true, 8, 8);
        target->animation->add("walk", {0, 1, 2, 3}, 10);
        target->animation->add("idle", {3}, 10);
    }
    void TearDown() override {
        // The target goes before the base class restores the engine state, so it is destroyed in
        // the same engine it was made in.
        if (target) target->destroy();
        target = nullptr;
        BlitScene::TearDown();
    }
    static rt::Ref<FlxSprite> member(const rt::Ref<FlxTrail>& trail, size_t i) { return (*trail->get_members())[i]; }

    rt::Ref<FlxSprite> target;
};

TEST_F(Trail, CopiesStartHiddenWithFallingAlphasAndTheInvisibleOnesAreKilled) {
    auto trail = rt::make<FlxTrail>(target);
    ASSERT_EQ(trail->get_members()->size(), 10u);
    // With the default arguments copy i gets 0.4 - 0.05 × i, so copy 7 is the last one that can be
    // seen, at 0.05.
    const double expected[] = {0.4, 0.35, 0.3, 0.25, 0.2, 0.15, 0.1, 0.05};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(member(trail, i)->alpha, expected[i], 1e-12) << "copy " << i;
        EXPECT_TRUE(member(trail, i)->alive) << "copy " << i;
    }
    for (size_t i = 0; i < 10; ++i) EXPECT_FALSE(member(trail, i)->exists) << "copy " << i;
    // 0.4 less eight steps of 0.05 leaves a rounding remainder: invisible, not killed.
    EXPECT_GT(member(trail, 8)->alpha, 0);
    EXPECT_LT(member(trail, 8)->alpha, 1e-9);
    EXPECT_TRUE(member(trail, 8)->alive);
    // One step further would be about -0.05; the alpha is held at 0, and a copy with exactly 0 is
    // killed.
    EXPECT_EQ(member(trail, 9)->alpha, 0);
    EXPECT_FALSE(member(trail, 9)->alive);
    EXPECT_FALSE(trail->get_solid());
    trail->destroy();
}

TEST_F(Trail, TheFirstRecordShowsOnlyTheNewestCopyOverTheTarget) {
    target->offset->set(2, 3);
    auto trail = rt::make<FlxTrail>(target, rt::Dynamic(), 4, 1);
    trail->update(1.0 / 120);
    EXPECT_TRUE(member(trail, 0)->exists);
    // The record holds the position less the target's offset: 10 - 2 = 8 here and 20 - 3 = 17
    // below.
    EXPECT_EQ(member(trail, 0)->x, 8);
    EXPECT_EQ(member(trail, 0)->y, 17);
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(member(trail, i)->exists) << "copy " << i;
    trail->update(1.0 / 120);
    EXPECT_TRUE(member(trail, 1)->exists);
    EXPECT_FALSE(member(trail, 2)->exists);
    trail->destroy();
}

TEST_F(Trail, RecordsAreTakenEveryDelayUpdatesAndCopiesStandStillBetween) {
    struct Case {
        rt::Int delay;
        std::vector<int> recordUpdates;  // the updates (from 1) on which member 0 moves
    };
    // A delay of 0 acts like 1 and records on every update. The target's x differs on each update,
    // so a record always moves member 0, and an update on which it keeps its x took no record.
    for (const auto& c : {Case{24, {24, 48}}, Case{1, {1, 2, 3}}, Case{0, {1, 2, 3}}, Case{3, {3, 6}}}) {
        auto trail = rt::make<FlxTrail>(target, rt::Dynamic(), 2, c.delay);
        std::vector<int> moves;
        double lastX = member(trail, 0)->x;
        int updates = c.recordUpdates.back();
        for (int u = 1; u <= updates; ++u) {
            target->set_x(100 + u);
            trail->update(1.0 / 120);
            if (member(trail, 0)->x != lastX) moves.push_back(u);
            lastX = member(trail, 0)->x;
        }
        EXPECT_EQ(moves, c.recordUpdates) << "delay " << c.delay;
        trail->destroy();
    }
}

TEST_F(Trail, CopiesFollowTheTargetsFrameFlipsAngleScaleAndAnimation) {
    auto trail = rt::make<FlxTrail>(target, rt::Dynamic(), 3, 1);
    target->animation->play("walk");
    target->animation->set_frameIndex(2);
    target->set_flipX(true);
    target->set_angle(30);
    target->scale->set(2, 0.5);
    trail->update(0);
    // Taken now because the target switches to "idle" below, while the older record must still
    // lead to this object.
    auto walk = target->animation->get_curAnim();
    auto copy = member(trail, 0);
    EXPECT_EQ(copy->animation->frameIndex, 2);
    EXPECT_TRUE(copy->flipX);
    EXPECT_FALSE(copy->flipY);
    EXPECT_EQ(copy->angle, 30);
    EXPECT_EQ(copy->scale->x, 2);
    EXPECT_EQ(copy->scale->y, 0.5);
    EXPECT_EQ(copy->animation->get_curAnim(), walk) << "the target's own animation object";
    EXPECT_EQ(copy->origin->x, target->origin->x);

    target->animation->play("idle");
    target->set_flipX(false);
    target->set_flipY(true);
    trail->update(0);
    EXPECT_EQ(member(trail, 0)->animation->get_curAnim(), target->animation->get_curAnim());
    EXPECT_TRUE(member(trail, 0)->flipY);
    EXPECT_FALSE(member(trail, 0)->flipX);
    // The older record moved one copy back.
    EXPECT_EQ(member(trail, 1)->animation->get_curAnim(), walk);
    EXPECT_TRUE(member(trail, 1)->flipX);
    trail->destroy();
}

TEST_F(Trail, RecordsAreReachableByName) {
    auto trail = rt::make<FlxTrail>(target, rt::Dynamic(), 2, 1);
    target->set_flipY(true);
    target->animation->play("walk");
    trail->update(0);
    auto flips = trail->getFieldByName("_recentFlipY", true).arr();
    ASSERT_TRUE(flips);
    // One update gives one record, although the trail has room for two: the lists grow with use
    // and are not filled in advance.
    ASSERT_EQ(flips->size(), 1u);
    EXPECT_EQ((*flips)[0], rt::Dynamic(true));
    auto animations = trail->getFieldByName("_recentAnimations", true).arr();
    ASSERT_TRUE(animations);
    EXPECT_EQ((*animations)[0].object(), target->animation->get_curAnim());
    EXPECT_EQ(trail->getFieldByName("_trailLength", true).asInt(), 2);
    trail->destroy();
    EXPECT_TRUE(trail->getFieldByName("_recentPositions", true).isNull());
}

TEST_F(Trail, DestroyingTheTrailLeavesTheTargetsAnimationsIntact) {
    auto trail = rt::make<FlxTrail>(target, rt::Dynamic(), 3, 1);
    target->animation->play("walk");
    for (int i = 0; i < 4; ++i) trail->update(1.0 / 60);
    // The copies play the target's own animation objects, so a trail that destroyed them with its
    // copies would empty the target's name and frame lists. These references are taken before
    // destroy() to compare the same objects afterwards.
    auto walk = target->animation->getByName("walk");
    auto idle = target->animation->getByName("idle");
    trail->destroy();

    ASSERT_TRUE(walk);
    ASSERT_TRUE(idle);
    EXPECT_EQ(target->animation->getByName("walk"), walk);
    EXPECT_EQ(walk->name, std::optional<std::string>("walk"));
    EXPECT_EQ(walk->frames, (std::vector<rt::Int>{0, 1, 2, 3}));
    EXPECT_EQ(idle->frames, (std::vector<rt::Int>{3}));
    EXPECT_EQ(target->animation->get_curAnim(), walk);
    // Still playable: it steps through its frames and switches.
    target->animation->play("walk", true);
    // At 10 frames a second a frame lasts 0.1 s, so 0.25 s makes two steps from frame 0 and lands
    // on frame 2.
    target->animation->update(0.25);
    EXPECT_EQ(target->animation->frameIndex, 2);
    target->animation->play("idle");
    EXPECT_EQ(target->animation->frameIndex, 3);
}

TEST_F(Trail, GivenAGraphicCopiesKeepItAndOnlyFollowPositionAngleAndScale) {
    auto own = zazovu::graphics::FlxGraphic::fromRectangle(5, 5, static_cast<rt::Int>(0xFF00FFFFu), true);
    auto trail = rt::make<FlxTrail>(target, rt::toDynamic(own), 2, 1);
    target->animation->set_frameIndex(3);
    target->set_flipX(true);
    target->set_angle(45);
    trail->update(0);
    auto copy = member(trail, 0);
    EXPECT_EQ(copy->graphic, own);
    EXPECT_FALSE(copy->flipX);
    EXPECT_EQ(copy->angle, 45);
    EXPECT_EQ(copy->x, 10);
    // With a graphic of its own the trail records no frames or animations, so these lists stay
    // empty even after an update.
    EXPECT_TRUE(trail->_recentFrames->empty());
    EXPECT_TRUE(trail->_recentAnimations->empty());
    trail->destroy();
}

TEST_F(Trail, ARunningTrailReusesItsRecordedPoints) {
    auto trail = rt::make<FlxTrail>(target, rt::Dynamic(), 3, 1);
    for (int i = 0; i < 3; ++i) trail->update(0);
    // Collects addresses, not values: three records with a position and a scale each give 6
    // distinct points. The set ignores order, so it stays equal when the oldest point is refilled
    // and moved to the front.
    auto pointsOf = [&] {
        std::set<zazovu::math::FlxPoint*> points;
        for (auto& p : *trail->_recentPositions) points.insert(p.get());
        for (auto& p : *trail->_recentScales) points.insert(p.get());
        return points;
    };
    auto first = pointsOf();
    ASSERT_EQ(first.size(), 6u);
    for (int i = 0; i < 10; ++i) {
        target->set_x(i);
        trail->update(0);
    }
    EXPECT_EQ(pointsOf(), first);
    EXPECT_EQ(trail->_recentPositions->front()->x, 9);
    EXPECT_EQ(trail->_recentAngles->size(), 3u);
    trail->destroy();
}

TEST_F(Trail, NoLengthNoRecordsAndResetHidesEveryCopy) {
    auto empty = rt::make<FlxTrail>(target, rt::Dynamic(), 0, 1);
    // Growing by nothing must add no copy, and the update after it must record nothing.
    empty->increaseLength(0);
    empty->update(0);
    EXPECT_TRUE(empty->get_members()->empty());
    EXPECT_TRUE(empty->_recentPositions->empty());
    empty->destroy();

    auto trail = rt::make<FlxTrail>(target, rt::Dynamic(), 2, 1);
    trail->update(0);
    trail->update(0);
    trail->resetTrail();
    EXPECT_TRUE(trail->_recentPositions->empty());
    for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(member(trail, i)->exists);
    // Growing continues the alpha steps.
    trail->increaseLength(1);
    // The first two copies took 0.4 and 0.35, so the third gets 0.3.
    EXPECT_NEAR(member(trail, 2)->alpha, 0.3, 1e-12);
    trail->destroy();
}

// A target walking right, one frame per record and flipped for the last two: three fading
// copies behind it, the newest where it stood at the last record.
TEST_F(Trail, DrawsFadingCopiesBehindAMovingTarget) {
    auto trail = rt::make<FlxTrail>(target, rt::Dynamic(), 3, 2, 0.75, 0.25);
    target->set_y(16);
    target->animation->play("walk");
    // A delay of 2 records on updates 2, 4, 6 and 8, at x = 18, 28, 38 and 48. Only three records
    // fit, so 18 drops out and the copies stand at 48, 38 and 28. The frame is set on those same
    // even updates and runs 1, 2, 3, 0.
    for (int u = 1; u <= 8; ++u) {
        target->set_x(8 + 5 * u);
        if (u % 2 == 0) target->animation->set_frameIndex(u / 2 % 4);
        target->set_flipX(u >= 6);
        trail->update(0);
    }
    // Moved after the last record, so the target stands clear of the newest copy at 48; it is
    // drawn after the trail and so lies on top.
    target->set_x(56);
    const auto& picture = draw(*trail, *target);
    EXPECT_EQ(member(trail, 0)->x, 48);
    EXPECT_EQ(member(trail, 2)->x, 28);
    trailstest::expectMatchesGolden(*picture, "trail");
    trail->destroy();
}

}  // namespace
