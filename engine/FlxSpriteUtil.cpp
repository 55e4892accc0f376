/*
 * Draws vector shapes into sprite bitmaps, and also masks, wraps, bounds, spaces, flickers and
 * fades sprites. A shape call checks its sprite, lets beginDraw clear and style one shared canvas,
 * adds its path, and lets endDraw stamp the canvas onto the sprite's pixels. The canvas is static,
 * so a shape must reach endDraw before the next beginDraw wipes it. The closing part registers the
 * functions for calls by name, with wrappers that turn loose style records into structs and copy
 * completed fields back.
 */
#include "engine/FlxSpriteUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/math/FlxPoint.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::util {

using platform::display::BitmapData;

namespace {

// The bitmap the shapes land in; drawing without one would lose the shape silently.
rt::Ref<BitmapData> targetPixels(const rt::Ref<FlxSprite>& sprite, const char* operation) {
    if (!sprite) rt::fail(std::string("FlxSpriteUtil.") + operation + ": the sprite is null");
    auto pixels = sprite->get_pixels();
    if (!pixels) rt::fail(std::string("FlxSpriteUtil.") + operation + ": the sprite has no graphic to draw into");
    return pixels;
}

// Runs the check before the canvas is touched, so a bad sprite is reported under the shape's own
// name and the canvas keeps what it held. The bitmap is dropped here because updateSpriteGraphic
// fetches it again.
void requireSprite(const rt::Ref<FlxSprite>& sprite, const char* operation) { targetPixels(sprite, operation); }

// Colours pack alpha in the top byte, while the canvas takes colour and alpha apart. 0x80FF0000
// splits into 0xFF0000 here and 128 / 255, about 0.5, in alphaOf.
uint32_t rgbOf(rt::Int colour) { return static_cast<uint32_t>(colour) & 0xFFFFFFu; }
// The cast to unsigned comes before the shift, so a colour with its top bit set is not treated as
// a negative number.
double alphaOf(rt::Int colour) { return ((static_cast<uint32_t>(colour) >> 24) & 0xFFu) / 255.0; }

}  // namespace

// Creates the canvas on first use; later calls return at once and keep what is drawn. flashGfx
// belongs to flashGfxSprite, so paths added through the one appear when the other is drawn into a
// bitmap.
void FlxSpriteUtil::initCanvas() {
    if (flashGfxSprite) return;
    flashGfxSprite = rt::make<platform::display::Sprite>();
    flashGfx = flashGfxSprite->get_graphics();
}

// Applies an outline style to the shared canvas. Null changes nothing, which after the clear in
// beginDraw means no outline. Missing thickness, pixel hinting and miter limit are filled into the
// caller's struct, whereas the fallback colour and scale mode serve this call only.
void FlxSpriteUtil::setLineStyle(LineStyle* lineStyle) {
    if (!lineStyle) return;
    initCanvas();
    // Black applies only to a style that arrives without a colour. drawLine and drawCurve run
    // getDefaultLineStyle first, so their missing colour is already white by now.
    rt::Int colour = lineStyle->color.value_or(FlxColor::BLACK);
    if (!lineStyle->thickness) lineStyle->thickness = 1;
    if (!lineStyle->pixelHinting) lineStyle->pixelHinting = false;
    if (!lineStyle->miterLimit) lineStyle->miterLimit = 3;
    flashGfx->lineStyle(*lineStyle->thickness, rgbOf(colour), alphaOf(colour), *lineStyle->pixelHinting,
                        lineStyle->scaleMode.value_or(platform::display::LineScaleMode::NORMAL), lineStyle->capsStyle,
                        lineStyle->jointStyle, *lineStyle->miterLimit);
}

// Completes the given style in place and returns a copy of it. With null it completes a local one
// instead, so the result has a thickness and a colour in both cases.
LineStyle FlxSpriteUtil::getDefaultLineStyle(LineStyle* lineStyle) {
    LineStyle fresh;
    LineStyle& style = lineStyle ? *lineStyle : fresh;
    if (!style.thickness) style.thickness = 1;
    if (!style.color) style.color = FlxColor::WHITE;
    return style;
}

// Starts a shape on the shared canvas and drops whatever was there. The caller adds its path next
// and finishes with endDraw.
void FlxSpriteUtil::beginDraw(rt::Int fillColor, LineStyle* lineStyle) {
    initCanvas();
    // Clearing must come first, since it also resets the line and fill styles set below.
    flashGfx->clear();
    setLineStyle(lineStyle);
    // Only 0 means no fill: a colour with alpha 0 still starts one.
    if (fillColor != 0) flashGfx->beginFill(rgbOf(fillColor), alphaOf(fillColor));
}

