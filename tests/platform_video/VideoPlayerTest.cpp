#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>
#include <fstream>

#include <unistd.h>

#include "platform/video/VideoPlayer.h"
#include "platform/video/WebmFile.h"

namespace {

namespace fs = std::filesystem;
using platform::video::VideoPlayer;

// The generated warm-up video: 64 × 64, 8 frames at 24 fps of vertical bars 8 px wide, dark
// and light, that move 4 px to the left each frame.
const fs::path VIDEO = fs::path(TUNEVALE_BINARY_DIR) / "assets/videos/daWeirdVid/dontDelete.webm";

int brightness(uint32_t argb) { return int((argb >> 16) & 0xFF) + int((argb >> 8) & 0xFF) + int(argb & 0xFF); }

struct VideoFixture : ::testing::Test {
    void SetUp() override {
        if (!fs::exists(VIDEO)) GTEST_SKIP() << "no generated video in " << VIDEO.parent_path().string();
    }
};

TEST_F(VideoFixture, ReadsTheTrackOfTheFile) {
    std::string error;
    auto track = platform::video::readWebm(VIDEO.string(), error);
    ASSERT_TRUE(track) << error;
    EXPECT_EQ(track->width, 64);
    EXPECT_EQ(track->height, 64);
    ASSERT_EQ(track->frames.size(), 8u);
    EXPECT_TRUE(track->frames[0].keyFrame);
    for (size_t i = 0; i < track->frames.size(); ++i) EXPECT_NEAR(track->frames[i].timeMs, 1000.0 * int(i) / 24, 1) << i;
    EXPECT_NEAR(track->durationMs, 8000.0 / 24, 0.01);
}

TEST_F(VideoFixture, ShowsTheDecodedFrameDueAtTheClock) {
    auto player = rt::make<VideoPlayer>();
    ASSERT_TRUE(player->open(VIDEO.string())) << player->error();
    auto bitmap = player->bitmapData();
    ASSERT_EQ(bitmap->get_width(), 64);
    // Frame 0: x 0..7 dark, 8..15 light.
    EXPECT_LT(brightness(bitmap->getPixel32(3, 30)) + 200, brightness(bitmap->getPixel32(11, 30)));

    // Stopped: the clock does not move.
    player->advance(1);
    EXPECT_EQ(player->timeMs(), 0);

    // Frame 2 has moved the bars by 8 px: the two columns change places.
    player->play();
    uint64_t before = bitmap->version();
    player->advance(2.2 / 24);
    EXPECT_NE(bitmap->version(), before);
    EXPECT_EQ(player->bitmapData(), bitmap);
    EXPECT_GT(brightness(bitmap->getPixel32(3, 30)), brightness(bitmap->getPixel32(11, 30)) + 200);

    player->pause();
    player->advance(1);
    EXPECT_NEAR(player->timeMs(), 2200.0 / 24, 1e-9);
    EXPECT_FALSE(player->ended());

    player->resume();
    player->advance(1);
    EXPECT_TRUE(player->ended());
    EXPECT_FALSE(player->playing());

    player->restart();
    EXPECT_TRUE(player->playing());
    EXPECT_FALSE(player->ended());
    EXPECT_LT(brightness(bitmap->getPixel32(3, 30)) + 200, brightness(bitmap->getPixel32(11, 30)));
}

// The generated video with its track's picture width written as `width` in four bytes: the
// width element grows by three bytes, and so do the sizes of the elements around it (each
// written in eight bytes by our writer).
std::vector<uint8_t> withPictureWidth(std::vector<uint8_t> bytes, uint32_t width) {
    const uint8_t pixelWidth[] = {0xB0, 0x01, 0, 0, 0, 0, 0, 0, 0x01};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(pixelWidth), std::end(pixelWidth));
    if (at == bytes.end()) return {};
    size_t where = size_t(at - bytes.begin());
    const std::vector<std::vector<uint8_t>> around = {{0x18, 0x53, 0x80, 0x67, 0x01}, {0x16, 0x54, 0xAE, 0x6B, 0x01}, {0xAE, 0x01}, {0xE0, 0x01}};
    for (auto& id : around) {
        auto found = std::find_end(bytes.begin(), bytes.begin() + std::ptrdiff_t(where), id.begin(), id.end());
        if (found == bytes.begin() + std::ptrdiff_t(where)) return {};
        size_t size = size_t(found - bytes.begin()) + id.size();
        uint64_t value = 0;
        for (int i = 0; i < 7; ++i) value = value << 8 | bytes[size + size_t(i)];
        value += 3;
        for (int i = 6; i >= 0; --i, value >>= 8) bytes[size + size_t(i)] = uint8_t(value);
    }
    bytes[where + 8] = 0x04;
    const uint8_t body[] = {uint8_t(width >> 24), uint8_t(width >> 16), uint8_t(width >> 8), uint8_t(width)};
    bytes.erase(bytes.begin() + std::ptrdiff_t(where) + 9);
    bytes.insert(bytes.begin() + std::ptrdiff_t(where) + 9, std::begin(body), std::end(body));
    return bytes;
}

// A track whose picture size no VP8 stream can have is refused, not given a picture of
// gigabytes; the largest VP8 size still reads.
TEST_F(VideoFixture, RefusesATrackOfAnImpossiblePictureSize) {
    std::ifstream in(VIDEO, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto largest = platform::video::readWebmBytes(withPictureWidth(bytes, 16383), "largest", error);
    ASSERT_TRUE(largest) << error;
    EXPECT_EQ(largest->width, 16383);
    EXPECT_EQ(largest->frames.size(), 8u);
    for (uint32_t width : {16384u, 0x10000000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(platform::video::readWebmBytes(withPictureWidth(bytes, width), "huge", error)) << width;
        EXPECT_NE(error.find("no VP8 video track"), std::string::npos) << error;
    }
}

TEST(VideoPlayer, UnreadableFilesLeaveAnEmptyEndedPlayer) {
    const fs::path scratch = fs::temp_directory_path() / ("video-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::ofstream(scratch / "text.webm") << "not a video";
    struct Case {
        fs::path path;
        const char* says;
    };
    for (const Case& c : {Case{scratch / "missing.webm", "no such file"}, Case{scratch / "text.webm", "not a complete WebM file"}}) {
        auto player = rt::make<VideoPlayer>();
        EXPECT_FALSE(player->open(c.path.string())) << c.path;
        EXPECT_NE(player->error().find(c.says), std::string::npos) << player->error();
        EXPECT_NE(player->error().find(c.path.string()), std::string::npos) << player->error();
        EXPECT_EQ(player->width(), 0);
        EXPECT_TRUE(player->ended());
        player->play();
        player->advance(1);
        EXPECT_FALSE(player->playing());
    }
    fs::remove_all(scratch);
}

}  // namespace
