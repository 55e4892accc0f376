#include "engine/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"

namespace zazovu::system::scaleModes {

void RatioScaleMode::construct(bool fill) {
    BaseScaleMode::construct();
    fillScreen = fill;
}

// A stage of height 0 has an infinite ratio (0 × 0: not a number); both take the height
// branch and give a game size, and so a scale, of zero.
void RatioScaleMode::updateGameSize(rt::Int width, rt::Int height) {
    double ratio = static_cast<double>(FlxG::width) / FlxG::height;
    double realRatio = static_cast<double>(width) / height;
    bool scaleY = realRatio < ratio;
    if (fillScreen) scaleY = !scaleY;
    if (scaleY) {
        gameSize->set_x(width);
        gameSize->set_y(rt::num::toInt(std::floor(gameSize->x / ratio)));
    } else {
        gameSize->set_y(height);
        gameSize->set_x(rt::num::toInt(std::floor(gameSize->y * ratio)));
    }
}

}  // namespace zazovu::system::scaleModes

using zazovu::system::scaleModes::RatioScaleMode;

RT_REGISTER(zazovu::system::scaleModes::RatioScaleMode, "zazovu.system.scaleModes.RatioScaleMode",
            zazovu::system::scaleModes::BaseScaleMode) {
    RT_FIELD(c, fillScreen);
}
