#include <gtest/gtest.h>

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
    EXPECT_EQ(traces.lines, (std::vector<std::string>{"No UP", "No DOWN", "No LEFT", "No RIGHT", "No GUP", "No GDOWN", "No GLEFT", "No GRIGHT", "A-S-W-D"}));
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
    for (auto c : {Case{"upBind", "NUMPADEIGHT", "W"}, Case{"upBind", "numpadeight", "W"}, Case{"downBind", "NumPadTwo", "S"},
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
