#pragma once
// Helpers of the screens suite: assets held in memory, trace capture, a save in a scratch
// folder, and a recorder of opened addresses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"
#include "tests/support/TraceCapture.h"

namespace screentest {

// A library that holds the listed paths with their types, and texts for some of them.
class MemoryLibrary : public platform::assets::AssetLibrary {
public:
    std::map<std::string, platform::assets::AssetType> types;
    std::map<std::string, std::string> texts;

    void addText(const std::string& path, const std::string& text) {
        types[path] = platform::assets::AssetType::TEXT;
        texts[path] = text;
    }
    bool exists(const std::string& id, std::optional<platform::assets::AssetType> type = std::nullopt) override {
        auto it = types.find(id);
        return it != types.end() && (!type || it->second == *type);
    }
    std::optional<platform::assets::AssetType> getType(const std::string& id) override {
        auto it = types.find(id);
        if (it == types.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> getText(const std::string& id) override {
        auto it = texts.find(id);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

using TraceCapture = testsupport::TraceCapture;

// A game save bound in a scratch folder.
struct ScratchSave {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("screens-" + std::to_string(::getpid()));
    ScratchSave() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind("screentest", std::string("tunevale"));
    }
    ~ScratchSave() {
        zazovu::FlxG::save = nullptr;
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        std::filesystem::remove_all(root);
    }
    void set(const std::string& name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }
};

}  // namespace screentest
