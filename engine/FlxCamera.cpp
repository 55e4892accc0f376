/*
 * Shows a part of the game world, zoomed, tinted and turned, in one of two ways. In blit mode,
 * sprites are painted at once into a pixel buffer shown by a bitmap; in tile mode they are
 * gathered into batches, which render() later draws in order and clearDrawStack() returns to free
 * lists shared by the cameras. Changes of size or scale run through setters that recompute the
 * view offsets and the display objects' places, so writing the fields directly leaves those stale.
 */
#include "engine/FlxCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zazovu {

using graphics::tile::FlxDrawItemType;
using math::FlxMatrix;
using math::FlxPoint;
using math::FlxRect;
using platform::geom::ColorTransform;
using util::FlxColorTransformUtil;

namespace {

// Counts as 1 while no scale mode is set, so a camera can be made before the game's scaling is.
double stageScaleX() {
    auto mode = FlxG::scaleMode;
    return mode && mode->scale ? mode->scale->x : 1.0;
}
double stageScaleY() {
    auto mode = FlxG::scaleMode;
    return mode && mode->scale ? mode->scale->y : 1.0;
}

void dispatchResized(FlxCamera& camera) {
    if (FlxG::cameras && FlxG::cameras->cameraResized) FlxG::cameras->cameraResized->dispatch(camera.self<FlxCamera>());
}

// The follow and effect steps live in their own sources.
void followStep(FlxCamera& c) {
    // Following a target comes before the scroll step, so that step works with this frame's follow
    // result; it runs without a target too.
    if (c.target) c.updateFollow();
    c.updateScroll();
}
void effectSteps(FlxCamera& c, rt::Float elapsed) {
    c.updateFlash(elapsed);
    c.updateFade(elapsed);
    // Assigned at every update, so a change to the filter list or to filtersEnabled shows from the
    // next update on. Switched off, the sprite gets an empty value instead of a list.
    if (c.flashSprite) c.flashSprite->filters = c.filtersEnabled ? rt::toDynamic(c._filters) : rt::Dynamic();
}
// Points go back to their pool with put() and are set to null right after, so a second call cannot
// return them twice. Clearing the callbacks also releases whatever they hold.
void releaseFollowAndEffects(FlxCamera& c) {
    if (c.targetOffset) c.targetOffset->put();
    c.targetOffset = nullptr;
    if (c.deadzone) c.deadzone->put();
    c.deadzone = nullptr;
    c.target = nullptr;
    c._fxFlashComplete = {};
    c._fxFadeComplete = {};
    c._fxShakeComplete = {};
}

}  // namespace

void FlxCamera::construct(rt::Int X, rt::Int Y, rt::Int Width, rt::Int Height, rt::Float Zoom) {
    // These objects come first because the setters below write through them.
    scroll = FlxPoint::get();
    _flashOffset = FlxPoint::get();
    _bounds = FlxRect::get();
    _helperPoint = rt::make<platform::geom::Point>();
    _scrollRect = rt::make<Sprite>();
    _flashPoint = rt::make<platform::geom::Point>();
    flashSprite = rt::make<Sprite>();
    _blitMatrix = rt::make<FlxMatrix>();
    _helperMatrix = rt::make<FlxMatrix>();

    FlxBasic::construct();

    set_x(X);
    set_y(Y);
    // A size below 1 means the game's own. The setters compute offsets before the zoom is known;
    // setScale further down computes them again.
    set_width(Width < 1 ? FlxG::width : Width);
    set_height(Height < 1 ? FlxG::height : Height);
    _flashRect = rt::make<platform::geom::Rectangle>(0, 0, width, height);

    flashSprite->addChild(_scrollRect);
    // updateScrollRect does nothing while there is no rectangle, so an empty one is put here for
    // the later call to fill.
    _scrollRect->scrollRect = platform::display::ScrollRect{};

    pixelPerfectRender = FlxG::renderBlit;

    if (FlxG::renderBlit) {
        screen = rt::make<FlxSprite>();
        buffer = rt::make<BitmapData>(width, height, true, 0x00000000u);
        screen->set_pixels(buffer);
        screen->origin.assign(0, 0);
        _flashBitmap = rt::make<platform::display::Bitmap>(buffer);
        _scrollRect->addChild(_flashBitmap);
        _fill = rt::make<BitmapData>(width, height, true, 0x00000000u);
    } else {
        // The canvas hangs under _scrollRect, which clips it, and that under flashSprite, which
        // carries position and rotation.
        canvas = rt::make<Sprite>();
        _scrollRect->addChild(canvas);
    }

    // Must follow the making of the bitmap or canvas: without either, set_color stores the number
    // and tints nothing.
    set_color(static_cast<rt::Int>(0xFFFFFFFFu));

    // The zoom at which the view is exactly width by height. It must be set before setScale, whose
    // offsets are measured against it.
    initialZoom = Zoom == 0 ? defaultZoom : Zoom;
    zoom = initialZoom;
    setScale(zoom, zoom);

    updateScrollRect();
    updateFlashOffset();
    updateFlashSpritePosition();
    updateInternalSpritePositions();

    bgColor = FlxG::cameras ? FlxG::cameras->get_bgColor() : static_cast<rt::Int>(0xFF000000u);
}

// Each item owns the next, so simply dropping the head would destroy a long chain by nested calls,
// one level an item. Moving `next` out and cutting `nextTyped` frees them one at a time.
FlxCamera::~FlxCamera() {
    for (auto item = std::move(_headOfDrawStack); item;) {
        auto following = std::move(item->next);
        item->nextTyped = nullptr;
        item = std::move(following);
    }
}

FlxCameraList FlxCamera::get_defaultCameras() { return _defaultCameras; }