// Closes the fill before stamping, so the filled area is complete when the canvas is copied into
// the sprite.
rt::Ref<FlxSprite> FlxSpriteUtil::endDraw(const rt::Ref<FlxSprite>& sprite, DrawStyle* drawStyle) {
    initCanvas();
    flashGfx->endFill();
    updateSpriteGraphic(sprite, drawStyle);
    return sprite;
}

// Stamps the canvas onto the sprite's bitmap and returns the sprite. The canvas is not cleared, so
// the same drawing can be stamped onto several sprites in turn. A null drawStyle draws with no
// matrix, colour transform, blend mode or clip.
rt::Ref<FlxSprite> FlxSpriteUtil::updateSpriteGraphic(const rt::Ref<FlxSprite>& sprite, DrawStyle* drawStyle) {
    initCanvas();
    DrawStyle fresh;
    DrawStyle& style = drawStyle ? *drawStyle : fresh;
    // Written through the reference, so a caller's own style keeps the completed value.
    if (!style.smoothing) style.smoothing = false;
    auto pixels = targetPixels(sprite, "updateSpriteGraphic");
    pixels->draw(flashGfxSprite, style.matrix, style.colorTransform, style.blendMode, style.clipRect, *style.smoothing);
    // The bitmap was changed in place, which the sprite cannot notice by itself; the flag makes it
    // refresh its displayed frame.
    sprite->dirty = true;
    return sprite;
}

// Draws one stroke with no fill. Coordinates are in the sprite's bitmap, not in the world, unless
// drawStyle carries a matrix that moves them.
rt::Ref<FlxSprite> FlxSpriteUtil::drawLine(const rt::Ref<FlxSprite>& sprite, rt::Float startX, rt::Float startY, rt::Float endX,
                                           rt::Float endY, LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawLine");
    LineStyle fresh;
    // A stroke without a line style would leave no mark, so a missing style is replaced by a local
    // one that gets the defaults.
    LineStyle* style = lineStyle ? lineStyle : &fresh;
    // The returned copy is not needed, because the style behind the pointer is completed in place.
    getDefaultLineStyle(style);
    beginDraw(0, style);
    flashGfx->moveTo(startX, startY);
    flashGfx->lineTo(endX, endY);
    return endDraw(sprite, drawStyle);
}

// Draws a quadratic curve from start to anchor, bent towards the single control point. As in
// drawLine, a missing line style gets the defaults. A nonzero fill covers the area between the
// curve and the straight line joining its ends.
rt::Ref<FlxSprite> FlxSpriteUtil::drawCurve(const rt::Ref<FlxSprite>& sprite, rt::Float startX, rt::Float startY, rt::Float controlX,
                                            rt::Float controlY, rt::Float anchorX, rt::Float anchorY, rt::Int fillColor,
                                            LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawCurve");
    LineStyle fresh;
    LineStyle* style = lineStyle ? lineStyle : &fresh;
    getDefaultLineStyle(style);
    beginDraw(fillColor, style);
    flashGfx->moveTo(startX, startY);
    flashGfx->curveTo(controlX, controlY, anchorX, anchorY);
    return endDraw(sprite, drawStyle);
}

// Unlike drawLine, this passes the line style on as it is: null means a fill without an outline,
// and a fill of 0 with a style means an outline alone.
rt::Ref<FlxSprite> FlxSpriteUtil::drawRect(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                                           rt::Int fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawRect");
    beginDraw(fillColor, lineStyle);
    flashGfx->drawRect(x, y, width, height);
    return endDraw(sprite, drawStyle);
}

// The ellipse sizes are full widths and heights of the corner ellipse, not radii: 10 and 10 round
// each corner with a radius of 5.
rt::Ref<FlxSprite> FlxSpriteUtil::drawRoundRect(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width,
                                                rt::Float height, rt::Float ellipseWidth, rt::Float ellipseHeight, rt::Int fillColor,
                                                LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawRoundRect");
    beginDraw(fillColor, lineStyle);
    flashGfx->drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
    return endDraw(sprite, drawStyle);
}

// Takes a radius for each corner. The order is top left, top right, bottom left, bottom right,
// which does not run round the rectangle, so take care when passing them by position.
rt::Ref<FlxSprite> FlxSpriteUtil::drawRoundRectComplex(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width,
                                                       rt::Float height, rt::Float topLeftRadius, rt::Float topRightRadius,
                                                       rt::Float bottomLeftRadius, rt::Float bottomRightRadius, rt::Int fillColor,
                                                       LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawRoundRectComplex");
    beginDraw(fillColor, lineStyle);
    flashGfx->drawRoundRectComplex(x, y, width, height, topLeftRadius, topRightRadius, bottomLeftRadius, bottomRightRadius);
    return endDraw(sprite, drawStyle);
}

