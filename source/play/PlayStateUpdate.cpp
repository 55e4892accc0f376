// The play screen's frame update: video end, script bridge, notes per second, the score line,
// pausing, the chart editor key, the health icons, the song clock, the camera target, the
// per-song events, death, note spawning and the per-note loop, then the held-key handling.
#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxSubState.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/log/Trace.h"
#include "runtime/Failure.h"
#include "runtime/Num.h"
#include "runtime/Utf8.h"
#include "source/app/DiscordClient.h"
#include "source/app/SaveData.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/characters/HealthIcon.h"
#include "source/controls/Controls.h"
#include "source/controls/PlayerSettings.h"
#include "source/play/Note.h"
#include "source/play/PlayState.h"
#include "source/play/PlayStateCommon.h"
#include "source/script/ModchartState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Ratings.h"
#include "source/song/Song.h"
#include "source/util/HelperFunctions.h"
#include "source/video/GlobalVideo.h"

using playstate::animName;
using playstate::hookable;
using playstate::kSing;
using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::input::keyboard::FlxKey;

namespace {

bool animIs(FlxSprite& sprite, const char* name) {
    if (!sprite.animation) return false;
    auto anim = sprite.animation->get_curAnim();
    return anim && anim->name && *anim->name == name;
}

// A character's animation of a step event, forced from its start once and then left to run: a
// restart on every frame of the step would hold it on its first picture for the whole step.
void playForStep(Character* who, const char* anim) {
    if (who && who->currentAnimationName() != anim) who->playAnim(anim, true);
}

// The member of a receptor group on the lane, or null.
FlxSprite* laneReceptor(const rt::Ref<PlayState::SpriteGroup>& group, rt::Int lane) {
    if (!group || !group->members || lane < 0 || lane >= group->length) return nullptr;
    return (*group->members)[static_cast<size_t>(lane)].get();
}

bool justPressed(rt::Int key) { return FlxG::keys && FlxG::keys->justPressed && FlxG::keys->justPressed->check(key); }

// Opens a sub-state made by name with the player's screen position; does nothing when the
// class is not in the game.
void openAtPlayer(PlayState& play, const char* className) {
    auto* info = rt::ClassInfo::byName(className);
    if (!info || !PlayState::boyfriend) return;
    auto at = PlayState::boyfriend->getScreenPosition();
    auto made = rt::cast<zazovu::FlxSubState>(info->create({rt::Dynamic(at->x), rt::Dynamic(at->y)}));
    if (made) play.openSubState(made);
}

}  // namespace

void PlayState::openChartEditor() {
    // The editor is found by name, so the play screen builds without it. Only once it is made
    // does the screen let go of its keys, its video and its script: without an editor the song
    // plays on as before.
    rt::Ref<zazovu::FlxState> editor;
    if (auto* info = rt::ClassInfo::byName(chartEditorClass)) {
        try {
            editor = rt::cast<zazovu::FlxState>(info->create());
        } catch (const rt::Failure& failure) {
            platform::log::trace("cannot open the chart editor: " + failure.value().toString());
            return;
        }
    }
    if (!editor) {
        platform::log::trace("cannot open the chart editor: there is no " + chartEditorClass);
        return;
    }
    if (useVideo) {
        GlobalVideo::callCurrent("stop");
        if (videoSprite) removeObject(videoSprite);
        removeFocusHandlers();
        removedVideo = true;
    }
    FlxG::switchState(editor);
    listenForKeys(false);
    if (luaModchart) {
        luaModchart->die();
        luaModchart = nullptr;
    }
}

