#include "ToneWriter.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <stdexcept>

namespace embed {

std::vector<std::uint8_t> encodeOggVorbis(const std::vector<float>& samples, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.4f) != 0) throw std::runtime_error("vorbis encoder refused the settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "tunevale engine sound");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x7a617a6f);  // fixed serial: repeatable bytes

    std::vector<std::uint8_t> out;
    ogg_page page;
    auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page)) writePage();

    const size_t chunk = 1024;
    for (size_t at = 0; at <= samples.size(); at += chunk) {
        size_t n = std::min(chunk, samples.size() - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i];
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end of the stream
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) writePage();
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) writePage();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<float> pluck(double frequency, double seconds, int rate, double decay) {
    size_t count = static_cast<size_t>(seconds * rate);
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double attack = std::min(1.0, t * 200.0);
        double release = std::min(1.0, static_cast<double>(count - i) / (0.005 * rate));
        out[i] = static_cast<float>(0.6 * attack * release * std::exp(-decay * t) * std::sin(2 * M_PI * frequency * t));
    }
    return out;
}

void mixInto(std::vector<float>& into, const std::vector<float>& more, size_t offset, float gain) {
    if (into.size() < offset + more.size()) into.resize(offset + more.size());
    for (size_t i = 0; i < more.size(); ++i) into[offset + i] += gain * more[i];
}

std::vector<float> click(size_t count, int rate) {
    std::vector<float> out(count);
    std::uint32_t state = 12345;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
        double t = static_cast<double>(i) / rate;
        out[i] = static_cast<float>(0.5 * noise * std::exp(-t * 90.0) + 0.3 * std::sin(2 * M_PI * 1800 * t) * std::exp(-t * 60.0));
    }
    return out;
}

}  // namespace embed
