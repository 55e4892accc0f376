/*
 * Shows one week's picture in the story menu, glides it towards the row given by targetY and
 * blinks it cyan after startFlashing. The blink is counted in frames, with a cycle length fixed at
 * construction.
 */
#include "source/menus/MenuItem.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/util/FlxColor.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/options/VeskEngineData.h"

using zazovu::util::FlxColor;

namespace {
constexpr rt::Int CYAN = static_cast<rt::Int>(0xFF33FFFFu);
}  // namespace

// A tenth of the frame rate, rounded: 1/60 second gives 6. An elapsed time of 0 gives 1, and the
// lower bound keeps the modulus in update from being 0.
rt::Int MenuItem::flashCycleFor(rt::Float elapsed) {
    double rate = std::floor(1.0 / elapsed / 10.0 + 0.5);
    if (!std::isfinite(rate)) return 1;
    return static_cast<rt::Int>(std::clamp(rate, 1.0, 1000.0));
}

rt::Float MenuItem::savedFrameRateCap() {
    rt::Dynamic cap = SaveData::field("fpsCap");
    return cap.isNull() ? VeskEngineData::FPS_CAP_DEFAULT : VeskEngineData::clampFPSCap(cap.asFloat());
}

void MenuItem::construct(rt::Float x_, rt::Float y_, rt::Int weekNum) {
    fakeFramerate = flashCycleFor(zazovu::FlxG::elapsed);
    isFlashing = false;
    flashingInt = 0;
    targetY = 0;
    zazovu::group::FlxSpriteGroup::construct(x_, y_);
    week = rt::make<zazovu::FlxSprite>(0.0, 0.0, rt::Dynamic(Paths::image("storymenu/week" + std::to_string(weekNum))));
    add(week);
}

void MenuItem::startFlashing() { isFlashing = true; }

void MenuItem::update(rt::Float elapsed) {
    zazovu::group::FlxSpriteGroup::update(elapsed);
    // Covers 17% of the remaining way per frame at a cap of 60 and 8.5% at 120; row 1 rests at y
    // 600.
    set_y(y + (targetY * 120 + 480 - y) * (60 / savedFrameRateCap()) * 0.17);
    if (isFlashing) flashingInt += 1;
    if (!week) return;
    // With a cycle of 6, counts 3 to 5 are cyan. With flashing off nothing restores white, so the
    // picture stays cyan.
    if (flashingInt % fakeFramerate >= fakeFramerate / 2)
        week->set_color(CYAN);
    else if (SaveData::flag("flashing"))
        week->set_color(FlxColor::WHITE);
}

void MenuItem::destroy() {
    week = nullptr;
    zazovu::group::FlxSpriteGroup::destroy();
}

RT_REGISTER(MenuItem, "MenuItem", zazovu::group::FlxSpriteGroup) {
    RT_FIELD(c, targetY);
    RT_FIELD(c, week);
    RT_FIELD(c, flashingInt);
    RT_FIELD(c, isFlashing);
    RT_FIELD(c, fakeFramerate);
    RT_METHOD(c, startFlashing);
}
