#include "platform/video/WebmExtension.h"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <webm/callback.h>
#include <webm/element.h>
#include <webm/id.h>
#include <webm/reader.h>
#include <webm/status.h>
#include <webm/webm_parser.h>

#include <exception>
#include <optional>

#include "platform/video/VorbisTrack.h"
#include "platform/video/YuvToArgb.h"

namespace platform::video {

namespace webmio {

using webm::Status;

// The largest picture side played (VP8 itself allows 16383).
constexpr double MAX_SIDE = 4096;
// The largest element read into memory whole (texts, binary values, lists of them); the parser
// sizes its buffer from the element's declared size before reading a byte of it.
constexpr std::uint64_t MAX_READ_ELEMENT = std::uint64_t(16) << 20;
// The longest single move of a skip: well inside what a 32-bit offset and a double hold exactly.
constexpr std::uint64_t MAX_SKIP = std::uint64_t(1) << 30;

// The demuxer's view of the three callbacks. A callback's failure, or an exception out of it,
// becomes a read status: nothing is thrown through the parser.
class CallbackReader : public webm::Reader {
public:
    ReadCallback read;
    SeekCallback seek;
    TellCallback tell;
    std::uint64_t position = 0;
    // The stream's length, when the source could tell it.
    std::optional<std::uint64_t> size;

    // Learns the length by a move to the end, and goes back to the start.
    void measure() {
        size.reset();
        if (moveTo(0, 2)) {
            syncPosition();
            size = position;
        }
        moveTo(0, 0);
        syncPosition();
    }

    Status Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* got) override {
        *got = 0;
        std::int64_t answered = 0;
        try {
            answered = read ? read(buffer, std::int64_t(count)) : -1;
        } catch (const std::exception&) {
            answered = -1;
        }
        if (answered <= 0) return Status(Status::kEndOfFile);
        *got = std::uint64_t(std::min<std::int64_t>(answered, std::int64_t(count)));
        position += *got;
        return Status(*got == count ? Status::kOkCompleted : Status::kOkPartial);
    }

    // Skips by moving the reader, never past the end of the stream (when its end is known) and
    // never more than asked, whatever the element's size claims.
    Status Skip(std::uint64_t count, std::uint64_t* skipped) override {
        *skipped = 0;
        std::uint64_t want = std::min<std::uint64_t>(count, MAX_SKIP);
        if (size) want = position >= *size ? 0 : std::min(want, *size - position);
        if (want == 0 || !moveTo(double(want), 1)) return Status(Status::kEndOfFile);
        std::uint64_t before = position;
        syncPosition();
        if (position <= before) return Status(Status::kEndOfFile);
        *skipped = std::min(position - before, want);
        position = before + *skipped;
        return Status(*skipped == count ? Status::kOkCompleted : Status::kOkPartial);
    }

    std::uint64_t Position() const override { return position; }

    bool moveTo(double offset, int whence) {
        try {
            return seek && seek(offset, whence) >= 0;
        } catch (const std::exception&) {
            return false;
        }
    }
    void syncPosition() {
        try {
            double at = tell ? tell() : 0;
            position = at > 0 ? std::uint64_t(at) : 0;
        } catch (const std::exception&) {}
    }
};

}  // namespace webmio

using webm::Status;
using webmio::MAX_SIDE;

struct WebmReader::Native {
    webmio::CallbackReader reader;
};
WebmReader::~WebmReader() = default;

struct VpxContext::Native {
    vpx_codec_ctx_t codec{};
    bool open = false;
    bool waiting = false;
    VpxPicture picture;
    // Frames the decoder refused, and why the last one was.
    std::int64_t refused = 0;
    std::string refusal;

    ~Native() {
        if (open) vpx_codec_destroy(&codec);
    }
};
VpxContext::~VpxContext() = default;