FlxCameraList FlxCamera::set_defaultCameras(FlxCameraList value) { return _defaultCameras = value; }

void FlxCamera::update(rt::Float elapsed) {
    followStep(*this);
    effectSteps(*this, elapsed);
    // Places the sprite afresh from x and y, wiping any earlier displacement; the shake therefore
    // runs after it.
    updateFlashSpritePosition();
    updateShake(elapsed);
}

bool FlxCamera::set_visible(bool value) {
    if (flashSprite) flashSprite->visible = value;
    visible = value;
    return value;
}

// ---- geometry ----

rt::Float FlxCamera::set_x(rt::Float value) {
    x = value;
    updateFlashSpritePosition();
    return value;
}

rt::Float FlxCamera::set_y(rt::Float value) {
    y = value;
    updateFlashSpritePosition();
    return value;
}

void FlxCamera::setPosition(rt::Float X, rt::Float Y) {
    set_x(X);
    set_y(Y);
}

rt::Int FlxCamera::set_width(rt::Int value) {
    // A size that is not positive, or is the present one, changes nothing and sends no resize
    // signal, yet the given value is still returned.
    if (value == width || value <= 0) return value;
    width = value;
    // The offsets depend on the new width and must be right before listeners of the resize signal
    // read them.
    calcOffsetX();
    updateFlashOffset();
    updateScrollRect();
    updateInternalSpritePositions();
    dispatchResized(*this);
    return value;
}

rt::Int FlxCamera::set_height(rt::Int value) {
    if (value == height || value <= 0) return value;
    height = value;
    calcOffsetY();
    updateFlashOffset();
    updateScrollRect();
    updateInternalSpritePositions();
    dispatchResized(*this);
    return value;
}

void FlxCamera::setSize(rt::Int Width, rt::Int Height) {
    set_width(Width);
    set_height(Height);
}

rt::Float FlxCamera::set_zoom(rt::Float value) {
    // Zero stands for the default zoom. It could not be used as a scale anyway, as calcOffsetX
    // divides by it. The value returned is the one applied.
    zoom = value == 0 ? defaultZoom : value;
    setScale(zoom, zoom);
    return zoom;
}

// Sets the two axes separately and leaves `zoom` alone, so after a direct call `zoom` may differ
// from the scales in use.
void FlxCamera::setScale(rt::Float X, rt::Float Y) {
    scaleX = X;
    scaleY = Y;
    totalScaleX = scaleX * stageScaleX();
    totalScaleY = scaleY * stageScaleY();
    if (FlxG::renderBlit) {
        updateBlitMatrix();
        if (_flashBitmap) {
            // With the blit matrix in use, the zoom is applied while drawing into the buffer, so
            // the bitmap is enlarged by the initial zoom only. Otherwise the bitmap itself carries
            // the whole zoom.
            if (_useBlitMatrix) {
                _flashBitmap->scaleX = initialZoom * stageScaleX();
                _flashBitmap->scaleY = initialZoom * stageScaleY();
            } else {
                _flashBitmap->scaleX = totalScaleX;
                _flashBitmap->scaleY = totalScaleY;
            }
        }
    }
    calcOffsetX();
    calcOffsetY();
    updateScrollRect();
    updateInternalSpritePositions();
    dispatchResized(*this);
}

// The stage scale has changed but the camera's own has not: passing the same scales again
// recomputes the totals and all that depends on them.
void FlxCamera::onResize() {
    updateFlashOffset();
    setScale(scaleX, scaleY);
}

void FlxCamera::checkResize() {
    if (!FlxG::renderBlit || !buffer) return;
    if (width != buffer->get_width() || height != buffer->get_height()) {
        // Held until the screen has its new pixels; only then can the old graphic be found unused
        // and removed from the cache below.
        auto oldGraphic = screen ? screen->graphic : nullptr;
        buffer = rt::make<BitmapData>(width, height, true, 0u);
        if (screen) {
            screen->set_pixels(buffer);
            screen->origin.assign(0, 0);
        }
        if (_flashBitmap) _flashBitmap->set_bitmapData(buffer);
        // fill() paints through this rectangle in blit mode, so it has to follow the buffer's
        // size, as _fill does.
        _flashRect->width = width;
        _flashRect->height = height;
        if (_fill) _fill->dispose();
        _fill = rt::make<BitmapData>(width, height, true, 0u);
        if (FlxG::bitmap) FlxG::bitmap->removeIfNoUse(oldGraphic);
    }
    // Done even when the size is unchanged, so the matrix takes up the present view offsets and
    // scales.
    updateBlitMatrix();
}

void FlxCamera::updateBlitMatrix() {
    if (!_blitMatrix) return;  // a camera destroyed in tile mode has let it go
    _blitMatrix->identity();
    // The shift comes before the scaling, so the view's top left corner lands on 0, 0 of the
    // buffer at any scale.
    _blitMatrix->translate(-viewOffsetX, -viewOffsetY);
    _blitMatrix->scale(scaleX, scaleY);
    // True when either axis is zoomed out below the initial zoom. The view then covers more than
    // the buffer's size, and the content has to be shrunk as it is drawn to fit in.
    _useBlitMatrix = initialZoom > scaleX || initialZoom > scaleY;
}

void FlxCamera::calcOffsetX() {
    // How far the visible area's left edge lies inside the camera. Width 1280, initial zoom 1 and
    // scale 2 give 0.5 * 1280 * 1 / 2 = 320, so the view runs from 320 to 960 and is 640 wide.
    // Zoomed out to 0.5 it gives -640 and a view 2560 wide.
    viewOffsetX = 0.5 * width * (scaleX - initialZoom) / scaleX;
    viewOffsetWidth = width - viewOffsetX;
    viewWidth = width - 2 * viewOffsetX;
}

