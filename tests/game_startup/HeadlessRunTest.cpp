#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/image/ImageDecoder.h"

namespace fs = std::filesystem;

namespace {

// An empty folder of this run's own below the temporary folder.
fs::path freshFolder(const std::string& name) {
    fs::path work = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    return work;
}

}  // namespace

// The whole start-up, from the entry through the preloader and Main to the title, as a
// separate process on the offscreen driver.
TEST(HeadlessRun, ReachesTheTitleAndExitsCleanly) {
    fs::path binary = fs::path(TUNEVALE_BINARY_DIR) / "tunevale";
    if (!fs::exists(binary)) GTEST_SKIP() << "build the tunevale target first";
    fs::path work = freshFolder("headless-run");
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

// A run that asks for a window where there is no display goes on headless, and says so once,
// with how to end it; a run that asks to be headless says nothing of it.
TEST(HeadlessRun, WithoutADisplayTheGameSaysItRunsHeadlessAndHowToEndIt) {
    fs::path binary = fs::path(TUNEVALE_BINARY_DIR) / "tunevale";
    if (!fs::exists(binary)) GTEST_SKIP() << "build the tunevale target first";
    fs::path work = freshFolder("no-display-run");
    auto run = [&](const std::string& switches) {
        std::string command = "cd '" + work.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + binary.string() +
                              "' --frames 30 --fixed-step --null-sound --width 320 --height 180 --save-dir save " + switches +
                              " 2>/dev/null";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
        int status = pipe ? pclose(pipe) : -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << switches << ":\n" << out;
        return out;
    };
    const std::string notice =
        "No display (DISPLAY and WAYLAND_DISPLAY are unset): running headless, with no window, until stopped "
        "(Ctrl+C; --frames N stops after N frames)";
    std::string asked = run("");
    size_t at = asked.find(notice);
    EXPECT_NE(at, std::string::npos) << asked;
    EXPECT_EQ(asked.find(notice, at + 1), std::string::npos) << "said once";
    EXPECT_EQ(run("--headless").find("running headless"), std::string::npos);
    fs::remove_all(work);
}
