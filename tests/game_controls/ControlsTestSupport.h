#pragma once
// A game on a headless stage with the game's save bound in a scratch folder, key events on the
// stage, frames 10 ms apart (one update each), and the players cleared before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/FlxG.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/util/FlxSave.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/log/Trace.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"
#include "source/app/SaveData.h"
#include "source/controls/PlayerSettings.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestPads.h"
#include "tests/support/TraceCapture.h"

namespace controlstest {

using TraceCapture = testsupport::TraceCapture;

struct ControlsTest : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("controls-" + std::to_string(::getpid()));
    std::unique_ptr<enginegame::GameHarness> game;

    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::storage::setRoot(root.string());
        start();
    }
    void TearDown() override {
        stop();
        platform::storage::setRoot("");
        std::filesystem::remove_all(root);
    }

    // A fresh run of the game: the engine, the game's save as the title screen binds it, no players.
    void start() {
        platform::net::SharedObject::forgetAll();
        PlayerSettings::reset();
        game = std::make_unique<enginegame::GameHarness>(nullptr, 100);
        zazovu::FlxG::save->bind("tunevale", "lanternfoxy99");
        step();
    }
    void stop() {
        PlayerSettings::reset();
        game.reset();
        platform::net::SharedObject::forgetAll();
    }
    void restart() {
        stop();
        start();
    }

    void key(rt::Int code, bool down) {
        rt::Int typed = code >= 65 && code <= 90 ? code - 65 + 'a' : (code == 8 || code == 13 || code == 27 || code == 32) ? code : 0;
        auto type = down ? platform::events::KeyboardEvent::KEY_DOWN : platform::events::KeyboardEvent::KEY_UP;
        game->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(type, true, false, typed, code));
    }
    void step() { game->frame(10); }
    rt::Ref<zazovu::input::gamepad::FlxGamepadManager> pads() const { return zazovu::FlxG::gamepads; }
    // Controllers plugged in so that pads sit at exactly these ids (the others were unplugged
    // again), by id.
    std::map<rt::Int, testsupport::TestPad> plugAt(const std::vector<rt::Int>& ids) const {
        std::map<rt::Int, testsupport::TestPad> plugged;
        rt::Int last = ids.empty() ? -1 : *std::max_element(ids.begin(), ids.end());
        for (rt::Int id = 0; id <= last; ++id) plugged[id] = testsupport::TestPad::plug();
        for (rt::Int id = 0; id <= last; ++id)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
                plugged[id].unplug();
                plugged.erase(id);
            }
        return plugged;
    }
    void setSaved(const std::string& field, rt::Dynamic value) { SaveData::setField(field, std::move(value)); }
    std::string saved(const std::string& field) { return SaveData::field(field).toString(); }
    rt::Ref<Controls> playerOne() {
        PlayerSettings::init();
        return PlayerSettings::player1->controls;
    }
    static std::vector<rt::Int> ids(const rt::List<rt::Int>& list) { return list ? *list : std::vector<rt::Int>{}; }
};

}  // namespace controlstest
