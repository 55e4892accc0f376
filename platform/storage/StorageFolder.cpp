/*
 * Works out the save folder afresh on every request, from the environment and from one
 * process-wide settings record that both setters write and the lookup reads under its mutex. The
 * setters may run in any order, and a later call changes only what the next request answers. The
 * result is just text: nothing here creates the folder.
 */
#include "platform/storage/StorageFolder.h"

#include <cstdlib>
#include <mutex>

namespace platform::storage {

namespace {

struct Settings {
    std::mutex lock;
    std::string root;
    std::string company = "MyCompany";
    std::string file = "MyApplication";
};

Settings& settings() {
    static Settings s;
    return s;
}

// A metadata value names one folder: a "/" in it must not climb out of or into other folders.
std::string folderName(const std::string& value) {
    std::string out = value;
    for (char& c : out)
        if (c == '/' || c == '\0') c = '_';
    // Dots survive the loop above, so these two names are caught here: "a/b" has become "a_b", and
    // ".." becomes "_".
    if (out == "." || out == "..") out = "_";
    return out;
}

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

void setRoot(const std::string& path) {
    std::lock_guard<std::mutex> hold(settings().lock);
    settings().root = path;
}

void setApplicationNames(const std::string& company, const std::string& file) {
    std::lock_guard<std::mutex> hold(settings().lock);
    // Empty names are replaced because joinPath skips an empty part, which would lose a folder
    // level.
    settings().company = company.empty() ? "MyCompany" : company;
    settings().file = file.empty() ? "MyApplication" : file;
}

std::string applicationStorageDirectory() {
    std::lock_guard<std::mutex> hold(settings().lock);
    if (!settings().root.empty()) return withSlash(settings().root);
    std::string home;
    // A relative XDG_DATA_HOME is passed over, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        home = xdg;
    } else if (const char* user = std::getenv("HOME"); user && user[0]) {
        home = joinPath(user, ".local/share");
    } else {
        home = ".";  // no home at all: the working folder rather than the file-system root
    }
    return withSlash(joinPath(joinPath(home, folderName(settings().company)), folderName(settings().file)));
}

std::string joinPath(const std::string& root, const std::string& relative) {
    if (root.empty()) return relative;
    if (relative.empty()) return root;
    bool rootSlash = root.back() == '/';
    bool relativeSlash = relative.front() == '/';
    // Both sides bring a slash, so one is dropped: "a/" and "/b" give "a/b".
    if (rootSlash && relativeSlash) return root + relative.substr(1);
    if (rootSlash || relativeSlash) return root + relative;
    return root + "/" + relative;
}

}  // namespace platform::storage
