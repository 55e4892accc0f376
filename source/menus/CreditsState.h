#pragma once
// A hidden end screen reached from the play screen's crash event: one centred picture and its
// own music fading in. It answers no input and has no way out.
#include "source/app/MusicBeatState.h"

class CreditsState : public MusicBeatState {
    RT_CLASS(CreditsState)
public:
    void create() override;
};