void PlayState::update(rt::Float elapsed) {
    perfectMode = false;
    removeFinishedVideo();
    if (screenShake && FlxG::camera) FlxG::camera->shake(0.005, 0.1);
    if (executeModchart && hookable() && songStarted) runScriptFrame(elapsed);
    countNotesPerSecond();

    if (justPressed(FlxKey::NINE) && iconP1 && iconP1->animation) {
        if (animIs(*iconP1, "bf-old"))
            iconP1->animation->play(SONG ? std::optional<std::string>(SONG->player1) : std::nullopt);
        else
            iconP1->animation->play(std::string("bf-old"));
    }

    if (curStage == "philly" && trainMoving && !PlayStateChangeables::Optimize) {
        trainFrameTiming += elapsed;
        if (trainFrameTiming >= 1.0 / 24.0) {
            updateTrainPos();
            trainFrameTiming = 0;
        }
    }

    MusicBeatState::update(elapsed);
    advancePopUps(elapsed);
    popUpsAdvanced_ = true;

    updateScoreLine();
    pauseOnKey();
    if (justPressed(FlxKey::CONTROL)) openChartEditor();
    updateHealthIcons();
    advanceSongClock();
    followTurns();

    if (camZooming) {
        if (FlxG::camera) FlxG::camera->set_zoom(defaultCamZoom + (FlxG::camera->zoom - defaultCamZoom) * 0.95);
        if (camHUD) camHUD->set_zoom(1 + (camHUD->zoom - 1) * 0.95);
    }

    songEvents();

    const bool resetPressed = SaveData::flag("resetButton") && justPressed(FlxKey::R);
    if (health <= 0) gameOver();
    if (resetPressed) gameOver();

    updateNotes();

    if (cpuStrums)
        cpuStrums->forEach([](const rt::Ref<FlxSprite>& receptor) {
            if (!receptor->animation) return;
            auto anim = receptor->animation->get_curAnim();
            if (anim && anim->finished) {
                receptor->animation->play(std::string("static"));
                receptor->centerOffsets();
            }
        });

    if (!inCutscene) keyShit();

    // A song whose instrumental ended early ends once its last note has been judged.
    if (instrumentalEnded_ && !endingSong && !notesRemain()) endSong();
}

void PlayState::removeFinishedVideo() {
    // A background video that has played to its end leaves the stage, and with it the window's
    // focus handlers it brought.
    if (!useVideo || stopUpdate || removedVideo) return;
    if (GlobalVideo::get() && GlobalVideo::readCurrent("ended").asBool()) {
        if (videoSprite) removeObject(videoSprite);
        removeFocusHandlers();
        removedVideo = true;
    }
}

void PlayState::runScriptFrame(rt::Float elapsed) {
    luaModchart->setVar("songPos", Conductor::songPosition);
    luaModchart->setVar("hudZoom", camHUD ? camHUD->zoom : 1.0);
    luaModchart->setVar("cameraZoom", FlxG::camera ? FlxG::camera->zoom : 1.0);
    const rt::Dynamic frameTime[] = {elapsed};
    luaModchart->executeHook("update", frameTime);
    for (auto& wiggle : *luaWiggles) {
        platform::log::trace("wiggle le gaming");
        wiggle->update(elapsed);
    }
    rt::Dynamic angle = luaModchart->getVar("cameraAngle", "float");
    rt::Dynamic hudAngle = luaModchart->getVar("camHudAngle", "float");
    if (FlxG::camera && angle.isNumber()) {
        FlxG::camera->set_angle(angle.asFloat());
        coverWindowWhenTurned();
    }
    if (camHUD && hudAngle.isNumber()) camHUD->set_angle(hudAngle.asFloat());
    const bool onlyStrums = luaModchart->getVar("showOnlyStrums", "bool").asBool();
    for (FlxSprite* hud : {static_cast<FlxSprite*>(healthBarBG.get()), static_cast<FlxSprite*>(veskEngineWatermark.get()),
                           static_cast<FlxSprite*>(healthBar.get()), static_cast<FlxSprite*>(iconP1.get()),
                           static_cast<FlxSprite*>(iconP2.get()), static_cast<FlxSprite*>(scoreTxt.get())})
        if (hud) hud->set_visible(!onlyStrums);
    const bool line1 = luaModchart->getVar("strumLine1Visible", "bool").asBool();
    const bool line2 = luaModchart->getVar("strumLine2Visible", "bool").asBool();
    for (rt::Int i = 0; i < 4; ++i) {
        if (strumLineNotes && i < strumLineNotes->length && (*strumLineNotes->members)[static_cast<size_t>(i)])
            (*strumLineNotes->members)[static_cast<size_t>(i)]->set_visible(line1);
        if (playerStrums && i < playerStrums->length && (*playerStrums->members)[static_cast<size_t>(i)])
            (*playerStrums->members)[static_cast<size_t>(i)]->set_visible(line2);
    }
}

