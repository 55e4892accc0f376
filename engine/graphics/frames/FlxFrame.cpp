/*
 * Places, paints, copies and cuts the frames of a graphic. A region enters through set_frame,
 * which also derives uv; cacheFrameMatrix then turns region, offset and angle into stored
 * placements and has to run again after one of them changes. placeMatrix hands the quad placement
 * to drawing, while the paint methods put pixels into a bitmap prepared by checkInputBitmap.
 * clipTo and subFrameTo build a smaller frame over the same graphic through prepareCut and
 * storeOverlap. Paints and cuts reuse the frame's scratch objects, so values left in them last
 * until the next such call.
 */
#include "engine/graphics/frames/FlxFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Num.h"

namespace zazovu::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using platform::display::BitmapData;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using util::FlxDestroyUtil;

namespace {
// The quarter turns of a placement: a point the matrix sent to (X, Y) goes to (-Y, X) / (Y, -X).
void rotateByPositive90(platform::geom::Matrix& m) { m.setTo(-m.b, m.a, -m.d, m.c, -m.ty, m.tx); }
void rotateByNegative90(platform::geom::Matrix& m) { m.setTo(m.b, -m.a, m.d, -m.c, m.ty, -m.tx); }
// A list with fewer than six values, such as one cleared by destroy, yields the identity.
void setFromList(platform::geom::Matrix& m, const FrameMatrix& values) {
    if (values.size() < 6) {
        m.identity();
        return;
    }
    m.setTo(values[0], values[1], values[2], values[3], values[4], values[5]);
}
double truncated(double value) { return std::trunc(value); }

// The placement of prepareBlitMatrix as six plain values, for cacheFrameMatrix.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    void translate(double dx, double dy) { tx += dx, ty += dy; }
    // The braced values form a temporary before the assignment, so the old members are still
    // intact while the new ones are worked out.
    void rotatePositive90() { *this = {-b, a, -d, c, -ty, tx}; }
    void rotateNegative90() { *this = {b, -a, d, -c, ty, -tx}; }
};
}  // namespace

rt::Ref<Point> FlxFrame::get_point1() {
    if (!point1) point1 = rt::make<Point>();
    return point1;
}
rt::Ref<Point> FlxFrame::get_point2() {
    if (!point2) point2 = rt::make<Point>();
    return point2;
}
rt::Ref<Rectangle> FlxFrame::get_rect() {
    if (!rect) rect = rt::make<Rectangle>();
    return rect;
}
rt::Ref<Matrix> FlxFrame::get_matrix() {
    if (!matrix) matrix = rt::make<Matrix>();
    return matrix;
}

// The parent is held weakly, and the two points come from the pool for destroy to return. The six
// zeros are no usable placement: set region and offset, then call cacheFrameMatrix before drawing.
void FlxFrame::construct(const rt::Ref<FlxGraphic>& parent, rt::Int angle, bool flipX, bool flipY) {
    this->parent = parent;
    this->angle = angle;
    this->flipX = flipX;
    this->flipY = flipY;
    type = REGULAR;
    sourceSize = FlxPoint::get();
    offset = FlxPoint::get();
    blitMatrix.assign(6, 0.0);
    if (FlxG::renderTile) tileMatrix.assign(6, 0.0);
}

// Keeps uv in step with the region; a null value clears the region and leaves uv alone. The
// previous rectangle is not handed to the pool here, so copyInto, prepareCut and destroy do that
// themselves.
rt::Ref<FlxRect> FlxFrame::set_frame(const rt::Ref<FlxRect>& value) {
    if (value) storeUv(*value);
    frame = value;
    return value;
}

// uv holds edges, not a size: its last two values are the right and bottom edges as shares of the
// graphic. Region (32, 0, 32, 16) in a 128 by 64 graphic gives (0.25, 0, 0.5, 0.25).
void FlxFrame::storeUv(const FlxRect& region) {
    if (!uv) uv = FlxRect::get();
    auto graphic = parent.lock();
    double w = graphic ? graphic->width : 0, h = graphic ? graphic->height : 0;
    uv->assign(region.x / w, region.y / h, (region.x + region.width) / w, (region.y + region.height) / h);
}

