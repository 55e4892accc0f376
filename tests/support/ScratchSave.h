#pragma once
// A test with a game save bound in a scratch folder of its own, so that flushes reach a real
// file, and on request the display root on a stage (for what reads the stage, such as its frame
// rate). A suite's fixture calls the steps from its SetUp and endSave from its TearDown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"

namespace testsupport {

struct ScratchSave : ::testing::Test {
    std::filesystem::path root;
    rt::Ref<platform::display::Stage> stage;

    // An empty folder "<prefix>-<process>" as the save's root, and the save `name` bound in it.
    void bindScratchSave(const std::string& prefix, const std::string& name, const std::string& path = "tunevale") {
        root = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind(name, path);
    }

    void putRootOnStage() {
        stage = rt::make<platform::display::Stage>(1280, 720);
        stage->addChild(platform::Lib::current());
    }

    // Undoes the steps above that ran.
    void endSave() {
        if (stage) {
            platform::Lib::current()->removeChildren();
            stage->removeChildren();
        }
        zazovu::FlxG::save = nullptr;
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        if (!root.empty()) std::filesystem::remove_all(root);
    }

    void setSaved(const std::string& name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }
    rt::Dynamic saved(const std::string& name) { return zazovu::FlxG::save->data.field(name); }
};

}  // namespace testsupport
