#pragma once
// Helpers of the song suite: charts held in memory as assets, and a save bound in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "tests/support/ScratchSave.h"
#include "tests/support/TraceCapture.h"

namespace songtest {

// A library answering from texts in memory, by the path part of the id.
class TextLibrary : public platform::assets::AssetLibrary {
public:
    std::map<std::string, std::string> texts;
    std::vector<std::string> asked;

    bool exists(const std::string& id, std::optional<platform::assets::AssetType> = std::nullopt) override { return texts.count(id) != 0; }
    std::optional<platform::assets::AssetType> getType(const std::string& id) override {
        if (!texts.count(id)) return std::nullopt;
        return platform::assets::AssetType::TEXT;
    }
    std::optional<std::string> getText(const std::string& id) override {
        asked.push_back(id);
        auto it = texts.find(id);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

using TraceCapture = testsupport::TraceCapture;

// A game save bound in a scratch folder, so that flushes reach a real file.
struct SaveFixture : testsupport::ScratchSave {
    void SetUp() override { bindScratchSave("song", "songtest"); }
    void TearDown() override { endSave(); }
};

// The fixtures folder shared with the other projects' checkouts (TUNEVALE_FIXTURES_DIR in the
// environment takes precedence, for a checkout kept elsewhere).
inline std::string fixturesFolder() {
    if (const char* env = std::getenv("TUNEVALE_FIXTURES_DIR")) return env;
    return TUNEVALE_FIXTURES_DIR;
}

}  // namespace songtest
