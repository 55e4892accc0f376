/*
 * Turns the Vorbis packets of a WebM track into stereo float frames at RATE, timed by written_,
 * the count of frames put out or jumped over. open must succeed first; then, for each block, the
 * caller passes its time to placeBlock and its packet to decode, which sends every sample through
 * push for resampling. restart resets the count, the resampling state and the decoder together,
 * for a stream read again from its start.
 */
#include "platform/video/VorbisTrack.h"

#include <cmath>

#include "platform/sound/VorbisSetupCheck.h"

namespace platform::video {

namespace {

// Splits Xiph lacing: a count of packets less one, the sizes of all but the last in runs of
// 255s ended by a smaller byte, then the packets one after another.
bool unlace(std::span<const std::uint8_t> data, std::vector<std::span<const std::uint8_t>>& packets) {
    if (data.empty()) return false;
    // For example, bytes 2, 30, 255, 10 announce three packets: sizes 30 and 255 + 10 = 265, the
    // data starting at byte 4, and the third packet taking whatever is left.
    std::size_t count = std::size_t(data[0]) + 1, at = 1;
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        std::size_t size = 0;
        for (;;) {
            if (at >= data.size()) return false;
            std::uint8_t lace = data[at++];
            size += lace;
            if (lace < 255) break;
        }
        sizes.push_back(size);
    }
    for (std::size_t size : sizes) {
        // at never exceeds data.size(), so the subtraction cannot wrap, where at + size might.
        if (size > data.size() - at) return false;
        packets.push_back(data.subspan(at, size));
        at += size;
    }
    packets.push_back(data.subspan(at));
    return true;
}

}  // namespace

VorbisTrack::~VorbisTrack() {
    // The decoder state refers to info_, so it goes before info_ is cleared.
    stopDecoder();
    if (open_) {
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
}

std::string VorbisTrack::open(std::span<const std::uint8_t> codecPrivate) {
    std::vector<std::span<const std::uint8_t>> headers;
    if (!unlace(codecPrivate, headers) || headers.size() != 3) return "its Vorbis headers are not three laced packets";
    // Checked before the library reads them: a broken code book would bring it down later.
    std::string problem = sound::vorbisSetupProblem(headers[2].data(), headers[2].size());
    if (!problem.empty()) return problem;
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
    // From here on info_ and comment_ need clearing. Each failure below clears them and resets
    // open_, so the destructor does not do it a second time.
    open_ = true;
    for (std::size_t i = 0; i < 3; ++i) {
        ogg_packet packet{};
        packet.packet = const_cast<unsigned char*>(headers[i].data());
        packet.bytes = long(headers[i].size());
        // The library takes the headers only in this order, with the first one marked as the
        // beginning of the stream.
        packet.b_o_s = i == 0;
        packet.packetno = ogg_int64_t(i);
        if (vorbis_synthesis_headerin(&info_, &comment_, &packet) != 0) {
            vorbis_comment_clear(&comment_);
            vorbis_info_clear(&info_);
            open_ = false;
            return i == 0   ? "its Vorbis identification header is broken"
                   : i == 1 ? "its Vorbis comment header is broken"
                            : "its Vorbis setup header is broken";
        }
    }
    // A rate far below any real one would make each sample thousands once resampled.
    if (info_.channels < 1 || info_.rate < 1000 || info_.rate > 768000) {
        // Taken before vorbis_info_clear, which wipes the rate.
        std::string rate = std::to_string(info_.rate);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
        open_ = false;
        return "its Vorbis audio's sample rate of " + rate + " Hz is not played";
    }
    // 22050 Hz gives 0.5, two frames out per source frame; 48000 Hz gives about 1.09.
    step_ = double(info_.rate) / RATE;
    if (!startDecoder()) {
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
        open_ = false;
        return "its Vorbis audio cannot be decoded";
    }
    return "";
}

bool VorbisTrack::startDecoder() {
    if (vorbis_synthesis_init(&dsp_, &info_) != 0) return false;
    if (vorbis_block_init(&dsp_, &block_) != 0) {
        // Undone here because decoding_ is still false, so stopDecoder would skip it.
        vorbis_dsp_clear(&dsp_);
        return false;
    }
    decoding_ = true;
    return true;
}

void VorbisTrack::stopDecoder() {
    if (!decoding_) return;
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    decoding_ = false;
}

void VorbisTrack::restart() {
    written_ = 0;
    placed_ = false;
    phase_ = 0;
    haveLast_ = false;
    if (open_ && decoding_) vorbis_synthesis_restart(&dsp_);
}

bool VorbisTrack::placeBlock(double time, double longestGap, std::vector<float>& out) {
    // Written as !(time >= 0) to turn away NaN too; the upper bound keeps the rounded frame number
    // well within 64 bits.
    if (!open_ || !(time >= 0) || time > 1e7) return false;
    placed_ = true;
    auto target = std::int64_t(std::llround(time * RATE));
    std::int64_t gap = target - written_;
    // Up to 2205 frames late, or any amount early, is left alone. With 44100 frames out, a block
    // at 1.04 s adds nothing, while one at 1.5 s adds 22050 frames of silence.
    if (gap <= std::int64_t(GAP * RATE)) return false;
    if (gap > std::int64_t(longestGap * RATE)) {
        // The count jumps with nothing put out, and the last source frame is forgotten so that the
        // new run is not blended with sound from before the gap. The caller has to hand out what
        // is already in out separately.
        written_ = target;
        haveLast_ = false;
        phase_ = 0;
        return true;
    }
    out.resize(out.size() + std::size_t(gap) * 2, 0.0f);
    written_ = target;
    return false;
}

void VorbisTrack::push(float left, float right, std::vector<float>& out) {
    if (step_ == 1) {
        out.push_back(left);
        out.push_back(right);
        ++written_;
        return;
    }
    // The first source frame is only remembered, as interpolation needs one on either side.
    if (!haveLast_) {
        lastLeft_ = left;
        lastRight_ = right;
        haveLast_ = true;
        phase_ = 0;
        return;
    }
    // Frames out from the last source frame up to this one.
    for (; phase_ < 1; phase_ += step_) {
        auto t = float(phase_);
        out.push_back(lastLeft_ + (left - lastLeft_) * t);
        out.push_back(lastRight_ + (right - lastRight_) * t);
        ++written_;
    }
    // Moves the origin to the new source frame. At a step of 0.5, phases 0 and 0.5 went out and 1
    // becomes 0; at a step of 2, phase 2 becomes 1, so the next source frame puts out nothing.
    phase_ -= 1;
    lastLeft_ = left;
    lastRight_ = right;
}

void VorbisTrack::decode(std::span<const std::uint8_t> data, std::vector<float>& out) {
    if (!open_ || !decoding_ || data.empty()) return;
    ogg_packet packet{};
    packet.packet = const_cast<unsigned char*>(data.data());
    packet.bytes = long(data.size());
    // The first packet after a start or restart yields no samples, since Vorbis overlaps each
    // block with the one before.
    if (vorbis_synthesis(&block_, &packet) != 0 || vorbis_synthesis_blockin(&dsp_, &block_) != 0) return;
    float** planes = nullptr;
    for (int n; (n = vorbis_synthesis_pcmout(&dsp_, &planes)) > 0;) {
        const float* left = planes[0];
        const float* right = info_.channels > 1 ? planes[1] : planes[0];
        for (int i = 0; i < n; ++i) push(left[i], right[i], out);
        // Marks the samples as used; without it the loop would be given the same ones for ever.
        vorbis_synthesis_read(&dsp_, n);
    }
}

}  // namespace platform::video
