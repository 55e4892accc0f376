/*
 * Makes the player settings ready, then shows the game's name in the middle of the screen.
 */
#include "source/TitleState.h"

#include "engine/text/FlxText.h"
#include "source/PlayerSettings.h"

void TitleState::create() {
    zazovu::FlxState::create();
    PlayerSettings::init();
    nameText = rt::make<zazovu::text::FlxText>(0.0, 0.0, 0.0, std::string(GAME_NAME), rt::Int(48));
    nameText->screenCenter();
    add(nameText);
}

void TitleState::destroy() {
    // The screen's own reference is dropped before the base state is torn down.
    nameText = nullptr;
    zazovu::FlxState::destroy();
}

RT_REGISTER(TitleState, "TitleState", zazovu::FlxState) {
    RT_FIELD(c, nameText);
}
