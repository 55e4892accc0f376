/*
 * Keeps a number within a range, optionally copied from a parent's variable, and has the bar's
 * pictures follow it. Changes from setRange(), set_percent() and the parent all pass through
 * set_value(), which clamps, runs the callbacks and then redraws through updateEmptyBar() and
 * updateFilledBar(). The render mode decides which helper objects exist: construct() makes them,
 * draw() uses them and destroy() releases them by that mode. The range has to be set before a
 * percentage means anything, since pct is derived from it.
 */
#include "engine/ui/FlxBar.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Failure.h"
#include "runtime/ListenerConvert.h"
#include "runtime/Num.h"

namespace zazovu::ui {

using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

// The smaller and the larger of two numbers, NaN when either is NaN.
double lesser(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : (a < b ? a : b); }
// A bare comparison with NaN is false and would quietly return b, so the explicit test keeps the
// result the same in either argument order.
double greater(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : (a > b ? a : b); }

// Directions not listed fill vertically; the answer picks barWidth or barHeight in
// computePxPerPercent().
bool fillsHorizontally(FlxBarFillDirection direction) {
    switch (direction) {
        case FlxBarFillDirection::LEFT_TO_RIGHT:
        case FlxBarFillDirection::RIGHT_TO_LEFT:
        case FlxBarFillDirection::HORIZONTAL_INSIDE_OUT:
        case FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The order matters: the size comes before the pictures made from it, the direction before the
// range that picks an axis by it, and setRange() last because it writes the value and so redraws.
// The parent's variable is not read here; the first update() does that.
void FlxBar::construct(rt::Float x, rt::Float y, std::optional<FlxBarFillDirection> direction, rt::Int width, rt::Int height,
                       const rt::Ref<rt::Object>& parentRef, const std::string& variable, rt::Float min, rt::Float max, bool showBorder) {
    // setRange() divides by this at the end of construction.
    _maxPercent = 100;
    numDivisions = 100;
    killOnEmpty = false;
    fixedPosition = true;
    FlxSprite::construct(x, y);
    barWidth = width;
    barHeight = height;
    _filledBarPoint = rt::make<Point>(0.0, 0.0);
    _filledBarRect = rt::make<Rectangle>(0.0, 0.0, 0.0, 0.0);
    if (FlxG::renderBlit) {
        _zeroOffset = rt::make<Point>(0.0, 0.0);
        _emptyBarRect = rt::make<Rectangle>(0.0, 0.0, 0.0, 0.0);
        makeGraphic(width, height, 0, true);
    } else {
        _filledFlxRect = math::FlxRect::get(0, 0, 0, 0);
    }
    if (parentRef) {
        parent = parentRef;
        parentVariable = variable;
    }
    set_fillDirection(direction.value_or(FlxBarFillDirection::LEFT_TO_RIGHT));
    createColoredEmptyBar(static_cast<rt::Int>(0xFF005100u), showBorder, static_cast<rt::Int>(0xFFFFFFFFu));
    createColoredFilledBar(static_cast<rt::Int>(0xFF00F400u), showBorder, static_cast<rt::Int>(0xFFFFFFFFu));
    setRange(min, max);
}

// Pooled objects go back to their pools, the blit bitmaps are disposed, and the other references
// are dropped. Clearing the callbacks also lets go of whatever they captured.
void FlxBar::destroy() {
    positionOffset = util::FlxDestroyUtil::put(positionOffset);
    if (FlxG::renderTile) {
        _frontFrame = nullptr;
        _filledFlxRect = util::FlxDestroyUtil::put(_filledFlxRect);
    } else {
        _emptyBarRect = nullptr;
        _zeroOffset = nullptr;
        _emptyBar = util::FlxDestroyUtil::dispose(_emptyBar);
        _filledBar = util::FlxDestroyUtil::dispose(_filledBar);
    }
    _filledBarRect = nullptr;
    _filledBarPoint = nullptr;
    parent = nullptr;
    positionOffset = nullptr;
    emptyCallback = nullptr;
    filledCallback = nullptr;
    FlxSprite::destroy();
}

rt::Float FlxBar::set_value(rt::Float newValue) {
    // With a range of 0 to 100, 150 becomes 100 and -5 becomes 0. NaN passes through, equals
    // neither end and so fires no callback; setRange() later replaces it with min.
    value = greater(min, lesser(newValue, max));
    // Each test reads the value again: a callback may have changed it.
    if (value == min && emptyCallback) emptyCallback();
    if (value == max && filledCallback) filledCallback();
    if (value == min && killOnEmpty) kill();
    // Redrawing comes after the callbacks, so it shows the value they left behind.
    updateEmptyBar();
    updateFilledBar();
    return newValue;
}

// Rounds down: 1 in a range of 0 to 3 gives 33, and only max itself gives 100. The first test
// matters when value or max was written directly, past the clamping setter.
rt::Float FlxBar::get_percent() {
    if (value > max) return _maxPercent;
    return rt::num::toInt(std::floor((value - min) / range * _maxPercent));
}

// pct is the amount of value in one percent. A range of 20 to 60 has pct 0.4, so 50 percent sets
// 20 + 50 * 0.4 = 40. The argument is returned even when it was ignored.
rt::Float FlxBar::set_percent(rt::Float newPct) {
    if (newPct >= 0 && newPct <= _maxPercent) set_value(min + newPct * pct);
    return newPct;
}

// The check precedes every write, so a failure leaves the old range whole. The new limits must be
// in place before set_value(), which clamps against them. As the argument is clamped already, the
// value returned here is the one stored, unlike that of set_value() itself.
rt::Float FlxBar::setRange(rt::Float newMin, rt::Float newMax) {
    if (newMin >= newMax) throw rt::Failure(rt::Dynamic(std::string("FlxBar: max cannot be less than or equal to min")));
    range = newMax - newMin;
    min = newMin;
    pct = range / _maxPercent;
    max = newMax;
    computePxPerPercent();
    return set_value(std::isnan(value) ? min : greater(min, lesser(value, max)));
}

// The cast keeps the fraction: a bar 50 pixels long has 0.5 pixels per percent, where whole-number
// division would give 0.
void FlxBar::computePxPerPercent() { pxPerPercent = (_fillHorizontal ? barWidth : barHeight) / static_cast<rt::Float>(_maxPercent); }

// Answers the argument, not what was stored: 0 stores 100 and returns 0.
rt::Int FlxBar::set_numDivisions(rt::Int divisions) {
    numDivisions = divisions > 0 ? divisions : 100;
    updateFilledBar();
    return divisions;
}

FlxBarFillDirection FlxBar::set_fillDirection(FlxBarFillDirection direction) {
    fillDirection = direction;
    _fillHorizontal = fillsHorizontally(direction);
    return direction;
}

// Since a null argument keeps the present callback, removing one means clearing its field
// directly.
void FlxBar::setCallbacks(Callback onEmpty, Callback onFilled, bool kill) {
    if (onEmpty) emptyCallback = std::move(onEmpty);
    if (onFilled) filledCallback = std::move(onFilled);
    killOnEmpty = kill;
}

// The variable is read at once instead of at the next update. With a null parent the value is set
// to 0, clamped into the range.
void FlxBar::setParent(const rt::Ref<rt::Object>& parentRef, const std::string& variable, bool track, rt::Int offsetX, rt::Int offsetY) {
    parent = parentRef;
    parentVariable = variable;
    if (track) trackParent(offsetX, offsetY);
    updateValueFromParent();
}

void FlxBar::trackParent(rt::Int offsetX, rt::Int offsetY) {
    fixedPosition = false;
    // The point of an earlier track goes back to its pool.
    util::FlxDestroyUtil::put(positionOffset);
    positionOffset = math::FlxPoint::get(offsetX, offsetY);
    // The parent can be any registered object, so its class is asked for the field before it is
    // read. The factor is copied once; update() follows only x and y afterwards.
    if (parent && parent->classInfo().findField("scrollFactor")) {
        auto factor = parent->getFieldByName("scrollFactor", true).object();
        if (factor && scrollFactor)
            scrollFactor.assign(factor->getFieldByName("x", true).asFloat(), factor->getFieldByName("y", true).asFloat());
    }
}

// Only the following of the position ends; update() goes on reading the parent's variable.
void FlxBar::stopTrackingParent(rt::Int posX, rt::Int posY) {
    fixedPosition = true;
    set_x(posX);
    set_y(posY);
}

void FlxBar::updateValueFromParent() {
    rt::Dynamic read = parent ? parent->getFieldByName(parentVariable, true) : rt::Dynamic();
    set_value(read.isNull() ? 0 : read.asFloat());
}

void FlxBar::update(rt::Float elapsed) {
    if (parent) {
        rt::Dynamic read = parent->getFieldByName(parentVariable, true);
        // A parent variable outside the range never equals the clamped value, so the setter and
        // the callback of that end run at each update: 150 against a max of 100, for instance. A
        // null variable is written again each time too.
        if (read.isNull() || read.asFloat() != value) updateValueFromParent();
        // parent is tested again because a callback run by the setter above may have cleared it.
        if (!fixedPosition && parent && positionOffset) {
            set_x(parent->getFieldByName("x", true).asFloat() + positionOffset->x);
            set_y(parent->getFieldByName("y", true).asFloat() + positionOffset->y);
        }
    }
    FlxSprite::update(elapsed);
}

// The base call draws the sprite's own picture first, so the filled frame lands on top.
void FlxBar::draw() {
    FlxSprite::draw();
    if (FlxG::renderBlit) return;
    // The percentage is rounded down, so a value less than one percent above min draws no filled
    // part.
    if (alpha == 0 || get_percent() <= 0 || !_frontFrame || _frontFrame->type == graphics::frames::FlxFrame::EMPTY) return;
    FlxCameraList list = get_cameras();
    if (!list) return;
    auto tileShader = std::dynamic_pointer_cast<graphics::tile::FlxGraphicsShader>(shader);
    for (size_t i = 0; i < list->size(); ++i) {
        rt::Ref<FlxCamera> camera = (*list)[i];
        if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera)) continue;
        // The matrix is rebuilt for each camera, as the screen position differs between them.
        getScreenPosition(_point, camera)->subtractPoint(offset);
        _frontFrame->prepareMatrix(_matrix, 0, flipX, flipY);
        // Moving the origin to 0,0 first makes scaling and turning happen around it; adding the
        // origin to _point below moves it back.
        _matrix->translate(-origin.x(), -origin.y());
        _matrix->scale(scale.x(), scale.y());
        if (angle != 0) _matrix->rotateWithTrig(_cosAngle, _sinAngle);
        _point->addPoint(origin);
        if (isPixelPerfectRender(camera)) _point->floor();
        _matrix->translate(_point.x(), _point.y());
        camera->drawPixels(_frontFrame, nullptr, _matrix, colorTransform, blend, antialiasing, tileShader);
    }
}

// The tile path leaves the sprite untouched and hands the argument back.
rt::Ref<FlxSprite::BitmapData> FlxBar::set_pixels(const rt::Ref<BitmapData>& pixels) {
    if (FlxG::renderTile) return pixels;
    return FlxSprite::set_pixels(pixels);
}

std::string FlxBar::toString() {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString({LabelValuePair::weak("min", min), LabelValuePair::weak("max", max),
                                                LabelValuePair::weak("range", range), LabelValuePair::weak("%", pct),
                                                LabelValuePair::weak("px/%", pxPerPercent), LabelValuePair::weak("value", value)});
}

}  // namespace zazovu::ui

