/*
 * Looks up a resource compiled into the program, decodes it and copies the pixels into a bitmap
 * that already exists, which lets a BitmapData subclass fill itself from its own construct.
 */
#include "engine/embedded/EmbeddedBitmap.h"

#include <algorithm>

#include "engine/embedded/EmbeddedResources.h"

namespace zazovu::embedded {

void loadEmbeddedBitmap(platform::display::BitmapData& into, const char* resourceName) {
    using platform::display::BitmapData;
    auto* resource = EmbeddedResources::find(resourceName);
    auto decoded =
        resource ? BitmapData::fromBytes(std::vector<uint8_t>(resource->bytes, resource->bytes + resource->size), resourceName) : nullptr;
    if (!decoded) {
        into.BitmapData::construct(1, 1, true, 0);
        return;
    }
    // The qualified call picks the base construct whatever the class of `into`, and gives it the
    // decoded size, which the pixel copy below relies on.
    into.BitmapData::construct(decoded->get_width(), decoded->get_height(), true, 0);
    std::copy_n(decoded->pixels(), static_cast<size_t>(decoded->get_width()) * decoded->get_height(), into.mutablePixels());
    into.touch();
}

rt::Ref<platform::display::BitmapData> embeddedBitmap(const char* resourceName) {
    auto bitmap = std::make_shared<platform::display::BitmapData>();
    loadEmbeddedBitmap(*bitmap, resourceName);
    return bitmap;
}

}  // namespace zazovu::embedded
