/*
 * Computes mono sounds sample by sample as floats and compresses them to Ogg Vorbis. Buffers from
 * pluck and click can be layered with mixInto before encoding.
 */
#include "ToneWriter.h"

#include "tools/common/OggVorbisEncoder.h"

#include <cmath>
#include <stdexcept>

namespace embed {

std::vector<std::uint8_t> encodeOggVorbis(const std::vector<float>& samples, int rate) {
    return oggenc::encode(
        samples, {.channels = 1, .rate = rate, .quality = 0.4f, .serial = 0x7a617a6f, .tags = {{"TITLE", "tunevale engine sound"}}});
}

std::vector<float> pluck(double frequency, double seconds, int rate, double decay) {
    size_t count = static_cast<size_t>(seconds * rate);
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // Full volume is reached after 5 ms, and the release below fades the last 5 ms, so the
        // tone neither starts nor stops with a jump.
        double attack = std::min(1.0, t * 200.0);
        double release = std::min(1.0, static_cast<double>(count - i) / (0.005 * rate));
        out[i] = static_cast<float>(0.6 * attack * release * std::exp(-decay * t) * std::sin(2 * M_PI * frequency * t));
    }
    return out;
}

void mixInto(std::vector<float>& into, const std::vector<float>& more, size_t offset, float gain) {
    // Grows the target when needed, filling any gap with silence. Sums are not limited, so the
    // gains must keep them within [-1, 1].
    if (into.size() < offset + more.size()) into.resize(offset + more.size());
    for (size_t i = 0; i < more.size(); ++i) into[offset + i] += gain * more[i];
}

std::vector<float> click(size_t count, int rate) {
    std::vector<float> out(count);
    // A fixed seed and wrapping 32-bit arithmetic repeat the same noise on each call.
    std::uint32_t state = 12345;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits are scaled to the range from -1 up to just below 1.
        double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
        double t = static_cast<double>(i) / rate;
        out[i] = static_cast<float>(0.5 * noise * std::exp(-t * 90.0) + 0.3 * std::sin(2 * M_PI * 1800 * t) * std::exp(-t * 60.0));
    }
    return out;
}

}  // namespace embed
