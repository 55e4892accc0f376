// FlxSprite: reaching the cameras, flips and facing, the colour transform, the clip
// rectangle, frame pixels and the operations on the graphic's pixels.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zazovu {

using graphics::FlxGraphic;
using graphics::frames::FlxFrame;
using math::FlxPoint;
using math::FlxRect;
using util::FlxColorTransformUtil;
using util::FlxDestroyUtil;

namespace {

constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;

double roundHalfUp(double value) { return std::floor(value + 0.5); }

// A multiplier's 0-255 channel, clamped before it is made an integer (a huge multiplier has no
// integer); NaN, which has no channel, keeps the one the colour has.
rt::Int channel(double multiplier, rt::Int current) {
    if (std::isnan(multiplier)) return current;
    return static_cast<rt::Int>(std::clamp(roundHalfUp(multiplier * 255), 0.0, 255.0));
}

// isPixelPerfectRender without copying the camera reference, for the per-sprite draw path.
bool pixelPerfectOn(const FlxObject& object, const rt::Ref<FlxCamera>& camera) {
    if (object.pixelPerfectRender) return *object.pixelPerfectRender;
    const FlxCamera* shown = camera ? camera.get() : FlxG::camera.get();
    return shown && shown->pixelPerfectRender;
}

// The sprite's shader as the draw stack wants it; a plain sprite has none, and the common
// case then needs no cast.
rt::Ref<graphics::tile::FlxGraphicsShader> tileShader(const rt::Ref<rt::Object>& shader) {
    if (!shader) return nullptr;
    return std::dynamic_pointer_cast<graphics::tile::FlxGraphicsShader>(shader);
}

// toInt(floor(value)), without the library's calls for a value inside the 32-bit range.
[[gnu::always_inline]] inline rt::Int floorToInt(double value) {
    if (value >= -2147483648.0 && value < 2147483648.0) {
        auto truncated = static_cast<rt::Int>(value);
        return truncated > value ? truncated - 1 : truncated;
    }
    return rt::num::toInt(std::floor(value));
}

// The shader of a plain sprite's batch: none.
const rt::Ref<graphics::tile::FlxGraphicsShader> noShader;

// A turned or scaled sprite's culling box: any rotation about the origin stays inside the
// circle through the frame corner farthest from it, so the box becomes that circle's square.
[[gnu::always_inline]] inline void widenToTurningCircle(const FlxSprite::PointPart& halfSize, double originX, double originY, double scaleX,
                                                        double scaleY, double frameWidth, double frameHeight, double& minX, double& minY,
                                                        double& boxWidth, double& boxHeight) {
    double radiusX = halfSize.x(), radiusY = halfSize.y();
    if (originX != radiusX) radiusX = std::max(std::abs(frameWidth - originX), std::abs(originX));
    if (originY != radiusY) radiusY = std::max(std::abs(frameHeight - originY), std::abs(originY));
    radiusX *= std::abs(scaleX);
    radiusY *= std::abs(scaleY);
    double radius = std::max(radiusX, radiusY) * 1.41421356237;
    minX += originX - radius;
    minY += originY - radius;
    boxWidth = boxHeight = 2 * radius;
}

}  // namespace

// Offsets of members of a class that is not of standard layout, which this compiler lays out
// in declaration order: a group asks memory for these bytes of a sprite ahead of its draw.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(FlxBasic::plainDrawBytes.firstEnd == offsetof(FlxSprite, _point) + sizeof(FlxSprite::_point) &&
                  FlxBasic::plainDrawBytes.ownBegin == offsetof(FlxSprite, _shown) &&
                  FlxBasic::plainDrawBytes.ownEnd == offsetof(FlxSprite, _cosAngle) + sizeof(FlxSprite::_cosAngle),
              "FlxBasic::plainDrawBytes: set the offsets of FlxObject::_point's end, FlxSprite::_shown and FlxSprite::_cosAngle's end");
#pragma GCC diagnostic pop

// ---- reaching the cameras ----------------------------------------------------------------

namespace {

// Asks memory for the line holding one member of an object, when there is an object.
template <class T, class Owner, class Member>
inline void prefetchMember(const T* object, Member Owner::*member) {
    if (object) __builtin_prefetch(&(object->*member));
}

}  // namespace

