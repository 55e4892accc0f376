#pragma once
#include <functional>

#include "engine/math/FlxPoint.h"

namespace zazovu::math {

// A point that reports every change of x or y to its callbacks; never pooled.
class FlxCallbackPoint : public FlxPoint {
    RT_CLASS(FlxCallbackPoint)
public:
    using Callback = std::function<void(rt::Ref<FlxPoint>)>;

    Callback _setXCallback;
    Callback _setYCallback;
    Callback _setXYCallback;

    // With only an x callback given, it also stands for the y and the xy callbacks.
    void construct(Callback setXCallback = {}, Callback setYCallback = {}, Callback setXYCallback = {});

    void put() override {}
    rt::Ref<FlxPoint> set(double x = 0, double y = 0) override;
    void destroy() override;
    double set_x(double value) override;
    double set_y(double value) override;
};

}  // namespace zazovu::math
