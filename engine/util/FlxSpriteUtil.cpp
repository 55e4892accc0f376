/*
 * Draws vector shapes into a sprite's bitmap, and also fills, masks, wraps, bounds and spaces
 * sprites. The shapes share one static canvas: each checks its sprite, calls beginDraw() to wipe
 * the canvas and set outline and fill, adds its path, then calls endDraw() to stamp the canvas
 * onto the sprite's pixels. Because the canvas is shared, one shape has to be finished before the
 * next begins. Coordinates of shapes are relative to the sprite's bitmap, not the world. The
 * functions at the end adapt some of these calls for use by name, filling in arguments left out.
 */
#include "engine/util/FlxSpriteUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::util {

using platform::display::BitmapData;

namespace {

// The bitmap the shapes land in; drawing without one would lose the shape silently.
rt::Ref<BitmapData> targetPixels(const rt::Ref<FlxSprite>& sprite, const char* operation) {
    // operation is the public method's name, so the message points at the call that went wrong.
    // The lines after each check rely on rt::fail not returning.
    if (!sprite) rt::fail(std::string("FlxSpriteUtil.") + operation + ": the sprite is null");
    auto pixels = sprite->get_pixels();
    if (!pixels) rt::fail(std::string("FlxSpriteUtil.") + operation + ": the sprite has no graphic to draw into");
    return pixels;
}

// Run at the top of each shape so that a bad sprite fails before the shared canvas is cleared or a
// style record is filled in.
void requireSprite(const rt::Ref<FlxSprite>& sprite, const char* operation) { targetPixels(sprite, operation); }

// Colours carry alpha in the top byte, while the canvas takes it apart from the rest: 0x80FF0000
// splits into 0xFF0000 here and 128 / 255, about 0.5, in alphaOf().
uint32_t rgbOf(rt::Int colour) { return static_cast<uint32_t>(colour) & 0xFFFFFFu; }
double alphaOf(rt::Int colour) { return ((static_cast<uint32_t>(colour) >> 24) & 0xFFu) / 255.0; }

}  // namespace

// Creates the canvas on first use and does nothing afterwards. Each method that touches flashGfx
// directly calls this itself or runs after beginDraw(), which does.
void FlxSpriteUtil::initCanvas() {
    if (flashGfxSprite) return;
    flashGfxSprite = rt::make<platform::display::Sprite>();
    flashGfx = flashGfxSprite->get_graphics();
}

// A null record sets no outline. Missing thickness, pixelHinting and miterLimit are written back
// into the caller's record, but a missing colour is only replaced for this call, by black.
void FlxSpriteUtil::setLineStyle(LineStyle* lineStyle) {
    if (!lineStyle) return;
    initCanvas();
    rt::Int colour = lineStyle->color.value_or(FlxColor::BLACK);
    if (!lineStyle->thickness) lineStyle->thickness = 1;
    if (!lineStyle->pixelHinting) lineStyle->pixelHinting = false;
    if (!lineStyle->miterLimit) lineStyle->miterLimit = 3;
    flashGfx->lineStyle(*lineStyle->thickness, rgbOf(colour), alphaOf(colour), *lineStyle->pixelHinting,
                        lineStyle->scaleMode.value_or(platform::display::LineScaleMode::NORMAL), lineStyle->capsStyle, lineStyle->jointStyle,
                        *lineStyle->miterLimit);
}

// Fills in the caller's record when there is one and also returns a copy of it. The colour default
// here is white, so a line or curve without a colour comes out white, while a shape whose record
// goes straight to setLineStyle() gets black.
LineStyle FlxSpriteUtil::getDefaultLineStyle(LineStyle* lineStyle) {
    LineStyle fresh;
    LineStyle& style = lineStyle ? *lineStyle : fresh;
    if (!style.thickness) style.thickness = 1;
    if (!style.color) style.color = FlxColor::WHITE;
    return style;
}

void FlxSpriteUtil::beginDraw(rt::Int fillColor, LineStyle* lineStyle) {
    initCanvas();
    // Without the clear, endDraw() would stamp the previous shape again along with the new one.
    flashGfx->clear();
    setLineStyle(lineStyle);
    // Only 0 means no fill: a colour with alpha 0 still starts one.
    if (fillColor != 0) flashGfx->beginFill(rgbOf(fillColor), alphaOf(fillColor));
}

