/*
 * Declares a set of static ease functions that share a few changeable constants and need no
 * instance. Any of them fits wherever a function from one float to another is expected, such as a
 * tween's ease. The constants are one set for the whole program, so a change to one reaches every
 * tween that uses a curve built on it.
 */
#pragma once
#include "runtime/Num.h"
#include "runtime/Reflect.h"

namespace zazovu::tweens {

// The engine's ease functions: each maps the linear progress of a tween run (0 to 1) to the
// eased progress. Inputs are not clamped. The constants are read at every call, so changing
// one takes effect at the next call.
class FlxEase : public rt::Object {
    RT_CLASS(FlxEase)
public:
    // A quarter turn in radians, so sineIn and sineOut cover a quarter wave as t goes from 0 to 1.
    static inline rt::Float PI2 = 3.141592653589793 / 2;
    // B1, B2 and B4 are the bounds between the bounce arcs, while B3, B5 and B6 are the centres of
    // the second, third and fourth arcs. In rising order they are B1, B3, B2, B5, B4, B6.
    static inline rt::Float B1 = 1 / 2.75;
    static inline rt::Float B2 = 2 / 2.75;
    static inline rt::Float B3 = 1.5 / 2.75;
    static inline rt::Float B4 = 2.5 / 2.75;
    static inline rt::Float B5 = 2.25 / 2.75;
    static inline rt::Float B6 = 2.625 / 2.75;
    static inline rt::Float ELASTIC_AMPLITUDE = 1;
    // Length of one swing in units of progress: 0.4 gives two and a half swings per run. It is a
    // divisor, so it must not be 0.
    static inline rt::Float ELASTIC_PERIOD = 0.4;

    static rt::Float linear(rt::Float t);
    static rt::Float quadIn(rt::Float t);
    static rt::Float quadOut(rt::Float t);
    static rt::Float quadInOut(rt::Float t);
    static rt::Float cubeIn(rt::Float t);
    static rt::Float cubeOut(rt::Float t);
    static rt::Float cubeInOut(rt::Float t);
    static rt::Float quartIn(rt::Float t);
    static rt::Float quartOut(rt::Float t);
    static rt::Float quartInOut(rt::Float t);
    static rt::Float quintIn(rt::Float t);
    static rt::Float quintOut(rt::Float t);
    static rt::Float quintInOut(rt::Float t);
    static rt::Float smoothStepIn(rt::Float t);
    static rt::Float smoothStepOut(rt::Float t);
    static rt::Float smoothStepInOut(rt::Float t);
    static rt::Float smootherStepIn(rt::Float t);
    static rt::Float smootherStepOut(rt::Float t);
    static rt::Float smootherStepInOut(rt::Float t);
    static rt::Float sineIn(rt::Float t);
    static rt::Float sineOut(rt::Float t);
    static rt::Float sineInOut(rt::Float t);
    static rt::Float bounceIn(rt::Float t);
    static rt::Float bounceOut(rt::Float t);
    static rt::Float bounceInOut(rt::Float t);
    static rt::Float circIn(rt::Float t);
    static rt::Float circOut(rt::Float t);
    static rt::Float circInOut(rt::Float t);
    static rt::Float expoIn(rt::Float t);
    static rt::Float expoOut(rt::Float t);
    static rt::Float expoInOut(rt::Float t);
    static rt::Float backIn(rt::Float t);
    static rt::Float backOut(rt::Float t);
    static rt::Float backInOut(rt::Float t);
    static rt::Float elasticIn(rt::Float t);
    static rt::Float elasticOut(rt::Float t);
    static rt::Float elasticInOut(rt::Float t);
};

}  // namespace zazovu::tweens
