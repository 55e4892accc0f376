#pragma once
// A new play screen for the screens that start a song (the menus, the options' offset test, the
// chart editor): they choose the chart and the rest of the session in PlaySession.h and switch
// to what this makes, without knowing the play screen's class.
#include "runtime/Ref.h"

namespace zazovu {
class FlxState;
}

class PlayScreen {
public:
    PlayScreen() = delete;

    // A play screen, not yet created: it reads the session when the switch to it creates it.
    static rt::Ref<zazovu::FlxState> make();
};