void PlayState::countNotesPerSecond() {
    // Drop hits older than a second, oldest first.
    const rt::Float now = static_cast<rt::Float>(platform::Lib::getTimer());
    while (!notesHitArray->empty()) {
        const rt::Dynamic& oldest = notesHitArray->back();
        if (!oldest.isNumber() || now - oldest.asFloat() <= 1000) break;
        notesHitArray->pop_back();
    }
    nps = static_cast<rt::Int>(notesHitArray->size());
    maxNPS = std::max(maxNPS, nps);
}

void PlayState::updateScoreLine() {
    if (!scoreTxt) return;
    // The line is rebuilt only when a value it shows has changed.
    const ScoreLineInputs inputs{songScore, songScoreDef, nps, maxNPS, accuracy, misses, PlayStateChangeables::botPlay && !loadRep};
    if (!(inputs == lastScoreInputs_) || scoreTxt->text.empty()) {
        lastScoreInputs_ = inputs;
        if (scoreLine_.capacity() < 256) scoreLine_.reserve(256);
        Ratings::writeRanking(scoreLine_, songScore, songScoreDef, nps, maxNPS, accuracy);
        scoreTxt->set_text(scoreLine_);
    }
    scoreTxt->set_x(originalX - (static_cast<rt::Float>(rt::utf8::length(scoreTxt->text)) * scoreTxt->frameHeight) / 2 + 335);
}

void PlayState::pauseOnKey() {
    auto controls = PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
    if (!controls || !controls->get_PAUSE() || !startedCountdown || !canPause) return;
    persistentUpdate = false;
    persistentDraw = true;
    paused = true;
    if (FlxG::random && FlxG::random->bool_(0.1)) {
        platform::log::trace("GITAROO MAN EASTER EGG");
        if (auto* info = rt::ClassInfo::byName("GitarooPause"))
            if (auto next = rt::cast<zazovu::FlxState>(info->create())) FlxG::switchState(next);
    } else {
        openAtPlayer(*this, "PauseSubState");
    }
}

void PlayState::updateHealthIcons() {
    if (!healthBar) {
        if (health > 2) health = 2;
        return;
    }
    for (FlxSprite* icon : {static_cast<FlxSprite*>(iconP1.get()), static_cast<FlxSprite*>(iconP2.get())}) {
        if (!icon) continue;
        icon->setGraphicSize(rt::num::toInt(150 + (icon->get_width() - 150) * 0.5));
        icon->updateHitbox();
    }
    const rt::Float percent = healthBar->get_percent();
    const rt::Float f = (100 - percent) / 100;
    if (iconP1) iconP1->set_x(healthBar->x + healthBar->get_width() * f - 26);
    if (iconP2) iconP2->set_x(healthBar->x + healthBar->get_width() * f - (iconP2->get_width() - 26));
    if (health > 2) health = 2;
    if (iconP1 && iconP1->animation && iconP1->animation->get_curAnim())
        iconP1->animation->get_curAnim()->set_curFrame(percent < 20 ? 1 : 0);
    if (iconP2 && iconP2->animation && iconP2->animation->get_curAnim())
        iconP2->animation->get_curAnim()->set_curFrame(percent > 80 ? 1 : 0);
}

void PlayState::advanceSongClock() {
    if (startingSong) {
        if (startedCountdown) {
            Conductor::songPosition += FlxG::elapsed * 1000;
            if (Conductor::songPosition >= 0) startSong();
        }
        return;
    }
    Conductor::songPosition += FlxG::elapsed * 1000;
    songPositionBar = Conductor::songPosition;
    if (paused) return;
    const rt::Int ticks = FlxG::game ? FlxG::game->ticks : 0;
    songTime += ticks - previousFrameTime;
    previousFrameTime = ticks;
    if (Conductor::lastSongPos != Conductor::songPosition) {
        songTime = (songTime + Conductor::songPosition) / 2;
        Conductor::lastSongPos = Conductor::songPosition;
    }
}

