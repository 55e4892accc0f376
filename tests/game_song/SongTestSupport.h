#pragma once
// Helpers of the song suite: charts held in memory as assets, and a save bound in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"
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
struct SaveFixture : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("song-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind("songtest", "tunevale");
    }
    void TearDown() override {
        zazovu::FlxG::save = nullptr;
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        std::filesystem::remove_all(root);
    }
    void setSaved(const std::string& name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }
};

// The fixtures folder shared with the other projects' checkouts (TUNEVALE_FIXTURES_DIR in the
// environment takes precedence, for a checkout kept elsewhere).
inline std::string fixturesFolder() {
    if (const char* env = std::getenv("TUNEVALE_FIXTURES_DIR")) return env;
    return TUNEVALE_FIXTURES_DIR;
}

}  // namespace songtest
