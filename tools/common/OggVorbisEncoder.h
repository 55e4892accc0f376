#pragma once
// Vorbis encoding of synthesised samples, for the build tools that make sounds and videos and for
// the sound and video tests' fixtures: as an Ogg Vorbis file, or as the bare packets that a
// container of its own (a WebM audio track) carries. Header-only, on libvorbisenc; the caller
// links vorbisenc, vorbis and ogg. A fixed stream serial number makes the same samples give the
// same bytes.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace oggenc {

struct Settings {
    int channels = 1;
    int rate = 44100;
    float quality = 0.4f;  // libvorbis's variable-bit-rate quality, -0.1 to 1
    int serial = 0x7a617a6f;
    std::vector<std::pair<std::string, std::string>> tags;  // comments such as ("TITLE", "x")
};

using Packet = std::vector<std::uint8_t>;

// Encodes interleaved samples in [-1, 1] into Vorbis packets: `headers` gets the three header
// packets (identification, comments, code books), then `audio` each audio packet with its
// granule position (the sample count decoded once it is played). Fails when the encoder refuses
// the settings.
inline void encodePackets(const std::vector<float>& samples, const Settings& settings,
                          const std::function<void(ogg_packet& identification, ogg_packet& comments, ogg_packet& books)>& headers,
                          const std::function<void(ogg_packet& packet)>& audio) {
    const int channels = settings.channels;
    vorbis_info info;
    vorbis_info_init(&info);
    if (channels < 1 || vorbis_encode_init_vbr(&info, channels, settings.rate, settings.quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder refused the settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (auto& [name, value] : settings.tags) vorbis_comment_add_tag(&comment, name.c_str(), value.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    headers(header, headerComment, headerCode);

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 4096;
    for (size_t at = 0;; at += chunk) {
        size_t n = at < frames ? std::min(chunk, frames - at) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 ends the stream
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) audio(packet);
        }
        if (n == 0) break;
    }
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

// Encodes interleaved samples in [-1, 1] as an Ogg Vorbis file.
inline std::vector<std::uint8_t> encode(const std::vector<float>& samples, const Settings& settings) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, settings.serial);
    std::vector<std::uint8_t> out;
    ogg_page page;
    auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    try {
        encodePackets(
            samples, settings,
            [&](ogg_packet& identification, ogg_packet& comments, ogg_packet& books) {
                ogg_stream_packetin(&stream, &identification);
                ogg_stream_packetin(&stream, &comments);
                ogg_stream_packetin(&stream, &books);
                while (ogg_stream_flush(&stream, &page)) writePage();
            },
            [&](ogg_packet& packet) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) writePage();
            });
    } catch (...) {
        ogg_stream_clear(&stream);
        throw;
    }
    while (ogg_stream_flush(&stream, &page)) writePage();
    ogg_stream_clear(&stream);
    return out;
}

}  // namespace oggenc
