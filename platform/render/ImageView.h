#pragma once
// How a display object hands the renderer its pixels, and the version numbers that tell the
// renderer when they changed.
#include <atomic>
#include <cstdint>

namespace platform::render {

// A block of 32-bit pixels, each a native-endian 0xAARRGGBB word.
struct ImageView {
    // Identifies the pixel source across frames, so the back end can keep its texture.
    const void* key = nullptr;
    // Changes whenever the pixels change, so the back end knows to upload them again.
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    int strideBytes = 0;
    const std::uint32_t* pixels = nullptr;
    bool premultiplied = false;
};

// A version number never handed out before in this process: an image source that starts
// from one cannot be mistaken for an older source that lived at the same address.
inline std::uint64_t freshImageVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace platform::render
