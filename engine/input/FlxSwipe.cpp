/*
 * Records a swipe and works out its distance, angle and duration at each request. Nothing is
 * cached, so the results follow later changes to the point objects it shares.
 */
#include "engine/input/FlxSwipe.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace zazovu::input {

void FlxSwipe::construct(rt::Int id, rt::Ref<math::FlxPoint> start, rt::Ref<math::FlxPoint> end, rt::Int startTimeInTicks) {
    ID = id;
    startPosition = std::move(start);
    endPosition = std::move(end);
    _startTimeInTicks = startTimeInTicks;
    // Without a game the end time is 0.
    _endTimeInTicks = FlxG::game ? FlxG::game->ticks : 0;
}

// Needs both points set, though construct accepts null for either. From (0, 0) to (30, 40) the
// result is 50.
double FlxSwipe::get_distance() const {
    double dx = startPosition->x - endPosition->x;
    double dy = startPosition->y - endPosition->y;
    return std::sqrt(dx * dx + dy * dy);
}

double FlxSwipe::get_angle() const { return startPosition->angleBetween(endPosition); }

// Ticks 1250 to 1500 give 0.25; dividing by 1000.0 rather than 1000 keeps the fraction.
double FlxSwipe::get_duration() const { return rt::num::sub(_endTimeInTicks, _startTimeInTicks) / 1000.0; }

std::string FlxSwipe::toString() {
    using util::LabelValuePair;
    // Calls the distance and angle getters, so it too needs both points.
    return util::FlxStringUtil::getDebugString(
        {LabelValuePair::weak("ID", ID), LabelValuePair::weak("start", rt::toDynamic(startPosition)),
         LabelValuePair::weak("end", rt::toDynamic(endPosition)), LabelValuePair::weak("distance", get_distance()),
         LabelValuePair::weak("angle", get_angle()), LabelValuePair::weak("duration", get_duration())});
}

}  // namespace zazovu::input

using zazovu::input::FlxSwipe;

RT_REGISTER(zazovu::input::FlxSwipe, "zazovu.input.FlxSwipe", rt::Object) {
    RT_FIELD(c, ID);
    RT_FIELD(c, startPosition);
    RT_FIELD(c, endPosition);
    RT_FIELD(c, _startTimeInTicks);
    RT_FIELD(c, _endTimeInTicks);
    RT_COMPUTED_GET(c, distance);
    RT_COMPUTED_GET(c, angle);
    RT_COMPUTED_GET(c, duration);
    RT_METHOD(c, get_distance);
    RT_METHOD(c, get_angle);
    RT_METHOD(c, get_duration);
}
