#include <gtest/gtest.h>

#include "OptionsTestSupport.h"
#include "engine/FlxState.h"
#include "engine/input/keyboard/FlxKey.h"
#include "source/controls/Controls.h"
#include "engine/text/FlxText.h"
#include "source/options/KeyBindMenu.h"
#include "source/controls/KeyBinds.h"
#include "source/controls/PlayerSettings.h"
#include "source/app/SaveData.h"
#include "tests/engine_input/KeyboardGame.h"

using zazovu::input::keyboard::FlxKey;

namespace {

// The key-bind screen open over a plain state of a running game, its keys driven by key events.
struct KeyBindFixture : optionstest::SaveFixture {
    std::unique_ptr<engineinput::KeyboardGame> game;
    rt::Ref<KeyBindMenu> menu;

    void SetUp() override {
        SaveFixture::SetUp();
        platform::Lib::current()->removeChildren();
        stage->removeChildren();
        KeyBinds::gamepad = false;
        game = std::make_unique<engineinput::KeyboardGame>(&zazovu::FlxState::staticClass());
        bindSave();
        game->step();
    }
    void TearDown() override {
        menu = nullptr;
        game.reset();
        KeyBinds::gamepad = false;
        SaveFixture::TearDown();
    }
    void open() {
        menu = rt::make<KeyBindMenu>();
        zazovu::FlxG::get_state()->openSubState(menu);
        game->step();
    }
    void tap(rt::Int key) {
        game->down(key);
        game->step();
        game->up(key);
        game->step();
    }
    // Enter starts the wait; it begins one update later.
    void startRebind() {
        tap(FlxKey::ENTER);
        ASSERT_EQ(menu->state, "waiting");
    }
    std::vector<rt::Dynamic> savedBinds() {
        std::vector<rt::Dynamic> binds;
        for (const char* field : {"leftBind", "downBind", "upBind", "rightBind", "gpleftBind", "gpdownBind", "gpupBind", "gprightBind"})
            binds.push_back(saved(field));
        return binds;
    }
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
    EXPECT_EQ(menu->keys, (std::vector<std::string>{"J", "S", "W", "D"}));
    EXPECT_EQ(menu->gpKeys, (std::vector<std::string>{"DPAD_LEFT", "DPAD_DOWN", "DPAD_UP", "DPAD_RIGHT"}));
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
    game->down(FlxKey::K);
    game->step();
    EXPECT_EQ(menu->state, "select");
    EXPECT_EQ(menu->keys[0], "K");
    EXPECT_EQ(saved("leftBind"), rt::Dynamic("K"));
}

TEST_F(KeyBindFixture, ListedKeysAreRefusedAndTheLaneKeepsItsBind) {
    for (rt::Int key : {FlxKey::SPACE, FlxKey::TAB, FlxKey::BACKSPACE}) {
        setSaved("leftBind", "A");
        setSaved("downBind", "S");
        open();
        startRebind();
        tap(key);
        EXPECT_EQ(menu->state, "select") << key;
        EXPECT_EQ(menu->keys, (std::vector<std::string>{"A", "S", "W", "D"})) << key;
        EXPECT_EQ(saved("leftBind"), rt::Dynamic("A")) << key;
        for (auto& bind : savedBinds()) EXPECT_NE(bind, rt::Dynamic("?")) << key;
        menu->close();
        game->step();
    }
}

TEST_F(KeyBindFixture, AKeyMovesFromTheLaneThatHeldIt) {
    setSaved("downBind", "S");
    open();
    startRebind();
    tap(FlxKey::S);
    EXPECT_EQ(menu->keys[0], "S");
    EXPECT_EQ(menu->keys[1], "");
    EXPECT_EQ(onDisk("leftBind"), rt::Dynamic("S"));
    EXPECT_TRUE(onDisk("downBind").isNull());
    menu->textUpdate();
    EXPECT_NE(menu->keyTextDisplay->text.find("DOWN: null / DOWN ARROW"), std::string::npos) << menu->keyTextDisplay->text;
}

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
    auto controls = rt::make<Controls>("player1");
    game->down(FlxKey::J);
    game->step();
    EXPECT_TRUE(controls->get_LEFT_P());
    EXPECT_TRUE(controls->get_LEFT());
    game->up(FlxKey::J);
    game->step();
    game->down(FlxKey::A);
    game->step();
    EXPECT_FALSE(controls->get_LEFT_P());
}
