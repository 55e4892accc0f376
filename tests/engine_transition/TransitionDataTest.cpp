/*
 * Checks the record that describes a transition, the pair of records the game installs, and the
 * shared ending logic of effects and of the sub-state that owns them. The tests build a
 * TransitionGame first, because a record reads the game size and an effect reports through the
 * global timer manager. An effect is started with a status, notices its end, and calls its finish
 * callback only at a later timer update. So the tests update the timers by hand or run whole
 * frames before they count finishes.
 */
#include "engine/effects/transition/TransitionData.h"

#include <gtest/gtest.h>

#include "engine/effects/transition/FlxTransitionableState.h"
#include "engine/effects/transition/GameTransitions.h"
#include "engine/effects/transition/GraphicTransTileDiamond.h"
#include "engine/effects/transition/Transition.h"
#include "engine/effects/transition/TransitionEffect.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "tests/engine_transition/TransitionGame.h"

using namespace transitiontest;
using zazovu::FlxG;
using zazovu::effects::transition::GameTransitions;
using zazovu::effects::transition::Transition;
using zazovu::effects::transition::TransitionEffect;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

namespace {

struct Box {
    double x, y, w, h;
    bool operator==(const Box&) const = default;
};
// Copies the numbers out so that rectangles compare by value, whereas comparing two Refs tells
// whether they are one object. The Ref must not be null.
Box boxOf(const rt::Ref<FlxRect>& r) { return {r->x, r->y, r->width, r->height}; }
// Lets GoogleTest print the four numbers when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Box& b) { return out << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")"; }

// An effect whose end the test declares.
class EndOnDemand : public TransitionEffect {
public:
    // May be called repeatedly, to act out an effect that sees its end on more than one frame.
    void reachEnd() { delayThenFinish(); }
};

}  // namespace

TEST(TransitionData, DefaultsTakeTheGameSizeAtConstruction) {
    TransitionGame g;
    auto plain = rt::make<TransitionData>();
    EXPECT_EQ(plain->type, "fade");
    // Compared as unsigned because opaque white has its top bit set, which a signed 32-bit integer
    // would show as -1.
    EXPECT_EQ(static_cast<uint32_t>(plain->color), 0xFFFFFFFFu);
    EXPECT_EQ(plain->duration, 1.0);
    EXPECT_EQ(plain->direction->x, 0);
    EXPECT_EQ(plain->direction->y, 0);
    EXPECT_TRUE(plain->tileData.isNull());
    ASSERT_TRUE(plain->tweenOptions.rec());
    EXPECT_EQ(plain->tweenOptions.rec()->size(), 1u);
    EXPECT_TRUE(plain->tweenOptions.rec()->has("onComplete"));
    EXPECT_EQ(boxOf(plain->region), (Box{0, 0, 1280, 720}));
    // The region is filled in while the record is constructed, so a record made now is 640 wide
    // although the height is still 720. The width is a static and is put back before the later
    // checks.
    FlxG::width = 640;
    EXPECT_EQ(boxOf(rt::make<TransitionData>()->region), (Box{0, 0, 640, 720}));
    FlxG::width = 1280;
    EXPECT_EQ(rt::make<TransitionData>(std::nullopt)->type, "fade") << "a null type is a fade";

    // By name, the same arguments and defaults.
    auto byName = rt::ClassInfo::byName("zazovu.effects.transition.TransitionData");
    ASSERT_TRUE(byName);
    // The null third argument and the ones left out both fall back to the defaults, which is why
    // the duration is still 1.0 below.
    auto tiles = rt::cast<TransitionData>(byName->create({rt::Dynamic("tiles"), rt::Dynamic(0x00FF00), rt::Dynamic()}));
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->type, "tiles");
    EXPECT_EQ(tiles->color, 0x00FF00);
    EXPECT_EQ(tiles->duration, 1.0);
    auto made = byName->getStaticByName("create")({rt::Dynamic("none")});
    EXPECT_EQ(made.as<TransitionData>()->type, "none");
}

TEST(TransitionData, DestroyDropsWhatItRefersTo) {
    TransitionGame g;
    auto direction = rt::make<FlxPoint>(1, 0);
    auto data = rt::make<TransitionData>("fade", black, 1.0, direction, rt::Dynamic::record({{"width", 32}}));
    // A second handle on the same options record, needed because destroy() clears the one inside
    // the data.
    auto options = data->tweenOptions;
    options.rec()->set("ease", rt::Dynamic::function([](const std::vector<rt::Dynamic>&) { return rt::Dynamic(); }));
    data->destroy();
    EXPECT_FALSE(data->direction);
    EXPECT_FALSE(data->region);
    EXPECT_TRUE(data->tileData.isNull());
    EXPECT_TRUE(data->tweenOptions.isNull());
    EXPECT_TRUE(options.field("ease").isNull()) << "callbacks are dropped from a record others may still hold";
    EXPECT_EQ(direction->x, 1) << "the point is not put back into a pool";
    // A second destroy must cope with the references that the first one cleared.
    data->destroy();
}

