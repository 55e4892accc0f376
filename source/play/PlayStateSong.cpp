#include "source/play/PlayState.h"

#include <cctype>
#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxAxes.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "platform/sound/Sound.h"
#include "runtime/Num.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/characters/DialogueBox.h"
#include "source/play/Note.h"
#include "source/script/ModchartState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"
#include "source/video/GlobalVideo.h"

using zazovu::FlxG;
using zazovu::FlxSprite;

void PlayState::schoolIntro(rt::Ref<DialogueBox> dialogueBox) {
    auto black = rt::make<FlxSprite>(-100.0, -100.0);
    black->makeGraphic(FlxG::width * 2, FlxG::height * 2, rt::Int(0xFF000000u));
    black->scrollFactor.assign(0, 0);
    add(black);

    auto red = rt::make<FlxSprite>(-100.0, -100.0);
    red->makeGraphic(FlxG::width * 2, FlxG::height * 2, rt::Int(0xFFFF1B31u));
    red->scrollFactor.assign(0, 0);

    auto senpaiEvil = rt::make<FlxSprite>();
    senpaiEvil->set_frames(Paths::getSparrowAtlas("weeb/senpaiCrazy"));
    senpaiEvil->animation->addByPrefix("idle", "Senpai Pre Explosion", 24, false);
    senpaiEvil->setGraphicSize(rt::Int(senpaiEvil->width * 6));
    senpaiEvil->scrollFactor.assign(0, 0);
    senpaiEvil->updateHitbox();
    senpaiEvil->screenCenter();

    std::string name = SONG ? Song::folderKey(SONG->song) : std::string();
    if (name == "roses" || name == "thorns") {
        remove(black);
        if (name == "thorns") add(red);
    }

    startSchoolIntroFade(SchoolIntroSprites{black, red, senpaiEvil, dialogueBox});
}

void PlayState::startCountdown() {
    inCutscene = false;
    generateStaticArrows(0);
    generateStaticArrows(1);

    std::string songLowercase = SONG ? Song::folderKey(SONG->song) : std::string();
    if (executeModchart) {
        luaModchart = ModchartState::createModchartState();
        luaModchart->executeState("start", std::make_shared<rt::Array>(rt::Array{songLowercase}));
    }

    talking = false;
    startedCountdown = true;
    Conductor::songPosition = -(Conductor::crochet * 5);

    countdownTicks = 0;
    rt::WeakRef<PlayState> weak = self<PlayState>();
    startTimer = rt::make<zazovu::util::FlxTimer>();
    startTimer->start(
        Conductor::crochet / 1000,
        [weak](rt::Ref<zazovu::util::FlxTimer>) {
            auto play = weak.lock();
            if (!play) return;
            play->countdownTick(play->countdownTicks);
            ++play->countdownTicks;
        },
        5);
}

