/*
 * Answers the key and note lookups of the play screen with fixed results whatever the argument:
 * getKey and findByTime give an empty value, findByTimeIndex gives -1 and getKeyPresses gives 0.
 */
#include "source/PlayState.h"

#include "source/Boyfriend.h"
#include "source/Character.h"
#include "source/DialogueBox.h"
#include "source/Note.h"
#include "platform/events/KeyboardEvent.h"

rt::Dynamic PlayState::getKey(rt::Int) { return {}; }

void PlayState::handleInput(rt::Ref<platform::events::KeyboardEvent>) {}

void PlayState::popUpScore(rt::Ref<Note>) {}

void PlayState::keyShit() {}

rt::Dynamic PlayState::findByTime(rt::Float) { return {}; }

rt::Int PlayState::findByTimeIndex(rt::Float) { return -1; }

void PlayState::noteMiss(rt::Int, rt::Ref<Note>) {}

void PlayState::updateAccuracy() {}

rt::Int PlayState::getKeyPresses(rt::Ref<Note>) { return 0; }

void PlayState::goodNoteHit(rt::Ref<Note>, bool) {}