// Works the placement out afresh, where fillBlitMatrix reads the cached one. The turn is about the
// origin, so the region's corner moves there first; a 30 by 40 region turned by 90 then spans x
// from -40 to 0, and adding its height brings it back to 0..40. storePlacements repeats these
// steps on plain values, so the two must change together.
FlxFrame::MatrixRef FlxFrame::prepareBlitMatrix(const MatrixRef& m, bool blit) {
    m->identity();
    double fx = frame ? frame->x : 0, fy = frame ? frame->y : 0;
    double fw = frame ? frame->width : 0, fh = frame ? frame->height : 0;
    if (blit) m->translate(-fx, -fy);
    if (angle == 90) {
        rotateByPositive90(*m);
        m->translate(fh, 0);
    } else if (angle == -90) {
        rotateByNegative90(*m);
        m->translate(0, fw);
    }
    m->translate(offset ? offset.x() : 0, offset ? offset.y() : 0);
    return m;
}

void FlxFrame::cacheFrameMatrix() {
    if (!sourceSize) return;  // destroyed
    storePlacements(frame.value(0), frame.value(1), frame.value(2), frame.value(3), offset.value(0), offset.value(1));
}

void FlxFrame::storePlacements(double fx, double fy, double fw, double fh, double offsetX, double offsetY) {
    auto place = [&](bool blit) {
        Affine m;
        // The blit placement starts from the whole graphic, so the region's corner must first move
        // to the origin; a quad starts from the region itself.
        if (blit) m.translate(-fx, -fy);
        if (angle == 90) {
            m.rotatePositive90();
            m.translate(fh, 0);
        } else if (angle == -90) {
            m.rotateNegative90();
            m.translate(0, fw);
        }
        m.translate(offsetX, offsetY);
        return m;
    };
    auto store = [](FrameMatrix& values, const Affine& m) { values.assign(m.a, m.b, m.c, m.d, m.tx, m.ty); };
    store(blitMatrix, place(true));
    if (FlxG::renderTile) store(tileMatrix, place(false));
}

FlxFrame::MatrixRef FlxFrame::fillBlitMatrix(const MatrixRef& m) {
    setFromList(*m, blitMatrix);
    return m;
}

FlxFrame::MatrixRef FlxFrame::rotateAndFlip(const MatrixRef& m, rt::Int rotation, bool doFlipX, bool doFlipY) {
    rotateAndFlipInPlace(*m, rotation, doFlipX, doFlipY);
    return m;
}

// Turns first, then mirrors, so the flips act on the axes as displayed. After each step a shift
// brings the picture back to positive coordinates: for a 30 by 40 source turned by 90 and flipped
// in x, the corner goes from (0, 0) to (40, 0), then to (-40, 0) and back to (0, 0).
void FlxFrame::rotateAndFlipInPlace(Matrix& matrix, rt::Int rotation, bool doFlipX, bool doFlipY) {
    Matrix* m = &matrix;
    double sw = sourceSize.value(0), sh = sourceSize.value(1);
    double w = truncated(sw), h = truncated(sh);
    if (rotation != 0) std::swap(w, h);
    if (rotation == 90) {
        rotateByPositive90(*m);
        m->translate(sh, 0);
    } else if (rotation == -90) {
        rotateByNegative90(*m);
        m->translate(0, sw);
    }
    if (doFlipX) {
        m->scale(-1, 1);
        m->translate(w, 0);
    }
    if (doFlipY) {
        m->scale(1, -1);
        m->translate(0, h);
    }
}

const FlxFrame::MatrixRef& FlxFrame::prepareMatrix(const MatrixRef& m, rt::Int rotation, bool doFlipX, bool doFlipY) {
    placeMatrix(*m, rotation, doFlipX, doFlipY);
    return m;
}

