#pragma once
#include "platform/display/Sprite.h"

namespace zazovu::system::ui {

// The volume tray over the game: shown for a moment after a volume change, then slid up
// out of view; it keeps moving while the game is paused.
class FlxSoundTray : public platform::display::Sprite {
    RT_CLASS(FlxSoundTray)
public:
    bool active = false;
    rt::Float _timer = 0;
    rt::Int _height = 30;

    void construct();
    // Shows the tray for a second.
    void show(bool up = false);
    // Milliseconds since the previous frame.
    void update(rt::Float milliseconds);
    void screenCenter();
};

}  // namespace zazovu::system::ui