void FlxCamera::calcOffsetY() {
    // The same for the vertical axis: height 720 at scale 2 gives 180, with the view from 180 to
    // 540.
    viewOffsetY = 0.5 * height * (scaleY - initialZoom) / scaleY;
    viewOffsetHeight = height - viewOffsetY;
    viewHeight = height - 2 * viewOffsetY;
}

void FlxCamera::updateFlashOffset() {
    if (!_flashOffset) return;
    // Half the camera's size on the stage at its initial zoom: 640, 360 for 1280 by 720 with all
    // scales 1. Later zooming does not enter, as it leaves the camera's outline in place.
    _flashOffset->set(width * 0.5 * stageScaleX() * initialZoom, height * 0.5 * stageScaleY() * initialZoom);
}

void FlxCamera::updateFlashSpritePosition() {
    if (!flashSprite || !_flashOffset) return;
    // x and y name the camera's top left corner, while the sprite's own origin is the camera's
    // centre; the half size leads from one to the other.
    flashSprite->x = x * stageScaleX() + _flashOffset->x;
    flashSprite->y = y * stageScaleY() + _flashOffset->y;
}

void FlxCamera::updateScrollRect() {
    if (!_scrollRect || !_scrollRect->scrollRect) return;
    // A copy is changed and then stored back as a whole.
    auto rect = *_scrollRect->scrollRect;
    rect.x = 0;
    rect.y = 0;
    rect.width = width * initialZoom * stageScaleX();
    rect.height = height * initialZoom * stageScaleY();
    _scrollRect->scrollRect = rect;
    // Moved back by half its size, so the clipped area is centred on flashSprite's origin. That
    // makes set_angle turn the camera about its middle.
    _scrollRect->x = -0.5 * rect.width;
    _scrollRect->y = -0.5 * rect.height;
}

void FlxCamera::updateInternalSpritePositions() {
    if (FlxG::renderBlit) {
        if (_flashBitmap) {
            _flashBitmap->x = 0;
            _flashBitmap->y = 0;
        }
    } else if (canvas) {
        // Keeps the middle still while zooming. With width 1280, initial zoom 1, scale 2 and stage
        // scale 1 the canvas sits at -640, so a point at 640 is drawn at 640 * 2 - 640 = 640,
        // where it was.
        canvas->x = -0.5 * width * (scaleX - initialZoom) * stageScaleX();
        canvas->y = -0.5 * height * (scaleY - initialZoom) * stageScaleY();
        canvas->scaleX = totalScaleX;
        canvas->scaleY = totalScaleY;
    }
}

rt::Float FlxCamera::set_alpha(rt::Float value) {
    // NaN (a script's 0 / 0) is no opacity at all: clamping lets it through, and the canvas
    // would hand it to every draw; the camera keeps the alpha it has.
    if (std::isnan(value)) return alpha;
    alpha = std::clamp(value, 0.0, 1.0);
    if (FlxG::renderBlit) {
        if (_flashBitmap) _flashBitmap->alpha = value;
    } else if (canvas) {
        canvas->alpha = value;
    }
    return value;
}

rt::Float FlxCamera::set_angle(rt::Float value) {
    angle = value;
    if (flashSprite) flashSprite->rotation = value;
    return value;
}

rt::Int FlxCamera::set_color(rt::Int value) {
    color = value;
    platform::display::DisplayObject* target = nullptr;
    if (FlxG::renderBlit)
        target = _flashBitmap.get();
    else
        target = canvas.get();
    if (!target) return value;
    auto transform = target->get_colorTransform();
    if (!transform) transform = rt::make<ColorTransform>();
    uint32_t rgb = static_cast<uint32_t>(value);
    // Each colour byte becomes a factor from 0 to 1: 0xFF8000 gives red 1, green about 0.502 and
    // blue 0. The top byte is not read and the alpha factor is left alone, so opacity stays with
    // set_alpha.
    transform->redMultiplier = ((rgb >> 16) & 0xFF) / 255.0;
    transform->greenMultiplier = ((rgb >> 8) & 0xFF) / 255.0;
    transform->blueMultiplier = (rgb & 0xFF) / 255.0;
    target->set_colorTransform(transform);
    return value;
}

bool FlxCamera::set_antialiasing(bool value) {
    antialiasing = value;
    // In tile mode the field is merely stored here; the batches take their smoothing from each
    // draw call.
    if (FlxG::renderBlit && _flashBitmap) _flashBitmap->smoothing = value;
    return value;
}

// ---- draw stack ----

void FlxCamera::prepareQuadBatches(size_t batches, size_t quads) {
    auto& ahead = _quadItemsAhead;
    // Zero quads asks for the room of the largest batch so far.
    const size_t room = quads ? quads : FlxDrawQuadsItem::roomHighWater;
    // Counts every item already at hand: those made ahead, those in the free list and those in the
    // cameras' stacks. Each gets the room as it is counted. With 10, 20 and 4 of them and 40
    // batches asked for, 6 are made.
    size_t waiting = ahead.size();
    for (auto& item : ahead) item->reserveQuads(room);
    // Follows `nextTyped`, the link that joins items of the same kind both in the free list and in
    // a camera's stack.
    auto reserveChain = [&](FlxDrawQuadsItem* item) {
        for (; item; item = static_cast<FlxDrawQuadsItem*>(item->nextTyped.get())) {
            item->reserveQuads(room);
            ++waiting;
        }
    };
    reserveChain(_storageTilesHead.get());
    // Those in the cameras' stacks of the last frame go back to the free list at the next.
    if (FlxG::cameras && FlxG::cameras->list)
        for (const auto& camera : *FlxG::cameras->list)
            if (camera) reserveChain(camera->_headTiles.get());
    if (waiting >= batches) return;
    ahead.reserve(ahead.size() + batches - waiting);
    for (; waiting < batches; ++waiting) {
        auto spare = rt::make<FlxDrawQuadsItem>();
        spare->reserveQuads(room);
        ahead.push_back(std::move(spare));
    }
}

