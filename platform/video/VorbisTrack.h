#pragma once
// The Vorbis audio of a WebM stream, decoded for the sound of the video player: the three
// headers from the track's codec data (Xiph-laced), then one packet a block, out as 32-bit
// float stereo frames at 44.1 kHz (mono spread to both sides, further channels dropped, other
// rates resampled). The frames follow the blocks' times: silence before the first block's time
// and in a gap between blocks, and a jump over a gap too long to fill. Platform-private.
#include <vorbis/codec.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::video {

class VorbisTrack {
public:
    static constexpr int RATE = 44100;
    // A block this far (s) after the frames out so far is a gap, filled with silence.
    static constexpr double GAP = 0.05;

    VorbisTrack() = default;
    ~VorbisTrack();
    VorbisTrack(const VorbisTrack&) = delete;
    VorbisTrack& operator=(const VorbisTrack&) = delete;

    // Reads the headers; "" when the track can be decoded, else why not (it then stays closed).
    std::string open(std::span<const std::uint8_t> codecPrivate);
    bool isOpen() const { return open_; }
    // Makes the frames out reach the block at `time` seconds: silence into `out` for a gap of
    // up to `longestGap` seconds; past that, nothing, and the answer is true: the frames from
    // there on start a new run (at `nextTime`), apart from those before.
    bool placeBlock(double time, double longestGap, std::vector<float>& out);
    // Decodes a block's packet, its frames appended to `out` (two floats each). A packet the
    // decoder refuses adds nothing.
    void decode(std::span<const std::uint8_t> packet, std::vector<float>& out);
    // The video time (s) of the next frame out.
    double nextTime() const { return double(written_) / RATE; }
    // Back to the start of the stream: nothing out yet, the decoder set up afresh.
    void restart();

private:
    void push(float left, float right, std::vector<float>& out);
    bool startDecoder();
    void stopDecoder();

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    bool open_ = false, decoding_ = false, placed_ = false;
    // Frames out since the stream's start, silence included.
    std::int64_t written_ = 0;
    // Linear resampling: source frames per frame out, where the next frame out lies after the
    // last source frame, and that frame.
    double step_ = 1, phase_ = 0;
    float lastLeft_ = 0, lastRight_ = 0;
    bool haveLast_ = false;
};

}  // namespace platform::video