// The fill is ended before the canvas is copied, so the path is complete when it reaches the
// bitmap.
rt::Ref<FlxSprite> FlxSpriteUtil::endDraw(const rt::Ref<FlxSprite>& sprite, DrawStyle* drawStyle) {
    initCanvas();
    flashGfx->endFill();
    updateSpriteGraphic(sprite, drawStyle);
    return sprite;
}

// Stamps whatever the canvas holds now and doesn't clear it, so a second call draws the same shape
// again.
rt::Ref<FlxSprite> FlxSpriteUtil::updateSpriteGraphic(const rt::Ref<FlxSprite>& sprite, DrawStyle* drawStyle) {
    initCanvas();
    DrawStyle fresh;
    DrawStyle& style = drawStyle ? *drawStyle : fresh;
    // Written into the caller's record if one was passed, since draw() needs a definite value.
    if (!style.smoothing) style.smoothing = false;
    auto pixels = targetPixels(sprite, "updateSpriteGraphic");
    pixels->draw(flashGfxSprite, style.matrix, style.colorTransform, style.blendMode, style.clipRect, *style.smoothing);
    // The bitmap was changed without going through the sprite's setters, so the sprite has to be
    // told.
    sprite->dirty = true;
    return sprite;
}

rt::Ref<FlxSprite> FlxSpriteUtil::drawLine(const rt::Ref<FlxSprite>& sprite, rt::Float startX, rt::Float startY, rt::Float endX, rt::Float endY,
                                           LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawLine");
    LineStyle fresh;
    LineStyle* style = lineStyle ? lineStyle : &fresh;
    // A line has no fill, so without an outline nothing would show. Defaults are therefore forced
    // even when the caller passes no style; the shapes that can be filled leave a null style
    // alone.
    getDefaultLineStyle(style);
    beginDraw(0, style);
    flashGfx->moveTo(startX, startY);
    flashGfx->lineTo(endX, endY);
    return endDraw(sprite, drawStyle);
}

rt::Ref<FlxSprite> FlxSpriteUtil::drawCurve(const rt::Ref<FlxSprite>& sprite, rt::Float startX, rt::Float startY, rt::Float controlX,
                                            rt::Float controlY, rt::Float anchorX, rt::Float anchorY, rt::Int fillColor, LineStyle* lineStyle,
                                            DrawStyle* drawStyle) {
    requireSprite(sprite, "drawCurve");
    LineStyle fresh;
    LineStyle* style = lineStyle ? lineStyle : &fresh;
    getDefaultLineStyle(style);
    // Unlike drawLine(), this passes the fill colour on; 0 gives just the stroke from start to
    // anchor, bent towards the control point.
    beginDraw(fillColor, style);
    flashGfx->moveTo(startX, startY);
    flashGfx->curveTo(controlX, controlY, anchorX, anchorY);
    return endDraw(sprite, drawStyle);
}

rt::Ref<FlxSprite> FlxSpriteUtil::drawRect(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                                           rt::Int fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawRect");
    beginDraw(fillColor, lineStyle);
    flashGfx->drawRect(x, y, width, height);
    return endDraw(sprite, drawStyle);
}

rt::Ref<FlxSprite> FlxSpriteUtil::drawRoundRect(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                                                rt::Float ellipseWidth, rt::Float ellipseHeight, rt::Int fillColor, LineStyle* lineStyle,
                                                DrawStyle* drawStyle) {
    requireSprite(sprite, "drawRoundRect");
    beginDraw(fillColor, lineStyle);
    flashGfx->drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
    return endDraw(sprite, drawStyle);
}

rt::Ref<FlxSprite> FlxSpriteUtil::drawRoundRectComplex(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width,
                                                       rt::Float height, rt::Float topLeftRadius, rt::Float topRightRadius,
                                                       rt::Float bottomLeftRadius, rt::Float bottomRightRadius, rt::Int fillColor,
                                                       LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawRoundRectComplex");
    beginDraw(fillColor, lineStyle);
    flashGfx->drawRoundRectComplex(x, y, width, height, topLeftRadius, topRightRadius, bottomLeftRadius, bottomRightRadius);
    return endDraw(sprite, drawStyle);
}

