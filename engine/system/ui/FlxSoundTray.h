#pragma once
// The volume overlay: a dark box with the word "VOLUME" and ten bars that drops in at the top
// of the window when the volume or mute keys are used, stays a second and slides back up.
// It is also what stores the volume and mute settings: once it has slid out, and at program
// exit while a change is still on show.
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace zazovu::system {
class FlxSound;
}

namespace zazovu::system::ui {

class FlxSoundTray : public platform::display::Sprite {
    RT_CLASS(FlxSoundTray)
public:
    // Showing or sliding out; only then does the game advance the tray.
    bool active = false;
    // Seconds left before the slide-out starts.
    rt::Float _timer = 0;
    // Left to right, rising from 1 to 10 pixels.
    std::vector<rt::Ref<platform::display::Bitmap>> _bars;
    rt::Int _width = 80;
    rt::Float _defaultScale = 2.0;
    // The one beep, played again on every show (made at the first show that finds the asset).
    rt::Ref<FlxSound> _beep;
    // A change is on show that has not been written to the save yet.
    bool _unsaved = false;

    void construct();

    // Shows the tray for the current volume; unless silent, beeps first.
    void show(bool silent = false);
    // Milliseconds since the game's previous frame.
    void update(rt::Float milliseconds);
    void screenCenter();
    // Writes "volume" and "mute" into the engine's save and flushes it; a failed flush is traced.
    bool saveSettings();

private:
    void beep();
    void onApplicationExit(rt::Int exitCode);
};

}  // namespace zazovu::system::ui
