#pragma once
#include "platform/display/BitmapData.h"

namespace zazovu::effects::transition {

// Fills `into` with the compiled-in image of that resource name; a missing or unreadable
// image leaves a 1 × 1 transparent bitmap.
void loadEmbeddedBitmap(platform::display::BitmapData& into, const char* resourceName);

}  // namespace zazovu::effects::transition