// Blit rendering gets the identity, and turn and flips are ignored. Otherwise the cached quad
// placement is the base, so cacheFrameMatrix must have seen the latest region and offset.
void FlxFrame::placeMatrix(Matrix& m, rt::Int rotation, bool doFlipX, bool doFlipY) {
    if (FlxG::renderBlit) {
        m.identity();
        return;
    }
    setFromList(m, tileMatrix);
    // A mirror is needed when just one of the requested and stored flips is set; if both are true
    // they compare equal and cancel. With no turn and no net flip the cached placement is already
    // final.
    if (rotation != 0 || doFlipX != flipX || doFlipY != flipY) rotateAndFlipInPlace(m, rotation, doFlipX != flipX, doFlipY != flipY);
}

// The flips are used as given: the caller must first combine them with the stored ones, as
// paintRotatedAndFlipped does.
FlxFrame::MatrixRef FlxFrame::prepareTransformedBlitMatrix(const MatrixRef& m, rt::Int rotation, bool doFlipX, bool doFlipY) {
    setFromList(*m, blitMatrix);
    return rotateAndFlip(m, rotation, doFlipX, doFlipY);
}

// Maps two opposite corners of the region and takes the box between them. Two are enough because
// the placements here consist of shifts, quarter turns and mirrors, which keep the sides parallel
// to the axes.
rt::Ref<Rectangle> FlxFrame::getDrawFrameRect(const MatrixRef& m) {
    double x0 = frame ? frame->x : 0, y0 = frame ? frame->y : 0;
    double x1 = x0 + (frame ? frame->width : 0), y1 = y0 + (frame ? frame->height : 0);
    double ax = m->mapX(x0, y0), ay = m->mapY(x0, y0);
    double bx = m->mapX(x1, y1), by = m->mapY(x1, y1);
    auto rect = get_rect();
    // A turn or mirror can exchange the corners, hence the minimum and the absolute difference.
    // This is the frame's scratch rectangle, so the next call overwrites it.
    rect->x = std::min(ax, bx);
    rect->y = std::min(ay, by);
    rect->width = std::abs(bx - ax);
    rect->height = std::abs(by - ay);
    return rect;
}

// The order matters: a bitmap of the wrong size may be disposed of first, one that remains has its
// target area cleared, and creation comes last to cover both a null argument and a disposed
// bitmap. A new bitmap has the source size; the point is not added to it.
FlxFrame::BitmapRef FlxFrame::checkInputBitmap(BitmapRef bitmap, const PointRef& point, rt::Int rotation, bool mergeAlpha,
                                               bool disposeIfBigger) {
    double w = truncated(sourceSize.value(0)), h = truncated(sourceSize.value(1));
    if (rotation != 0) std::swap(w, h);
    if (disposeIfBigger && bitmap) bitmap = FlxDestroyUtil::disposeIfNotEqual(bitmap, w, h);
    if (bitmap && !mergeAlpha) {
        // A by-name caller may leave the point out: it means the corner.
        double px = point ? point->x : 0, py = point ? point->y : 0;
        bitmap->fillRect(rt::make<Rectangle>(px, py, w, h), 0);
    }
    if (!bitmap) bitmap = rt::make<BitmapData>(static_cast<rt::Int>(w), static_cast<rt::Int>(h), true, 0u);
    return bitmap;
}

FlxFrame::BitmapRef FlxFrame::paint(BitmapRef bitmap, PointRef point, bool mergeAlpha, bool disposeIfBigger) {
    if (!point) {
        point = get_point1();
        point->setTo(0, 0);
    }
    bitmap = checkInputBitmap(bitmap, point, 0, mergeAlpha, disposeIfBigger);
    // Tested after the bitmap is prepared, so an empty frame still yields a bitmap to the caller.
    if (type == EMPTY || !frame) return bitmap;
    auto graphic = parent.lock();
    if (!graphic || !graphic->bitmap) return bitmap;
    if (angle == 0) {
        auto destination = get_point2();
        auto source = get_rect();
        destination->setTo(offset.x() + point->x, offset.y() + point->y);
        source->x = frame->x, source->y = frame->y, source->width = frame->width, source->height = frame->height;
        bitmap->copyPixels(graphic->bitmap, source, destination, nullptr, nullptr, mergeAlpha);
    } else {
        auto m = get_matrix();
        fillBlitMatrix(m);
        m->translate(point->x, point->y);
        // The whole graphic is the source, so the clip rectangle keeps neighbouring frames out of
        // the bitmap. It is worked out after the shift by point and so includes it.
        bitmap->draw(graphic->bitmap, m, nullptr, std::nullopt, getDrawFrameRect(m), false);
    }
    return bitmap;
}

