/*
 * Hands stepHit and beatHit on to MusicBeatState, so the base's own handling of steps and beats
 * still runs for the play screen; the stage effects here change no state.
 */
#include "source/PlayState.h"

#include "source/Boyfriend.h"
#include "source/Character.h"
#include "source/DialogueBox.h"
#include "source/Note.h"

void PlayState::wendomad(const std::string&) {}

void PlayState::glitchyWoh() {}

void PlayState::teleportShit() {}

void PlayState::teleportBack() {}

void PlayState::fastCarDrive() {}

void PlayState::trainStart() {}

void PlayState::updateTrainPos() {}

void PlayState::trainReset() {}

void PlayState::lightningStrikeShit() {}

void PlayState::stepHit() { MusicBeatState::stepHit(); }

void PlayState::beatHit() { MusicBeatState::beatHit(); }

void PlayState::crashLol() {}
