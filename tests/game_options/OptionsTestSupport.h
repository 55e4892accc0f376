#pragma once
// Helpers of the options suite: a game save bound in a scratch folder, and a stage under the
// display root so that the frame-rate cap reaches a stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/log/Trace.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"
#include "source/song/Conductor.h"
#include "source/app/Main.h"
#include "tests/support/TraceCapture.h"

namespace optionstest {

inline const char* const SAVE_NAME = "optionstest";
inline const char* const SAVE_PATH = "tunevale";

using TraceCapture = testsupport::TraceCapture;

struct SaveFixture : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("options-" + std::to_string(::getpid()));
    rt::Ref<platform::display::Stage> stage;

    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
        bindSave();
        stage = rt::make<platform::display::Stage>(1280, 720);
        stage->addChild(platform::Lib::current());
        Main::watermarks = true;
        resetConductor();
    }
    void TearDown() override {
        platform::Lib::current()->removeChildren();
        stage->removeChildren();
        zazovu::FlxG::save = nullptr;
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        std::filesystem::remove_all(root);
        Main::watermarks = true;
        resetConductor();
    }
    // A new save object on the same file, as the next run of the game binds it.
    void bindSave() {
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind(SAVE_NAME, SAVE_PATH);
    }
    void reloadFromDisk() {
        platform::net::SharedObject::forgetAll();
        bindSave();
    }
    void setSaved(const std::string& name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }
    rt::Dynamic saved(const std::string& name) { return zazovu::FlxG::save->data.field(name); }
};

}  // namespace optionstest
