#pragma once
// The real play screen at its busiest, as the frame benchmark and the allocation test run it: a
// headless game of 120 frames a second on a manual clock, switched to a PlayState made as the
// game makes one, on the limousine stage (dancers, car, the most moving parts) with its
// characters, for a generated 2,000-note chart (heads and hold trails on both sides, sides
// taking turns by section) played by the bot over a generated song. Needs the generated
// content of a build folder (the game_content target).
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxState.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/app/MainQueue.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/sound/SoundMixer.h"
#include "source/app/Paths.h"
#include "source/controls/PlayerSettings.h"
#include "source/play/PlayState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Song.h"
#include "tests/support/HeadlessPlayGame.h"

namespace testsupport {

struct BusyPlayScreen {
    static constexpr int noteCount = 2000;
    static constexpr rt::Int frameMs = HeadlessPlayGame::frameMs;

    std::unique_ptr<HeadlessPlayGame> game;
    rt::Ref<PlayState> play;
    bool content = false;

    explicit BusyPlayScreen(const std::filesystem::path& built) {
        namespace fs = std::filesystem;
        content = fs::is_directory(built / "assets" / "songs" / "lesson");
        if (!content) return;
        game = std::make_unique<HeadlessPlayGame>();
        zazovu::FlxObject::defaultPixelPerfectPosition = false;
        game->save("scoreScreen", false);
        game->save("frames", 10);
        game->save("scrollSpeed", 1);
        game->save("botplay", true);
        game->save("distractions", true);
        PlayerSettings::init();
        auto library = rt::make<platform::assets::FolderAssetLibrary>(built.string());
        for (const char* name : {"default", "songs", "shared", "week4"}) platform::assets::Assets::registerLibrary(name, library);
        Paths::setCurrentLevel("week4");

        // Sixteenth notes at 150 BPM, sides taking turns by section; every eighth a head with a
        // two-step trail.
        const double bpm = 150, step = 60000.0 / bpm / 4;
        std::vector<rt::Ref<Section>> sections;
        for (int i = 0; i < noteCount; ++i) {
            if (i % 16 == 0) {
                sections.push_back(rt::make<Section>());
                sections.back()->mustHitSection = (i / 16) % 2 == 0;
            }
            SongNote note;
            note.strumTime = 2000 + i * step;
            note.lane = i % 4 + ((i / 32) % 2 ? 4 : 0);
            note.sustainLength = i % 8 == 0 ? step * 2 : 0;
            note.count = 3;
            sections.back()->sectionNotes.push_back(note);
        }
        auto song = rt::make<Song>("lesson", std::move(sections), bpm);
        song->speed = 2.2;
        play = game->playSong(song, "limo");
    }

    ~BusyPlayScreen() {
        if (!content) return;
        play = nullptr;
        game.reset();
        PlayState::SONG = nullptr;
        PlayStateChangeables::botPlay = false;
        Paths::currentLevel.reset();
        platform::assets::Assets::reset();
    }
    BusyPlayScreen(const BusyPlayScreen&) = delete;
    BusyPlayScreen& operator=(const BusyPlayScreen&) = delete;

    void frame() { game->frame(); }
};

}  // namespace testsupport