void FlxCamera::fixQuadRoom(bool fixed) { FlxDrawQuadsItem::roomFixed = fixed; }

void FlxCamera::prepareCanvasCommands(size_t batches) {
    // A batch draws as a fill begun, its quads and the fill ended.
    constexpr size_t commandsABatch = 3;
    if (!FlxG::cameras || !FlxG::cameras->list) return;
    // Reserves for each camera as if it drew all the batches itself: 40 batches ask for 120
    // commands on every canvas.
    for (const auto& camera : *FlxG::cameras->list)
        if (camera && camera->canvas)
            if (auto graphics = camera->canvas->get_graphics()) graphics->reserveCommands(commandsABatch * batches);
}

FlxCamera::FlxDrawQuadsItem& FlxCamera::startQuadBatch(const rt::Ref<FlxGraphic>& graphic, bool colored, bool hasColorOffsets,
                                                       std::optional<BlendMode> blend, bool smooth,
                                                       const rt::Ref<FlxGraphicsShader>& shader) {
    rt::Int blendCode = FlxDrawBaseItem::blendToInt(blend);
    // Only the latest item may be extended. Adding to an earlier batch would draw the new quad
    // beneath whatever was drawn in between. Every setting must match, since one batch is drawn
    // with one graphic, shader and blend, and a full batch takes no more.
    if (_currentDrawItem && _currentDrawItem->type == FlxDrawItemType::TILES && _headTiles && _headTiles->graphics == graphic &&
        _headTiles->colored == colored && _headTiles->hasColorOffsets == hasColorOffsets && _headTiles->blending == blendCode &&
        _headTiles->blend == blend && _headTiles->antialiasing == smooth && _headTiles->shader == shader && !_headTiles->full())
        return *_headTiles;

    // An item comes from the free list first, then from those made ahead, and is newly made when
    // both are empty.
    rt::Ref<FlxDrawQuadsItem> item;
    if (_storageTilesHead) {
        item = _storageTilesHead;
        // The head is unlinked by moving on to its successor; this must be read before the item is
        // linked into this camera's stack, which overwrites `nextTyped`.
        _storageTilesHead = std::static_pointer_cast<FlxDrawQuadsItem>(item->nextTyped);
        item->reset();
    } else if (auto& ahead = _quadItemsAhead; !ahead.empty()) {
        item = std::move(ahead.back());
        ahead.pop_back();
    } else {
        item = rt::make<FlxDrawQuadsItem>();
        // The free list ran dry: this frame has more batches than any before it. As many
        // items again as this camera's batches so far are made ahead, each with room for the
        // largest batch yet, so that a frame with a few more batches later finds them.
        for (auto* held = _headTiles.get(); held; held = static_cast<FlxDrawQuadsItem*>(held->nextTyped.get())) {
            // With 8 batches in this camera's stack, the ninth is the item just made and 8 spares
            // go to the shared list. On a camera's first batch the stack is empty and no spare is
            // made.
            auto spare = rt::make<FlxDrawQuadsItem>();
            spare->makeRoom(FlxDrawQuadsItem::roomHighWater);
            ahead.push_back(std::move(spare));
        }
    }
    item->graphics = graphic;
    item->colored = colored;
    item->antialiasing = smooth;
    item->hasColorOffsets = hasColorOffsets;
    item->blending = blendCode;
    item->blend = blend;
    item->shader = shader;

    // Two links run through the stack. `nextTyped` leads from the newest quad batch to the older
    // ones, for clearing; `next` leads from the oldest item of either kind to the newer, for
    // drawing in order.
    item->nextTyped = _headTiles;
    _headTiles = item;
    if (!_headOfDrawStack) _headOfDrawStack = item;
    if (_currentDrawItem) _currentDrawItem->next = item;
    _currentDrawItem = item;
    return *item;
}

// The same test as at the start of startQuadBatch, made with a weak reference so that no strong
// one has to be taken for each quad. Null tells the caller to start a batch. A condition added to
// one of the two belongs in the other as well.
FlxCamera::FlxDrawQuadsItem* FlxCamera::continuedQuadBatch(const rt::WeakRef<FlxGraphic>& graphic, bool colored, bool hasColorOffsets,
                                                           std::optional<BlendMode> blend, bool smooth,
                                                           const rt::Ref<FlxGraphicsShader>& shader) {
    if (!_currentDrawItem || _currentDrawItem->type != FlxDrawItemType::TILES || !_headTiles) return nullptr;
    const auto& head = *_headTiles;
    // Two references share an owner when neither orders before the other; this compares them
    // without locking the weak one.
    bool sameGraphic = !graphic.owner_before(head.graphics) && !head.graphics.owner_before(graphic);
    if (!sameGraphic || head.colored != colored || head.hasColorOffsets != hasColorOffsets ||
        head.blending != FlxDrawBaseItem::blendToInt(blend) || head.blend != blend || head.antialiasing != smooth ||
        head.shader != shader || head.full())
        return nullptr;
    return _headTiles.get();
}

