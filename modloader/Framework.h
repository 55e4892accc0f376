#pragma once
// The application framework whose asset system the mod loader overlays; each has a backend
// (or none) chosen by ModlayerAssets.
#include "runtime/Reflect.h"

namespace modlayer {

enum class Framework { NME, LIME, OPENFL, HEAPS, KHA, CUSTOM, UNKNOWN };

}  // namespace modlayer

RT_ENUM(modlayer::Framework, "modlayer.Framework", "NME", "LIME", "OPENFL", "HEAPS", "KHA", "CUSTOM", "UNKNOWN")
