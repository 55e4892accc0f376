#pragma once
namespace platform::render {

// A colour transform as the renderer applies it: straight RGBA × multiplier + offset (offsets
// in 0–255 units), clamped.
struct ColorAdjust {
    double multiplier[4] = {1, 1, 1, 1};
    double offset[4] = {0, 0, 0, 0};

    bool isIdentity() const {
        for (int i = 0; i < 4; ++i)
            if (multiplier[i] != 1 || offset[i] != 0) return false;
        return true;
    }
    // This adjustment followed by `outer` (an object's own, then its parent's).
    ColorAdjust then(const ColorAdjust& outer) const {
        ColorAdjust result;
        for (int i = 0; i < 4; ++i) {
            result.multiplier[i] = multiplier[i] * outer.multiplier[i];
            result.offset[i] = offset[i] * outer.multiplier[i] + outer.offset[i];
        }
        return result;
    }
};

}  // namespace platform::render
