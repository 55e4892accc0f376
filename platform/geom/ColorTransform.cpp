/*
 * Holds a multiplier and an offset per colour channel and applies them to packed ARGB pixels. The
 * eight numbers are plain mutable state: concat folds a second transform into them, set_color
 * overwrites the RGB part, and apply reads them for each pixel without changing them.
 */
#include "platform/geom/ColorTransform.h"

#include <cmath>

#include "runtime/Num.h"

namespace platform::geom {

void ColorTransform::construct(double rm, double gm, double bm, double am, double ro, double go, double bo, double ao) {
    redMultiplier = rm;
    greenMultiplier = gm;
    blueMultiplier = bm;
    alphaMultiplier = am;
    redOffset = ro;
    greenOffset = go;
    blueOffset = bo;
    alphaOffset = ao;
}

rt::Int ColorTransform::get_color() const {
    // Keeps the low eight bits, so an offset of 256 reads as 0 instead of spilling into the
    // neighbouring channel.
    auto channel = [](double v) { return static_cast<uint32_t>(rt::num::toInt(v)) & 0xFF; };
    return static_cast<rt::Int>((channel(redOffset) << 16) | (channel(greenOffset) << 8) | channel(blueOffset));
}

rt::Int ColorTransform::set_color(rt::Int value) {
    // With the multipliers at 0 the source colour drops out: 0xFF8000 leaves offsets 255, 128 and
    // 0. The alpha pair is untouched, so transparency survives a recolouring.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (value >> 16) & 0xFF;
    greenOffset = (value >> 8) & 0xFF;
    blueOffset = value & 0xFF;
    return value;
}

rt::Ref<ColorTransform> ColorTransform::clone() const {
    auto c = rt::make<ColorTransform>();
    c->setTo(*this);
    return c;
}

// Offsets are worked out before the multipliers change, so a transform may be joined to itself.
// Example: ×2 +10 followed by ×0.5 +5 gives multiplier 1 and offset 10 × 0.5 + 5 = 10. A null
// argument changes nothing.
void ColorTransform::concat(const rt::Ref<ColorTransform>& s) {
    if (!s) return;
    redOffset = redOffset * s->redMultiplier + s->redOffset;
    greenOffset = greenOffset * s->greenMultiplier + s->greenOffset;
    blueOffset = blueOffset * s->blueMultiplier + s->blueOffset;
    alphaOffset = alphaOffset * s->alphaMultiplier + s->alphaOffset;
    redMultiplier *= s->redMultiplier;
    greenMultiplier *= s->greenMultiplier;
    blueMultiplier *= s->blueMultiplier;
    alphaMultiplier *= s->alphaMultiplier;
}

// Compares exactly, so a multiplier that rounding left a hair off 1 does not count as identity.
bool ColorTransform::isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 && redOffset == 0 &&
           greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
}

void ColorTransform::setTo(const ColorTransform& o) {
    construct(o.redMultiplier, o.greenMultiplier, o.blueMultiplier, o.alphaMultiplier, o.redOffset, o.greenOffset, o.blueOffset,
              o.alphaOffset);
}

std::string ColorTransform::toString() {
    using rt::num::format;
    return "(redMultiplier=" + format(redMultiplier) + ", greenMultiplier=" + format(greenMultiplier) +
           ", blueMultiplier=" + format(blueMultiplier) + ", alphaMultiplier=" + format(alphaMultiplier) +
           ", redOffset=" + format(redOffset) + ", greenOffset=" + format(greenOffset) + ", blueOffset=" + format(blueOffset) +
           ", alphaOffset=" + format(alphaOffset) + ")";
}

uint32_t ColorTransform::apply(uint32_t argb) const {
    // NaN multipliers or offsets count as 0 rather than poisoning the pixel.
    auto channel = [](uint32_t v, double m, double o) -> uint32_t {
        // Adding 0.5 before the floor rounds to the nearest whole: 201 × 0.5 + 10 = 110.5 becomes
        // 111.
        double r = std::floor(v * m + o + 0.5);
        // Written as a negated test because a comparison with NaN is false; negative results end
        // here as well.
        if (!(r > 0)) return 0;
        // The upper bound is tested before the cast, since converting a double too large for the
        // integer type is undefined.
        return r >= 255 ? 255u : static_cast<uint32_t>(r);
    };
    return (channel(argb >> 24, alphaMultiplier, alphaOffset) << 24) | (channel((argb >> 16) & 0xFF, redMultiplier, redOffset) << 16) |
           (channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset) << 8) | channel(argb & 0xFF, blueMultiplier, blueOffset);
}

}  // namespace platform::geom

using platform::geom::ColorTransform;
RT_REGISTER(platform::geom::ColorTransform, "platform.geom.ColorTransform", rt::Object) {
    RT_FIELD(c, redMultiplier);
    RT_FIELD(c, greenMultiplier);
    RT_FIELD(c, blueMultiplier);
    RT_FIELD(c, alphaMultiplier);
    RT_FIELD(c, redOffset);
    RT_FIELD(c, greenOffset);
    RT_FIELD(c, blueOffset);
    RT_FIELD(c, alphaOffset);
    RT_COMPUTED(c, color);
    RT_METHOD(c, clone);
    RT_METHOD(c, concat);
    c.factory([](const std::vector<rt::Dynamic>& v) -> rt::Ref<rt::Object> {
        // A missing or null argument takes its default: 1 for the four multipliers, 0 for the four
        // offsets.
        auto arg = [&](size_t i, double def) { return i < v.size() && !v[i].isNull() ? v[i].asFloat() : def; };
        return rt::make<ColorTransform>(arg(0, 1), arg(1, 1), arg(2, 1), arg(3, 1), arg(4, 0), arg(5, 0), arg(6, 0), arg(7, 0));
    });
}
