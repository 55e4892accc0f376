// The save dialog seam and the documents folder: how the desktop helpers are started, what a
// chooser's answer tells the listeners, and where documents are looked for.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/system/FileDialog.h"
#include "platform/system/System.h"
#include "tests/support/Failures.h"

namespace fs = std::filesystem;
using platform::system::FileDialog;
using platform::system::FileDialogType;
using platform::system::System;

namespace {

// Each entry of the list is one argument, so the title with its semicolon and spaces must come
// through whole and not be split up. Empty fields of the request add no option, except that
// kdialog gets "." for a missing start folder. Choosing a folder also drops the filter, as folders
// have no extension to match.
TEST(FileDialog, HelpersGetAFixedArgumentListForTheRequest) {
    struct Case {
        const char* program;
        FileDialog::Request request;
        // The program's own name comes first, as in an argv array.
        std::vector<std::string> arguments;
    };
    // "/" stands in for a folder that exists: zenity is told to open it, not to name a file "/".
    const Case cases[] = {
        {"zenity",
         {FileDialogType::SAVE, "*.png", "/", ""},
         {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--filename=/", "--file-filter=*.png"}},
        {"zenity", {FileDialogType::OPEN, "", "", "Pick; rm -rf ~"}, {"zenity", "--file-selection", "--title=Pick; rm -rf ~"}},
        {"kdialog",
         {FileDialogType::SAVE, "*.png", "/home/x/Documents", "Save"},
         {"kdialog", "--getsavefilename", "/home/x/Documents", "*.png", "--title", "Save"}},
        {"kdialog", {FileDialogType::OPEN_DIRECTORY, "*.png", "", ""}, {"kdialog", "--getexistingdirectory", "."}},
    };
    for (const auto& c : cases) EXPECT_EQ(FileDialog::commandLine(c.program, c.request), c.arguments) << c.program;
}

TEST(FileDialog, AHelperAnswersWithTheFirstLineItPrintsOrNothingWhenItFails) {
    // The line break that echo adds is not part of the answer, while the space inside the path is.
    EXPECT_EQ(FileDialog::runHelper({"echo", "/tmp/a b.png"}), std::optional<std::string>("/tmp/a b.png"));
    EXPECT_EQ(FileDialog::runHelper({"false"}), std::nullopt) << "a cancelled dialog ends with status 1";
    EXPECT_EQ(FileDialog::runHelper({"true"}), std::nullopt) << "no path printed";
    std::string failure = testsupport::failureOf([] { FileDialog::runHelper({"no-such-dialog-helper"}); });
    // rfind with position 0 tests for a prefix. The rest of the message is left open because it
    // may differ between systems.
    EXPECT_EQ(failure.rfind("cannot start no-such-dialog-helper: ", 0), 0u) << failure;
}

TEST(FileDialog, BrowseTellsTheListenersWhatTheChooserAnswered) {
    struct Case {
        std::optional<std::string> answer;
        int selects, cancels;
    };
    for (const auto& c : {Case{std::string("/tmp/x.png"), 1, 0}, Case{std::nullopt, 0, 1}}) {
        // The chooser takes the place of a real dialog and answers at once, so the counts can be
        // checked as soon as browse() returns. It is set anew for each case because it refers to
        // that case's answer.
        FileDialog::setChooser([&](const FileDialog::Request& request) {
            EXPECT_EQ(request.type, FileDialogType::SAVE);
            EXPECT_EQ(request.defaultPath, "/home");
            return c.answer;
        });
        auto dialog = rt::make<FileDialog>();
        int selects = 0, cancels = 0;
        std::string selected;
        dialog->onSelect.add([&](const std::string& path) {
            ++selects;
            selected = path;
        });
        dialog->onCancel.add([&] { ++cancels; });
        // True comes back for a cancelled dialog too: it says that a dialog was shown, not that a
        // path was picked.
        EXPECT_TRUE(dialog->browse(FileDialogType::SAVE, "*.png", "/home"));
        EXPECT_EQ(selects, c.selects);
        EXPECT_EQ(cancels, c.cancels);
        if (c.answer) {
            EXPECT_EQ(selected, *c.answer);
        }
    }
    // The chooser is shared by all dialogs, and the one set above refers to variables of the loop
    // that no longer exist.
    FileDialog::setChooser(nullptr);
}

TEST(FileDialog, WithoutADesktopSessionBrowseFailsWithAText) {
    // The values are copied into strings before the variables are removed, since the pointer from
    // getenv need not stay valid after that.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    auto dialog = rt::make<FileDialog>();
    // No chooser is set here, so browse() depends on the session itself and must throw, not report
    // a cancel.
    EXPECT_THROW(dialog->browse(FileDialogType::SAVE), rt::TextFailure);
    // The variables are put back so that tests run later in this process still find the session.
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

TEST(SystemDirectories, DocumentsAreTheXdgFolderElseDocumentsElseHome) {
    // The process id keeps test runs at the same time apart, and the folder is removed first in
    // case an old run left one of that name.
    fs::path home = fs::temp_directory_path() / ("documents-test-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    // Opening the stream empties the file, so each call replaces the former text and does not add
    // to it.
    auto write = [&](const std::string& text) { std::ofstream(home / ".config" / "user-dirs.dirs") << text; };
    const std::string h = home.string();

    EXPECT_EQ(System::documentsDirectoryFor(h, ""), h) << "nothing there: the home folder";
    fs::create_directories(home / "Documents");
    EXPECT_EQ(System::documentsDirectoryFor(h, ""), h + "/Documents");
    fs::create_directories(home / "Papiers");
    // $HOME stands for the home folder passed in, not the one in the environment. The comment and
    // the desktop entry above the documents entry have to be passed over.
    write("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n");
    EXPECT_EQ(System::documentsDirectoryFor(h, ""), h + "/Papiers");
    write("XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n");
    EXPECT_EQ(System::documentsDirectoryFor(h, ""), h + "/Documents") << "a named folder that does not exist";
    // Another configuration folder is read instead of ~/.config.
    fs::create_directories(home / "conf");
    // This entry is an absolute path without $HOME. The file in .config still names the missing
    // folder, so getting Papiers shows that the other file was read.
    std::ofstream(home / "conf" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << h << "/Papiers\"\n";
    EXPECT_EQ(System::documentsDirectoryFor(h, h + "/conf"), h + "/Papiers");
    // A pipe or a folder in the file's place is not read (a pipe would never answer).
    fs::remove(home / ".config" / "user-dirs.dirs");
    // Opening a pipe for reading waits for a writer, so a reader that does not look at the file
    // type first would hang the test here.
    ASSERT_EQ(::mkfifo((home / ".config" / "user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(System::documentsDirectoryFor(h, ""), h + "/Documents");
    fs::remove(home / "conf" / "user-dirs.dirs");
    fs::create_directories(home / "conf" / "user-dirs.dirs");
    EXPECT_EQ(System::documentsDirectoryFor(h, h + "/conf"), h + "/Documents");
    fs::remove_all(home);
    // The one call that uses the real environment. Its answer differs between machines, so the
    // check is only that there is one.
    EXPECT_FALSE(System::documentsDirectory().empty());
}

}  // namespace