void FlxSprite::prefetchDraw() const {
    // The parts a draw reads through a reference (the frame shown, the matrix, the controller,
    // the colour transform, a point someone made an object) are objects of their own: ask for
    // them all at once, so that their fetches from memory overlap instead of following one another. What is asked
    // for is the lines of the members the draw reads, not the objects' first lines: an object
    // starts anywhere in a line, and the members read lie up to two lines further on (the
    // frame's placement, the controller's current animation). A null part asks for nothing.
    if (const FlxFrame* shown = _shown.get()) {
        __builtin_prefetch(&shown->type);
        __builtin_prefetch(&shown->frame);
        __builtin_prefetch(&shown->tileMatrix);
        __builtin_prefetch(reinterpret_cast<const char*>(&shown->tileMatrix) + sizeof(shown->tileMatrix) - 1);
    }
    // The points are values in the object unless someone has reached for one: then it is an
    // object of its own (its class is checked too, the object's first word).
    for (const PointPart* part : {&offset, &scale, &origin, &scrollFactor, &_point, &_halfSize})
        if (!part->deferred()) {
            const FlxPoint* point = part->get();
            if (point) __builtin_prefetch(point);
            prefetchMember(point, &FlxPoint::y);
        }
    prefetchMember(_matrix.get(), &math::FlxMatrix::a);
    prefetchMember(_matrix.get(), &math::FlxMatrix::ty);
    if (animation) __builtin_prefetch(&animation->madeCurrent());
    prefetchMember(colorTransform.get(), &ColorTransform::redMultiplier);
    prefetchMember(colorTransform.get(), &ColorTransform::alphaOffset);
}

namespace {

// Asks memory for every line of an object's first `bytes`.
inline void prefetchObject(const void* object, size_t bytes) {
    if (!object) return;
    const auto* first = static_cast<const char*>(object);
    for (size_t byte = 0; byte < bytes; byte += 64) __builtin_prefetch(first + byte);
    __builtin_prefetch(first + bytes - 1);
}

}  // namespace

void FlxSprite::prefetchUpdate(bool first) const {
    // The update writes the last position and the velocity, reads the other motion points
    // (of a point made an object, its class too: its first word), steps the animation playing
    // and, on a new frame, reads the frame's size (and copies it into the sprite's own copy of
    // it, when there is one).
    if (first) {
        // A point is in the object (already asked for) unless someone reached for it.
        for (const PointPart* part : {&last, &velocity, &acceleration, &drag, &maxVelocity})
            if (!part->deferred())
                if (const FlxPoint* point = part->get()) {
                    __builtin_prefetch(point);
                    prefetchMember(point, &FlxPoint::y);
                }
        prefetchObject(animation.get(), sizeof(animation::FlxAnimationController));
        if (_shownIsCopy) prefetchObject(_shown.get(), sizeof(FlxFrame));
        return;
    }
    if (animation)
        if (const animation::FlxAnimation* playing = animation->madeCurrent().get()) {
            prefetchObject(playing, sizeof(animation::FlxAnimation));
            if (!playing->frames.empty()) __builtin_prefetch(playing->frames.data());
        }
    if (const FlxFrame* shown = _shownIsCopy ? _shown.get() : nullptr)
        for (const auto* part : {&shown->frame, &shown->uv})
            if (!part->deferred()) prefetchObject(part->get(), sizeof(math::FlxRect));
}

bool FlxBasic::drawIfPlain() {
    if (typeid(*this) != typeid(FlxSprite)) return false;
    return static_cast<FlxSprite*>(this)->drawPlain();
}

