// The play screen's hooks for other parts of the game: the background video, the sub-screen
// open and close around a pause, the script bridge's adds, and the callbacks of the countdown
// and the pixel-week intro.
#include "source/play/PlayState.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxSubState.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxColor.h"
#include "platform/log/Trace.h"
#include "source/app/DiscordClient.h"
#include "source/app/Paths.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/characters/DialogueBox.h"
#include "source/song/Conductor.h"
#include "source/song/Ratings.h"
#include "source/song/Song.h"
#include "source/video/GlobalVideo.h"

namespace {

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::util::FlxTimer;
using Handler = rt::Listener<void()>;

// A placeholder source given to a new handler before its player is made; backgroundVideo passes
// the wanted video on later, once the handler is the current one.
const char* const WARM_UP_VIDEO = "assets/videos/daWeirdVid/dontDelete.webm";

// The pause and resume lines cut the accuracy to 2 decimals (99.999 shows 99.99, never 100),
// where the song's other lines round it.
std::string accuracyText(rt::Float accuracy) { return rt::num::format(std::trunc(accuracy * 100) / 100); }

}  // namespace

void PlayState::addObject(rt::Ref<zazovu::FlxBasic> object) { add(object); }

// ---- background video -------------------------------------------------------------------------

void PlayState::backgroundVideo(const std::string& source) {
    // The handler comes first: a video that cannot be opened fails here and changes nothing.
    auto handler = rt::make<WebmHandler>();
    // The source is set before makePlayer, and webm is used only after it.
    handler->source(WARM_UP_VIDEO);
    handler->makePlayer();
    handler->webm->name = "WEBM SHIT";

    // A second video replaces the first: stopped, off the stage, its focus handlers gone, so
    // only one video plays and is drawn.
    if (useVideo) {
        // The stop has to come before setWebm below, because callCurrent acts on whichever video
        // is current, and that is still the old one here.
        GlobalVideo::callCurrent("stop");
        if (videoSprite) removeObject(videoSprite);
        removeFocusHandlers();
    }
    useVideo = true;
    removedVideo = false;
    if (FlxG::signals) {
        // Bound weakly, so the global signals do not keep a finished play screen alive.
        FlxG::signals->focusLost->add(Handler::bindWeak(self<PlayState>(), &PlayState::focusOut));
        FlxG::signals->focusGained->add(Handler::bindWeak(self<PlayState>(), &PlayState::focusIn));
    }
    webmHandler = handler;
    // From here callCurrent reaches the new handler, so the calls that load and show the video
    // must follow this line.
    GlobalVideo::setWebm(handler);

    GlobalVideo::callCurrent("source", {source});
    GlobalVideo::callCurrent("clearPause");
    if (GlobalVideo::isWebm) GlobalVideo::callCurrent("updatePlayer");
    GlobalVideo::callCurrent("show");
    GlobalVideo::callCurrent(GlobalVideo::isWebm ? "restart" : "play");

    videoSprite = rt::make<FlxSprite>(-470.0, -30.0);
    videoSprite->loadGraphic(rt::Dynamic(handler->webm->get_bitmapData()));
    // The video is drawn at 1.2 times its own width: 1280 pixels become 1536.
    videoSprite->setGraphicSize(rt::num::toInt(videoSprite->width * 1.2));

    // Removed without closing their slots, so the adds refill them lowest first and the video
    // lands behind the characters.
    remove(gf);
    remove(boyfriend);
    remove(dad);
    // With gf, dad and boyfriend in slots 4, 5 and 6 and no earlier gap, the video takes 4, gf 5
    // and boyfriend 6, while dad goes to the next gap or the end. Adding the video later would put
    // it in front of someone.
    add(videoSprite);
    add(gf);
    add(boyfriend);
    add(dad);

    platform::log::trace("poggers");

    // During the countdown the new video is held paused; in a running song it plays at once.
    if (songStarted)
        handler->resume();
    else
        handler->pause();
}

// The listeners to remove are named by the same object and methods they were added with, so a
// change to either add in backgroundVideo has to be made here too.
void PlayState::removeFocusHandlers() {
    if (!FlxG::signals) return;
    FlxG::signals->focusLost->remove(Handler::bindRaw(this, &PlayState::focusOut));
    FlxG::signals->focusGained->remove(Handler::bindRaw(this, &PlayState::focusIn));
}

