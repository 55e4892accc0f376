#pragma once
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::input {

// One completed press and release of a pointer input: where and when it started and ended.
// The game's list of them (FlxG.swipes) is emptied at the end of every update.
class FlxSwipe : public rt::Object {
    RT_CLASS(FlxSwipe)
public:
    rt::Int ID = 0;
    // The press position object of the input that made the swipe, not a copy: the input's
    // next press overwrites it.
    rt::Ref<math::FlxPoint> startPosition;
    rt::Ref<math::FlxPoint> endPosition;
    rt::Int _startTimeInTicks = 0;
    rt::Int _endTimeInTicks = 0;

    // The end time is the game's ticks now.
    void construct(rt::Int id = 0, rt::Ref<math::FlxPoint> startPosition = nullptr, rt::Ref<math::FlxPoint> endPosition = nullptr,
                   rt::Int startTimeInTicks = 0);

    double get_distance() const;
    // Degrees clockwise from straight up, by the engine's fast arc-tangent approximation.
    double get_angle() const;
    double get_duration() const;
    std::string toString() override;
};

}  // namespace zazovu::input