bool FlxSprite::drawPlain() {
    // The early ends of draw(): a destroyed sprite, an invisible one, an empty frame.
    if (!hasDrawParts()) return true;
    if (!_shown) return false;  // draw() loads the default picture first
    const FlxFrame& frame = *_shown;
    // The frame's region is an object of its own, read last.
    if (const math::FlxRect* region = frame.frame.deferred() ? nullptr : frame.frame.get()) __builtin_prefetch(&region->x);
    if (alpha == 0 || frame.type == FlxFrame::EMPTY) return true;
    // What would take draw() off the short path: blit mode, frame pixels to repaint, a shader,
    // a flip, a screen point whose setters belong to a subclass.
    if (FlxG::renderBlit || !FlxG::renderTile || (dirty && useFramePixels) || shader) return false;
    bool animationFlipX = false, animationFlipY = false;
    if (animation) {
        if (const animation::FlxAnimation* current = animation->madeCurrent().get())
            animationFlipX = current->flipX, animationFlipY = current->flipY;
        else if (animation->currentPending())
            animationFlipX = animation->currentFlipX(), animationFlipY = animation->currentFlipY();
    }
    // The frame's own flips are in its placement already; these would come on top.
    if (flipX != animationFlipX || flipY != animationFlipY) return false;
    if (!_point || !_point.hasPlainSetters() || !scrollFactor || !_halfSize) return false;

    const double* scaled = scale.coordinates();
    const double scaleX = scaled[0], scaleY = scaled[1];
    const ColorTransform* transform = colorTransform.get();
    const bool isColored = transform && FlxColorTransformUtil::hasRGBMultipliers(*transform);
    const bool hasColorOffsets = transform && FlxColorTransformUtil::hasRGBAOffsets(*transform);
    // Turned or scaled: culled by the circle any turn about the origin stays inside.
    const bool upright = (angle == 0 || bakedRotationAngle > 0) && scaleX == 1 && scaleY == 1;
    const double *shift = offset.coordinates(), *pivot = origin.coordinates(), *factor = scrollFactor.coordinates();
    const double shiftX = shift[0], shiftY = shift[1], pivotX = pivot[0], pivotY = pivot[1], factorX = factor[0], factorY = factor[1];
    math::FlxMatrix& m = *_matrix;
    const double alphaMultiplier = transform ? transform->alphaMultiplier : 1.0;
    // The steps of draw(), isOnScreen, placeOnScreen, drawComplex and the camera's drawPixels,
    // with the same arithmetic in the same order, so that the numbers come out the same.
    const FlxCameraList& list = _cameras ? _cameras : FlxCamera::_defaultCameras;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const rt::Ref<FlxCamera>& shown = (*list)[i];
        FlxCamera* camera = shown.get();
        if (!camera || !camera->visible || !camera->exists) continue;
        double scrollX = camera->scroll ? camera->scroll->x : 0, scrollY = camera->scroll ? camera->scroll->y : 0;
        double minX = x - shiftX - factorX * scrollX;
        double minY = y - shiftY - factorY * scrollY;
        double boxWidth = frameWidth, boxHeight = frameHeight;
        if (!upright)
            widenToTurningCircle(_halfSize, pivotX, pivotY, scaleX, scaleY, frameWidth, frameHeight, minX, minY, boxWidth, boxHeight);
        _point.assign(minX, minY);
        if (!(minX + boxWidth > camera->viewOffsetX && minX < camera->viewOffsetWidth && minY + boxHeight > camera->viewOffsetY &&
              minY < camera->viewOffsetHeight))
            continue;
        double screenX = x, screenY = y;
        if (pixelPerfectPosition) {
            screenX = floorToInt(screenX);
            screenY = floorToInt(screenY);
        }
        screenX = screenX - scrollX * factorX;
        screenY = screenY - scrollY * factorY;
        screenX -= shiftX;
        screenY -= shiftY;
        // The placement is composed in locals with the matrix's own arithmetic (identity or
        // the frame's, translate, scale, turn, translate) and stored into the matrix once.
        struct {
            double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        } placed;
        const auto& tile = frame.tileMatrix;
        if (tile.size() >= 6) placed = {tile[0], tile[1], tile[2], tile[3], tile[4], tile[5]};
        placed.tx += -pivotX, placed.ty += -pivotY;
        platform::geom::concatValuesOf(placed, scaleX, 0, 0, scaleY, 0, 0);
        if (bakedRotationAngle <= 0) {
            updateTrig();
            if (angle != 0) math::rotateWithTrigOf(placed, _cosAngle, _sinAngle);
        }
        const double placedX = pivotX + screenX, placedY = pivotY + screenY;
        _point.assign(placedX, placedY);
        placed.tx += placedX, placed.ty += placedY;
        if (pixelPerfectOn(*this, shown)) {
            placed.tx = std::floor(placed.tx);
            placed.ty = std::floor(placed.ty);
        }
        m.setTo(placed.a, placed.b, placed.c, placed.d, placed.tx, placed.ty);
        // The open batch, when it is the newest item of the stack and draws this graphic so
        // (continuedQuadBatch's test, the graphic compared by its owner); else a new one.
        graphics::tile::FlxDrawQuadsItem* item = camera->_headTiles.get();
        const auto* newest = camera->_currentDrawItem.get();
        if (!newest || newest->type != graphics::tile::FlxDrawItemType::TILES || !item || frame.parent.owner_before(item->graphics) ||
            item->graphics.owner_before(frame.parent) || item->colored != isColored || item->hasColorOffsets != hasColorOffsets ||
            item->blending != graphics::tile::FlxDrawBaseItem::blendToInt(blend) || item->blend != blend ||
            item->antialiasing != antialiasing || item->shader || item->full())
            item = &camera->startQuadBatch(frame.get_parent(), isColored, hasColorOffsets, blend, antialiasing, noShader);
        if (isColored || hasColorOffsets)
            item->addQuad(frame, m, transform);
        else
            item->addPlainQuad(frame, m, alphaMultiplier);
    }
    return true;
}

