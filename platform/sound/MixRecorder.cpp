/*
 * Streams stereo float frames to disk behind a 44-byte WAV header. The constructor writes the
 * header with zero sizes to hold its place, `write` appends and counts frames, and the destructor
 * overwrites the header using the final count. If opening fails, `file_` stays null and later
 * calls do nothing.
 */
#include "platform/sound/MixRecorder.h"

#include <algorithm>
#include <cstring>

#include "platform/sound/SoundMixer.h"

namespace platform::sound {

namespace {

// Low byte first, as WAV requires: 0x1234 is stored as 34 12.
void put16(unsigned char* at, std::uint32_t v) {
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}

void put32(unsigned char* at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
}

}  // namespace

MixRecorder::MixRecorder(const std::string& path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return;
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    writeHeader();
}

MixRecorder::~MixRecorder() {
    if (!file_) return;
    // The sizes are known only now.
    std::fseek(file_, 0, SEEK_SET);
    writeHeader();
    std::fclose(file_);
}

void MixRecorder::write(const float* stereo, std::int64_t frames) {
    if (!file_ || frames <= 0) return;
    // One item is a whole 8-byte frame, so a short write counts complete frames only.
    frames_ += std::fwrite(stereo, sizeof(float) * 2, static_cast<size_t>(frames), file_);
}

void MixRecorder::writeHeader() {
    constexpr std::uint32_t channels = 2, bytesPerSample = 4;
    // Past 4 GiB the sizes cannot be told; they stay at their largest.
    std::uint64_t data = frames_ * channels * bytesPerSample;
    // Leaves room for the 36 added below, so the RIFF size cannot wrap around.
    auto dataSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(data, 0xFFFFFFFFu - 36));
    unsigned char h[44];
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + dataSize);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 3);  // IEEE float
    put16(h + 22, channels);
    put32(h + 24, SoundMixer::RATE);
    put32(h + 28, SoundMixer::RATE * channels * bytesPerSample);
    put16(h + 32, channels * bytesPerSample);
    put16(h + 34, bytesPerSample * 8);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataSize);
    std::fwrite(h, 1, sizeof h, file_);
}

}  // namespace platform::sound
