/*
 * Registers the do-nothing backend by name; its methods are inline in the header.
 */
#include "modloader/backends/StubBackend.h"

RT_REGISTER(modlayer::backends::StubBackend, "modlayer.backends.StubBackend", modlayer::backends::IBackend) {}
