#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/storage/PlainFile.h"
#include "platform/system/System.h"

namespace platform::system {

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

// The most a user-dirs.dirs file is read of: it holds a line for each of a few folders.
constexpr std::size_t USER_DIRS_LIMIT = 64 * 1024;

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a quoted path in which "$HOME"
// stands for the home folder; empty when the file or the line is missing, or when what is
// there is no plain file of a sensible size (a pipe would never answer).
std::string xdgDocuments(const std::string& file, const std::string& home) {
    std::istringstream in(platform::storage::PlainFile::tryRead(file, nullptr, USER_DIRS_LIMIT).value_or(""));
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() >= 2 && value.front() == '"') {
            auto close = value.find('"', 1);
            value = value.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        }
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // Only absolute paths and paths under $HOME are allowed by the format.
        if (value.empty() || value.front() != '/') return {};
        return value;
    }
    return {};
}

}  // namespace

std::string System::documentsDirectoryFor(const std::string& home, const std::string& configHome) {
    std::string config = configHome.empty() ? home + "/.config" : configHome;
    std::string named = xdgDocuments(config + "/user-dirs.dirs", home);
    if (isFolder(named)) return named;
    if (isFolder(home + "/Documents")) return home + "/Documents";
    return home;
}

std::string System::documentsDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    return documentsDirectoryFor(homeFolder(), config && *config == '/' ? config : "");
}

}  // namespace platform::system