// Draws a circle around x and y. A coordinate of -1 is a marker for the middle of the sprite's
// graphic and is resolved for each axis on its own, so x can be given while y is centred.
rt::Ref<FlxSprite> FlxSpriteUtil::drawCircle(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float radius,
                                             rt::Int fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawCircle");
    if (x == -1 || y == -1) {
        auto midpoint = sprite->getGraphicMidpoint();
        // The midpoint is in world coordinates and the canvas is not, so the sprite's position is
        // taken off: a midpoint of 120 on a sprite at 100 gives 20.
        if (x == -1) x = midpoint->x - sprite->x;
        if (y == -1) y = midpoint->y - sprite->y;
        // The point goes back to its pool, so it must not be read after this.
        midpoint->put();
    }
    // A radius below 1, such as the by-name default of -1, becomes half the shorter frame side: a
    // 40 by 30 frame gives 15.
    if (radius < 1) radius = std::min(sprite->frameWidth, sprite->frameHeight) / 2.0;
    beginDraw(fillColor, lineStyle);
    flashGfx->drawCircle(x, y, radius);
    return endDraw(sprite, drawStyle);
}

// Here x and y are the top left corner of the box around the ellipse, not its centre as in
// drawCircle.
rt::Ref<FlxSprite> FlxSpriteUtil::drawEllipse(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                                              rt::Int fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawEllipse");
    beginDraw(fillColor, lineStyle);
    flashGfx->drawEllipse(x, y, width, height);
    return endDraw(sprite, drawStyle);
}

// Draws a triangle pointing up whose base is as wide as it is high. At 0, 0 with height 20 the
// path runs from 10, 0 to 20, 20 to 0, 20 and back to 10, 0.
rt::Ref<FlxSprite> FlxSpriteUtil::drawTriangle(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float height,
                                               rt::Int fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawTriangle");
    beginDraw(fillColor, lineStyle);
    flashGfx->moveTo(x + height / 2, y);
    flashGfx->lineTo(x + height, y + height);
    flashGfx->lineTo(x, y + height);
    // Returning to the tip draws the left edge of the outline.
    flashGfx->lineTo(x + height / 2, y);
    return endDraw(sprite, drawStyle);
}

// Joins the vertices in list order. An empty list or a null first vertex fails before the canvas
// is cleared, since the path would have no starting point.
rt::Ref<FlxSprite> FlxSpriteUtil::drawPolygon(const rt::Ref<FlxSprite>& sprite, std::vector<rt::Ref<math::FlxPoint>>& vertices,
                                              rt::Int fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawPolygon");
    if (vertices.empty() || !vertices.front()) rt::fail("FlxSpriteUtil.drawPolygon: the list of points is empty");
    beginDraw(fillColor, lineStyle);
    // The list is read in place, so the caller's list stays as it was.
    flashGfx->moveTo(vertices.front()->x, vertices.front()->y);
    // Null entries after the first are skipped, so their neighbours are joined directly: A, null,
    // C draws a line from A to C.
    for (size_t i = 1; i < vertices.size(); ++i)
        if (vertices[i]) flashGfx->lineTo(vertices[i]->x, vertices[i]->y);
    return endDraw(sprite, drawStyle);
}

// Replaces each pixel, alpha included, instead of blending, so a colour of 0 empties the bitmap.
// It works on the bitmap directly and leaves the shared canvas alone.
rt::Ref<FlxSprite> FlxSpriteUtil::fill(const rt::Ref<FlxSprite>& sprite, rt::Int fillColor) {
    auto pixels = targetPixels(sprite, "fill");
    pixels->fillRect(pixels->get_rect(), static_cast<uint32_t>(fillColor));
    // When the sprite's pixels are its frame pixels, the fill already shows there and no refresh
    // is needed.
    if (pixels != sprite->framePixels) sprite->dirty = true;
    return sprite;
}

// Turns a loosely typed image into a bitmap: a bitmap is returned itself and not copied, a string
// is looked up as an asset id, and a class is instantiated for its bitmapData field. Anything else
// gives null.
rt::Ref<BitmapData> FlxSpriteUtil::resolveBitmap(const rt::Dynamic& image) {
    if (auto bitmap = image.as<BitmapData>()) return bitmap;
    if (image.isString()) {
        const std::string& id = image.str();
        // Testing for the asset first turns an unknown id into null, which alphaMask handles.
        return platform::assets::Assets::exists(id) ? platform::assets::Assets::getBitmapData(id, false) : nullptr;
    }
    if (auto imageClass = image.classValue())
        if (auto instance = imageClass->create()) return instance->getFieldByName("bitmapData", false).as<BitmapData>();
    return nullptr;
}

