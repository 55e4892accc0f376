/*
 * Replaces save files through a temporary file and a rename, and moves or copies unusable ones to
 * a free name beside them. Reading is left to PlainFile with its checks and limit. In a write the
 * order matters: contents written, synced, closed, renamed, then the folder synced. Errors in
 * writing or in creating folders go through rt::fail, while the other operations report them in
 * their return value.
 */
#include "platform/storage/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/storage/PlainFile.h"
#include "runtime/Failure.h"

namespace platform::storage {

namespace {

// Must be called before any clean-up, as close and unlink may change errno.
std::string reason() { return std::strerror(errno); }

// "saves/a.dat" gives "saves", "a.dat" gives "." and "/a.dat" gives "/".
std::string parentOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes the rename itself durable.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not treated as an error: the rename has already taken effect by now.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> SaveFile::read(const std::string& path, std::string* error, size_t limit) {
    return PlainFile::tryRead(path, error, limit);
}

bool SaveFile::exists(const std::string& path) {
    // Follows links and accepts any kind of entry; a path that cannot be examined counts as
    // absent.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

void SaveFile::makeDirectories(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure || !std::filesystem::is_directory(folder))
        rt::fail("cannot create folder \"" + folder + "\": " + (failure ? failure.message() : "not a folder"));
}

void SaveFile::writeAtomically(const std::string& path, const std::string& contents, bool ownerOnly) {
    // Next to the target, so both are on one file system, which rename needs.
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0) rt::fail("cannot write \"" + path + "\": " + reason());
    // A temporary file left by an earlier write keeps its mode through the open.
    if (ownerOnly && ::fchmod(fd, 0600) != 0) {
        std::string why = reason();
        ::close(fd);
        ::unlink(temporary.c_str());
        rt::fail("cannot write \"" + path + "\": " + why);
    }
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = reason();
            ::close(fd);
            ::unlink(temporary.c_str());
            rt::fail("cannot write \"" + path + "\": " + why);
        }
        // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the final name
    // on an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = reason();
        ::unlink(temporary.c_str());
        rt::fail("cannot write \"" + path + "\": " + why);
    }
    // An exception from the hook passes straight through, leaving the temporary file behind and
    // the old file in place.
    if (failurePoint) failurePoint("beforeRename");
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string why = reason();
        ::unlink(temporary.c_str());
        rt::fail("cannot write \"" + path + "\": " + why);
    }
    syncFolder(parentOf(path));
}

bool SaveFile::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string SaveFile::asideName(const std::string& path) {
    std::string target = path + ".corrupt";
    for (int n = 1; exists(target) && n < 1000; ++n) target = path + ".corrupt." + std::to_string(n);
    // Tries the plain name, then numbers 1 to 999. The loop also ends when the numbers run out,
    // hence the second look.
    return exists(target) ? "" : target;
}

std::string SaveFile::keepAside(const std::string& path) {
    std::string target = asideName(path);
    // rename would replace an existing target, so a free name is needed to keep earlier copies.
    if (target.empty() || ::rename(path.c_str(), target.c_str()) != 0) return "";
    return target;
}

std::string SaveFile::keepCopyAside(const std::string& path, const std::string& contents) {
    std::string target = asideName(path);
    if (target.empty()) return "";
    try {
        writeAtomically(target, contents);
    } catch (const rt::Failure&) {
        // Turns a failed write into the empty answer, so the caller can carry on without the copy.
        return "";
    }
    return target;
}

}  // namespace platform::storage
