#pragma once
// The VP8 video track of a WebM file, read whole into memory: its picture size, its length and
// every compressed frame with its time. Sound tracks and other codecs are left out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::video {

struct VideoFrame {
    double timeMs = 0;
    bool keyFrame = false;
    std::vector<uint8_t> bytes;
};

struct WebmVideoTrack {
    int width = 0;
    int height = 0;
    // The segment's duration when the file gives one, else the last frame's time.
    double durationMs = 0;
    std::vector<VideoFrame> frames;  // in file order, which is presentation order for VP8
};

// Reads the first VP8 track of the file; nullopt with `error` set when the file cannot be read,
// is not WebM, or has no VP8 track.
std::optional<WebmVideoTrack> readWebm(const std::string& path, std::string& error);
std::optional<WebmVideoTrack> readWebmBytes(const std::vector<uint8_t>& bytes, const std::string& name, std::string& error);

}  // namespace platform::video
