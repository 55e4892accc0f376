// The play screen's reactions to steps and beats, and the stage and song events: the passing
// train and car, the lightning, the camera zoom-in, the side swap, the opponent swap, the
// glitch and the fake crash.
#include "source/play/PlayState.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/screengrab/FlxScreenGrab.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxSort.h"
#include "platform/display/Bitmap.h"
#include "platform/log/Trace.h"
#include "platform/presence/PresenceClient.h"
#include "runtime/Text.h"
#include "source/app/DiscordClient.h"
#include "source/app/LoadingState.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/characters/BackgroundDancer.h"
#include "source/characters/BackgroundGirls.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/characters/HealthIcon.h"
#include "source/play/Note.h"
#include "source/play/PlayStateCommon.h"
#include "source/script/ModchartState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Ratings.h"
#include "source/song/Song.h"
#include "source/util/HelperFunctions.h"

namespace {

using zazovu::FlxG;
using zazovu::FlxSprite;

using playstate::distractions;

using platform::log::trace;

// The passing car's speed is drawn per drive in pixels per frame of the game's own rate, so it
// crosses the stage in the same time whatever the frame time of the beat that started it.
constexpr double FAST_CAR_FRAMES_PER_SECOND = 120;

// Only x goes into the record, so the slide leaves the sprite's y and its other properties alone.
// The duration is in seconds.
void tweenX(const rt::Ref<FlxSprite>& sprite, double x, double duration) {
    auto values = rt::Dynamic::record();
    values.rec()->set("x", x);
    zazovu::tweens::FlxTween::tween(rt::Dynamic(sprite), values, duration);
}

}  // namespace

// A name counts as fired from its first call until curStep differs from the remembered step. Calls
// on three frames of step 400 give true, false, false; the first call on step 401 clears the set
// and gives true again. A jump back to an earlier step clears it too, so a replayed step can fire
// its events again.
bool PlayState::firstCallThisStep(const std::string& event) {
    if (stepEventsStep_ != curStep) {
        stepEventsStep_ = curStep;
        stepEventsFired_.clear();
    }
    return stepEventsFired_.insert(event).second;
}

// Callers use luaModchart unchecked after a true answer, so the pointer test has to stay part of
// this.
bool PlayState::scriptRuns() const { return executeModchart && luaModchart; }

void PlayState::stepHit() {
    MusicBeatState::stepHit();
    rt::Ref<zazovu::system::FlxSound> music = FlxG::sound ? FlxG::sound->music : nullptr;
    // Music and song position may lie 20 ms apart before a resync: 10,000 against 10,020 passes,
    // against 10,021 it does not. Once the instrumental has ended, the two are no longer compared.
    if (music && !instrumentalEnded_ && std::abs(music->get_time() - Conductor::songPosition) > 20) resyncVocals();
    if (scriptRuns()) {
        // Set before the hook runs, so a script that reads curStep inside stepHit sees the new
        // step.
        luaModchart->setVar("curStep", curStep);
        const rt::Dynamic step[] = {curStep};
        luaModchart->executeHook("stepHit", step);
    }
    // Must come before the presence call, which subtracts the song position from songLength to get
    // the time left.
    if (music) songLength = music->get_length();
    sendStepPresence();
}

// The two texts are rebuilt only when a value they show has changed, but they are sent on each
// call, because the remaining time moves on even when the texts do not.
void PlayState::sendStepPresence() {
    static const std::string noSong;
    const std::string& song = SONG ? SONG->song : noSong;
    auto& shown = stepPresence_;
    // A value added to the texts needs its own copy and comparison here, or the line would keep
    // showing the old one.
    if (!shown.built || shown.accuracy != accuracy || shown.score != songScore || shown.misses != misses ||
        shown.detailsText != detailsText || shown.song != song || shown.difficulty != storyDifficultyText) {
        shown.built = true;
        shown.accuracy = accuracy;
        shown.score = songScore;
        shown.misses = misses;
        shown.detailsText = detailsText;
        shown.song = song;
        shown.difficulty = storyDifficultyText;
        // Room for the longest line at the first build: the counts grow as the song plays.
        platform::presence::keepPresenceRoom(shown.details);
        shown.details.clear();
        shown.details.append(detailsText).append(" ").append(song).append(" (").append(storyDifficultyText).append(") ");
        shown.details.append(Ratings::GenerateLetterRank(accuracy));
        if (!shown.state) shown.state.emplace();
        platform::presence::keepPresenceRoom(shown.state);
        shown.state->clear();
        shown.state->append("Acc: ").append(rt::num::format(HelperFunctions::truncateFloat(accuracy, 2))).append("% | Score: ");
        shown.state->append(std::to_string(songScore)).append(" | Misses: ").append(std::to_string(misses));
    }
    DiscordClient::changePresence(shown.details, shown.state, iconRPC, true, songLength - Conductor::songPosition);
}