FlxFrame::BitmapRef FlxFrame::paintRotatedAndFlipped(BitmapRef bitmap, PointRef point, rt::Int rotation, bool doFlipX, bool doFlipY,
                                                     bool mergeAlpha, bool disposeIfBigger) {
    // An unturned empty frame goes to paint; a turned one continues, so that checkInputBitmap can
    // swap the sides of the bitmap.
    if (type == EMPTY && rotation == 0) return paint(bitmap, point, mergeAlpha, disposeIfBigger);
    if (!point) {
        point = get_point2();
        point->setTo(0, 0);
    }
    bitmap = checkInputBitmap(bitmap, point, rotation, mergeAlpha, disposeIfBigger);
    if (type == EMPTY || !frame) return bitmap;
    auto graphic = parent.lock();
    if (!graphic || !graphic->bitmap) return bitmap;
    auto m = get_matrix();
    prepareTransformedBlitMatrix(m, rotation, doFlipX != flipX, doFlipY != flipY);
    m->translate(point->x, point->y);
    bitmap->draw(graphic->bitmap, m, nullptr, std::nullopt, getDrawFrameRect(m), false);
    return bitmap;
}

rt::Ref<FlxFrame> FlxFrame::copyTo(rt::Ref<FlxFrame> clone) {
    if (!clone) clone = rt::make<FlxFrame>(parent.lock(), angle);
    copyInto(*clone);
    return clone;
}

void FlxFrame::copyInto(FlxFrame& clone) {
    // A sprite copies its frame on every frame change: the clone's own rectangle, when it is
    // the clone's alone, takes the new values in place instead of a trip through the pool.
    // The clone's link to the graphic is mostly the same one already (a sprite's frames come
    // from one collection): rewriting it would only cost two atomic counts.
    if (clone.parent.owner_before(parent) || parent.owner_before(clone.parent)) clone.parent = parent;
    clone.angle = angle;
    // Reuse needs a rectangle that is the clone's alone: not when a frame is copied onto itself,
    // not when both frames hold the same object, and not when it already lies in the pool, where
    // it could be handed out again. A deferred source has no object yet to share.
    const bool reuseRect =
        frame && &clone != this && clone.frame && (frame.deferred() || clone.frame != frame.ref()) && !clone.frame->_inPool;
    if (!reuseRect) clone.frame = clone.blockMembers_ ? nullptr : FlxDestroyUtil::put(clone.frame.ref());
    // Read as values, so that copying a frame read from an atlas does not make its objects.
    if (offset) clone.offset.assign(offset.value(0), offset.value(1));
    if (sourceSize) clone.sourceSize->assign(sourceSize.value(0), sourceSize.value(1));
    clone.flipX = flipX;
    clone.flipY = flipY;
    if (reuseRect) {
        clone.frame->_weak = false;
        clone.frame->assign(frame.value(0), frame.value(1), frame.value(2), frame.value(3));
        // Assigning in place bypasses set_frame, so uv is recomputed here, using the parent the
        // clone was given above.
        clone.storeUv(*clone.frame);  // the region is the clone's already
    } else {
        clone.set_frame(frame ? FlxRect::get(frame.value(0), frame.value(1), frame.value(2), frame.value(3)) : nullptr);
    }
    clone.type = type;
    clone.name = name;
    clone.cacheFrameMatrix();
}

// Names that fit the string's built-in buffer need no allocation, so for such lengths the frame is
// left as it is, even if unnamed.
void FlxFrame::reserveName(size_t length) {
    if (length <= std::string().capacity() || (name && name->capacity() >= length)) return;
    if (!name) name.emplace();
    name->reserve(length);
}

