/*
 * Stores coordinates first and then calls the matching callback with the point itself, so the
 * callback reads the new value. Setting an equal value still reports, but writing the x or y field
 * directly does not.
 */
#include "engine/math/FlxCallbackPoint.h"

namespace zazovu::math {

void FlxCallbackPoint::construct(Callback setXCallback, Callback setYCallback, Callback setXYCallback) {
    // Runs before the callbacks are stored, so initialising to zero reports nothing.
    FlxPoint::construct(0, 0);
    _setXCallback = std::move(setXCallback);
    _setYCallback = std::move(setYCallback);
    _setXYCallback = std::move(setXYCallback);
    if (_setXCallback) {
        if (!_setYCallback) _setYCallback = _setXCallback;
        if (!_setXYCallback) _setXYCallback = _setXCallback;
    }
}

rt::Ref<FlxPoint> FlxCallbackPoint::set(double x, double y) {
    FlxPoint::set(x, y);
    if (_setXYCallback) _setXYCallback(self<FlxPoint>());
    return self<FlxPoint>();
}

// Dropping the callbacks releases whatever they captured. The point still accepts values but no
// longer reports them.
void FlxCallbackPoint::destroy() {
    _setXCallback = nullptr;
    _setYCallback = nullptr;
    _setXYCallback = nullptr;
}

double FlxCallbackPoint::set_x(double value) {
    x = value;
    if (_setXCallback) _setXCallback(self<FlxPoint>());
    return value;
}

double FlxCallbackPoint::set_y(double value) {
    y = value;
    if (_setYCallback) _setYCallback(self<FlxPoint>());
    return value;
}

}  // namespace zazovu::math

using zazovu::math::FlxCallbackPoint;

RT_REGISTER(zazovu::math::FlxCallbackPoint, "zazovu.math.FlxCallbackPoint", zazovu::math::FlxPoint) {
    RT_FIELD(c, _setXCallback);
    RT_FIELD(c, _setYCallback);
    RT_FIELD(c, _setXYCallback);
}
