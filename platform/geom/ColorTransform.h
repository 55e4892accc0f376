#pragma once
// A colour adjustment applied per channel of straight ARGB: value × multiplier + offset,
// clamped to 0–255; offsets are in 0–255 units.
#include <cstdint>
#include <string>

#include "runtime/Reflect.h"

namespace platform::geom {

class ColorTransform : public rt::Object {
    RT_CLASS(ColorTransform)
public:
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    void construct(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1, double alphaMultiplier = 1,
                   double redOffset = 0, double greenOffset = 0, double blueOffset = 0, double alphaOffset = 0);

    // The RGB colour the offsets make with the multipliers at 0; writing it sets exactly that colour.
    rt::Int get_color() const;
    rt::Int set_color(rt::Int value);

    rt::Ref<ColorTransform> clone() const;
    // This transform followed by `second`.
    void concat(const rt::Ref<ColorTransform>& second);
    bool isIdentity() const;
    void setTo(const ColorTransform& other);
    std::string toString() override;

    // The straight ARGB pixel with this transform applied.
    uint32_t apply(uint32_t argb) const;
};

}  // namespace platform::geom
