/*
 * Checks how a text script of timed key and window actions is parsed, refused, loaded and played.
 * The parser tests pass text straight in and compare either the ordered list of actions or the
 * exact failure message. The loading tests use real paths, since the kind of file matters there.
 * The last test writes a script to the temporary folder and names it in the run options of a
 * headless application, so that parsing, frame counting and event dispatch are exercised together.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "platform/app/InputScript.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Failure.h"

using platform::app::InputScript;
using platform::app::ScriptedAction;

TEST(InputScript, ReadsTimedActionsInFrameThenFileOrder) {
    // The frames stand out of order, and the whole-line comment, the blank line and the trailing
    // comment yield no action.
    auto script = InputScript::parse(
        "# warm-up\n"
        "3 down LEFT\n"
        "\n"
        "1 press ENTER   # confirm\n"
        "3 up LEFT\n"
        "5 deactivate\n"
        "6 resize 800 600\n"
        "7 mousedown 10 -4\n",
        "inline");
    std::vector<std::string> seen;
    // The kind is printed as its enumerator's number, so reordering that enumeration changes the
    // expected text. An action without a key prints an empty name, which leaves two spaces in a
    // row.
    for (auto& a : script.actions())
        seen.push_back(std::to_string(a.frame) + " " + std::to_string(static_cast<int>(a.kind)) + " " + a.key.name + " " +
                       std::to_string(a.a) + " " + std::to_string(a.b));
    // A press becomes two actions, down on its own frame and up on the next: "1 press ENTER" gives
    // "1 0 ENTER" and "2 1 ENTER". The two actions of frame 3 keep their order in the file.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 0 ENTER 0 0", "2 1 ENTER 0 0", "3 0 LEFT 0 0", "3 1 LEFT 0 0", "5 2  0 0", "6 4  800 600",
                                              "7 6  10 -4"}));
    EXPECT_EQ(script.actionsAt(3).size(), 2u);
    EXPECT_TRUE(script.actionsAt(4).empty());
}

TEST(InputScript, NamesTheLineItCannotRead) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Lines count from 1, and a good first line does not hide a bad second one. Key names are case
    // sensitive, so "left" is unknown while "LEFT" is read.
    const Case cases[] = {
        {"1 down LEFT\nx down LEFT", "input script \"s\": line 2: \"x\" is not a frame number from 1"},
        {"0 down LEFT", "input script \"s\": line 1: \"0\" is not a frame number from 1"},
        {"4", "input script \"s\": line 1: an action must follow the frame number"},
        {"4 down left", "input script \"s\": line 1: unknown key name \"left\""},
        {"4 down", "input script \"s\": line 1: \"down\" takes 1 argument"},
        {"4 jump", "input script \"s\": line 1: unknown action \"jump\""},
        {"4 resize 0 10", "input script \"s\": line 1: a size is two whole numbers from 1 to 16384"},
    };
    for (auto& c : cases) {
        try {
            InputScript::parse(c.text, "s");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const rt::Failure& f) {
            EXPECT_EQ(f.message(), c.message);
        }
    }
    try {
        InputScript::load("/nonexistent/keys.txt");
        ADD_FAILURE();
    } catch (const rt::Failure& f) {
        // Searching backwards from position 0 can match only at the very start, so this compares
        // the prefix and leaves the system's own reason open.
        EXPECT_EQ(f.message().rfind("cannot read input script \"/nonexistent/keys.txt\": ", 0), 0u) << f.message();
    }
}

TEST(InputScript, OnlyPlainFilesAreReadAsScripts) {
    char pattern[] = "/tmp/tunevale-input-XXXXXX";
    // The X's are replaced inside the array itself, so it has to be writable and the path is taken
    // from it only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path root = pattern;
    ASSERT_EQ(mkfifo((root / "keys.fifo").c_str(), 0600), 0);  // no writer: a blocking read would hang
    struct Case {
        std::string path, reason;
    };
    // The device never reaches an end, so a loader that read it whole would not return.
    for (auto& c : {Case{(root / "keys.fifo").string(), "not a regular file (a pipe)"}, Case{"/dev/zero", "not a regular file (a device)"},
                    Case{root.string(), "not a regular file (a folder)"}}) {
        try {
            InputScript::load(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const rt::Failure& f) {
            EXPECT_EQ(f.message(), "cannot read input script \"" + c.path + "\": " + c.reason);
        }
    }
    std::filesystem::remove_all(root);
}

TEST(InputScript, DrivesTheStageJustBeforeEachFramesEnterFrame) {
    auto path = std::filesystem::temp_directory_path() / ("platform_app_keys_" + std::to_string(getpid()) + ".txt");
    std::ofstream(path) << "2 down SHIFT\n2 press A\n4 up SHIFT\n4 deactivate\n";
    platform::app::RunOptions options;
    options.inputScript = path.string();
    HeadlessRun run(options);
    std::vector<std::string> log;
    int frame = 0;
    // Script actions come before the frame's enterFrame, when this counter still holds the
    // previous frame; the log therefore adds 1. Were they delivered after it, the first entry
    // would read 3 instead of 2.
    run.stage->addEventListener("enterFrame", platform::events::EventListener([&](const auto&) { ++frame; }));
    for (auto type : {"keyDown", "keyUp"})
        run.stage->addEventListener(type, platform::events::EventListener([&](const rt::Ref<platform::events::Event>& e) {
                                        auto k = rt::cast<platform::events::KeyboardEvent>(e);
                                        log.push_back(std::to_string(frame + 1) + " " + e->type + " " + std::to_string(k->keyCode) + "/" +
                                                      std::to_string(k->charCode));
                                    }));
    run.stage->addEventListener(
        "deactivate", platform::events::EventListener([&](const auto&) { log.push_back(std::to_string(frame + 1) + " deactivate"); }));
    run.frames(5);
    std::filesystem::remove(path);
    // The A key goes down and up while Shift is held, so both its events carry 65, the capital.
    // Its release falls on frame 3, before Shift is let go on frame 4.
    EXPECT_EQ(log, (std::vector<std::string>{"2 keyDown 16/0", "2 keyDown 65/65", "3 keyUp 65/65", "4 keyUp 16/0", "4 deactivate"}));
}