void PlayState::updateNotes() {
    // The next note of the chart comes into play once it is near enough.
    if (!unspawnNotes->empty() && unspawnNotes->front()->strumTime - Conductor::songPosition < playstate::kNoteSpawnAhead) {
        auto next = unspawnNotes->front();
        if (notes) notes->add(next);
        unspawnNotes->erase(unspawnNotes->begin());
    }
    if (!generatedMusic || !notes) return;
    // The loop removes notes as it goes: it walks a copy of this frame's live notes.
    frameNotes_.clear();
    for (rt::Int i = 0; i < notes->length; ++i)
        if (const auto& note = (*notes->members)[static_cast<size_t>(i)]; note && note->exists && note->alive) frameNotes_.push_back(note);
    for (auto& note : frameNotes_)
        if (note->exists && note->alive) updateLiveNote(note);
    frameNotes_.clear();
}

void PlayState::coverWindowWhenTurned() {
    // A camera's picture is cut to its own rectangle, which turns with it: a window-sized camera
    // turned leaves the window's corners empty. The size whose turned rectangle holds the window
    // is taken for a whole degree more than the angle, so that a slow lean grows the camera a
    // few times, not every frame; it never shrinks.
    auto& camera = FlxG::camera;
    if (!camera || camera->angle == 0 || !std::isfinite(camera->angle)) return;
    constexpr double degree = 3.14159265358979323846 / 180;
    const double turn = std::fmod(std::fabs(camera->angle), 180.0);
    const double folded = std::min(90.0, (turn > 90 ? 180 - turn : turn) + 1) * degree;
    const double W = FlxG::width, H = FlxG::height;
    const rt::Int width = rt::Int(std::ceil(W * std::cos(folded) + H * std::sin(folded)));
    const rt::Int height = rt::Int(std::ceil(W * std::sin(folded) + H * std::cos(folded)));
    if (width <= camera->width && height <= camera->height) return;
    const rt::Int grownWidth = std::max(width, camera->width), grownHeight = std::max(height, camera->height);
    // The view stays where it was: the camera moves left and up by half its growth, and its
    // scroll with it, and it follows the same point at its new middle.
    const double left = (grownWidth - camera->width) / 2.0, up = (grownHeight - camera->height) / 2.0;
    camera->setSize(grownWidth, grownHeight);
    camera->setPosition(camera->x - left, camera->y - up);
    camera->scroll->set(camera->scroll->x - left, camera->scroll->y - up);
    if (camera->target) camera->follow(camera->target, camera->style, camera->followLerp);
}

