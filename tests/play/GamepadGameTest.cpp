// The whole game played with game controllers, made in software through SDL's virtual
// joysticks and read through the same controller support a plugged-in pad goes through: a
// controller of every model the game tells apart walks the menus, a pad rebinds the lanes to
// face buttons on the key-bind screen, the binds outlive a restart, and a left Joy-Con, which
// has no d-pad, plays a song on them to its results, unplugged in the middle and plugged back
// into the same slot. Nothing of the debugger is made on the way. Labelled "play".
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/system/debug/FlxDebugger.h"
#include "engine/system/debug/Tooltip.h"
#include "engine/system/debug/Window.h"
#include "engine/system/debug/console/ConsoleUtil.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/app/GameControllers.h"
#include "platform/app/VirtualController.h"
#include "platform/net/SharedObject.h"
#include "platform/ui/GameInput.h"
#include "source/app/SaveData.h"
#include "source/controls/KeyBinds.h"
#include "source/menus/FreeplayState.h"
#include "source/options/KeyBindMenu.h"
#include "source/options/OptionsMenu.h"
#include "tests/play/GameDriver.h"

using namespace wholegame;
using zazovu::FlxG;
using zazovu::input::gamepad::FlxGamepadModel;
using ID = zazovu::input::gamepad::FlxGamepadInputID;
using platform::app::VirtualController;

namespace {

struct Model {
    VirtualController::Kind kind;
    FlxGamepadModel model;
};

// A controller of each model the manager tells from the name, and one it does not know.
const std::vector<Model>& models() {
    static const std::vector<Model> all = {
        {{"Xbox 360 Controller", 0x045e, 0x028e}, FlxGamepadModel::XINPUT},
        {{"Wireless Controller", 0x054c, 0x05c4}, FlxGamepadModel::PS4},
        {{"Pro Controller", 0x057e, 0x2009}, FlxGamepadModel::SWITCH_PRO},
        {{"Joy-Con (L)", 0x057e, 0x2006}, FlxGamepadModel::SWITCH_JOYCON_LEFT},
        {{"Joy-Con (R)", 0x057e, 0x2007}, FlxGamepadModel::SWITCH_JOYCON_RIGHT},
        {{"Nintendo RVL-CNT-01-TR", 0, 0}, FlxGamepadModel::WII_REMOTE},
        {{"Mayflash Wiimote PC Adapter", 0, 0}, FlxGamepadModel::MAYFLASH_WII_REMOTE},
        {{"OUYA Game Controller", 0, 0}, FlxGamepadModel::OUYA},
        {{"Logitech Dual Action", 0, 0}, FlxGamepadModel::LOGITECH},
        {{"MFi Controller", 0, 0}, FlxGamepadModel::MFI},
        {{"Generic Gamepad", 0, 0}, FlxGamepadModel::UNKNOWN},
    };
    return all;
}

// The standard layout's guide button, by its index among the buttons.
constexpr int guideButton = 5;

struct GamepadGame : Game {
    platform::app::GameControllers controllers;
    std::unique_ptr<VirtualController> controller;
    const Model* model = nullptr;

    void SetUp() override {
        Game::SetUp();
        if (IsSkipped()) return;
        if (!controllers.start()) GTEST_SKIP() << "SDL cannot start its controller support here";
    }
    void TearDown() override {
        controller.reset();
        controllers.stop();
        Game::TearDown();
    }