// Gives output the source image with one channel taken from the mask. If the output or either
// image is missing, it returns null and leaves output untouched.
rt::Ref<FlxSprite> FlxSpriteUtil::alphaMask(const rt::Ref<FlxSprite>& output, const rt::Dynamic& source, const rt::Dynamic& mask) {
    auto data = resolveBitmap(source), maskData = resolveBitmap(mask);
    if (!data || !maskData || !output) return nullptr;
    // Source may be a bitmap shared with other users, so the channel is written into a clone.
    auto copy = data->clone();
    copy->copyChannel(maskData, rt::make<platform::geom::Rectangle>(0, 0, copy->get_width(), copy->get_height()),
                      rt::make<platform::geom::Point>(0, 0), 8, 8);
    output->set_pixels(copy);
    return output;
}

// Does the work of alphaMask with two sprites' bitmaps as input. Missing sprites or graphics fail
// here instead of giving null.
rt::Ref<FlxSprite> FlxSpriteUtil::alphaMaskFlxSprite(const rt::Ref<FlxSprite>& sprite, const rt::Ref<FlxSprite>& mask,
                                                     const rt::Ref<FlxSprite>& output) {
    auto pixels = targetPixels(sprite, "alphaMaskFlxSprite");
    auto maskPixels = targetPixels(mask, "alphaMaskFlxSprite");
    if (!output) rt::fail("FlxSpriteUtil.alphaMaskFlxSprite: the output sprite is null");
    sprite->drawFrame();
    auto copy = pixels->clone();
    copy->copyChannel(maskPixels, rt::make<platform::geom::Rectangle>(0, 0, sprite->get_width(), sprite->get_height()),
                      rt::make<platform::geom::Point>(0, 0), 8, 8);
    // The copy is finished before it is assigned, so output may be the same sprite as sprite or
    // mask.
    output->set_pixels(copy);
    return output;
}

// Moves a sprite that left one screen edge to the opposite one. Each flag enables one edge, and a
// null sprite is passed straight back.
rt::Ref<FlxSprite> FlxSpriteUtil::screenWrap(const rt::Ref<FlxSprite>& sprite, bool left, bool right, bool top, bool bottom) {
    if (!sprite) return sprite;
    // Half the frame must be past the left edge: a 40 wide frame wraps once x reaches -20. On the
    // right, x itself has to reach the screen width.
    if (left && sprite->x + sprite->frameWidth * 0.5 <= 0)
        sprite->set_x(FlxG::width);
    else if (right && sprite->x >= FlxG::width)
        sprite->set_x(0);
    // As for x, the else keeps a sprite just placed at the bottom edge from being sent to the top
    // within the same call.
    if (top && sprite->y + sprite->frameHeight * 0.5 <= 0)
        sprite->set_y(FlxG::height);
    else if (bottom && sprite->y >= FlxG::height)
        sprite->set_y(0);
    return sprite;
}

// Keeps the whole frame inside a rectangle by clamping the sprite's top left corner.
rt::Ref<FlxSprite> FlxSpriteUtil::bound(const rt::Ref<FlxSprite>& sprite, rt::Float minX, rt::Float maxX, rt::Float minY, rt::Float maxY) {
    if (!sprite) return sprite;
    // A maximum of zero or less stands for the screen size, so a limit at or left of 0 cannot be
    // expressed.
    if (maxX <= 0) maxX = FlxG::width;
    if (maxY <= 0) maxY = FlxG::height;
    // The limits now apply to the corner instead of the far edge: a maximum of 640 with a 40 wide
    // frame lets x go up to 600.
    maxX -= sprite->frameWidth;
    maxY -= sprite->frameHeight;
    // With an empty range the upper limit wins.
    rt::Float x = sprite->x, y = sprite->y;
    if (x < minX) x = minX;
    // Testing the maximum last decides a range too small for the frame: from 0 to 30 with a 40
    // wide frame the limit is -10, and x ends there.
    if (x > maxX) x = maxX;
    if (y < minY) y = minY;
    if (y > maxY) y = maxY;
    sprite->set_x(x);
    sprite->set_y(y);
    return sprite;
}

