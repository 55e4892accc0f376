#pragma once
// The HEAPS framework's backend: a stub that reports, when made, what is missing.
#include "modloader/backends/StubBackend.h"

namespace modlayer::backends {

class HEAPSBackend : public StubBackend {
    RT_CLASS(HEAPSBackend)
public:
    void construct();
};

}  // namespace modlayer::backends