void FlxSprite::draw() {
    // A group asks for the parts of the members ahead of the one it draws. A sprite drawn on
    // its own asks for nothing: its parts follow it in its own block, where the processor's
    // prefetching finds them faster than a request for each through its reference.
    if (drawsWithOwnSteps() && drawPlain()) return;
    // A destroyed sprite has given back its scratch objects: a late draw shows nothing.
    if (!hasDrawParts()) return;
    checkEmptyFrame();
    if (alpha == 0 || !_shown || _shown->type == FlxFrame::EMPTY) return;
    if (dirty) calcFrame(useFramePixels);
    // The sprite's own steps, run directly: the same work in the same order as the calls
    // through the class table below, on a screen point whose setters are plain.
    const bool direct = drawsWithOwnSteps() && _point.hasPlainSetters();
    // Borrowed, not copied: the list is read through the field that holds it, by index with a
    // fresh length each step, as a camera list may change while members draw.
    const FlxCameraList& list = _cameras ? _cameras : FlxCamera::_defaultCameras;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const rt::Ref<FlxCamera>& camera = (*list)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        if (direct) {
            if (!FlxSprite::isOnScreen(camera)) continue;
            placeOnScreen(_point, camera.get());
            _point.assign(_point.x() - offset.x(), _point.y() - offset.y());
            if (!FlxG::renderTile && isSimpleRenderBlit(camera))
                drawSimple(camera);
            else
                FlxSprite::drawComplex(camera);
            continue;
        }
        if (!isOnScreen(camera)) continue;
        {
            rt::Ref<FlxPoint> screen = getScreenPosition(_point, camera);
            screen->storeX(screen->x - offset.x());
            screen->storeY(screen->y - offset.y());
        }
        if (isSimpleRender(camera))
            drawSimple(camera);
        else
            drawComplex(camera);
    }
}

bool FlxSprite::isOnScreen(const rt::Ref<FlxCamera>& given) {
    const FlxCamera* camera = given ? given.get() : FlxG::camera.get();
    double scrollX = camera && camera->scroll ? camera->scroll->x : 0;
    double scrollY = camera && camera->scroll ? camera->scroll->y : 0;
    double left = camera ? camera->viewOffsetX : 0, top = camera ? camera->viewOffsetY : 0;
    double right = camera ? camera->viewOffsetWidth : FlxG::width, bottom = camera ? camera->viewOffsetHeight : FlxG::height;
    double minX = x - offset.x() - scrollFactor.x() * scrollX;
    double minY = y - offset.y() - scrollFactor.y() * scrollY;
    double boxWidth = frameWidth, boxHeight = frameHeight;
    if (!((angle == 0 || bakedRotationAngle > 0) && scale.x() == 1 && scale.y() == 1))
        widenToTurningCircle(_halfSize, origin.x(), origin.y(), scale.x(), scale.y(), frameWidth, frameHeight, minX, minY, boxWidth,
                             boxHeight);
    _point.assign(minX, minY);
    return minX + boxWidth > left && minX < right && minY + boxHeight > top && minY < bottom;
}

bool FlxSprite::isSimpleRender(const rt::Ref<FlxCamera>& camera) {
    if (FlxG::renderTile) return false;
    return isSimpleRenderBlit(camera);
}

bool FlxSprite::isSimpleRenderBlit(const rt::Ref<FlxCamera>& camera) {
    bool pixelPerfect = camera ? isPixelPerfectRender(camera) : pixelPerfectRender.value_or(false);
    return (angle == 0 || bakedRotationAngle > 0) && scale.x() == 1 && scale.y() == 1 && !blend && pixelPerfect;
}