rt::Ref<FlxSprite> FlxSpriteUtil::drawCircle(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float radius, rt::Int fillColor,
                                             LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawCircle");
    // -1 in x or y means centred on that axis, each on its own, so a centre at exactly -1 can't be
    // asked for.
    if (x == -1 || y == -1) {
        auto midpoint = sprite->getGraphicMidpoint();
        // The midpoint is in the sprite's own coordinate space, so its position is subtracted to
        // get a place in the bitmap. With the sprite at 100 and the midpoint at 120, x becomes 20.
        if (x == -1) x = midpoint->x - sprite->x;
        if (y == -1) y = midpoint->y - sprite->y;
        // Hands the point back for reuse; it must not be read after this.
        midpoint->put();
    }
    // A radius below 1, such as the by-name default of -1, becomes half the shorter frame side: a
    // 40 by 30 frame gives 15.
    if (radius < 1) radius = std::min(sprite->frameWidth, sprite->frameHeight) / 2.0;
    beginDraw(fillColor, lineStyle);
    flashGfx->drawCircle(x, y, radius);
    return endDraw(sprite, drawStyle);
}

rt::Ref<FlxSprite> FlxSpriteUtil::drawEllipse(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                                              rt::Int fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawEllipse");
    beginDraw(fillColor, lineStyle);
    flashGfx->drawEllipse(x, y, width, height);
    return endDraw(sprite, drawStyle);
}

// height is also the width of the base, and x, y is the top left corner of the enclosing square.
// With x 0, y 0 and height 10 the path runs from (5, 0) to (10, 10), to (0, 10) and back.
rt::Ref<FlxSprite> FlxSpriteUtil::drawTriangle(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float height, rt::Int fillColor,
                                               LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawTriangle");
    beginDraw(fillColor, lineStyle);
    flashGfx->moveTo(x + height / 2, y);
    flashGfx->lineTo(x + height, y + height);
    flashGfx->lineTo(x, y + height);
    flashGfx->lineTo(x + height / 2, y);
    return endDraw(sprite, drawStyle);
}

rt::Ref<FlxSprite> FlxSpriteUtil::drawPolygon(const rt::Ref<FlxSprite>& sprite, std::vector<rt::Ref<math::FlxPoint>>& vertices,
                                              rt::Int fillColor, LineStyle* lineStyle, DrawStyle* drawStyle) {
    requireSprite(sprite, "drawPolygon");
    // The first point is where the path starts, so it has to exist; later null points are skipped
    // and their neighbours are joined directly.
    if (vertices.empty() || !vertices.front()) rt::fail("FlxSpriteUtil.drawPolygon: the list of points is empty");
    beginDraw(fillColor, lineStyle);
    // The list is read in place, so the caller's list stays as it was.
    flashGfx->moveTo(vertices.front()->x, vertices.front()->y);
    // Adds no segment from the last point back to the first.
    for (size_t i = 1; i < vertices.size(); ++i)
        if (vertices[i]) flashGfx->lineTo(vertices[i]->x, vertices[i]->y);
    return endDraw(sprite, drawStyle);
}

// Works on the bitmap directly, without the canvas, and passes the colour on whole, alpha
// included. A fillColor of 0 is therefore written like any other value here, whereas for the
// shapes it means no fill.
rt::Ref<FlxSprite> FlxSpriteUtil::fill(const rt::Ref<FlxSprite>& sprite, rt::Int fillColor) {
    auto pixels = targetPixels(sprite, "fill");
    pixels->fillRect(pixels->get_rect(), static_cast<uint32_t>(fillColor));
    // If the bitmap filled is the frame's own, the frame already shows the new colour and needs no
    // update.
    if (pixels != sprite->framePixels) sprite->dirty = true;
    return sprite;
}

// Accepts a bitmap, an asset id or a class, tried in that order. For a class an instance is
// created and its bitmapData field is read. An unknown id or other kind of value gives null, which
// alphaMask() turns into a null result.
rt::Ref<BitmapData> FlxSpriteUtil::resolveBitmap(const rt::Dynamic& image) {
    if (auto bitmap = image.as<BitmapData>()) return bitmap;
    if (image.isString()) {
        const std::string& id = image.str();
        return platform::assets::Assets::exists(id) ? platform::assets::Assets::getBitmapData(id, false) : nullptr;
    }
    if (auto imageClass = image.classValue())
        if (auto instance = imageClass->create()) return instance->getFieldByName("bitmapData", false).as<BitmapData>();
    return nullptr;
}

