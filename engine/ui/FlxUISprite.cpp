/*
 * A sprite that is resized by loading a scaled image. _originalKey remembers the source image, so
 * each resize starts from the source and not from an earlier scaled result. Loads through
 * loadGraphic update that key; loads of scaled images go around it.
 */
#include "engine/ui/FlxUISprite.h"

#include <cmath>

#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/U.h"

namespace zazovu::ui {

void FlxUISprite::construct(rt::Float x, rt::Float y, const rt::Dynamic& graphic) {
    resize_ratio_axis = 1;
    // Cleared before the base class gets the graphic; clearing it afterwards would wipe a key
    // recorded during that load.
    _originalKey = "";
    recycled = false;
    ptr_owner = {};
    broadcastToFlxUI = true;
    FlxSprite::construct(x, y, graphic);
}

rt::Ref<FlxSprite> FlxUISprite::loadGraphic(const rt::Dynamic& graphicArg, bool animated, rt::Int frameWidth, rt::Int frameHeight,
                                            bool unique, const std::optional<std::string>& key) {
    auto result = FlxSprite::loadGraphic(graphicArg, animated, frameWidth, frameHeight, unique, key);
    if (graphic) _originalKey = graphic->assetsKey ? *graphic->assetsKey : graphic->key.value_or("");
    return result;
}

rt::Ref<FlxSprite> FlxUISprite::loadFromScaledGraphic(const rt::Dynamic& graphicArg, bool animated, rt::Int frameWidth, rt::Int frameHeight,
                                                      bool unique, const std::optional<std::string>& key) {
    // Calls the base class directly so that _originalKey keeps naming the source.
    return FlxSprite::loadGraphic(graphicArg, animated, frameWidth, frameHeight, unique, key);
}

void FlxUISprite::loadGraphicAtScale(const rt::Dynamic& graphicArg, rt::Float w, rt::Float h) {
    // Loaded first, since resize scales the image named by _originalKey.
    loadGraphic(graphicArg);
    resize(w, h);
}

void FlxUISprite::resize(double w, double h) {
    rt::Float oldWidth = get_width(), oldHeight = get_height();
    // Corrects one side when the ratio is off. With a ratio of 2, a request for 300 × 100 becomes
    // 300 × 150 on RESIZE_RATIO_Y and 200 × 100 otherwise.
    if (resize_ratio > 0 && std::abs(w / h - resize_ratio) > 0.0001) {
        if (resize_ratio_axis == RESIZE_RATIO_Y)
            h = w / resize_ratio;
        else
            w = h * resize_ratio;
    }
    if (!_originalKey.empty()) {
        auto key = U::loadScaledImage(_originalKey, w, h);
        if (key && !key->empty()) FlxSprite::loadGraphic(rt::Dynamic(*key));
    }
    rt::Float dx = get_width() - oldWidth, dy = get_height() - oldHeight;
    // The point is a fraction of the size that stays in place: at x 0.5, growing from 100 to 140
    // moves the sprite left by 20. Without a point the top left corner stays.
    if (resize_point) {
        set_x(x - dx * resize_point->x);
        set_y(y - dy * resize_point->y);
    }
}

void FlxUISprite::recycle(const rt::Dynamic&) { recycled = true; }

rt::Float FlxUISprite::set_resize_ratio(rt::Float value) { return resize_ratio = value; }

rt::Ref<math::FlxPoint> FlxUISprite::set_resize_point(const rt::Ref<math::FlxPoint>& point) {
    // Copies the coordinates, so the caller keeps its point. Null leaves the earlier point in
    // force.
    if (point) resize_point = math::FlxPoint::get(point->x, point->y);
    return resize_point;
}

void FlxUISprite::destroy() {
    ptr_owner = {};
    FlxSprite::destroy();
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUISprite;

RT_REGISTER(zazovu::ui::FlxUISprite, "zazovu.ui.FlxUISprite", zazovu::FlxSprite) {
    RT_STATIC(c, RESIZE_RATIO_X);
    RT_STATIC(c, RESIZE_RATIO_Y);
    RT_STATIC(c, RESIZE_RATIO_UNKNOWN);
    RT_FIELD(c, broadcastToFlxUI);
    RT_FIELD(c, name);
    RT_FIELD(c, ptr_owner);
    RT_FIELD(c, recycled);
    RT_PROPERTY_SET(c, resize_ratio);
    RT_FIELD(c, resize_ratio_axis);
    RT_PROPERTY_SET(c, resize_point);
    RT_FIELD(c, _originalKey);
    RT_METHOD(c, loadFromScaledGraphic);
    RT_METHOD(c, loadGraphicAtScale);
    RT_METHOD(c, resize);
    RT_METHOD(c, recycle);
    RT_METHOD(c, set_resize_ratio);
    RT_METHOD(c, set_resize_point);
}
