#include <gtest/gtest.h>

#include "engine/input/actions/FlxActionAnalog.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/keyboard/FlxKey.h"
#include "tests/engine_actions/ActionsTestSupport.h"

using actionstest::ActionGame;
using zazovu::input::FlxInputState;
using namespace zazovu::input::actions;

using actionstest::P;

namespace {

// A digital input that answers as told and counts how often it is updated and asked.
struct CountingInput : FlxActionInputDigital {
    // The answer can change between checks, and the separate counters show whether an action
    // updated an input, asked it, or did neither.
    bool answer = true;
    int updates = 0, checks = 0;
    void update() override { ++updates; }
    bool check(const rt::Ref<FlxAction>&) override {
        ++checks;
        return answer;
    }
};

// An analog input that reports fixed values at every update.
struct FixedAnalog : FlxActionInputAnalog {
    rt::Float valueX = 0, valueY = 0;
    // The values are passed on at update, not when they are set, so an action sees them only after
    // it has updated the input.
    void update() override { updateValues(valueX, valueY); }
};

rt::Ref<CountingInput> counting(bool answer = true) {
    auto input = rt::make<CountingInput>(FlxInputDevice::OTHER, 0, P);
    input->answer = answer;
    return input;
}

rt::Ref<FixedAnalog> fixed(rt::Float x, rt::Float y) {
    auto input = rt::make<FixedAnalog>(FlxInputDevice::OTHER, 0, P, 3);
    input->valueX = x;
    input->valueY = y;
    return input;
}
}  // namespace

// The first check evaluates the inputs and the second repeats the cached true. The callback runs
// both times, so calls is 2 while the input was updated once.
TEST(FlxAction, EvaluatesOncePerTickAndRunsTheCallbackOnEveryTrueAnswer) {
    ActionGame g;
    int calls = 0;
    auto action = rt::make<FlxActionDigital>("accept", [&](const rt::Ref<FlxActionDigital>&) { ++calls; });
    auto first = counting(false), second = counting(true);
    // The input that answers false is added first, so its check count shows whether evaluation
    // stops at the first true answer.
    action->add(first)->add(second);
    g.tick();
    EXPECT_TRUE(action->check());
    EXPECT_TRUE(action->check());
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(first->checks, 1);  // asked although the later input already fired
    EXPECT_EQ(calls, 2);
    g.tick();
    action->check();
    EXPECT_EQ(second->updates, 2);
}

// At tick 0 the action takes its cached answer, which is false, and never updates the input. This
// is why the other tests call tick before the first check.
TEST(FlxAction, ANewActionAnswersFalseWhileTheTickCountIsStillZero) {
    ActionGame g;
    g.game->ticks = 0;
    auto action = rt::make<FlxActionDigital>("a");
    auto input = counting(true);
    action->add(input);
    EXPECT_FALSE(action->check());
    EXPECT_EQ(input->updates, 0);
}

TEST(FlxActionAnalog, TakesItsValuesFromTheLastAddedFiringInput) {
    ActionGame g;
    auto action = rt::make<FlxActionAnalog>("move");
    auto still = fixed(0, 0);
    // Order matters here: both moving inputs fire and the later one, -1 and 2, wins. The one
    // resting at 0, 0 comes last but does not fire, so it must not overwrite those values with
    // zeros.
    action->add(fixed(0.5, 0.25))->add(fixed(-1, 2))->add(still);
    g.tick();
    EXPECT_TRUE(action->check());
    EXPECT_EQ(action->get_x(), -1);
    EXPECT_EQ(action->get_y(), 2);
    EXPECT_TRUE(action->check());  // the cached repeat carries no values
    EXPECT_EQ(action->get_x(), 0);
    EXPECT_EQ(action->get_y(), 0);
    // The text shows null for the missing values, whereas get_x and get_y turn them into 0.
    EXPECT_EQ(action->toString(), "FlxAction(ANALOG) name:move x/y:null,null");
}

TEST(FlxAction, ADestroyedInputGoesAtTheNextFreshEvaluationOnly) {
    ActionGame g;
    auto action = rt::make<FlxActionDigital>("a");
    auto input = counting(true);
    action->add(input);
    g.tick();
    action->check();
    input->destroy();
    // Within the same tick the cached answer is used and the list is not walked, so the destroyed
    // input is still in it.
    action->check();
    EXPECT_EQ(action->inputs->size(), 1u);
    g.tick();
    EXPECT_FALSE(action->check());
    EXPECT_TRUE(action->inputs->empty());
}

TEST(FlxAction, AddingRemovingAndMatching) {
    ActionGame g;
    auto action = rt::make<FlxActionDigital>("a");
    auto input = counting(true);
    // The same input object counts once, but each addKey makes a new input, even for an equal key
    // and state: 1 + 2 = 3.
    action->add(input)->add(input)->addKey(zazovu::input::keyboard::FlxKey::W, P)->addKey(zazovu::input::keyboard::FlxKey::W, P);
    EXPECT_EQ(action->inputs->size(), 3u);

    action->remove(input);
    EXPECT_EQ(action->inputs->size(), 2u);
    EXPECT_FALSE(input->destroyed);
    // Copies the list of references, since removeAll empties the action's own list and the two
    // keys are examined afterwards.
    auto keys = *action->inputs;
    action->removeAll();
    ASSERT_TRUE(action->inputs);
    EXPECT_TRUE(action->inputs->empty());
    for (auto& key : keys) EXPECT_TRUE(key->destroyed);

    auto other = rt::make<FlxActionDigital>("a");
    EXPECT_TRUE(action->match(other));
    // Equal names are not enough for a match: the steam handles must agree too.
    other->steamHandle = 4;
    EXPECT_FALSE(action->match(other));
    EXPECT_FALSE(action->match(nullptr));
    EXPECT_EQ(action->toString(), "FlxAction(DIGITAL) name:a");
}

TEST(FlxAction, DestroyDropsTheInputsAndLaterChecksAnswerFalse) {
    ActionGame g;
    auto action = rt::make<FlxActionDigital>("a");
    auto input = counting(true);
    action->add(input);
    action->destroy();
    EXPECT_TRUE(input->destroyed);
    EXPECT_FALSE(action->inputs);
    // Moves on to a new tick, so that check cannot simply repeat a cached answer and has to cope
    // with the null list.
    g.tick();
    EXPECT_FALSE(action->check());
    // Both calls must return quietly although the action no longer has a list.
    action->removeAll();
    action->remove(input);
}