FlxCamera::FlxDrawTrianglesItem& FlxCamera::startTrianglesBatch(const rt::Ref<FlxGraphic>& graphic, bool smoothing, bool isColored,
                                                                std::optional<BlendMode> blend) {
    rt::Int blendCode = FlxDrawBaseItem::blendToInt(blend);
    // As with quads, only the latest item is extended, to keep the drawing order. Triangle batches
    // are told apart by graphic, smoothing, colours and blend.
    if (_currentDrawItem && _currentDrawItem->type == FlxDrawItemType::TRIANGLES && _headTriangles && _headTriangles->graphics == graphic &&
        _headTriangles->antialiasing == smoothing && _headTriangles->colored == isColored && _headTriangles->blending == blendCode)
        return *_headTriangles;
    return getNewDrawTrianglesItem(graphic, smoothing, isColored, blend);
}

// Starts a new batch without trying to extend the latest; startTrianglesBatch comes here when its
// test fails.
FlxCamera::FlxDrawTrianglesItem& FlxCamera::getNewDrawTrianglesItem(const rt::Ref<FlxGraphic>& graphic, bool smoothing, bool isColored,
                                                                    std::optional<BlendMode> blend) {
    rt::Ref<FlxDrawTrianglesItem> item;
    if (_storageTrianglesHead) {
        item = _storageTrianglesHead;
        _storageTrianglesHead = std::static_pointer_cast<FlxDrawTrianglesItem>(item->nextTyped);
        item->reset();
    } else {
        item = rt::make<FlxDrawTrianglesItem>();
    }
    item->graphics = graphic;
    item->antialiasing = smoothing;
    item->colored = isColored;
    item->blending = FlxDrawBaseItem::blendToInt(blend);

    // Linked in both orders like a quad batch; `next` may join it to a quad item, so the two kinds
    // draw in the order they came.
    item->nextTyped = _headTriangles;
    _headTriangles = item;
    if (!_headOfDrawStack) _headOfDrawStack = item;
    if (_currentDrawItem) _currentDrawItem->next = item;
    _currentDrawItem = item;
    return *item;
}

void FlxCamera::drawPixels(const rt::Ref<FlxFrame>& frame, const rt::Ref<BitmapData>& pixels, const rt::Ref<FlxMatrix>& matrix,
                           const rt::Ref<ColorTransform>& transform, std::optional<BlendMode> blend, bool smoothing,
                           const rt::Ref<FlxGraphicsShader>& shader) {
    if (FlxG::renderBlit) {
        if (!buffer || !pixels || !matrix) return;
        // Works on a copy, as the caller's matrix must not take up the camera's shift.
        _helperMatrix->copyFrom(matrix);
        // When zoomed out, the blit matrix brings both the shift and the scale. Otherwise the
        // shift alone is needed, because the bitmap showing the buffer is scaled instead.
        if (_useBlitMatrix) {
            _helperMatrix->concat(_blitMatrix);
            buffer->draw(pixels, _helperMatrix, nullptr, std::nullopt, nullptr, smoothing || antialiasing);
        } else {
            _helperMatrix->translate(-viewOffsetX, -viewOffsetY);
            buffer->draw(pixels, _helperMatrix, nullptr, blend, nullptr, smoothing || antialiasing);
        }
        return;
    }
    if (!frame || !matrix) return;
    // Without a transform both answers are false. They are part of the batch's identity, so plain
    // and tinted quads of one graphic go to different batches.
    bool isColored = transform && FlxColorTransformUtil::hasRGBMultipliers(*transform);
    bool hasColorOffsets = transform && FlxColorTransformUtil::hasRGBAOffsets(*transform);
    // The usual case is another quad of the batch in hand, so the cheap test goes first, and the
    // frame's parent is fetched as a strong reference only when it fails.
    FlxDrawQuadsItem* item = continuedQuadBatch(frame->parent, isColored, hasColorOffsets, blend, smoothing, shader);
    if (!item) item = &startQuadBatch(frame->get_parent(), isColored, hasColorOffsets, blend, smoothing, shader);
    item->addQuad(*frame, *matrix, transform.get());
}

void FlxCamera::copyPixels(const rt::Ref<FlxFrame>& frame, const rt::Ref<BitmapData>& pixels,
                           const rt::Ref<platform::geom::Rectangle>& sourceRect, const rt::Ref<platform::geom::Point>& destPoint,
                           const rt::Ref<ColorTransform>& transform, std::optional<BlendMode> blend, bool smoothing,
                           const rt::Ref<FlxGraphicsShader>& shader) {
    if (!destPoint) return;
    if (FlxG::renderBlit) {
        if (!buffer) return;
        if (pixels) {
            if (_useBlitMatrix) {
                _helperMatrix->identity();
                _helperMatrix->translate(destPoint->x, destPoint->y);
                _helperMatrix->concat(_blitMatrix);
                buffer->draw(pixels, _helperMatrix, nullptr, std::nullopt, nullptr, smoothing || antialiasing);
            } else {
                // The offset is cut to whole pixels toward zero, 12.7 to 12 and -12.7 to -12, as
                // this path copies pixels without resampling.
                _helperPoint->x = destPoint->x - std::trunc(viewOffsetX);
                _helperPoint->y = destPoint->y - std::trunc(viewOffsetY);
                buffer->copyPixels(pixels, sourceRect, _helperPoint, nullptr, nullptr, true);
            }
        } else if (frame) {
            frame->paint(buffer, destPoint, true);
        }
        return;
    }
    if (!frame) return;
    _helperMatrix->identity();
    // In tile mode the point becomes a pure shift, with the frame's own offset added. The source
    // rectangle plays no part here: the frame says what is drawn.
    _helperMatrix->translate(destPoint->x + frame->offset.x(), destPoint->y + frame->offset.y());
    bool isColored = transform && FlxColorTransformUtil::hasRGBMultipliers(*transform);
    bool hasColorOffsets = transform && FlxColorTransformUtil::hasRGBAOffsets(*transform);
    auto& item = startQuadBatch(frame->get_parent(), isColored, hasColorOffsets, blend, smoothing, shader);
    item.addQuad(*frame, *_helperMatrix, transform.get());
}

