/*
 * Computes eased progress from linear progress with closed formulas that keep no state between
 * calls. The In curves start slowly and the Out curves end slowly. The InOut curves join two
 * half-height pieces at the middle, so both branches must give 0.5 at t = 0.5. The bounce and
 * elastic families and two of the sine eases also read the class's changeable statics, while
 * everything else depends on its argument alone. The registration block at the end lists the
 * functions and constants by name.
 */
#include "engine/tweens/FlxEase.h"

#include <cmath>

namespace zazovu::tweens {

namespace {
// A fixed constant apart from the class's PI2, so changing PI2 alters sineIn and sineOut but not
// sineInOut or the elastic eases.
constexpr rt::Float PI = 3.141592653589793;

// The bounce curve shared by the three bounce eases; its bounds and shifts come from the statics.
rt::Float bounce(rt::Float x) {
    // The factor 7.5625 is 2.75 squared, so this first parabola reaches exactly 1 at B1 = 1 /
    // 2.75.
    if (x < FlxEase::B1) return 7.5625 * x * x;
    // Each later arc dips to its added constant at its centre and meets its neighbours at 1. At x
    // = B1 this one gives 7.5625 * (0.5 / 2.75)² + 0.75 = 1, so a bound, its centre and its
    // constant must change together.
    if (x < FlxEase::B2) return 7.5625 * (x - FlxEase::B3) * (x - FlxEase::B3) + 0.75;
    if (x < FlxEase::B4) return 7.5625 * (x - FlxEase::B5) * (x - FlxEase::B5) + 0.9375;
    return 7.5625 * (x - FlxEase::B6) * (x - FlxEase::B6) + 0.984375;
}

// With amplitude 1 and period 0.4 this gives 0.1, a quarter period. The amplitude's magnitude must
// be at least 1, because asin has no real result beyond 1 and would return NaN.
rt::Float elasticShift() { return std::asin(1 / FlxEase::ELASTIC_AMPLITUDE) * FlxEase::ELASTIC_PERIOD / (2 * PI); }
}  // namespace

rt::Float FlxEase::linear(rt::Float t) { return t; }
rt::Float FlxEase::quadIn(rt::Float t) { return t * t; }
rt::Float FlxEase::quadOut(rt::Float t) { return -t * (t - 2); }
// Both halves meet at 0.5: 2 * 0.25 from the left and 1 - 2 * 0.25 from the right.
rt::Float FlxEase::quadInOut(rt::Float t) {
    if (t <= 0.5) return 2 * t * t;
    rt::Float v = t - 1;
    return 1 - 2 * v * v;
}
rt::Float FlxEase::cubeIn(rt::Float t) { return t * t * t; }
rt::Float FlxEase::cubeOut(rt::Float t) {
    rt::Float v = t - 1;
    return v * v * v + 1;
}
rt::Float FlxEase::cubeInOut(rt::Float t) {
    if (t <= 0.5) return 4 * t * t * t;
    rt::Float v = t - 1;
    return 4 * v * v * v + 1;
}
rt::Float FlxEase::quartIn(rt::Float t) { return t * t * t * t; }
rt::Float FlxEase::quartOut(rt::Float t) {
    rt::Float v = t - 1;
    return 1 - v * v * v * v;
}
// The second half shifts t so that u runs from -1 to 0, which takes the result from 0.5 to 1.
rt::Float FlxEase::quartInOut(rt::Float t) {
    if (t <= 0.5) return 8 * t * t * t * t;
    rt::Float u = 2 * t - 2;
    return 0.5 * (1 - u * u * u * u) + 0.5;
}
rt::Float FlxEase::quintIn(rt::Float t) { return t * t * t * t * t; }
rt::Float FlxEase::quintOut(rt::Float t) {
    rt::Float v = t - 1;
    return v * v * v * v * v + 1;
}
rt::Float FlxEase::quintInOut(rt::Float t) {
    rt::Float u = 2 * t;
    if (u < 1) return 0.5 * (u * u * u * u * u);
    rt::Float v = u - 2;
    return 0.5 * (v * v * v * v * v + 2);
}
// Uses the lower half of the smoothstep curve, stretched to full height: t = 1 gives u = 0.5 and 2
// * 0.25 * 2 = 1.
rt::Float FlxEase::smoothStepIn(rt::Float t) {
    rt::Float u = t / 2;
    return 2 * (u * u) * (3 - 2 * u);
}
// Uses the upper half of the same curve; doubling it and subtracting 1 brings its range of 0.5 to
// 1 back to 0 to 1.
rt::Float FlxEase::smoothStepOut(rt::Float t) {
    rt::Float u = t / 2 + 0.5;
    return 2 * (u * u) * (3 - 2 * u) - 1;
}
rt::Float FlxEase::smoothStepInOut(rt::Float t) { return t * t * (3 - 2 * t); }
rt::Float FlxEase::smootherStepIn(rt::Float t) {
    rt::Float u = t / 2;
    return 2 * (u * u * u) * ((6 * u - 15) * u + 10);
}
rt::Float FlxEase::smootherStepOut(rt::Float t) {
    rt::Float u = t / 2 + 0.5;
    return 2 * (u * u * u) * ((6 * u - 15) * u + 10) - 1;
}
rt::Float FlxEase::smootherStepInOut(rt::Float t) { return t * t * t * ((6 * t - 15) * t + 10); }
rt::Float FlxEase::sineIn(rt::Float t) { return 1 - std::cos(t * PI2); }
rt::Float FlxEase::sineOut(rt::Float t) { return std::sin(t * PI2); }
// The full turn's half here, not PI2.
rt::Float FlxEase::sineInOut(rt::Float t) { return 0.5 - 0.5 * std::cos(t * PI); }
// Out played backwards and upside down, so the small bounces come first.
rt::Float FlxEase::bounceIn(rt::Float t) { return 1 - bounce(1 - t); }
rt::Float FlxEase::bounceOut(rt::Float t) { return bounce(t); }
// Each half runs the whole bounce at double speed and half height. At t = 0.25 it is 0.5 * (1 -
// bounce(0.5)) = 0.5 * (1 - 0.765625), about 0.117.
rt::Float FlxEase::bounceInOut(rt::Float t) {
    if (t < 0.5) return 0.5 * (1 - bounce(1 - 2 * t));
    return 0.5 * bounce(2 * t - 1) + 0.5;
}
// Needs t between -1 and 1, since the root of a negative number is NaN.
rt::Float FlxEase::circIn(rt::Float t) { return -(std::sqrt(1 - t * t) - 1); }
rt::Float FlxEase::circOut(rt::Float t) {
    rt::Float v = t - 1;
    return std::sqrt(1 - v * v);
}
rt::Float FlxEase::circInOut(rt::Float t) {
    if (t <= 0.5) return -0.5 * (std::sqrt(1 - 4 * t * t) - 1);
    rt::Float v = 2 * t - 2;
    return 0.5 * (std::sqrt(1 - v * v) + 1);
}
// Starts at 2^-10, about 0.001, rather than at 0; expoOut likewise ends at about 0.999.
rt::Float FlxEase::expoIn(rt::Float t) { return std::pow(2, 10 * (t - 1)); }
rt::Float FlxEase::expoOut(rt::Float t) { return 1 - std::pow(2, -10 * t); }
rt::Float FlxEase::expoInOut(rt::Float t) {
    if (t < 0.5) return 0.5 * std::pow(2, 10 * (2 * t - 1));
    return 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
}
// Goes below 0 before it rises: t = 0.5 gives about -0.088, and the sign turns at about t = 0.63.
// Callers must accept results outside 0 to 1.
rt::Float FlxEase::backIn(rt::Float t) { return t * t * (2.70158 * t - 1.70158); }
rt::Float FlxEase::backOut(rt::Float t) {
    rt::Float v = t - 1;
    return 1 + v * v * (2.70158 * v + 1.70158);
}
rt::Float FlxEase::backInOut(rt::Float t) {
    rt::Float u = 2 * t;
    if (u < 1) return 0.5 * (u * u * (2.70158 * u - 1.70158));
    rt::Float v = u - 2;
    return 0.5 * (1 + v * v * (2.70158 * v + 1.70158)) + 0.5;
}
// The shift makes the sine -1 at t = 1, so the result there is exactly 1 with the default
// constants; at t = 0 a remainder of about -0.001 is left.
rt::Float FlxEase::elasticIn(rt::Float t) {
    rt::Float v = t - 1;
    return -(ELASTIC_AMPLITUDE * std::pow(2, 10 * v) * std::sin((v - elasticShift()) * (2 * PI) / ELASTIC_PERIOD));
}
rt::Float FlxEase::elasticOut(rt::Float t) {
    return ELASTIC_AMPLITUDE * std::pow(2, -10 * t) * std::sin((t - elasticShift()) * (2 * PI) / ELASTIC_PERIOD) + 1;
}
// Only the period counts here: no amplitude and a fixed shift of a quarter period.
rt::Float FlxEase::elasticInOut(rt::Float t) {
    rt::Float w = ((t - 0.5) - ELASTIC_PERIOD / 4) * (2 * PI) / ELASTIC_PERIOD;
    if (t < 0.5) return -0.5 * std::pow(2, 10 * (t - 0.5)) * std::sin(w);
    return 0.5 * std::pow(2, -10 * (t - 0.5)) * std::sin(w) + 1;
}

}  // namespace zazovu::tweens

