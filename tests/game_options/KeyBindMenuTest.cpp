/*
 * Drives the key-bind screen with simulated key and gamepad events and checks what it shows, which
 * state it reports and what reaches the save file. The fixture binds a scratch save, starts a game
 * on a plain state and lets each test open the screen over it as a substate, so stored binds have
 * to be set before that. Results are read from the menu, from the live save object, or from a new
 * save object on the same file when a test must show that a bind was written out. The
 * parameterised suites at the end walk the screen with the pad models.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "OptionsTestSupport.h"
#include "engine/FlxState.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/text/FlxText.h"
#include "platform/ui/GameInput.h"
#include "source/app/SaveData.h"
#include "source/controls/Controls.h"
#include "source/controls/KeyBinds.h"
#include "source/controls/PlayerSettings.h"
#include "source/options/KeyBindMenu.h"
#include "tests/engine_input/KeyboardGame.h"
#include "tests/support/TestPads.h"

using zazovu::input::keyboard::FlxKey;

namespace {

// The key-bind screen open over a plain state of a running game, its keys driven by key events.
struct KeyBindFixture : optionstest::SaveFixture {
    // Held by pointer because the restart test ends this game and builds a second one within a
    // single test.
    std::unique_ptr<engineinput::KeyboardGame> game;
    rt::Ref<KeyBindMenu> menu;

    void SetUp() override {
        SaveFixture::SetUp();
        // SaveFixture has just put the root on the stage; both are emptied here so that the new
        // game starts with a bare display tree.
        platform::Lib::current()->removeChildren();
        stage->removeChildren();
        // This switch is static and outlives a test, so it is cleared on the way in as well as on
        // the way out. A gamepad test sets it only after this set-up has run.
        KeyBinds::gamepad = false;
        game = std::make_unique<engineinput::KeyboardGame>(&zazovu::FlxState::staticClass());
        // Bound again once the game exists, as the game binds its own save after the engine's, and
        // before the first step runs the state.
        bindSave();
        game->step();
    }
    void TearDown() override {
        // The menu is released first, then the game, and the save ends last, so nothing that may
        // use the save outlives it.
        menu = nullptr;
        game.reset();
        KeyBinds::gamepad = false;
        SaveFixture::TearDown();
    }
    // The step after the request lets the game take the screen in, so callers can read its fields
    // straight away.
    void open() {
        menu = rt::make<KeyBindMenu>();
        zazovu::FlxG::get_state()->openSubState(menu);
        game->step();
    }
    // One step with the key down and one with it up give a single press, and leave the key free so
    // that tapping it again counts as a new press.
    void tap(rt::Int key) {
        game->down(key);
        game->step();
        game->up(key);
        game->step();
    }
    // Enter starts the wait; it begins one update later.
    void startRebind() {
        // The tap runs two steps, which covers the update of delay before the wait begins.
        tap(FlxKey::ENTER);
        ASSERT_EQ(menu->state, "waiting");
    }
    // Reads the live save object, keyboard lanes first and then the gamepad lanes, each in the
    // order left, down, up, right.
    std::vector<rt::Dynamic> savedBinds() {
        std::vector<rt::Dynamic> binds;
        for (const char* field : {"leftBind", "downBind", "upBind", "rightBind", "gpleftBind", "gpdownBind", "gpupBind", "gprightBind"})
            binds.push_back(saved(field));
        return binds;
    }
    // The cached shared objects are forgotten first, so that the bind below reads the file and not
    // values still in memory. FlxG::save is left in place, unlike in reloadFromDisk.
    rt::Dynamic onDisk(const char* field) {
        platform::net::SharedObject::forgetAll();
        auto reread = rt::make<zazovu::util::FlxSave>();
        reread->bind(optionstest::SAVE_NAME, optionstest::SAVE_PATH);
        return reread->data.field(field);
    }
};

}  // namespace

TEST_F(KeyBindFixture, MissingBindsShowTheirDefaultsAndAreSavedOnLeaving) {
    setSaved("leftBind", "J");
    open();
    // Lanes are ordered left, down, up, right. Only the left one was stored, so J stands beside
    // the defaults S, W and D.
    EXPECT_EQ(menu->keys, (std::vector<std::string>{"J", "S", "W", "D"}));
    EXPECT_EQ(menu->gpKeys, (std::vector<std::string>{"DPAD_LEFT", "DPAD_DOWN", "DPAD_UP", "DPAD_RIGHT"}));
    // Escape outside a wait leaves and saves. The defaults that filled the missing binds are
    // written too, not just the J that was there before.
    tap(FlxKey::ESCAPE);
    EXPECT_EQ(menu->state, "exiting");
    EXPECT_EQ(onDisk("leftBind"), rt::Dynamic("J"));
    EXPECT_EQ(onDisk("downBind"), rt::Dynamic("S"));
    EXPECT_EQ(onDisk("gprightBind"), rt::Dynamic("DPAD_RIGHT"));
}

TEST_F(KeyBindFixture, BindsTheKeyJustPressedNotOneAlreadyHeld) {
    open();
    game->down(FlxKey::A);  // held through the whole rebind, and first in key-table order
    game->step();
    startRebind();
    // A and K are both down in this step but only K has just gone down. A screen that took the
    // first held key would store A here.
    game->down(FlxKey::K);
    game->step();
    EXPECT_EQ(menu->state, "select");
    EXPECT_EQ(menu->keys[0], "K");
    EXPECT_EQ(saved("leftBind"), rt::Dynamic("K"));
}

TEST_F(KeyBindFixture, ListedKeysAreRefusedAndTheLaneKeepsItsBind) {
    for (rt::Int key : {FlxKey::SPACE, FlxKey::TAB, FlxKey::BACKSPACE}) {
        // Stored again on each pass, so that a bind changed by one key cannot affect the result
        // for the next.
        setSaved("leftBind", "A");
        setSaved("downBind", "S");
        open();
        startRebind();
        tap(key);
        EXPECT_EQ(menu->state, "select") << key;
        EXPECT_EQ(menu->keys, (std::vector<std::string>{"A", "S", "W", "D"})) << key;
        EXPECT_EQ(saved("leftBind"), rt::Dynamic("A")) << key;
        // The question mark stands in the lane while the screen waits; a refused key must not let
        // it reach the save.
        for (auto& bind : savedBinds()) EXPECT_NE(bind, rt::Dynamic("?")) << key;
        // Closing and stepping once clears the substate, so that the next pass opens a new screen
        // over the plain state.
        menu->close();
        game->step();
    }
}

// A key belongs to one keyboard lane at a time. Left starts on A and down on S; binding S to left
// gives left S and leaves down without a key, rather than swapping A into it.
TEST_F(KeyBindFixture, AKeyMovesFromTheLaneThatHeldIt) {
    setSaved("downBind", "S");
    open();
    startRebind();
    tap(FlxKey::S);
    EXPECT_EQ(menu->keys[0], "S");
    EXPECT_EQ(menu->keys[1], "");
    EXPECT_EQ(onDisk("leftBind"), rt::Dynamic("S"));
    // The lane that lost its key is an empty string in the menu, null in the file and the word
    // null in the text, which textUpdate rebuilds.
    EXPECT_TRUE(onDisk("downBind").isNull());
    menu->textUpdate();
    EXPECT_NE(menu->keyTextDisplay->text.find("DOWN: null / DOWN ARROW"), std::string::npos) << menu->keyTextDisplay->text;
}

// Both keys end the wait but with different results. The left lane goes from J to the placeholder
// and back to J on Escape; on the second wait Enter gives it the default A and saves that.
TEST_F(KeyBindFixture, EscapeAndEnterEndTheWait) {
    setSaved("leftBind", "J");
    open();
    startRebind();
    EXPECT_EQ(menu->keys[0], "?");
    tap(FlxKey::ESCAPE);
    EXPECT_EQ(menu->state, "select");
    EXPECT_EQ(menu->keys[0], "J");
    startRebind();
    tap(FlxKey::ENTER);
    EXPECT_EQ(menu->keys[0], "A");
    EXPECT_EQ(onDisk("leftBind"), rt::Dynamic("A"));
}

// With no pad plugged in nothing could answer a wait, so Enter must leave the screen in select.
// The K that follows is then no bind for either set, and leaving writes the gamepad defaults.
TEST_F(KeyBindFixture, GamepadModeWithoutAPadNeverWaitsNorSavesThePlaceholder) {
    KeyBinds::gamepad = true;
    open();
    tap(FlxKey::ENTER);
    EXPECT_EQ(menu->state, "select");
    tap(FlxKey::K);
    EXPECT_EQ(menu->keys, (std::vector<std::string>{"A", "S", "W", "D"}));
    EXPECT_EQ(menu->gpKeys[0], "DPAD_LEFT");
    tap(FlxKey::ESCAPE);
    for (auto& bind : savedBinds()) EXPECT_NE(bind, rt::Dynamic("?"));
    EXPECT_EQ(onDisk("gpleftBind"), rt::Dynamic("DPAD_LEFT"));
}

TEST_F(KeyBindFixture, NewBindWorksAfterARestart) {
    open();
    startRebind();
    tap(FlxKey::J);
    tap(FlxKey::ESCAPE);
    EXPECT_EQ(onDisk("leftBind"), rt::Dynamic("J"));

    // The next run: a fresh save from the file, and player one's controls made from it.
    menu = nullptr;
    game.reset();
    platform::net::SharedObject::forgetAll();
    game = std::make_unique<engineinput::KeyboardGame>(&zazovu::FlxState::staticClass());
    bindSave();
    game->step();
    // Made after bindSave, because the controls must find the stored J when they take their binds.
    auto controls = rt::make<Controls>("player1");
    game->down(FlxKey::J);
    game->step();
    EXPECT_TRUE(controls->get_LEFT_P());
    EXPECT_TRUE(controls->get_LEFT());
    game->up(FlxKey::J);
    game->step();
    // A is the default for left. It must no longer answer, which shows that J replaced it and was
    // not merely added.
    game->down(FlxKey::A);
    game->step();
    EXPECT_FALSE(controls->get_LEFT_P());
}

TEST_F(KeyBindFixture, BackspaceLeavesWithTheBindsTheScreenOpenedWith) {
    const char* fields[] = {"leftBind", "downBind", "upBind", "rightBind", "gpleftBind"};
    const char* opening[] = {"J", "K", "I", "L", "X"};
    for (size_t i = 0; i < 5; ++i) setSaved(fields[i], opening[i]);
    // Player one's controls are rebuilt once the binds are stored, so they start out with J for
    // left and the end of the test can tell whether they were refreshed.
    PlayerSettings::reset();
    PlayerSettings::init();
    open();
    startRebind();
    tap(FlxKey::U);
    ASSERT_EQ(onDisk("leftBind"), rt::Dynamic("U")) << "a rebind is saved at once";
    // U is already on file by now, so leaving this way has to write the opening binds back, not
    // just skip a save.
    tap(FlxKey::BACKSPACE);
    EXPECT_EQ(menu->state, "exiting");
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(onDisk(fields[i]), rt::Dynamic(opening[i])) << fields[i] << ": kept, not the default";
    // The controls read the binds put back.
    game->down(FlxKey::J);
    game->step();
    EXPECT_TRUE(PlayerSettings::player1->controls->get_LEFT_P());
    game->up(FlxKey::J);
    game->step();
    game->down(FlxKey::U);
    game->step();
    EXPECT_FALSE(PlayerSettings::player1->controls->get_LEFT_P());
    // The player settings are static and would otherwise carry these controls into later tests.
    PlayerSettings::reset();
}

namespace {

// The key-bind screen in gamepad mode with a pad of each model in use, driven by the keyboard or
// by the pad alone: either way the lanes are reached and the screen is left with the binds kept.
// A Joy-Con has no d-pad (its stick moves through the lanes), the right one has only the right
// trigger, which reset the keyboard binds, and a Wii remote or a PS Vita has no trigger at all.
struct KeyBindPadRoute : KeyBindFixture, ::testing::WithParamInterface<std::tuple<testsupport::PadModel, bool>> {
    testsupport::TestPad pad;
    // The names run parallel to the opening values, keyboard lanes at 0 to 3 and gamepad lanes at
    // 4 to 7, so lane n of the pad is at index 4 + n.
    const char* const fields[8] = {"leftBind", "downBind", "upBind", "rightBind", "gpleftBind", "gpdownBind", "gpupBind", "gprightBind"};
    std::vector<rt::Dynamic> opening = {rt::Dynamic("J"), rt::Dynamic("K"), rt::Dynamic("I"),       rt::Dynamic("L"),
                                        rt::Dynamic("X"), rt::Dynamic("A"), rt::Dynamic("DPAD_UP"), rt::Dynamic("DPAD_RIGHT")};

    void SetUp() override {
        KeyBindFixture::SetUp();
        for (size_t i = 0; i < 8; ++i) setSaved(fields[i], opening[i]);
        auto& model = std::get<0>(GetParam());
        // Plugged in after the base set-up, since the pad is looked up in the gamepads of the
        // running game.
        pad = testsupport::TestPad::plug(model.name);
        auto gamepad = pad.padAs(zazovu::FlxG::gamepads, model.forced);
        ASSERT_TRUE(gamepad);
        // Checked here so that a pad taken for another model fails in the set-up and not halfway
        // along the route.
        ASSERT_EQ(gamepad->model, model.model);
        KeyBinds::gamepad = true;
        open();
        // A START pressed in the screen's first ten updates starts no rebind.
        for (int i = 0; i < 11; ++i) game->step();
    }
    void TearDown() override {
        menu = nullptr;
        // Pad input is reset while the game still exists; the base class then ends the game and
        // the save.
        platform::ui::GameInput::reset();
        KeyBindFixture::TearDown();
    }
    // A negative raw id means that the model's mapping has no such input.
    bool has(rt::Int input) { return pad.padOf(zazovu::FlxG::gamepads)->mapping->getRawID(input) >= 0; }
    void push(rt::Int input) {
        pad.hold(zazovu::FlxG::gamepads, input, true);
        game->step();
        pad.hold(zazovu::FlxG::gamepads, input, false);
        game->step();
    }
    // Takes a d-pad id but asks the pad for the direction, so that a model without a d-pad can
    // still answer.
    void pushDirection(rt::Int dpad) {
        pad.holdDirection(zazovu::FlxG::gamepads, dpad, true);
        game->step();
        pad.holdDirection(zazovu::FlxG::gamepads, dpad, false);
        game->step();
    }
    // Steps until the screen has faded out and closed; false when it never does.
    bool closes() {
        for (int i = 0; i < 300 && zazovu::FlxG::get_state()->subState; ++i) game->step();
        return !zazovu::FlxG::get_state()->subState;
    }
};

}  // namespace

TEST_P(KeyBindPadRoute, EveryPadModelMovesRebindsAndLeavesWithTheBindsKept) {
    using ID = zazovu::input::gamepad::FlxGamepadInputID;
    bool byPad = std::get<1>(GetParam());
    if (!byPad) {
        tap(FlxKey::DOWN);
        tap(FlxKey::DOWN);
        tap(FlxKey::UP);
        // The selection runs 0, 1, 2, 1, so ending on 1 shows that both directions work.
        EXPECT_EQ(menu->curSelected, 1);
        tap(FlxKey::ESCAPE);
    } else {
        pushDirection(ID::DPAD_DOWN);
        pushDirection(ID::DPAD_DOWN);
        pushDirection(ID::DPAD_UP);
        EXPECT_EQ(menu->curSelected, 1);
        // An OUYA pad has no START, so it rebinds nothing by itself.
        if (has(ID::START)) {
            push(ID::START);
            // One step more than push runs, so that the wait has begun before Y is pressed and Y
            // is taken as the bind.
            game->step();
            ASSERT_EQ(menu->state, "waiting");
            push(ID::Y);
            EXPECT_EQ(menu->gpKeys[1], "Y");
            EXPECT_EQ(menu->state, "select");
            // Lane 1 of the pad is index 5, gpdownBind. The expected value changes from A to Y, so
            // the last loop checks the new bind along with the seven that must be unchanged.
            opening[5] = rt::Dynamic("Y");
        }
        // The right trigger saves, as the screen says; B, where a pad has no right trigger.
        push(has(ID::RIGHT_TRIGGER) ? ID::RIGHT_TRIGGER : ID::B);
    }
    EXPECT_EQ(menu->state, "exiting");
    EXPECT_TRUE(closes());
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(onDisk(fields[i]), opening[i]) << fields[i];
}

// The pad's own way out without saving.
struct KeyBindLeftTrigger : KeyBindPadRoute {};

TEST_P(KeyBindLeftTrigger, LeavesWithoutSavingWhereThePadHasOne) {
    using ID = zazovu::input::gamepad::FlxGamepadInputID;
    // START is needed as well, because the test must first change a bind to have something to put
    // back.
    if (!has(ID::LEFT_TRIGGER) || !has(ID::START)) GTEST_SKIP() << "the model has no left trigger, or no START to rebind with";
    push(ID::START);
    game->step();
    push(ID::Y);
    ASSERT_EQ(onDisk("gpleftBind"), rt::Dynamic("Y"));
    push(ID::LEFT_TRIGGER);
    EXPECT_EQ(menu->state, "exiting");
    EXPECT_TRUE(closes());
    // The opening values were not updated for the Y saved above, so gpleftBind has to be X again
    // on file.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(onDisk(fields[i]), opening[i]) << fields[i] << ": as the screen opened with";
}

INSTANTIATE_TEST_SUITE_P(PadModels, KeyBindPadRoute, ::testing::Combine(::testing::ValuesIn(testsupport::padModels()), ::testing::Bool()),
                         [](const auto& info) {
                             // Each model runs twice, and the suffix keeps the two test names
                             // distinct.
                             return rt::enumName(std::get<0>(info.param).model) + (std::get<1>(info.param) ? "_ByPad" : "_ByKeys");
                         });
// The parameter is still a pair because the fixture is shared, but its flag is fixed, so the model
// name alone is unique.
INSTANTIATE_TEST_SUITE_P(PadModels, KeyBindLeftTrigger,
                         ::testing::Combine(::testing::ValuesIn(testsupport::padModels()), ::testing::Values(true)),
                         [](const auto& info) { return rt::enumName(std::get<0>(info.param).model); });
