#include "modloader/backends/HEAPSBackend.h"

#include "modloader/Modlayer.h"

RT_REGISTER(modlayer::backends::HEAPSBackend, "modlayer.backends.HEAPSBackend", modlayer::backends::StubBackend) {}

namespace modlayer::backends {

void HEAPSBackend::construct() {
    StubBackend::construct();
    Modlayer::error("failed_create_backend", "HEAPSBackend requires the heaps library, did you forget to install it?");
}

}  // namespace modlayer::backends
