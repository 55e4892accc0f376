#pragma once
// Helpers of the options suite: a game save bound in a scratch folder, and a stage under the
// display root so that the frame-rate cap reaches a stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/log/Trace.h"
#include "platform/net/SharedObject.h"
#include "source/song/Conductor.h"
#include "source/startup/Main.h"
#include "tests/support/ScratchSave.h"
#include "tests/support/TraceCapture.h"

namespace optionstest {

inline const char* const SAVE_NAME = "optionstest";
inline const char* const SAVE_PATH = "tunevale";

using TraceCapture = testsupport::TraceCapture;

struct SaveFixture : testsupport::ScratchSave {
    void SetUp() override {
        bindScratchSave("options", SAVE_NAME, SAVE_PATH);
        putRootOnStage();
        Main::watermarks = true;
        resetConductor();
    }
    void TearDown() override {
        endSave();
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
};

}  // namespace optionstest