// Walks the stream for the demuxer: the track table and timing, then the blocks. Video frames
// wait in a ring until a step hands them out; audio is decoded as it is read. The parser is
// stopped at the start of a block (it starts again with that block at the next feed) once it
// has read far enough: a frame to hand out and the audio a second past it.
struct WebmDemuxer::Native : webm::Callback {
    // How far ahead of the next frame handed out the audio is read (s), and the most held while
    // reading it: frames, their bytes, and decoded audio (frames at 44.1 kHz).
    static constexpr double AUDIO_AHEAD = 1.0;
    static constexpr std::size_t MOST_FRAMES = 192;
    static constexpr std::size_t MOST_FRAME_BYTES = std::size_t(16) << 20;
    static constexpr std::size_t MOST_AUDIO = std::size_t(VorbisTrack::RATE) * 4;
    // The longest gap between audio blocks filled with silence (s); past it the audio jumps.
    static constexpr double LONGEST_GAP = AUDIO_AHEAD + 1.0;

    struct Frame {
        double time = 0;
        std::vector<std::uint8_t> bytes;
    };

    WebmReaderHandle source;
    std::unique_ptr<webm::WebmParser> parser;
    WebmInfo info;
    bool soundWanted = false;
    // The parser has more to read.
    bool more = true;
    std::string error, audioProblem;

    const AudioBlockCallback* audio = nullptr;

    // Parses until the next pause; `more` turns false once the stream is done or broken, and
    // `error` then says what broke it.
    void feed() {
        if (!more) return;
        Status status = parser->Feed(this, &source->native->reader);
        if (status.code == Status::kWouldBlock) return;
        more = false;
        if (!error.empty()) return;
        const auto& reader = source->native->reader;
        if (!sawEbml_) {
            error = reader.size && *reader.size == 0 ? "the file is empty" : "not a WebM stream";
        } else if (status.is_parsing_error()) {
            error = "the stream is broken at byte " + std::to_string(reader.position) + " (" + brokenBy(status) + ")";
        } else if (!status.completed_ok() && (blockOpen_ || !haveTrack_ || (segmentSized_ && !segmentEnded_))) {
            // The reader ran out inside an element that said it was longer.
            error = pictures_ == 0 ? "the stream ends before its first picture"
                                   : "the stream is cut short after " + std::to_string(pictures_) + " pictures";
        } else if (haveTrack_ && pictures_ == 0) {
            error = "the stream holds no pictures";
        }
    }

    static std::string brokenBy(const Status& status) {
        switch (status.code) {
            case Status::kInvalidElementId:
                return "an element of no known kind";
            case Status::kInvalidElementSize:
                return "an element of an impossible size";
            case Status::kIndefiniteUnknownElement:
                return "an element of no known kind or size";
            case Status::kElementOverflow:
                return "an element running past the one holding it";
            case Status::kNotEnoughMemory:
                return "an element too large to read";
            case Status::kInvalidElementValue:
                return "an element of an impossible value";
            case Status::kExceededRecursionDepthLimit:
                return "elements nested too deep";
            default:
                return "status " + std::to_string(int(status.code));
        }
    }

    bool hasMore() const { return more || queued_ > 0; }

    void startOver() {
        parser = std::make_unique<webm::WebmParser>();
        info = WebmInfo{};
        haveTrack_ = false;
        audioOn_ = false;
        otherAudio_.clear();
        timecodeScale_ = 1000000;
        clusterTime_ = 0;
        blockKind_ = Block::Skipped;
        sawEbml_ = segmentSized_ = segmentEnded_ = blockOpen_ = false;
        pictures_ = 0;
        more = true;
        error.clear();
        audioProblem.clear();
        clearHeld();
        opening_ = true;
        feed();
        if (!haveTrack_) {
            more = false;
            if (error.empty()) error = "no VP8 video track";
        }
        if (soundWanted && !vorbis_.isOpen() && audioProblem.empty() && !otherAudio_.empty())
            audioProblem = "its audio in " + otherAudio_ + " is not played (only Vorbis is)";
        info.audio = audioOn_ && haveTrack_;
    }

