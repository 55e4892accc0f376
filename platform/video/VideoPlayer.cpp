/*
 * Plays the VP8 track of a WebM file into one bitmap, on a clock the caller moves. open loads the
 * track and starts a codec; advance then has showFrameAt decode, strictly in order, the frames
 * whose time has come and convert the last to ARGB. While decoding_ is null the size and duration
 * are 0, and play, restart and advance do nothing. Frames only decode forward, so going back takes
 * a fresh codec and a count from frame 0.
 */
#include "platform/video/VideoPlayer.h"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include <algorithm>

#include "platform/video/WebmFile.h"

namespace platform::video {

namespace {

uint8_t clampByte(int v) { return uint8_t(std::clamp(v, 0, 255)); }

// BT.601 studio range, as VP8 encodes.
void yuvToArgb(const vpx_image_t& image, uint32_t* out, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* rowY = image.planes[0] + y * image.stride[0];
        // Chroma planes are smaller than the luma plane: with a shift of 1, rows 0 and 1 both read
        // chroma row 0. Strides may exceed the width, so rows are found by stride.
        const uint8_t* rowU = image.planes[1] + (y >> image.y_chroma_shift) * image.stride[1];
        const uint8_t* rowV = image.planes[2] + (y >> image.y_chroma_shift) * image.stride[2];
        for (int x = 0; x < width; ++x) {
            // Fixed point in 256ths: 298/256 stretches luma 16..235 to 0..255. Grey 235 gives (219
            // * 298 + 128) >> 8 = 255; a luma of 255 would give 278, hence the clamp.
            int c = (int(rowY[x]) - 16) * 298;
            int d = int(rowU[x >> image.x_chroma_shift]) - 128;
            int e = int(rowV[x >> image.x_chroma_shift]) - 128;
            uint32_t r = clampByte((c + 409 * e + 128) >> 8);
            uint32_t g = clampByte((c - 100 * d - 208 * e + 128) >> 8);
            uint32_t b = clampByte((c + 516 * d + 128) >> 8);
            out[y * width + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace

struct VideoPlayer::Decoding {
    WebmVideoTrack track;
    vpx_codec_ctx_t codec{};
    bool codecOpen = false;
    // The index of the next frame to decode; frames are decoded in order, from the start again
    // after a rewind.
    size_t next = 0;

    ~Decoding() {
        if (codecOpen) vpx_codec_destroy(&codec);
    }
    // Doubles as the rewind: a new context holds no earlier picture to refer to, so decoding has
    // to begin at frame 0 again. If it fails, codecOpen stays false and showFrameAt does nothing.
    bool openCodec() {
        if (codecOpen) vpx_codec_destroy(&codec);
        vpx_codec_dec_cfg_t config{};
        config.threads = 1;
        codecOpen = vpx_codec_dec_init(&codec, vpx_codec_vp8_dx(), &config, 0) == VPX_CODEC_OK;
        next = 0;
        return codecOpen;
    }
};

void VideoPlayer::construct() { bitmap_ = rt::make<display::BitmapData>(0, 0, false, 0xFF000000u); }

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::open(const std::string& path) {
    // The old video is dropped before the new file is read, so a failed open leaves the player
    // ended and without a track.
    decoding_.reset();
    error_.clear();
    timeMs_ = 0;
    playing_ = false;
    ended_ = true;
    auto track = readWebm(path, error_);
    if (!track) {
        bitmap_ = rt::make<display::BitmapData>(0, 0, false, 0xFF000000u);
        return false;
    }
    auto decoding = std::make_shared<Decoding>();
    decoding->track = std::move(*track);
    if (!decoding->openCodec()) {
        error_ = "cannot play video \"" + path + "\": the VP8 decoder did not start";
        return false;
    }
    // Each open makes a new bitmap, so one fetched from bitmapData() earlier no longer follows the
    // player.
    bitmap_ = rt::make<display::BitmapData>(decoding->track.width, decoding->track.height, false, 0xFF000000u);
    decoding_ = std::move(decoding);
    ended_ = false;
    showFrameAt(0);
    return true;
}

int VideoPlayer::width() const { return decoding_ ? decoding_->track.width : 0; }
int VideoPlayer::height() const { return decoding_ ? decoding_->track.height : 0; }
double VideoPlayer::durationMs() const { return decoding_ ? decoding_->track.durationMs : 0; }

void VideoPlayer::play() {
    // A video that has run out does not go on from here; restart, or a successful open, clears
    // ended_ first.
    if (decoding_ && !ended_) playing_ = true;
}

void VideoPlayer::pause() { playing_ = false; }

void VideoPlayer::restart() {
    if (!decoding_) return;
    // Must come before showFrameAt(0): it sets next to 0, without which the first frame would
    // count as already decoded.
    decoding_->openCodec();
    timeMs_ = 0;
    ended_ = false;
    showFrameAt(0);
    playing_ = true;
}

void VideoPlayer::stop() {
    playing_ = false;
    timeMs_ = 0;
    if (decoding_) decoding_->openCodec();
}

void VideoPlayer::advance(double seconds) {
    if (!playing_ || !decoding_) return;
    timeMs_ += seconds * 1000;
    // Shown before the end is tested, so a step past the duration still draws the last frames.
    showFrameAt(timeMs_);
    if (timeMs_ >= decoding_->track.durationMs) {
        ended_ = true;
        playing_ = false;
    }
}

void VideoPlayer::showFrameAt(double ms) {
    auto& d = *decoding_;
    if (!d.codecOpen) return;
    // Points into the codec's own memory, valid only until the next decode call, so it is
    // converted before this method returns.
    const vpx_image_t* shown = nullptr;
    while (d.next < d.track.frames.size() && d.track.frames[d.next].timeMs <= ms) {
        const auto& frame = d.track.frames[d.next++];
        // A refused frame is passed over, as next has already moved on. If it was the last one
        // due, shown is null and the old picture stays.
        if (vpx_codec_decode(&d.codec, frame.bytes.data(), unsigned(frame.bytes.size()), nullptr, 0) != VPX_CODEC_OK) continue;
        vpx_codec_iter_t iter = nullptr;
        while (const vpx_image_t* image = vpx_codec_get_frame(&d.codec, &iter)) shown = image;
        // Only the last image of the batch is converted; earlier ones are still decoded, as
        // each frame refers to the one before.
        if (shown && d.next < d.track.frames.size() && d.track.frames[d.next].timeMs <= ms) shown = nullptr;
    }
    if (!shown || shown->fmt != VPX_IMG_FMT_I420) return;
    int w = std::min<int>(int(shown->d_w), bitmap_->get_width());
    int h = std::min<int>(int(shown->d_h), bitmap_->get_height());
    // A picture smaller than the bitmap is dropped, a larger one is cropped to its top left. The
    // width must match exactly, as yuvToArgb also uses it as the row length of the output.
    if (w != bitmap_->get_width() || h != bitmap_->get_height()) return;
    yuvToArgb(*shown, bitmap_->mutablePixels(), w, h);
    bitmap_->touch();
}

}  // namespace platform::video

RT_REGISTER(platform::video::VideoPlayer, "platform.video.VideoPlayer", rt::Object) {}