void FlxCamera::drawTriangles(const rt::Ref<FlxGraphic>& graphic, const std::vector<double>& vertices, const std::vector<rt::Int>& indices,
                              const std::vector<double>& uvtData, const std::vector<rt::Int>* colors, const rt::Ref<FlxPoint>& position,
                              std::optional<BlendMode> blend, bool repeat, bool smoothing) {
    if (!_bounds) return;
    // The camera's own area, starting at 0, 0. The tile path hands it on with the triangles, and
    // the blit path tests against it below.
    _bounds->set(0, 0, width, height);
    if (FlxG::renderTile) {
        bool isColored = colors && !colors->empty();
        auto& item = startTrianglesBatch(graphic, smoothing, isColored, blend);
        item.addTriangles(vertices, indices, uvtData, colors, position, _bounds);
        return;
    }

    // These helpers are static, so all cameras share them; they are made on the first blit draw of
    // triangles and reused.
    if (!renderPoint) renderPoint = FlxPoint::get();
    if (!renderRect) renderRect = FlxRect::get();
    if (!trianglesSprite) trianglesSprite = rt::make<Sprite>();
    double atX = position ? position->x : 0, atY = position ? position->y : 0;
    if (!position) renderPoint->set(0, 0);

    // Vertices are x, y pairs; clearing the lowest bit drops a lone last number, so 7 values are
    // read as 6.
    size_t n = vertices.size() & ~size_t(1);
    FlxRect& box = *renderRect;
    box.set(0, 0, 0, 0);
    drawVertices.clear();
    size_t start = 0;
    for (size_t i = 0; i < n; i += 2) {
        double tx = atX + vertices[i], ty = atY + vertices[i + 1];
        drawVertices.push_back(tx);
        drawVertices.push_back(ty);
        // The first vertex places the box. Starting from the zero box instead would always take 0,
        // 0 into the bounds.
        if (i == 0) {
            box.set(tx, ty, 0, 0);
        } else {
            // Growing to the left must keep the right edge: a box at 10 with width 5 and a vertex
            // at 4 becomes x 4, width 11, still ending at 15.
            if (tx < box.x) {
                box.width += box.x - tx;
                box.x = tx;
            }
            if (ty < box.y) {
                box.height += box.y - ty;
                box.y = ty;
            }
            // Runs after the left edge is settled, as the width is measured from it.
            if (tx > box.x + box.width) box.width = tx - box.x;
            if (ty > box.y + box.height) box.height = ty - box.y;
        }
    }
    // A weak point may return to its pool here, so its coordinates were copied beforehand and it
    // must not be read afterwards.
    if (position) position->putWeak();

    const FlxRect& view = *_bounds;
    // Boxes that just touch at an edge do not overlap. Triangles wholly outside the camera are
    // dropped before any drawing.
    bool overlaps =
        view.x < box.x + box.width && box.x < view.x + view.width && view.y < box.y + box.height && box.y < view.y + view.height;
    if (!overlaps || !graphic || !graphic->bitmap || !buffer) {
        drawVertices.resize(start);
        return;
    }
    auto& shape = *trianglesSprite->get_graphics();
    // The helper sprite still holds the triangles of the previous call, perhaps another camera's.
    shape.clear();
    shape.beginBitmapFill(graphic->bitmap, nullptr, repeat, smoothing);
    shape.drawTriangles(drawVertices, indices, uvtData);
    shape.endFill();
    // The blit matrix already contains the view offset; without it the offset is applied here and
    // no scale.
    if (_useBlitMatrix) {
        _helperMatrix->copyFrom(_blitMatrix);
    } else {
        _helperMatrix->identity();
        _helperMatrix->translate(-viewOffsetX, -viewOffsetY);
    }
    // The sprite's own vector content is what is drawn (it has no children).
    buffer->draw(trianglesSprite->get_graphics(), _helperMatrix);
}

void FlxCamera::render() {
    // Goes from the oldest item to the newest, so later ones cover earlier ones. The stack is left
    // as it is; clearDrawStack empties it.
    for (auto* item = _headOfDrawStack.get(); item; item = item->next.get()) item->render(*this);
}

void FlxCamera::clearDrawStack() {
    rt::Ref<FlxDrawQuadsItem> tiles = _headTiles;
    while (tiles) {
        // Read before the link is turned to the free list, or the rest of this camera's chain
        // would be lost.
        auto following = std::static_pointer_cast<FlxDrawQuadsItem>(tiles->nextTyped);
        tiles->reset();
        // The free list is shared, so another camera may take the item next. Nothing may keep
        // using it after this.
        tiles->nextTyped = _storageTilesHead;
        _storageTilesHead = tiles;
        tiles = following;
    }
    rt::Ref<FlxDrawTrianglesItem> triangles = _headTriangles;
    while (triangles) {
        auto following = std::static_pointer_cast<FlxDrawTrianglesItem>(triangles->nextTyped);
        triangles->reset();
        triangles->nextTyped = _storageTrianglesHead;
        _storageTrianglesHead = triangles;
        triangles = following;
    }
    // All four must be dropped together: a _currentDrawItem left behind would let the next draw
    // extend a batch that is already in the free list.
    _currentDrawItem = nullptr;
    _headOfDrawStack = nullptr;
    _headTiles = nullptr;
    _headTriangles = nullptr;
}