void PlayState::beatHit() {
    MusicBeatState::beatHit();
    // Ascending puts the smallest y first, descending the largest. Notes travel the opposite way
    // in downscroll, so flipping the direction keeps the group in the same order of time.
    if (generatedMusic && notes)
        notes->sort(&zazovu::util::FlxSort::byY<Note>,
                    PlayStateChangeables::useDownscroll ? zazovu::util::FlxSort::ASCENDING : zazovu::util::FlxSort::DESCENDING);
    if (scriptRuns()) {
        luaModchart->setVar("curBeat", curBeat);
        const rt::Dynamic beat[] = {curBeat};
        luaModchart->executeHook("beatHit", beat);
    }

    // The opponent here is gf, who sways left on odd beats and right on even ones. An animation
    // without an entry in animOffsets is skipped.
    if (curSong == "Tutorial" && dad && dad->curCharacter == "gf") {
        const char* anim = curBeat % 2 == 1 ? "danceLeft" : "danceRight";
        if (dad->animOffsets.count(anim)) dad->playAnim(anim);
    }

    // A section spans 16 steps, so step 37 gives index 2. Negative steps are kept out because the
    // cast to size_t would turn an index of -1 into a huge number; a step past the last section
    // changes nothing.
    if (SONG && curStep >= 0) {
        size_t index = size_t(curStep / 16);
        if (index < SONG->notes.size() && SONG->notes[index]) {
            const Section& section = *SONG->notes[index];
            // The tempo change comes before the wiggleShit update below, which is passed
            // Conductor::crochet.
            if (section.changeBPM) Conductor::changeBPM(section.bpm);
            if (section.mustHitSection && dad && dad->curCharacter != "gf") dad->dance();
        }
    }

    if (wiggleShit) wiggleShit->update(Conductor::crochet);

    if (SaveData::flag("camzoom")) {
        auto& game = FlxG::camera;
        std::string song = rt::text::lowerCase(curSong);
        // Beats 168 to 199 of this song zoom on each beat, and every fourth one also passes the
        // general test below. From 1.05, beat 168 goes to 1.065 and then 1.08, while the HUD gains
        // 0.06.
        if (song == "milf" && curBeat >= 168 && curBeat < 200 && camZooming && game->zoom < 1.35) {
            game->set_zoom(game->zoom + 0.015);
            if (camHUD) camHUD->set_zoom(camHUD->zoom + 0.03);
        }
        // The limit is tested before the add, so 1.34 still becomes 1.355. The HUD camera has no
        // limit of its own here and depends on the game camera's.
        if (camZooming && game->zoom < 1.35 && curBeat % 4 == 0) {
            game->set_zoom(game->zoom + 0.015);
            if (camHUD) camHUD->set_zoom(camHUD->zoom + 0.03);
        }
    }

    for (auto& icon : {iconP1, iconP2}) {
        if (!icon) continue;
        // The hitbox update that follows turns the new size into the icon's width, so an icon 150
        // wide becomes one of 180.
        icon->setGraphicSize(rt::num::toInt(icon->width + 30));
        icon->updateHitbox();
    }

    // A script may write any speed by name; one below 1 would make the dance test meaningless
    // (and 0 would divide by zero), so it counts as 1.
    rt::Int speed = gfSpeed >= 1 ? gfSpeed : 1;
    if (gf && curBeat % speed == 0) gf->dance();

    // A singing animation is left to run over the beat. The forced "hey" calls come after this
    // line, so they replace an idle started here.
    if (boyfriend && !boyfriend->currentAnimationName().starts_with("sing")) boyfriend->playAnim("idle");

    if (boyfriend && curBeat % 8 == 7 && curSong == "Bopeebo") boyfriend->playAnim("hey", true);

    // Only beats 31 and 47 pass: 15 is not above 16, and 63 is past the end.
    if (curBeat % 16 == 15 && SONG && SONG->song == "Tutorial" && dad && dad->curCharacter == "gf" && curBeat > 16 && curBeat < 48) {
        if (boyfriend) boyfriend->playAnim("hey", true);
        dad->playAnim("cheer", true);
    }

    beatStageProps();

    if (isHalloween) {
        // The 10 percent roll is made first, on each beat of this stage, so it uses up a random
        // draw even when a strike is too soon or distractions are off.
        bool strike = FlxG::random->bool_(10);
        if (strike && curBeat > lightningStrikeBeat + lightningOffset && distractions()) lightningStrikeShit();
    }
}

