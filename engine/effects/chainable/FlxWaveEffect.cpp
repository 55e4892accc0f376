/*
 * Bends a picture by shifting each row or column along a moving sine wave. update advances the
 * phase in _time; apply cuts the picture into lines, asks calculateOffset for each moving line's
 * shift and copies it into _pixels, a buffer kept between calls and enlarged by a margin for the
 * swing. apply disposes of the bitmap it is given and returns a copy of the buffer, and it sets
 * offset so that the margin does not move the picture.
 */
#include "engine/effects/chainable/FlxWaveEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/FlxPoint.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::effects::chainable {

void FlxWaveEffect::construct(std::optional<FlxWaveMode> mode_, rt::Int strength_, rt::Float center_, rt::Float speed_, rt::Int wavelength_,
                              std::optional<FlxWaveDirection> direction_, rt::Float interlaceOffset_) {
    active = true;
    mode = mode_.value_or(FlxWaveMode::ALL);
    strength = strength_;
    center = center_;
    speed = speed_;
    wavelength = wavelength_;
    direction = direction_.value_or(FlxWaveDirection::HORIZONTAL);
    // Goes through the setter, so a value outside 0 to 1 is clamped.
    set_interlaceOffset(interlaceOffset_);
    _flashRect = rt::make<platform::geom::Rectangle>();
    _flashPoint = rt::make<platform::geom::Point>();
    _time = 0;
    offset = math::FlxPoint::get(0, 0);
}

// A speed of 0 freezes the wave and a negative one runs it backwards.
void FlxWaveEffect::update(rt::Float elapsed) { _time += elapsed * speed; }

rt::Float FlxWaveEffect::set_interlaceOffset(rt::Float value) { return interlaceOffset = std::min(1.0, std::max(0.0, value)); }

rt::Float FlxWaveEffect::calculateOffset(rt::Float p) {
    rt::Float shift = 0;
    // Odd lines are moved along in phase: 0.5 adds half a turn, so they swing against the even
    // ones. 0 and 1 are whole turns and need no shift.
    if (interlaceOffset != 0 && interlaceOffset != 1 && (rt::num::toInt(p) & 1) != 0) shift = M_PI * 2 * interlaceOffset;
    // The constant is written to ten decimals on purpose: it is not the exact 1/pi.
    rt::Float n = (p / static_cast<rt::Float>(wavelength) + _time + shift) * 0.3183098862;
    // n counts half turns. Taking off an even number keeps the phase and brings n into -1 to 1:
    // 2.5 loses 2 and becomes 0.5, while 1.5 loses 2 and becomes -0.5.
    if (n > 1)
        n -= rt::num::toInt(std::ceil(n)) & ~1;
    else if (n < -1)
        n += rt::num::toInt(std::ceil(-n)) & ~1;
    // A polynomial close to sin(πn), giving 0 at n = 0 and n = 1, and 1 at n = 0.5. The line below
    // mirrors it for negative n.
    if (n > 0) return n * (3.1 + n * (0.5 + n * (-7.2 + 3.6 * n)));
    return n * (3.1 - n * (0.5 + n * (7.2 + 3.6 * n)));
}

rt::Ref<platform::display::BitmapData> FlxWaveEffect::apply(const rt::Ref<BitmapData>& bitmapData) {
    rt::Int horizontal = direction == FlxWaveDirection::HORIZONTAL ? strength : 0;
    rt::Int vertical = direction == FlxWaveDirection::VERTICAL ? strength : 0;
    // Strength 4 on a 32 × 32 picture with horizontal waves gives a 40 × 32 output and offset (-4,
    // 0), so a line displaced by 4 appears at its original place.
    if (offset) offset->set(-horizontal, -vertical);
    rt::Int width = bitmapData->get_width(), height = bitmapData->get_height();
    rt::Int outWidth = width + 2 * horizontal, outHeight = height + 2 * vertical;
    // A buffer that is large enough is reused and never shrunk, so the result can exceed the size
    // needed. Clearing removes the lines of the previous call.
    if (_pixels && _pixels->get_width() >= outWidth && _pixels->get_height() >= outHeight) {
        _pixels->fillRect(_pixels->get_rect(), 0);
    } else {
        if (_pixels) _pixels->dispose();
        _pixels = rt::make<BitmapData>(outWidth, outHeight, true, 0);
    }
    rt::Int lines = direction == FlxWaveDirection::HORIZONTAL ? height : width;
    rt::Float c = center * lines;
    for (rt::Int i = 0; i < lines;) {
        rt::Float amplitude = strength;
        rt::Int step = 1;
        if (mode == FlxWaveMode::START) {
            if (i <= c) {
                amplitude = (1 - i / c) * strength;
            } else {
                amplitude = 0;
                step = lines - i;
            }
        } else if (mode == FlxWaveMode::END) {
            if (i >= c) {
                amplitude = (1 - (1 - static_cast<rt::Float>(i) / lines) / (1 - center)) * strength;
            } else {
                // The lines before the centre go in one block. A centre that is no number or
                // lies past the last line has every line before it: one block of them all, so
                // the walk always moves on.
                amplitude = 0;
                // Rounded up because a centre at 16.5 has 17 lines before it, 0 to 16.
                rt::Float before = std::ceil(c);
                step = before >= 1 && before < lines - i ? static_cast<rt::Int>(before) : lines - i;
            }
        }
        // A straight block sits at `strength`, which the sine term cannot move (0 × term).
        rt::Float displacement = strength + (amplitude == 0 ? 0 : amplitude * calculateOffset(i));
        if (direction == FlxWaveDirection::HORIZONTAL) {
            _flashPoint->setTo(displacement, i);
            _flashRect->setTo(0, i, width, step);
        } else {
            _flashPoint->setTo(i, displacement);
            _flashRect->setTo(i, 0, step, height);
        }
        _pixels->copyPixels(bitmapData, _flashRect, _flashPoint, nullptr, nullptr, false);
        i += step;
    }
    bitmapData->dispose();
    // A copy, so the caller may dispose of the result while _pixels stays for the next call.
    return _pixels->clone();
}

void FlxWaveEffect::destroy() {
    // apply needs both scratch objects, so it must not be called after this.
    _flashPoint = nullptr;
    _flashRect = nullptr;
    if (offset) offset->put();
    offset = nullptr;
    if (_pixels) _pixels->dispose();
    _pixels = nullptr;
}

}  // namespace zazovu::effects::chainable

RT_REGISTER_ENUM(zazovu::effects::chainable::FlxWaveMode)
RT_REGISTER_ENUM(zazovu::effects::chainable::FlxWaveDirection)

using zazovu::effects::chainable::FlxWaveEffect;

RT_REGISTER(zazovu::effects::chainable::FlxWaveEffect, "zazovu.effects.chainable.FlxWaveEffect", rt::Object) {
    RT_FIELD(c, active);
    RT_FIELD(c, offset);
    RT_FIELD(c, mode);
    RT_FIELD(c, speed);
    RT_FIELD(c, center);
    RT_FIELD(c, direction);
    RT_FIELD(c, wavelength);
    RT_FIELD(c, strength);
    RT_PROPERTY_SET(c, interlaceOffset);
    RT_FIELD(c, _time);
    RT_FIELD(c, _flashPoint);
    RT_FIELD(c, _flashRect);
    RT_FIELD(c, _pixels);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, apply);
    RT_METHOD(c, calculateOffset);
    RT_METHOD(c, set_interlaceOffset);
}
