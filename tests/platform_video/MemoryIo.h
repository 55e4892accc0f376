#pragma once
// A WebM byte source over memory, and the sound track of a video as the player gets it, for the
// tests that read videos (the video seam's, the mix's headroom, the whole-game runs).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/storage/PlainFile.h"
#include "platform/video/WebmExtension.h"
#include "platform/video/WebmIo.h"

namespace webmtest {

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

// The sound track of a video file through the demuxer: float stereo frames at 44.1 kHz,
// interleaved, from the video's time 0 (silence where the track gives none).
inline std::vector<float> soundTrackOf(const std::filesystem::path& file) {
    auto io = rt::make<MemoryIo>(platform::storage::PlainFile::readBytes(file.string(), "video"));
    auto demuxer = platform::video::hx_webm_decoder_create(io->io, true);
    std::vector<float> out;
    platform::video::AudioBlockCallback audio = [&](double time, std::span<const std::uint8_t> bytes) {
        out.resize(std::size_t(std::llround(time * 44100)) * 2);
        std::size_t at = out.size();
        out.resize(at + bytes.size() / 4);
        std::memcpy(out.data() + at, bytes.data(), bytes.size() / 4 * 4);
    };
    while (platform::video::hx_webm_decoder_has_more(demuxer)) platform::video::hx_webm_decoder_step(demuxer, {}, audio);
    return out;
}

}  // namespace webmtest
