#pragma once
// A headless game for the debugger's windows and tools, as an engine developer would set them
// up: a debugger sprite on the stage, pointer and key events sent to the stage as the window
// sends them, and the engine's save in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/FlxG.h"
#include "engine/system/debug/FlxDebugger.h"
#include "engine/system/debug/Tooltip.h"
#include "engine/system/debug/Window.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"
#include "tests/support/GameHarness.h"

namespace debugtest {

struct DebugGame : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("engine-debug-" + std::to_string(::getpid()));
    std::unique_ptr<enginegame::GameHarness> harness;
    rt::Ref<zazovu::system::debug::FlxDebugger> debugger;
    // The stage's size; the game's own is 1280 × 720, so a stage of that size shows game pixels.
    rt::Int stageWidth = 800, stageHeight = 600;

    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
        enginegame::GameHarness::Setup setup;
        setup.stageWidth = stageWidth;
        setup.stageHeight = stageHeight;
        setup.engineAssets = true;
        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass(), setup);
        frame();
        zazovu::system::debug::Window::windowAmount = 0;
        zazovu::system::debug::Tooltip::_tooltips->clear();
        debugger = rt::make<zazovu::system::debug::FlxDebugger>();
        harness->stage->addChild(debugger);
        zazovu::system::debug::Tooltip::init(debugger);
    }
    void TearDown() override {
        zazovu::system::debug::Tooltip::_tooltips->clear();
        zazovu::system::debug::Tooltip::_container = nullptr;
        zazovu::system::debug::Window::windowAmount = 0;
        if (debugger) harness->stage->removeChild(debugger);
        harness.reset();
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        std::filesystem::remove_all(root);
    }

    void frame() { harness->frame(10); }
    // The pointer moves to a stage point; the event goes to `target` (the stage when none) and
    // rises to the stage.
    void mouse(const char* type, double x, double y, const rt::Ref<platform::events::EventDispatcher>& target = nullptr) {
        harness->stage->setMousePosition(x, y);
        auto event = rt::make<platform::events::MouseEvent>(type, true, false, x, y);
        event->stageX = x;
        event->stageY = y;
        (target ? target : rt::Ref<platform::events::EventDispatcher>(harness->stage))->dispatchEvent(event);
    }
    void key(const char* type, rt::Int code) {
        harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(type, true, false, 0, code));
    }
    void tap(rt::Int code) {
        key("keyDown", code);
        key("keyUp", code);
    }
    static void showDebugger(bool shown) { zazovu::FlxG::debugger->set_visible(shown); }
};

}  // namespace debugtest