// Gives the cut the same graphic and angle, so its region can be stored in the same turned layout.
// The target must be a different frame, as its rectangle is released before the caller reads this
// frame's region.
rt::Ref<FlxFrame> FlxFrame::prepareCut(rt::Ref<FlxFrame> target) {
    if (!target) return rt::make<FlxFrame>(parent.lock(), angle);
    target->parent = parent;
    target->angle = angle;
    // The target may be this very frame's earlier cut; its old rectangle is no longer needed.
    target->frame = target->blockMembers_ ? nullptr : FlxDestroyUtil::put(target->frame.ref());
    // A target that was destroyed has lost its pooled points: give it fresh ones.
    if (!target->sourceSize) target->sourceSize = FlxPoint::get();
    if (!target->offset) target->offset = FlxPoint::get();
    return target;
}

// Turns an overlap measured on the displayed picture into a region of the graphic. For angle 90
// and a 30 by 40 region, displayed corners (0, 0) and (10, 30) map to (0, 40) and (30, 30), giving
// (0, 30, 30, 10) before the region's own position is added. The rectangle becomes the target's,
// and the target's offset must be set beforehand because the matrices are cached here.
void FlxFrame::storeOverlap(FlxFrame& target, const rt::Ref<FlxRect>& overlap) {
    if (angle != 0) {
        // Undo the stored turn: map the displayed corners back into the stored region.
        auto matrix = get_matrix();
        matrix->identity();
        if (angle == -90) {
            rotateByPositive90(*matrix);
            matrix->translate(frame.value(2), 0);
        } else if (angle == 90) {
            rotateByNegative90(*matrix);
            matrix->translate(0, frame.value(3));
        }
        double x0 = overlap->x, y0 = overlap->y, x1 = overlap->x + overlap->width, y1 = overlap->y + overlap->height;
        double ax = matrix->mapX(x0, y0), ay = matrix->mapY(x0, y0);
        double bx = matrix->mapX(x1, y1), by = matrix->mapY(x1, y1);
        overlap->set(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax), std::abs(by - ay));
    }
    overlap->offset(frame.value(0), frame.value(1));
    target.set_frame(overlap);
    target.cacheFrameMatrix();
}

// The cut keeps the full source size, so it shows in the same place as the whole frame. With
// offset (10, 10), an unturned 50 by 50 region and clip (0, 0, 30, 30), the shifted clip starts at
// -10, the overlap is (0, 0, 20, 20) and the new offset is (10, 10).
rt::Ref<FlxFrame> FlxFrame::clipTo(const rt::Ref<FlxRect>& clip, rt::Ref<FlxFrame> clippedFrame) {
    auto result = prepareCut(std::move(clippedFrame));
    // This frame's parts are read as values: clipping a frame read from an atlas, as a held
    // note's trail does every frame, makes none of its objects.
    result->sourceSize->set(sourceSize.value(0), sourceSize.value(1));
    result->name = name;
    if (type == EMPTY || !frame || !clip) {
        result->type = EMPTY;
        result->offset.assign(0, 0);
        return result;
    }
    const double width = frame.value(2), height = frame.value(3), offsetX = offset.value(0), offsetY = offset.value(1);
    auto shown = angle == 0 ? FlxRect::get(0, 0, width, height) : FlxRect::get(0, 0, height, width);
    // Moves the caller's own rectangle into displayed-region coordinates; the shift is undone
    // before returning.
    clip->offset(-offsetX, -offsetY);
    auto overlap = shown->intersection(clip, FlxRect::get());
    shown->put();
    // A zero side means nothing is visible. Both branches pass the overlap to the result, so it is
    // not returned to the pool.
    if (overlap->width == 0 || overlap->height == 0) {
        result->type = EMPTY;
        overlap->set(0, 0, 0, 0);
        result->set_frame(overlap);
        result->offset.assign(0, 0);
    } else {
        result->type = REGULAR;
        result->offset.assign(overlap->x + offsetX, overlap->y + offsetY);
        storeOverlap(*result, overlap);
    }
    clip->offset(offsetX, offsetY);
    return result;
}

