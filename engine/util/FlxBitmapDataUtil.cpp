/*
 * Works on whole bitmaps: it lays out tile sheets with gaps and borders, draws sheets of rotated
 * copies, blends, compares and recolours pixels. addSpacesAndBorders builds the spaced sheet and
 * passes it to copyBorderPixels, which fills the borders in place. merge blends each channel
 * through mergeColorComponent, and compare takes its channel differences from getDiff. The
 * rotation code uses one shared scratch matrix, so it must not run on two threads at once.
 */
#include "engine/util/FlxBitmapDataUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Failure.h"
#include "runtime/Num.h"

namespace zazovu::util {

using math::FlxPoint;
using math::FlxRect;
using platform::display::BitmapData;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {
// Drops the fraction toward zero, so 2.7 gives 2 and -1.7 gives -1.
rt::Int integer(double value) { return rt::num::toInt(std::trunc(value)); }
// Halves go up even below zero: -2.5 gives -2, where std::round would give -3.
double roundHalfUp(double value) { return std::floor(value + 0.5); }
}  // namespace

// The matrix is made on the first call, so it exists whenever it is asked for. The reference is to
// the shared handle itself, which the registration below relies on.
rt::Ref<Matrix>& FlxBitmapDataUtil::matrix() {
    static rt::Ref<Matrix> scratch = rt::make<Matrix>();
    return scratch;
}

// Cuts the region into frames and copies them to a new transparent sheet, leaving a gap between
// frames and a border around each. Without frameSize the whole region is one frame. The source
// bitmap is not changed.
FlxBitmapDataUtil::BitmapRef FlxBitmapDataUtil::addSpacesAndBorders(const BitmapRef& bitmapData, const rt::Ref<FlxPoint>& frameSize,
                                                                    const rt::Ref<FlxPoint>& spacing, const rt::Ref<FlxPoint>& border,
                                                                    rt::Ref<FlxRect> region) {
    if (!bitmapData) return nullptr;
    // Remembers whether the rectangle came from FlxRect::get, because only then may it be put back
    // at the end; a caller's region stays the caller's.
    bool ownRegion = !region;
    if (ownRegion) region = FlxRect::get(0, 0, bitmapData->get_width(), bitmapData->get_height());
    rt::Int frameWidth = integer(region->width), frameHeight = integer(region->height);
    if (frameSize) {
        frameWidth = integer(frameSize->x);
        frameHeight = integer(frameSize->y);
    }
    // A zero-sized frame would divide by zero below: there is then nothing to lay out.
    rt::Int horizontalFrames = frameWidth > 0 ? integer(region->width / frameWidth) : 0;
    rt::Int verticalFrames = frameHeight > 0 ? integer(region->height / frameHeight) : 0;
    rt::Int spaceX = spacing ? integer(spacing->x) : 0, spaceY = spacing ? integer(spacing->y) : 0;
    rt::Int borderX = border ? integer(border->x) : 0, borderY = border ? integer(border->y) : 0;

    // Gaps lie only between frames, while each frame has a border on both sides. Two frames of 32
    // with spacing 2 and border 1 give 64 + 2 + 4 = 70.
    rt::Int width = integer(region->width + (horizontalFrames - 1.0) * spaceX + 2.0 * borderX * horizontalFrames);
    rt::Int height = integer(region->height + (verticalFrames - 1.0) * spaceY + 2.0 * borderY * verticalFrames);
    auto result = rt::make<BitmapData>(width, height, true, 0u);

    auto source = rt::make<Rectangle>(0, 0, frameWidth, frameHeight);
    auto destination = rt::make<Point>();
    for (rt::Int i = 0; i < horizontalFrames; ++i) {
        for (rt::Int j = 0; j < verticalFrames; ++j) {
            source->x = region->x + static_cast<double>(i) * frameWidth;
            source->y = region->y + static_cast<double>(j) * frameHeight;
            // The step from frame to frame is the frame, its gap and both borders; the final
            // border term skips the frame's own leading border. With frames of 32, spacing 2 and
            // border 1, frame 1 starts at 36 + 1 = 37.
            destination->setTo(static_cast<double>(i) * (frameWidth + spaceX + 2 * borderX) + borderX,
                               static_cast<double>(j) * (frameHeight + spaceY + 2 * borderY) + borderY);
            result->copyPixels(bitmapData, source, destination, nullptr, nullptr, false);
        }
    }
    if (ownRegion) region->put();
    return copyBorderPixels(result, frameWidth, frameHeight, spaceX, spaceY, borderX, borderY, horizontalFrames, verticalFrames);
}

// Repeats each frame's outermost pixels across its border, so that sampling just past a frame's
// edge meets the same colour. It changes the given bitmap and returns that same bitmap. The sizes
// must match the sheet's layout, since frame positions are recomputed from them.
FlxBitmapDataUtil::BitmapRef FlxBitmapDataUtil::copyBorderPixels(const BitmapRef& bitmapData, rt::Int frameWidth, rt::Int frameHeight,
                                                                 rt::Int spaceX, rt::Int spaceY, rt::Int borderX, rt::Int borderY,
                                                                 rt::Int horizontalFrames, rt::Int verticalFrames) {
    if (!bitmapData) return nullptr;
    auto copy = rt::make<Rectangle>(0, 0, 1, bitmapData->get_height());
    auto to = rt::make<Point>();
    const double stepX = static_cast<double>(frameWidth) + 2.0 * borderX + spaceX;
    const double stepY = static_cast<double>(frameHeight) + 2.0 * borderY + spaceY;
    // Whole-height columns first, whole-width rows after, so the corners get the corner pixel.
    for (rt::Int i = 0; i < horizontalFrames; ++i) {
        // The frame's first pixel column, just after its left border. With a border of 2, frame 0
        // starts at 2 and its column is copied to 1 and then 0.
        double first = i * stepX + borderX;
        copy->x = first;
        for (rt::Int k = 0; k < borderX; ++k) {
            to->setTo(first - k - 1, 0);
            bitmapData->copyPixels(bitmapData, copy, to, nullptr, nullptr, false);
        }
        // The frame's last pixel column, copied outward to the right: for a frame of 32 starting
        // at 2 it is 33, copied to 34 and 35.
        double last = first + frameWidth - 1;
        copy->x = last;
        for (rt::Int k = 0; k < borderX; ++k) {
            to->setTo(last + k + 1, 0);
            bitmapData->copyPixels(bitmapData, copy, to, nullptr, nullptr, false);
        }
    }
    // The same rectangle now becomes a row one pixel high across the whole sheet, which takes in
    // the border columns filled above.
    copy->x = 0;
    copy->y = 0;
    copy->width = bitmapData->get_width();
    copy->height = 1;
    for (rt::Int j = 0; j < verticalFrames; ++j) {
        double first = j * stepY + borderY;
        copy->y = first;
        for (rt::Int k = 0; k < borderY; ++k) {
            to->setTo(0, first - k - 1);
            bitmapData->copyPixels(bitmapData, copy, to, nullptr, nullptr, false);
        }
        double last = first + frameHeight - 1;
        copy->y = last;
        for (rt::Int k = 0; k < borderY; ++k) {
            to->setTo(0, last + k + 1);
            bitmapData->copyPixels(bitmapData, copy, to, nullptr, nullptr, false);
        }
    }
    return bitmapData;
}

// Draws the brush into a grid of square cells, turning it one step further in each, row by row.
// For 16 rotations that is 4 rows of 4 cells, 22.5 degrees apart.
FlxBitmapDataUtil::BitmapRef FlxBitmapDataUtil::generateRotations(const BitmapRef& brush, rt::Int rotations, bool antiAliasing,
                                                                  bool autoBuffer) {
    if (!brush) return nullptr;
    rt::Int max = std::max(brush->get_width(), brush->get_height());
    // A square's diagonal is about 1.41 times its side, so a cell 1.5 times the longer side leaves
    // room for the turned corners. Without this, they can reach into neighbouring cells.
    if (autoBuffer) max = integer(max * 1.5);
    rt::Int rows = rotations > 0 ? integer(std::sqrt(static_cast<double>(rotations))) : 0;
    // Rounded up so that the grid has at least as many cells as rotations: 10 rotations give 3
    // rows and 4 columns. Every cell is drawn, so the two extra ones carry on at 360 and 396
    // degrees.
    rt::Int columns = rows > 0 ? static_cast<rt::Int>(std::ceil(static_cast<double>(rotations) / rows)) : 0;
    double step = rotations != 0 ? 360.0 / rotations : 0;
    auto result = rt::make<BitmapData>(max * columns, max * rows, true, 0u);
    // A rotation count of zero or less gives no rows, so there is nothing to draw.
    if (rows < 1) return result;
    double centerX = integer(brush->get_width() * 0.5), centerY = integer(brush->get_height() * 0.5);
    double half = integer(max * 0.5);
    auto& m = matrix();
    double angle = 0;
    for (rt::Int r = 0; r < rows; ++r) {
        for (rt::Int c = 0; c < columns; ++c) {
            // The matrix still holds the previous cell's transform and must be reset. The order
            // then matters: the brush's centre moves to the origin, the brush turns about it, and
            // only then does it move to the middle of its cell.
            m->identity();
            m->translate(-centerX, -centerY);
            m->rotate(angle * M_PI / 180.0);
            m->translate(static_cast<double>(c) * max + half, static_cast<double>(r) * max + half);
            result->draw(brush, m, nullptr, std::nullopt, nullptr, antiAliasing);
            angle += step;
        }
    }
    return result;
}

// Blends a rectangle of source into dest, with a weight for each channel: 256 takes the source
// value and 0 keeps the destination's. Clipping and rounding are written back into sourceRect and
// destPoint, so callers should not expect either to keep its values.
void FlxBitmapDataUtil::merge(const BitmapRef& source, const rt::Ref<Rectangle>& sourceRect, const BitmapRef& dest,
                              const rt::Ref<Point>& destPoint, rt::Int redMultiplier, rt::Int greenMultiplier, rt::Int blueMultiplier,
                              rt::Int alphaMultiplier) {
    if (!source || !sourceRect || !dest || !destPoint) return;
    const double sw = source->get_width(), sh = source->get_height(), dw = dest->get_width(), dh = dest->get_height();
    auto& r = *sourceRect;
    auto& p = *destPoint;
    if (p.x >= dw || p.y >= dh || r.x >= sw || r.y >= sh || r.x + r.width <= 0 || r.y + r.height <= 0) return;
    // Each pass can push the rectangle past another edge; repeat until it lies inside both.
    while (r.x < 0 || r.y < 0 || r.x + r.width > sw || r.y + r.height > sh || p.x < 0 || p.y < 0) {
        if (r.x + r.width > sw) r.width = sw - r.x;
        if (r.y + r.height > sh) r.height = sh - r.y;
        // A rectangle starting left of the source loses that part, and the target moves right by
        // as much so the remaining pixels keep their place. With x -10, width 50 and target 0, the
        // result is x 0, width 40 and target 10.
        if (r.x < 0) {
            p.x -= r.x;
            r.width += r.x;
            r.x = 0;
        }
        if (r.y < 0) {
            p.y -= r.y;
            r.height += r.y;
            r.y = 0;
        }
        if (p.x >= dw || p.y >= dh) return;
        // The reverse case: a target left of the destination skips the same number of source
        // columns.
        if (p.x < 0) {
            r.x -= p.x;
            r.width += p.x;
            p.x = 0;
        }
        if (p.y < 0) {
            r.y -= p.y;
            r.height += p.y;
            p.y = 0;
        }
        if (r.width <= 0 || r.height <= 0) return;
    }
    // The loop does not run for a rectangle already within its limits, so an empty one is caught
    // here.
    if (r.width <= 0 || r.height <= 0) return;
    r.x = roundHalfUp(r.x), r.y = roundHalfUp(r.y), r.width = roundHalfUp(r.width), r.height = roundHalfUp(r.height);
    p.x = roundHalfUp(p.x), p.y = roundHalfUp(p.y);
    const auto sx = static_cast<rt::Int>(r.x), sy = static_cast<rt::Int>(r.y);
    const auto dx = static_cast<rt::Int>(p.x), dy = static_cast<rt::Int>(p.y);
    const auto w = static_cast<rt::Int>(r.width), h = static_cast<rt::Int>(r.height);
    // Extracts one 8-bit channel from both pixels, blends it and shifts it back into position. The
    // clamp is needed because multipliers outside 0 to 256 can leave the byte range: 512 with
    // source 200 and destination 0 gives 400, which would spill into the next channel.
    auto channel = [](uint32_t s, uint32_t d, int shift, rt::Int multiplier) -> uint32_t {
        rt::Int value =
            mergeColorComponent(static_cast<rt::Int>((s >> shift) & 0xFF), static_cast<rt::Int>((d >> shift) & 0xFF), multiplier);
        return static_cast<uint32_t>(std::clamp<rt::Int>(value, 0, 255)) << shift;
    };
    for (rt::Int i = 0; i < w; ++i) {
        for (rt::Int j = 0; j < h; ++j) {
            uint32_t s = source->getPixel32(sx + i, sy + j), d = dest->getPixel32(dx + i, dy + j);
            dest->setPixel32(dx + i, dy + j,
                             channel(s, d, 24, alphaMultiplier) | channel(s, d, 16, redMultiplier) | channel(s, d, 8, greenMultiplier) |
                                 channel(s, d, 0, blueMultiplier));
        }
    }
}

// Weighted average in 256ths, with the fraction dropped: multiple 128, source 200 and dest 100
// give 150. The result is not limited to 0 to 255, so merge clamps it. Working in double keeps
// large multipliers from overflowing the products.
rt::Int FlxBitmapDataUtil::mergeColorComponent(rt::Int source, rt::Int dest, rt::Int multiple) {
    double value = (static_cast<double>(multiple) * source + (256.0 - multiple) * dest) / 256.0;
    return integer(value);
}

// The result has two kinds, and callers must check which they got: an Int of 0 for equal, -3 for
// different widths and -4 for different heights, or else a bitmap of the differences. Two nulls
// count as equal because identity is tested first, while a single null fails.
rt::Dynamic FlxBitmapDataUtil::compare(const BitmapRef& bitmap1, const BitmapRef& bitmap2) {
    if (bitmap1 == bitmap2) return rt::Dynamic(rt::Int(0));
    if (!bitmap1 || !bitmap2) rt::fail("FlxBitmapDataUtil.compare: a bitmap is null");
    if (bitmap1->get_width() != bitmap2->get_width()) return rt::Dynamic(rt::Int(-3));
    if (bitmap1->get_height() != bitmap2->get_height()) return rt::Dynamic(rt::Int(-4));
    const rt::Int width = bitmap1->get_width(), height = bitmap1->get_height();
    auto result = rt::make<BitmapData>(width, height, true, 0u);
    bool different = false;
    for (rt::Int x = 0; x < width; ++x) {
        for (rt::Int y = 0; y < height; ++y) {
            uint32_t p1 = bitmap1->getPixel32(x, y), p2 = bitmap2->getPixel32(x, y);
            // Equal pixels stay fully transparent in the result, as it was created.
            if (p1 == p2) continue;
            different = true;
            auto part = [](uint32_t pixel, int shift) { return static_cast<rt::Int>((pixel >> shift) & 0xFF); };
            // When only alpha differs, the result is white with the alpha difference as its alpha:
            // 0x80102030 against 0x40102030 gives 0x40FFFFFF. Otherwise the colour differences are
            // stored opaque and any alpha difference is not shown.
            if ((p1 & 0xFFFFFF) == (p2 & 0xFFFFFF)) {
                result->setPixel32(x, y, (static_cast<uint32_t>(getDiff(part(p1, 24), part(p2, 24))) << 24) | 0xFFFFFFu);
            } else {
                result->setPixel32(x, y,
                                   0xFF000000u | (static_cast<uint32_t>(getDiff(part(p1, 16), part(p2, 16))) << 16) |
                                       (static_cast<uint32_t>(getDiff(part(p1, 8), part(p2, 8))) << 8) |
                                       static_cast<uint32_t>(getDiff(part(p1, 0), part(p2, 0))));
            }
        }
    }
    if (!different) return rt::Dynamic(rt::Int(0));
    return rt::Dynamic(std::static_pointer_cast<rt::Object>(result));
}

// A negative difference wraps by 256, so two channel values always give 0 to 255. The order
// matters: 12 and 10 give 2, but 10 and 12 give 254.
rt::Int FlxBitmapDataUtil::getDiff(rt::Int color1, rt::Int color2) {
    rt::Int diff = rt::num::sub(color1, color2);
    return diff >= 0 ? diff : rt::num::add(diff, 256);
}

// Replaces exact matches of the full 32-bit value, alpha included, row by row. With fetchPositions
// the result is a list of the changed pixels, possibly empty. Without it, an empty list means
// something was replaced and nullopt means nothing was; a null bitmap also gives nullopt.
std::optional<std::vector<rt::Ref<FlxPoint>>> FlxBitmapDataUtil::replaceColor(const BitmapRef& bitmapData, rt::Int color, rt::Int newColor,
                                                                              bool fetchPositions, const rt::Ref<FlxRect>& rect) {
    if (!bitmapData) return std::nullopt;
    std::vector<rt::Ref<FlxPoint>> positions;
    rt::Int startX = 0, startY = 0, columns = bitmapData->get_width(), rows = bitmapData->get_height();
    if (rect) {
        startX = integer(rect->x);
        startY = integer(rect->y);
        columns = integer(rect->width);
        rows = integer(rect->height);
    }
    columns = std::min(columns, bitmapData->get_width());
    rows = std::min(rows, bitmapData->get_height());
    bool replaced = false;
    // Opaque colours are negative as a signed 32-bit Int, so the comparison is made on the
    // unsigned bits that getPixel32 returns.
    const auto wanted = static_cast<uint32_t>(color);
    for (rt::Int y = startY; y < startY + rows; ++y) {
        for (rt::Int x = startX; x < startX + columns; ++x) {
            if (bitmapData->getPixel32(x, y) != wanted) continue;
            bitmapData->setPixel32(x, y, static_cast<uint32_t>(newColor));
            replaced = true;
            if (fetchPositions) positions.push_back(FlxPoint::get(x, y));
        }
    }
    if (!fetchPositions && !replaced) return std::nullopt;
    return positions;
}

// Computed from the dimensions at 4 bytes per pixel, not measured: 1024 x 1024 gives 4194304.
// Converting to double first keeps the product from overflowing an Int.
double FlxBitmapDataUtil::getMemorySize(const BitmapRef& bitmapData) {
    if (!bitmapData) return 0;
    return static_cast<double>(bitmapData->get_width()) * bitmapData->get_height() * 4;
}

}  // namespace zazovu::util

using zazovu::util::FlxBitmapDataUtil;

RT_REGISTER(zazovu::util::FlxBitmapDataUtil, "zazovu.util.FlxBitmapDataUtil", rt::Object) {
    // Registers the address of the shared handle, so by-name access and generateRotations see the
    // same matrix.
    c.staticField("matrix", &FlxBitmapDataUtil::matrix());
    RT_STATIC_METHOD(c, addSpacesAndBorders);
    RT_STATIC_METHOD(c, copyBorderPixels);
    RT_STATIC_METHOD(c, generateRotations);
    RT_STATIC_METHOD(c, merge);
    RT_STATIC_METHOD(c, mergeColorComponent);
    RT_STATIC_METHOD(c, compare);
    RT_STATIC_METHOD(c, getDiff);
    RT_STATIC_METHOD(c, replaceColor);
    RT_STATIC_METHOD(c, getMemorySize);
}