// Answers null when an image can't be resolved or output is null, and leaves output untouched
// then; alphaMaskFlxSprite() fails loudly instead.
rt::Ref<FlxSprite> FlxSpriteUtil::alphaMask(const rt::Ref<FlxSprite>& output, const rt::Dynamic& source, const rt::Dynamic& mask) {
    auto data = resolveBitmap(source), maskData = resolveBitmap(mask);
    if (!data || !maskData || !output) return nullptr;
    // The mask is applied to a clone, so a source bitmap used elsewhere keeps its pixels. Both
    // channel numbers are the same, so the mask's channel replaces its counterpart in the copy.
    auto copy = data->clone();
    copy->copyChannel(maskData, rt::make<platform::geom::Rectangle>(0, 0, copy->get_width(), copy->get_height()),
                      rt::make<platform::geom::Point>(0, 0), 8, 8);
    output->set_pixels(copy);
    return output;
}

rt::Ref<FlxSprite> FlxSpriteUtil::alphaMaskFlxSprite(const rt::Ref<FlxSprite>& sprite, const rt::Ref<FlxSprite>& mask,
                                                     const rt::Ref<FlxSprite>& output) {
    // All three sprites are checked before anything is drawn or copied.
    auto pixels = targetPixels(sprite, "alphaMaskFlxSprite");
    auto maskPixels = targetPixels(mask, "alphaMaskFlxSprite");
    if (!output) rt::fail("FlxSpriteUtil.alphaMaskFlxSprite: the output sprite is null");
    sprite->drawFrame();
    auto copy = pixels->clone();
    copy->copyChannel(maskPixels, rt::make<platform::geom::Rectangle>(0, 0, sprite->get_width(), sprite->get_height()),
                      rt::make<platform::geom::Point>(0, 0), 8, 8);
    // Set last, so output may be the same sprite as the source or the mask.
    output->set_pixels(copy);
    return output;
}

// Leaving at the left or top takes half the frame: a sprite 100 wide wraps once x is -50 or less.
// At the right or bottom it wraps as soon as its position reaches the game's size.
rt::Ref<FlxSprite> FlxSpriteUtil::screenWrap(const rt::Ref<FlxSprite>& sprite, bool left, bool right, bool top, bool bottom) {
    if (!sprite) return sprite;
    if (left && sprite->x + sprite->frameWidth * 0.5 <= 0) sprite->set_x(FlxG::width);
    else if (right && sprite->x >= FlxG::width) sprite->set_x(0);
    // The else matters here as it does for x: a sprite just moved to FlxG::height would otherwise
    // meet the bottom test in the same call and end up at 0.
    if (top && sprite->y + sprite->frameHeight * 0.5 <= 0) sprite->set_y(FlxG::height);
    else if (bottom && sprite->y >= FlxG::height) sprite->set_y(0);
    return sprite;
}

rt::Ref<FlxSprite> FlxSpriteUtil::bound(const rt::Ref<FlxSprite>& sprite, rt::Float minX, rt::Float maxX, rt::Float minY, rt::Float maxY) {
    if (!sprite) return sprite;
    // A maximum of 0 or less stands for the game's size, so a limit at or left of 0 can't be
    // given.
    if (maxX <= 0) maxX = FlxG::width;
    if (maxY <= 0) maxY = FlxG::height;
    // The limits are for the whole frame, while x is its left edge: with maxX 640 and a frame 40
    // wide, x stops at 600.
    maxX -= sprite->frameWidth;
    maxY -= sprite->frameHeight;
    // With an empty range the upper limit wins.
    rt::Float x = sprite->x, y = sprite->y;
    if (x < minX) x = minX;
    if (x > maxX) x = maxX;
    if (y < minY) y = minY;
    if (y > maxY) y = maxY;
    sprite->set_x(x);
    sprite->set_y(y);
    return sprite;
}

