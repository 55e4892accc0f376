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

#include "platform/video/YuvToArgb.h"

namespace platform::video {

namespace {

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
        } catch (const std::exception&) {
        }
    }
};

}  // namespace

struct WebmReader::Native {
    CallbackReader reader;
};
WebmReader::~WebmReader() = default;

struct VpxContext::Native {
    vpx_codec_ctx_t codec{};
    bool open = false;
    bool waiting = false;
    VpxPicture picture;

    ~Native() {
        if (open) vpx_codec_destroy(&codec);
    }
};
VpxContext::~VpxContext() = default;

// Walks the stream for the demuxer: the track table and timing, then one video frame per
// step. A step ends by stopping the parser at the start of the block after the one it read
// (the parser then starts again with that block at the next step).
struct WebmDemuxer::Native : webm::Callback {
    WebmReaderHandle source;
    std::unique_ptr<webm::WebmParser> parser;
    WebmInfo info;
    bool more = true;
    std::string error;

    const VideoFrameCallback* video = nullptr;
    bool pauseAtNextBlock = true;
    std::vector<std::uint8_t> frame;

    // Parses until the next pause; false once the stream is done or broken.
    void feed() {
        if (!more) return;
        Status status = parser->Feed(this, &source->native->reader);
        if (status.code == Status::kWouldBlock) return;
        more = false;
        if (error.empty() && !status.completed_ok() && status.is_parsing_error())
            error = "not a well-formed WebM stream (status " + std::to_string(int(status.code)) + ")";
    }

    void startOver() {
        parser = std::make_unique<webm::WebmParser>();
        info = WebmInfo{};
        haveTrack_ = false;
        timecodeScale_ = 1000000;
        clusterTime_ = 0;
        wantBlock_ = false;
        more = true;
        error.clear();
        pauseAtNextBlock = true;
        feed();
        if (!haveTrack_) {
            more = false;
            if (error.empty()) error = "no VP8 video track";
        }
    }

    // An element larger than any read whole is skipped unread, so a broken or hostile size
    // cannot make the parser ask for gigabytes; the segment, its clusters and their blocks are
    // walked, not read whole, and keep their size.
    Status OnElementBegin(const webm::ElementMetadata& metadata, webm::Action* action) override {
        using webm::Id;
        bool walked = metadata.id == Id::kSegment || metadata.id == Id::kCluster || metadata.id == Id::kBlockGroup ||
                      metadata.id == Id::kBlock || metadata.id == Id::kSimpleBlock;
        bool large = metadata.size != webm::kUnknownElementSize && metadata.size > MAX_READ_ELEMENT;
        *action = large && !walked ? webm::Action::kSkip : webm::Action::kRead;
        return Status(Status::kOkCompleted);
    }

    Status OnInfo(const webm::ElementMetadata&, const webm::Info& value) override {
        timecodeScale_ = value.timecode_scale.value();
        if (value.duration.is_present()) info.duration = value.duration.value() * double(timecodeScale_) / 1e9;
        return Status(Status::kOkCompleted);
    }

    Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& entry) override {
        if (haveTrack_ || entry.codec_id.value() != "V_VP8" || !entry.video.is_present()) return Status(Status::kOkCompleted);
        haveTrack_ = true;
        trackNumber_ = entry.track_number.value();
        info.width = double(entry.video.value().pixel_width.value());
        info.height = double(entry.video.value().pixel_height.value());
        // A broken or hostile header must not ask for a gigabyte of pixels.
        if (info.width < 1 || info.height < 1 || info.width > MAX_SIDE || info.height > MAX_SIDE) {
            error = "a video of " + std::to_string(std::uint64_t(info.width)) + "x" + std::to_string(std::uint64_t(info.height)) + " is not supported";
            info.width = info.height = 0;
            return Status(Status::kInvalidElementValue);
        }
        if (entry.default_duration.is_present() && entry.default_duration.value() > 0) info.frameRate = 1e9 / double(entry.default_duration.value());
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
        if (!wantBlock_) return webm::Callback::OnFrame(metadata, reader, remaining);
        // The frame is collected across resumed reads; it starts when all of it is still to come.
        if (*remaining == metadata.size) frame.clear();
        while (*remaining > 0) {
            std::size_t at = frame.size();
            std::size_t want = std::size_t(std::min<std::uint64_t>(*remaining, 1 << 20));
            frame.resize(at + want);
            std::uint64_t got = 0;
            Status status = reader->Read(want, frame.data() + at, &got);
            frame.resize(at + std::size_t(got));
            *remaining -= got;
            if (status.code != Status::kOkCompleted && status.code != Status::kOkPartial) return status;
        }
        double time = double(clusterTime_ + std::int64_t(blockTime_)) * double(timecodeScale_) / 1e9;
        if (video && *video) (*video)(time, std::span<const std::uint8_t>(frame.data(), frame.size()));
        pauseAtNextBlock = true;
        return Status(Status::kOkCompleted);
    }

private:
    Status beginBlock(std::uint64_t track, std::int16_t timecode, webm::Action* action) {
        // Called again with the same block when the parser resumes after the pause.
        if (pauseAtNextBlock) {
            pauseAtNextBlock = false;
            return Status(Status::kWouldBlock);
        }
        wantBlock_ = track == trackNumber_;
        blockTime_ = timecode;
        *action = wantBlock_ ? webm::Action::kRead : webm::Action::kSkip;
        return Status(Status::kOkCompleted);
    }

    std::uint64_t timecodeScale_ = 1000000;
    std::uint64_t clusterTime_ = 0;
    std::int16_t blockTime_ = 0;
    std::uint64_t trackNumber_ = 0;
    bool haveTrack_ = false;
    bool wantBlock_ = false;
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

WebmDemuxerHandle hx_webm_decoder_create(const WebmReaderHandle& reader, bool) {
    auto handle = rt::make<WebmDemuxer>();
    handle->native = std::make_unique<WebmDemuxer::Native>();
    auto& demuxer = *handle->native;
    demuxer.source = reader;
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

bool hx_webm_decoder_has_more(const WebmDemuxerHandle& demuxer) { return demuxer && demuxer->native->more; }

void hx_webm_decoder_step(const WebmDemuxerHandle& handle, const VideoFrameCallback& video, const AudioBlockCallback&) {
    if (!handle || !handle->native->more) return;
    auto& demuxer = *handle->native;
    demuxer.video = &video;
    demuxer.feed();
    demuxer.video = nullptr;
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
        (stream.w > MAX_SIDE || stream.h > MAX_SIDE))
        return;
    decoder.waiting = vpx_codec_decode(&decoder.codec, frame.data(), unsigned(frame.size()), nullptr, 0) == VPX_CODEC_OK;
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
