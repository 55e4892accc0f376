#pragma once
// Reading of files that come from outside the program (assets, manifests, images, fonts,
// saves, input scripts). Only plain files are read, and only up to a size limit: a folder,
// a device or a pipe named as a file is refused without a blocking open or read, so a bad
// path can neither hang the game nor exhaust its memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::storage {

class PlainFile {
public:
    // The size read when the caller names no tighter limit.
    static constexpr std::size_t DEFAULT_LIMIT = std::size_t(1) << 30;

    // The whole file, or nothing with the reason in `error` ("not a regular file (a folder)",
    // "larger than N bytes", or the system's text).
    static std::optional<std::string> tryRead(const std::string& path, std::string* error = nullptr, std::size_t limit = DEFAULT_LIMIT);
    static std::optional<std::vector<std::uint8_t>> tryReadBytes(const std::string& path, std::string* error = nullptr,
                                                                 std::size_t limit = DEFAULT_LIMIT);
    // The whole file; fails (rt::TextFailure) with `cannot read <what> "<path>": <reason>`.
    static std::string read(const std::string& path, const std::string& what, std::size_t limit = DEFAULT_LIMIT);
    static std::vector<std::uint8_t> readBytes(const std::string& path, const std::string& what, std::size_t limit = DEFAULT_LIMIT);
};

}  // namespace platform::storage
