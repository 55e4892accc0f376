/*
 * Fills the bitmap from the embedded ramp image, whose own size decides the bitmap's size; if the
 * image cannot be found or decoded, one clear pixel remains.
 */
#include "engine/effects/transition/GraphicDiagonalGradient.h"

#include "engine/embedded/EmbeddedBitmap.h"

namespace zazovu::effects::transition {

void GraphicDiagonalGradient::construct(rt::Int, rt::Int) {
    embedded::loadEmbeddedBitmap(*this, "__ASSET__:bitmap_zazovu_addons_transition__TransitionFade_GraphicDiagonalGradient");
}

}  // namespace zazovu::effects::transition

RT_REGISTER(zazovu::effects::transition::GraphicDiagonalGradient, "zazovu.effects.transition.GraphicDiagonalGradient",
            platform::display::BitmapData) {}
