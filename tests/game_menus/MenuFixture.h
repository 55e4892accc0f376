#pragma once
// The menus on a headless game of 100 frames a second (10 ms a frame, the virtual sound
// output), with the generated content, a save and a working directory of their own, the
// trace lines collected, and a way to put other texts in front of the generated ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/net/SharedObject.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/StorageFolder.h"
#include "source/Highscore.h"
#include "source/MainMenuState.h"
#include "source/ManifestResources.h"
#include "source/Paths.h"
#include "source/PlayState.h"
#include "source/PlayerSettings.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TraceCapture.h"

namespace menutest {

// A library in front of another: the texts it holds replace the other's, everything else is
// read from the other.
class TextOverlay : public platform::assets::AssetLibrary {
public:
    rt::Ref<platform::assets::AssetLibrary> inner;
    std::map<std::string, std::string> texts;

    bool exists(const std::string& id, std::optional<platform::assets::AssetType> type = std::nullopt) override {
        return texts.count(id) ? true : inner->exists(id, type);
    }
    std::optional<platform::assets::AssetType> getType(const std::string& id) override {
        return texts.count(id) ? std::optional(platform::assets::AssetType::TEXT) : inner->getType(id);
    }
    std::string getPath(const std::string& id) override { return texts.count(id) ? std::string() : inner->getPath(id); }
    rt::Ref<rt::Bytes> getBytes(const std::string& id) override {
        if (!texts.count(id)) return inner->getBytes(id);
        const std::string& text = texts[id];
        return std::make_shared<rt::Bytes>(text.begin(), text.end());
    }
    std::optional<std::string> getText(const std::string& id) override { return texts.count(id) ? std::optional(texts[id]) : inner->getText(id); }
    rt::Ref<platform::text::Font> getFont(const std::string& id) override { return inner->getFont(id); }
    std::vector<std::string> list(std::optional<platform::assets::AssetType> type = std::nullopt) override { return inner->list(type); }
};

struct MenuGame : ::testing::Test {
    std::filesystem::path root;
    std::filesystem::path previousDirectory;
    std::shared_ptr<platform::app::ManualClock> clock;
    std::shared_ptr<platform::app::Clock> previousClock;
    std::unique_ptr<testsupport::TraceCapture> traces;
    std::unique_ptr<enginegame::GameHarness> harness;
    rt::Ref<TextOverlay> overlay;

    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path built = TUNEVALE_BINARY_DIR;
        if (!fs::exists(built / "manifest" / "default.json")) GTEST_SKIP() << "no generated content in " << (built / "manifest").string();

        std::string pattern = (fs::temp_directory_path() / "menus-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        previousDirectory = fs::current_path();
        fs::create_directories(root / "assets" / "replays");
        fs::current_path(root);

        previousClock = platform::Lib::clock();
        clock = std::make_shared<platform::app::ManualClock>(0);
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        traces = std::make_unique<testsupport::TraceCapture>();

        harness = std::make_unique<enginegame::GameHarness>(nullptr, 100);
        harness->frame(10);

        platform::assets::Assets::reset();
        for (auto& library : ManifestResources::LIBRARIES) {
            platform::assets::Assets::libraryPaths[library.name] = (built / library.manifest).string();
            ASSERT_TRUE(platform::assets::Assets::loadLibrary(library.name)) << "library " << library.name << " has no manifest";
        }
        overlay = rt::make<TextOverlay>();
        overlay->inner = platform::assets::Assets::getLibrary("default");
        platform::assets::Assets::registerLibrary("default", overlay);
        Paths::currentLevel.reset();

        platform::storage::setRoot((root / "save").string());
        platform::net::SharedObject::forgetAll();
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind("menustest", std::string("tunevale"));
        setSaved("fpsCap", 120);
        setSaved("flashing", true);
        Highscore::load();
        PlayerSettings::init();
    }

    void TearDown() override {
        harness.reset();
        zazovu::FlxG::save = nullptr;
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        if (clock) {
            platform::sound::SoundMixer::shutdown();
            platform::Lib::setClock(previousClock);
        }
        traces.reset();
        Paths::currentLevel.reset();
        platform::assets::Assets::reset();
        PlayState::SONG = nullptr;
        PlayState::rep = nullptr;
        PlayState::loadRep = false;
        PlayState::isStoryMode = false;
        PlayState::storyDifficulty = 1;
        PlayState::storyWeek = 0;
        MainMenuState::firstStart = true;
        MainMenuState::finishedFunnyMove = false;
        if (!root.empty()) {
            std::filesystem::current_path(previousDirectory);
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    }

    void setSaved(const std::string& name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->advance(10);
            platform::sound::SoundMixer::update();
            harness->frame(10);
        }
    }

    // Switches to a new screen of that class and runs the frame that builds it.
    template <class T>
    rt::Ref<T> open() {
        zazovu::FlxG::switchState(rt::make<T>());
        frames(1);
        auto screen = rt::cast<T>(harness->game->_state);
        EXPECT_TRUE(screen) << "not on the screen opened";
        return screen;
    }

    // The screen a switch was requested to and not yet carried out; null when none.
    rt::Ref<zazovu::FlxState> requested() {
        auto& next = harness->game->_requestedState;
        return next != harness->game->_state ? next : nullptr;
    }
    // Runs frames until a switch is requested (it is not carried out); the frames it took, or
    // -1 when none was requested within `limit`.
    int framesUntilSwitch(int limit) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (requested()) return i;
        }
        return -1;
    }
    template <class T>
    bool requestedIs() {
        return rt::cast<T>(requested()) != nullptr;
    }

    void key(const char* type, rt::Int code) {
        harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(type, true, false, 0, code));
    }
    // The key goes down, one frame sees it just pressed, then it goes up (seen by the next frame).
    void tap(rt::Int code) {
        key(platform::events::KeyboardEvent::KEY_DOWN, code);
        frames(1);
        key(platform::events::KeyboardEvent::KEY_UP, code);
    }

    void writeReplay(const std::string& name, const std::string& text) {
        std::ofstream out(root / "assets" / "replays" / name, std::ios::binary);
        out << text;
    }
};

}  // namespace menutest
