/*
 * Being made reports an error but still yields an object, so `makeBackend` returns a non-null
 * backend for this framework.
 */
#include "modloader/backends/HEAPSBackend.h"

#include "modloader/ModlayerReport.h"

RT_REGISTER(modlayer::backends::HEAPSBackend, "modlayer.backends.HEAPSBackend", modlayer::backends::StubBackend) {}

namespace modlayer::backends {

void HEAPSBackend::construct() {
    StubBackend::construct();
    ModlayerReport::error("failed_create_backend", "HEAPSBackend requires the heaps library, did you forget to install it?");
}

}  // namespace modlayer::backends
