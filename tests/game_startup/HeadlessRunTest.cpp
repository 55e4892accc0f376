#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>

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
    // Run outside the game folder, the pre-cache screen finds nothing to load and the title
    // follows; after its one-second wait the intro's white cover fills the frame, and the
    // title hides the cursor (which showed at the headless pointer, (0, 0)).
    for (int at : {0, 1280 * 8 + 4, 1279, 1280 * 720 - 1, 1280 * 719, 1280 * 360 + 640})
        EXPECT_EQ(image.argb[at] & 0xFFFFFF, 0xFFFFFFu) << "pixel " << at;
    EXPECT_TRUE(fs::is_directory(work / "assets" / "replays")) << "the title's set-up made the replays folder";
    fs::remove_all(work);
}