// Lays objects out in a row, a column or a diagonal. An axis without spacing keeps each object's
// own coordinate and ignores its start value. With startX 10, spacing 5 and widths 20, 30 and 40,
// spaceFromBounds puts them at 10, 35 and 70; without it the gaps run from left edge to left edge,
// at 10, 15 and 20.
void FlxSpriteUtil::space(const std::vector<rt::Ref<FlxObject>>& objects, rt::Float startX, rt::Float startY,
                          std::optional<rt::Float> horizontalSpacing, std::optional<rt::Float> verticalSpacing, bool spaceFromBounds,
                          PositionFunction position) {
    // A null first object stops the whole call, since it anchors the layout.
    if (objects.empty() || !objects.front()) return;
    // A given position function takes over the move entirely, so it has to place the object
    // itself.
    auto place = [&](const rt::Ref<FlxObject>& object, rt::Float x, rt::Float y) {
        if (position) position(object, x, y);
        else {
            object->set_x(x);
            object->set_y(y);
        }
    };
    const auto& first = objects.front();
    rt::Float runningX = horizontalSpacing ? startX : first->x;
    rt::Float runningY = verticalSpacing ? startY : first->y;
    rt::Float previousWidth = horizontalSpacing && spaceFromBounds ? first->get_width() : 0;
    rt::Float previousHeight = verticalSpacing && spaceFromBounds ? first->get_height() : 0;
    place(first, runningX, runningY);
    for (size_t i = 1; i < objects.size(); ++i) {
        const auto& object = objects[i];
        // A null entry takes up no room: the running position and previous size stay as they were.
        if (!object) continue;
        rt::Float x = object->x, y = object->y;
        if (horizontalSpacing) x = runningX = runningX + previousWidth + *horizontalSpacing;
        if (verticalSpacing) y = runningY = runningY + previousHeight + *verticalSpacing;
        place(object, x, y);
        if (spaceFromBounds) {
            // Read after placing, so a position function that resizes the object is taken into
            // account for the next one.
            previousWidth = object->get_width();
            previousHeight = object->get_height();
        }
    }
}

// Takes the sprite first and the value second, and ignores a null sprite.
void FlxSpriteUtil::alphaTween(const rt::Ref<FlxSprite>& sprite, rt::Float value) {
    if (sprite) sprite->set_alpha(value);
}

}  // namespace zazovu::util

namespace {
using zazovu::util::FlxSpriteUtil;
using Sprite = rt::Ref<zazovu::FlxSprite>;

// By name the shapes take no style records: outlines and render options keep their defaults.
Sprite drawLineByName(Sprite s, double x0, double y0, double x1, double y1) { return FlxSpriteUtil::drawLine(s, x0, y0, x1, y1); }
Sprite drawRectByName(Sprite s, double x, double y, double w, double h, std::optional<rt::Int> fill) {
    return FlxSpriteUtil::drawRect(s, x, y, w, h, fill.value_or(zazovu::util::FlxColor::WHITE));
}
// Left-out numbers become -1, which drawCircle() reads as centred and as a radius fitted to the
// frame.
Sprite drawCircleByName(Sprite s, std::optional<double> x, std::optional<double> y, std::optional<double> r, std::optional<rt::Int> fill) {
    return FlxSpriteUtil::drawCircle(s, x.value_or(-1), y.value_or(-1), r.value_or(-1), fill.value_or(zazovu::util::FlxColor::WHITE));
}
Sprite drawEllipseByName(Sprite s, double x, double y, double w, double h, std::optional<rt::Int> fill) {
    return FlxSpriteUtil::drawEllipse(s, x, y, w, h, fill.value_or(zazovu::util::FlxColor::WHITE));
}
Sprite drawTriangleByName(Sprite s, double x, double y, double h, std::optional<rt::Int> fill) {
    return FlxSpriteUtil::drawTriangle(s, x, y, h, fill.value_or(zazovu::util::FlxColor::WHITE));
}
// An edge that isn't mentioned wraps; only an explicit false turns it off.
Sprite screenWrapByName(Sprite s, std::optional<bool> l, std::optional<bool> r, std::optional<bool> t, std::optional<bool> b) {
    return FlxSpriteUtil::screenWrap(s, l.value_or(true), r.value_or(true), t.value_or(true), b.value_or(true));
}
Sprite boundByName(Sprite s, double minX, double maxX, double minY, double maxY) { return FlxSpriteUtil::bound(s, minX, maxX, minY, maxY); }
}  // namespace

// Shapes, wrapping and bounds go through the adapters above so that left-out arguments get their
// defaults; the rest are registered as they are.
RT_REGISTER(zazovu::util::FlxSpriteUtil, "zazovu.util.FlxSpriteUtil", rt::Object) {
    RT_STATIC(c, flashGfxSprite);
    RT_STATIC(c, flashGfx);
    c.staticMethod("drawLine", &drawLineByName);
    c.staticMethod("drawRect", &drawRectByName);
    c.staticMethod("drawCircle", &drawCircleByName);
    c.staticMethod("drawEllipse", &drawEllipseByName);
    c.staticMethod("drawTriangle", &drawTriangleByName);
    RT_STATIC_METHOD(c, fill);
    RT_STATIC_METHOD(c, alphaMask);
    RT_STATIC_METHOD(c, alphaMaskFlxSprite);
    c.staticMethod("screenWrap", &screenWrapByName);
    c.staticMethod("bound", &boundByName);
    RT_STATIC_METHOD(c, alphaTween);
}