    // One step: reads on when what is held is not enough, then hands out the audio and a frame.
    void step(const VideoFrameCallback& video) {
        if (!enough()) feed();
        handOutAudio();
        if (queued_ == 0) return;
        Frame& frame = frames_[head_];
        head_ = (head_ + 1) % frames_.size();
        --queued_;
        frameBytes_ -= frame.bytes.size();
        if (video) video(frame.time, std::span<const std::uint8_t>(frame.bytes.data(), frame.bytes.size()));
    }

    // An element larger than any read whole is skipped unread, so a broken or hostile size
    // cannot make the parser ask for gigabytes; the segment, its clusters and their blocks are
    // walked, not read whole, and keep their size.
    Status OnElementBegin(const webm::ElementMetadata& metadata, webm::Action* action) override {
        using webm::Id;
        if (metadata.id == Id::kEbml) sawEbml_ = true;
        bool walked = metadata.id == Id::kSegment || metadata.id == Id::kCluster || metadata.id == Id::kBlockGroup ||
                      metadata.id == Id::kBlock || metadata.id == Id::kSimpleBlock;
        bool large = metadata.size != webm::kUnknownElementSize && metadata.size > webmio::MAX_READ_ELEMENT;
        *action = large && !walked ? webm::Action::kSkip : webm::Action::kRead;
        return Status(Status::kOkCompleted);
    }

    Status OnSegmentBegin(const webm::ElementMetadata& metadata, webm::Action* action) override {
        segmentSized_ = metadata.size != webm::kUnknownElementSize;
        *action = webm::Action::kRead;
        return Status(Status::kOkCompleted);
    }

    Status OnSegmentEnd(const webm::ElementMetadata&) override {
        segmentEnded_ = true;
        return Status(Status::kOkCompleted);
    }

    Status OnSimpleBlockEnd(const webm::ElementMetadata&, const webm::SimpleBlock&) override {
        blockOpen_ = false;
        return Status(Status::kOkCompleted);
    }

    Status OnBlockEnd(const webm::ElementMetadata&, const webm::Block&) override {
        blockOpen_ = false;
        return Status(Status::kOkCompleted);
    }

    Status OnInfo(const webm::ElementMetadata&, const webm::Info& value) override {
        timecodeScale_ = value.timecode_scale.value();
        if (value.duration.is_present()) info.duration = value.duration.value() * double(timecodeScale_) / 1e9;
        return Status(Status::kOkCompleted);
    }

    Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& entry) override {
        const std::string& codec = entry.codec_id.value();
        if (entry.track_type.value() == webm::TrackType::kAudio || codec.rfind("A_", 0) == 0) {
            openAudio(entry);
            return Status(Status::kOkCompleted);
        }
        if (haveTrack_ || codec != "V_VP8" || !entry.video.is_present()) return Status(Status::kOkCompleted);
        haveTrack_ = true;
        trackNumber_ = entry.track_number.value();
        info.width = double(entry.video.value().pixel_width.value());
        info.height = double(entry.video.value().pixel_height.value());
        // A broken or hostile header must not ask for a gigabyte of pixels.
        if (info.width < 1 || info.height < 1 || info.width > MAX_SIDE || info.height > MAX_SIDE) {
            error = "a video of " + std::to_string(std::uint64_t(info.width)) + "x" + std::to_string(std::uint64_t(info.height)) +
                    " is not supported";
            info.width = info.height = 0;
            return Status(Status::kInvalidElementValue);
        }
        if (entry.default_duration.is_present() && entry.default_duration.value() > 0)
            info.frameRate = 1e9 / double(entry.default_duration.value());
        return Status(Status::kOkCompleted);
    }

    Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster, webm::Action* action) override {
        clusterTime_ = cluster.timecode.value();
        *action = webm::Action::kRead;
        return Status(Status::kOkCompleted);
    }

    Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block, webm::Action* action) override {
        return beginBlock(block.track_number, block.timecode, action);
    }

    Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block, webm::Action* action) override {
        return beginBlock(block.track_number, block.timecode, action);
    }

    Status OnFrame(const webm::FrameMetadata& metadata, webm::Reader* reader, std::uint64_t* remaining) override {
        // A laced block may hold more frames than there is room for: those are passed over.
        if (blockKind_ == Block::Skipped || (blockKind_ == Block::Video && queued_ == frames_.size()))
            return webm::Callback::OnFrame(metadata, reader, remaining);
        std::vector<std::uint8_t>& into = blockKind_ == Block::Video ? frames_[(head_ + queued_) % frames_.size()].bytes : packet_;
        // The frame is collected across resumed reads; it starts when all of it is still to come.
        if (*remaining == metadata.size) into.clear();
        while (*remaining > 0) {
            std::size_t at = into.size();
            std::size_t want = std::size_t(std::min<std::uint64_t>(*remaining, 1 << 20));
            into.resize(at + want);
            std::uint64_t got = 0;
            Status status = reader->Read(want, into.data() + at, &got);
            into.resize(at + std::size_t(got));
            *remaining -= got;
            if (status.code != Status::kOkCompleted && status.code != Status::kOkPartial) return status;
        }
        if (blockKind_ == Block::Video) {
            frames_[(head_ + queued_) % frames_.size()].time = blockTime();
            frameBytes_ += into.size();
            ++queued_;
            ++pictures_;
        } else {
            decodeAudio(blockTime());
        }
        return Status(Status::kOkCompleted);
    }

