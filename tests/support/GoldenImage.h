#pragma once
// Comparison of drawn pictures with checked-in images under a suite's golden/ folder. A picture
// is RGBA bytes, rows top to bottom. TUNEVALE_WRITE_GOLDENS=1 writes the images anew instead of
// comparing (then look at them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"

namespace testsupport {

// The image `name` of a suite: tests/<suite>/golden/<name>.png in the source tree.
inline std::string goldenPath(const std::string& suite, const std::string& name) {
    return std::string(TUNEVALE_SOURCE_DIR) + "/tests/" + suite + "/golden/" + name + ".png";
}

inline bool writingGoldens() {
    const char* write = std::getenv("TUNEVALE_WRITE_GOLDENS");
    return write && std::string(write) == "1";
}

// A bitmap's pixels as RGBA bytes, rows top to bottom.
inline std::vector<std::uint8_t> rgbaBytes(const platform::display::BitmapData& bitmap) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(bitmap.get_width()) * static_cast<size_t>(bitmap.get_height()) * 4);
    for (int y = 0; y < bitmap.get_height(); ++y)
        for (int x = 0; x < bitmap.get_width(); ++x) {
            std::uint32_t argb = bitmap.getPixel32(x, y);
            bytes.insert(bytes.end(), {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)});
        }
    return bytes;
}

// How far two pictures are apart: the largest channel difference, how many pixels differ by
// more than the tolerance, and the first of them (row by row; -1, -1 when none does).
struct PixelDifference {
    int worst = 0;
    int wrong = 0;
    int firstX = -1, firstY = -1;
};

// Compares two RGBA pictures `width` pixels wide, pixel by pixel as far as both reach: red,
// green and blue, and alpha too when `alpha` is set; a pixel is wrong when one of those
// channels differs by more than `tolerance`.
inline PixelDifference comparePixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width, int tolerance,
                                     bool alpha) {
    PixelDifference out;
    const size_t channels = alpha ? 4 : 3;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < channels; ++c) d = std::max(d, std::abs(int(a[i + c]) - int(b[i + c])));
        out.worst = std::max(out.worst, d);
        if (d > tolerance && out.wrong++ == 0) {
            int pixel = static_cast<int>(i / 4);
            out.firstX = width > 0 ? pixel % width : pixel;
            out.firstY = width > 0 ? pixel / width : 0;
        }
    }
    return out;
}

// Writes a picture beside the test binaries as <name>.actual.png for a look; answers its path.
inline std::string writeActual(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string out = std::string(TUNEVALE_BINARY_DIR) + "/" + name + ".actual.png";
    platform::image::writePng(out, width, height, rgba.data());
    return out;
}

// Two pictures of one scene drawn two ways agree within `tolerance` (alpha compared when
// `alpha` is set); on a mismatch both are written beside the test binaries for a look.
inline void expectSamePictures(const std::vector<std::uint8_t>& a, const std::string& aName, const std::vector<std::uint8_t>& b,
                               const std::string& bName, int width, int height, int tolerance, bool alpha) {
    ASSERT_EQ(a.size(), b.size()) << aName << " and " << bName << " differ in size";
    PixelDifference d = comparePixels(a, b, width, tolerance, alpha);
    if (d.wrong == 0) return;
    writeActual(aName, width, height, a);
    writeActual(bName, width, height, b);
    ADD_FAILURE() << aName << " and " << bName << ": " << d.wrong << " pixels differ by more than " << tolerance << " (worst " << d.worst
                  << ", first at " << d.firstX << "," << d.firstY << ")";
}

struct GoldenOptions {
    // The suite whose golden/ folder holds the image.
    std::string suite;
    // The largest channel difference still taken as the same (the software GL driver may round
    // blends differently).
    int tolerance = 0;
    // Whether alpha is compared as well as the colour.
    bool alpha = true;
    // Whether a mismatch writes the picture beside the test binaries.
    bool writeActual = false;
};

// Compares the picture with the suite's image `name`, or writes the image anew when asked to.
// A missing image or one of another size is a fatal failure of this call; differing pixels are a
// failure that names the image, the count, the worst difference and the first wrong pixel.
inline void expectMatchesGolden(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& name,
                                const GoldenOptions& options) {
    using platform::display::BitmapData;
    std::string path = goldenPath(options.suite, name);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        << name << ": picture of " << width << "x" << height;
    if (writingGoldens()) {
        std::string error;
        ASSERT_TRUE(platform::image::writePng(path, width, height, rgba.data(), &error)) << error;
        return;
    }
    auto golden = BitmapData::fromFile(path);
    ASSERT_TRUE(golden) << name << ": missing golden " << path << ": " << BitmapData::lastLoadError();
    ASSERT_EQ(golden->get_width(), width) << name;
    ASSERT_EQ(golden->get_height(), height) << name;
    PixelDifference d = comparePixels(rgba, rgbaBytes(*golden), width, options.tolerance, options.alpha);
    if (d.wrong == 0) return;
    std::string written = options.writeActual ? "; picture written to " + writeActual(name, width, height, rgba) : "";
    ADD_FAILURE() << name << ": " << d.wrong << " pixels differ from " << path << " by more than " << options.tolerance << " (worst "
                  << d.worst << ", first at " << d.firstX << "," << d.firstY << ")" << written;
}

inline void expectMatchesGolden(const platform::display::BitmapData& picture, const std::string& name, const GoldenOptions& options) {
    expectMatchesGolden(rgbaBytes(picture), picture.get_width(), picture.get_height(), name, options);
}

// The same for a bitmap a widget or effect answered; no bitmap at all is a fatal failure.
inline void expectMatchesGolden(const rt::Ref<platform::display::BitmapData>& picture, const std::string& name,
                                const GoldenOptions& options) {
    ASSERT_TRUE(picture) << name << ": no picture";
    expectMatchesGolden(*picture, name, options);
}

}  // namespace testsupport
