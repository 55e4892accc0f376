#pragma once
// A game save bound in a scratch folder, and the display root on a stage so that the stage
// frame rate can be read back.
#include "tests/support/ScratchSave.h"

namespace chartest {

struct SaveFixture : testsupport::ScratchSave {
    void SetUp() override {
        bindScratchSave("chars", "charstest");
        putRootOnStage();
    }
    void TearDown() override { endSave(); }
};

}  // namespace chartest
