/*
 * Reports an error through ModlayerReport as soon as the backend is constructed; after that it
 * gives StubBackend's empty answers.
 */
#include "modloader/backends/NMEBackend.h"

#include "modloader/ModlayerReport.h"

RT_REGISTER(modlayer::backends::NMEBackend, "modlayer.backends.NMEBackend", modlayer::backends::StubBackend) {}

namespace modlayer::backends {

void NMEBackend::construct() {
    StubBackend::construct();
    ModlayerReport::error("failed_create_backend", "NMEBackend requires the nme library, did you forget to install it?");
}

}  // namespace modlayer::backends
