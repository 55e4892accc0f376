#pragma once
// The generated warm-up video and byte sources over memory for the WebM tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/storage/PlainFile.h"
#include "platform/video/WebmIo.h"

namespace webmtest {

namespace fs = std::filesystem;

// 64 × 64, 8 frames at 24 fps of vertical bars 8 px wide, dark and light, moving 4 px to the
// left each frame.
inline const fs::path VIDEO = fs::path(TUNEVALE_BINARY_DIR) / "assets/videos/daWeirdVid/dontDelete.webm";

// Bytes in memory, with a record of how the demuxer read them.
class MemoryIo : public platform::video::WebmIo {
public:
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    std::int64_t largestRead = 0, reads = 0, seeks = 0, tells = 0;

    void construct(std::vector<std::uint8_t> content) {
        bytes = std::move(content);
        create();
    }
    std::int64_t readInto(std::uint8_t* into, std::int64_t count) override {
        ++reads;
        largestRead = std::max(largestRead, count);
        std::size_t given = at >= bytes.size() ? 0 : std::min<std::size_t>(std::size_t(count), bytes.size() - at);
        if (given) std::memcpy(into, bytes.data() + at, given);
        at += given;
        return std::int64_t(given);
    }
    rt::Int seek(rt::Float offset, rt::Int whence) override {
        ++seeks;
        double base = whence == 0 ? 0 : whence == 2 ? double(bytes.size()) : double(at);
        double target = base + std::trunc(offset);
        if (target < 0) return -1;
        at = std::size_t(target);
        return 0;
    }
    rt::Float tell() override {
        ++tells;
        return rt::Float(at);
    }
};

inline std::vector<std::uint8_t> videoBytes() { return platform::storage::PlainFile::readBytes(VIDEO.string(), "video"); }

struct VideoFixture : ::testing::Test {
    void SetUp() override {
        if (!fs::exists(VIDEO)) GTEST_SKIP() << "no generated video in " << VIDEO.parent_path().string();
    }
};

inline int brightness(uint32_t argb) { return int((argb >> 16) & 0xFF) + int((argb >> 8) & 0xFF) + int(argb & 0xFF); }

}  // namespace webmtest