private:
    enum class Block { Skipped, Video, Audio };

    // The first Vorbis track is played; its decoder is set up once and, when the stream is
    // read again from its start, started afresh.
    void openAudio(const webm::TrackEntry& entry) {
        if (!soundWanted || audioOn_ || !audioProblem.empty()) return;
        const std::string& codec = entry.codec_id.value();
        if (codec != "A_VORBIS") {
            if (otherAudio_.empty()) otherAudio_ = codec.empty() ? "an unnamed codec" : codec;
            return;
        }
        if (!vorbis_.isOpen()) audioProblem = vorbis_.open(entry.codec_private.value());
        if (!audioProblem.empty()) return;
        audioOn_ = true;
        audioTrack_ = entry.track_number.value();
    }

    double blockTime() const { return double(std::int64_t(clusterTime_) + std::int64_t(blockTime_)) * double(timecodeScale_) / 1e9; }

    // Read far enough to hand out the next frame: it is there with the audio a second past it
    // (or a frame as far on, when the audio ends sooner), or as much is held as may be.
    bool enough() const {
        if (queued_ == frames_.size() || frameBytes_ >= MOST_FRAME_BYTES || audioOut_.size() / 2 >= MOST_AUDIO) return true;
        if (queued_ == 0) return false;
        if (!audioOn_) return true;
        double horizon = frames_[head_].time + AUDIO_AHEAD;
        return audioReached_ >= horizon || frames_[(head_ + queued_ - 1) % frames_.size()].time >= horizon;
    }

    Status beginBlock(std::uint64_t track, std::int16_t timecode, webm::Action* action) {
        // The first block waits for the first step; any later one, for a step that needs it.
        // Called again with the same block when the parser goes on after the pause.
        if (opening_) {
            opening_ = false;
            return Status(Status::kWouldBlock);
        }
        if (enough()) return Status(Status::kWouldBlock);
        blockOpen_ = true;
        blockTime_ = timecode;
        blockKind_ = track == trackNumber_ ? Block::Video : audioOn_ && track == audioTrack_ ? Block::Audio : Block::Skipped;
        if (blockKind_ == Block::Audio) audioReached_ = std::max(audioReached_, blockTime());
        *action = blockKind_ == Block::Skipped ? webm::Action::kSkip : webm::Action::kRead;
        return Status(Status::kOkCompleted);
    }

    void decodeAudio(double time) {
        // A jump: the run so far goes out as it is, the next starts where the block lies.
        if (vorbis_.placeBlock(time, LONGEST_GAP, audioOut_)) handOutAudio();
        vorbis_.decode(packet_, audioOut_);
    }

    void handOutAudio() {
        if (!audioOut_.empty() && audio && *audio) {
            auto* bytes = reinterpret_cast<const std::uint8_t*>(audioOut_.data());
            (*audio)(audioStart_, std::span<const std::uint8_t>(bytes, audioOut_.size() * sizeof(float)));
        }
        audioOut_.clear();
        audioStart_ = vorbis_.nextTime();
    }

    void clearHeld() {
        if (frames_.empty()) frames_.resize(MOST_FRAMES);
        head_ = queued_ = 0;
        frameBytes_ = 0;
        audioOut_.clear();
        audioReached_ = 0;
        vorbis_.restart();
        audioStart_ = 0;
    }

    std::uint64_t timecodeScale_ = 1000000;
    std::uint64_t clusterTime_ = 0;
    std::int16_t blockTime_ = 0;
    std::uint64_t trackNumber_ = 0, audioTrack_ = 0;
    bool haveTrack_ = false, audioOn_ = false, opening_ = false;
    // What the walk has met, to say why a stream ended: the EBML header, a segment of known
    // size and its end, a block begun and not ended, and the video frames read.
    bool sawEbml_ = false, segmentSized_ = false, segmentEnded_ = false, blockOpen_ = false;
    std::int64_t pictures_ = 0;
    Block blockKind_ = Block::Skipped;
    std::string otherAudio_;
    // The frames read and not yet handed out, in a ring.
    std::vector<Frame> frames_;
    std::size_t head_ = 0, queued_ = 0, frameBytes_ = 0;
    // The audio: its packet being read, the decoder, the frames decoded since the last hand-out
    // and the video time of the first of them, and the latest block time read.
    std::vector<std::uint8_t> packet_;
    VorbisTrack vorbis_;
    std::vector<float> audioOut_;
    double audioStart_ = 0, audioReached_ = 0;
};
WebmDemuxer::~WebmDemuxer() = default;

