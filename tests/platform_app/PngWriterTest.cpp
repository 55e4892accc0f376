/*
 * Checks the PNG encoder by decoding its output with libpng and comparing the pixels, so the tests
 * do not depend on the compressed bytes. One overload takes a finished RGBA buffer, the other asks
 * a callback for each row under chosen settings. The file tests write into a scratch folder named
 * after the process and check the error text as well as what is left on disk.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/image/PngWriter.h"

using platform::image::encodePng;
using platform::image::writePng;

namespace {

// Returns RGBA pixels whatever the file's own format. When libpng refuses the file, the result is
// empty and the width and height stay as the caller set them.
std::vector<std::uint8_t> decode(const std::vector<std::uint8_t>& file, int& width, int& height) {
    png_image image{};
    // The simplified libpng interface requires the version to be set and the other fields to be
    // zero before reading begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    // The output format has to be chosen before the buffer is sized, because the size depends on
    // the number of channels. It also makes libpng give pixels without alpha the value 255.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

// Each call creates the folder if needed and gives the same path within one process, so callers
// need not keep it.
std::filesystem::path scratchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("png_writer_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(PngWriter, EncodedPixelsDecodeBackExactlyIncludingAlpha) {
    const int w = 3, h = 2;
    // The third pixel is blue with alpha 0. Its colour must survive, so an encoder that multiplied
    // colour by alpha or cleared transparent pixels would fail here.
    std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 250, 251, 252, 253, 9, 8, 7, 6};
    auto file = encodePng(w, h, rgba.data());
    ASSERT_FALSE(file.empty());
    int dw = 0, dh = 0;
    EXPECT_EQ(decode(file, dw, dh), rgba);
    EXPECT_EQ(dw, w);
    EXPECT_EQ(dh, h);
}

// The tools write their pictures row by row with their own settings; every setting must still
// give a file that decodes to the rows given (RGB rows decode opaque).
TEST(PngWriter, RowsDecodeBackUnderEverySetting) {
    using platform::image::PngFilters;
    using platform::image::PngSettings;
    const int w = 5, h = 4;
    // The factors make neighbours differ along rows, columns and channels, so swapped or shifted
    // data shows up. For x 4, y 3, channel 2 the sum is 212 + 93 + 194 = 499, which wraps to 243.
    auto value = [](int x, int y, int channel) { return std::uint8_t((x * 53 + y * 31 + channel * 97) % 256); };
    for (bool alpha : {true, false})
        for (auto filters : {PngFilters::LibraryDefault, PngFilters::None, PngFilters::SubAndUp})
            for (int level : {-1, 0, 6, 9}) {
                PngSettings settings{alpha, level, filters};
                int channels = alpha ? 4 : 3;
                // The callback fills one row of width times channels bytes, here 20 with alpha and
                // 15 without.
                auto file = encodePng(w, h, settings, [&](int y, std::uint8_t* row) {
                    for (int x = 0; x < w; ++x)
                        for (int c = 0; c < channels; ++c) row[x * channels + c] = value(x, y, c);
                });
                // The decoder's output has four channels in either case, so the expected rows get
                // an opaque alpha when the file had none.
                std::vector<std::uint8_t> expected;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        for (int c = 0; c < 4; ++c) expected.push_back(c < channels ? value(x, y, c) : 255);
                int dw = 0, dh = 0;
                EXPECT_EQ(decode(file, dw, dh), expected) << "alpha " << alpha << ", filters " << int(filters) << ", level " << level;
            }
    std::string error;
    EXPECT_TRUE(encodePng(
                    0, 2, PngSettings{}, [](int, std::uint8_t*) {}, &error)
                    .empty());
    EXPECT_EQ(error, "empty image 0x2");
}

TEST(PngWriter, RefusesEmptySizes) {
    std::uint8_t pixel[4] = {};
    // A negative width is refused like a zero one, before any file appears under the target name.
    for (auto size : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-3, 2}}) {
        EXPECT_TRUE(encodePng(size.first, size.second, pixel).empty()) << size.first << "x" << size.second;
        std::string error;
        EXPECT_FALSE(writePng((scratchDir() / "never.png").string(), size.first, size.second, pixel, &error));
        EXPECT_NE(error.find("never.png"), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(scratchDir() / "never.png"));
}

TEST(PngWriter, WritesTheFileAndReportsUnwritablePaths) {
    std::uint8_t pixel[4] = {10, 20, 30, 255};
    auto path = scratchDir() / "one.png";
    std::string error;
    ASSERT_TRUE(writePng(path.string(), 1, 1, pixel, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    // The empty braces stand for the end-of-stream iterator, so the whole file is read.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    int w = 0, h = 0;
    EXPECT_EQ(decode(bytes, w, h), std::vector<std::uint8_t>(pixel, pixel + 4));
    // No partial file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));

    // Clearing the text ensures that the message checked below comes from the second write.
    error.clear();
    // The folder "missing" does not exist, and the writer must report that rather than create it.
    EXPECT_FALSE(writePng((scratchDir() / "missing" / "x.png").string(), 1, 1, pixel, &error));
    EXPECT_NE(error.find("cannot write \""), std::string::npos) << error;
    std::filesystem::remove_all(scratchDir());
}
