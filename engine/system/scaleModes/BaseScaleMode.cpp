/*
 * Turns a stage size into the game's size, scale and position. onMeasure runs the steps in order,
 * each reading what the one before stored, and only updateGamePosition touches the game object. A
 * subclass changes the fit by overriding updateGameSize, and the other steps follow from its
 * result.
 */
#include "engine/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/math/FlxPoint.h"

namespace zazovu::system::scaleModes {

using util::FlxHorizontalAlign;
using util::FlxVerticalAlign;

void BaseScaleMode::construct() {
    verticalAlign = FlxVerticalAlign::CENTER;
    horizontalAlign = FlxHorizontalAlign::CENTER;
    deviceSize = math::FlxPoint::get();
    gameSize = math::FlxPoint::get();
    scale = math::FlxPoint::get();
    offset = math::FlxPoint::get();
}

void BaseScaleMode::onMeasure(rt::Int width, rt::Int height) {
    // Reset before updateGameSize, since an override may derive its ratio from these values, as
    // RatioScaleMode does.
    FlxG::width = FlxG::initialWidth;
    FlxG::height = FlxG::initialHeight;
    updateGameSize(width, height);
    updateDeviceSize(width, height);
    updateScaleOffset();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(rt::Int width, rt::Int height) { gameSize->set(width, height); }

void BaseScaleMode::updateDeviceSize(rt::Int width, rt::Int height) { deviceSize->set(width, height); }

// Needs both sizes to be set already. With a game of 640 by 480 at zoom 1 and a game size of 1280
// by 720, the scale becomes 2 across and 1.5 down.
void BaseScaleMode::updateScaleOffset() {
    scale->set_x(gameSize->x / (FlxG::width * FlxG::initialZoom));
    scale->set_y(gameSize->y / (FlxG::height * FlxG::initialZoom));
    updateOffsetX();
    updateOffsetY();
}

// Centring rounds up, so an odd spare pixel goes before the picture.
void BaseScaleMode::updateOffsetX() {
    // Zero when the game fills the stage, and negative when it is larger, as when covering it. A
    // spare of -101 centres at -50, so the picture starts before the stage's edge.
    double spare = deviceSize->x - gameSize->x;
    switch (horizontalAlign) {
        case FlxHorizontalAlign::LEFT:
            offset->set_x(0);
            break;
        case FlxHorizontalAlign::CENTER:
            offset->set_x(rt::num::toInt(std::ceil(spare * 0.5)));
            break;
        case FlxHorizontalAlign::RIGHT:
            offset->set_x(spare);
            break;
    }
}

void BaseScaleMode::updateOffsetY() {
    double spare = deviceSize->y - gameSize->y;
    switch (verticalAlign) {
        case FlxVerticalAlign::TOP:
            offset->set_y(0);
            break;
        case FlxVerticalAlign::CENTER:
            offset->set_y(rt::num::toInt(std::ceil(spare * 0.5)));
            break;
        case FlxVerticalAlign::BOTTOM:
            offset->set_y(spare);
            break;
    }
}

void BaseScaleMode::updateGamePosition() {
    // Without a game the offset stays stored and nothing is moved.
    if (!FlxG::game) return;
    FlxG::game->x = offset->x;
    FlxG::game->y = offset->y;
}

FlxHorizontalAlign BaseScaleMode::set_horizontalAlign(FlxHorizontalAlign value) {
    horizontalAlign = value;
    // Before construct has made the points there is nothing to recompute, so just the field is
    // set. Afterwards this axis alone is recomputed from the last measured sizes and the game
    // moves at once.
    if (offset) {
        updateOffsetX();
        updateGamePosition();
    }
    return value;
}

FlxVerticalAlign BaseScaleMode::set_verticalAlign(FlxVerticalAlign value) {
    verticalAlign = value;
    if (offset) {
        updateOffsetY();
        updateGamePosition();
    }
    return value;
}

}  // namespace zazovu::system::scaleModes

using zazovu::system::scaleModes::BaseScaleMode;

RT_REGISTER(zazovu::system::scaleModes::BaseScaleMode, "zazovu.system.scaleModes.BaseScaleMode", rt::Object) {
    RT_FIELD(c, deviceSize);
    RT_FIELD(c, gameSize);
    RT_FIELD(c, scale);
    RT_FIELD(c, offset);
    RT_PROPERTY_SET(c, horizontalAlign);
    RT_PROPERTY_SET(c, verticalAlign);
    RT_METHOD(c, onMeasure);
    RT_METHOD(c, updateGameSize);
    RT_METHOD(c, updateDeviceSize);
    RT_METHOD(c, updateScaleOffset);
    RT_METHOD(c, updateOffsetX);
    RT_METHOD(c, updateOffsetY);
    RT_METHOD(c, updateGamePosition);
    RT_METHOD(c, set_horizontalAlign);
    RT_METHOD(c, set_verticalAlign);
}
