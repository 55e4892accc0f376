// The save dialog's file reference: the dialog is shown on a worker thread, and each save ends
// in exactly one event, heard on the thread that drains the main queue.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/MainQueue.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/net/FileReference.h"
#include "platform/system/FileDialog.h"
#include "tests/support/Failures.h"

namespace fs = std::filesystem;
using platform::net::FileReference;
using platform::system::FileDialog;

namespace {

// What the listeners heard. The first two lists grow together, so threads[i] is the thread on
// which events[i] arrived; error stays empty unless an IOErrorEvent came.
struct Heard {
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    std::string error;
};

// The listeners keep a reference to heard, so it has to live until the last event has been
// delivered.
void listen(FileReference& file, Heard& heard) {
    for (const char* type : {"complete", "cancel", "ioError"})
        file.addEventListener(type, platform::events::EventListener([&heard](const rt::Ref<platform::events::Event>& event) {
                                  heard.events.push_back(event->type);
                                  heard.threads.push_back(std::this_thread::get_id());
                                  // The cast gives null for "complete" and "cancel", which carry
                                  // no error text.
                                  if (auto io = rt::cast<platform::events::IOErrorEvent>(event)) heard.error = io->text;
                              }));
}

// Drains the main queue until the save has answered (or two seconds passed).
void answer(FileReference& file) {
    // The limit of 2000 rounds with a millisecond's sleep keeps a save that never answers from
    // hanging the test.
    for (int i = 0; i < 2000 && file.saving(); ++i) {
        platform::app::MainQueue::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The save may finish between the last drain and the check of saving(), so one more drain
    // delivers an event queued in that gap.
    platform::app::MainQueue::drain();
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FileReferenceTest : ::testing::Test {
    // The process id keeps test programs that run side by side out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("file-reference-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        // The choosers capture local variables of a test by reference, so none may stay installed
        // for the next test.
        FileDialog::setChooser(nullptr);
        fs::remove_all(folder);
    }
};

}  // namespace

TEST_F(FileReferenceTest, EachSaveEndsInOneEventOnTheMainThreadAfterTheDialogRanOnAWorker) {
    const fs::path target = folder / "chart.json";
    // "no folder" is never created, so opening this file for writing fails.
    const fs::path missing = folder / "no folder" / "chart.json";
    struct Case {
        const char* how;
        std::optional<std::string> chosen;
        const char* event;
        bool written;
    };
    // The three cases are the three ways a save can end: a file was chosen, the dialog was
    // dismissed, or the chosen file could not be written.
    for (const Case& c : {Case{"chosen", target.string(), "complete", true}, Case{"dismissed", std::nullopt, "cancel", false},
                          Case{"unwritable", missing.string(), "ioError", false}}) {
        // Removes what an earlier case wrote, so the check for the file speaks for this case only.
        // Removing a missing file is no error.
        fs::remove(target);
        std::thread::id dialogThread;
        FileDialog::Request seen;
        // This runs on the worker; what it stores is looked at only after answer() has returned.
        FileDialog::setChooser([&](const FileDialog::Request& request) {
            dialogThread = std::this_thread::get_id();
            seen = request;
            return c.chosen;
        });
        auto file = rt::make<FileReference>();
        Heard heard;
        listen(*file, heard);
        // The suggested name holds quotes, a semicolon and spaces. It must reach the dialog
        // unchanged and not be read as a command.
        file->save("{\"song\":{}}", "a\";rm -rf x;\".json");
        EXPECT_TRUE(heard.events.empty()) << c.how << ": nothing is heard before the main queue runs";
        answer(*file);
        // Fatal, because the next line takes the first thread entry, which exists only if an event
        // was heard.
        ASSERT_EQ(heard.events, std::vector<std::string>{c.event}) << c.how;
        EXPECT_EQ(heard.threads[0], std::this_thread::get_id()) << c.how;
        EXPECT_NE(dialogThread, std::this_thread::get_id()) << c.how << ": the dialog ran on a worker";
        EXPECT_EQ(seen.type, platform::system::FileDialogType::SAVE);
        EXPECT_EQ(fs::path(seen.defaultPath).filename().string(), "a\";rm -rf x;\".json")
            << "the name as it is, for the dialog's argument list";
        EXPECT_EQ(fs::exists(target), c.written) << c.how;
        if (c.written) {
            EXPECT_EQ(readAll(target), "{\"song\":{}}") << "the exact text";
            // After a save, name is the last part of the chosen path and not the suggested one.
            EXPECT_EQ(file->name, "chart.json");
        }
        if (std::string(c.event) == "ioError") {
            EXPECT_NE(heard.error.find("no folder"), std::string::npos) << heard.error;
        }
        EXPECT_FALSE(fs::exists(missing));
    }
}

TEST_F(FileReferenceTest, ASecondSaveWhileOneIsOpenFailsAndTheFirstStillAnswers) {
    // Set by the test's thread and polled by the worker, hence atomic. It holds the first dialog
    // open while the second save is tried.
    std::atomic<bool> release{false};
    FileDialog::setChooser([&](const FileDialog::Request&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::optional<std::string>((folder / "one.json").string());
    });
    auto file = rt::make<FileReference>();
    Heard heard;
    listen(*file, heard);
    file->save("one", "one.json");
    // The refusal is thrown at the caller and is not sent as an event, so the first save still has
    // exactly one answer.
    EXPECT_EQ(testsupport::failureOf([&] { file->save("two", "two.json"); }), "a save dialog is already open");
    // The worker must be let go before waiting, or answer() would use up its whole time limit.
    release = true;
    answer(*file);
    EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
    EXPECT_EQ(readAll(folder / "one.json"), "one");
    // The chooser is still installed and release is still true, so this dialog answers at once.
    file->save("again", "one.json");
    answer(*file);
    EXPECT_EQ(heard.events.size(), 2u) << "once answered, the reference saves again";
    EXPECT_EQ(readAll(folder / "one.json"), "again");
}
