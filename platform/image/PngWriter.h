#pragma once
// PNG encoding of 8-bit RGBA pixels (rows top to bottom, 4 bytes per pixel, no padding).
#include <cstdint>
#include <string>
#include <vector>

namespace platform::image {

// The encoded file; empty when the size is not positive or the encoder failed.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba);

// Writes the file through a temporary name beside it, so a failed write leaves any older
// file in place. On failure returns false and says why in *error.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string* error = nullptr);

}  // namespace platform::image
