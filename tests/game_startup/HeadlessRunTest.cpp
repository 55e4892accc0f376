#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "platform/image/ImageDecoder.h"

namespace fs = std::filesystem;

// The whole start-up, from the entry through the preloader and Main to the title, as a
// separate process on the offscreen driver.
TEST(HeadlessRun, ReachesTheTitleAndExitsCleanly) {
    fs::path binary = fs::path(TUNEVALE_BINARY_DIR) / "tunevale";
    if (!fs::exists(binary)) GTEST_SKIP() << "build the tunevale target first";
    fs::path work = fs::temp_directory_path() / ("headless-run-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::path shot = work / "title.png";
    std::string command = "cd '" + work.string() + "' && '" + binary.string() + "' --headless --frames 240 --fixed-step --save-dir '" +
                          (work / "save").string() + "' --screenshot '" + shot.string() + "' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(fs::exists(shot));
    auto image = platform::image::decodeImageFile(shot.string());
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    // The game's name in white on black across the middle row band; the corners stay black
    // but the top-left one, where the engine's cursor shows at the headless pointer (0, 0).
    EXPECT_EQ(image.argb[1279] & 0xFFFFFF, 0u);
    EXPECT_EQ(image.argb[1280 * 720 - 1] & 0xFFFFFF, 0u);
    EXPECT_EQ(image.argb[1280 * 719] & 0xFFFFFF, 0u);
    EXPECT_NE(image.argb[1280 * 8 + 4] & 0xFFFFFF, 0u) << "the cursor's body";
    bool lettering = false;
    for (int y = 330; y < 390 && !lettering; ++y)
        for (int x = 280; x < 1000 && !lettering; ++x) lettering = (image.argb[y * 1280 + x] & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(lettering);
    fs::remove_all(work);
}
