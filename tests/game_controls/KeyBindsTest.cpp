#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/keyboard/FlxKey.h"
#include "source/controls/KeyBinds.h"
#include "tests/game_controls/ControlsTestSupport.h"

using controlstest::ControlsTest;
using controlstest::TraceCapture;
using zazovu::input::keyboard::FlxKey;

TEST_F(ControlsTest, FirstCheckOfAnEmptySaveWritesTheDefaults) {
    TraceCapture traces;
    KeyBinds::keyCheck();
    EXPECT_EQ(traces.lines, (std::vector<std::string>{"No UP", "No DOWN", "No LEFT", "No RIGHT", "No GUP", "No GDOWN", "No GLEFT",
                                                      "No GRIGHT", "A-S-W-D"}));
    for (auto& bind : KeyBinds::binds()) EXPECT_EQ(saved(bind.field), bind.fallback) << bind.field;
}

// What the check leaves of a saved name: keypad keys, names in neither table and the name that
// stands for every key go back to the default, whatever their letter case; other names are kept
// as written.
TEST_F(ControlsTest, CheckRepairsUnusableNames) {
    struct Case {
        const char* field;
        rt::Dynamic value;
        const char* after;
    };
    for (auto c :
         {Case{"upBind", "NUMPADEIGHT", "W"}, Case{"upBind", "numpadeight", "W"}, Case{"downBind", "NumPadTwo", "S"},
          Case{"upBind", "BANANA", "W"}, Case{"rightBind", "", "D"}, Case{"killBind", 42, "R"}, Case{"gpleftBind", "NOPE", "DPAD_LEFT"},
          Case{"upBind", "ANY", "W"}, Case{"leftBind", "any", "A"}, Case{"killBind", "ANY", "R"}, Case{"gprightBind", "ANY", "DPAD_RIGHT"},
          Case{"upBind", "i", "i"}, Case{"gpupBind", "A", "A"}, Case{"killBind", "NUMPADFIVE", "NUMPADFIVE"}}) {
        setSaved(c.field, c.value);
        KeyBinds::keyCheck();
        EXPECT_EQ(saved(c.field), c.after) << c.field << " " << c.value.toString();
    }
}

// A repaired bind binds its default key; nothing is ever bound to the code of no key, which
// would fire in every frame in which no key has the asked state.
TEST_F(ControlsTest, ACorruptBindIsRepairedAndNeverFiresOnItsOwn) {
    setSaved("upBind", "BANANA");
    setSaved("killBind", "???");
    setSaved("gpupBind", "DPAD_NOWHERE");
    auto controls = playerOne();
    EXPECT_EQ(ids(controls->getInputsFor(Control::UP, Device::keys())), (std::vector<rt::Int>{FlxKey::W, FlxKey::UP}));
    EXPECT_EQ(ids(controls->getInputsFor(Control::RESET, Device::keys())), (std::vector<rt::Int>{FlxKey::R}));
    for (auto& action : *controls->digitalActions)
        for (auto& input : *action->inputs) EXPECT_NE(input->inputID, -1) << action->name;
    step();
    step();
    EXPECT_FALSE(controls->get_UP());
    EXPECT_FALSE(controls->get_UP_R());
    EXPECT_FALSE(controls->get_RESET());
    EXPECT_EQ(saved("upBind"), "W");
}

// A bind saved as "ANY" would press its direction with every key of the keyboard.
TEST_F(ControlsTest, ABindForEveryKeyIsRepairedAndOtherKeysLeaveItAlone) {
    setSaved("upBind", "ANY");
    setSaved("killBind", "ANY");
    setSaved("gpdownBind", "ANY");
    auto controls = playerOne();
    EXPECT_EQ(ids(controls->getInputsFor(Control::UP, Device::keys())), (std::vector<rt::Int>{FlxKey::W, FlxKey::UP}));
    EXPECT_EQ(ids(controls->getInputsFor(Control::RESET, Device::keys())), (std::vector<rt::Int>{FlxKey::R}));
    for (auto& action : *controls->digitalActions)
        for (auto& input : *action->inputs) EXPECT_GE(input->inputID, 0) << action->name;
    key(FlxKey::J, true);
    step();
    EXPECT_FALSE(controls->get_UP_P());
    EXPECT_FALSE(controls->get_UP());
    EXPECT_FALSE(controls->get_RESET());
    key(FlxKey::W, true);
    step();
    EXPECT_TRUE(controls->get_UP_P());
}

TEST_F(ControlsTest, ALowerCaseNameBindsTheSameKeyAndALowerCaseKeypadNameDoesNot) {
    setSaved("upBind", "i");
    setSaved("leftBind", "numpadfour");
    auto controls = playerOne();
    EXPECT_EQ(ids(controls->getInputsFor(Control::UP, Device::keys())), (std::vector<rt::Int>{FlxKey::I, FlxKey::UP}));
    EXPECT_EQ(ids(controls->getInputsFor(Control::LEFT, Device::keys())), (std::vector<rt::Int>{FlxKey::A, FlxKey::LEFT}));
}

