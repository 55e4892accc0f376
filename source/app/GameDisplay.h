#pragma once
// What the screens and the settings change of the running game's display: the frame-rate cap
// (the stage's frame rate), the frame counter the start-up puts above the game, and the switch
// of the engine watermark. The start-up (Main) hands over its counter; everything below it
// reaches them here, so no screen needs the start-up.
#include "runtime/Num.h"
#include "runtime/Ref.h"

namespace platform::display {
class FPS;
}

class GameDisplay {
public:
    GameDisplay() = delete;

    // The frame-rate caps a player can choose. The cap option steps within this range and the
    // start-up repair keeps a saved cap inside it, so a chosen cap survives a restart; 50 is the
    // one step below 60 the option offers before it wraps to the display's rate.
    static constexpr rt::Int FPS_CAP_MIN = 50;
    static constexpr rt::Int FPS_CAP_MAX = 290;
    static constexpr rt::Int FPS_CAP_DEFAULT = 120;

    // Whether the engine watermark text is shown on the title, menu and play screens.
    static inline bool watermarks = true;

    // The cap inside the range; a value that is not a number gives the default.
    static rt::Float clampFPSCap(rt::Float cap);
    // Sets the stage's frame rate, kept inside the range: a cap of 0 would stop the frame loop.
    static void setFPSCap(rt::Float cap);
    // The stage's frame rate; 0 without a stage.
    static rt::Float getFPSCap();

    // The counter the switches below act on; the start-up hands over the one it shows. Held
    // weakly: the counter belongs to the display list.
    static void useCounter(const rt::Ref<platform::display::FPS>& counter);
    static void showCounter(bool show);
    // 0xRRGGBB.
    static void setCounterColor(rt::Int color);

private:
    static inline rt::WeakRef<platform::display::FPS> counter_;
};