// The props are chosen by curStage, which the teleport events change during a song; a stage name
// not listed here does nothing.
void PlayState::beatStageProps() {
    if (curStage == "limo") {
        if (!distractions()) return;
        if (grpLimoDancers) grpLimoDancers->forEach([](rt::Ref<BackgroundDancer> dancer) { dancer->dance(); });
        if (FlxG::random->bool_(10) && fastCarCanDrive) fastCarDrive();
    } else if (curStage == "mall") {
        if (!distractions()) return;
        for (auto& crowd : {upperBoppers, bottomBoppers})
            if (crowd) crowd->animation->play(std::string("bop"), true);
        if (santa) santa->animation->play(std::string("idle"), true);
    } else if (curStage == "philly") {
        if (distractions()) {
            if (!trainMoving) trainCooldown += 1;
            // On every fourth beat all the lights go out and one drawn at random comes on. The
            // upper bound is length - 1 because int_ includes both ends. If the drawn slot is
            // null, no light shows until the next draw.
            if (curBeat % 4 == 0 && phillyCityLights) {
                phillyCityLights->forEach([](rt::Ref<FlxSprite> light) { light->set_visible(false); });
                curLight = FlxG::random->int_(0, phillyCityLights->length - 1);
                if (auto& light = (*phillyCityLights->members)[size_t(curLight)]) light->set_visible(true);
            }
        }
        // A train may start on beats 4, 12, 20 and so on, with a 30 percent chance. The count must
        // exceed 8 and restarts between -4 and 0, so 9 to 13 beats without a moving train are
        // counted before the next one.
        if (curBeat % 8 == 4) {
            bool start = FlxG::random->bool_(30);
            if (start && !trainMoving && trainCooldown > 8 && distractions()) {
                trainCooldown = FlxG::random->int_(-4, 0);
                trainStart();
            }
        }
    } else if (curStage == "school") {
        if (distractions() && bgGirls) bgGirls->dance();
    }
}

void PlayState::fastCarDrive() {
    if (!distractions() || !fastCar) return;
    const rt::Int which = FlxG::random->int_(0, 1);
    // Each of the two sounds is looked up on its first use and kept for later drives.
    if (carPassSounds_[which].isNull()) carPassSounds_[which] = rt::Dynamic(Paths::sound("carPass" + std::to_string(which)));
    FlxG::sound->play(carPassSounds_[which], 0.7);
    // A draw of 170 gives 61,200 pixels per second, and 220 gives 79,200.
    fastCar->velocity.storeX(FlxG::random->int_(170, 220) * FAST_CAR_FRAMES_PER_SECOND * 3);
    // Cleared as the drive starts, so the next beats cannot launch the car again while it is on
    // its way.
    fastCarCanDrive = false;
    using zazovu::util::FlxTimer;
    // The kept timer is restarted once it has run out; one still running (the car was reset by
    // other means) keeps running, and this drive gets a timer of its own.
    if (!fastCarTimer_ || fastCarTimer_->manager != FlxTimer::globalManager) fastCarTimer_ = rt::make<FlxTimer>();
    if (!fastCarTimer_->active) {
        fastCarTimer_->start(2, [this](rt::Ref<FlxTimer>) { resetFastCar(); });
        return;
    }
    // The screen does not hold this extra timer, so the callback keeps a weak reference and does
    // nothing if the screen is gone after the two seconds.
    std::weak_ptr<PlayState> screen = self<PlayState>();
    rt::make<FlxTimer>()->start(2, [screen](rt::Ref<FlxTimer>) {
        if (auto s = screen.lock()) s->resetFastCar();
    });
}