void FlxCamera::fill(rt::Int Color, bool BlendAlpha, rt::Float FxAlpha, const rt::Ref<platform::display::Graphics>& graphics) {
    uint32_t argb = static_cast<uint32_t>(Color);
    if (FlxG::renderBlit) {
        if (!buffer) return;
        if (BlendAlpha) {
            // A plain fill replaces pixels, so a colour to be blended is first painted on _fill
            // and then copied over the buffer with its alpha.
            if (_fill) _fill->fillRect(_flashRect, argb);
            buffer->copyPixels(_fill, _flashRect, _flashPoint, nullptr, nullptr, BlendAlpha);
        } else {
            buffer->fillRect(_flashRect, argb);
        }
        return;
    }
    if (FxAlpha == 0) return;
    // A given graphics object is preferred to the camera's canvas; with neither, nothing is drawn.
    platform::display::Graphics* target = graphics ? graphics.get() : (canvas ? canvas->get_graphics().get() : nullptr);
    if (!target) return;
    target->beginFill(argb, FxAlpha);
    // Drawn in the canvas's own scaled space, so it covers the visible area and not the camera's
    // size. One unit more on each side hides seams at the edges: an unzoomed width of 1280 runs
    // from -1 to 1281.
    target->drawRect(viewOffsetX - 1, viewOffsetY - 1, viewWidth + 2, viewHeight + 2);
    target->endFill();
}

// ---- coordinate transforms ----

rt::Ref<FlxRect> FlxCamera::transformRect(const rt::Ref<FlxRect>& rect) {
    // In tile mode the canvas carries the offset and zoom itself, so the rectangle is returned
    // untouched. In blit mode the given object is changed in place.
    if (!rect || !FlxG::renderBlit) return rect;
    rect->x -= viewOffsetX;
    rect->y -= viewOffsetY;
    if (_useBlitMatrix) {
        rect->x *= zoom;
        rect->y *= zoom;
        rect->width *= zoom;
        rect->height *= zoom;
    }
    return rect;
}

rt::Ref<FlxPoint> FlxCamera::transformPoint(const rt::Ref<FlxPoint>& point) {
    if (!point || !FlxG::renderBlit) return point;
    // The offset comes off before the zoom, in the same order as in the blit matrix.
    point->set(point->x - viewOffsetX, point->y - viewOffsetY);
    if (_useBlitMatrix) point->set(point->x * zoom, point->y * zoom);
    return point;
}

rt::Ref<FlxPoint> FlxCamera::transformVector(const rt::Ref<FlxPoint>& vector) {
    // A vector has a direction and length but no place, so it takes the zoom and no offset.
    if (vector && FlxG::renderBlit && _useBlitMatrix) vector->set(vector->x * zoom, vector->y * zoom);
    return vector;
}

rt::Ref<platform::display::DisplayObject> FlxCamera::transformObject(const rt::Ref<platform::display::DisplayObject>& object) {
    if (!object) return object;
    double sx = stageScaleX(), sy = stageScaleY();
    // Changes the object in place and relative to its present values, so a second call would apply
    // the camera twice.
    object->scaleX *= totalScaleX;
    object->scaleY *= totalScaleY;
    object->x -= scroll->x * totalScaleX;
    object->y -= scroll->y * totalScaleY;
    // The same centring shift as the canvas gets in updateInternalSpritePositions, so the object
    // stays aligned with what is drawn there.
    object->x -= 0.5 * width * (scaleX - initialZoom) * sx;
    object->y -= 0.5 * height * (scaleY - initialZoom) * sy;
    return object;
}

bool FlxCamera::containsPoint(const rt::Ref<FlxPoint>& point, rt::Float w, rt::Float h) {
    if (!point) return false;
    // Any overlap counts, not full containment: at offset 0 a point at x -10 with w 20 passes,
    // since 10 > 0. The scroll is not subtracted here, so the point has to be given relative to
    // it.
    return point->x + w > viewOffsetX && point->x < viewOffsetWidth && point->y + h > viewOffsetY && point->y < viewOffsetHeight;
}

// ---- destroy ----

void FlxCamera::destroy() {
    if (flashSprite && _scrollRect && flashSprite->contains(_scrollRect)) flashSprite->removeChild(_scrollRect);
    if (FlxG::renderBlit) {
        if (_scrollRect && _flashBitmap && _scrollRect->contains(_flashBitmap)) _scrollRect->removeChild(_flashBitmap);
        if (screen) screen->destroy();
        screen = nullptr;
        buffer = nullptr;
        _flashBitmap = nullptr;
        if (_fill) _fill->dispose();
        _fill = nullptr;
    } else {
        if (_scrollRect && canvas && _scrollRect->contains(canvas)) _scrollRect->removeChild(canvas);
        if (canvas) {
            // The count is taken once and index 0 removed that many times, as the remaining
            // children move down after each removal.
            for (rt::Int i = canvas->get_numChildren(); i > 0; --i) canvas->removeChildAt(0);
            // Its recorded quads refer to the draw items, which go back to the shared pool.
            canvas->get_graphics()->clear();
            canvas = nullptr;
        }
        // Hands the batches back to the shared free list, so another camera can use them.
        if (_headOfDrawStack) clearDrawStack();
        _blitMatrix = nullptr;
        _helperMatrix = nullptr;
        _helperPoint = nullptr;
    }
    // With this null, a later drawTriangles returns at once.
    _bounds = nullptr;
    // Returned to the pool and then forgotten; reading scroll after destroy is not allowed.
    if (scroll) scroll->put();
    scroll = nullptr;
    releaseFollowAndEffects(*this);
    flashSprite = nullptr;
    _scrollRect = nullptr;
    _flashRect = nullptr;
    _flashPoint = nullptr;
    FlxBasic::destroy();
}

}  // namespace zazovu

