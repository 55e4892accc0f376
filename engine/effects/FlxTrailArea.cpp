/*
 * Accumulates stamped sprite images in _areaPixels and shows that bitmap as the sprite's own
 * picture. construct sizes the bitmap through setSize and hands it to the base with set_pixels.
 * From then on draw is the driver: it counts calls in _counter and, when a step is due, fades the
 * bitmap, stamps the existing members through stampMember and hands the bitmap over again. A size
 * change replaces _areaPixels at once, but the base sprite receives the new bitmap only at the
 * next such step.
 */
#include "engine/effects/FlxTrailArea.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/math/FlxMatrix.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::effects {

void FlxTrailArea::construct(rt::Int x_, rt::Int y_, rt::Int width_, rt::Int height_, rt::Float alphaMultiplier_, rt::Int delay_,
                             bool simpleRender_, bool antialiasing_, std::optional<BlendMode> blendMode_) {
    delay = 2;
    simpleRender = false;
    redMultiplier = greenMultiplier = blueMultiplier = 1;
    redOffset = greenOffset = blueOffset = alphaOffset = 0;
    _counter = 0;
    _width = _height = 1;
    FlxSprite::construct(x_, y_);
    group = rt::make<group::FlxTypedGroup<FlxSprite>>();
    delay = delay_;
    simpleRender = simpleRender_;
    blendMode = blendMode_;
    set_antialiasing(antialiasing_);
    alphaMultiplier = alphaMultiplier_;
    setSize(width_, height_);
    set_pixels(_areaPixels);
}

rt::Ref<platform::display::BitmapData> FlxTrailArea::clearBitmap(rt::Float width_, rt::Float height_) {
    // BitmapData's own default fill is opaque white: a new area must start empty.
    return rt::make<BitmapData>(rt::num::toInt(width_), rt::num::toInt(height_), true, 0);
}

void FlxTrailArea::setSize(rt::Float width_, rt::Float height_) {
    // Zero or less means the game's size on that axis: with FlxG::width at 640, setSize(0, 50)
    // gives 640 × 50.
    if (width_ <= 0) width_ = FlxG::width;
    if (height_ <= 0) height_ = FlxG::height;
    // Compared after the fallback above, so repeating setSize(0, 0) keeps the trail gathered so
    // far. A real change starts from an empty bitmap.
    if (width_ == _width && height_ == _height) return;
    _width = width = width_;
    _height = height = height_;
    _areaPixels = clearBitmap(_width, _height);
}

rt::Float FlxTrailArea::set_width(rt::Float w) {
    if (w <= 0) w = FlxG::width;
    // Must run before _width is assigned, or the change would go unnoticed and the bitmap would
    // keep its old size.
    if (w != _width) _areaPixels = clearBitmap(w, _height);
    _width = width = w;
    return w;
}

rt::Float FlxTrailArea::set_height(rt::Float h) {
    if (h <= 0) h = FlxG::height;
    if (h != _height) _areaPixels = clearBitmap(_width, h);
    _height = height = h;
    return h;
}

// Gives null once destroy has dropped the group.
rt::Ref<FlxSprite> FlxTrailArea::add(const rt::Ref<FlxSprite>& sprite) { return group ? group->add(sprite) : nullptr; }

void FlxTrailArea::resetTrail() {
    // Clears in place: the bitmap and _counter stay, so the step rhythm is not disturbed.
    if (_areaPixels) _areaPixels->fillRect(_areaPixels->get_rect(), 0);
}