TEST(TransitionData, TheGameTransitionsAreABlackVerticalWipe) {
    TransitionGame g;
    auto titleScreen = rt::make<FlxTransitionableState>();
    GameTransitions::install(titleScreen.get());
    auto in = FlxTransitionableState::defaultTransIn, out = FlxTransitionableState::defaultTransOut;
    ASSERT_TRUE(in && out);
    EXPECT_EQ(titleScreen->transIn, in);
    EXPECT_EQ(titleScreen->transOut, out);
    struct Case {
        rt::Ref<TransitionData> data;
        double duration, directionY;
    };
    // The two records mirror each other: the in transition wipes upward over 1 s, the out
    // transition downward over 0.7 s.
    for (auto c : {Case{in, 1.0, -1}, Case{out, 0.7, 1}}) {
        EXPECT_EQ(c.data->type, "fade");
        EXPECT_EQ(c.data->color, black);
        EXPECT_EQ(c.data->duration, c.duration);
        EXPECT_EQ(c.data->direction->x, 0);
        EXPECT_EQ(c.data->direction->y, c.directionY);
        // The rectangle spans -200 to 1592 across and -200 to 808 down, so it overhangs the 1280 ×
        // 720 game on all four sides.
        EXPECT_EQ(boxOf(c.data->region), (Box{-200, -200, 1792, 1008}));
        EXPECT_EQ(c.data->tileData.field("width").asInt(), 32);
        EXPECT_EQ(c.data->tileData.field("height").asInt(), 32);
        EXPECT_TRUE(c.data->tileData.rec()->get("frameRate").isNull());
        auto diamond = c.data->tileData.field("asset").as<zazovu::graphics::FlxGraphic>();
        ASSERT_TRUE(diamond);
        EXPECT_TRUE(diamond->persist);
        EXPECT_FALSE(diamond->get_destroyOnNoUse());
    }
    EXPECT_NE(in->region, out->region) << "each record has a rectangle of its own";
    // identity() tells the record objects apart even though their sizes are equal.
    EXPECT_NE(in->tileData.identity(), out->tileData.identity());
}

TEST(TransitionEffect, ReportsItsFinishOnceAtTheTimersNextUpdate) {
    TransitionGame g;
    auto effect = rt::make<EndOnDemand>(data("fade", 1));
    int finishes = 0;
    effect->finishCallback = [&] { ++finishes; };
    effect->start(zazovu::effects::transition::TransitionStatus::IN);
    EXPECT_EQ(effect->_endStatus, zazovu::effects::transition::TransitionStatus::FULL);
    effect->reachEnd();
    effect->reachEnd();  // the end seen again
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(effect->finished);
    auto timers = zazovu::util::FlxTimer::globalManager;
    // No time has to pass: an update of zero seconds is enough to deliver the report, and
    // delivering it also clears the callback.
    timers->update(0);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(effect->finished);
    EXPECT_FALSE(effect->finishCallback);
    timers->update(0.1);
    EXPECT_EQ(finishes, 1);

    // An effect that has finished can be started again, and the end status follows the new
    // direction.
    effect->start(zazovu::effects::transition::TransitionStatus::OUT);
    EXPECT_EQ(effect->_endStatus, zazovu::effects::transition::TransitionStatus::EMPTY);
}

TEST(Transition, DestroyedWhileRunningItNeverCallsBack) {
    TransitionGame g;
    auto transition = rt::make<Transition>(data("fade", 0.05));
    int finishes = 0;
    transition->set_finishCallback([&] { ++finishes; });
    ASSERT_TRUE(transition->get_finishCallback());
    transition->start(zazovu::effects::transition::TransitionStatus::IN);
    // Held separately so that the effect can still be inspected after the transition is destroyed.
    auto effect = transition->_effect;
    transition->destroy();
    transition->destroy();  // twice is harmless
    // Four times the 0.05 s duration, so a tween or timer left running would have reported by now.
    g.runFor(0.2);
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(effect->finishCallback);
}

TEST(Transition, WithoutAnEffectItStoresNoCallback) {
    TransitionGame g;
    // A type that names no effect, here \"wipe\", behaves just like \"none\".
    for (const char* type : {"none", "wipe"}) {
        auto transition = rt::make<Transition>(data(type, 1));
        EXPECT_FALSE(transition->_effect) << type;
        EXPECT_FALSE(transition->set_finishCallback([] {})) << type;
        EXPECT_FALSE(transition->get_finishCallback()) << type;
        // With no effect to forward to, each of these calls has to do nothing rather than
        // dereference null.
        transition->setStatus(3);
        transition->start(0);
        transition->update(0.01);
        transition->destroy();
    }
}