// ---- sub-screens ------------------------------------------------------------------------------

void PlayState::openSubState(rt::Ref<zazovu::FlxSubState> subState) {
    // The caller sets paused before opening a pause screen. Any other sub-screen leaves the music,
    // the presence line and the countdown as they are.
    if (paused) {
        auto& music = FlxG::sound->music;
        if (music && music->get_playing()) {
            music->pause();
            if (vocals) vocals->pause();
        }
        std::string song = SONG ? SONG->song : std::string();
        DiscordClient::changePresence(
            "PAUSED on " + song + " (" + storyDifficultyText + ") " + Ratings::GenerateLetterRank(accuracy),
            "Acc: " + accuracyText(accuracy) + "% | Score: " + std::to_string(songScore) + " | Misses: " + std::to_string(misses), iconRPC);
        // Freezes a countdown in progress; closeSubState sets the same timer active again, and it
        // goes on from where it stood.
        if (startTimer && !startTimer->finished) startTimer->active = false;
    }
    MusicBeatState::openSubState(subState);
}

void PlayState::closeSubState() {
    if (paused) {
        // While startingSong is set there is no song to bring back in step, and the countdown
        // timer below carries on instead.
        if (FlxG::sound->music && !startingSong) resyncVocals();
        if (startTimer && !startTimer->finished) startTimer->active = true;
        paused = false;
        std::string song = SONG ? SONG->song : std::string();
        std::string title = song + " (" + storyDifficultyText + ") " + Ratings::GenerateLetterRank(accuracy);
        // A finished start timer means the song is running, so the time left is sent along. Before
        // that, or with no timer at all, the shorter form goes out.
        if (startTimer && startTimer->finished)
            DiscordClient::changePresence(
                detailsText + " " + title,
                "\nAcc: " + accuracyText(accuracy) + "% | Score: " + std::to_string(songScore) + " | Misses: " + std::to_string(misses),
                iconRPC, true, songLength - Conductor::songPosition);
        else
            DiscordClient::changePresence(detailsText, title, iconRPC);
    }
    MusicBeatState::closeSubState();
}

// ---- countdown --------------------------------------------------------------------------------

void PlayState::countdownTick(rt::Int tick) {
    // The characters move on each tick, even those outside 1 to 3 that show no picture and play no
    // sound.
    if (dad) dad->dance();
    if (gf) gf->dance();
    if (boyfriend) boyfriend->playAnim("idle");

    bool pixel = curStage == "school" || curStage == "schoolEvil";
    static const char* const plain[] = {"ready", "set", "go"};
    static const char* const pixelSet[] = {"weeb/pixelUI/ready-pixel", "weeb/pixelUI/set-pixel", "weeb/pixelUI/date-pixel"};
    static const char* const sounds[] = {"intro2", "intro1", "introGo"};
    if (tick < 1 || tick > 3) return;
    // Tick 1 gives index 0, so "ready" with "intro2"; tick 3 on a pixel stage gives
    // "weeb/pixelUI/date-pixel" with "introGo-pixel".
    size_t i = size_t(tick - 1);
    showCountdownPicture(pixel ? pixelSet[i] : plain[i]);
    FlxG::sound->play(rt::Dynamic(Paths::sound(std::string(sounds[i]) + (pixel ? "-pixel" : ""))), 0.6);
}

rt::Ref<zazovu::FlxSprite> PlayState::showCountdownPicture(const std::string& picture) {
    auto sprite = rt::make<FlxSprite>();
    sprite->loadGraphic(rt::Dynamic(Paths::image(picture)));
    sprite->scrollFactor.assign(0, 0);
    sprite->updateHitbox();
    // The prefix test matches any stage whose name starts with "school". The scale is worked out
    // from the unscaled width, and centring comes after it.
    if (curStage.starts_with("school")) sprite->setGraphicSize(rt::num::toInt(sprite->width * daPixelZoom));
    sprite->screenCenter();
    add(sprite);
    sprite->set_y(sprite->y + 100);
    auto values = rt::Dynamic::record();
    // Read after the move by 100, so the target equals the current height and what changes is the
    // fade. It lasts one beat: a crochet of 600 ms gives 0.6 seconds.
    values.rec()->set("y", sprite->y);
    values.rec()->set("alpha", 0);
    zazovu::tweens::FlxTween::tween(
        rt::Dynamic(sprite), values, Conductor::crochet / 1000,
        {.onComplete = [sprite](rt::Ref<zazovu::tweens::FlxTween>) { sprite->destroy(); }, .ease = &zazovu::tweens::FlxEase::cubeInOut});
    return sprite;
}

