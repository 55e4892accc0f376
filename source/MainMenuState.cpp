#include "source/MainMenuState.h"

#include "engine/text/FlxText.h"

void MainMenuState::create() {
    MusicBeatState::create();
    nameText = rt::make<zazovu::text::FlxText>(0.0, 0.0, 0.0, std::string("Main Menu"), rt::Int(48));
    nameText->screenCenter();
    add(nameText);
}

void MainMenuState::destroy() {
    nameText = nullptr;
    MusicBeatState::destroy();
}

RT_REGISTER(MainMenuState, "MainMenuState", MusicBeatState) {
    RT_STATIC(c, firstStart);
    RT_STATIC(c, veskEngineVer);
    RT_FIELD(c, nameText);
}
