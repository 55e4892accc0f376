#pragma once
// The gradient helpers of FlxGradient that make or paint sprites: a sprite showing a gradient
// bitmap, and a gradient stamped onto a sprite. By name they are members of FlxGradient; they
// sit here because engine/util/ stays below the sprites.
#include "engine/FlxSprite.h"
#include "engine/util/FlxGradient.h"

namespace zazovu {

class GradientSprites {
public:
    using Colors = util::FlxGradient::Colors;

    static rt::Ref<FlxSprite> createGradientFlxSprite(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize = 1,
                                                      rt::Int rotation = 90, bool interpolate = true);
    // The gradient is cut to the sprite's size.
    static rt::Ref<FlxSprite> overlayGradientOnFlxSprite(const rt::Ref<FlxSprite>& dest, rt::Int width, rt::Int height,
                                                         const Colors& colors, rt::Int x, rt::Int y, rt::Int chunkSize = 1,
                                                         rt::Int rotation = 90, bool interpolate = true);
};

}  // namespace zazovu