using zazovu::FlxCamera;

RT_REGISTER(zazovu::FlxCamera, "zazovu.FlxCamera", zazovu::FlxBasic) {
    using zazovu::math::FlxPoint;
    using BlendOpt = std::optional<platform::display::BlendMode>;

    RT_PROPERTY_SET(c, x);
    RT_PROPERTY_SET(c, y);
    RT_FIELD(c, scaleX);
    RT_FIELD(c, scaleY);
    RT_FIELD(c, totalScaleX);
    RT_FIELD(c, totalScaleY);
    RT_FIELD(c, scroll);
    RT_FIELD(c, buffer);
    RT_FIELD(c, bgColor);
    RT_FIELD(c, screen);
    RT_FIELD(c, useBgAlphaBlending);
    RT_FIELD(c, flashSprite);
    RT_FIELD(c, pixelPerfectRender);
    RT_PROPERTY_SET(c, width);
    RT_PROPERTY_SET(c, height);
    RT_PROPERTY_SET(c, zoom);
    RT_FIELD(c, viewOffsetX);
    RT_FIELD(c, viewOffsetY);
    RT_FIELD(c, viewOffsetWidth);
    RT_FIELD(c, viewOffsetHeight);
    RT_FIELD(c, viewWidth);
    RT_FIELD(c, viewHeight);
    RT_FIELD(c, _blitMatrix);
    RT_FIELD(c, _useBlitMatrix);
    RT_PROPERTY_SET(c, alpha);
    RT_PROPERTY_SET(c, angle);
    RT_PROPERTY_SET(c, color);
    RT_PROPERTY_SET(c, antialiasing);
    RT_FIELD(c, _flashRect);
    RT_FIELD(c, _flashPoint);
    RT_FIELD(c, _flashOffset);
    RT_FIELD(c, initialZoom);
    RT_FIELD(c, _fill);
    RT_FIELD(c, _flashBitmap);
    RT_FIELD(c, _scrollRect);
    RT_FIELD(c, _bounds);
    RT_FIELD(c, canvas);
    RT_FIELD(c, _helperMatrix);
    RT_FIELD(c, _helperPoint);
    RT_FIELD(c, _currentDrawItem);
    RT_FIELD(c, _headOfDrawStack);
    RT_FIELD(c, _headTiles);
    RT_FIELD(c, _headTriangles);

    RT_METHOD(c, calcOffsetX);
    RT_METHOD(c, calcOffsetY);
    RT_METHOD(c, checkResize);
    RT_METHOD(c, clearDrawStack);
    RT_METHOD(c, containsPoint);
    RT_METHOD(c, copyPixels);
    RT_METHOD(c, destroy);
    RT_METHOD(c, drawPixels);
    // The colours come by name as a list or null; the camera reads them through a pointer.
    c.method("drawTriangles",
             [](FlxCamera& cam, const rt::Ref<zazovu::graphics::FlxGraphic>& graphic, const std::vector<double>& vertices,
                const std::vector<rt::Int>& indices, const std::vector<double>& uvtData,
                const std::optional<std::vector<rt::Int>>& colors = std::nullopt, const rt::Ref<FlxPoint>& position = nullptr,
                BlendOpt blend = std::nullopt, bool repeat = false, bool smoothing = false) {
                 // The pointer leads into the optional held by the caller and is used just for
                 // this call; null stands for no colours.
                 cam.drawTriangles(graphic, vertices, indices, uvtData, colors ? &*colors : nullptr, position, blend, repeat, smoothing);
             });
    RT_METHOD(c, fill);
    RT_METHOD(c, getNewDrawTrianglesItem);
    RT_METHOD(c, onResize);
    RT_METHOD(c, render);
    RT_METHOD(c, setPosition);
    RT_METHOD(c, setScale);
    RT_METHOD(c, setSize);
    RT_METHOD(c, set_alpha);
    RT_METHOD(c, set_angle);
    RT_METHOD(c, set_antialiasing);
    RT_METHOD(c, set_color);
    RT_METHOD(c, set_height);
    RT_METHOD(c, set_visible);
    RT_METHOD(c, set_width);
    RT_METHOD(c, set_x);
    RT_METHOD(c, set_y);
    RT_METHOD(c, set_zoom);
    RT_METHOD(c, startQuadBatch);
    RT_METHOD(c, startTrianglesBatch);
    RT_METHOD(c, transformObject);
    RT_METHOD(c, transformPoint);
    RT_METHOD(c, transformRect);
    RT_METHOD(c, transformVector);
    RT_METHOD(c, update);
    RT_METHOD(c, updateBlitMatrix);
    RT_METHOD(c, updateFlashOffset);
    RT_METHOD(c, updateFlashSpritePosition);
    RT_METHOD(c, updateInternalSpritePositions);
    RT_METHOD(c, updateScrollRect);

    RT_STATIC(c, defaultZoom);
    c.staticProperty("defaultCameras", &FlxCamera::_defaultCameras, &FlxCamera::get_defaultCameras, &FlxCamera::set_defaultCameras);
    RT_STATIC(c, _defaultCameras);
    RT_STATIC_METHOD(c, get_defaultCameras);
    RT_STATIC_METHOD(c, set_defaultCameras);
    RT_STATIC(c, renderRect);
    RT_STATIC(c, renderPoint);
    RT_STATIC(c, drawVertices);
    RT_STATIC(c, trianglesSprite);
    RT_STATIC(c, _storageTilesHead);
    RT_STATIC(c, _storageTrianglesHead);
    // The follow and effect members are described by their own functions, into the same class
    // description.
    FlxCamera::describeFollow(c);
    FlxCamera::describeEffects(c);
}
