#pragma once
// Timer and tween managers of the test's own as the global ones, advanced frame by frame in
// the frame loop's order: timers first, then tweens.
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"

namespace motiontest {

using zazovu::FlxObject;
using zazovu::tweens::FlxTween;
using zazovu::tweens::FlxTweenManager;
using zazovu::tweens::TweenOptions;

class MotionTest : public ::testing::Test {
protected:
    rt::Ref<FlxTweenManager> manager;
    rt::Ref<zazovu::util::FlxTimerManager> timers;

    void SetUp() override {
        zazovu::FlxG::shutdown();
        zazovu::FlxG::boot();
        timers = rt::make<zazovu::util::FlxTimerManager>();
        zazovu::util::FlxTimer::globalManager = timers;
        manager = rt::make<FlxTweenManager>();
        FlxTween::globalManager = manager;
    }
    void TearDown() override {
        // Flickers still running belong to this test only.
        for (auto& [object, flicker] : zazovu::effects::FlxFlicker::boundObjects()) flicker->destroy();
        zazovu::effects::FlxFlicker::boundObjects().clear();
        manager->clear();
        timers->clear();
        FlxTween::globalManager = nullptr;
        zazovu::util::FlxTimer::globalManager = nullptr;
        zazovu::FlxG::shutdown();
    }

    void frame(rt::Float elapsed) {
        zazovu::FlxG::elapsed = elapsed;
        timers->update(elapsed);
        manager->update(elapsed);
    }
    bool listed(const rt::Ref<FlxTween>& tween) const {
        for (auto& t : *manager->_tweens)
            if (t == tween) return true;
        return false;
    }
};

}  // namespace motiontest
