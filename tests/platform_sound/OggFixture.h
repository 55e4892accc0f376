#pragma once
// Small Ogg Vorbis files made on the spot for the sound tests and benchmarks: sines of a known
// length, silence, with or without TITLE and ARTIST comments. Header-only.
#include "tools/common/OggVorbisEncoder.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace soundfixture {

// Interleaved samples in [-1, 1].
inline std::vector<float> sine(double frequency, std::int64_t frames, int channels, int rate, float amplitude = 0.5f) {
    std::vector<float> out(static_cast<size_t>(frames * channels));
    for (std::int64_t i = 0; i < frames; ++i) {
        auto v = static_cast<float>(amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c) out[static_cast<size_t>(i * channels + c)] = v;
    }
    return out;
}

inline std::vector<float> silence(std::int64_t frames, int channels) {
    return std::vector<float>(static_cast<size_t>(frames * channels), 0.0f);
}

// Encodes interleaved samples; `tags` are (name, value) comments such as ("TITLE", "x").
inline std::vector<std::uint8_t> encode(const std::vector<float>& samples, int channels, int rate,
                                        const std::vector<std::pair<std::string, std::string>>& tags = {}) {
    return oggenc::encode(samples, {.channels = channels, .rate = rate, .quality = 0.3f, .serial = 0x736e6470, .tags = tags});
}

inline void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace soundfixture