void PlayState::followTurns() {
    if (!generatedMusic || !SONG || !camFollow) return;
    const rt::Int sectionIndex = curStep / 16;
    if (sectionIndex < 0 || static_cast<size_t>(sectionIndex) >= SONG->notes.size()) return;
    const auto& section = SONG->notes[static_cast<size_t>(sectionIndex)];

    if (allowedToHeadbang && gf && (animIs(*gf, "danceLeft") || animIs(*gf, "danceRight") || animIs(*gf, "idle"))) {
        const rt::Int b = curBeat;
        bool active = false, cheer = false;
        if (curSong == "Bopeebo")
            active = b > 5 && b < 130, cheer = b % 8 == 7;
        else if (curSong == "Blammed")
            active = b > 30 && b < 190 && (b < 90 || b > 128), cheer = b % 4 == 2;
        else if (curSong == "Cocoa")
            active = b < 170 && (b < 65 || (b > 130 && b < 145)), cheer = b % 16 == 15;
        else if (curSong == "Eggnog")
            active = b > 10 && b < 220 && b != 111, cheer = b % 8 == 7;
        else if (curSong == "Philly Nice")
            active = b < 250 && b != 184 && b != 216, cheer = b % 16 == 8;
        if (active) {
            if (cheer && !triggeredAlready) {
                gf->playAnim("cheer");
                triggeredAlready = true;
            } else if (!cheer) {
                triggeredAlready = false;
            }
        }
    }

    if (luaModchart) luaModchart->setVar("mustHit", section->mustHitSection);
    auto offsets = [&](rt::Float& ox, rt::Float& oy) {
        ox = oy = 0;
        if (!luaModchart) return;
        rt::Dynamic x = luaModchart->getVar("followXOffset", "float"), y = luaModchart->getVar("followYOffset", "float");
        ox = x.isNumber() ? std::trunc(x.asFloat()) : 0;
        oy = y.isNumber() ? std::trunc(y.asFloat()) : 0;
    };
    if (dad && !section->mustHitSection) {
        auto mid = dad->getMidpoint(followPoint_);
        followPoint_ = mid;
        if (camFollow->x != mid->x + 150) {
            rt::Float ox, oy;
            offsets(ox, oy);
            camFollow->setPosition(mid->x + 150 + ox, mid->y - 100 + oy);
            if (luaModchart) luaModchart->executeHook("playerTwoTurn", {});
            const std::string& who = dad->curCharacter;
            if (who == "wendo" || who == "mom")
                camFollow->set_y(mid->y);
            else if (who == "senpai" || who == "senpai-angry")
                camFollow->set_y(mid->y - 430), camFollow->set_x(mid->x - 100);
            else if (who == "unknownfile-alt")
                camFollow->setPosition(mid->x - 800 + ox, mid->y + oy);
            if (who == "mom" && vocals) vocals->set_volume(1);
        }
    }
    if (boyfriend && section->mustHitSection) {
        auto mid = boyfriend->getMidpoint(followPoint_);
        followPoint_ = mid;
        if (camFollow->x != mid->x - 100) {
            rt::Float ox, oy;
            offsets(ox, oy);
            camFollow->setPosition(mid->x - 100 + ox, mid->y - 100 + oy);
            if (luaModchart) luaModchart->executeHook("playerOneTurn", {});
            if (curStage == "limo")
                camFollow->set_x(mid->x - 300);
            else if (curStage == "mall")
                camFollow->set_y(mid->y - 200);
            else if (curStage == "school" || curStage == "schoolEvil")
                camFollow->set_x(mid->x - 200), camFollow->set_y(mid->y - 200);
            else if (curStage == "unknownfile")
                camFollow->setPosition(mid->x - 700 + ox, mid->y - 300 + oy);
        }
    }
}

// The per-song events, tested on every frame against the beat and the step, so an event keyed
// to a step runs on every frame of that step. Each action is safe to run again: the settings
// are set to the same values, the swaps and the glitch apply once per step (each method keeps
// to that itself), and an animation, once started, is left to run (below).
void PlayState::songEvents() {
    const rt::Int beat = curBeat, step = curStep;
    if (curSong == "Fresh") {
        if (beat == 16)
            camZooming = true, gfSpeed = 2;
        else if (beat == 48 || beat == 112)
            gfSpeed = 1;
        else if (beat == 80)
            gfSpeed = 2;
    } else if (curSong == "Bopeebo") {
        if ((beat == 128 || beat == 129 || beat == 130) && vocals) vocals->set_volume(0);
    } else if (curSong == "Zodave") {
        if (step == 97)
            playForStep(dad.get(), "math");
        else if (step == 632)
            playForStep(dad.get(), "good");
    } else if (curSong == "Lesson") {
        if (step == 1005)
            playForStep(boyfriend.get(), "hey");
        else if (step == 1152)
            wendomad("wendo");
    } else if (curSong == "Dismissal") {
        if (step == 380 || step == 956 || step == 1084 || step == 1212) glitchyWoh();
    } else if (curSong == "Piracy") {
        if (step == 1024 || step == 1664)
            teleportShit();
        else if (step == 1280 || step == 1904)
            teleportBack();
    }
}

