/*
 * Checks how the action manager assigns action sets to devices, clears them on a state switch,
 * saves and loads them, and passes on pad connections. Each test that needs game services first
 * builds an ActionGame, then a manager that joins the game's signals. The tests look into the
 * manager's register directly, where -1 stands for a device without a set. Events are caused by
 * dispatching signals, plugging pads or stepping the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "runtime/Json.h"
#include "tests/engine_actions/ActionsTestSupport.h"

using actionstest::ActionGame;
using zazovu::FlxG;
using namespace zazovu::input::actions;

namespace {
rt::Ref<FlxActionSet> named(const char* name) { return rt::make<FlxActionSet>(name); }

// Lists the active flags in the order of the sets, so one comparison covers the whole manager.
std::vector<bool> activity(const FlxActionManager& m) {
    std::vector<bool> out;
    for (auto& set : *m.sets) out.push_back(set->active);
    return out;
}

// Counts the handlers on a pad signal, so a test can compare the number before and after a manager
// joins.
size_t listeners(const rt::Ref<zazovu::input::gamepad::FlxGamepadManager::Signal>& signal) { return signal->handlers->size(); }
}  // namespace

// The first action brings the default set into being and the second joins it, so there is still
// one set with two digital actions. That set is also activated for mouse, keyboard and pads
// without a call to activateSet.
TEST(FlxActionManager, AddActionMakesTheDefaultSetForEveryDevice) {
    ActionGame g;
    auto m = rt::make<FlxActionManager>();
    EXPECT_TRUE(m->addAction(rt::make<FlxActionDigital>("a")));
    EXPECT_TRUE(m->addAction(rt::make<FlxActionDigital>("b")));
    ASSERT_EQ(m->get_numSets(), 1);
    EXPECT_EQ(m->getSetName(0), "default");
    EXPECT_EQ(m->defaultSet, m->getSet(0));
    EXPECT_EQ(m->defaultSet->digitalActions->size(), 2u);
    for (auto device : {FlxInputDevice::MOUSE, FlxInputDevice::KEYBOARD, FlxInputDevice::GAMEPAD})
        EXPECT_EQ(m->getSetActivatedForDevice(device, FlxInputDeviceID::ALL), m->defaultSet) << rt::enumName(device);

    auto empty = rt::make<FlxActionManager>();
    // Index 1 does not exist even after the default set has been made, so the action is refused,
    // yet the new set stays. Adding that same set again, or a null one, gives -1 instead of an
    // index.
    EXPECT_FALSE(empty->addAction(rt::make<FlxActionDigital>("a"), 1));
    EXPECT_EQ(empty->get_numSets(), 1);
    EXPECT_EQ(empty->addSet(empty->getSet(0)), -1);
    EXPECT_EQ(empty->addSet(nullptr), -1);
}

TEST(FlxActionManager, RegisterAssignments) {
    ActionGame g;
    auto m = rt::make<FlxActionManager>();
    m->addSet(named("zero"));
    m->addSet(named("one"));

    // Assigning pad 2 must lengthen the list to three entries, since the pad's id is the index
    // into it.
    m->activateSet(0, FlxInputDevice::GAMEPAD, 2);
    ASSERT_EQ(m->_register->gamepadSets->size(), 3u);
    EXPECT_EQ((*m->_register->gamepadSets)[2], 0);
    // Assigning to all pads empties the single entries and is stored apart from them. Pad 3, which
    // lies beyond the list, therefore still resolves to set 1.
    m->activateSet(1, FlxInputDevice::GAMEPAD, FlxInputDeviceID::ALL);
    EXPECT_EQ(*m->_register->gamepadSets, (std::vector<rt::Int>{-1, -1, -1}));
    EXPECT_EQ(m->_register->gamepadAllSet, 1);
    EXPECT_EQ(m->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, 3), m->getSet(1));

    // Two devices hold one set each, so both sets count as active before the next step.
    m->activateSet(0, FlxInputDevice::MOUSE, -1);
    m->activateSet(1, FlxInputDevice::KEYBOARD, -1);
    EXPECT_EQ(activity(*m), (std::vector<bool>{true, true}));
    // Both sets end up inactive, because no device holds either of them any longer.
    m->deactivateSet(1);
    EXPECT_EQ(m->_register->mouseSet, -1);  // the mouse held set 0, and goes too
    EXPECT_EQ(m->_register->keyboardSet, -1);
    EXPECT_EQ(m->_register->gamepadAllSet, -1);
    EXPECT_EQ(activity(*m), (std::vector<bool>{false, false}));

    // With no pad to choose, the call must leave the entries at -1 and not fall back to pad 0.
    m->activateSet(0, FlxInputDevice::GAMEPAD, FlxInputDeviceID::FIRST_ACTIVE);  // no pad has input
    EXPECT_EQ(*m->_register->gamepadSets, (std::vector<rt::Int>{-1, -1, -1}));
}

// Runs the same two sets through each policy, since only the sets left after the switch tell the
// policies apart. DEFAULT_SET_ONLY drops the default set and keeps "menu" active, ALL_SETS empties
// the manager, and NONE leaves both sets and their active flags.
TEST(FlxActionManager, StateSwitchPolicies) {
    struct Case {
        ResetPolicy policy;
        std::vector<std::string> names;
        std::vector<bool> active;
        bool defaultKept;
    };
    // The default set at 0 (mouse, keyboard, pads), "menu" at 1 on the keyboard.
    for (auto c : {Case{ResetPolicy::DEFAULT_SET_ONLY, {"menu"}, {true}, false}, Case{ResetPolicy::ALL_SETS, {}, {}, false},
                   Case{ResetPolicy::NONE, {"default", "menu"}, {true, true}, true}}) {
        ActionGame g;
        auto m = rt::make<FlxActionManager>();
        m->resetOnStateSwitch = c.policy;
        m->addAction(rt::make<FlxActionDigital>("a"));
        m->addSet(named("menu"));
        // This takes only the keyboard away from the default set. The mouse and the pads still
        // hold it, which is why the NONE case expects both sets active.
        m->activateSet(1, FlxInputDevice::KEYBOARD, -1);
        // Dispatching the signal is enough to run the manager's reset; no real state change is
        // needed.
        FlxG::signals->preStateSwitch->dispatch();
        std::vector<std::string> names;
        for (auto& set : *m->sets) names.push_back(set->name);
        EXPECT_EQ(names, c.names) << rt::enumName(c.policy);
        EXPECT_EQ(activity(*m), c.active) << rt::enumName(c.policy);
        EXPECT_EQ(m->defaultSet != nullptr, c.defaultKept) << rt::enumName(c.policy);
    }
}

// An action is written as its name alone, so what is loaded has the sets and action names in their
// old order but no active set.
TEST(FlxActionManager, JsonRoundTripKeepsNamesOnly) {
    ActionGame g;
    auto m = rt::make<FlxActionManager>();
    // Parsing and writing the text again removes its layout, so the comparison depends on the
    // content and field order only.
    EXPECT_EQ(rt::Json::stringify(rt::Json::parse(m->exportToJson())), R"({"actionSets":[]})");
    m->addAction(rt::make<FlxActionDigital>("jump"));
    m->addAction(rt::make<FlxActionDigital>("duck"));
    auto parsed = rt::Json::parse(m->exportToJson());
    EXPECT_EQ(rt::Json::stringify(parsed), R"({"actionSets":[{"name":"default","analogActions":[],"digitalActions":["jump","duck"]}]})");

    auto fresh = rt::make<FlxActionManager>();
    // The result is the number of sets loaded, and a loaded set stays inactive until something
    // activates it.
    EXPECT_EQ(fresh->initFromJson(parsed), 1);
    ASSERT_EQ(fresh->get_numSets(), 1);
    EXPECT_FALSE(fresh->getSet(0)->active);
    EXPECT_EQ((*fresh->getSet(0)->digitalActions)[1]->name, "duck");
    EXPECT_EQ(fresh->initFromJson(rt::Json::parse(R"({"actionSets":[{"digitalActions":["x"]},{"name":"b"}]})")),
              1);  // the nameless entry is skipped
    // Null data loads nothing and gives 0.
    EXPECT_EQ(fresh->initFromJson(rt::Dynamic()), 0);
}

// The low byte holds the sum of the values and the next byte the sum of the running sums. For 1,
// 2, 3 the running sums are 1, 3 and 6, so the parts are 6 and 10, giving 2566. The value 300
// comes down to 45, which is 300 less 255, in both parts. With -1 both parts are -1, and so is the
// result. An empty or null list gives 0.
TEST(ActionSetRegister, CheapChecksum) {
    struct Case {
        std::vector<rt::Int> values;
        rt::Int expected;
    };
    for (auto c : {Case{{1, 2, 3}, 6 + 10 * 256}, Case{{}, 0}, Case{{-1}, -1}, Case{{300}, 45 | 45 << 8}}) {
        auto list = rt::newList<rt::Int>();
        *list = c.values;
        EXPECT_EQ(ActionSetRegister::cheapChecksum(list), c.expected) << c.values.size();
    }
    EXPECT_EQ(ActionSetRegister::cheapChecksum(nullptr), 0);
}

// Connections are announced whether or not a set is active, but a disconnection only when the
// pad's set is. The first unplug therefore leaves no "-" entry in the list, while the last one
// does.
TEST(FlxActionManager, ReannouncesPadsWithTheirModelInLowerCase) {
    ActionGame g;
    auto m = rt::make<FlxActionManager>();
    std::vector<std::string> seen;
    m->deviceConnected->add([&](FlxInputDevice device, rt::Int id, std::string model) {
        seen.push_back("+" + rt::enumName(device) + std::to_string(id) + model);
    });
    m->deviceDisconnected->add([&](FlxInputDevice, rt::Int id, std::string model) { seen.push_back("-" + std::to_string(id) + model); });
    auto first = g.plug("Wireless Controller");
    first.device.unplug();  // its set is not active: nothing
    // Adding the action makes the default set and activates it for the pads, which is what lets
    // the later unplug be announced.
    m->addAction(rt::make<FlxActionDigital>("a"));
    g.plug("Placeholder");  // takes place 0
    auto third = g.plug("Xbox 360 Controller");
    third.device.unplug();
    EXPECT_EQ(seen, (std::vector<std::string>{"+GAMEPAD0ps4", "+GAMEPAD0unknown", "+GAMEPAD1xinput", "-1xinput"}));
}

// Once destroyed, the manager is in none of the signals it joined: later connections, state
// switches and Steam callbacks reach nothing of it.
TEST(FlxActionManager, DestroyLeavesEverySignalItJoined) {
    ActionGame g;
    auto pads = g.pads();
    // Counted before the manager exists, since the game may have listeners of its own on these
    // signals. The checks after destroy compare with these numbers, not with zero.
    size_t connected = listeners(pads->deviceConnected), disconnected = listeners(pads->deviceDisconnected);
    size_t switches = FlxG::signals->preStateSwitch->handlers->size();
    auto m = rt::make<FlxActionManager>();
    EXPECT_EQ(listeners(pads->deviceConnected), connected + 1);
    // The Steam callbacks are static, so one left behind would outlive the manager; destroy has to
    // clear them.
    EXPECT_TRUE(FlxSteamController::onControllerConnect);
    int announced = 0;
    m->deviceConnected->add([&](FlxInputDevice, rt::Int, std::string) { ++announced; });

    m->destroy();
    EXPECT_EQ(listeners(pads->deviceConnected), connected);
    EXPECT_EQ(listeners(pads->deviceDisconnected), disconnected);
    EXPECT_EQ(FlxG::signals->preStateSwitch->handlers->size(), switches);
    EXPECT_FALSE(FlxSteamController::onControllerConnect);
    EXPECT_FALSE(FlxSteamController::onOriginUpdate);
    // A pad and a state switch after destroy would reach any handler left behind; the counter must
    // stay at 0.
    g.plug();
    FlxG::signals->preStateSwitch->dispatch();
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(m->sets);
    EXPECT_FALSE(m->_register);
}

// The manager is never updated by hand here: being among the game's inputs, it is updated by each
// step.
TEST(FlxActionManager, UpdatesItsSetsAsAnInputManager) {
    ActionGame g;
    auto m = rt::make<FlxActionManager>();
    auto action =
        rt::make<FlxActionDigital>("any")->addKey(zazovu::input::keyboard::FlxKey::ANY, zazovu::input::FlxInputState::JUST_PRESSED);
    m->addAction(action);
    FlxG::inputs->add(m);
    g.key(zazovu::input::keyboard::FlxKey::Q, true);
    g.step();
    EXPECT_TRUE(action->triggered);
    // The key is still down, but it was pressed a step ago, so JUST_PRESSED no longer holds and
    // the action falls back to false.
    g.step();
    EXPECT_FALSE(action->triggered);
}
