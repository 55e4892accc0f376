/*
 * Builds a gradient bitmap wrapped in a new sprite, and paints one onto an existing sprite by
 * stamping such a temporary sprite.
 */
#include "engine/GradientSprites.h"

namespace zazovu {

rt::Ref<FlxSprite> GradientSprites::createGradientFlxSprite(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize,
                                                            rt::Int rotation, bool interpolate) {
    auto sprite = rt::make<FlxSprite>();
    sprite->set_pixels(util::FlxGradient::createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate));
    return sprite;
}

rt::Ref<FlxSprite> GradientSprites::overlayGradientOnFlxSprite(const rt::Ref<FlxSprite>& dest, rt::Int width, rt::Int height,
                                                               const Colors& colors, rt::Int x, rt::Int y, rt::Int chunkSize,
                                                               rt::Int rotation, bool interpolate) {
    // A null destination is handed straight back, so no gradient is built for it.
    if (!dest) return dest;
    // Shrunk before the gradient is built: 200 by 50 asked of a 120 by 80 sprite builds 120 by 50.
    if (dest->get_width() < width) width = static_cast<rt::Int>(dest->get_width());
    if (dest->get_height() < height) height = static_cast<rt::Int>(dest->get_height());
    auto gradient = createGradientFlxSprite(width, height, colors, chunkSize, rotation, interpolate);
    dest->stamp(gradient, x, y);
    // The temporary sprite is finished with once stamped.
    gradient->destroy();
    return dest;
}

}  // namespace zazovu