    // Frames with SDL's controller events handled before each, as the program's loop does.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            controllers.pump();
            step(1);
        }
    }
    bool waitForScreen(const std::function<bool()>& isThere, int limit = 3000) {
        for (int frame = 0; frame < limit && !isThere(); ++frame) frames(1);
        return isThere();
    }
    // Unplugs the controller in use and plugs in one of `next`'s model.
    void plug(const Model& next) {
        controller.reset();
        controllers.pump();
        controller = std::make_unique<VirtualController>();
        std::string error;
        ASSERT_TRUE(controller->attach(next.kind, &error)) << error;
        model = &next;
        frames(1);
    }
    rt::Ref<zazovu::input::gamepad::FlxGamepad> pad() const { return FlxG::gamepads ? FlxG::gamepads->getByID(0) : nullptr; }

    // A logical input held or let go, through the SDL control the pad's model reads it from;
    // false when the model lacks it.
    bool hold(rt::Int input, bool down) {
        auto p = pad();
        if (!p) return false;
        rt::Int raw = p->mapping->getRawID(input);
        if (raw >= 6 && raw < p->_device->get_numControls()) {
            // SDL holds back a guide button let go within a quarter second (of real time) of its
            // press; the Wii remotes read A or B there.
            if (raw - 6 == guideButton && !down) std::this_thread::sleep_for(std::chrono::milliseconds(300));
            controller->setButton(raw - 6, down);
            return true;
        }
        if (raw >= 0 && raw < 6) {
            controller->setAxis(raw, down ? 1 : 0);
            return true;
        }
        for (auto* stick : {p->mapping->leftStick.get(), p->mapping->rightStick.get()}) {
            if (!stick || raw < 0) continue;
            if (raw == stick->rawUp || raw == stick->rawDown)
                controller->setAxis(stick->y, down ? (raw == stick->rawUp ? -1 : 1) : 0);
            else if (raw == stick->rawLeft || raw == stick->rawRight)
                controller->setAxis(stick->x, down ? (raw == stick->rawLeft ? -1 : 1) : 0);
            else
                continue;
            return true;
        }
        return false;
    }
    bool push(rt::Int input) {
        if (!hold(input, true)) return false;
        frames(2);
        hold(input, false);
        frames(2);
        return true;
    }

    // The title screen on a controller's A, to the main menu.
    void titleToMainMenu() {
        FlxG::switchState(rt::make<TitleState>());
        ASSERT_TRUE(waitForScreen([] { return bool(current<TitleState>()); }));
        frames(130);
        ASSERT_TRUE(push(ID::A));  // past the intro
        ASSERT_TRUE(push(ID::A));  // confirm
        ASSERT_TRUE(waitForScreen([] { return bool(current<MainMenuState>()); })) << "the main menu follows the title";
        // A first visit flies the entries in and holds the selection until then.
        ASSERT_TRUE(waitForScreen([] { return MainMenuState::finishedFunnyMove; }));
        frames(30);
    }
    // Moves the main menu's selection to an entry: with the pad's d-pad where it has one, its
    // left stick where it has that (a Joy-Con held alone), the keyboard otherwise.
    void selectEntry(rt::Int entry) {
        auto menu = current<MainMenuState>();
        ASSERT_TRUE(menu);
        while (menu->curSelected != entry) {
            rt::Int before = menu->curSelected;
            bool down = entry > before;
            if (!push(down ? ID::DPAD_DOWN : ID::DPAD_UP) && !push(down ? ID::LEFT_STICK_DIGITAL_DOWN : ID::LEFT_STICK_DIGITAL_UP))
                press(down ? keys::DOWN : keys::UP);
            ASSERT_NE(menu->curSelected, before) << model->kind.name << ": the selection moves";
        }
    }
};

void expectNoDebugger(const platform::display::DisplayObject& object) {
    EXPECT_FALSE(dynamic_cast<const zazovu::system::debug::FlxDebugger*>(&object)) << "a debugger sprite";
    EXPECT_FALSE(dynamic_cast<const zazovu::system::debug::Window*>(&object)) << "a debugger window";
    if (auto* container = dynamic_cast<const platform::display::DisplayObjectContainer*>(&object))
        for (auto& child : container->children()) expectNoDebugger(*child);
}

}  // namespace