void PlayState::startSong() {
    startingSong = false;
    songStarted = true;
    previousFrameTime = FlxG::game ? FlxG::game->ticks : 0;
    lastReportedPlayheadPosition = 0;

    if (!paused) FlxG::sound->playMusic(Paths::inst(SONG->song), 1, false);
    auto& music = FlxG::sound->music;
    if (music) {
        rt::WeakRef<PlayState> weak = self<PlayState>();
        music->onComplete = [weak] {
            if (auto play = weak.lock()) play->musicCompleted();
        };
    }
    if (vocals) vocals->play();
    songLength = music ? music->get_length() : 0;
    // An instrumental that is missing or cannot be decoded (the reason reported where it was
    // read) plays as one that ends at once, or the song would wait on it for ever.
    if (music && !paused && !music->get_playing())
        playOnWithoutInstrumental(platform::assets::Assets::exists(Paths::inst(SONG->song)) ? "cannot be played" : "is missing");
    // A frame of the song may draw more batches than any before it (pop-ups over the notes and
    // the stage): as many as the chart's busiest frame can draw are made now, and a batch that
    // fills its room goes on in another, so that none is made or grows mid-song.
    zazovu::FlxCamera::prepareQuadBatches(batchesAtMost_, quadsInABatch_);
    zazovu::FlxCamera::prepareCanvasCommands(batchesAtMost_);
    zazovu::FlxCamera::fixQuadRoom(true);

    if (SaveData::flag("songPosition")) {
        remove(songPosBG);
        remove(songPosBar);
        remove(songName);

        const bool down = PlayStateChangeables::useDownscroll;
        songPosBG = rt::make<FlxSprite>(0.0, 10.0);
        songPosBG->loadGraphic(Paths::image("healthBar"));
        if (down) songPosBG->set_y(FlxG::height * 0.9 + 45);
        songPosBG->screenCenter(zazovu::util::FlxAxes::X);
        songPosBG->scrollFactor.assign(0, 0);
        add(songPosBG);

        songPosBar = rt::make<zazovu::ui::FlxBar>(songPosBG->x + 4, songPosBG->y + 4, zazovu::ui::FlxBarFillDirection::LEFT_TO_RIGHT,
                                                  rt::Int(songPosBG->width - 8), rt::Int(songPosBG->height - 8), self<PlayState>(),
                                                  "songPositionBar", 0, songPositionEnd());
        songPosBar->set_numDivisions(1000);
        songPosBar->scrollFactor.assign(0, 0);
        songPosBar->createFilledBar(rt::Int(0xFF808080u), rt::Int(0xFF00FF00u));
        add(songPosBar);

        const std::string& title = SONG->song;
        auto text =
            rt::make<zazovu::text::FlxText>(songPosBG->x + songPosBG->width / 2 - 5.0 * double(title.size()), songPosBG->y, 0.0, title, 16);
        if (down) text->set_y(text->y - 3);
        text->setFormat(Paths::font("comic.ttf"), 16, rt::Int(0xFFFFFFFFu), std::string("right"), zazovu::text::FlxTextBorderStyle::OUTLINE,
                        rt::Int(0xFF000000u));
        text->scrollFactor.assign(0, 0);
        add(text);

        auto hud = rt::newList<rt::Ref<zazovu::FlxCamera>>({camHUD});
        songPosBG->set_cameras(hud);
        songPosBar->set_cameras(hud);
        text->set_cameras(hud);
    }

    allowedToHeadbang =
        curSong == "Blammed" || curSong == "Bopeebo" || curSong == "Cocoa" || curSong == "Eggnog" || curSong == "Philly Nice";

    if (useVideo) GlobalVideo::callCurrent("resume");

    updatePresence();
}

void PlayState::musicCompleted() {
    if (endingSong) return;
    // An instrumental cut shorter than its chart would end the song before it was played and
    // save a score for it: the song then plays on without its music until its last note is
    // judged (update), and ends there.
    if (notesRemain()) {
        rt::Ref<zazovu::system::FlxSound> music = FlxG::sound ? FlxG::sound->music : nullptr;
        std::string damage = music && music->_sound ? music->_sound->damage() : std::string();
        if (damage.empty()) damage = "it holds " + rt::num::format(songLength) + " ms of sound";
        playOnWithoutInstrumental("ended at " + rt::num::format(std::round(Conductor::songPosition)) + " ms, before its chart: " + damage);
        return;
    }
    endSong();
}

void PlayState::playOnWithoutInstrumental(const std::string& what) {
    if (!instrumentalEnded_) {
        std::string song = SONG ? SONG->song : std::string();
        platform::log::trace("The instrumental of " + song + " (" + Paths::inst(song) + ") " + what +
                             "; the song plays on to its last note");
    }
    instrumentalEnded_ = true;
}

rt::Float PlayState::songPositionEnd() const {
    // The bar runs to a second before the song's end: its music's, or its last note's where the
    // music ends sooner (cut, missing or broken, the song plays on to it). A bar needs a range:
    // a song under a second long gets one of a millisecond rather than no bar and a failure.
    rt::Float end = songLength;
    auto later = [&end](const rt::Ref<Note>& note) {
        if (note) end = std::max(end, note->strumTime + note->sustainLength);
    };
    if (unspawnNotes)
        for (const auto& note : *unspawnNotes) later(note);
    if (notes && notes->members)
        for (const auto& note : *notes->members) later(note);
    return std::max<rt::Float>(end - 1000, 1);
}

bool PlayState::notesRemain() {
    if (!unspawnNotes->empty()) return true;
    return notes && notes->countLiving() > 0;
}

void PlayState::resyncVocals() {
    // Once the song has ended, its music stays where it stopped.
    if (!resyncingVocals || endingSong) return;
    // An instrumental that ended before its chart is not started again: the clock goes on alone.
    rt::Ref<zazovu::system::FlxSound> music = FlxG::sound && !instrumentalEnded_ ? FlxG::sound->music : nullptr;
    if (vocals) vocals->pause();
    if (music) {
        music->play();
        // A music that does not play (its sound could not be loaded) holds its time at 0: the
        // clock would be pulled back to it at every step and the song would never move on.
        if (music->get_playing()) Conductor::songPosition = music->get_time();
    }
    if (vocals) {
        vocals->set_time(Conductor::songPosition);
        vocals->play();
    }
    updatePresence();
}