void PlayState::gameOver() {
    if (boyfriend) boyfriend->stunned = true;
    persistentUpdate = false;
    persistentDraw = false;
    paused = true;
    if (vocals) vocals->stop();
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    openAtPlayer(*this, "GameOverSubstate");
    DiscordClient::changePresence(
        "GAME OVER -- " + (SONG ? SONG->song : std::string()) + " (" + storyDifficultyText + ") " + Ratings::GenerateLetterRank(accuracy),
        "\nAcc: " + rt::num::format(HelperFunctions::truncateFloat(accuracy, 2)) + "% | Score: " + rt::num::format(songScore) +
            " | Misses: " + rt::num::format(misses),
        iconRPC);
}

void PlayState::updateLiveNote(const rt::Ref<Note>& noteRef) {
    Note& note = *noteRef;
    if (note.tooLate) {
        note.set_active(false);
        note.set_visible(false);
    } else {
        note.set_visible(true);
        note.set_active(true);
    }
    const rt::Int lane = static_cast<rt::Int>(std::floor(std::abs(static_cast<rt::Float>(note.noteData))));
    if (!note.modifiedByLua) scrollNote(note, lane);
    if (!note.mustPress && note.wasGoodHit) {
        opponentSings(noteRef, lane);
        return;
    }
    followReceptor(note, lane);
    if (note.mustPress && note.tooLate) passLateNote(noteRef);
}

void PlayState::scrollNote(Note& note, rt::Int lane) {
    const bool down = PlayStateChangeables::useDownscroll;
    FlxSprite* receptor = laneReceptor(note.mustPress ? playerStrums : strumLineNotes, lane);
    const rt::Float speed = Note::scrollSpeed();
    auto distanceAt = [speed](rt::Float strumTime) { return Note::SCROLL_PIXELS_PER_MS * (Conductor::songPosition - strumTime) * speed; };
    const rt::Float distance = distanceAt(note.strumTime);
    const rt::Float receptorY = receptor ? receptor->y : 0;
    rt::Float y = down ? receptorY + distance : receptorY - distance;
    if (note.isSustainNote) {
        const std::string current = animName(note);
        const bool end = current.size() >= 3 && current.compare(current.size() - 3, 3, "end") == 0;
        if (down)
            y += end ? note.previous().get_height() : note.get_height() / 2;
        else
            y -= note.get_height() / 2;
        // The end cap stands at its own time unless that leaves a gap after the piece
        // before it (the cap reaches half of its own length towards it, and a step apart is
        // more than that at a high speed): then it overlaps that piece's end by two pixels,
        // which covers the smoothed edge rows of both.
        Note& before = note.previous();
        if (end && &before != &note && before.isSustainNote) {
            const rt::Float beforeAt = down ? receptorY + distanceAt(before.strumTime) : receptorY - distanceAt(before.strumTime);
            // Where the piece before ends: its top in downscroll, its bottom in upscroll.
            const rt::Float beforeEnd = beforeAt + before.get_height() / 2;
            constexpr rt::Float overlap = 2;
            if (down)
                y = std::max(y, beforeEnd + overlap - note.get_height());
            else
                y = std::min(y, beforeEnd - overlap);
        }
    }
    note.set_y(y);
    if (note.isSustainNote) clipTrailPiece(note, lane);
}

void PlayState::clipTrailPiece(Note& note, rt::Int lane) {
    const bool down = PlayStateChangeables::useDownscroll;
    const rt::Float line = (strumLine ? strumLine->y : 0) + Note::swagWidth / 2;
    FlxSprite* below = laneReceptor(strumLineNotes, lane);
    const rt::Float belowY = below ? below->y : 0;
    const bool eligible =
        PlayStateChangeables::botPlay || !note.mustPress || note.wasGoodHit || (note.previous().wasGoodHit && !note.canBeHit);
    if (!eligible) return;
    const rt::Float sy = note.scale.y();
    if (down && (PlayStateChangeables::botPlay || note.y - note.offset.y() * sy + note.get_height() >= line)) {
        clipNote(note, 0, 0, note.frameWidth * 2, note.frameHeight * 2);
        auto& rect = *note.clipRect;
        rect.height = (belowY + Note::swagWidth / 2 - note.y) / sy;
        rect.y = note.frameHeight - rect.height;
        note.set_clipRect(note.clipRect);
    } else if (!down && (PlayStateChangeables::botPlay || note.y + note.offset.y() * sy <= line)) {
        clipNote(note, 0, 0, note.get_width() / note.scale.x(), note.get_height() / sy);
        auto& rect = *note.clipRect;
        rect.y = (belowY + Note::swagWidth / 2 - note.y) / sy;
        rect.height -= rect.y;
        note.set_clipRect(note.clipRect);
    }
}