void FlxSprite::drawSimple(const rt::Ref<FlxCamera>& camera) {
    // No camera is no place to draw on, as for a null camera in the list draw walks.
    if (!camera || !hasDrawParts()) return;
    if (isPixelPerfectRender(camera)) _point.assign(std::floor(_point.x()), std::floor(_point.y()));
    _flashPoint->setTo(_point.x(), _point.y());
    camera->copyPixels(_shown, framePixels, _flashRect, _flashPoint, colorTransform, blend, antialiasing);
}

void FlxSprite::drawComplex(const rt::Ref<FlxCamera>& camera) {
    // As in draw: nothing goes on no camera, and a sprite that shows no frame draws nothing.
    if (!camera || !_shown || !hasDrawParts()) return;
    bool doFlipX = checkFlipX(), doFlipY = checkFlipY();
    _shown->placeMatrix(*_matrix, 0, doFlipX, doFlipY);
    _matrix->translate(-origin.x(), -origin.y());
    _matrix->scale(scale.x(), scale.y());
    if (bakedRotationAngle <= 0) {
        updateTrig();
        if (angle != 0) _matrix->rotateWithTrig(_cosAngle, _sinAngle);
    }
    _point.assign(origin.x() + _point.x(), origin.y() + _point.y());
    _matrix->translate(_point.x(), _point.y());
    if (pixelPerfectOn(*this, camera)) {
        _matrix->tx = std::floor(_matrix->tx);
        _matrix->ty = std::floor(_matrix->ty);
    }
    camera->drawPixels(_shown, framePixels, _matrix, colorTransform, blend, antialiasing, tileShader(shader));
}

void FlxSprite::updateTrig() {
    if (!_angleChanged) return;
    double radians = angle * DEGREES_TO_RADIANS;
    _sinAngle = std::sin(radians);
    _cosAngle = std::cos(radians);
    _angleChanged = false;
}

rt::Float FlxSprite::set_angle(rt::Float value) {
    bool changed = angle != value;
    rt::Float stored = FlxObject::set_angle(value);
    if (changed) {
        _angleChanged = true;
        // Lets a pre-rotated animation show the frame of the new angle at once.
        if (animation) animation->update(0);
    }
    return stored;
}

// ---- flips and facing --------------------------------------------------------------------

bool FlxSprite::checkFlipX() {
    bool result = (_shown && _shown->flipX) != flipX;
    if (animation) return result != animation->currentFlipX();
    return result;
}

bool FlxSprite::checkFlipY() {
    bool result = (_shown && _shown->flipY) != flipY;
    if (animation) return result != animation->currentFlipY();
    return result;
}

bool FlxSprite::set_flipX(bool value) {
    if (FlxG::renderTile) _facingHorizontalMult = value ? -1 : 1;
    if (flipX != value) dirty = true;
    return flipX = value;
}

bool FlxSprite::set_flipY(bool value) {
    if (FlxG::renderTile) _facingVerticalMult = value ? -1 : 1;
    if (flipY != value) dirty = true;
    return flipY = value;
}

void FlxSprite::setFacingFlip(rt::Int direction, bool flipHorizontal, bool flipVertical) {
    if (!_facingFlip) _facingFlip = std::make_unique<std::map<rt::Int, FacingFlip>>();
    (*_facingFlip)[direction] = {flipHorizontal, flipVertical};
}

rt::Int FlxSprite::set_facing(rt::Int direction) {
    if (_facingFlip)
        if (auto found = _facingFlip->find(direction); found != _facingFlip->end()) {
            set_flipX(found->second.x);
            set_flipY(found->second.y);
        }
    return facing = direction;
}

rt::Dynamic FlxSprite::get__facingFlip() {
    auto map = std::make_shared<rt::IntMap>();
    if (_facingFlip)
        for (const auto& [direction, flips] : *_facingFlip) {
            auto record = std::make_shared<rt::Record>();
            record->set("x", flips.x);
            record->set("y", flips.y);
            map->set(direction, rt::Dynamic(record));
        }
    return rt::Dynamic(map);
}

rt::Dynamic FlxSprite::set__facingFlip(const rt::Dynamic& value) {
    if (_facingFlip) _facingFlip->clear();
    if (auto map = value.intMap()) {
        for (const auto& [direction, flips] : map->entries()) {
            auto record = flips.rec();
            if (record) setFacingFlip(direction, record->get("x").asBool(), record->get("y").asBool());
        }
    }
    return value;
}

// ---- colour ------------------------------------------------------------------------------

