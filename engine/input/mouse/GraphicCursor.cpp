/*
 * Builds the cursor bitmap from an embedded image, leaving it blank if that image is missing or
 * cannot be decoded.
 */
#include "engine/input/mouse/GraphicCursor.h"

#include <algorithm>

#include "engine/embedded/EmbeddedResources.h"

namespace zazovu::input::mouse {

void GraphicCursor::construct() {
    BitmapData::construct(24, 32, true, 0);
    auto* resource = embedded::EmbeddedResources::find("__ASSET__:bitmap_zazovu_input_mouse__FlxMouse_GraphicCursor");
    if (!resource) return;
    auto image = BitmapData::fromBytes(std::vector<uint8_t>(resource->bytes, resource->bytes + resource->size), "the built-in cursor");
    if (!image) return;
    rt::Int w = std::min(image->get_width(), get_width()), h = std::min(image->get_height(), get_height());
    // Rows are copied singly because the widths may differ: in a 32-wide image row 2 starts at
    // pixel 64, here at 48.
    for (rt::Int row = 0; row < h; row++) std::copy_n(image->pixels() + row * image->get_width(), w, mutablePixels() + row * get_width());
    touch();
}

}  // namespace zazovu::input::mouse
