#pragma once
#include <vector>

#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}
namespace platform::geom {
class Matrix;
class Point;
class Rectangle;
}  // namespace platform::geom
namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math

namespace zazovu::util {

// Pixel operations on bitmaps: sheets of frames laid apart with spacing and repeated edge
// pixels (so filtered drawing of a tile never samples its neighbour), rotation sheets,
// per-pixel merge and comparison, and colour replacement. Colours are 0xAARRGGBB.
class FlxBitmapDataUtil : public rt::Object {
    RT_CLASS(FlxBitmapDataUtil)
public:
    using BitmapRef = rt::Ref<platform::display::BitmapData>;

    // Scratch matrix of generateRotations; identity when first asked for.
    static rt::Ref<platform::geom::Matrix>& matrix();

    static BitmapRef addSpacesAndBorders(const BitmapRef& bitmapData, const rt::Ref<math::FlxPoint>& frameSize = nullptr,
                                         const rt::Ref<math::FlxPoint>& spacing = nullptr, const rt::Ref<math::FlxPoint>& border = nullptr,
                                         rt::Ref<math::FlxRect> region = nullptr);
    static BitmapRef copyBorderPixels(const BitmapRef& bitmapData, rt::Int frameWidth, rt::Int frameHeight, rt::Int spaceX, rt::Int spaceY,
                                      rt::Int borderX, rt::Int borderY, rt::Int horizontalFrames, rt::Int verticalFrames);
    static BitmapRef generateRotations(const BitmapRef& brush, rt::Int rotations = 16, bool antiAliasing = false, bool autoBuffer = false);
    // Blends the source rectangle onto dest at destPoint, channel by channel (256 = all source);
    // sourceRect and destPoint are clipped in place.
    static void merge(const BitmapRef& sourceBitmapData, const rt::Ref<platform::geom::Rectangle>& sourceRect,
                      const BitmapRef& destBitmapData, const rt::Ref<platform::geom::Point>& destPoint, rt::Int redMultiplier,
                      rt::Int greenMultiplier, rt::Int blueMultiplier, rt::Int alphaMultiplier);
    static rt::Int mergeColorComponent(rt::Int source, rt::Int dest, rt::Int multiple);
    // 0 when equal, -3 / -4 for another width / height, else a bitmap of the differences.
    static rt::Dynamic compare(const BitmapRef& bitmap1, const BitmapRef& bitmap2);
    static rt::Int getDiff(rt::Int color1, rt::Int color2);
    // The positions replaced (with fetchPositions), else an empty list when any pixel was replaced, null when none.
    static std::optional<std::vector<rt::Ref<math::FlxPoint>>> replaceColor(const BitmapRef& bitmapData, rt::Int color, rt::Int newColor,
                                                                            bool fetchPositions = false,
                                                                            const rt::Ref<math::FlxRect>& rect = nullptr);
    static double getMemorySize(const BitmapRef& bitmapData);
};

}  // namespace zazovu::util