void FlxTrailArea::stampMember(FlxSprite& member) {
    // From world to bitmap coordinates: a member at x 120 with offset 5, in an area at x 100,
    // lands at 15.
    rt::Float finalX = member.x - x - member.offset.x();
    rt::Float finalY = member.y - y - member.offset.y();
    auto picture = member.updateFramePixels();
    if (!picture) return;
    // The quick path ignores scale, angle, colour transform and blend mode. The final true merges
    // alpha, so the transparent pixels of a frame do not punch holes in older smears.
    if (simpleRender) {
        _areaPixels->copyPixels(picture, rt::make<Rectangle>(0, 0, member.frameWidth, member.frameHeight), rt::make<Point>(finalX, finalY),
                                nullptr, nullptr, true);
        return;
    }
    _matrix->identity();
    bool scaled = member.scale.x() != 1 || member.scale.y() != 1;
    // With a positive bakedRotationAngle the angle is not applied here.
    bool rotated = member.angle != 0 && member.bakedRotationAngle <= 0;
    if (scaled || rotated) {
        // Brings the origin to (0, 0) so that scaling and turning pivot on it. With origin 8 and
        // scale 2, the left edge goes 0, -8, -16 and back to -8: the picture grows evenly around
        // its origin.
        _matrix->translate(-member.origin.x(), -member.origin.y());
        if (scaled) _matrix->scale(member.scale.x(), member.scale.y());
        if (rotated) _matrix->rotate(member.angle * M_PI / 180);
        _matrix->translate(member.origin.x(), member.origin.y());
    }
    // Comes last, so the position itself is neither scaled nor turned.
    _matrix->translate(finalX, finalY);
    _areaPixels->draw(picture, _matrix, member.colorTransform, blendMode, nullptr, antialiasing);
}

void FlxTrailArea::draw() {
    _counter = rt::num::add(_counter, 1);
    // A delay of 2 works on every second draw; 1 or less works on every draw.
    if (_counter >= delay && _areaPixels) {
        _counter = 0;
        // Fading comes before stamping, so new images go on unfaded. With alphaMultiplier 0.8 and
        // no offset, an opaque pixel left behind drops from alpha 255 to 204, then to about 163.
        auto fade = rt::make<ColorTransform>(redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier, redOffset, greenOffset,
                                             blueOffset, alphaOffset);
        _areaPixels->colorTransform(_areaPixels->get_rect(), fade);
        if (group && group->members) {
            // Read by index: a member's frame refresh may not change the list, but be safe.
            for (size_t i = 0; i < group->members->size(); ++i) {
                auto member = (*group->members)[i];
                if (member && member->exists) stampMember(*member);
            }
        }
        // The bitmap was changed in place or replaced by a resize; this and the dirty flag make
        // the base show its present content.
        set_pixels(_areaPixels);
        dirty = true;
    }
    FlxSprite::draw();
}

void FlxTrailArea::destroy() {
    group = util::FlxDestroyUtil::destroy(group);
    blendMode = std::nullopt;
    // The two differ when a resize has not yet reached the base sprite. Must be asked before
    // FlxSprite::destroy, while the base still has its pixels.
    if (_areaPixels && _areaPixels != get_pixels()) _areaPixels->dispose();
    _areaPixels = nullptr;
    FlxSprite::destroy();
}

}  // namespace zazovu::effects

using zazovu::effects::FlxTrailArea;

RT_REGISTER(zazovu::effects::FlxTrailArea, "zazovu.effects.FlxTrailArea", zazovu::FlxSprite) {
    RT_FIELD(c, delay);
    RT_FIELD(c, simpleRender);
    RT_FIELD(c, blendMode);
    RT_FIELD(c, group);
    RT_FIELD(c, redMultiplier);
    RT_FIELD(c, greenMultiplier);
    RT_FIELD(c, blueMultiplier);
    RT_FIELD(c, alphaMultiplier);
    RT_FIELD(c, redOffset);
    RT_FIELD(c, greenOffset);
    RT_FIELD(c, blueOffset);
    RT_FIELD(c, alphaOffset);
    RT_FIELD(c, _counter);
    RT_FIELD(c, _width);
    RT_FIELD(c, _height);
    RT_FIELD(c, _areaPixels);
    RT_METHOD(c, destroy);
    RT_METHOD(c, draw);
    RT_METHOD(c, setSize);
    RT_METHOD(c, set_width);
    RT_METHOD(c, set_height);
    RT_METHOD(c, get_width);
    RT_METHOD(c, get_height);
    RT_METHOD(c, add);
    RT_METHOD(c, resetTrail);
}
