// Silent videos: frames drawn by a pattern ("bars": moving colour bars; "lights": soft beams of
// changing colour sweeping over a dark wall) encoded as VP8 with libvpx (one thread, fixed
// settings, so the same bytes every run) and laid into a WebM file by a small EBML writer, one
// cluster a second (a block's time is a 16-bit offset from its cluster's).
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "Description.h"

namespace contentgen {

namespace {

void putId(Bytes& out, std::uint32_t id) {
    bool started = false;
    for (int shift = 24; shift >= 0; shift -= 8) {
        std::uint8_t b = std::uint8_t(id >> shift);
        if (b || started) {
            out.push_back(b);
            started = true;
        }
    }
}

// An element with an eight-byte size.
Bytes element(std::uint32_t id, const Bytes& body) {
    Bytes out;
    putId(out, id);
    out.push_back(0x01);
    for (int shift = 48; shift >= 0; shift -= 8) out.push_back(std::uint8_t(std::uint64_t(body.size()) >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes uintElement(std::uint32_t id, std::uint64_t value) {
    Bytes body;
    int bytes = 1;
    while (bytes < 8 && (value >> (8 * bytes))) ++bytes;
    for (int i = bytes - 1; i >= 0; --i) body.push_back(std::uint8_t(value >> (8 * i)));
    return element(id, body);
}

Bytes textElement(std::uint32_t id, const std::string& text) { return element(id, Bytes(text.begin(), text.end())); }

Bytes floatElement(std::uint32_t id, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    Bytes body;
    for (int i = 7; i >= 0; --i) body.push_back(std::uint8_t(bits >> (8 * i)));
    return element(id, body);
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One frame of a pattern into the I420 planes.
void drawFrame(vpx_image_t& image, const std::string& pattern, int width, int height, int f, int fps) {
    if (pattern == "lights") {
        double t = double(f) / fps;
        // Three beams from the top, swinging at their own speeds, fading towards the floor.
        std::vector<double> beams(static_cast<std::size_t>(width), 0.0), glow(static_cast<std::size_t>(width), 0.0);
        for (int x = 0; x < width; ++x) {
            double u = double(x) / width;
            for (int b = 0; b < 3; ++b) {
                double d = (u - (0.5 + 0.38 * std::sin(t * (0.9 + 0.35 * b) + b * 2.1))) / 0.09;
                beams[std::size_t(x)] += std::exp(-d * d);
            }
            glow[std::size_t(x)] = 0.12 * (1 + std::sin(t * 3.0 + u * 6.0));
        }
        for (int y = 0; y < height; ++y) {
            double v = double(y) / height;
            for (int x = 0; x < width; ++x) {
                double light = beams[std::size_t(x)] * (1.0 - 0.55 * v) + glow[std::size_t(x)] * v;
                image.planes[0][y * image.stride[0] + x] = std::uint8_t(std::clamp(24.0 + 190.0 * std::min(1.0, light), 16.0, 235.0));
            }
        }
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                double hue = t * 0.6 + double(x) / width * 2.0;
                image.planes[1][y * image.stride[1] + x] = std::uint8_t(128 + 70 * std::sin(hue));
                image.planes[2][y * image.stride[2] + x] = std::uint8_t(128 + 70 * std::cos(hue * 1.3 + 1.0));
            }
        return;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.planes[0][y * image.stride[0] + x] = std::uint8_t(40 + ((x + f * 4) / 8 % 2) * 150);
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x) {
            image.planes[1][y * image.stride[1] + x] = std::uint8_t(128 + 60 * std::sin(f * 0.7 + x * 0.2));
            image.planes[2][y * image.stride[2] + x] = std::uint8_t(128 + 60 * std::cos(f * 0.5 + y * 0.2));
        }
}

Bytes webm(const std::string& pattern, int width, int height, int frames, int fps, int bitrate) {
    vpx_codec_enc_cfg_t cfg;
    if (vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &cfg, 0)) throw std::runtime_error("no VP8 encoder");
    cfg.g_w = unsigned(width);
    cfg.g_h = unsigned(height);
    cfg.g_timebase = {1, fps};
    cfg.g_threads = 1;
    cfg.g_lag_in_frames = 0;
    cfg.rc_target_bitrate = unsigned(bitrate);
    cfg.kf_max_dist = unsigned(std::min(frames, fps * 4));
    vpx_codec_ctx_t codec;
    if (vpx_codec_enc_init(&codec, vpx_codec_vp8_cx(), &cfg, 0)) throw std::runtime_error("the VP8 encoder did not start");
    // The encoder's fastest good-quality setting: a song-long video in a few seconds.
    vpx_codec_control(&codec, VP8E_SET_CPUUSED, 16);
    vpx_image_t image;
    vpx_img_alloc(&image, VPX_IMG_FMT_I420, unsigned(width), unsigned(height), 1);
    std::vector<std::pair<Bytes, bool>> packets;
    for (int f = 0; f <= frames; ++f) {
        if (f < frames) drawFrame(image, pattern, width, height, f, fps);
        if (vpx_codec_encode(&codec, f < frames ? &image : nullptr, f, 1, 0, VPX_DL_GOOD_QUALITY)) throw std::runtime_error("VP8 encoding failed");
        vpx_codec_iter_t iter = nullptr;
        while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&codec, &iter))
            if (packet->kind == VPX_CODEC_CX_FRAME_PKT) {
                auto* data = static_cast<const std::uint8_t*>(packet->data.frame.buf);
                packets.push_back({Bytes(data, data + packet->data.frame.sz), (packet->data.frame.flags & VPX_FRAME_IS_KEY) != 0});
            }
    }
    vpx_img_free(&image);
    vpx_codec_destroy(&codec);

    Bytes header = element(0x1A45DFA3, join({uintElement(0x4286, 1), uintElement(0x42F7, 1), uintElement(0x42F2, 4), uintElement(0x42F3, 8),
                                               textElement(0x4282, "webm"), uintElement(0x4287, 2), uintElement(0x4285, 2)}));
    Bytes info = element(0x1549A966, join({uintElement(0x2AD7B1, 1000000), textElement(0x4D80, "tunevale contentgen"), textElement(0x5741, "tunevale contentgen"),
                                           floatElement(0x4489, 1000.0 * frames / fps)}));
    Bytes video = element(0xE0, join({uintElement(0xB0, std::uint64_t(width)), uintElement(0xBA, std::uint64_t(height))}));
    // The frame duration (ns) gives readers the frame rate.
    Bytes tracks = element(0x1654AE6B, element(0xAE, join({uintElement(0xD7, 1), uintElement(0x73C5, 1), uintElement(0x83, 1), textElement(0x86, "V_VP8"),
                                                            uintElement(0x23E383, std::uint64_t(1e9 / fps)), video})));
    Bytes clusters;
    for (size_t first = 0; first < packets.size(); first += size_t(fps)) {
        int clusterTime = int(1000 * std::int64_t(first) / fps);
        Bytes cluster = uintElement(0xE7, std::uint64_t(clusterTime));
        for (size_t i = first; i < std::min(packets.size(), first + size_t(fps)); ++i) {
            Bytes block = {0x81};
            std::int16_t time = std::int16_t(1000 * std::int64_t(i) / fps - clusterTime);
            block.push_back(std::uint8_t(std::uint16_t(time) >> 8));
            block.push_back(std::uint8_t(time));
            block.push_back(packets[i].second ? 0x80 : 0x00);
            block.insert(block.end(), packets[i].first.begin(), packets[i].first.end());
            Bytes simple = element(0xA3, block);
            cluster.insert(cluster.end(), simple.begin(), simple.end());
        }
        Bytes wrapped = element(0x1F43B675, cluster);
        clusters.insert(clusters.end(), wrapped.begin(), wrapped.end());
    }
    return join({header, element(0x18538067, join({info, tracks, clusters}))});
}

}  // namespace

void videoJobs(const Json& description, std::vector<Job>& jobs) {
    if (!has(description, "videos")) return;
    for (auto& entry : member(description, "videos").GetArray()) {
        std::string path = text(entry, "path");
        auto size = numbers(entry, "size");
        int fps = integer(entry, "fps", 24);
        // A length in seconds, or a count of frames.
        int frames = has(entry, "seconds") ? int(std::ceil(number(entry, "seconds") * fps)) : integer(entry, "frames", 8);
        int w = int(size.at(0)), h = int(size.at(1)), bitrate = integer(entry, "bitrate", 200);
        std::string pattern = text(entry, "pattern", "bars");
        jobs.push_back([=] { return std::vector<Output>{{path, webm(pattern, w, h, frames, fps, bitrate)}}; });
    }
}

}  // namespace contentgen