// The result's source area is the given area, so its offset counts from the area's corner. With
// offset (10, 0), an unturned region 50 wide and an area 20 wide at x 30, the shifted area and the
// overlap start at 20, and the new offset is 20 - 30 + 10 = 0. The name is left for the caller to
// set.
rt::Ref<FlxFrame> FlxFrame::subFrameTo(const rt::Ref<FlxRect>& area, rt::Ref<FlxFrame> subFrame) {
    auto result = prepareCut(std::move(subFrame));
    result->sourceSize->set(area ? area->width : 0, area ? area->height : 0);
    if (type == EMPTY || !frame || !area) {
        result->type = EMPTY;
        result->offset.assign(0, 0);
        return result;
    }
    auto shown = angle == 0 ? FlxRect::get(0, 0, frame->width, frame->height) : FlxRect::get(0, 0, frame->height, frame->width);
    double shiftX = std::max(offset.x(), 0.0), shiftY = std::max(offset.y(), 0.0);
    area->offset(-shiftX, -shiftY);
    auto overlap = shown->intersection(area, FlxRect::get());
    shown->put();
    // Restored before the new offset is worked out, because that formula needs the area's original
    // corner.
    area->offset(shiftX, shiftY);
    if (overlap->width == 0 || overlap->height == 0) {
        result->type = EMPTY;
        overlap->set(0, 0, 0, 0);
        result->set_frame(overlap);
        result->offset.assign(0, 0);
    } else {
        result->type = REGULAR;
        result->offset.assign(overlap->x - area->x + offset.x(), overlap->y - area->y + offset.y());
        storeOverlap(*result, overlap);
    }
    return result;
}

// A 20 by 20 source with border (1, 1) is cut to area (1, 1, 18, 18); a null border removes
// nothing.
rt::Ref<FlxFrame> FlxFrame::setBorderTo(const rt::Ref<FlxPoint>& border, rt::Ref<FlxFrame> target) {
    double bx = border ? border->x : 0, by = border ? border->y : 0;
    double sw = sourceSize.value(0), sh = sourceSize.value(1);
    auto area = FlxRect::get(bx, by, sw - 2 * bx, sh - 2 * by);
    auto result = subFrameTo(area, std::move(target));
    result->name = name;
    area->put();
    return result;
}

void FlxFrame::destroy() {
    // A frame can be listed by two collections and so be destroyed twice; its pooled members
    // must go back to their pools only once.
    if (destroyed_) return;
    destroyed_ = true;
    name.reset();
    parent.reset();
    if (blockMembers_) {
        sourceSize = nullptr;
        offset = nullptr;
        uv = nullptr;
    } else {
        sourceSize = FlxDestroyUtil::put(sourceSize.ref());
        offset = FlxDestroyUtil::put(offset.ref());
        FlxDestroyUtil::put(frame.ref());
        uv = FlxDestroyUtil::put(uv.ref());
    }
    set_frame(nullptr);
    blitMatrix.clear();
    tileMatrix.clear();
}

std::string FlxFrame::toString() {
    return util::FlxStringUtil::getDebugString({util::LabelValuePair::weak("name", name ? rt::Dynamic(*name) : rt::Dynamic())});
}

namespace {
// Reads the text between prefix and postfix: "walk12.png" with lengths 4 and 4 gives characters 4
// to 6, the number 12. The bounds are kept inside the name and exchanged if they cross, so 5
// characters with prefix 4 and postfix 3 read from 2 to 4. A missing name or unreadable number
// counts as 0.
rt::Int nameNumber(const std::optional<std::string>& name, rt::Int prefixLength, rt::Int postfixLength) {
    const std::string_view text = name ? std::string_view(*name) : std::string_view();
    auto length = static_cast<rt::Int>(text.size());
    rt::Int start = std::clamp<rt::Int>(prefixLength, 0, length);
    rt::Int end = std::clamp<rt::Int>(rt::num::sub(length, postfixLength), 0, length);
    if (start > end) std::swap(start, end);
    return rt::num::parseInt(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))).value_or(0);
}
}  // namespace

