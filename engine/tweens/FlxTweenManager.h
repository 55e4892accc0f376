#pragma once
#include "engine/FlxBasic.h"

namespace zazovu::tweens {

// The plugin that will advance the running tweens once per step; the plugin list holds it
// right after the timer manager, so timers run before tweens. No tween kinds exist yet.
class FlxTweenManager : public FlxBasic {
    RT_CLASS(FlxTweenManager)
public:
    void construct() { FlxBasic::construct(); }
};

}  // namespace zazovu::tweens
