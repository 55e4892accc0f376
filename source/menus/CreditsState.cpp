/*
 * Sets up the whole screen once in create: base state, centred picture, then music.
 */
#include "source/menus/CreditsState.h"

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "source/app/Paths.h"

using zazovu::FlxG;

void CreditsState::create() {
    MusicBeatState::create();

    auto picture = rt::make<zazovu::FlxSprite>(
        0.0, 0.0, rt::Dynamic(Paths::image("da schoolhouse/piracy/piracy wendo/creepercreeper", std::string("shared"))));
    picture->screenCenter();
    add(picture);

    // Starts the track at volume 0, so that the four-second fade to 0.7 begins from silence.
    FlxG::sound->playMusic(rt::Dynamic(Paths::music("creepercreeper")), 0);
    if (FlxG::sound->music) FlxG::sound->music->fadeIn(4, 0, 0.7);
}

RT_REGISTER(CreditsState, "CreditsState", MusicBeatState) {}
