#pragma once
// A play screen without a stage or characters: a bound scratch save, the four receptors of
// each side, an empty live-note group and the song clock at 0, so that the hit, miss and note
// loop rules can be run one call at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/FlxSave.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"
#include "source/controls/KeyBinds.h"
#include "source/play/Note.h"
#include "source/play/PlayState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Replay.h"
#include "source/song/Song.h"

namespace playhit {

struct PlayFixture : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("playhit-" + std::to_string(::getpid()));
    rt::Ref<PlayState> play;

    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
        zazovu::FlxG::boot();
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->bind("playhittest", "tunevale");
        // A new save: its binds are the ones in use.
        KeyBinds::resolveLanes();
        zazovu::FlxG::random->set_initialSeed(5);
        resetConductor();
        Conductor::setSafeFrames(10);
        PlayStateChangeables::safeFrames = 10;
        PlayStateChangeables::scrollSpeed = 1;
        PlayStateChangeables::botPlay = false;
        PlayStateChangeables::useDownscroll = false;
        PlayState::SONG =
            Song::parseJSONshit(R"({"song":{"song":"Test","speed":2.35,"notes":[{"sectionNotes":[],"mustHitSection":true}]}})");
        PlayState::curStage = "stage";
        PlayState::loadRep = false;
        PlayState::rep = nullptr;
        PlayState::resetCounts();
        PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::shits = 0;

        play = rt::make<PlayState>();
        play->notes = rt::make<PlayState::NoteGroup>();
        PlayState::strumLineNotes = rt::make<PlayState::SpriteGroup>();
        PlayState::playerStrums = rt::make<PlayState::SpriteGroup>();
        PlayState::cpuStrums = rt::make<PlayState::SpriteGroup>();
        for (int side = 0; side < 2; ++side)
            for (rt::Int lane = 0; lane < 4; ++lane) {
                auto receptor = rt::make<zazovu::FlxSprite>(50 + 112 * lane + 640 * side, 50);
                receptor->ID = lane;
                PlayState::strumLineNotes->add(receptor);
                (side == 0 ? PlayState::cpuStrums : PlayState::playerStrums)->add(receptor);
            }
        play->strumLine = rt::make<zazovu::FlxSprite>(0, 50);
        play->generatedMusic = true;
    }
    void TearDown() override {
        play->destroy();
        play = nullptr;
        PlayState::strumLineNotes = PlayState::playerStrums = PlayState::cpuStrums = nullptr;
        PlayState::SONG = nullptr;
        PlayState::rep = nullptr;
        PlayState::loadRep = false;
        PlayState::curStage.clear();
        PlayStateChangeables::botPlay = false;
        resetConductor();
        zazovu::FlxG::save = nullptr;
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        std::filesystem::remove_all(root);
    }

    void setSaved(const std::string& name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }

    // A live note of the player (or the opponent) on a lane, with its flags brought up to the
    // song clock as its own update would.
    rt::Ref<Note> liveNote(double time, rt::Int lane, bool player = true, bool sustain = false, rt::Int type = 0) {
        auto note = rt::make<Note>(time, lane, nullptr, sustain, type);
        note->mustPress = player;
        play->notes->add(note);
        note->update(0);
        return note;
    }
    void at(double position) {
        Conductor::songPosition = position;
        play->notes->forEachAlive([](const rt::Ref<Note>& n) { n->update(0); });
    }
    bool isLive(const rt::Ref<Note>& note) {
        for (auto& member : *play->notes->members)
            if (member == note) return true;
        return false;
    }
};

}  // namespace playhit