void FlxSprite::updateColorTransform() {
    // Waiting for its draw parts, the sprite keeps the flag; the transform is set from alpha and
    // colour when it is taken.
    if (_drawPartsLater) {
        useColorTransform = alpha != 1 || color != 0xFFFFFF;
        dirty = true;
        return;
    }
    if (!colorTransform) colorTransform = rt::make<ColorTransform>();
    useColorTransform = alpha != 1 || color != 0xFFFFFF;
    if (useColorTransform)
        FlxColorTransformUtil::setMultipliers(colorTransform, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                                              (color & 0xFF) / 255.0, alpha);
    else
        FlxColorTransformUtil::setMultipliers(colorTransform, 1, 1, 1, 1);
    dirty = true;
}

rt::Int FlxSprite::set_color(rt::Int value) {
    if (color == value) return value;
    color = value;
    updateColorTransform();
    return color;
}

rt::Float FlxSprite::set_alpha(rt::Float value) {
    // NaN (a script's 0 / 0) is no opacity at all, and clamping lets it through to the batch's
    // alphas: the sprite keeps the alpha it has.
    if (std::isnan(value)) return alpha;
    if (alpha == value) return value;
    alpha = std::clamp(value, 0.0, 1.0);
    updateColorTransform();
    return alpha;
}

std::optional<FlxSprite::BlendMode> FlxSprite::set_blend(std::optional<BlendMode> value) { return blend = value; }

void FlxSprite::setColorTransform(rt::Float redMultiplier, rt::Float greenMultiplier, rt::Float blueMultiplier, rt::Float alphaMultiplier,
                                  rt::Int redOffset, rt::Int greenOffset, rt::Int blueOffset, rt::Int alphaOffset) {
    set_color((channel(redMultiplier, (color >> 16) & 0xFF) << 16) | (channel(greenMultiplier, (color >> 8) & 0xFF) << 8) |
              channel(blueMultiplier, color & 0xFF));
    set_alpha(alphaMultiplier);
    takeDrawParts();
    if (!colorTransform) colorTransform = rt::make<ColorTransform>();
    // Given unclamped, as they are; a NaN one leaves the transform's multiplier as it is.
    auto given = [](double multiplier, double current) { return std::isnan(multiplier) ? current : multiplier; };
    FlxColorTransformUtil::setMultipliers(
        colorTransform, given(redMultiplier, colorTransform->redMultiplier), given(greenMultiplier, colorTransform->greenMultiplier),
        given(blueMultiplier, colorTransform->blueMultiplier), given(alphaMultiplier, colorTransform->alphaMultiplier));
    FlxColorTransformUtil::setOffsets(colorTransform, redOffset, greenOffset, blueOffset, alphaOffset);
    useColorTransform = alpha != 1 || color != 0xFFFFFF || FlxColorTransformUtil::hasRGBOffsets(colorTransform);
    dirty = true;
}

// ---- clip rectangle ----------------------------------------------------------------------

rt::Ref<FlxRect> FlxSprite::set_clipRect(const rt::Ref<FlxRect>& rect) {
    if (rect) rect->round();
    clipRect = rect;
    if (frames && animation) set_frame(frames->getByIndex(animation->frameIndex));
    return rect;
}

// ---- frame pixels ------------------------------------------------------------------------

void FlxSprite::calcFrame(bool runOnCpp) {
    checkEmptyFrame();
    if (FlxG::renderBlit || runOnCpp) updateFramePixels();
}

void FlxSprite::drawFrame(bool force) {
    if (FlxG::renderBlit) {
        if (!force && !dirty) return;
        dirty = true;
        calcFrame(false);
    } else {
        dirty = true;
        calcFrame(true);
    }
}

rt::Ref<FlxSprite::BitmapData> FlxSprite::updateFramePixels() {
    if (!_shown || !dirty) return framePixels;
    takeDrawParts();
    if (FlxG::renderTile && _frameGraphic) {
        // framePixels are the very bitmap the frame shown draws from: repainting them would clear the picture.
        dirty = false;
        return framePixels;
    }
    bool doFlipX = checkFlipX(), doFlipY = checkFlipY();
    if (!doFlipX && !doFlipY && _shown->type == FlxFrame::REGULAR)
        framePixels = _shown->paint(framePixels, _flashPointZero, false, true);
    else
        framePixels = _shown->paintRotatedAndFlipped(framePixels, _flashPointZero, 0, doFlipX, doFlipY, false, true);
    if (useColorTransform) framePixels->colorTransform(_flashRect, colorTransform);
    if (FlxG::renderTile && useFramePixels) {
        _frameGraphic = FlxDestroyUtil::destroy(_frameGraphic);
        _frameGraphic = FlxGraphic::fromBitmapData(framePixels, false, std::nullopt, false);
        makeOwnFrameCopy();
        _frameGraphic->get_imageFrame()->get_frame()->copyInto(*_shown);
    }
    dirty = false;
    return framePixels;
}