// Lays objects out in a row, a column or a diagonal. An axis without a spacing is left at each
// object's own coordinate, and its start value is ignored. An empty list or a null first object
// does nothing.
void FlxSpriteUtil::space(const std::vector<rt::Ref<FlxObject>>& objects, rt::Float startX, rt::Float startY,
                          std::optional<rt::Float> horizontalSpacing, std::optional<rt::Float> verticalSpacing, bool spaceFromBounds,
                          PositionFunction position) {
    if (objects.empty() || !objects.front()) return;
    // A given position callback replaces the direct move, so the caller can animate objects to
    // their places instead.
    auto place = [&](const rt::Ref<FlxObject>& object, rt::Float x, rt::Float y) {
        if (position)
            position(object, x, y);
        else {
            object->set_x(x);
            object->set_y(y);
        }
    };
    const auto& first = objects.front();
    rt::Float runningX = horizontalSpacing ? startX : first->x;
    rt::Float runningY = verticalSpacing ? startY : first->y;
    // With spaceFromBounds the gap runs from the previous object's far edge, otherwise from its
    // origin. Starting at 10 with spacing 5 and widths of 20 and 30, the first three objects land
    // at 10, 35 and 70, or else at 10, 15 and 20.
    rt::Float previousWidth = horizontalSpacing && spaceFromBounds ? first->get_width() : 0;
    rt::Float previousHeight = verticalSpacing && spaceFromBounds ? first->get_height() : 0;
    place(first, runningX, runningY);
    for (size_t i = 1; i < objects.size(); ++i) {
        const auto& object = objects[i];
        // A skipped null leaves the running position alone, so it opens no gap in the row.
        if (!object) continue;
        rt::Float x = object->x, y = object->y;
        // The sum builds on the computed position, not on the previous object's x, so it stays
        // right even if the callback moves objects later.
        if (horizontalSpacing) x = runningX = runningX + previousWidth + *horizontalSpacing;
        if (verticalSpacing) y = runningY = runningY + previousHeight + *verticalSpacing;
        place(object, x, y);
        if (spaceFromBounds) {
            // Sizes are stored for the next round even on an axis that is not spaced, where
            // nothing reads them.
            previousWidth = object->get_width();
            previousHeight = object->get_height();
        }
    }
}

// The flicker state lives in FlxFlicker; this and the two functions below only forward to it. The
// callbacks are moved on, as they were taken by value.
rt::Ref<effects::FlxFlicker> FlxSpriteUtil::flicker(const rt::Ref<FlxObject>& object, rt::Float duration, rt::Float interval,
                                                    bool endVisibility, bool forceRestart, FlickerCallback completionCallback,
                                                    FlickerCallback progressCallback) {
    return effects::FlxFlicker::flicker(object, duration, interval, endVisibility, forceRestart, std::move(completionCallback),
                                        std::move(progressCallback));
}

bool FlxSpriteUtil::isFlickering(const rt::Ref<FlxObject>& object) { return effects::FlxFlicker::isFlickering(object); }

// Returns the object it was given, so calls can be chained.
rt::Ref<FlxObject> FlxSpriteUtil::stopFlickering(const rt::Ref<FlxObject>& object) {
    effects::FlxFlicker::stopFlickering(object);
    return object;
}

namespace {
// Shared by fadeIn and fadeOut: tweens from the sprite's present alpha to the target. Both callers
// have ruled out a null sprite, which is read here straight away.
void fadeTo(const rt::Ref<FlxSprite>& sprite, rt::Float target, rt::Float duration, FlxSpriteUtil::FadeCallback onComplete) {
    tweens::TweenOptions options;
    options.onComplete = std::move(onComplete);
    // Weak: the tween lives in the manager and must not keep a dropped sprite alive.
    rt::WeakRef<FlxSprite> weakSprite = sprite;
    // Once the sprite is gone, lock gives null and alphaTween ignores the step, so a tween may
    // outlive its sprite.
    tweens::FlxTween::num(sprite->alpha, target, duration, options,
                          [weakSprite](rt::Float value) { FlxSpriteUtil::alphaTween(weakSprite.lock(), value); });
}
}  // namespace

// Fades to full alpha. Unless resetAlpha is true, the fade starts from the current alpha, so a
// half visible sprite goes from 0.5 to 1.
rt::Ref<FlxSprite> FlxSpriteUtil::fadeIn(const rt::Ref<FlxSprite>& sprite, rt::Float duration, std::optional<bool> resetAlpha,
                                         FadeCallback onComplete) {
    if (!sprite) return sprite;
    // This must precede fadeTo, which reads alpha as the start value.
    if (resetAlpha.value_or(false)) sprite->set_alpha(0);
    fadeTo(sprite, 1, duration, std::move(onComplete));
    return sprite;
}

// Fades from the current alpha to 0. Nothing here hides or removes the sprite afterwards;
// onComplete is the place for that.
rt::Ref<FlxSprite> FlxSpriteUtil::fadeOut(const rt::Ref<FlxSprite>& sprite, rt::Float duration, FadeCallback onComplete) {
    if (!sprite) return sprite;
    fadeTo(sprite, 0, duration, std::move(onComplete));
    return sprite;
}

