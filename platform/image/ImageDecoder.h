#pragma once
// Decoding of PNG and JPEG files into straight 0xAARRGGBB pixels, rows top to bottom.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::image {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    bool hasAlpha = true;
};

// The format is told by the bytes' signature, not the name. Broken or unknown data fails
// (rt::TextFailure) with a message naming `name`: cannot decode image "<name>": <why>.
DecodedImage decodeImage(const std::uint8_t* data, std::size_t size, const std::string& name);
// Image files larger than this are refused rather than read.
constexpr std::size_t MAX_FILE_SIZE = std::size_t(256) << 20;
// Reads only plain files; one that cannot be read fails with: cannot read image "<path>": <why>.
DecodedImage decodeImageFile(const std::string& path);

}  // namespace platform::image
