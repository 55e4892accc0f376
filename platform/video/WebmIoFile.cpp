/*
 * Serves a video's bytes from a regular file through one stdio stream. construct opens and checks
 * the descriptor, wraps it in the stream and only then calls create. Reads and seeks share the
 * stream's single position, so a read starts where the last call left it.
 */
#include "platform/video/WebmIoFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/Failure.h"

namespace platform::video {

void WebmIoFile::construct(const std::string& path) {
    WebmIo::construct();
    path_ = path;
    // Opened without blocking, so a pipe under the name cannot hang the game, then checked.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) rt::fail("cannot open video \"" + path + "\": " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        rt::fail("cannot open video \"" + path + "\": not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the stream owns the descriptor and fclose closes both; if fdopen fails, the
    // descriptor must still be closed by hand.
    fileInput_ = ::fdopen(fd, "rb");
    if (!fileInput_) {
        ::close(fd);
        rt::fail("cannot open video \"" + path + "\": " + std::strerror(errno));
    }
    create();
}

WebmIoFile::~WebmIoFile() {
    if (fileInput_) std::fclose(fileInput_);
}

rt::Ref<rt::Bytes> WebmIoFile::read(rt::Int count) {
    auto bytes = std::make_shared<rt::Bytes>(std::size_t(std::max<rt::Int>(count, 0)));
    if (bytes->empty()) return bytes;
    if (!fileInput_) rt::fail("End of file was encountered.");
    off_t at = ::ftello(fileInput_);
    std::size_t got = std::fread(bytes->data(), 1, bytes->size(), fileInput_);
    if (got < bytes->size()) {
        ::fseeko(fileInput_, at, SEEK_SET);
        rt::fail("End of file was encountered.");
    }
    return bytes;
}

rt::Int WebmIoFile::seek(rt::Float offset, rt::Int whence) {
    if (!fileInput_) return -1;
    // A whence other than 0 or 2 counts from the present position.
    int from = whence == 0 ? SEEK_SET : whence == 2 ? SEEK_END : SEEK_CUR;
    return ::fseeko(fileInput_, off_t(rt::num::toInt(offset)), from) == 0 ? 0 : -1;
}

rt::Float WebmIoFile::tell() { return fileInput_ ? rt::Float(::ftello(fileInput_)) : 0; }

std::int64_t WebmIoFile::readInto(std::uint8_t* into, std::int64_t count) {
    if (!fileInput_ || count <= 0) return 0;
    std::size_t got = std::fread(into, 1, std::size_t(count), fileInput_);
    // End of file gives 0 and a failed read -1. The error flag is cleared, or a later plain end of
    // file would be taken for a failure too.
    if (got == 0 && std::ferror(fileInput_)) {
        std::clearerr(fileInput_);
        return -1;
    }
    return std::int64_t(got);
}

}  // namespace platform::video

RT_REGISTER(platform::video::WebmIoFile, "platform.video.WebmIoFile", platform::video::WebmIo) {}
