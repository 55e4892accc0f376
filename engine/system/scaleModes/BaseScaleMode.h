#pragma once
#include "engine/util/FlxHorizontalAlign.h"
#include "engine/util/FlxVerticalAlign.h"
#include "runtime/Reflect.h"

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::system::scaleModes {

// Fits the game to the stage: measures the stage, decides the game's size on it, and scales
// and places the game object accordingly. The base fills the stage exactly.
class BaseScaleMode : public rt::Object {
    RT_CLASS(BaseScaleMode)
public:
    rt::Ref<math::FlxPoint> deviceSize;
    rt::Ref<math::FlxPoint> gameSize;
    rt::Ref<math::FlxPoint> scale;
    rt::Ref<math::FlxPoint> offset;
    util::FlxHorizontalAlign horizontalAlign = util::FlxHorizontalAlign::CENTER;
    util::FlxVerticalAlign verticalAlign = util::FlxVerticalAlign::CENTER;

    // The align fields are written directly here: their setters would place a game that is
    // not measured yet.
    void construct();

    void onMeasure(rt::Int width, rt::Int height);
    virtual void updateGameSize(rt::Int width, rt::Int height);
    void updateDeviceSize(rt::Int width, rt::Int height);
    // Recomputes the scale and the offset; never moves the game object.
    void updateScaleOffset();
    void updateOffsetX();
    void updateOffsetY();
    void updateGamePosition();

    util::FlxHorizontalAlign set_horizontalAlign(util::FlxHorizontalAlign value);
    util::FlxVerticalAlign set_verticalAlign(util::FlxVerticalAlign value);
};

}  // namespace zazovu::system::scaleModes