TEST_F(ControlsTest, BindsSurviveARestart) {
    playerOne();
    setSaved("upBind", "I");
    setSaved("leftBind", "J");
    setSaved("gpdownBind", "Y");
    PlayerSettings::player1->controls->loadKeyBinds();
    ASSERT_TRUE(SaveData::flush());

    restart();
    EXPECT_EQ(saved("upBind"), "I");
    auto controls = playerOne();
    EXPECT_EQ(ids(controls->getInputsFor(Control::UP, Device::keys())), (std::vector<rt::Int>{FlxKey::I, FlxKey::UP}));
    EXPECT_EQ(ids(controls->getInputsFor(Control::DOWN, Device::gamepad(0))), (std::vector<rt::Int>{3}));
    key(FlxKey::J, true);
    step();
    EXPECT_TRUE(controls->get_LEFT_P());
    key(FlxKey::W, true);
    step();
    EXPECT_FALSE(controls->get_UP());
}

TEST_F(ControlsTest, ACorruptBindInTheSaveFileIsRepairedAfterARestart) {
    setSaved("upBind", "NUMPADEIGHT");
    setSaved("downBind", "??");
    ASSERT_TRUE(SaveData::flush());

    restart();
    auto controls = playerOne();
    EXPECT_EQ(saved("upBind"), "W");
    EXPECT_EQ(saved("downBind"), "S");
    key(FlxKey::S, true);
    step();
    EXPECT_TRUE(controls->get_DOWN_P());
    key(FlxKey::NUMPADEIGHT, true);
    step();
    EXPECT_FALSE(controls->get_UP());
}

TEST_F(ControlsTest, ResetBindsWritesTheDefaultsAndRebindsPlayerOne) {
    setSaved("upBind", "I");
    auto controls = playerOne();
    KeyBinds::resetBinds();
    EXPECT_EQ(saved("upBind"), "W");
    EXPECT_EQ(ids(controls->getInputsFor(Control::UP, Device::keys())), (std::vector<rt::Int>{FlxKey::W, FlxKey::UP}));
}

// The lane a key plays in a song comes from the binds the controls are built from: the arrows
// play their lanes, a bound key its bind's lane (a bind on an arrow takes the arrow from its
// own lane; of two lanes bound to one key, the rightmost), any other key none. A bind the check
// repairs plays with its default key.
TEST_F(ControlsTest, AKeyPlaysTheLaneWhoseControlHoldsIt) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> binds;
        rt::Int key, lane;
    };
    const Case cases[] = {
        {{}, FlxKey::A, 0},
        {{}, FlxKey::S, 1},
        {{}, FlxKey::W, 2},
        {{}, FlxKey::D, 3},
        {{}, FlxKey::UP, 2},
        {{}, FlxKey::J, -1},
        {{{"leftBind", "j"}}, FlxKey::J, 0},
        {{{"leftBind", "J"}}, FlxKey::A, -1},
        {{{"rightBind", "DOWN"}}, FlxKey::DOWN, 3},
        {{{"leftBind", "K"}, {"rightBind", "K"}}, FlxKey::K, 3},
        {{{"upBind", "BANANA"}}, FlxKey::W, 2},
        {{{"upBind", "NUMPADEIGHT"}}, FlxKey::NUMPADEIGHT, -1},
    };
    const Control laneControls[] = {Control::LEFT, Control::DOWN, Control::UP, Control::RIGHT};
    for (const auto& c : cases) {
        std::string binds;
        for (auto& [field, name] : c.binds) binds += std::string(field) + "=" + name + " ";
        SCOPED_TRACE(binds + "key " + std::to_string(c.key));
        restart();
        for (auto& [field, name] : c.binds) setSaved(field, name);
        auto controls = playerOne();
        EXPECT_EQ(KeyBinds::laneOfKey(c.key), c.lane);
        if (c.lane < 0) continue;
        auto inputs = ids(controls->getInputsFor(laneControls[c.lane], Device::keys()));
        EXPECT_NE(std::find(inputs.begin(), inputs.end(), c.key), inputs.end()) << "the lane's control holds the key";
    }
}

// A change of binds is taken into use when the binds are reloaded (the bind screen's save, a
// reset), with or without a player's controls to rebuild.
TEST_F(ControlsTest, ChangedBindsPlayOnceReloaded) {
    setSaved("leftBind", "J");
    KeyBinds::reload();
    EXPECT_EQ(KeyBinds::laneOfKey(FlxKey::J), 0);
    KeyBinds::resetBinds();
    EXPECT_EQ(KeyBinds::laneOfKey(FlxKey::J), -1);
    EXPECT_EQ(KeyBinds::laneOfKey(FlxKey::A), 0);

    auto controls = playerOne();
    setSaved("downBind", "K");
    KeyBinds::reload();
    EXPECT_EQ(KeyBinds::laneOfKey(FlxKey::K), 1);
    EXPECT_EQ(ids(controls->getInputsFor(Control::DOWN, Device::keys())), (std::vector<rt::Int>{FlxKey::K, FlxKey::DOWN}));
}
