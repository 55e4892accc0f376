#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/frames/FrameMatrix.h"
#include "engine/graphics/frames/FramePart.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math
namespace platform::display {
class BitmapData;
}
namespace platform::geom {
class Matrix;
class Point;
class Rectangle;
}  // namespace platform::geom
namespace zazovu::graphics {
class FlxGraphic;
}

namespace zazovu::graphics::frames {

// One picture cut from a graphic: its stored region, quarter turn, flips, untrimmed size and
// the placement matrices that draw it; frames are owned by their collection.
class FlxFrame : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxFrame)
public:
    static constexpr rt::Int REGULAR = 0;
    static constexpr rt::Int EMPTY = 2;

    // Only the fields' own defaults: atlases make frames by the thousand, and value-initialising
    // would clear the whole object before they run.
    FlxFrame() {}

    // Laid out for the draw path (the by-name order is the registration's): what a quad
    // reads of its frame comes first and shares two cache lines.
    rt::Int type = REGULAR;
    rt::Int angle = 0;
    bool flipX = false;
    bool flipY = false;
    // Back-link to the graphic that owns this frame's collection; never owning.
    rt::WeakRef<FlxGraphic> parent;
    // The stored region and its share of the parent; with sourceSize and offset, made on
    // first use for frames read from atlases (see FramePart).
    FramePart<math::FlxRect> frame;
    FrameMatrix tileMatrix;
    FramePart<math::FlxRect> uv;
    FramePart<math::FlxPoint> sourceSize;
    FramePart<math::FlxPoint> offset;
    FrameMatrix blitMatrix;
    std::optional<std::string> name;
    // Scratch objects of the paints and matrix helpers, kept for the frame's whole life. They
    // are made on first use (an atlas makes thousands of frames that are never painted); the
    // getters, also used by property reads by name, make them.
    rt::Ref<platform::geom::Point> point1;
    rt::Ref<platform::geom::Point> point2;
    rt::Ref<platform::geom::Rectangle> rect;
    rt::Ref<platform::geom::Matrix> matrix;

    void construct(const rt::Ref<FlxGraphic>& parent, rt::Int angle = 0, bool flipX = false, bool flipY = false);

    rt::Ref<FlxGraphic> get_parent() const { return parent.lock(); }
    rt::Ref<platform::geom::Point> get_point1();
    rt::Ref<platform::geom::Point> get_point2();
    rt::Ref<platform::geom::Rectangle> get_rect();
    rt::Ref<platform::geom::Matrix> get_matrix();
    rt::Ref<math::FlxRect> set_frame(const rt::Ref<math::FlxRect>& value);
    void cacheFrameMatrix();

    using MatrixRef = rt::Ref<platform::geom::Matrix>;
    using BitmapRef = rt::Ref<platform::display::BitmapData>;
    using PointRef = rt::Ref<platform::geom::Point>;
    // The placement that draws the stored region from the whole parent (blit) or as a quad.
    MatrixRef prepareBlitMatrix(const MatrixRef& matrix, bool blit = true);
    MatrixRef fillBlitMatrix(const MatrixRef& matrix);
    // The quad placement with an extra turn and mirroring; a requested flip cancels a stored one.
    // Answers the given matrix itself.
    const MatrixRef& prepareMatrix(const MatrixRef& matrix, rt::Int rotation = 0, bool flipX = false, bool flipY = false);
    // prepareMatrix written into a plain matrix, which the draw path holds no reference to.
    void placeMatrix(platform::geom::Matrix& matrix, rt::Int rotation = 0, bool flipX = false, bool flipY = false);
    MatrixRef prepareTransformedBlitMatrix(const MatrixRef& matrix, rt::Int rotation = 0, bool flipX = false, bool flipY = false);
    MatrixRef rotateAndFlip(const MatrixRef& matrix, rt::Int rotation = 0, bool flipX = false, bool flipY = false);
    void rotateAndFlipInPlace(platform::geom::Matrix& matrix, rt::Int rotation, bool flipX, bool flipY);
    rt::Ref<platform::geom::Rectangle> getDrawFrameRect(const MatrixRef& matrix);

    // A bitmap of the source size (turned by rotation) ready to receive the frame at point.
    BitmapRef checkInputBitmap(BitmapRef bitmap, const PointRef& point, rt::Int rotation = 0, bool mergeAlpha = false,
                               bool disposeIfBigger = false);
    BitmapRef paint(BitmapRef bitmap = nullptr, PointRef point = nullptr, bool mergeAlpha = false, bool disposeIfBigger = false);
    BitmapRef paintRotatedAndFlipped(BitmapRef bitmap = nullptr, PointRef point = nullptr, rt::Int rotation = 0, bool flipX = false,
                                     bool flipY = false, bool mergeAlpha = false, bool disposeIfBigger = false);

    rt::Ref<FlxFrame> copyTo(rt::Ref<FlxFrame> clone = nullptr);
    // copyTo into a frame that exists, without taking a reference to it.
    void copyInto(FlxFrame& clone);
    // Room for a name of `length` characters, for a frame that frames are copied into: copying
    // one with a name as long then takes no allocation. An unnamed frame gets an empty name.
    void reserveName(size_t length);
    // The part of this frame inside rect, measured in the untrimmed source area.
    rt::Ref<FlxFrame> clipTo(const rt::Ref<math::FlxRect>& rect, rt::Ref<FlxFrame> clippedFrame = nullptr);
    // A frame whose whole source area is rect, itself measured in this frame's source area.
    rt::Ref<FlxFrame> subFrameTo(const rt::Ref<math::FlxRect>& rect, rt::Ref<FlxFrame> subFrame = nullptr);
    // This frame without a border of border.x columns and border.y rows on every side.
    rt::Ref<FlxFrame> setBorderTo(const rt::Ref<math::FlxPoint>& border, rt::Ref<FlxFrame> frame = nullptr);
    void destroy() override;
    std::string toString() override;

    static rt::Int sortByName(const rt::Ref<FlxFrame>& frame1, const rt::Ref<FlxFrame>& frame2, rt::Int prefixLength,
                              rt::Int postfixLength);
    static void sort(std::vector<rt::Ref<FlxFrame>>& frames, rt::Int prefixLength, rt::Int postfixLength);

private:
    // uv from a region of the parent graphic.
    void storeUv(const math::FlxRect& region);
    // The shared first steps of clipTo and subFrameTo: the target frame, reset for this parent.
    rt::Ref<FlxFrame> prepareCut(rt::Ref<FlxFrame> target);
    // Stores the overlap (in displayed-region pixels) as target's stored region.
    void storeOverlap(FlxFrame& target, const rt::Ref<math::FlxRect>& overlap);
    // cacheFrameMatrix from the region and offset given as values.
    void storePlacements(double x, double y, double width, double height, double offsetX, double offsetY);
    friend class FrameBlock;
    bool destroyed_ = false;
    // A frame of a FrameBlock: its points and rectangles are its own plain objects, made on
    // first use; destroy drops them instead of pooling them, as they never came from a pool.
    bool blockMembers_ = false;
};

}  // namespace zazovu::graphics::frames
