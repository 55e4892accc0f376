/*
 * Checks the platform's global services, the reporting of fatal errors, the built game program,
 * the preloader and full screen mode. The opener, the clock, the run options and the DISPLAY
 * variable belong to the whole process, so a test that changes one puts it back before it ends.
 * The game is run as a child process and judged by its exit status, its error output and the
 * picture it writes. The display tests use a headless application and record the order of events.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "platform/app/FatalError.h"
#include "platform/display/Preloader.h"
#include "platform/display/Sprite.h"
#include "runtime/Failure.h"

using platform::Lib;
using platform::events::Event;
using platform::events::EventListener;

TEST(Lib, GetUrlGoesToTheInstalledOpenerWithBlankAsTheDefaultTarget) {
    std::vector<std::string> opened;
    Lib::setUrlOpener([&](const std::string& url, const std::string& target) { opened.push_back(url + " " + target); });
    // An empty target turns into "_blank", and the space in the address reaches the opener
    // unencoded.
    Lib::getURL("https://example.org/a b", "");
    Lib::getURL("http://x", "_self");
    // The opener refers to the local vector, so it must not stay installed once the test returns.
    Lib::setUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a b _blank", "http://x _self"}));
}

TEST(Lib, TheDefaultOpenerStartsAProgramWithoutAShell) {
    // The address reaches the program as one argument, shell characters and all.
    auto marker = std::filesystem::temp_directory_path() / ("platform_app_url_" + std::to_string(getpid()));
    std::string error;
    // A shell would cut the argument at the semicolon and create the file without the suffix. Only
    // an argument passed on whole creates a file whose name ends in ";echo".
    ASSERT_TRUE(Lib::spawnDetached("touch", marker.string() + ";echo", &error)) << error;
    // The program runs detached and nothing can be waited on, so the file is polled for, up to 200
    // times 10 ms or about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker.string() + ";echo"); ++i) usleep(10000);
    EXPECT_TRUE(std::filesystem::exists(marker.string() + ";echo"));
    std::filesystem::remove(marker.string() + ";echo");
    // A program that cannot be found must be reported to the caller, although it would run in
    // another process.
    EXPECT_FALSE(Lib::spawnDetached("no-such-program-anywhere", "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Lib, ClockCountsWholeMillisecondsFromWhenItWasInstalled) {
    // The clock starts at 5000, yet the timer reads 0, because it counts from the value at
    // installation. Advancing by 16.9 gives 16: the fraction is cut off, not rounded.
    auto clock = std::make_shared<platform::app::ManualClock>(5000);
    Lib::setClock(clock);
    EXPECT_EQ(Lib::getTimer(), 0);
    clock->advance(16.9);
    EXPECT_EQ(Lib::getTimer(), 16);
    // The clock is shared by the whole process, and later tests would otherwise read this stopped
    // one.
    Lib::setClock(nullptr);
}

TEST(FatalError, TextOfAFailureIsItsMessageOrNull) {
    struct Case {
        std::exception_ptr failure;
        std::string text;
    };
    // A failure can carry any dynamic value, so 42 becomes "42" and null becomes "null". A thrown
    // object that is neither a failure nor a standard exception, such as the integer 7, has no
    // message and also gives "null".
    const Case cases[] = {
        {std::make_exception_ptr(rt::TextFailure("boom")), "boom"},
        {std::make_exception_ptr(rt::Failure(rt::Dynamic())), "null"},
        {std::make_exception_ptr(rt::Failure(rt::Dynamic(42))), "42"},
        {std::make_exception_ptr(std::runtime_error("plain")), "plain"},
        {std::make_exception_ptr(7), "null"},
    };
    for (auto& c : cases) EXPECT_EQ(platform::app::FatalError::textOf(c.failure), c.text);
}

TEST(FatalError, AHeadlessRunPrintsTheErrorInsteadOfShowingABox) {
    const char* display = std::getenv("DISPLAY");
    // The text is copied because changing the variable may invalidate the pointer that getenv
    // returned.
    std::string savedDisplay = display ? display : "";
    setenv("DISPLAY", ":99", 1);  // as if there were a screen
    {
        // The run lives in an inner block so that its destructor, which resets the run options,
        // has finished before the check below.
        HeadlessRun run;
        EXPECT_FALSE(platform::app::FatalError::canShowMessageBox());
        testing::internal::CaptureStderr();
        platform::app::FatalError::report("it broke");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: it broke\n");
    }
    // The application is gone by the time its failure reaches the program entry.
    platform::system::System::runOptions().headless = true;
    // With no application left, the headless option alone has to rule out a box, even though
    // DISPLAY is still set.
    EXPECT_FALSE(platform::app::FatalError::canShowMessageBox());
    platform::system::System::runOptions() = {};
    // The old pointer serves only to tell whether the variable was set at all. If it was not, it
    // is removed again, since an empty value is not the same as none.
    if (display)
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

namespace {

// Runs the game binary and returns its exit status and standard error.
std::pair<int, std::string> runGame(const std::string& arguments) {
    // The order of the redirections matters: standard error is joined to the pipe first, and only
    // then is standard output discarded. The other way round, both would be discarded.
    std::string command = std::string(TUNEVALE_BINARY_DIR) + "/tunevale " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    // The output is read to its end before closing, so the child cannot block on a full pipe while
    // its exit is awaited.
    int status = pipe ? pclose(pipe) : -1;
    // A child ended by a signal, or a pipe that never opened, gives -1, which no normal exit
    // status from 0 to 255 can equal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

TEST(GameProcess, AnUncaughtFailureInAHeadlessRunPrintsErrorAndExitsWithMinusOne) {
    // The program is a separate build target, so its absence skips the test instead of failing it.
    if (!std::filesystem::exists(std::string(TUNEVALE_BINARY_DIR) + "/tunevale")) GTEST_SKIP() << "tunevale not built";
    auto [code, output] = runGame("--headless --frames 5 --fail-test");
    EXPECT_EQ(code, 255);  // -1 as an exit status
    EXPECT_NE(output.find("Error: failure requested by --fail-test"), std::string::npos) << output;
}

TEST(GameProcess, AHeadlessFixedStepRunWritesTheLastFrameAsPng) {
    if (!std::filesystem::exists(std::string(TUNEVALE_BINARY_DIR) + "/tunevale")) GTEST_SKIP() << "tunevale not built";
    auto shot = std::filesystem::temp_directory_path() / ("platform_app_game_" + std::to_string(getpid()) + ".png");
    auto [code, output] = runGame("--headless --frames 12 --fixed-step --screenshot " + shot.string());
    EXPECT_EQ(code, 0) << output;
    FILE* file = std::fopen(shot.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type. The width therefore sits at byte 16 and the height at byte 20, and 24 bytes hold both.
    unsigned char header[24] = {};
    EXPECT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
    std::fclose(file);
    std::filesystem::remove(shot);
    // PNG stores numbers with the high byte first: the bytes 0, 0, 5, 0 give 5 * 256 = 1280.
    auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    EXPECT_EQ(be32(16), 1280);
    EXPECT_EQ(be32(20), 720);
    // A bad command line ends like any other fatal failure, with -1 seen as 255.
    auto [badCode, badOutput] = runGame("--headless --frames nine");
    EXPECT_EQ(badCode, 255);
    EXPECT_NE(badOutput.find("Error: command line: --frames"), std::string::npos) << badOutput;
}

// Multisampled contexts take other paths through the GL driver; a run with any sample count
// still ends with status 0 (in the sanitizer build too, where a leak report would make it 1).
TEST(GameProcess, AHeadlessRunWithAntialiasingExitsCleanly) {
    if (!std::filesystem::exists(std::string(TUNEVALE_BINARY_DIR) + "/tunevale")) GTEST_SKIP() << "tunevale not built";
    for (int samples : {2, 4, 16}) {
        auto [code, output] = runGame("--headless --frames 6 --fixed-step --antialiasing " + std::to_string(samples));
        EXPECT_EQ(code, 0) << "--antialiasing " << samples << ":\n" << output;
    }
}

// Cancelling the "complete" event puts off the preloader's own completion signal until the screen
// dispatches "unload".
TEST(DisplayPreloader, TheScreenMayHoldCompletionUntilItUnloadsItself) {
    HeadlessRun run;
    auto screen = rt::make<platform::display::Sprite>();
    std::vector<std::string> log;
    screen->addEventListener("progress", EventListener([&](const auto&) { log.push_back("progress"); }));
    screen->addEventListener("complete", EventListener([&](const rt::Ref<Event>& e) {
                                 log.push_back("complete");
                                 e->preventDefault();  // the screen keeps showing
                             }));
    auto preloader = rt::make<platform::display::Preloader>(screen);
    preloader->onComplete.add([&] { log.push_back("done"); });
    // Constructing the preloader is enough to put its screen on the current root.
    EXPECT_EQ(screen->parent(), Lib::current().get());
    preloader->update(1, 2);
    preloader->start();
    // "done" is missing here because the listener prevented the event's default action.
    EXPECT_EQ(log, (std::vector<std::string>{"progress", "complete"}));
    screen->dispatchEvent(rt::make<Event>("unload"));
    EXPECT_EQ(log, (std::vector<std::string>{"progress", "complete", "done"}));
    EXPECT_EQ(screen->parent(), nullptr);

    // Without a screen nothing can hold completion back, so starting signals it at once.
    auto bare = rt::make<platform::display::Preloader>();
    int done = 0;
    bare->onComplete.add([&] { ++done; });
    bare->start();
    EXPECT_EQ(done, 1);
}

TEST(HeadlessWindow, FullScreenRequestsFromTheStageReachTheWindow) {
    HeadlessRun run;
    int events = 0;
    run.stage->addEventListener("fullScreen", EventListener([&](const auto&) { ++events; }));
    run.stage->set_displayState(platform::display::StageDisplayState::FULL_SCREEN);
    EXPECT_TRUE(run.window->get_fullscreen());
    EXPECT_EQ(run.stage->get_displayState(), platform::display::StageDisplayState::FULL_SCREEN);
    run.stage->set_displayState(platform::display::StageDisplayState::NORMAL);
    EXPECT_FALSE(run.window->get_fullscreen());
    // One event for entering full screen and one for leaving it.
    EXPECT_EQ(events, 2);
}
