#pragma once
// The generated asset libraries loaded from the build folder, as the game finds them; tests
// that need them skip when the content has not been generated.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "source/ManifestResources.h"
#include "source/Paths.h"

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
        Paths::currentLevel.reset();
    }
    void TearDown() override {
        Paths::currentLevel.reset();
        platform::assets::Assets::reset();
    }
};

// Collects trace lines while it lives.
struct TraceCapture {
    std::vector<std::string> lines;
    platform::log::TraceSink previous;
    TraceCapture() {
        previous = platform::log::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { platform::log::setTraceSink(previous); }
    bool contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace chartest