bool FlxSprite::set_useFramePixels(bool value) {
    if (FlxG::renderBlit) return useFramePixels = true;
    if (value != useFramePixels) {
        useFramePixels = value;
        set_frame(frame);
        if (value) updateFramePixels();
    }
    return value;
}

// ---- the graphic's pixels ----------------------------------------------------------------

void FlxSprite::stamp(const rt::Ref<FlxSprite>& brush, rt::Int atX, rt::Int atY) {
    if (!brush) rt::fail("FlxSprite.stamp: a required argument is null");
    brush->drawFrame();
    if (!graphic || !brush->graphic) rt::fail("Cannot stamp to or from a FlxSprite with no graphics.");
    rt::Ref<BitmapData> source = brush->framePixels;
    auto target = graphic->bitmap;
    // A brush whose collection yields no frame has nothing to give.
    if (!source || !target || !frame) return;
    takeDrawParts();
    if (isSimpleRenderBlit()) {
        _flashPoint->setTo(atX + frame->frame->x, atY + frame->frame->y);
        _flashRect2->width = source->get_width();
        _flashRect2->height = source->get_height();
        target->copyPixels(source, _flashRect2, _flashPoint, nullptr, nullptr, true);
        _flashRect2->width = target->get_width();
        _flashRect2->height = target->get_height();
    } else {
        _matrix->identity();
        _matrix->translate(-brush->origin.x(), -brush->origin.y());
        _matrix->scale(brush->scale.x(), brush->scale.y());
        if (brush->angle != 0) _matrix->rotate(brush->angle * DEGREES_TO_RADIANS);
        _matrix->translate(atX + frame->frame->x + brush->origin.x(), atY + frame->frame->y + brush->origin.y());
        target->draw(source, _matrix, nullptr, brush->blend, nullptr, brush->antialiasing);
    }
    if (FlxG::renderBlit) {
        dirty = true;
        calcFrame(false);
    }
}

std::optional<std::vector<rt::Ref<FlxPoint>>> FlxSprite::replaceColor(rt::Int oldColor, rt::Int newColor, bool fetchPositions) {
    // Without a bitmap there is no pixel to match.
    if (!graphic || !graphic->bitmap) return std::nullopt;
    auto positions = util::FlxBitmapDataUtil::replaceColor(graphic->bitmap, oldColor, newColor, fetchPositions);
    if (positions) dirty = true;
    return positions;
}

bool FlxSprite::pixelsOverlapPoint(const rt::Ref<FlxPoint>& point, rt::Int mask, rt::Ref<FlxCamera> camera) {
    if (!point) return false;
    if (!camera) camera = FlxG::camera;
    getScreenPosition(_point, camera)->subtract(offset.x(), offset.y());
    double scrollX = camera && camera->scroll ? camera->scroll->x : 0;
    double scrollY = camera && camera->scroll ? camera->scroll->y : 0;
    takeDrawParts();
    _flashPoint->setTo(point->x - scrollX - _point.x(), point->y - scrollY - _point.y());
    point->putWeak();
    // Pixels cover [0, frameWidth) × [0, frameHeight): a point on the right or bottom edge lies
    // outside the last column and row.
    if (_flashPoint->x < 0 || _flashPoint->x >= frameWidth || _flashPoint->y < 0 || _flashPoint->y >= frameHeight) return false;
    auto pixels = updateFramePixels();
    if (!pixels) return false;
    uint32_t pixel = pixels->getPixel32(static_cast<rt::Int>(_flashPoint->x), static_cast<rt::Int>(_flashPoint->y));
    // With the colour transform in use the frame pixels already carry the sprite's alpha;
    // multiplying by it again would test a sprite at alpha 0.5 as if it were at 0.25.
    double opacity = useColorTransform ? (pixel >> 24) : (pixel >> 24) * alpha;
    return opacity >= mask;
}

}  // namespace zazovu
