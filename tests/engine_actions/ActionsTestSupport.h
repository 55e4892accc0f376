#pragma once
// A game on a headless stage for the action tests: key events on the stage, frames 10 ms apart
// (one update each), the mouse placed by hand, controllers plugged in and pressed, and the
// tick count set directly when a test needs two evaluations without a frame.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestPads.h"

namespace actionstest {

// Keeps the engine's default save out of the user's folder while a test runs.
struct ScratchStorage {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("actions-" + std::to_string(::getpid()));
    ScratchStorage() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
    }
    ~ScratchStorage() {
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        std::filesystem::remove_all(root);
    }
};

struct ActionGame : ScratchStorage, enginegame::GameHarness {
    ActionGame() : GameHarness(nullptr, 100) { step(); }

    void key(rt::Int code, bool down) {
        rt::Int typed = code >= 65 && code <= 90 ? code - 65 + 'a' : (code == 8 || code == 13 || code == 27 || code == 32) ? code : 0;
        auto event = rt::make<platform::events::KeyboardEvent>(
            down ? platform::events::KeyboardEvent::KEY_DOWN : platform::events::KeyboardEvent::KEY_UP, true, false, typed, code);
        stage->dispatchEvent(event);
    }
    void step() { frame(10); }
    // A new tick without running a frame: the next check of an action is a fresh evaluation.
    void tick() { game->ticks = rt::num::add(game->ticks, 1); }

    rt::Ref<zazovu::input::gamepad::FlxGamepadManager> pads() const { return zazovu::FlxG::gamepads; }
    // A controller plugged in, with its pad.
    struct Pad {
        testsupport::TestPad device;
        rt::Ref<zazovu::input::gamepad::FlxGamepad> pad;
        void hold(rt::Int id, bool down = true) const { device.hold(zazovu::FlxG::gamepads, id, down); }
    };
    Pad plug(const std::string& name = "Xbox 360 Controller") const {
        auto device = testsupport::TestPad::plug(name);
        return {device, device.padOf(zazovu::FlxG::gamepads)};
    }
    rt::Ref<zazovu::input::mouse::FlxMouse> mouse() const { return zazovu::FlxG::mouse; }
};

// The four input states, short, for tables of expected states.
inline constexpr rt::Int JR = zazovu::input::FlxInputState::JUST_RELEASED, R = zazovu::input::FlxInputState::RELEASED,
                         P = zazovu::input::FlxInputState::PRESSED, JP = zazovu::input::FlxInputState::JUST_PRESSED;

}  // namespace actionstest