// Applies one tween step. The null test matters, as fadeTo passes a weak reference that may have
// expired.
void FlxSpriteUtil::alphaTween(const rt::Ref<FlxSprite>& sprite, rt::Float value) {
    if (sprite) sprite->set_alpha(value);
}

}  // namespace zazovu::util

namespace {
using zazovu::util::FlxSpriteUtil;
using Sprite = rt::Ref<zazovu::FlxSprite>;

using zazovu::util::DrawStyle;
using zazovu::util::LineStyle;
constexpr rt::Int white = zazovu::util::FlxColor::WHITE;

// By name the style arguments are loose records: read into the style structs before the call,
// and the fields the call completes written back into the caller's record afterwards.
template <class V>
std::optional<V> recordField(const rt::Record& r, const char* name) {
    rt::Dynamic v = r.get(name);
    // A null field becomes an unset optional, so the drawing code can tell it from a real value
    // and apply its default.
    if (v.isNull()) return std::nullopt;
    return rt::fromDynamic<V>(v);
}
template <class V>
void storeField(rt::Record& r, const char* name, const std::optional<V>& value) {
    // An unset value leaves the record's field as it was instead of overwriting it with null.
    if (value) r.set(name, rt::toDynamic(*value));
}
void readStyle(const rt::Record& r, LineStyle& s) {
    // The values are matched to the struct by position, so their order must follow the members of
    // LineStyle.
    s = {recordField<rt::Float>(r, "thickness"),
         recordField<rt::Int>(r, "color"),
         recordField<bool>(r, "pixelHinting"),
         recordField<platform::display::LineScaleMode>(r, "scaleMode"),
         recordField<platform::display::CapsStyle>(r, "capsStyle"),
         recordField<platform::display::JointStyle>(r, "jointStyle"),
         recordField<rt::Float>(r, "miterLimit")};
}
// Covers the three fields that setLineStyle completes in place.
void writeStyle(const LineStyle& s, rt::Record& r) {
    storeField(r, "thickness", s.thickness);
    storeField(r, "pixelHinting", s.pixelHinting);
    storeField(r, "miterLimit", s.miterLimit);
}
void readStyle(const rt::Record& r, DrawStyle& s) {
    // The object references are read without recordField, since a reference can be null by itself.
    // The order again follows the struct's members.
    s = {rt::fromDynamic<rt::Ref<platform::geom::Matrix>>(r.get("matrix")),
         rt::fromDynamic<rt::Ref<platform::geom::ColorTransform>>(r.get("colorTransform")),
         recordField<platform::display::BlendMode>(r, "blendMode"), rt::fromDynamic<rt::Ref<platform::geom::Rectangle>>(r.get("clipRect")),
         recordField<bool>(r, "smoothing")};
}
// Smoothing is the one field updateSpriteGraphic completes.
void writeStyle(const DrawStyle& s, rt::Record& r) { storeField(r, "smoothing", s.smoothing); }

// Carries a style record through one call: the constructor reads it into a struct, get lends that
// struct to the drawing function, and the destructor writes completed fields back. record_ and
// style_ are either both set or both empty.
template <class Style>
class StyleArgument {
public:
    explicit StyleArgument(const rt::Dynamic& value) : record_(value.rec()) {
        if (record_) readStyle(*record_, style_.emplace());
    }
    // Runs when the wrapper's scope ends, after the drawing call has completed the struct.
    ~StyleArgument() {
        if (record_) writeStyle(*style_, *record_);
    }
    // A copy would write to the same record a second time, so copying is ruled out.
    StyleArgument(const StyleArgument&) = delete;
    StyleArgument& operator=(const StyleArgument&) = delete;
    // Null when no record was given, which selects the drawing function's own handling of a
    // missing style. The pointer is valid only while this object lives.
    Style* get() { return style_ ? &*style_ : nullptr; }

private:
    // Holding a reference keeps the record alive until the write back.
    rt::Ref<rt::Record> record_;
    std::optional<Style> style_;
};
using Line = StyleArgument<LineStyle>;
using Draw = StyleArgument<DrawStyle>;

// The by-name forms: typed as the members they stand for, with the same defaults, the style
// records in place of the style pointers. A null fill colour (or circle placement) is the default
// too, as callers pass it to reach the arguments after it.
using Style = const rt::Dynamic&;
using Fill = std::optional<rt::Int>;
// Shows the pattern of the wrappers below: the style arguments are named locals, so they live
// until the drawing call has returned and then update the caller's records.
Sprite drawLineByName(const Sprite& sprite, double startX, double startY, double endX, double endY, Style lineStyle = {},
                      Style drawStyle = {}) {
    Line line(lineStyle);
    Draw draw(drawStyle);
    return FlxSpriteUtil::drawLine(sprite, startX, startY, endX, endY, line.get(), draw.get());
}
Sprite drawCurveByName(const Sprite& sprite, double startX, double startY, double controlX, double controlY, double anchorX, double anchorY,
                       Fill fillColor = std::nullopt, Style lineStyle = {}, Style drawStyle = {}) {
    Line line(lineStyle);
    Draw draw(drawStyle);
    // A curve defaults to 0, no fill, where the closed shapes default to white.
    return FlxSpriteUtil::drawCurve(sprite, startX, startY, controlX, controlY, anchorX, anchorY, fillColor.value_or(0), line.get(),
                                    draw.get());
}
Sprite drawRectByName(const Sprite& sprite, double x, double y, double width, double height, Fill fillColor = std::nullopt,
                      Style lineStyle = {}, Style drawStyle = {}) {
    Line line(lineStyle);
    Draw draw(drawStyle);
    // Only a null fill turns white; an explicit 0 is passed on and still means no fill.
    return FlxSpriteUtil::drawRect(sprite, x, y, width, height, fillColor.value_or(white), line.get(), draw.get());
}
Sprite drawRoundRectByName(const Sprite& sprite, double x, double y, double width, double height, double ellipseWidth, double ellipseHeight,
                           Fill fillColor = std::nullopt, Style lineStyle = {}, Style drawStyle = {}) {
    Line line(lineStyle);
    Draw draw(drawStyle);
    return FlxSpriteUtil::drawRoundRect(sprite, x, y, width, height, ellipseWidth, ellipseHeight, fillColor.value_or(white), line.get(),
                                        draw.get());
}
Sprite drawRoundRectComplexByName(const Sprite& sprite, double x, double y, double width, double height, double topLeftRadius,
                                  double topRightRadius, double bottomLeftRadius, double bottomRightRadius, Fill fillColor = std::nullopt,
                                  Style lineStyle = {}, Style drawStyle = {}) {
    Line line(lineStyle);
    Draw draw(drawStyle);
    return FlxSpriteUtil::drawRoundRectComplex(sprite, x, y, width, height, topLeftRadius, topRightRadius, bottomLeftRadius,
                                               bottomRightRadius, fillColor.value_or(white), line.get(), draw.get());
}
Sprite drawCircleByName(const Sprite& sprite, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                        std::optional<double> radius = std::nullopt, Fill fillColor = std::nullopt, Style lineStyle = {},
                        Style drawStyle = {}) {
    Line line(lineStyle);
    Draw draw(drawStyle);
    // A missing coordinate or radius becomes -1, which drawCircle resolves to the graphic's middle
    // and to half the shorter frame side.
    return FlxSpriteUtil::drawCircle(sprite, x.value_or(-1), y.value_or(-1), radius.value_or(-1), fillColor.value_or(white), line.get(),
                                     draw.get());
}
Sprite drawEllipseByName(const Sprite& sprite, double x, double y, double width, double height, Fill fillColor = std::nullopt,
                         Style lineStyle = {}, Style drawStyle = {}) {
    Line line(lineStyle);
    Draw draw(drawStyle);
    return FlxSpriteUtil::drawEllipse(sprite, x, y, width, height, fillColor.value_or(white), line.get(), draw.get());
}
Sprite drawTriangleByName(const Sprite& sprite, double x, double y, double height, Fill fillColor = std::nullopt, Style lineStyle = {},
                          Style drawStyle = {}) {
    Line line(lineStyle);
    Draw draw(drawStyle);
    return FlxSpriteUtil::drawTriangle(sprite, x, y, height, fillColor.value_or(white), line.get(), draw.get());
}
Sprite drawPolygonByName(const Sprite& sprite, std::vector<rt::Ref<zazovu::math::FlxPoint>> vertices, Fill fillColor = std::nullopt,
                         Style lineStyle = {}, Style drawStyle = {}) {
    // Stricter than the member, which skips later null vertices: a null anywhere fails here,
    // before the styles are read.
    for (auto& vertex : vertices)
        if (!vertex) rt::fail("FlxSpriteUtil.drawPolygon: a required argument is null");
    Line line(lineStyle);
    Draw draw(drawStyle);
    return FlxSpriteUtil::drawPolygon(sprite, vertices, fillColor.value_or(white), line.get(), draw.get());
}
// Here the fill colour is required. The style goes back to the record as soon as this returns,
// while the canvas stays open for the caller's path until endDraw.
void beginDrawByName(rt::Int fillColor, Style lineStyle = {}) {
    Line line(lineStyle);
    FlxSpriteUtil::beginDraw(fillColor, line.get());
}
Sprite endDrawByName(const Sprite& sprite, Style drawStyle = {}) {
    Draw draw(drawStyle);
    return FlxSpriteUtil::endDraw(sprite, draw.get());
}
Sprite updateSpriteGraphicByName(const Sprite& sprite, Style drawStyle = {}) {
    Draw draw(drawStyle);
    return FlxSpriteUtil::updateSpriteGraphic(sprite, draw.get());
}
void setLineStyleByName(Style lineStyle) {
    Line line(lineStyle);
    FlxSpriteUtil::setLineStyle(line.get());
}
// A fresh record of the completed style (the given one's fields, defaults where it says nothing).
rt::Dynamic getDefaultLineStyleByName(Style lineStyle = {}) {
    Line line(lineStyle);
    // A given style is completed in place, so a defaulted thickness also reaches the caller's
    // record. A defaulted colour appears only in the returned one.
    LineStyle style = FlxSpriteUtil::getDefaultLineStyle(line.get());
    rt::Dynamic out = rt::Dynamic::record();
    auto put = [&](const char* name, const auto& value) {
        // Unset fields are left out of the result instead of being stored as null.
        if (value) out.rec()->set(name, rt::toDynamic(*value));
    };
    put("thickness", style.thickness);
    put("color", style.color);
    put("pixelHinting", style.pixelHinting);
    put("scaleMode", style.scaleMode);
    put("capsStyle", style.capsStyle);
    put("jointStyle", style.jointStyle);
    put("miterLimit", style.miterLimit);
    return out;
}
void spaceByName(const std::vector<rt::Ref<zazovu::FlxObject>>& objects, double startX, double startY,
                 std::optional<double> horizontalSpacing = std::nullopt, std::optional<double> verticalSpacing = std::nullopt,
                 bool spaceFromBounds = false, FlxSpriteUtil::PositionFunction position = {}) {
    // Any null object fails before the first one is moved, while the member would skip it.
    for (auto& object : objects)
        if (!object) rt::fail("FlxSpriteUtil.space: a required argument is null");
    FlxSpriteUtil::space(objects, startX, startY, horizontalSpacing, verticalSpacing, spaceFromBounds, position);
}
}  // namespace

