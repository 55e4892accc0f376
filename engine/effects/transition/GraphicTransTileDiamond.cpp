/*
 * Takes its pixels and its size from an embedded image, whatever size the caller passes, and falls
 * back to one transparent pixel when that image cannot be loaded.
 */
#include "engine/effects/transition/GraphicTransTileDiamond.h"

#include "engine/embedded/EmbeddedBitmap.h"

namespace zazovu::effects::transition {

void GraphicTransTileDiamond::construct(rt::Int, rt::Int) {
    embedded::loadEmbeddedBitmap(*this, "__ASSET__:bitmap_zazovu_addons_transition_GraphicTransTileDiamond");
}

}  // namespace zazovu::effects::transition

RT_REGISTER(zazovu::effects::transition::GraphicTransTileDiamond, "zazovu.effects.transition.GraphicTransTileDiamond",
            platform::display::BitmapData) {}
