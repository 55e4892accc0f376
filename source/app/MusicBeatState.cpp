/*
 * Turns the song position into step and beat events once a frame. update takes the step from
 * updateCurStep, derives the beat from it and, when the step has changed, calls stepHit, which
 * passes every fourth step on to beatHit. All this happens before the engine's own update, so
 * handlers see the new step and beat. The saved settings are read again each frame, so a changed
 * frame-rate cap or counter option needs no restart of the screen.
 */
#include "source/app/MusicBeatState.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/effects/transition/TransitionData.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxRect.h"
#include "platform/Lib.h"
#include "platform/log/Trace.h"
#include "runtime/Failure.h"
#include "runtime/Regex.h"
#include "source/app/GameDisplay.h"
#include "source/app/SaveData.h"
#include "source/controls/PlayerSettings.h"
#include "source/song/BeatClock.h"

void MusicBeatState::construct() {
    lastBeat = 0;
    lastStep = 0;
    curStep = 0;
    curBeat = 0;
    // Opaque ARGB colours in cycle order, violet first and red last. Each screen has its own list,
    // while the index into it is shared.
    array = std::make_shared<std::vector<rt::Int>>(
        std::vector<rt::Int>{static_cast<rt::Int>(0xFF9400D3u), static_cast<rt::Int>(0xFF4B0082u), static_cast<rt::Int>(0xFF0000FFu),
                             static_cast<rt::Int>(0xFF00FF00u), static_cast<rt::Int>(0xFFFFFF00u), static_cast<rt::Int>(0xFFFF7F00u),
                             static_cast<rt::Int>(0xFFFF0000u)});
    skippedFrames = 0;
    FlxUIState::construct();
}

void MusicBeatState::create() {
    // An absent cap reads 0, which the frame-rate setter keeps inside the caps a player can choose.
    GameDisplay::setFPSCap(SaveData::field("fpsCap").asFloat());
    if (transIn) platform::log::trace("reg " + (transIn->region ? transIn->region->toString() : std::string("null")));
    FlxUIState::create();
}

void MusicBeatState::update(rt::Float elapsed) {
    rt::Int oldStep = curStep;
    updateCurStep();
    updateBeat();
    // Runs at most once a frame, for the step reached, also when the position moved back. Step 0
    // and the negative steps before it give no event.
    if (oldStep != curStep && curStep > 0) stepHit();

    // Six frames are counted between changes, so the colour moves every seventh frame and the
    // seven colours take 49 frames. The count also runs while the option is off.
    if (SaveData::flag("fpsRain") && skippedFrames >= 6) {
        if (currentColor >= static_cast<rt::Int>(array->size())) currentColor = 0;
        GameDisplay::setCounterColor((*array)[static_cast<size_t>(currentColor)]);
        ++currentColor;
        skippedFrames = 0;
    } else {
        ++skippedFrames;
    }

    rt::Dynamic cap = SaveData::field("fpsCap");
    // An absent cap leaves the rate as it is; 290 is still applied, a higher value is not.
    if (!cap.isNull() && cap.asFloat() <= 290) GameDisplay::setFPSCap(cap.asFloat());

    FlxUIState::update(elapsed);
}

// Step 8 gives a beat, step 9 does not. An override that does not call this version gets no
// beatHit from its steps.
void MusicBeatState::stepHit() {
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatState::beatHit() {}

void MusicBeatState::updateCurStep() { curStep = beatclock::stepAtSongPosition(beatclock::Reached::AtOrPast); }

void MusicBeatState::updateBeat() {
    // The division is floored, not truncated, so that steps before the song start fall into
    // negative beats: step 7 is beat 1, step -1 is beat -1.
    lastBeat = curStep;
    curBeat = rt::num::toInt(std::floor(curStep / 4.0));
}

rt::Ref<Controls> MusicBeatState::get_controls() { return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr; }

bool MusicBeatState::fancyOpenURL(const std::string& url, std::string* why) {
    auto scheme = rt::make<rt::Regex>("^https?://");
    // A machine without a browser opener must not end the game over a link.
    try {
        platform::Lib::getURL(scheme->match(url) ? url : "http://" + url, "_blank");
        return true;
    } catch (const rt::Failure& failure) {
        platform::log::trace(failure.message());
        if (why) *why = failure.message();
        return false;
    }
}

void MusicBeatState::toggleFullscreenOnKey() {
    // Kept, not made for each frame's check.
    static const std::vector<rt::Int> fullscreenKeys{70};
    if (zazovu::FlxG::keys && zazovu::FlxG::keys->anyJustPressed(fullscreenKeys))
        zazovu::FlxG::set_fullscreen(!zazovu::FlxG::get_fullscreen());
}

RT_REGISTER(MusicBeatState, "MusicBeatState", zazovu::ui::FlxUIState) {
    RT_STATIC(c, currentColor);
    RT_FIELD(c, lastBeat);
    RT_FIELD(c, lastStep);
    RT_FIELD(c, curStep);
    RT_FIELD(c, curBeat);
    RT_COMPUTED_GET(c, controls);
    RT_FIELD(c, array);
    RT_FIELD(c, skippedFrames);
    RT_METHOD(c, stepHit);
    RT_METHOD(c, beatHit);
    RT_METHOD(c, updateCurStep);
    RT_METHOD(c, updateBeat);
    RT_METHOD(c, get_controls);
    // By name the link is any value, as text ("null" when left out); the reason a link cannot
    // be opened is the C++ callers' own.
    c.method("fancyOpenURL", [](MusicBeatState& state, const rt::Dynamic& url) { return state.fancyOpenURL(url.toString()); });
}
