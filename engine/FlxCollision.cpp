/*
 * Tests whether two sprites, or a sprite and a point, meet on pixels that are opaque enough, and
 * builds walls along the edges of a camera. The sprite test goes from coarse to fine: bounds on
 * screen, their intersection, then the alpha of both bitmaps inside it, with turned copies drawn
 * first if either sprite has an angle. Its working points, rectangles and matrices are static and
 * reused by later calls, so two sprite checks must not overlap in time, and results left in those
 * objects last only until the next check.
 */
#include "engine/FlxCollision.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/tile/FlxTileblock.h"
#include "engine/util/FlxBitmapDataPool.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "runtime/Num.h"

namespace zazovu::util {

using math::FlxPoint;
using math::FlxRect;
using platform::display::BitmapData;
using platform::geom::Matrix;

namespace {

rt::Int toInt(double value) { return rt::num::toInt(value); }

void makeScratch() {
    // The scratch objects are created together, so pointA alone tells whether they exist.
    if (FlxCollision::pointA) return;
    FlxCollision::pointA = rt::make<FlxPoint>();
    FlxCollision::pointB = rt::make<FlxPoint>();
    FlxCollision::centerA = rt::make<FlxPoint>();
    FlxCollision::centerB = rt::make<FlxPoint>();
    FlxCollision::matrixA = rt::make<Matrix>();
    FlxCollision::matrixB = rt::make<Matrix>();
    FlxCollision::testMatrix = rt::make<Matrix>();
    FlxCollision::boundsA = rt::make<FlxRect>();
    FlxCollision::boundsB = rt::make<FlxRect>();
    FlxCollision::intersect = rt::make<FlxRect>();
}

// Without a camera, or with one that has no scroll, the view counts as unscrolled.
double scrollX(const rt::Ref<FlxCamera>& camera) { return camera && camera->scroll ? camera->scroll->x : 0; }
double scrollY(const rt::Ref<FlxCamera>& camera) { return camera && camera->scroll ? camera->scroll->y : 0; }

void screenCorner(const rt::Ref<FlxSprite>& sprite, const rt::Ref<FlxCamera>& camera, const rt::Ref<FlxPoint>& point) {
    double factorX = sprite->scrollFactor ? sprite->scrollFactor.x() : 1, factorY = sprite->scrollFactor ? sprite->scrollFactor.y() : 1;
    double offsetX = sprite->offset ? sprite->offset.x() : 0, offsetY = sprite->offset ? sprite->offset.y() : 0;
    // The scroll share is made a whole number before it is subtracted: x 100, scroll 50, factor
    // 0.5 and offset 4 give 100 - 25 - 4 = 71.
    point->set(sprite->x - toInt(scrollX(camera) * factorX) - offsetX, sprite->y - toInt(factorY * scrollY(camera)) - offsetY);
}

// A square around the rotation origin that holds the frame at any angle.
void rotatedBounds(const rt::Ref<FlxSprite>& sprite, const rt::Ref<FlxPoint>& corner, const rt::Ref<FlxPoint>& center,
                   const rt::Ref<FlxRect>& bounds) {
    center->set(sprite->origin ? sprite->origin.x() : 0, sprite->origin ? sprite->origin.y() : 0);
    // The radius is the distance from the origin to the frame's top left corner. A 32 by 24 frame
    // with its origin at (16, 12) gives 20, so with its corner at (100, 100) the square starts at
    // (96, 92) and is 40 wide.
    double radius = std::sqrt(center->x * center->x + center->y * center->y);
    bounds->set(corner->x + center->x - radius, corner->y + center->y - radius, 2 * radius, 2 * radius);
}

// The frame turned about its origin into a clear bitmap from the pool, at least the size of its
// bounds square (only that much is filled and read); the caller puts it back.
rt::Ref<BitmapData> rotatedFrame(const rt::Ref<FlxSprite>& sprite, const rt::Ref<BitmapData>& frame, const rt::Ref<FlxRect>& bounds) {
    auto& matrix = FlxCollision::testMatrix;
    matrix->identity();
    // The order matters: the origin is moved to zero, the frame is turned about it, and then the
    // origin is put in the middle of the square. Turning first would swing the frame around its
    // corner.
    matrix->translate(-(sprite->origin ? sprite->origin.x() : 0), -(sprite->origin ? sprite->origin.y() : 0));
    matrix->rotate(sprite->angle * (M_PI / 180));
    matrix->translate(bounds->width * 0.5, bounds->height * 0.5);
    // The size is kept at 1 or more, so an empty square still gets a bitmap.
    auto turned =
        FlxBitmapDataPool::get(std::max(1, toInt(std::floor(bounds->width))), std::max(1, toInt(std::floor(bounds->height))), true, 0);
    if (frame) turned->draw(frame, matrix, nullptr, std::nullopt, nullptr, false);
    return turned;
}

// A missing bitmap reads as fully transparent.
uint32_t alphaAt(const rt::Ref<BitmapData>& bitmap, rt::Int x, rt::Int y) { return bitmap ? bitmap->getPixel32(x, y) >> 24 : 0; }

}  // namespace

bool FlxCollision::pixelPerfectCheck(const rt::Ref<FlxSprite>& contact, const rt::Ref<FlxSprite>& target, rt::Int alphaTolerance,
                                     rt::Ref<FlxCamera> camera) {
    if (!contact || !target) return false;
    makeScratch();
    // One turned sprite sends both through the rotated path, so both windows are measured from
    // squares and both bitmaps are turned copies.
    bool considerRotation = contact->angle != 0 || target->angle != 0;
    if (!camera) camera = FlxG::camera;

    screenCorner(contact, camera, pointA);
    screenCorner(target, camera, pointB);
    if (considerRotation) {
        rotatedBounds(contact, pointA, centerA, boundsA);
        rotatedBounds(target, pointB, centerB, boundsB);
    } else {
        boundsA->set(pointA->x, pointA->y, contact->frameWidth, contact->frameHeight);
        boundsB->set(pointB->x, pointB->y, target->frameWidth, target->frameHeight);
    }

    // The rectangle still holds the result of the previous check.
    intersect->set(0, 0, 0, 0);
    boundsA->intersection(boundsB, intersect);
    // An overlap narrower than one pixel has nothing to sample. Leaving here, before any bitmap is
    // taken from the pool, means there is nothing to put back.
    if (intersect->width == 0 || intersect->height == 0 || intersect->width < 1 || intersect->height < 1) return false;

    // The matrices carry only the offset of the overlap within each bounds. With A at x 100 and B
    // at x 120, both 32 wide, the overlap starts at 120 and is 12 wide, so A is read from column
    // 20 and B from column 0.
    matrixA->identity();
    matrixA->translate(-(intersect->x - boundsA->x), -(intersect->y - boundsA->y));
    matrixB->identity();
    matrixB->translate(-(intersect->x - boundsB->x), -(intersect->y - boundsB->y));

    // The frames are drawn before framePixels is read.
    contact->drawFrame();
    target->drawFrame();
    rt::Ref<BitmapData> testA = contact->framePixels, testB = target->framePixels;
    rt::Int overlapWidth = toInt(intersect->width), overlapHeight = toInt(intersect->height);
    if (considerRotation) {
        testA = rotatedFrame(contact, testA, boundsA);
        testB = rotatedFrame(target, testB, boundsB);
    }

    // The intersection in each bitmap's own pixels; both windows have the same size, so one
    // index is one screen position in both.
    rt::Int ax = toInt(-matrixA->tx), ay = toInt(-matrixA->ty), bx = toInt(-matrixB->tx), by = toInt(-matrixB->ty);
    // Multiplied in 64 bits, since the area of a large overlap can exceed 32.
    int64_t count = static_cast<int64_t>(overlapWidth) * overlapHeight;
    auto solidAt = [&](int64_t index) {
        // Pixels are numbered row by row: in an overlap 12 wide, index 30 is column 6 of row 2.
        // Both bitmaps must reach the tolerance at the same index. A tolerance of 0 or less is met
        // by every pixel, so there an overlap of one pixel is a hit, even a transparent one.
        rt::Int column = static_cast<rt::Int>(index % overlapWidth), row = static_cast<rt::Int>(index / overlapWidth);
        return alphaAt(testA, ax + column, ay + row) >= static_cast<uint32_t>(std::max(0, alphaTolerance)) &&
               alphaAt(testB, bx + column, by + row) >= static_cast<uint32_t>(std::max(0, alphaTolerance));
    };
    // Even pixels first, then odd ones: an overlap of solid areas is usually found early.
    bool hit = false;
    // With 5 pixels, this loop visits 0, 2 and 4 and the next one 1 and 3, so none is missed or
    // read twice.
    for (int64_t i = 0; !hit && i < (count + 1) / 2; ++i) hit = solidAt(2 * i);
    for (int64_t i = 0; !hit && i < count / 2; ++i) hit = solidAt(2 * i + 1);

    // Only turned copies come from the pool. In the other case these are the sprites' own bitmaps,
    // which must not be handed to it.
    if (considerRotation) {
        FlxBitmapDataPool::put(testA);
        FlxBitmapDataPool::put(testB);
    }
    return hit;
}

bool FlxCollision::pixelPerfectPointCheck(rt::Int pointX, rt::Int pointY, const rt::Ref<FlxSprite>& target, rt::Int alphaTolerance) {
    if (!target) return false;
    // The point is compared with the sprite's own x and y; scroll, offset and angle play no part.
    // The box test comes first, so a distant point costs no drawing.
    if (!math::FlxMath::pointInCoordinates(pointX, pointY, toInt(std::floor(target->x)), toInt(std::floor(target->y)),
                                           toInt(target->get_width()), toInt(target->get_height())))
        return false;
    if (FlxG::renderTile) target->drawFrame();
    auto pixels = target->framePixels;
    uint32_t colour = pixels ? pixels->getPixel32(toInt(std::floor(pointX - target->x)), toInt(std::floor(pointY - target->y))) : 0;
    rt::Int alpha = static_cast<rt::Int>(colour >> 24);
    // In this mode the sprite's alpha is not taken to be in the pixels, so it is applied here: a
    // pixel of 200 on a sprite at 0.5 counts as 100.
    if (FlxG::renderTile) alpha = toInt(alpha * target->alpha);
    return alpha >= alphaTolerance;
}

rt::Ref<group::FlxGroup> FlxCollision::createCameraWall(const rt::Ref<FlxCamera>& camera, bool placeOutside, rt::Int thickness,
                                                        bool adjustWorldBounds) {
    if (!camera) rt::fail("FlxCollision.createCameraWall: the camera is null");
    using tile::FlxTileblock;
    double cx = camera->x, cy = camera->y;
    rt::Int cw = camera->width, ch = camera->height, t = thickness;
    // Rounds down, so a fractional negative position such as -0.5 becomes -1 rather than 0.
    auto at = [](double value) { return toInt(std::floor(value)); };
    rt::Ref<FlxTileblock> left, right, top, bottom;
    if (placeOutside) {
        left = rt::make<FlxTileblock>(at(cx - t), at(cy + t), t, ch - 2 * t);
        right = rt::make<FlxTileblock>(at(cx + cw), at(cy + t), t, ch - 2 * t);
        top = rt::make<FlxTileblock>(at(cx - t), at(cy - t), cw + 2 * t, t);
        bottom = rt::make<FlxTileblock>(at(cx - t), at(cy + ch), cw + 2 * t, t);
    } else {
        // The side walls fit between the top and bottom ones. For a 640 by 480 camera at (0, 0)
        // and thickness 16, they run from y 16 for 448 pixels, and the bottom wall starts at 464.
        left = rt::make<FlxTileblock>(at(cx), at(cy + t), t, ch - 2 * t);
        right = rt::make<FlxTileblock>(at(cx + cw - t), at(cy + t), t, ch - 2 * t);
        top = rt::make<FlxTileblock>(at(cx), at(cy), cw, t);
        bottom = rt::make<FlxTileblock>(at(cx), at(cy + ch - t), cw, t);
    }
    if (adjustWorldBounds) {
        if (!FlxG::worldBounds) FlxG::worldBounds = FlxRect::get();
        auto& bounds = FlxG::worldBounds;
        // The world has to grow to take in outer walls: the same camera and thickness give bounds
        // at (-16, -16), 672 wide and 512 high. Inner walls already lie within the camera's
        // rectangle.
        if (placeOutside) {
            bounds->x = cx - t;
            bounds->y = cy - t;
            bounds->width = cw + 2 * t;
            bounds->height = ch + 2 * t;
        } else {
            bounds->x = cx;
            bounds->y = cy;
            bounds->width = cw;
            bounds->height = ch;
        }
    }
    // The group is only returned; adding it to a state and colliding with it is left to the
    // caller.
    auto walls = rt::make<group::FlxGroup>();
    for (const auto& wall : {left, right, top, bottom}) walls->add(wall);
    return walls;
}

}  // namespace zazovu::util

RT_REGISTER(zazovu::util::FlxCollision, "zazovu.util.FlxCollision", rt::Object) {
    using zazovu::util::FlxCollision;
    // The scratch objects are reachable by name too, but they may be null until pixelPerfectCheck
    // has run once.
    RT_STATIC(c, pointA);
    RT_STATIC(c, pointB);
    RT_STATIC(c, centerA);
    RT_STATIC(c, centerB);
    RT_STATIC(c, matrixA);
    RT_STATIC(c, matrixB);
    RT_STATIC(c, testMatrix);
    RT_STATIC(c, boundsA);
    RT_STATIC(c, boundsB);
    RT_STATIC(c, intersect);
    RT_STATIC_METHOD(c, pixelPerfectCheck);
    RT_STATIC_METHOD(c, pixelPerfectPointCheck);
    RT_STATIC_METHOD(c, createCameraWall);
}
