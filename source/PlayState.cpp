/*
 * Keeps the static link to the running play screen in step with the screen's life, resets the
 * counts of a play and describes the class to the reflection system. The link is set at the end of
 * construct and cleared at the start of destroy, so it never points to a screen whose base has
 * already been torn down by destroy. Code outside reads it through get_instance, which turns the
 * raw pointer into a counted reference. The song, the counts and the link are static and outlive
 * any one screen, so a new play begins with the old counts until resetCounts runs.
 */
#include "source/PlayState.h"

#include <cmath>

#include "engine/FlxSubState.h"
#include "platform/events/KeyboardEvent.h"
#include "source/BackgroundDancer.h"
#include "source/BackgroundGirls.h"
#include "source/Boyfriend.h"
#include "source/Character.h"
#include "source/DialogueBox.h"
#include "source/HealthIcon.h"
#include "source/ModchartState.h"
#include "source/Note.h"
#include "source/Replay.h"
#include "source/Song.h"

// The base is set up first, so whoever reads the link finds a screen whose MusicBeatState part is
// ready. If two screens exist for a moment, the one constructed last holds the link.
void PlayState::construct() {
    MusicBeatState::construct();
    instance = this;
}

void PlayState::destroy() {
    // Only the screen that holds the link may clear it. If screen B is constructed while A still
    // exists, the link points to B; when A is destroyed afterwards, the test fails and B stays
    // reachable. Clearing without the test would leave B running with a null link.
    if (instance == this) instance = nullptr;
    MusicBeatState::destroy();
}

// The null test comes first because self is called on the object itself. Without a play screen the
// result is a null reference, so callers must test it.
rt::Ref<PlayState> PlayState::get_instance() { return instance ? instance->self<PlayState>() : nullptr; }

// Keeps just the raw pointer, so setting the link does not keep the screen alive. The caller must
// make sure that something else owns it for as long as the link stands.
void PlayState::set_instance(rt::Ref<PlayState> value) { instance = value.get(); }

void PlayState::removeObject(rt::Ref<zazovu::FlxBasic> object) { remove(object, false); }

void PlayState::create() { MusicBeatState::create(); }

void PlayState::generateSong(const std::string&) {}

rt::Int PlayState::sortByShit(rt::Ref<Note>, rt::Ref<Note>) { return 0; }

void PlayState::generateStaticArrows(rt::Int) {}

void PlayState::tweenCamIn() {}

void PlayState::endSong() {}

// Compares two numbers after rounding both to one decimal. 1.16 and 1.24 both become 1.2, so they
// count as equal for any tolerance above 0. The comparison is strict: with a tolerance of 0 even
// identical values give false, and so does a NaN on either side.
bool PlayState::NearlyEquals(rt::Float value1, rt::Float value2, rt::Float unimportantDifference) {
    // Adding 0.5 and taking the floor rounds halves upwards, also below zero: 0.25 becomes 0.3,
    // but -0.25 becomes -0.2, where std::round would go away from zero.
    auto round1 = [](rt::Float v) { return std::floor(v * 10 + 0.5) / 10; };
    // The tolerance applies to the rounded values, so close inputs on two sides of a rounding
    // border can fail: 1.24 and 1.26 become 1.2 and 1.3, about 0.1 apart, and a tolerance of 0.05
    // rejects them.
    return std::abs(round1(value1) - round1(value2)) < unimportantDifference;
}

void PlayState::noteCheck(rt::Ref<rt::Array>, rt::Ref<Note>) {}

void PlayState::focusOut() {}

void PlayState::focusIn() {}

void PlayState::resetCounts() {
    misses = 0;
    highestCombo = 0;
    // isStoryMode must hold the mode of the new play before this runs. With 40 sicks after the
    // first song of a week, the reset for the second song keeps the 40 but still sets misses and
    // highestCombo to 0. campaignMisses and campaignScore are left alone in both modes.
    if (!isStoryMode) sicks = goods = bads = shits = 0;
}

