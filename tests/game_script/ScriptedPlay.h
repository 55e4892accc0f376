#pragma once
// The real play screen running a song with a modchart the test writes: a headless game at 120
// frames a second on a manual clock (the program timer too, which paces the background video),
// the generated content served from the build folder. The working folder is a scratch one holding
// the song's data folder, where the test writes its script and pictures, and, linked, the
// generated videos, since the script, its pictures and videos are read from the working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxState.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/app/MainQueue.h"
#include "platform/app/Window.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/sound/SoundMixer.h"
#include "source/app/Paths.h"
#include "source/controls/PlayerSettings.h"
#include "source/play/PlayState.h"
#include "source/script/ModchartState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"
#include "source/video/GlobalVideo.h"
#include "tests/support/HeadlessPlayGame.h"
#include "tests/support/TraceCapture.h"

namespace rt {
inline void PrintTo(const Dynamic& value, std::ostream* out) { *out << value.toString(); }
}  // namespace rt

namespace scripttest {

namespace fs = std::filesystem;

struct ScriptedPlay : ::testing::Test {
    const fs::path built = TUNEVALE_BINARY_DIR;
    fs::path work = fs::temp_directory_path() / ("modchart-" + std::to_string(::getpid()));
    fs::path previousFolder;
    std::unique_ptr<testsupport::HeadlessPlayGame> game;
    rt::Ref<platform::assets::FolderAssetLibrary> library;
    rt::Ref<PlayState> play;
    testsupport::TraceCapture traces;
    std::vector<std::string> alerts;
    platform::app::Window::AlertSink previousSink;

    void SetUp() override {
        if (!fs::is_directory(built / "assets" / "songs" / "vivuririr")) GTEST_SKIP() << "no generated content in " << built.string();
        fs::remove_all(work);
        fs::create_directories(work / "assets" / "data" / "vivuririr");
        fs::create_directory_symlink(built / "assets" / "videos", work / "assets" / "videos");
        previousFolder = fs::current_path();
        fs::current_path(work);
        previousSink = platform::app::Window::setAlertSink(
            [this](const std::string& message, const std::string& title) { alerts.push_back(title + ": " + message); });

        game = std::make_unique<testsupport::HeadlessPlayGame>();
        save("scoreScreen", false);
        save("frames", 10);
        save("scrollSpeed", 1);
        save("botplay", true);
        save("distractions", true);
        PlayerSettings::init();
        library = rt::make<platform::assets::FolderAssetLibrary>(built.string());
        for (const char* name : {"default", "songs", "shared"}) platform::assets::Assets::registerLibrary(name, library);
        Paths::currentLevel.reset();
        ModchartState::lua = nullptr;
        ModchartState::luaSprites.clear();
        GlobalVideo::webm = nullptr;
        GlobalVideo::isWebm = false;
    }

    void TearDown() override {
        if (!game) return;
        if (PlayState::luaModchart) PlayState::luaModchart->die();
        PlayState::luaModchart = nullptr;
        ModchartState::lua = nullptr;
        ModchartState::luaSprites.clear();
        GlobalVideo::webm = nullptr;
        GlobalVideo::isWebm = false;
        PlayState::webmHandler = nullptr;
        play = nullptr;
        game.reset();
        PlayState::SONG = nullptr;
        PlayStateChangeables::botPlay = false;
        platform::assets::Assets::reset();
        platform::app::Window::setAlertSink(previousSink);
        fs::current_path(previousFolder);
        fs::remove_all(work);
    }

    void save(const char* name, rt::Dynamic value) { game->save(name, std::move(value)); }

    // The generated "Dad Battle" (its data folder is "vivuririr") on a chart of `bpm` on the
    // default stage against "dad", with a note every beat from 2 s on, sides taking turns by
    // section; its modchart is `script` in place of the generated one.
    void start(const std::string& script, double bpm = 120, double speed = 2) {
        writeFile("assets/data/vivuririr/modchart.lua", script);
        std::vector<rt::Ref<Section>> sections;
        for (int i = 0; i < 64; ++i) {
            if (i % 4 == 0) {
                sections.push_back(rt::make<Section>());
                sections.back()->mustHitSection = (i / 4) % 2 == 0;
            }
            SongNote note;
            note.strumTime = 2000 + i * 60000.0 / bpm;
            note.lane = i % 4;
            note.count = 3;
            sections.back()->sectionNotes.push_back(note);
        }
        auto song = rt::make<Song>("Dad Battle", std::move(sections), bpm);
        song->speed = speed;
        play = game->playSong(song, "stage");
    }

    void frame() { game->frame(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Frames until the song has started (the countdown is five beats).
    void untilSongStarts() {
        for (int i = 0; i < 2000 && play && !play->songStarted; ++i) frame();
    }

    // Runs text in the script's state; its first result as a game value.
    rt::Dynamic evaluate(const std::string& expression);

    void writeFile(const fs::path& relative, const std::string& bytes) {
        std::ofstream out(work / relative, std::ios::binary);
        out << bytes;
    }
};

}  // namespace scripttest

#include "platform/script/Convert.h"
#include "platform/script/LuaState.h"

namespace scripttest {

inline rt::Dynamic ScriptedPlay::evaluate(const std::string& expression) {
    auto lua = ModchartState::lua;
    if (!lua) return rt::Dynamic("error: no script state");
    int top = lua->getTop();
    int status = lua->loadText("return " + expression, "=test");
    if (status == platform::script::LuaState::OK) status = lua->pcall(0, 1);
    rt::Dynamic value = status == platform::script::LuaState::OK ? platform::script::Convert::fromLua(*lua, -1)
                                                                 : rt::Dynamic("error: " + lua->toText(-1).value_or(""));
    lua->setTop(top);
    return value;
}

}  // namespace scripttest