void PlayState::opponentSings(const rt::Ref<Note>& noteRef, rt::Int lane) {
    Note& note = *noteRef;
    if (!SONG || SONG->song != "Tutorial") camZooming = true;
    const char* suffix = "";
    const rt::Int sectionIndex = curStep / 16;
    if (SONG && sectionIndex >= 0 && static_cast<size_t>(sectionIndex) < SONG->notes.size() &&
        SONG->notes[static_cast<size_t>(sectionIndex)]->altAnim)
        suffix = "-alt";
    if (dad && note.noteData >= 0 && note.noteData < 4) dad->playAnim(std::string(kSing[note.noteData]) + suffix, true);
    if (dad && dad->curCharacter == "dad" && note.isSustainNote && FlxG::camera) FlxG::camera->shake(0.025, 0.025);
    if (cpuStrums) {
        cpuStrums->forEach([&](const rt::Ref<FlxSprite>& receptor) {
            if (receptor->ID == lane && receptor->animation) receptor->animation->play(std::string("confirm"), true);
        });
        cpuStrums->forEach([](const rt::Ref<FlxSprite>& receptor) {
            receptor->centerOffsets();
            if (animName(*receptor) == "confirm" && curStage.rfind("school", 0) != 0) {
                receptor->offset.storeX(receptor->offset.x() - 13);
                receptor->offset.storeY(receptor->offset.y() - 13);
            }
        });
    }
    if (hookable()) {
        const rt::Dynamic sung[] = {rt::Dynamic(lane), Conductor::songPosition};
        luaModchart->executeHook("playerTwoSing", sung);
    }
    if (dad) dad->holdTimer = 0;
    if (SONG && SONG->needsVoices && vocals) vocals->set_volume(1);
    note.set_active(false);
    note.kill();
    if (notes) notes->remove(noteRef, true);
    note.destroy();
}

void PlayState::followReceptor(Note& note, rt::Int lane) {
    if (!note.modifiedByLua) {
        FlxSprite* source =
            note.mustPress ? laneReceptor(playerStrums, lane) : (!note.wasGoodHit ? laneReceptor(strumLineNotes, lane) : nullptr);
        if (source) {
            note.set_visible(source->visible);
            note.set_x(source->x);
            if (!note.isSustainNote) note.set_angle(source->angle);
            note.set_alpha(source->alpha);
        }
        // The trail piece stands centred on its receptor.
        if (note.isSustainNote) note.set_x(note.x + note.get_width() / 2 + 17);
    } else if (note.isSustainNote && note.x != note.loopPlacedX) {
        // A script owns the piece's place: the centring offset goes onto each x the script
        // gives, once, so a piece the script leaves alone does not creep across the screen.
        note.set_x(note.x + note.get_width() / 2 + 17);
        note.loopPlacedX = note.x;
    }
}

void PlayState::passLateNote(const rt::Ref<Note>& noteRef) {
    Note& note = *noteRef;
    if (note.isSustainNote && note.wasGoodHit) {
        note.kill();
        if (notes) notes->remove(noteRef, true);
    } else {
        if (note.noteType == 0 || note.noteType == 1) {
            health -= 0.075;
            if (vocals) vocals->set_volume(0);
            if (theFunne) noteMiss(note.noteData, noteRef);
        }
    }
    note.set_visible(false);
    note.kill();
    if (notes) notes->remove(noteRef, true);
}

void PlayState::clipNote(Note& note, rt::Float x, rt::Float y, rt::Float width, rt::Float height) {
    if (!note.clipRect)
        note.clipRect = zazovu::math::FlxRect::get(x, y, width, height);
    else
        note.clipRect->set(x, y, width, height);
}
