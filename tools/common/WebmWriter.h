#pragma once
// WebM files with VP8 pictures and an optional Vorbis sound track, for the content generator's
// videos and the video tests' fixtures. Header-only, on libvpx and libvorbisenc; the caller
// links vpx, vorbisenc, vorbis and ogg. A small EBML writer lays the stream out: an EBML header,
// the segment's information and tracks, then one cluster a second (a block's time is a 16-bit
// offset in milliseconds from its cluster's), audio blocks among the pictures in time order.
// Fixed encoder settings and one encoder thread make the same input give the same bytes.
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/OggVorbisEncoder.h"

namespace webmwriter {

using Bytes = std::vector<std::uint8_t>;

inline void putId(Bytes& out, std::uint32_t id) {
    bool started = false;
    for (int shift = 24; shift >= 0; shift -= 8) {
        auto b = std::uint8_t(id >> shift);
        if (b || started) {
            out.push_back(b);
            started = true;
        }
    }
}

// An element with an eight-byte size.
inline Bytes element(std::uint32_t id, const Bytes& body) {
    Bytes out;
    putId(out, id);
    out.push_back(0x01);
    for (int shift = 48; shift >= 0; shift -= 8) out.push_back(std::uint8_t(std::uint64_t(body.size()) >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes uintElement(std::uint32_t id, std::uint64_t value) {
    Bytes body;
    int bytes = 1;
    while (bytes < 8 && (value >> (8 * bytes))) ++bytes;
    for (int i = bytes - 1; i >= 0; --i) body.push_back(std::uint8_t(value >> (8 * i)));
    return element(id, body);
}

inline Bytes textElement(std::uint32_t id, const std::string& text) { return element(id, Bytes(text.begin(), text.end())); }

inline Bytes floatElement(std::uint32_t id, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    Bytes body;
    for (int i = 7; i >= 0; --i) body.push_back(std::uint8_t(bits >> (8 * i)));
    return element(id, body);
}

inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Packets laced as a track's codec data: their count less one, the sizes of all but the last
// (in runs of 255), then the packets.
inline Bytes xiphLace(const std::vector<Bytes>& packets) {
    Bytes out{std::uint8_t(packets.size() - 1)};
    for (std::size_t i = 0; i + 1 < packets.size(); ++i) {
        std::size_t size = packets[i].size();
        for (; size >= 255; size -= 255) out.push_back(255);
        out.push_back(std::uint8_t(size));
    }
    for (auto& p : packets) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The pictures: `draw` fills frame f's I420 planes.
struct Pictures {
    int width = 64, height = 64, frames = 8, fps = 24, bitrate = 200;
    std::function<void(vpx_image_t& image, int frame)> draw;
};

// The sound track: interleaved samples in [-1, 1]. A codec name or codec data given here is
// written in place of Vorbis's (for fixtures of tracks that cannot be played).
struct Sound {
    int channels = 2, rate = 44100;
    std::vector<float> samples;
    float quality = 0.3f;
    std::string codec = "A_VORBIS";
    Bytes codecPrivate;
};

struct Block {
    int track;
    std::int64_t ms;
    Bytes data;
    bool key;
};

inline std::vector<Block> encodePictures(const Pictures& p) {
    vpx_codec_enc_cfg_t cfg;
    if (vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &cfg, 0)) throw std::runtime_error("no VP8 encoder");
    cfg.g_w = unsigned(p.width);
    cfg.g_h = unsigned(p.height);
    cfg.g_timebase = {1, p.fps};
    cfg.g_threads = 1;
    cfg.g_lag_in_frames = 0;
    cfg.rc_target_bitrate = unsigned(p.bitrate);
    cfg.kf_max_dist = unsigned(std::min(p.frames, p.fps * 4));
    vpx_codec_ctx_t codec;
    if (vpx_codec_enc_init(&codec, vpx_codec_vp8_cx(), &cfg, 0)) throw std::runtime_error("the VP8 encoder did not start");
    // The encoder's fastest good-quality setting: a song-long video in a few seconds.
    vpx_codec_control(&codec, VP8E_SET_CPUUSED, 16);
    vpx_image_t image;
    vpx_img_alloc(&image, VPX_IMG_FMT_I420, unsigned(p.width), unsigned(p.height), 1);
    std::vector<Block> blocks;
    for (int f = 0; f <= p.frames; ++f) {
        if (f < p.frames) p.draw(image, f);
        if (vpx_codec_encode(&codec, f < p.frames ? &image : nullptr, f, 1, 0, VPX_DL_GOOD_QUALITY))
            throw std::runtime_error("VP8 encoding failed");
        vpx_codec_iter_t iter = nullptr;
        while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&codec, &iter))
            if (packet->kind == VPX_CODEC_CX_FRAME_PKT) {
                auto* data = static_cast<const std::uint8_t*>(packet->data.frame.buf);
                auto i = std::int64_t(blocks.size());
                blocks.push_back(
                    {1, 1000 * i / p.fps, Bytes(data, data + packet->data.frame.sz), (packet->data.frame.flags & VPX_FRAME_IS_KEY) != 0});
            }
    }
    vpx_img_free(&image);
    vpx_codec_destroy(&codec);
    return blocks;
}

// The Vorbis packets as blocks of track 2, each at the time of the first sample it adds (the
// end of the packet before it), and the three headers laced.
inline std::vector<Block> encodeSound(const Sound& s, Bytes& codecPrivate) {
    std::vector<Block> blocks;
    std::vector<Bytes> headers;
    ogg_int64_t before = 0;
    oggenc::encodePackets(
        s.samples, {.channels = s.channels, .rate = s.rate, .quality = s.quality, .serial = 0x76696465, .tags = {}},
        [&](ogg_packet& identification, ogg_packet& comments, ogg_packet& books) {
            for (ogg_packet* p : {&identification, &comments, &books}) headers.emplace_back(p->packet, p->packet + p->bytes);
        },
        [&](ogg_packet& packet) {
            blocks.push_back({2, std::int64_t(std::llround(double(before) * 1000.0 / s.rate)),
                              Bytes(packet.packet, packet.packet + packet.bytes), true});
            if (packet.granulepos >= 0) before = packet.granulepos;
        });
    codecPrivate = xiphLace(headers);
    return blocks;
}

// The whole file; `app` names the writer. Clusters start at every `fps`-th picture.
inline Bytes webm(const Pictures& pictures, const Sound* sound = nullptr, const std::string& app = "tunevale") {
    std::vector<Block> video = encodePictures(pictures), audio;
    Bytes codecPrivate;
    if (sound) audio = encodeSound(*sound, codecPrivate);
    if (sound && !sound->codecPrivate.empty()) codecPrivate = sound->codecPrivate;

    Bytes header = element(0x1A45DFA3, join({uintElement(0x4286, 1), uintElement(0x42F7, 1), uintElement(0x42F2, 4), uintElement(0x42F3, 8),
                                             textElement(0x4282, "webm"), uintElement(0x4287, 2), uintElement(0x4285, 2)}));
    Bytes info = element(0x1549A966, join({uintElement(0x2AD7B1, 1000000), textElement(0x4D80, app), textElement(0x5741, app),
                                           floatElement(0x4489, 1000.0 * pictures.frames / pictures.fps)}));
    Bytes picture =
        element(0xE0, join({uintElement(0xB0, std::uint64_t(pictures.width)), uintElement(0xBA, std::uint64_t(pictures.height))}));
    // The frame duration (ns) gives readers the frame rate.
    Bytes entries = element(0xAE, join({uintElement(0xD7, 1), uintElement(0x73C5, 1), uintElement(0x83, 1), textElement(0x86, "V_VP8"),
                                        uintElement(0x23E383, std::uint64_t(1e9 / pictures.fps)), picture}));
    if (sound) {
        Bytes hearing = element(0xE1, join({floatElement(0xB5, double(sound->rate)), uintElement(0x9F, std::uint64_t(sound->channels))}));
        Bytes entry = element(0xAE, join({uintElement(0xD7, 2), uintElement(0x73C5, 2), uintElement(0x83, 2),
                                          textElement(0x86, sound->codec), element(0x63A2, codecPrivate), hearing}));
        entries.insert(entries.end(), entry.begin(), entry.end());
    }
    Bytes tracks = element(0x1654AE6B, entries);

    Bytes clusters;
    std::size_t nextAudio = 0;
    for (std::size_t first = 0; first < video.size(); first += std::size_t(pictures.fps)) {
        std::size_t last = std::min(video.size(), first + std::size_t(pictures.fps));
        std::int64_t clusterTime = video[first].ms;
        // The sound of the cluster's second, and what is left of it after the last picture.
        std::int64_t until = last < video.size() ? video[last].ms : INT64_MAX;
        std::vector<const Block*> blocks;
        for (std::size_t i = first; i < last; ++i) blocks.push_back(&video[i]);
        for (; nextAudio < audio.size() && audio[nextAudio].ms < until; ++nextAudio)
            if (audio[nextAudio].ms >= clusterTime && audio[nextAudio].ms - clusterTime <= 32767) blocks.push_back(&audio[nextAudio]);
        std::stable_sort(blocks.begin(), blocks.end(), [](const Block* a, const Block* b) { return a->ms < b->ms; });
        Bytes cluster = uintElement(0xE7, std::uint64_t(clusterTime));
        for (const Block* b : blocks) {
            Bytes block = {std::uint8_t(0x80 | b->track)};
            auto time = std::int16_t(b->ms - clusterTime);
            block.push_back(std::uint8_t(std::uint16_t(time) >> 8));
            block.push_back(std::uint8_t(time));
            block.push_back(b->key ? 0x80 : 0x00);
            block.insert(block.end(), b->data.begin(), b->data.end());
            Bytes simple = element(0xA3, block);
            cluster.insert(cluster.end(), simple.begin(), simple.end());
        }
        Bytes wrapped = element(0x1F43B675, cluster);
        clusters.insert(clusters.end(), wrapped.begin(), wrapped.end());
    }
    return join({header, element(0x18538067, join({info, tracks, clusters}))});
}

}  // namespace webmwriter