RT_REGISTER_ENUM(zazovu::ui::FlxBarFillDirection)

using zazovu::ui::FlxBar;

// percent and backFrames have no field in the class, so they are listed as computed and work
// through their getters and setters.
RT_REGISTER(zazovu::ui::FlxBar, "zazovu.ui.FlxBar", zazovu::FlxSprite) {
    RT_FIELD(c, fixedPosition);
    RT_FIELD(c, pxPerPercent);
    RT_FIELD(c, positionOffset);
    RT_FIELD(c, killOnEmpty);
    RT_COMPUTED(c, percent);
    RT_PROPERTY(c, value);
    RT_FIELD(c, min);
    RT_FIELD(c, max);
    RT_FIELD(c, range);
    RT_FIELD(c, pct);
    RT_PROPERTY_SET(c, numDivisions);
    RT_FIELD(c, parent);
    RT_FIELD(c, parentVariable);
    RT_FIELD(c, barWidth);
    RT_FIELD(c, barHeight);
    RT_PROPERTY(c, frontFrames);
    RT_COMPUTED(c, backFrames);
    RT_PROPERTY_SET(c, fillDirection);
    RT_FIELD(c, _fillHorizontal);
    RT_FIELD(c, _frontFrame);
    RT_FIELD(c, _filledFlxRect);
    RT_FIELD(c, _emptyBar);
    RT_FIELD(c, _emptyBarRect);
    RT_FIELD(c, _filledBar);
    RT_FIELD(c, _zeroOffset);
    RT_FIELD(c, _filledBarRect);
    RT_FIELD(c, _filledBarPoint);
    RT_FIELD(c, _maxPercent);
    RT_FIELD(c, emptyCallback);
    RT_FIELD(c, filledCallback);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, draw);
    RT_METHOD(c, set_pixels);
    RT_METHOD(c, toString);
    RT_METHOD(c, get_value);
    RT_METHOD(c, set_value);
    RT_METHOD(c, get_percent);
    RT_METHOD(c, set_percent);
    RT_METHOD(c, setRange);
    RT_METHOD(c, set_numDivisions);
    RT_METHOD(c, set_fillDirection);
    RT_METHOD(c, setCallbacks);
    RT_METHOD(c, setParent);
    RT_METHOD(c, trackParent);
    RT_METHOD(c, stopTrackingParent);
    RT_METHOD(c, updateValueFromParent);
    RT_METHOD(c, updateBar);
    RT_METHOD(c, createFilledBar);
    RT_METHOD(c, createColoredEmptyBar);
    RT_METHOD(c, createColoredFilledBar);
    RT_METHOD(c, createGradientBar);
    RT_METHOD(c, createGradientEmptyBar);
    RT_METHOD(c, createGradientFilledBar);
    RT_METHOD(c, createImageBar);
    RT_METHOD(c, createImageEmptyBar);
    RT_METHOD(c, createImageFilledBar);
    RT_METHOD(c, updateEmptyBar);
    RT_METHOD(c, updateFilledBar);
    RT_METHOD(c, get_frontFrames);
    RT_METHOD(c, set_frontFrames);
    RT_METHOD(c, get_backFrames);
    RT_METHOD(c, set_backFrames);
}
