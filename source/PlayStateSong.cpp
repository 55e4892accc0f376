/*
 * Holds the song-start steps of the play screen; schoolIntroFade calls startCountdown when there
 * is no dialogue.
 */
#include "source/PlayState.h"

#include "source/Boyfriend.h"
#include "source/Character.h"
#include "source/DialogueBox.h"
#include "source/Note.h"

void PlayState::schoolIntro(rt::Ref<DialogueBox>) {}

void PlayState::startCountdown() {}

void PlayState::startSong() {}

void PlayState::resyncVocals() {}
