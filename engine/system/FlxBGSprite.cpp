/*
 * Makes a white one-pixel graphic and, at draw time, stretches it over each visible, existing
 * camera, coloured by the sprite's colorTransform.
 */
#include "engine/system/FlxBGSprite.h"

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"

namespace zazovu::system {

void FlxBGSprite::construct() {
    FlxSprite::construct();
    makeGraphic(1, 1, static_cast<rt::Int>(0xFFFFFFFFu), true, FlxG::bitmap->getUniqueKey(std::string("bg_graphic_")));
    scrollFactor.assign(0, 0);
}

void FlxBGSprite::draw() {
    FlxCameraList cameras = get_cameras();
    if (!cameras) return;
    for (size_t i = 0; i < cameras->size(); ++i) {
        const rt::Ref<FlxCamera>& camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        // The matrix is reused for each camera; without the reset the scales would multiply.
        _matrix->identity();
        // The picture is 1 × 1, so the view size is the scale: 640 × 480 gives 640 and 480.
        _matrix->scale(camera->viewWidth, camera->viewHeight);
        camera->drawPixels(_shown, nullptr, _matrix, colorTransform);
    }
}

}  // namespace zazovu::system

RT_REGISTER(zazovu::system::FlxBGSprite, "zazovu.system.FlxBGSprite", zazovu::FlxSprite) { RT_METHOD(c, draw); }