using zazovu::tweens::FlxEase;

// An ease added to the class also needs a line in this list to be registered.
RT_REGISTER(zazovu::tweens::FlxEase, "zazovu.tweens.FlxEase", rt::Object) {
    RT_STATIC_METHOD(c, linear);
    RT_STATIC_METHOD(c, quadIn);
    RT_STATIC_METHOD(c, quadOut);
    RT_STATIC_METHOD(c, quadInOut);
    RT_STATIC_METHOD(c, cubeIn);
    RT_STATIC_METHOD(c, cubeOut);
    RT_STATIC_METHOD(c, cubeInOut);
    RT_STATIC_METHOD(c, quartIn);
    RT_STATIC_METHOD(c, quartOut);
    RT_STATIC_METHOD(c, quartInOut);
    RT_STATIC_METHOD(c, quintIn);
    RT_STATIC_METHOD(c, quintOut);
    RT_STATIC_METHOD(c, quintInOut);
    RT_STATIC_METHOD(c, smoothStepIn);
    RT_STATIC_METHOD(c, smoothStepOut);
    RT_STATIC_METHOD(c, smoothStepInOut);
    RT_STATIC_METHOD(c, smootherStepIn);
    RT_STATIC_METHOD(c, smootherStepOut);
    RT_STATIC_METHOD(c, smootherStepInOut);
    RT_STATIC_METHOD(c, sineIn);
    RT_STATIC_METHOD(c, sineOut);
    RT_STATIC_METHOD(c, sineInOut);
    RT_STATIC_METHOD(c, bounceIn);
    RT_STATIC_METHOD(c, bounceOut);
    RT_STATIC_METHOD(c, bounceInOut);
    RT_STATIC_METHOD(c, circIn);
    RT_STATIC_METHOD(c, circOut);
    RT_STATIC_METHOD(c, circInOut);
    RT_STATIC_METHOD(c, expoIn);
    RT_STATIC_METHOD(c, expoOut);
    RT_STATIC_METHOD(c, expoInOut);
    RT_STATIC_METHOD(c, backIn);
    RT_STATIC_METHOD(c, backOut);
    RT_STATIC_METHOD(c, backInOut);
    RT_STATIC_METHOD(c, elasticIn);
    RT_STATIC_METHOD(c, elasticOut);
    RT_STATIC_METHOD(c, elasticInOut);
    RT_STATIC(c, PI2);
    RT_STATIC(c, B1);
    RT_STATIC(c, B2);
    RT_STATIC(c, B3);
    RT_STATIC(c, B4);
    RT_STATIC(c, B5);
    RT_STATIC(c, B6);
    RT_STATIC(c, ELASTIC_AMPLITUDE);
    RT_STATIC(c, ELASTIC_PERIOD);
}