TEST_F(GamepadGame, EveryModelWalksTheMenusAPadRebindsTheLanesAndAJoyConPlaysASong) {
    const Model& xbox = models()[0];
    plug(xbox);
    if (HasFatalFailure()) return;
    titleToMainMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(KeyBinds::gamepad) << "a pad at the title: gamepad mode";

    // Each model in turn takes slot 0, where player one's controls read it: its A opens free
    // play, its B goes back.
    for (const Model& each : models()) {
        plug(each);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(pad()) << each.kind.name;
        EXPECT_EQ(pad()->model, each.model) << each.kind.name;
        EXPECT_EQ(FlxG::gamepads->lastActive, pad()) << each.kind.name;
        selectEntry(1);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(push(ID::A)) << each.kind.name;
        ASSERT_TRUE(waitForScreen([] { return bool(current<FreeplayState>()); })) << each.kind.name << ": A opens free play";
        frames(60);
        ASSERT_TRUE(push(ID::B)) << each.kind.name;
        ASSERT_TRUE(waitForScreen([] { return bool(current<MainMenuState>()); })) << each.kind.name << ": B goes back";
        frames(60);
    }

    // The key-bind screen, by pad: options, the first category, its first line.
    plug(xbox);
    selectEntry(3);
    ASSERT_TRUE(push(ID::A));
    ASSERT_TRUE(waitForScreen([] { return bool(current<OptionsMenu>()); }));
    frames(60);
    push(ID::A);
    push(ID::A);
    auto options = current<OptionsMenu>();
    ASSERT_TRUE(options);
    auto binds = rt::cast<KeyBindMenu>(options->subState);
    ASSERT_TRUE(binds) << "the key-bind screen is open";
    frames(20);
    const rt::Int faces[] = {ID::X, ID::A, ID::Y, ID::B};  // left, down, up, right
    for (int lane = 0; lane < 4; ++lane) {
        push(ID::START);
        frames(2);
        push(faces[lane]);
        if (lane < 3) push(ID::DPAD_DOWN);
    }
    EXPECT_EQ(SaveData::field("gpleftBind").toString(), "X");
    EXPECT_EQ(SaveData::field("gpdownBind").toString(), "A");
    EXPECT_EQ(SaveData::field("gpupBind").toString(), "Y");
    EXPECT_EQ(SaveData::field("gprightBind").toString(), "B");
    push(ID::RIGHT_TRIGGER);  // "RIGHT Trigger to save"
    frames(10);

    // A restart reads the save from its file: the save objects handed out so far are
    // forgotten, and player one's binds are dropped until the title screen reads them again.
    platform::net::SharedObject::forgetAll();
    FlxG::save = rt::make<zazovu::util::FlxSave>();
    PlayerSettings::reset();
    titleToMainMenu();
    if (HasFatalFailure()) return;
    EXPECT_EQ(SaveData::field("gpleftBind").toString(), "X") << "the binds outlived the restart";
    selectEntry(1);
    push(ID::A);
    ASSERT_TRUE(waitForScreen([] { return bool(current<FreeplayState>()); }));
    frames(60);
    push(ID::DPAD_LEFT);
    EXPECT_EQ(current<FreeplayState>()->curDifficulty, 0) << "easy";
    push(ID::A);
    rt::Ref<PlayState> screen;
    ASSERT_TRUE(waitForScreen([&] { return bool(screen = playScreenAfter(nullptr)); })) << "the song starts";

    // The left Joy-Con plays: its face buttons by the binds, its d-pad it has not.
    const Model& joycon = models()[3];
    plug(joycon);
    ASSERT_EQ(pad()->model, FlxGamepadModel::SWITCH_JOYCON_LEFT);
    EXPECT_EQ(pad()->mapping->getRawID(ID::DPAD_LEFT), -1);
    auto firstPad = pad();
    bool replugged = false;
    auto lane = [&](rt::Int which, bool down) { hold(faces[which], down); };
    auto midway = [&](int) {
        controllers.pump();
        // Unplugged between two notes of the middle of the song, and plugged back at once.
        if (!replugged && Conductor::songPosition > 20000) {
            replugged = true;
            controller->detach();
            controllers.pump();
            EXPECT_FALSE(pad()) << "slot 0 is empty while it is out";
            ASSERT_TRUE(controller->attach(joycon.kind));
            controllers.pump();
            ASSERT_TRUE(pad());
            EXPECT_EQ(pad()->id, 0) << "plugged back into its slot";
            EXPECT_NE(pad(), firstPad) << "a new pad for the device";
            EXPECT_EQ(pad()->model, FlxGamepadModel::SWITCH_JOYCON_LEFT);
        }
    };
    Played song = playThrough(screen, nullptr, 120 * 240, midway, lane);
    ASSERT_TRUE(song.finished);
    EXPECT_TRUE(song.resultsFollowed);
    EXPECT_TRUE(replugged) << "the song reached its middle";
    EXPECT_GT(song.pressed, 10u);
    EXPECT_EQ(song.misses, rt::Int(song.avoidedTrail)) << "every note pressed by pad was hit, before and after the replug";
    EXPECT_EQ(song.score, rt::Int(song.pressed) * 350 - 10 * song.misses);

    // Nothing of the debugger was made on the way.
    expectNoDebugger(*harness->stage);
    EXPECT_EQ(zazovu::system::debug::Window::windowAmount, 0);
    EXPECT_TRUE(zazovu::system::debug::Tooltip::_tooltips->empty());
    EXPECT_FALSE(zazovu::system::debug::console::ConsoleUtil::interp);
    EXPECT_TRUE(FlxG::save->data.field("windowSettings").isNull());
    EXPECT_FALSE(FlxG::debugger->visible);
}
