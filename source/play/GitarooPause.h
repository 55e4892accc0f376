#pragma once
// The rare alternative pause screen, which replaces the play screen: a figure and two buttons;
// left and right toggle between replay and cancel, accept restarts the song or leaves.
#include "source/app/MusicBeatState.h"

namespace zazovu {
class FlxSprite;
}

class GitarooPause : public MusicBeatState {
    RT_CLASS(GitarooPause)
public:
    rt::Ref<zazovu::FlxSprite> replayButton;
    rt::Ref<zazovu::FlxSprite> cancelButton;
    bool replaySelect = false;

    void construct();
    void create() override;
    void update(rt::Float elapsed) override;
    void changeThing();
};
