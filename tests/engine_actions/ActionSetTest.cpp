/*
 * Checks that an action set keeps digital and analog actions in separate lists, updates them only
 * while active, converts itself to and from JSON, and destroys what it owns. Whether an action was
 * destroyed is read from its inputs, which are null afterwards. Only the update test needs an
 * ActionGame, because it alone evaluates actions.
 */
#include <gtest/gtest.h>

#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/keyboard/FlxKey.h"
#include "runtime/Json.h"
#include "tests/engine_actions/ActionsTestSupport.h"

using actionstest::ActionGame;
using namespace zazovu::input::actions;

TEST(FlxActionSet, AddRefusesTheSameObjectButNotTheSameName) {
    auto set = rt::make<FlxActionSet>("menu");
    auto jump = rt::make<FlxActionDigital>("jump");
    EXPECT_TRUE(set->add(jump));
    EXPECT_FALSE(set->add(jump));
    // Identity decides, not the name: another "jump" object is accepted, and the analog one goes
    // to its own list. That leaves two digital actions and one analog.
    EXPECT_TRUE(set->add(rt::make<FlxActionDigital>("jump")));
    EXPECT_TRUE(set->add(rt::make<FlxActionAnalog>("jump")));
    EXPECT_EQ(set->digitalActions->size(), 2u);
    EXPECT_EQ(set->analogActions->size(), 1u);

    // The second argument says whether the removed action is destroyed. Left out, it means yes, as
    // the removal of the other action shows.
    EXPECT_TRUE(set->remove(jump, false));
    EXPECT_FALSE(jump->inputs == nullptr);  // kept usable
    EXPECT_FALSE(set->remove(jump));
    auto other = set->digitalActions->front();
    EXPECT_TRUE(set->remove(other));
    EXPECT_FALSE(other->inputs);  // destroyed
}

TEST(FlxActionSet, AnInactiveSetLeavesItsActionsAsTheyWere) {
    ActionGame g;
    auto set = rt::make<FlxActionSet>("menu");
    // No key is down, so RELEASED holds at each tick and the action fires whenever it is
    // evaluated. A false result after the set is switched off can then only mean that update
    // passed it by.
    auto action = rt::make<FlxActionDigital>("a")->addKey(zazovu::input::keyboard::FlxKey::ANY, zazovu::input::FlxInputState::RELEASED);
    set->add(action);
    g.tick();
    set->update();
    EXPECT_TRUE(action->triggered);
    set->active = false;
    // Reset by hand, because the inactive set would otherwise leave the true of the first update
    // standing.
    action->triggered = false;
    g.tick();
    set->update();
    EXPECT_FALSE(action->triggered);
}

TEST(FlxActionSet, WritesItsFieldsInOrderWithActionsAsHandleNameAndKind) {
    auto set = rt::make<FlxActionSet>("menu");
    set->add(rt::make<FlxActionDigital>("jump"));
    auto parsed = rt::Json::parse(set->toJson());
    auto record = parsed.rec();
    ASSERT_TRUE(record);
    // The comparison is on text, so it fixes the order of the fields as well as their values.
    EXPECT_EQ(rt::Json::stringify(parsed),
              R"({"name":"menu","digitalActions":[{"steamHandle":-1,"name":"jump","type":0}],"analogActions":[],"active":true})");
    EXPECT_NE(set->toJson().find("\n\t\"name\""), std::string::npos);  // tab indentation
}

TEST(FlxActionSet, FromJsonNeedsANameAndKeepsTheListedOrder) {
    int calls = 0;
    auto callback = [&](const rt::Ref<FlxActionDigital>&) { ++calls; };
    auto set = FlxActionSet::fromJson(rt::Json::parse(R"({"name":"menu","digitalActions":["jump","duck"]})"), callback);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->name, "menu");
    ASSERT_EQ(set->digitalActions->size(), 2u);
    EXPECT_EQ((*set->digitalActions)[0]->name, "jump");
    EXPECT_EQ((*set->digitalActions)[1]->name, "duck");
    // The callback given to fromJson is attached to the loaded digital actions, here checked on
    // the second one.
    EXPECT_TRUE((*set->digitalActions)[1]->callback);
    EXPECT_TRUE(set->analogActions->empty());
    // A record without a name gives null even though it lists actions, and so does null data.
    EXPECT_FALSE(FlxActionSet::fromJson(rt::Json::parse(R"({"digitalActions":["jump"]})")));
    EXPECT_FALSE(FlxActionSet::fromJson(rt::Dynamic()));
}

TEST(FlxActionSet, DestroyDestroysEveryActionAndDropsBothLists) {
    auto set = rt::make<FlxActionSet>("menu");
    auto a = rt::make<FlxActionDigital>("a");
    auto b = rt::make<FlxActionAnalog>("b");
    set->add(a);
    set->add(b);
    set->destroy();
    EXPECT_FALSE(a->inputs);
    EXPECT_FALSE(b->inputs);
    EXPECT_FALSE(set->digitalActions);
    EXPECT_FALSE(set->analogActions);
    set->update();  // harmless afterwards
}
