#pragma once
#include "platform/display/BitmapData.h"

namespace zazovu::embedded {

// Fills `into` with the compiled-in image of that resource name; a missing or unreadable
// image leaves a 1 × 1 transparent bitmap.
void loadEmbeddedBitmap(platform::display::BitmapData& into, const char* resourceName);
// A new bitmap of the compiled-in image ("__ASSET__:bitmap_…"), as an image class makes one.
rt::Ref<platform::display::BitmapData> embeddedBitmap(const char* resourceName);

}  // namespace zazovu::embedded
