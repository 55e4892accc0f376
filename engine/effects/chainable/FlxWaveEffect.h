#pragma once
// Bends a bitmap line by line along a sine wave: rows sideways (HORIZONTAL) or columns up and
// down (VERTICAL), over every line or fading out toward (START) or in from (END) a centre line.
// The output grows by twice the strength in the direction of the displacement.
#include "engine/effects/chainable/IFlxEffect.h"

namespace platform::geom {
class Point;
class Rectangle;
}  // namespace platform::geom

namespace zazovu::effects::chainable {

enum class FlxWaveMode { ALL, START, END };
enum class FlxWaveDirection { HORIZONTAL, VERTICAL };

class FlxWaveEffect : public rt::Object, public IFlxEffect {
    RT_CLASS(FlxWaveEffect)
public:
    using BitmapData = platform::display::BitmapData;

    bool active = true;
    rt::Ref<math::FlxPoint> offset;
    FlxWaveMode mode = FlxWaveMode::ALL;
    // Phase advance per second, in radians.
    rt::Float speed = 3;
    // The fraction of the line count where START fades out and END fades in.
    rt::Float center = 0.5;
    FlxWaveDirection direction = FlxWaveDirection::HORIZONTAL;
    // Lines per radian of phase.
    rt::Int wavelength = 5;
    // The largest displacement in pixels.
    rt::Int strength = 10;
    // A phase shift of odd lines as a fraction of a full turn, kept in [0, 1].
    rt::Float interlaceOffset = 0;
    // The accumulated phase in radians; never wrapped.
    rt::Float _time = 0;
    rt::Ref<platform::geom::Point> _flashPoint;
    rt::Ref<platform::geom::Rectangle> _flashRect;
    // The output buffer, kept between calls and reused while inputs fit.
    rt::Ref<BitmapData> _pixels;

    void construct(std::optional<FlxWaveMode> mode = FlxWaveMode::ALL, rt::Int strength = 10, rt::Float center = 0.5, rt::Float speed = 3,
                   rt::Int wavelength = 5, std::optional<FlxWaveDirection> direction = FlxWaveDirection::HORIZONTAL,
                   rt::Float interlaceOffset = 0);

    bool get_active() override { return active; }
    rt::Ref<math::FlxPoint> get_offset() override { return offset; }
    void update(rt::Float elapsed) override;
    // Consumes the input and answers a new bitmap (a copy of the buffer).
    rt::Ref<BitmapData> apply(const rt::Ref<BitmapData>& bitmapData) override;
    void destroy() override;

    // The wave term of line position p: a polynomial sine after range reduction.
    rt::Float calculateOffset(rt::Float p);
    rt::Float set_interlaceOffset(rt::Float value);
};

}  // namespace zazovu::effects::chainable

RT_ENUM(zazovu::effects::chainable::FlxWaveMode, "zazovu.effects.chainable.FlxWaveMode", "ALL", "START", "END")
RT_ENUM(zazovu::effects::chainable::FlxWaveDirection, "zazovu.effects.chainable.FlxWaveDirection", "HORIZONTAL", "VERTICAL")
