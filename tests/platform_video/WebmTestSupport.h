#pragma once
// The generated warm-up video, videos with sound made on the spot, and byte sources over
// memory for the WebM tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/storage/PlainFile.h"
#include "tests/platform_video/MemoryIo.h"
#include "tools/common/WebmWriter.h"

namespace webmtest {

namespace fs = std::filesystem;

// 64 × 64, 8 frames at 24 fps of vertical bars 8 px wide, dark and light, moving 4 px to the
// left each frame.
inline const fs::path VIDEO = fs::path(TUNEVALE_BINARY_DIR) / "assets/videos/daWeirdVid/dontDelete.webm";

inline std::vector<std::uint8_t> videoBytes() { return platform::storage::PlainFile::readBytes(VIDEO.string(), "video"); }

struct VideoFixture : ::testing::Test {
    void SetUp() override {
        if (!fs::exists(VIDEO)) GTEST_SKIP() << "no generated video in " << VIDEO.parent_path().string();
    }
};

inline int brightness(uint32_t argb) { return int((argb >> 16) & 0xFF) + int((argb >> 8) & 0xFF) + int(argb & 0xFF); }

// A small video with a sound track made on the spot: 32 × 32 grey pictures at `fps`, and a
// sound of a soft 220 Hz hum on the left only with a loud 5 ms burst of 3 kHz on both sides
// at each of `clicks` (seconds).
struct SoundVideo {
    double seconds = 2;
    int fps = 10;
    int channels = 2, rate = 44100;
    std::vector<double> clicks = {0.5, 1.5};
    std::string codec = "A_VORBIS";
    std::vector<std::uint8_t> codecPrivate;
};

inline SoundVideo soundVideo(double seconds, int channels, int rate, std::vector<double> clicks) {
    SoundVideo spec;
    spec.seconds = seconds;
    spec.channels = channels;
    spec.rate = rate;
    spec.clicks = std::move(clicks);
    return spec;
}

inline std::vector<float> clickTrack(const SoundVideo& spec) {
    auto frames = std::size_t(spec.seconds * spec.rate);
    std::vector<float> samples(frames * std::size_t(spec.channels));
    for (std::size_t i = 0; i < frames; ++i) {
        double t = double(i) / spec.rate;
        double burst = 0;
        for (double click : spec.clicks)
            if (t >= click && t < click + 0.005) burst = 0.8 * std::sin(2 * M_PI * 3000 * (t - click));
        samples[i * std::size_t(spec.channels)] = float(0.1 * std::sin(2 * M_PI * 220 * t) + burst);
        if (spec.channels > 1) samples[i * std::size_t(spec.channels) + 1] = float(burst);
    }
    return samples;
}

inline std::vector<std::uint8_t> soundVideoBytes(const SoundVideo& spec = {}) {
    webmwriter::Pictures pictures;
    pictures.width = pictures.height = 32;
    pictures.frames = int(spec.seconds * spec.fps);
    pictures.fps = spec.fps;
    pictures.bitrate = 100;
    pictures.draw = [](vpx_image_t& image, int f) {
        for (int plane = 0; plane < 3; ++plane)
            for (unsigned y = 0; y < (plane ? 16u : 32u); ++y)
                std::memset(image.planes[plane] + y * unsigned(image.stride[plane]), plane ? 128 : 60 + 4 * (f % 40), plane ? 16 : 32);
    };
    webmwriter::Sound sound{.channels = spec.channels,
                            .rate = spec.rate,
                            .samples = clickTrack(spec),
                            .quality = 0.3f,
                            .codec = spec.codec,
                            .codecPrivate = spec.codecPrivate};
    return webmwriter::webm(pictures, &sound);
}

// Where the loud bursts of interleaved stereo `samples` (44.1 kHz) lie, in seconds: the first
// sample past 0.3 after 50 ms of none.
inline std::vector<double> burstsIn(const std::vector<float>& samples, std::size_t channel = 1) {
    std::vector<double> found;
    std::size_t quietSince = 0;
    for (std::size_t i = 0; i * 2 + channel < samples.size(); ++i) {
        if (std::fabs(samples[i * 2 + channel]) <= 0.3f) continue;
        if (found.empty() || i - quietSince > 2205) found.push_back(double(i) / 44100);
        quietSince = i;
    }
    return found;
}

}  // namespace webmtest
