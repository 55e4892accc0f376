#include <gtest/gtest.h>

#include <filesystem>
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