WebmReaderHandle hx_create_io(ReadCallback read, SeekCallback seek, TellCallback tell) {
    auto handle = rt::make<WebmReader>();
    handle->native = std::make_unique<WebmReader::Native>();
    auto& reader = handle->native->reader;
    reader.read = std::move(read);
    reader.seek = std::move(seek);
    reader.tell = std::move(tell);
    return handle;
}

VpxDecoderHandle hx_vpx_codec_dec_init() {
    auto handle = rt::make<VpxContext>();
    handle->native = std::make_unique<VpxContext::Native>();
    vpx_codec_dec_cfg_t config{};
    config.threads = 1;
    auto& native = *handle->native;
    native.open = vpx_codec_dec_init(&native.codec, vpx_codec_vp8_dx(), &config, 0) == VPX_CODEC_OK;
    return native.open ? handle : nullptr;
}

WebmDemuxerHandle hx_webm_decoder_create(const WebmReaderHandle& reader, bool soundWanted) {
    auto handle = rt::make<WebmDemuxer>();
    handle->native = std::make_unique<WebmDemuxer::Native>();
    auto& demuxer = *handle->native;
    demuxer.source = reader;
    demuxer.soundWanted = soundWanted;
    if (!reader) {
        demuxer.more = false;
        demuxer.error = "no reader";
        return handle;
    }
    // A demuxer reads its stream from the start, wherever the source was left.
    reader->native->reader.measure();
    demuxer.startOver();
    return handle;
}

WebmInfo hx_webm_decoder_get_info(const WebmDemuxerHandle& demuxer) { return demuxer ? demuxer->native->info : WebmInfo{}; }

bool hx_webm_decoder_has_more(const WebmDemuxerHandle& demuxer) { return demuxer && demuxer->native->hasMore(); }

