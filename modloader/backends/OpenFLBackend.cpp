/*
 * Clears the platform layer's caches first, then the asset cache in Assets; all other behaviour is
 * inherited from LimeBackend.
 */
#include "modloader/backends/OpenFLBackend.h"

#include "platform/assets/Assets.h"

RT_REGISTER(modlayer::backends::OpenFLBackend, "modlayer.backends.OpenFLBackend", modlayer::backends::LimeBackend) {}

namespace modlayer::backends {

void OpenFLBackend::clearCache() {
    LimeBackend::clearCache();
    platform::assets::Assets::cache.clear();
}

}  // namespace modlayer::backends
