#pragma once
// The persisted settings: every setting's save key and default, and the start-up routine that
// fills unset keys, keeps the frame-rate cap in range and pushes the settings into the song
// clock, the controls, the watermark switch, the frame-rate counter and the stage frame rate.
#include <vector>

#include "runtime/Reflect.h"
#include "source/app/GameDisplay.h"

class VeskEngineData : public rt::Object {
    RT_CLASS(VeskEngineData)
public:
    // The frame-rate caps a player can choose (GameDisplay's range).
    static constexpr rt::Int FPS_CAP_MIN = GameDisplay::FPS_CAP_MIN;
    static constexpr rt::Int FPS_CAP_MAX = GameDisplay::FPS_CAP_MAX;
    static constexpr rt::Int FPS_CAP_DEFAULT = GameDisplay::FPS_CAP_DEFAULT;
    // The refresh rate assumed when the display reports none (0 on virtual displays).
    static constexpr rt::Int UNKNOWN_REFRESH_RATE = 60;

    // One setting: its key and default, a boolean or an integer.
    struct Setting {
        const char* key;
        bool isBool;
        rt::Int value;
        rt::Dynamic fallback() const { return isBool ? rt::Dynamic(value != 0) : rt::Dynamic(value); }
    };
    // The settings in the order initSave defaults them; "changedHit" stands for the group of
    // "changedHitX", "changedHitY" and "changedHit".
    static const std::vector<Setting>& settings();

    // Fills unset keys, repairs the cap and applies the settings; runs at every title screen set-up.
    static void initSave();

    // The cap inside the shared range; a value that is not a number gives the default.
    static rt::Float clampFPSCap(rt::Float cap) { return GameDisplay::clampFPSCap(cap); }
    // The cap a reported display refresh rate gives (an unknown rate, 0 or less, counts as 60).
    static rt::Int capFromRefreshRate(rt::Int reported);
    // The refresh rate of the screen showing the window, 60 when there is no window or it is unknown.
    static rt::Int displayRefreshRate();
};
