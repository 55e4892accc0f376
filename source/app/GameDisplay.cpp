/*
 * Applies the frame-rate cap to the stage and the counter settings to the counter handed over by
 * the start-up; without a stage or a living counter, the setters do nothing.
 */
#include "source/app/GameDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/Lib.h"
#include "platform/display/FPS.h"
#include "platform/display/Stage.h"

rt::Float GameDisplay::clampFPSCap(rt::Float cap) {
    // NaN compares false with both limits, so clamp would hand it back unchanged. Other values go
    // to the nearer limit: 0 gives 50 and 1000 gives 290.
    if (std::isnan(cap)) return FPS_CAP_DEFAULT;
    return std::clamp<rt::Float>(cap, FPS_CAP_MIN, FPS_CAP_MAX);
}

void GameDisplay::setFPSCap(rt::Float cap) {
    if (auto stage = platform::Lib::current()->get_stage()) stage->set_frameRate(clampFPSCap(cap));
}

rt::Float GameDisplay::getFPSCap() {
    auto stage = platform::Lib::current()->get_stage();
    return stage ? stage->get_frameRate() : 0;
}

void GameDisplay::useCounter(const rt::Ref<platform::display::FPS>& counter) { counter_ = counter; }

void GameDisplay::showCounter(bool show) {
    if (auto counter = counter_.lock()) counter->visible = show;
}

void GameDisplay::setCounterColor(rt::Int color) {
    if (auto counter = counter_.lock()) counter->textColor = color;
}
