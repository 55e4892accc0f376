#pragma once
// The generated asset libraries loaded from the build folder, as the game finds them; tests
// that need them skip when the content has not been generated.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "source/app/Paths.h"
#include "source/startup/ManifestResources.h"
#include "tests/support/TraceCapture.h"

namespace chartest {

struct ContentFixture : ::testing::Test {
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path built = TUNEVALE_BINARY_DIR;
        if (!fs::exists(built / "manifest" / "default.json")) GTEST_SKIP() << "no generated content in " << (built / "manifest").string();
        zazovu::FlxG::boot();
        platform::assets::Assets::reset();
        for (auto& library : ManifestResources::LIBRARIES) {
            platform::assets::Assets::libraryPaths[library.name] = (built / library.manifest).string();
            ASSERT_TRUE(platform::assets::Assets::loadLibrary(library.name)) << "library " << library.name << " has no manifest";
        }
        // As the loading step leaves it before a play: characters live in "shared", which is
        // asked only once a level is set.
        Paths::setCurrentLevel("week1");
    }
    void TearDown() override {
        Paths::currentLevel.reset();
        platform::assets::Assets::reset();
    }
};

inline std::string frameName(zazovu::FlxSprite& s) { return s.frame && s.frame->name ? *s.frame->name : std::string(); }

using TraceCapture = testsupport::TraceCapture;

}  // namespace chartest
