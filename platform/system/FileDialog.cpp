/*
 * Turns a browse call into one answer from a chooser, then into one event for the listeners, all
 * on the calling thread. Unless a chooser has been set, the default one finds a helper program,
 * builds its command line, runs it as a child process and reads the path from its standard output.
 * The chooser is held once for the process, so replacing it affects every dialog object.
 */
#include "platform/system/FileDialog.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "runtime/Failure.h"

// Handed to the child unchanged, so the helper sees the same display variables that
// hasDesktopSession tests.
extern char** environ;

namespace platform::system {

namespace {

// An empty function in this slot means the default chooser is in use.
FileDialog::Chooser& chooserSlot() {
    static FileDialog::Chooser chooser;
    return chooser;
}

bool isExecutable(const std::string& path) {
    struct stat info {};
    // Folders usually carry the execute bit too, so access alone would accept a folder named like
    // the program.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && isExecutable(folder + "/" + program)) return true;
    return false;
}

bool hasDesktopSession() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

std::optional<std::string> defaultChooser(const FileDialog::Request& request) {
    // Tested before any helper starts: a helper that ran and ended with an error status would look
    // like a cancelled dialog, because runHelper answers nothing for both.
    if (!hasDesktopSession()) rt::fail("no file dialog: there is no desktop session");
    auto helper = FileDialog::findHelper();
    if (!helper) rt::fail("no file dialog: neither zenity nor kdialog is installed");
    return FileDialog::runHelper(FileDialog::commandLine(*helper, request));
}

}  // namespace

void FileDialog::setChooser(Chooser chooser) { chooserSlot() = std::move(chooser); }

FileDialog::Chooser FileDialog::chooser() {
    if (chooserSlot()) return chooserSlot();
    return defaultChooser;
}

bool FileDialog::browse(FileDialogType type, const std::string& filter, const std::string& defaultPath, const std::string& title) {
    Request request{type, filter, defaultPath, title};
    // Blocks until the user has answered. A failure thrown here leaves browse before either event
    // is dispatched.
    auto chosen = chooser()(request);
    auto keep = self<FileDialog>();  // a listener may drop the last other reference
    if (chosen)
        onSelect.dispatch(*chosen);
    else
        onCancel.dispatch();
    return true;
}

std::optional<std::string> FileDialog::findHelper() {
    // The order is the preference: with both installed, zenity is used.
    for (const char* program : {"zenity", "kdialog"})
        if (onPath(program)) return std::string(program);
    return std::nullopt;
}

std::vector<std::string> FileDialog::commandLine(const std::string& program, const Request& request) {
    bool save = request.type == FileDialogType::SAVE;
    std::vector<std::string> arguments{program};
    if (program == "kdialog") {
        switch (request.type) {
            case FileDialogType::SAVE:
                arguments.push_back("--getsavefilename");
                break;
            case FileDialogType::OPEN_DIRECTORY:
                arguments.push_back("--getexistingdirectory");
                break;
            case FileDialogType::OPEN_MULTIPLE:
                arguments.push_back("--getopenfilename");
                arguments.push_back("--multiple");
                break;
            default:
                arguments.push_back("--getopenfilename");
                break;
        }
        // The start path and the filter are positional, so "." holds the first place when no path
        // is given; otherwise the filter would be read as the start path.
        arguments.push_back(request.defaultPath.empty() ? "." : request.defaultPath);
        if (!request.filter.empty() && request.type != FileDialogType::OPEN_DIRECTORY) arguments.push_back(request.filter);
        if (!request.title.empty()) arguments.insert(arguments.end(), {"--title", request.title});
        return arguments;
    }
    // Any program name other than "kdialog" gets zenity's options. These are named, so empty
    // values can simply be left out.
    arguments.push_back("--file-selection");
    if (save) arguments.insert(arguments.end(), {"--save", "--confirm-overwrite"});
    if (request.type == FileDialogType::OPEN_DIRECTORY) arguments.push_back("--directory");
    if (request.type == FileDialogType::OPEN_MULTIPLE) arguments.push_back("--multiple");
    // A folder given as the default is opened rather than taken as a file name.
    if (!request.defaultPath.empty()) {
        std::string start = request.defaultPath;
        struct stat info {};
        // An existing folder "/home/u/saves" becomes "/home/u/saves/". A path that doesn't exist
        // fails stat and is passed on as written, which suits a new file name.
        if (::stat(start.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && start.back() != '/') start += '/';
        arguments.push_back("--filename=" + start);
    }
    if (!request.filter.empty() && request.type != FileDialogType::OPEN_DIRECTORY) arguments.push_back("--file-filter=" + request.filter);
    if (!request.title.empty()) arguments.push_back("--title=" + request.title);
    return arguments;
}

std::optional<std::string> FileDialog::runHelper(const std::vector<std::string>& arguments) {
    if (arguments.empty()) rt::fail("no file dialog: no program given");
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) rt::fail("cannot start " + arguments[0] + ": " + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these actions in the order they are added: standard output must be
    // pointed at the pipe's write end before the original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    // The pointers borrow the strings in `arguments`, which outlive the spawn call. The cast is
    // there only because the interface takes non-const pointers.
    for (auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno, hence strerror(status)
    // below.
    int status = posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (status != 0) {
        ::close(pipeEnds[0]);
        rt::fail("cannot start " + arguments[0] + ": " + std::strerror(status));
    }
    std::string output;
    char buffer[4096];
    // End of file arrives only once every write end is closed, which is why the parent closed its
    // own above. Reading comes before waitpid because a child that filled the pipe would block and
    // never exit. A read interrupted by a signal is tried again.
    for (;;) {
        ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int exitStatus = 0;
    while (::waitpid(pid, &exitStatus, 0) < 0 && errno == EINTR) {}
    // A helper killed by a signal counts as no choice, just like a non-zero status.
    if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0) return std::nullopt;
    // Without a newline `end` is npos and substr takes the whole output; "/a/b.png" followed by a
    // newline gives "/a/b.png".
    auto end = output.find('\n');
    std::string line = output.substr(0, end);
    if (line.empty()) return std::nullopt;
    return line;
}

}  // namespace platform::system

RT_REGISTER(platform::system::FileDialog, "platform.system.FileDialog", rt::Object) {}
