#pragma once
// The backend the game uses: the platform layer's backend, whose cache clearing always
// empties the display list's asset cache too.
#include "modloader/backends/LimeBackend.h"

namespace modlayer::backends {

class OpenFLBackend : public LimeBackend {
    RT_CLASS(OpenFLBackend)
public:
    void clearCache() override;
};

}  // namespace modlayer::backends