void hx_webm_decoder_step(const WebmDemuxerHandle& handle, const VideoFrameCallback& video, const AudioBlockCallback& audio) {
    if (!handle || !handle->native->hasMore()) return;
    auto& demuxer = *handle->native;
    demuxer.audio = &audio;
    demuxer.step(video);
    demuxer.audio = nullptr;
}

void hx_webm_decoder_restart(const WebmDemuxerHandle& handle) {
    if (!handle || !handle->native->source) return;
    auto& demuxer = *handle->native;
    auto& reader = demuxer.source->native->reader;
    if (!reader.moveTo(0, 0)) {
        demuxer.more = false;
        demuxer.error = "the stream cannot be rewound";
        return;
    }
    reader.syncPosition();
    demuxer.startOver();
}

const std::string& webmDemuxerError(const WebmDemuxerHandle& demuxer) {
    static const std::string none;
    return demuxer ? demuxer->native->error : none;
}

const std::string& webmAudioProblem(const WebmDemuxerHandle& demuxer) {
    static const std::string none;
    return demuxer ? demuxer->native->audioProblem : none;
}

void hx_vpx_codec_decode(const VpxDecoderHandle& handle, std::span<const std::uint8_t> frame) {
    if (!handle || frame.empty()) return;
    auto& decoder = *handle->native;
    decoder.waiting = false;
    // A key frame names its own picture size, whatever the container said: one larger than
    // any video played would have the decoder and the conversion ask for gigabytes.
    vpx_codec_stream_info_t stream{};
    stream.sz = sizeof stream;
    if (frame.size() > 0xffffffffu) return;
    if (vpx_codec_peek_stream_info(vpx_codec_vp8_dx(), frame.data(), unsigned(frame.size()), &stream) == VPX_CODEC_OK && stream.is_kf &&
        (stream.w > MAX_SIDE || stream.h > MAX_SIDE)) {
        ++decoder.refused;
        decoder.refusal = "a picture of " + std::to_string(stream.w) + "x" + std::to_string(stream.h) + " is not supported";
        return;
    }
    decoder.waiting = vpx_codec_decode(&decoder.codec, frame.data(), unsigned(frame.size()), nullptr, 0) == VPX_CODEC_OK;
    if (!decoder.waiting) {
        ++decoder.refused;
        const char* detail = vpx_codec_error_detail(&decoder.codec);
        decoder.refusal = std::string(vpx_codec_error(&decoder.codec)) + (detail && *detail ? std::string(": ") + detail : std::string());
    }
}

std::int64_t vpxRefusedFrames(const VpxDecoderHandle& decoder) { return decoder ? decoder->native->refused : 0; }

const std::string& vpxRefusal(const VpxDecoderHandle& decoder) {
    static const std::string none;
    return decoder ? decoder->native->refusal : none;
}

VpxPicture* hx_vpx_codec_get_frame(const VpxDecoderHandle& handle) {
    if (!handle || !handle->native->waiting) return nullptr;
    auto& decoder = *handle->native;
    decoder.waiting = false;
    vpx_codec_iter_t iter = nullptr;
    const vpx_image_t* image = vpx_codec_get_frame(&decoder.codec, &iter);
    if (!image || image->fmt != VPX_IMG_FMT_I420) return nullptr;
    auto& picture = decoder.picture;
    picture.width = int(image->d_w);
    picture.height = int(image->d_h);
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    YuvPlanes planes{image->planes[0], image->planes[1], image->planes[2], image->stride[0], image->stride[1], image->stride[2]};
    i420ToArgbBytes(planes, picture.width, picture.height, picture.pixels.data());
    return &picture;
}

std::string hx_vpx_codec_iface_name() { return vpx_codec_iface_name(vpx_codec_vp8_dx()); }

}  // namespace platform::video

RT_REGISTER(platform::video::WebmReader, "platform.video.WebmReader", rt::Object) {}
RT_REGISTER(platform::video::WebmDemuxer, "platform.video.WebmDemuxer", rt::Object) {}
RT_REGISTER(platform::video::VpxContext, "platform.video.VpxContext", rt::Object) {}
