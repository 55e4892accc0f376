#pragma once
// Conversion of a decoded VP8 picture (I420: full-size luma, half-size chroma, studio range
// BT.601) to opaque pixels whose bytes in memory are A, R, G, B.
#include <cstdint>

namespace platform::video {

struct YuvPlanes {
    const std::uint8_t* y;
    const std::uint8_t* u;
    const std::uint8_t* v;
    int yStride, uStride, vStride;
};

void i420ToArgbBytes(const YuvPlanes& planes, int width, int height, std::uint32_t* out);

}  // namespace platform::video
