#pragma once
// A game save bound in a scratch folder, and the display root on a stage so that the stage
// frame rate can be read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"

namespace chartest {

struct SaveFixture : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("chars-" + std::to_string(::getpid()));
    rt::Ref<platform::display::Stage> stage;

    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind("charstest", "tunevale");
        stage = rt::make<platform::display::Stage>(1280, 720);
        stage->addChild(platform::Lib::current());
    }
    void TearDown() override {
        platform::Lib::current()->removeChildren();
        stage->removeChildren();
        zazovu::FlxG::save = nullptr;
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        std::filesystem::remove_all(root);
    }
    void setSaved(const std::string& name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }
    rt::Dynamic saved(const std::string& name) { return zazovu::FlxG::save->data.field(name); }
};

}  // namespace chartest
