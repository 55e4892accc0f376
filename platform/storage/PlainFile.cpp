/*
 * Reads a whole regular file into a string or a byte vector through one shared template. The path
 * is checked before opening, the open descriptor is checked again, and the limit is applied both
 * to the reported size and to the bytes that arrive. The public methods differ in how they pass on
 * a failure: the `try` pair returns nothing and fills in the reason, the other pair ends in
 * rt::fail.
 */
#include "platform/storage/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/Failure.h"

namespace platform::storage {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

std::string refusal(mode_t mode) { return "not a regular file (" + kindOf(mode) + ")"; }

std::string tooLarge(std::size_t limit) { return "larger than " + std::to_string(limit) + " bytes"; }

// Closes the descriptor on every way out.
class Descriptor {
public:
    // Takes ownership of the descriptor. A failed open may be passed in as it is: a negative value
    // is kept for the caller to test and is never closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, and by then the number might belong to another
    // file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Works for any buffer with clear, reserve, size and insert. On false, `out` may hold part of the
// file, so callers must drop it.
template <class Buffer>
bool readInto(const std::string& path, std::size_t limit, Buffer& out, std::string& error) {
    // Looked at before opening: opening a pipe for reading waits for a writer, and opening a
    // device can have effects of its own.
    struct stat info {};
    // stat follows links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = refusal(info.st_mode);
        return false;
    }
    // O_NONBLOCK: should the name be swapped for a pipe meanwhile, the open still returns.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The name may have come to mean something else since the first check; fstat describes what
    // was really opened.
    if (::fstat(file.get(), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = refusal(info.st_mode);
        return false;
    }
    // The sign is tested before the cast, which would turn a negative size into a huge one. A file
    // of exactly `limit` bytes passes.
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > limit) {
        error = tooLarge(limit);
        return false;
    }
    out.clear();
    // Reserved after the limit check, so a huge reported size cannot cause a huge allocation.
    out.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    while (true) {
        ssize_t n = ::read(file.get(), chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the read before any data came; it is simply tried again.
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        // The file may grow while it is read; the limit holds for what is read, not what was measured.
        if (static_cast<std::size_t>(n) > limit - out.size()) {
            error = tooLarge(limit);
            return false;
        }
        // Appending only after the check keeps out.size() at or below the limit, so the
        // subtraction there cannot wrap. With a limit of 100 and 90 bytes held, 10 more are taken
        // and 11 are refused.
        out.insert(out.end(), chunk, chunk + n);
    }
    return true;
}

[[noreturn]] void failRead(const std::string& what, const std::string& path, const std::string& error) {
    rt::fail("cannot read " + what + " \"" + path + "\": " + error);
}

}  // namespace

std::optional<std::string> PlainFile::tryRead(const std::string& path, std::string* error, std::size_t limit) {
    std::string out, why;
    if (readInto(path, limit, out, why)) return out;
    // Written on failure alone; after a success the caller's text is left as it was.
    if (error) *error = why;
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> PlainFile::tryReadBytes(const std::string& path, std::string* error, std::size_t limit) {
    std::vector<std::uint8_t> out;
    std::string why;
    if (readInto(path, limit, out, why)) return out;
    if (error) *error = why;
    return std::nullopt;
}

std::string PlainFile::read(const std::string& path, const std::string& what, std::size_t limit) {
    std::string out, why;
    // failRead does not return, so the line below is reached with a complete file.
    if (!readInto(path, limit, out, why)) failRead(what, path, why);
    return out;
}

std::vector<std::uint8_t> PlainFile::readBytes(const std::string& path, const std::string& what, std::size_t limit) {
    std::vector<std::uint8_t> out;
    std::string why;
    if (!readInto(path, limit, out, why)) failRead(what, path, why);
    return out;
}

}  // namespace platform::storage