rt::Int FlxFrame::sortByName(const rt::Ref<FlxFrame>& frame1, const rt::Ref<FlxFrame>& frame2, rt::Int prefixLength,
                             rt::Int postfixLength) {
    return rt::num::sub(nameNumber(frame1->name, prefixLength, postfixLength), nameNumber(frame2->name, prefixLength, postfixLength));
}

void FlxFrame::sort(std::vector<rt::Ref<FlxFrame>>& frames, rt::Int prefixLength, rt::Int postfixLength) {
    // Each name's number is read once, not at every comparison (twice each, some n log n times:
    // most of the time an animation of a large atlas took); the comparison is sortByName's.
    std::vector<std::pair<rt::Int, uint32_t>> keyed;
    keyed.reserve(frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        keyed.emplace_back(nameNumber(frames[i]->name, prefixLength, postfixLength), static_cast<uint32_t>(i));
    // Stable, so frames with equal numbers, including those counted as 0, keep their listed order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return rt::num::sub(a.first, b.first) < 0; });
    std::vector<rt::Ref<FlxFrame>> sorted;
    sorted.reserve(frames.size());
    for (auto& [number, place] : keyed) sorted.push_back(std::move(frames[place]));
    frames.swap(sorted);
}

}  // namespace zazovu::graphics::frames

using zazovu::graphics::frames::FlxFrame;

namespace {
// By-name sorting works on the caller's own list value, in place.
void sortFrameList(const rt::Dynamic& list, rt::Int prefixLength, rt::Int postfixLength) {
    auto array = list.arr();
    if (!array) return;
    std::stable_sort(array->begin(), array->end(), [&](const rt::Dynamic& a, const rt::Dynamic& b) {
        return FlxFrame::sortByName(rt::fromDynamic<rt::Ref<FlxFrame>>(a), rt::fromDynamic<rt::Ref<FlxFrame>>(b), prefixLength,
                                    postfixLength) < 0;
    });
}
}  // namespace

// Makes the class reachable by name. Writing angle or offset this way does not refresh the
// placements; cacheFrameMatrix has to follow.
RT_REGISTER(zazovu::graphics::frames::FlxFrame, "zazovu.graphics.frames.FlxFrame", rt::Object) {
    RT_PROPERTY_GET(c, point1);
    RT_PROPERTY_GET(c, point2);
    RT_PROPERTY_GET(c, rect);
    RT_PROPERTY_GET(c, matrix);
    RT_FIELD(c, name);
    RT_PROPERTY_SET(c, frame);
    RT_FIELD(c, uv);
    c.fieldBy(
        "parent", [](FlxFrame& f) { return rt::toDynamic(f.get_parent()); },
        [](FlxFrame& f, const rt::Dynamic& v) { f.parent = rt::fromDynamic<rt::Ref<zazovu::graphics::FlxGraphic>>(v); });
    RT_FIELD(c, angle);
    RT_FIELD(c, flipX);
    RT_FIELD(c, flipY);
    RT_FIELD(c, sourceSize);
    RT_FIELD(c, offset);
    RT_FIELD(c, type);
    RT_FIELD(c, tileMatrix);
    RT_FIELD(c, blitMatrix);
    RT_METHOD(c, destroy);
    RT_METHOD(c, toString);
    RT_METHOD(c, set_frame);
    RT_METHOD(c, cacheFrameMatrix);
    RT_METHOD(c, copyTo);
    RT_METHOD(c, paint);
    RT_METHOD(c, clipTo);
    RT_METHOD(c, subFrameTo);
    RT_METHOD(c, setBorderTo);
    RT_METHOD(c, rotateAndFlip);
    RT_METHOD(c, prepareMatrix);
    RT_METHOD(c, fillBlitMatrix);
    RT_METHOD(c, checkInputBitmap);
    RT_METHOD(c, getDrawFrameRect);
    RT_METHOD(c, prepareBlitMatrix);
    RT_METHOD(c, paintRotatedAndFlipped);
    RT_METHOD(c, prepareTransformedBlitMatrix);
    // A by-name list holds dynamic values, so it needs sortFrameList instead of the member that
    // takes a vector of frames.
    c.staticMethod("sort", &sortFrameList);
    RT_STATIC_METHOD(c, sortByName);
}
