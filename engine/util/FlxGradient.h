#pragma once
// Linear colour gradients drawn with the vector canvas: the fill description, bitmaps (smooth
// or in bands of `chunkSize` equal rows), the colours down such a bitmap, and gradients laid
// over existing bitmaps. The sprites showing one are made in engine/GradientSprites.h, and the
// by-name table is in engine/UtilByName.cpp.
#include <vector>

#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}
namespace platform::geom {
class Matrix;
}

namespace zazovu::util {

// What a gradient fill is asked for with: the box, each colour's position (0..255) and alpha.
struct GradientMatrix {
    rt::Ref<platform::geom::Matrix> matrix;
    std::vector<rt::Int> ratio;
    std::vector<rt::Float> alpha;
};

class FlxGradient : public rt::Object {
    RT_CLASS(FlxGradient)
public:
    using BitmapData = platform::display::BitmapData;
    using Colors = std::vector<rt::Int>;

    // Rotation in degrees; 90 runs from the first colour at the top to the last at the bottom.
    // A chunk size below 1 is taken as 1 (there is no band height of 0).
    static GradientMatrix createGradientMatrix(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize = 1,
                                               rt::Int rotation = 90);
    static rt::Ref<BitmapData> createGradientBitmapData(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize = 1,
                                                        rt::Int rotation = 90, bool interpolate = true);
    static std::vector<rt::Int> createGradientArray(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize = 1,
                                                    rt::Int rotation = 90, bool interpolate = true);
    static rt::Ref<BitmapData> overlayGradientOnBitmapData(const rt::Ref<BitmapData>& dest, rt::Int width, rt::Int height,
                                                           const Colors& colors, rt::Int x, rt::Int y, rt::Int chunkSize = 1,
                                                           rt::Int rotation = 90, bool interpolate = true);
};

}  // namespace zazovu::util
