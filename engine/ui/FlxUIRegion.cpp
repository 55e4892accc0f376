/*
 * Gives a sprite a width and height to lay out against without drawing anything.
 */
#include "engine/ui/FlxUIRegion.h"

#include <algorithm>

namespace zazovu::ui {

void FlxUIRegion::construct(rt::Float x, rt::Float y, rt::Float w, rt::Float h) {
    broadcastToFlxUI = true;
    FlxSprite::construct(x, y);
    // One transparent pixel is enough, because the area is set through width and height and not by
    // the image.
    makeGraphic(1, 1, 0x00000000);
    // NaN sizes become 1 as well.
    set_width(w >= 1 ? w : 1);
    set_height(h >= 1 ? h : 1);
}

void FlxUIRegion::resize(double w, double h) {
    set_width(w);
    set_height(h);
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUIRegion;

RT_REGISTER(zazovu::ui::FlxUIRegion, "zazovu.ui.FlxUIRegion", zazovu::FlxSprite) {
    RT_FIELD(c, broadcastToFlxUI);
    RT_FIELD(c, name);
    RT_METHOD(c, resize);
}