void PlayState::lightningStrikeShit() {
    FlxG::sound->play(rt::Dynamic(Paths::soundRandom("thunder_", 1, 2)));
    if (halloweenBG) halloweenBG->animation->play(std::string("lightning"));
    // These two values set the earliest next strike in beatHit: a strike on beat 40 with offset 8
    // allows another from beat 49, with offset 24 from beat 65.
    lightningStrikeBeat = curBeat;
    lightningOffset = FlxG::random->int_(8, 24);
    if (boyfriend) boyfriend->playAnim("scared", true);
    if (gf) gf->playAnim("scared", true);
}

// Marks the train as under way and starts its sound; the sprite stays put until updateTrainPos
// sees the sound reach 4700 ms. While trainMoving is set, beatStageProps neither counts the
// cooldown nor starts another train.
void PlayState::trainStart() {
    if (!distractions()) return;
    trainMoving = true;
    if (trainSound && !trainSound->get_playing()) trainSound->play(true);
}

void PlayState::updateTrainPos() {
    if (!distractions() || !phillyTrain) return;
    if (trainSound && trainSound->get_time() >= 4700) {
        startedMoving = true;
        if (gf) gf->playAnim("hairBlow");
    }
    if (startedMoving) {
        // Each call moves the train 400 pixels. From -1150 it goes to -1550, -1950 and -2350,
        // where it jumps back to -1150 and one car is counted off, so one sprite passes for a long
        // train.
        phillyTrain->set_x(phillyTrain->x - 400);
        if (phillyTrain->x < -2000 && !trainFinishing) {
            phillyTrain->set_x(-1150);
            trainCars -= 1;
            // With the last car counted the jumps stop, and the train runs on from -1150 for eight
            // calls to -4350, where it is reset.
            if (trainCars <= 0) trainFinishing = true;
        }
        if (phillyTrain->x < -4000 && trainFinishing) trainReset();
    }
}

void PlayState::trainReset() {
    if (!distractions()) return;
    if (gf) gf->playAnim("hairFall");
    if (phillyTrain) phillyTrain->set_x(FlxG::width + 200);
    // Lets beatStageProps count the cooldown again. The other three fields must go back with it: a
    // leftover startedMoving would send the next train off before its sound is due, and a leftover
    // trainFinishing would skip its cars.
    trainMoving = false;
    trainCars = 8;
    trainFinishing = false;
    startedMoving = false;
}

void PlayState::tweenCamIn() {
    auto values = rt::Dynamic::record();
    values.rec()->set("zoom", 1.3);
    // Four steps make a beat and stepCrochet is in milliseconds, so 150 ms a step gives a zoom
    // lasting 0.6 seconds.
    zazovu::tweens::FlxTween::tween(rt::Dynamic(FlxG::camera), values, Conductor::stepCrochet * 4 / 1000,
                                    {.ease = &zazovu::tweens::FlxEase::elasticInOut});
}

// The characters move relative to where they stand, so two calls with the same value would shift
// them twice, while true followed by false brings them back. The lanes get fixed targets instead.
void PlayState::swapSides(bool toAlternate) {
    double side = toAlternate ? 1 : -1;
    if (dad) {
        dad->set_flipX(toAlternate);
        dad->set_x(dad->x + 190 * side);
    }
    if (boyfriend) {
        boyfriend->set_flipX(toAlternate);
        boyfriend->set_x(boyfriend->x - 200 * side);
    }
    if (strumLineNotes) {
        for (rt::Int i = 0; i < strumLineNotes->length; ++i) {
            auto& strum = (*strumLineNotes->members)[size_t(i)];
            if (!strum) continue;
            rt::Int lane = i % 4;
            // The player's lanes go left in the alternate layout; the opponent's take the right half.
            bool leftHalf = toAlternate ? i >= 4 : i <= 3;
            // With a swagWidth of 112 and a screen 1280 wide, lane 2 lies at 274 in the left half
            // and at 914 in the right. In the alternate layout strum 6 goes to 274 and strum 2 to
            // 914.
            double target = leftHalf ? lane * Note::swagWidth + 50 : FlxG::width * 0.5 + 50 + lane * Note::swagWidth;
            // The script gets the final position at once, though the strum takes a second to reach
            // it.
            if (scriptRuns()) luaModchart->setVar("defaultStrum" + std::to_string(i) + "X", target);
            tweenX(strum, target, 1);
        }
    }
}