// ---- pixel-week intro -------------------------------------------------------------------------

void PlayState::startSchoolIntroFade(const SchoolIntroSprites& sprites) {
    // The callbacks of this intro hold the screen weakly and carry their own copy of the sprite
    // set, so the chain ends quietly if the screen is left midway.
    std::weak_ptr<PlayState> screen = self<PlayState>();
    rt::make<FlxTimer>()->start(0.3, [screen, sprites](rt::Ref<FlxTimer> timer) {
        if (auto s = screen.lock()) s->schoolIntroBlackFade(timer, sprites);
    });
}

void PlayState::schoolIntroBlackFade(const rt::Ref<FlxTimer>& timer, const SchoolIntroSprites& sprites) {
    // From full alpha, six ticks leave 0.1 and the seventh ends the fade, 2.1 seconds after the
    // start. Until then the same timer is reset and the rest of the method waits.
    sprites.black->set_alpha(sprites.black->alpha - 0.15);
    if (sprites.black->alpha > 0) {
        timer->reset(0.3);
        return;
    }
    if (sprites.dialogueBox) {
        inCutscene = true;
        if (SONG && Song::folderKey(SONG->song) == "thorns" && sprites.senpaiEvil) {
            add(sprites.senpaiEvil);
            // Starts invisible, because schoolIntroScreamFade raises the alpha from here. The
            // dialogue box is held back until that scene is over.
            sprites.senpaiEvil->set_alpha(0);
            std::weak_ptr<PlayState> screen = self<PlayState>();
            rt::make<FlxTimer>()->start(0.3, [screen, sprites](rt::Ref<FlxTimer> next) {
                if (auto s = screen.lock()) s->schoolIntroScreamFade(next, sprites);
            });
        } else {
            add(sprites.dialogueBox);
        }
    } else {
        // With no dialogue there is nothing to wait for, so the countdown starts right after the
        // fade.
        startCountdown();
    }
    remove(sprites.black);
}

void PlayState::schoolIntroScreamFade(const rt::Ref<FlxTimer>& timer, const SchoolIntroSprites& sprites) {
    // Seven ticks of 0.15 take the alpha from 0 to full. The reset without a time keeps the
    // timer's 0.3 seconds.
    sprites.senpaiEvil->set_alpha(sprites.senpaiEvil->alpha + 0.15);
    if (sprites.senpaiEvil->alpha < 1) {
        timer->reset();
        return;
    }
    sprites.senpaiEvil->animation->play(std::string("idle"));
    std::weak_ptr<PlayState> screen = self<PlayState>();
    // The end of the sound drives the next part: the sprites go, the white clears within 0.01
    // seconds, and then the dialogue box appears. The last argument of that fade forces it, since
    // the fade to white started below may still be running.
    FlxG::sound->play(rt::Dynamic(Paths::sound("Senpai_Dies")), 1, false, nullptr, true, [screen, sprites] {
        auto s = screen.lock();
        if (!s) return;
        s->remove(sprites.senpaiEvil);
        if (sprites.red) s->remove(sprites.red);
        FlxG::camera->fade(
            zazovu::util::FlxColor::WHITE, 0.01, true,
            [screen, sprites] {
                if (auto again = screen.lock()) again->add(sprites.dialogueBox);
            },
            true);
    });
    // Set off together with the sound, so the screen is fully white 4.8 seconds in, if the sound
    // lasts that long.
    rt::make<FlxTimer>()->start(3.2, [](rt::Ref<FlxTimer>) { FlxG::camera->fade(zazovu::util::FlxColor::WHITE, 1.6, false); });
}
