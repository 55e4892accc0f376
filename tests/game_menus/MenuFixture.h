#pragma once
// The menus on a headless game of 100 frames a second (10 ms a frame, the virtual sound
// output), with the generated content, a save and a working directory of their own, the
// trace lines collected, and a way to put other texts in front of the generated ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/FlxG.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/events/KeyboardEvent.h"
#include "source/app/Paths.h"
#include "source/controls/PlayerSettings.h"
#include "source/menus/MainMenuState.h"
#include "source/session/PlaySession.h"
#include "source/song/Highscore.h"
#include "tests/support/ContentGame.h"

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
    std::optional<std::string> getText(const std::string& id) override {
        return texts.count(id) ? std::optional(texts[id]) : inner->getText(id);
    }
    rt::Ref<platform::text::Font> getFont(const std::string& id) override { return inner->getFont(id); }
    std::vector<std::string> list(std::optional<platform::assets::AssetType> type = std::nullopt) override { return inner->list(type); }
};

struct MenuGame : testsupport::ContentGame {
    rt::Ref<TextOverlay> overlay;

    void SetUp() override {
        if (!haveContent()) GTEST_SKIP() << "no generated content in " << (built / "manifest").string();
        enterScratchFolder("menus");
        std::filesystem::create_directories(root / "assets" / "replays");
        startClockAndSound();

        harness = std::make_unique<enginegame::GameHarness>(nullptr, 100);
        harness->frame(10);

        loadLibraries();
        if (HasFatalFailure()) return;
        overlay = rt::make<TextOverlay>();
        overlay->inner = platform::assets::Assets::getLibrary("default");
        platform::assets::Assets::registerLibrary("default", overlay);

        bindSave("menustest");
        setSaved("fpsCap", 120);
        setSaved("flashing", true);
        Highscore::load();
        PlayerSettings::init();
    }

    void TearDown() override {
        endGame();
        forgetSession();
        MainMenuState::firstStart = true;
        MainMenuState::finishedFunnyMove = false;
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
