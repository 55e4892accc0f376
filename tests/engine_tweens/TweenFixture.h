#pragma once
// A tween manager of the test's own as the global one, and a journal of what the tweens report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/NumTween.h"
#include "runtime/Num.h"

namespace tweentest {

using zazovu::tweens::FlxTween;
using zazovu::tweens::FlxTweenManager;
using zazovu::tweens::TweenOptions;
using zazovu::tweens::misc::NumTween;

class TweenTest : public ::testing::Test {
protected:
    rt::Ref<FlxTweenManager> manager;
    std::vector<std::string> journal;

    void SetUp() override {
        zazovu::FlxG::shutdown();
        zazovu::FlxG::boot();
        manager = rt::make<FlxTweenManager>();
        FlxTween::globalManager = manager;
    }
    void TearDown() override {
        manager->clear();
        FlxTween::globalManager = nullptr;
        zazovu::FlxG::shutdown();
    }

    // Options whose callbacks write "<name> start", "<name> update", "<name> complete".
    TweenOptions noting(const std::string& name, TweenOptions options = {}) {
        options.onStart = [this, name](rt::Ref<FlxTween>) { journal.push_back(name + " start"); };
        options.onUpdate = [this, name](rt::Ref<FlxTween>) { journal.push_back(name + " update"); };
        options.onComplete = [this, name](rt::Ref<FlxTween>) { journal.push_back(name + " complete"); };
        return options;
    }
    // A number tween from 0 to 1, so its value is its scale.
    rt::Ref<NumTween> run(rt::Float duration, TweenOptions options = {}) { return manager->num(0, 1, duration, options); }
    bool listed(const rt::Ref<FlxTween>& tween) const {
        for (auto& t : *manager->_tweens)
            if (t == tween) return true;
        return false;
    }
    // Updates the manager `frames` times by `elapsed` and gives the scale after each.
    std::vector<rt::Float> scales(const rt::Ref<FlxTween>& tween, int frames, rt::Float elapsed) {
        std::vector<rt::Float> seen;
        for (int i = 0; i < frames; ++i) {
            manager->update(elapsed);
            seen.push_back(tween->scale);
        }
        return seen;
    }
};

}  // namespace tweentest
