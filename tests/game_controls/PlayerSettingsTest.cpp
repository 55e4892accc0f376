/*
 * Checks how players are made, which gamepads they are given, and how their controls look up,
 * rename, replace and copy bindings. The players live in static PlayerSettings members, so the pad
 * cases call restart() before each init. Pads are plugged in before init, which reads what is
 * connected at that moment. Input is then simulated by setting a pad value and calling step(),
 * after which the controls are queried. Binding lists are compared through ids(), order and
 * duplicates included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/actions/FlxActionInputDigitalMouse.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "runtime/Failure.h"
#include "tests/game_controls/ControlsTestSupport.h"
#include "tests/support/Failures.h"

using controlstest::ControlsTest;
using testsupport::failureOf;
using ID = zazovu::input::gamepad::FlxGamepadInputID;

TEST_F(ControlsTest, InitWithoutPadsMakesPlayerOneOnly) {
    PlayerSettings::init();
    ASSERT_TRUE(PlayerSettings::player1);
    EXPECT_FALSE(PlayerSettings::player2);
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
    EXPECT_EQ(PlayerSettings::player1->controls->name, "player0");
    EXPECT_EQ(ids(PlayerSettings::player1->controls->gamepadsAdded), (std::vector<rt::Int>{0}));
    // Pad 0's saved buttons are bound already, ready for a pad that connects later.
    EXPECT_EQ(ids(PlayerSettings::player1->controls->getInputsFor(Control::UP, Device::gamepad(0))), (std::vector<rt::Int>{ID::DPAD_UP}));
}

// The first entry of each expected list is the 0 that controls start with even when no pad is
// connected; the second is the connected pad. One pad at index 1 therefore gives {0, 1}, and pads
// at 1 and 3 give player two {0, 3}. A third pad is bound to nobody.
TEST_F(ControlsTest, PadsConnectedAtStartAreBoundToTheFirstTwoPlayers) {
    struct Case {
        const char* name;
        std::vector<rt::Int> padIDs;
        std::vector<rt::Int> playerOnePads, playerTwoPads;
    };
    for (auto c :
         {Case{"one pad", {0}, {0, 0}, {}}, Case{"two pads", {0, 1}, {0, 0}, {0, 1}}, Case{"three pads", {0, 1, 2}, {0, 0}, {0, 1}},
          Case{"the only pad sits at index 1", {1}, {0, 1}, {}}, Case{"pads at 1 and 3", {1, 3}, {0, 1}, {0, 3}}}) {
        restart();
        plugAt(c.padIDs);
        EXPECT_EQ(failureOf([] { PlayerSettings::init(); }), "(no failure)") << c.name;
        ASSERT_TRUE(PlayerSettings::player1) << c.name;
        EXPECT_EQ(ids(PlayerSettings::player1->controls->gamepadsAdded), c.playerOnePads) << c.name;
        // An empty list in the table stands for a player two that must not exist.
        EXPECT_EQ(PlayerSettings::player2 != nullptr, !c.playerTwoPads.empty()) << c.name;
        if (PlayerSettings::player2) {
            EXPECT_EQ(ids(PlayerSettings::player2->controls->gamepadsAdded), c.playerTwoPads) << c.name;
        }
        EXPECT_EQ(PlayerSettings::numPlayers, c.playerTwoPads.empty() ? 1 : 2) << c.name;
    }
}

// The only pad at index 1 is bound by its own index, so its stick moves player one.
TEST_F(ControlsTest, APadAwayFromIndexZeroStillDrivesPlayerOne) {
    auto pad = plugAt({1})[1];
    auto controls = playerOne();
    pad.set(1, -0.9);  // left stick up
    // The stick value counts as a press once a step has run, and get_UP_P asks about that very
    // step.
    step();
    EXPECT_TRUE(controls->get_UP_P());
}

TEST_F(ControlsTest, DefaultPadButtonsLastUntilTheNextReload) {
    auto pad = plugAt({0})[0];
    PlayerSettings::init();
    PlayerSettings::init();  // a second visit to the title binds the defaults once more
    auto controls = PlayerSettings::player1->controls;
    // One 0 comes from the start and one from each init: a second init keeps player one and adds
    // to its list without removing duplicates.
    EXPECT_EQ(ids(controls->gamepadsAdded), (std::vector<rt::Int>{0, 0, 0}));
    pad.set(1, -0.9);
    step();
    EXPECT_TRUE(controls->get_UP());
    // Y appears twice because each init bound the defaults again.
    EXPECT_EQ(ids(controls->getInputsFor(Control::RESET, Device::gamepad(0))), (std::vector<rt::Int>{ID::Y, ID::Y}));

    // Reloading replaces the pad's bindings with the saved ones, which have the D-pad for UP and
    // nothing for RESET. The list of added pads neither grows nor shrinks.
    controls->loadKeyBinds();
    EXPECT_EQ(ids(controls->gamepadsAdded), (std::vector<rt::Int>{0, 0, 0}));
    EXPECT_EQ(ids(controls->getInputsFor(Control::UP, Device::gamepad(0))), (std::vector<rt::Int>{ID::DPAD_UP}));
    EXPECT_TRUE(ids(controls->getInputsFor(Control::RESET, Device::gamepad(0))).empty());
    step();
    // The stick is still held at -0.9 here, so UP is off because its binding is gone, not because
    // the stick was let go.
    EXPECT_FALSE(controls->get_UP());
    // Centred first, so that the D-pad alone can account for the press below.
    pad.set(1, 0);
    pad.hold(pads(), ID::DPAD_UP, true);
    step();
    EXPECT_TRUE(controls->get_UP_P());
}

TEST_F(ControlsTest, ResetThenInitMakesANewPlayerOne) {
    auto first = playerOne();
    // Without the reset a second init would keep the same player one, as the test of the default
    // buttons relies on.
    PlayerSettings::reset();
    auto second = playerOne();
    EXPECT_NE(first, second);
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
}

TEST_F(ControlsTest, DialogueNames) {
    auto controls = playerOne();
    EXPECT_EQ(Controls::getDialogueName(controls->_accept), "(A)");  // pad 0 is bound before the keys
    EXPECT_EQ(controls->getDialogueNameFromToken("back"), "(B)");
    EXPECT_EQ(Controls::getDialogueName(controls->_reset), "[R]");
    EXPECT_EQ(failureOf([&] { Controls::getDialogueName(controls->_cheat); }), "no input bound to cheat");
    // With a mouse input present the lookup no longer fails for want of a binding, but for a
    // device it has no name for.
    controls->_cheat->addMouse(-1, 2);
    EXPECT_EQ(failureOf([&] { Controls::getDialogueName(controls->_cheat); }), "unhandled device: MOUSE");
}

TEST_F(ControlsTest, BindingEditsAndCopies) {
    auto controls = playerOne();
    auto before = ids(controls->getInputsFor(Control::UP, Device::keys()));
    EXPECT_EQ(before, (std::vector<rt::Int>{87, 38}));
    // Replacing a key with itself must leave even the order alone; a removal followed by an append
    // would give {38, 87}.
    controls->replaceBinding(Control::UP, Device::keys(), 87, 87);
    EXPECT_EQ(ids(controls->getInputsFor(Control::UP, Device::keys())), before);
    // The old key is taken out and the new one goes to the end: {87, 38} becomes {38, 90}.
    controls->replaceBinding(Control::UP, Device::keys(), 90, 87);
    EXPECT_EQ(ids(controls->getInputsFor(Control::UP, Device::keys())), (std::vector<rt::Int>{38, 90}));
    EXPECT_EQ(controls->_upR->inputs->back()->inputID, 90);  // all three UP actions

    auto other = rt::make<Controls>("other");
    other->gamepadsAdded->push_back(1);
    other->copyFrom(controls, Device::gamepad(1));
    // The second copy appends again: {0, 1} grows to {0, 1, 1, 1}, because copying does not look
    // for a pad already listed.
    other->copyFrom(controls, Device::gamepad(1));
    EXPECT_EQ(ids(other->gamepadsAdded), (std::vector<rt::Int>{0, 1, 1, 1}));
    other->copyFrom(controls, Device::keys());
    auto shared = controls->_up->inputs->back();
    EXPECT_NE(std::find(other->_up->inputs->begin(), other->_up->inputs->end(), shared), other->_up->inputs->end());
    EXPECT_FALSE(other->get_CHEAT());
}
