#pragma once
// The native video primitives: a byte reader over three callbacks (read, seek, tell), a WebM
// demuxer on that reader that steps through the stream and hands out its video frames and,
// when sound is wanted, its Vorbis audio decoded, and a VP8 decoder whose pictures come out as
// pixels with the bytes in the order A, R, G, B. The demuxer reads only through the callbacks
// and only inside these calls, on the calling thread.
//
// A step hands out one video frame and the audio read with it. The demuxer reads the audio a
// second ahead of the frames it hands out (it holds the frames read meanwhile), so that a
// sound playing the audio never waits for the pictures. The audio comes as 32-bit float
// stereo frames at 44.1 kHz, little-endian, with the video time of its first frame; one run
// follows on from the last unless a gap in the stream was too long to fill with silence.
//
// Handles are owned by their holders: the last reference releases the native reader, demuxer
// or decoder.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace platform::video {

// Fills `into` with up to `count` bytes and answers how many it gave (0 at the end, a negative
// number on an error); a short read is no error.
using ReadCallback = std::function<std::int64_t(std::uint8_t* into, std::int64_t count)>;
// Moves to `offset` from the start (whence 0), the current place (1) or the end (2); answers
// 0, or a negative number on an error.
using SeekCallback = std::function<int(double offset, int whence)>;
// The current place, in bytes from the start.
using TellCallback = std::function<double()>;
// A video frame read by a step: its time in seconds and its compressed bytes, borrowed for
// the call. An audio block likewise.
using VideoFrameCallback = std::function<void(double time, std::span<const std::uint8_t> frame)>;
using AudioBlockCallback = std::function<void(double time, std::span<const std::uint8_t> samples)>;

// The three native handles: opaque objects, released with their last reference.
class WebmReader : public rt::Object {
    RT_CLASS(WebmReader)
public:
    struct Native;
    std::unique_ptr<Native> native;
    ~WebmReader() override;
};
class WebmDemuxer : public rt::Object {
    RT_CLASS(WebmDemuxer)
public:
    struct Native;
    std::unique_ptr<Native> native;
    ~WebmDemuxer() override;
};
class VpxContext : public rt::Object {
    RT_CLASS(VpxContext)
public:
    struct Native;
    std::unique_ptr<Native> native;
    ~VpxContext() override;
};
using WebmReaderHandle = rt::Ref<WebmReader>;
using WebmDemuxerHandle = rt::Ref<WebmDemuxer>;
using VpxDecoderHandle = rt::Ref<VpxContext>;

// A decoded picture: width × height pixels, each a word whose bytes in memory are A, R, G, B.
// The storage belongs to the decoder, which fills it again for the next picture; a caller may
// exchange it for storage of the same size (see BitmapData::exchangeArgbBytes).
struct VpxPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The demuxer's stream information: width, height, frame rate (0 when the file gives none)
// and duration in seconds, and whether its audio is handed out.
struct WebmInfo {
    double width = 0, height = 0, frameRate = 0, duration = 0;
    bool audio = false;
};

WebmReaderHandle hx_create_io(ReadCallback read, SeekCallback seek, TellCallback tell);
// A fresh VP8 decoder; null when the library cannot start one.
VpxDecoderHandle hx_vpx_codec_dec_init();
// Opens the stream on the reader and reads up to its first frame. A stream that cannot be
// read, or whose pictures are larger than 4096 pixels a side, gives a demuxer with nothing
// more to read, whose `error` says why. With `soundWanted`, the first Vorbis audio track is
// decoded; one that cannot be is left out, and `webmAudioProblem` says why.
WebmDemuxerHandle hx_webm_decoder_create(const WebmReaderHandle& reader, bool soundWanted);
WebmInfo hx_webm_decoder_get_info(const WebmDemuxerHandle& demuxer);
bool hx_webm_decoder_has_more(const WebmDemuxerHandle& demuxer);
// Hands the next video frame of the stream to `video`, and the audio read since the last step
// to `audio`, before returning; at the end of the stream, or on a broken one, `has_more` turns
// false once the frames read are handed out.
void hx_webm_decoder_step(const WebmDemuxerHandle& demuxer, const VideoFrameCallback& video, const AudioBlockCallback& audio);
// Back to the start: the next step reads the first frame again.
void hx_webm_decoder_restart(const WebmDemuxerHandle& demuxer);
// Why the stream stopped early ("" when it did not).
const std::string& webmDemuxerError(const WebmDemuxerHandle& demuxer);
// Why sound was wanted but the stream's audio is not handed out ("" when it is, or the stream
// has none).
const std::string& webmAudioProblem(const WebmDemuxerHandle& demuxer);
// Decodes one compressed frame; a frame the decoder refuses is dropped, and counted.
void hx_vpx_codec_decode(const VpxDecoderHandle& decoder, std::span<const std::uint8_t> frame);
// The frames the decoder refused so far, and why it refused the last of them.
std::int64_t vpxRefusedFrames(const VpxDecoderHandle& decoder);
const std::string& vpxRefusal(const VpxDecoderHandle& decoder);
// The picture of the last decode, once; null when none is waiting.
VpxPicture* hx_vpx_codec_get_frame(const VpxDecoderHandle& decoder);
std::string hx_vpx_codec_iface_name();

}  // namespace platform::video
