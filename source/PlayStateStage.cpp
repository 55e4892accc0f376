/*
 * Adds objects and characters to the play screen, and passes the opening and closing of sub-states
 * on to MusicBeatState.
 */
#include "source/PlayState.h"

#include "source/Boyfriend.h"
#include "source/Character.h"
#include "source/DialogueBox.h"
#include "source/Note.h"

void PlayState::addObject(rt::Ref<zazovu::FlxBasic> object) { add(object); }

void PlayState::openSubState(rt::Ref<zazovu::FlxSubState> subState) { MusicBeatState::openSubState(subState); }

void PlayState::closeSubState() { MusicBeatState::closeSubState(); }

void PlayState::backgroundVideo(const std::string&) {}

void PlayState::resetFastCar() {}

void PlayState::buildStage() {}

void PlayState::placeCharacters() {
    // The order of these calls is the order of the characters in the group, with boyfriend last.
    add(gf);
    add(dad);
    add(boyfriend);
}

void PlayState::countdownTick(rt::Int) {}

void PlayState::schoolIntroFade(rt::Ref<zazovu::util::FlxTimer>, rt::Ref<zazovu::FlxSprite> black, rt::Ref<zazovu::FlxSprite>,
                                rt::Ref<zazovu::FlxSprite>, rt::Ref<DialogueBox> dialogueBox) {
    remove(black);
    // With a dialogue box the countdown is not called here and inCutscene is raised.
    if (dialogueBox) {
        inCutscene = true;
        add(dialogueBox);
    } else {
        startCountdown();
    }
}
