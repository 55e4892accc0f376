/*
 * Fills itself from the image embedded under the resource name below and ignores both size
 * arguments; a failed lookup or decode leaves a single transparent pixel.
 */
#include "engine/effects/transition/GraphicTransTileCircle.h"

#include "engine/embedded/EmbeddedBitmap.h"

namespace zazovu::effects::transition {

void GraphicTransTileCircle::construct(rt::Int, rt::Int) {
    embedded::loadEmbeddedBitmap(*this, "__ASSET__:bitmap_zazovu_addons_transition_GraphicTransTileCircle");
}

}  // namespace zazovu::effects::transition

RT_REGISTER(zazovu::effects::transition::GraphicTransTileCircle, "zazovu.effects.transition.GraphicTransTileCircle",
            platform::display::BitmapData) {}
