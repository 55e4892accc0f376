#pragma once
// The NME framework's backend: a stub that reports, when made, what is missing.
#include "modloader/backends/StubBackend.h"

namespace modlayer::backends {

class NMEBackend : public StubBackend {
    RT_CLASS(NMEBackend)
public:
    void construct();
};

}  // namespace modlayer::backends
