/*
 * Passes the elapsed time of each frame on to MusicBeatState.
 */
#include "source/PlayState.h"

#include "source/Boyfriend.h"
#include "source/Character.h"
#include "source/DialogueBox.h"
#include "source/Note.h"

void PlayState::update(rt::Float elapsed) { MusicBeatState::update(elapsed); }
