#include "engine/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"

namespace zazovu::system::scaleModes {

void RatioScaleMode::construct(bool fill) {
    BaseScaleMode::construct();
    fillScreen = fill;
}

void RatioScaleMode::updateGameSize(rt::Int width, rt::Int height) {
    if (FlxG::height == 0 || height == 0) {
        gameSize->set(width, height);
        return;
    }
    double ratio = static_cast<double>(FlxG::width) / FlxG::height;
    double realRatio = static_cast<double>(width) / height;
    bool scaleY = realRatio < ratio;
    if (fillScreen) scaleY = !scaleY;
    if (scaleY)
        gameSize->set(width, std::floor(width / ratio));
    else
        gameSize->set(std::floor(height * ratio), height);
}

}  // namespace zazovu::system::scaleModes

using zazovu::system::scaleModes::RatioScaleMode;

RT_REGISTER(zazovu::system::scaleModes::RatioScaleMode, "zazovu.system.scaleModes.RatioScaleMode",
            zazovu::system::scaleModes::BaseScaleMode) {
    RT_FIELD(c, fillScreen);
}
