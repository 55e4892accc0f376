/*
 * Loads the embedded tile strip into this bitmap at the strip's own size; without a decodable
 * image the result is a clear 1 × 1 bitmap, not an error.
 */
#include "engine/effects/transition/GraphicTransTileSquare.h"

#include "engine/embedded/EmbeddedBitmap.h"

namespace zazovu::effects::transition {

void GraphicTransTileSquare::construct(rt::Int, rt::Int) {
    embedded::loadEmbeddedBitmap(*this, "__ASSET__:bitmap_zazovu_addons_transition_GraphicTransTileSquare");
}

}  // namespace zazovu::effects::transition

RT_REGISTER(zazovu::effects::transition::GraphicTransTileSquare, "zazovu.effects.transition.GraphicTransTileSquare",
            platform::display::BitmapData) {}
