#pragma once
// PNG encoding of 8-bit RGB or RGBA pixels. The same pixels and settings always give the same
// bytes, so the build tools use it too (their pictures are compared between runs).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::image {

// The row filters the encoder may choose from.
enum class PngFilters { LibraryDefault, None, SubAndUp };

struct PngSettings {
    bool alpha = true;          // rows of RGBA (4 bytes a pixel); false: RGB (3 bytes)
    int compressionLevel = -1;  // zlib's 0 to 9; -1 leaves the library's default
    PngFilters filters = PngFilters::LibraryDefault;
};

// Fills row `y` (0 at the top) of the picture, width × 3 or 4 bytes as the settings say.
using PngRowSource = std::function<void(int y, std::uint8_t* row)>;

// The encoded file; empty when the size is not positive or the encoder failed, with the reason
// in *error.
std::vector<std::uint8_t> encodePng(int width, int height, const PngSettings& settings, const PngRowSource& fillRow,
                                    std::string* error = nullptr);

// The same for RGBA pixels (rows top to bottom, 4 bytes per pixel, no padding), default settings.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba);

// Writes the file through a temporary name beside it, so a failed write leaves any older
// file in place. On failure returns false and says why in *error.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string* error = nullptr);

}  // namespace platform::image
