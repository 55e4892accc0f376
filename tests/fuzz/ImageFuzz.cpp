// Fuzz target: the PNG and JPEG decoders and the bitmap made from their pixels. Any bytes either
// fail with a message naming the image or give a picture whose pixels are all there.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Checksums.h"
#include "FuzzDriver.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/image/PngWriter.h"
#include "runtime/Failure.h"
#include "tests/platform_bitmap/SolidJpeg.h"

namespace {

std::uint32_t bigEndian(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
    return value;
}

// A header that claims a picture of more than a few million pixels makes the decoder allocate
// its whole size before it finds the data missing: that measures the machine, not the reader.
bool claimsHugePicture(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t most = 4u << 20;
    if (size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0)
        return std::uint64_t(bigEndian(data + 16, 4)) * bigEndian(data + 20, 4) > most;
    // Any JPEG frame header (SOF0 to SOF15 but for the tables DHT, JPG and DAC).
    for (std::size_t i = 0; i + 9 <= size; ++i) {
        if (data[i] != 0xFF || data[i + 1] < 0xC0 || data[i + 1] > 0xCF) continue;
        if (data[i + 1] == 0xC4 || data[i + 1] == 0xC8 || data[i + 1] == 0xCC) continue;
        if (std::uint64_t(bigEndian(data + i + 5, 2)) * bigEndian(data + i + 7, 2) > most) return true;
    }
    return false;
}

fuzz::Tally tally{"decoded to a picture"};

void decodeBoth(const std::uint8_t* data, std::size_t size) {
    if (claimsHugePicture(data, size)) return;
    platform::image::DecodedImage image;
    try {
        image = platform::image::decodeImage(data, size, "fuzz");
    } catch (const rt::Failure& failure) {
        fuzz::check(failure.message().starts_with("cannot decode image \"fuzz\""));
        return;
    }
    fuzz::check(image.width > 0 && image.height > 0);
    fuzz::check(image.argb.size() == std::size_t(image.width) * std::size_t(image.height));
    // The game's way in: the same bytes as a bitmap, the same pixels.
    auto bitmap = platform::display::BitmapData::fromBytes(std::vector<std::uint8_t>(data, data + size), "fuzz");
    fuzz::check(bitmap && bitmap->get_width() == image.width && bitmap->get_height() == image.height);
    ++tally.read;
}

}  // namespace

// As it came, and with its chunks' checksums mended, so that a mutation reaches the decoder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ++tally.tried;
    decodeBoth(data, size);
    std::string input(reinterpret_cast<const char*>(data), size);
    if (!input.starts_with("\x89PNG\r\n\x1a\n")) return 0;
    std::string mended = fuzz::withPngChecksums(input);
    if (mended != input) decodeBoth(reinterpret_cast<const std::uint8_t*>(mended.data()), mended.size());
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    std::vector<std::string> seeds;
    auto png = [&](int width, int height) {
        std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i * 37 + (i >> 4));
        auto bytes = platform::image::encodePng(width, height, rgba.data());
        seeds.emplace_back(bytes.begin(), bytes.end());
    };
    png(1, 1);
    png(7, 5);
    png(16, 16);
    seeds.emplace_back(reinterpret_cast<const char*>(kSolidJpeg), sizeof kSolidJpeg);
    seeds.emplace_back("");
    seeds.emplace_back("\x89PNG\r\n\x1a\n");
    seeds.emplace_back("\xff\xd8\xff");
    return seeds;
}

std::vector<std::string> dictionary() {
    return {"IHDR",     "IDAT",     "IEND",     "PLTE",     "tRNS",     "gAMA",     "\x89PNG\r\n\x1a\n", std::string("\0\0\0\0", 4),
            "\xff\xd8", "\xff\xd9", "\xff\xc0", "\xff\xc2", "\xff\xc4", "\xff\xda", "\xff\xdb",          "\xff\xdd",
            "\xff\xe0", "\xff\xff"};
}

}  // namespace fuzz