void PlayState::teleportShit() {
    // The frame update calls the event on every frame of its step: it applies once per entry.
    if (!firstCallThisStep("teleportShit")) return;
    swapSides(true);
    curStage = "unknownfile-alt";
    FlxG::sound->play(rt::Dynamic(Paths::sound("glitch")));
}

// Has an event name of its own, so it can still fire in a step where teleportShit already has.
void PlayState::teleportBack() {
    if (!firstCallThisStep("teleportBack")) return;
    swapSides(false);
    curStage = "unknownfile";
}

void PlayState::wendomad(const std::string& character) {
    if (!firstCallThisStep("wendomad")) return;
    // Read before the old opponent is let go, so the new one stands in the same place; with no
    // opponent it starts at 0, 0.
    rt::Float x = dad ? dad->x : 0, y = dad ? dad->y : 0;
    if (dad) remove(dad);
    dad = rt::make<Character>(x, y, character, false);
    add(dad);
    if (iconP2) iconP2->animation->play(character);
    trace("wendomad >:(");
}

void PlayState::glitchyWoh() {
    if (!firstCallThisStep("glitchyWoh")) return;
    trace("haha spooky static");
    auto hud = rt::newList<rt::Ref<zazovu::FlxCamera>>({camHUD});
    // Both pictures go on the HUD camera, and the one covered later is drawn over the earlier.
    auto cover = [&](const rt::Ref<FlxSprite>& sprite) {
        sprite->setGraphicSize(FlxG::width, FlxG::height);
        sprite->screenCenter();
        sprite->set_cameras(hud);
        add(sprite);
    };
    auto staticShit = rt::make<FlxSprite>(0.0, 0.0);
    staticShit->set_frames(Paths::getSparrowAtlas("da schoolhouse/wendo/spookystatic", std::string("shared")));
    staticShit->animation->addByPrefix("spooky", "static", 24, true);
    staticShit->animation->play(std::string("spooky"));
    cover(staticShit);
    auto spook = rt::make<FlxSprite>(0.0, 0.0);
    spook->loadGraphic(rt::Dynamic(Paths::image("da schoolhouse/wendo/wendospook", std::string("shared"))));
    cover(spook);
    screenShake = true;
    std::weak_ptr<PlayState> screen = self<PlayState>();
    // The timer holds the two sprites but only a weak reference to the screen, so a screen left
    // within the 0.4 seconds is not kept alive.
    rt::make<zazovu::util::FlxTimer>()->start(0.4, [screen, staticShit, spook](rt::Ref<zazovu::util::FlxTimer>) {
        trace("rip static :(");
        auto s = screen.lock();
        if (!s) return;
        // Passing true closes the slot as well; an empty slot would be refilled by a later add,
        // which would then be drawn at that depth.
        s->remove(staticShit, true);
        s->remove(spook, true);
        s->screenShake = false;
    });
}

void PlayState::crashLol() {
    resyncingVocals = false;
    persistentUpdate = false;
    persistentDraw = true;
    paused = true;
    auto& music = FlxG::sound->music;
    if (music && music->get_playing()) {
        music->pause();
        if (vocals) vocals->pause();
    }
    if (notes) notes->clear();

    auto grab = rt::make<FlxSprite>(0.0, 0.0);
    // The grab can come back null; the sprite is then added without the screen's picture.
    if (auto shot = zazovu::effects::screengrab::FlxScreenGrab::grab()) grab->loadGraphic(rt::Dynamic(shot->get_bitmapData()));
    grab->set_cameras(rt::newList<rt::Ref<zazovu::FlxCamera>>({camHUD}));
    add(grab);

    auto crash = FlxG::sound->play(rt::Dynamic(Paths::sound("crash", std::string("shared"))), 1);
    // The callback holds the crash sound and not the screen. After one second it cuts the sound
    // short and moves on.
    rt::make<zazovu::util::FlxTimer>()->start(1, [crash](rt::Ref<zazovu::util::FlxTimer>) {
        if (crash) crash->stop();
        // The credits screen is found by name, so the play screen builds without the menus.
        auto credits = rt::ClassInfo::byName("CreditsState");
        // An unknown class name, or one that is not a state, ends as null here; the game then logs
        // it and stays on the play screen.
        auto next = credits ? std::dynamic_pointer_cast<zazovu::FlxState>(credits->create()) : nullptr;
        if (!next) {
            trace("no credits screen to switch to");
            return;
        }
        FlxG::switchState(LoadingState::getNextState(next, false));
    });
    trace("note is hit");
}