// Makes the functions callable by name. Those that take style records or need stricter null checks
// are bound to their wrappers, the others directly to the members.
RT_REGISTER(zazovu::util::FlxSpriteUtil, "zazovu.util.FlxSpriteUtil", rt::Object) {
    RT_STATIC(c, flashGfxSprite);
    // Exposed along with its sprite so that by-name callers can add their own paths between
    // beginDraw and endDraw. Both are filled in by initCanvas.
    RT_STATIC(c, flashGfx);
    RT_STATIC_METHOD_AS(c, "drawLine", drawLineByName);
    RT_STATIC_METHOD_AS(c, "drawCurve", drawCurveByName);
    RT_STATIC_METHOD_AS(c, "drawRect", drawRectByName);
    RT_STATIC_METHOD_AS(c, "drawRoundRect", drawRoundRectByName);
    RT_STATIC_METHOD_AS(c, "drawRoundRectComplex", drawRoundRectComplexByName);
    RT_STATIC_METHOD_AS(c, "drawCircle", drawCircleByName);
    RT_STATIC_METHOD_AS(c, "drawEllipse", drawEllipseByName);
    RT_STATIC_METHOD_AS(c, "drawTriangle", drawTriangleByName);
    RT_STATIC_METHOD_AS(c, "drawPolygon", drawPolygonByName);
    RT_STATIC_METHOD_AS(c, "beginDraw", beginDrawByName);
    RT_STATIC_METHOD_AS(c, "endDraw", endDrawByName);
    RT_STATIC_METHOD_AS(c, "updateSpriteGraphic", updateSpriteGraphicByName);
    RT_STATIC_METHOD_AS(c, "setLineStyle", setLineStyleByName);
    RT_STATIC_METHOD_AS(c, "getDefaultLineStyle", getDefaultLineStyleByName);
    RT_STATIC_METHOD(c, fill);
    RT_STATIC_METHOD(c, alphaMask);
    RT_STATIC_METHOD(c, alphaMaskFlxSprite);
    RT_STATIC_METHOD(c, screenWrap);
    RT_STATIC_METHOD(c, bound);
    RT_STATIC_METHOD_AS(c, "space", spaceByName);
    RT_STATIC_METHOD(c, flicker);
    RT_STATIC_METHOD(c, isFlickering);
    RT_STATIC_METHOD(c, stopFlickering);
    RT_STATIC_METHOD(c, fadeIn);
    RT_STATIC_METHOD(c, fadeOut);
    RT_STATIC_METHOD(c, alphaTween);
}
