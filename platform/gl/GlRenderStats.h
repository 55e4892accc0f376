#pragma once
// What the GPU renderer did so far: a cheap measure of batching that tests and benchmarks read.
#include <cstdint>

namespace platform::gl {

struct GlRenderStats {
    std::uint64_t drawCalls = 0;
    std::uint64_t textureUploads = 0;
    // Uploads after which the bitmap let go of its pixels in memory (it can decode them again).
    std::uint64_t releasedPictures = 0;
    // Textures deleted: unused too long, their bitmap gone or forgotten.
    std::uint64_t texturesDropped = 0;
    std::uint64_t programsCompiled = 0;
};

}  // namespace platform::gl