RT_REGISTER(PlayState, "PlayState", MusicBeatState) {
    // The link is stored as a raw pointer but offered as a counted reference, so it goes through
    // the getter and setter instead of RT_STATIC. The typed null pointer passes the property's
    // type, as there is no stored reference to point to.
    c.staticProperty("instance", static_cast<rt::Ref<PlayState>*>(nullptr), &PlayState::get_instance, &PlayState::set_instance);
    RT_STATIC(c, curStage);
    RT_STATIC(c, SONG);
    RT_STATIC(c, isStoryMode);
    RT_STATIC(c, storyWeek);
    RT_STATIC(c, storyPlaylist);
    RT_STATIC(c, storyDifficulty);
    RT_STATIC(c, weekSong);
    RT_STATIC(c, weekScore);
    RT_STATIC(c, shits);
    RT_STATIC(c, bads);
    RT_STATIC(c, goods);
    RT_STATIC(c, sicks);
    RT_STATIC(c, songPosBG);
    RT_STATIC(c, songPosBar);
    RT_STATIC(c, rep);
    RT_STATIC(c, loadRep);
    RT_STATIC(c, noteBools);
    RT_STATIC(c, dad);
    RT_STATIC(c, gf);
    RT_STATIC(c, boyfriend);
    RT_STATIC(c, prevCamFollow);
    RT_STATIC(c, strumLineNotes);
    RT_STATIC(c, playerStrums);
    RT_STATIC(c, cpuStrums);
    RT_STATIC(c, misses);
    RT_STATIC(c, campaignMisses);
    RT_STATIC(c, offsetTesting);
    RT_STATIC(c, campaignScore);
    RT_STATIC(c, daPixelZoom);
    RT_STATIC(c, theFunne);
    RT_STATIC(c, repPresses);
    RT_STATIC(c, repReleases);
    RT_STATIC(c, timeCurrently);
    RT_STATIC(c, timeCurrentlyR);
    RT_STATIC(c, songOffset);
    RT_STATIC(c, highestCombo);
    RT_STATIC(c, luaModchart);
    RT_STATIC(c, songRate);
    RT_STATIC(c, webmHandler);
    // From here on the entries belong to one screen object and start afresh with each new screen,
    // unlike the statics above, which keep their values from one play to the next.
    RT_FIELD(c, resyncingVocals);
    RT_FIELD(c, halloweenLevel);
    RT_FIELD(c, songLength);
    RT_FIELD(c, veskEngineWatermark);
    RT_FIELD(c, storyDifficultyText);
    RT_FIELD(c, iconRPC);
    RT_FIELD(c, detailsText);
    RT_FIELD(c, detailsPausedText);
    RT_FIELD(c, vocals);
    RT_FIELD(c, originalX);
    RT_FIELD(c, notes);
    RT_FIELD(c, unspawnNotes);
    RT_FIELD(c, strumLine);
    RT_FIELD(c, curSection);
    RT_FIELD(c, camFollow);
    RT_FIELD(c, screenShake);
    RT_FIELD(c, camZooming);
    RT_FIELD(c, curSong);
    RT_FIELD(c, gfSpeed);
    RT_FIELD(c, health);
    RT_FIELD(c, combo);
    RT_FIELD(c, accuracy);
    RT_FIELD(c, accuracyDefault);
    RT_FIELD(c, totalNotesHit);
    RT_FIELD(c, totalNotesHitDefault);
    RT_FIELD(c, totalPlayed);
    RT_FIELD(c, ss);
    RT_FIELD(c, healthBarBG);
    RT_FIELD(c, healthBar);
    RT_FIELD(c, songPositionBar);
    RT_FIELD(c, generatedMusic);
    RT_FIELD(c, startingSong);
    RT_FIELD(c, iconP1);
    RT_FIELD(c, iconP2);
    RT_FIELD(c, camHUD);
    RT_FIELD(c, camGame);
    RT_FIELD(c, notesHitArray);
    RT_FIELD(c, currentFrames);
    RT_FIELD(c, dialogue);
    RT_FIELD(c, halloweenBG);
    RT_FIELD(c, isHalloween);
    RT_FIELD(c, phillyCityLights);
    RT_FIELD(c, phillyTrain);
    RT_FIELD(c, trainSound);
    RT_FIELD(c, limo);
    RT_FIELD(c, table);
    RT_FIELD(c, grpLimoDancers);
    RT_FIELD(c, fastCar);
    RT_FIELD(c, songName);
    RT_FIELD(c, upperBoppers);
    RT_FIELD(c, bottomBoppers);
    RT_FIELD(c, santa);
    RT_FIELD(c, fc);
    RT_FIELD(c, bgGirls);
    RT_FIELD(c, wiggleShit);
    RT_FIELD(c, talking);
    RT_FIELD(c, songScore);
    RT_FIELD(c, songScoreDef);
    RT_FIELD(c, scoreTxt);
    RT_FIELD(c, replayTxt);
    RT_FIELD(c, defaultCamZoom);
    RT_FIELD(c, funneEffect);
    RT_FIELD(c, inCutscene);
    RT_FIELD(c, triggeredAlready);
    RT_FIELD(c, allowedToHeadbang);
    RT_FIELD(c, botPlayState);
    RT_FIELD(c, saveNotes);
    RT_FIELD(c, saveJudge);
    RT_FIELD(c, replayAna);
    RT_FIELD(c, executeModchart);
    RT_FIELD(c, startTimer);
    RT_FIELD(c, perfectMode);
    RT_FIELD(c, luaWiggles);
    RT_FIELD(c, previousFrameTime);
    RT_FIELD(c, lastReportedPlayheadPosition);
    RT_FIELD(c, songTime);
    RT_FIELD(c, songStarted);
    RT_FIELD(c, paused);
    RT_FIELD(c, startedCountdown);
    RT_FIELD(c, canPause);
    RT_FIELD(c, nps);
    RT_FIELD(c, maxNPS);
    RT_FIELD(c, stopUpdate);
    RT_FIELD(c, removedVideo);
    RT_FIELD(c, endingSong);
    RT_FIELD(c, hits);
    RT_FIELD(c, offsetTest);
    RT_FIELD(c, timeShown);
    RT_FIELD(c, currentTimingShown);
    RT_FIELD(c, upHold);
    RT_FIELD(c, downHold);
    RT_FIELD(c, rightHold);
    RT_FIELD(c, leftHold);
    RT_FIELD(c, fuckingVolume);
    RT_FIELD(c, useVideo);
    RT_FIELD(c, playingDathing);
    RT_FIELD(c, videoSprite);
    RT_FIELD(c, mashing);
    RT_FIELD(c, mashViolations);
    RT_FIELD(c, etternaModeScore);
    RT_FIELD(c, fastCarCanDrive);
    RT_FIELD(c, trainMoving);
    RT_FIELD(c, trainFrameTiming);
    RT_FIELD(c, trainCars);
    RT_FIELD(c, trainFinishing);
    RT_FIELD(c, trainCooldown);
    RT_FIELD(c, startedMoving);
    RT_FIELD(c, danced);
    RT_FIELD(c, lightningStrikeBeat);
    RT_FIELD(c, lightningOffset);
    RT_FIELD(c, curLight);
    RT_METHOD(c, addObject);
    RT_METHOD(c, removeObject);
    RT_METHOD(c, create);
    RT_METHOD(c, schoolIntro);
    RT_METHOD(c, startCountdown);
    RT_METHOD(c, getKey);
    RT_METHOD(c, handleInput);
    RT_METHOD(c, startSong);
    RT_METHOD(c, wendomad);
    RT_METHOD(c, glitchyWoh);
    RT_METHOD(c, teleportShit);
    RT_METHOD(c, teleportBack);
    RT_METHOD(c, generateSong);
    RT_METHOD(c, sortByShit);
    RT_METHOD(c, generateStaticArrows);
    RT_METHOD(c, tweenCamIn);
    RT_METHOD(c, openSubState);
    RT_METHOD(c, closeSubState);
    RT_METHOD(c, resyncVocals);
    RT_METHOD(c, update);
    RT_METHOD(c, endSong);
    RT_METHOD(c, popUpScore);
    RT_METHOD(c, NearlyEquals);
    RT_METHOD(c, keyShit);
    RT_METHOD(c, findByTime);
    RT_METHOD(c, findByTimeIndex);
    RT_METHOD(c, focusOut);
    RT_METHOD(c, focusIn);
    RT_METHOD(c, backgroundVideo);
    RT_METHOD(c, noteMiss);
    RT_METHOD(c, updateAccuracy);
    RT_METHOD(c, getKeyPresses);
    RT_METHOD(c, noteCheck);
    RT_METHOD(c, goodNoteHit);
    RT_METHOD(c, resetFastCar);
    RT_METHOD(c, fastCarDrive);
    RT_METHOD(c, trainStart);
    RT_METHOD(c, updateTrainPos);
    RT_METHOD(c, trainReset);
    RT_METHOD(c, lightningStrikeShit);
    RT_METHOD(c, stepHit);
    RT_METHOD(c, beatHit);
    RT_METHOD(c, crashLol);
    // Registered as a static method because it touches static counts alone, so it can run before a
    // play screen exists.
    RT_STATIC_METHOD(c, resetCounts);
}
