#include "engine/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/math/FlxPoint.h"

namespace zazovu::system::scaleModes {

void BaseScaleMode::construct() {
    deviceSize = math::FlxPoint::get();
    gameSize = math::FlxPoint::get();
    scale = math::FlxPoint::get();
    offset = math::FlxPoint::get();
}

void BaseScaleMode::onMeasure(rt::Int width, rt::Int height) {
    FlxG::width = FlxG::initialWidth;
    FlxG::height = FlxG::initialHeight;
    updateGameSize(width, height);
    updateDeviceSize(width, height);
    updateScaleOffset();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(rt::Int width, rt::Int height) { gameSize->set(width, height); }

void BaseScaleMode::updateDeviceSize(rt::Int width, rt::Int height) { deviceSize->set(width, height); }

void BaseScaleMode::updateScaleOffset() {
    double zoom = FlxCamera::defaultZoom;
    scale->set(FlxG::width ? gameSize->x / (FlxG::width * zoom) : 1, FlxG::height ? gameSize->y / (FlxG::height * zoom) : 1);
    double spareX = deviceSize->x - gameSize->x;
    double spareY = deviceSize->y - gameSize->y;
    double x = horizontalAlign == util::FlxHorizontalAlign::LEFT ? 0 : horizontalAlign == util::FlxHorizontalAlign::RIGHT ? spareX : std::ceil(spareX * 0.5);
    double y = verticalAlign == util::FlxVerticalAlign::TOP ? 0 : verticalAlign == util::FlxVerticalAlign::BOTTOM ? spareY : std::ceil(spareY * 0.5);
    offset->set(x, y);
}

void BaseScaleMode::updateGamePosition() {
    if (!FlxG::game) return;
    FlxG::game->x = offset->x;
    FlxG::game->y = offset->y;
}

}  // namespace zazovu::system::scaleModes

using zazovu::system::scaleModes::BaseScaleMode;

RT_REGISTER(zazovu::system::scaleModes::BaseScaleMode, "zazovu.system.scaleModes.BaseScaleMode", rt::Object) {
    RT_FIELD(c, deviceSize);
    RT_FIELD(c, gameSize);
    RT_FIELD(c, scale);
    RT_FIELD(c, offset);
    RT_FIELD(c, horizontalAlign);
    RT_FIELD(c, verticalAlign);
    RT_METHOD(c, onMeasure);
    RT_METHOD(c, updateGameSize);
}
