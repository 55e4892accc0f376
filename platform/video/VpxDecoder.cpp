/*
 * Ties a VP8 codec context to a bitmap and exposes both steps to the reflection layer: decode
 * feeds in a compressed frame, then getAndRenderFrame moves the resulting picture into the bitmap.
 * A picture not fetched before the next decode is lost.
 */
#include "platform/video/VpxDecoder.h"

#include "platform/log/Trace.h"

namespace platform::video {

// Null when the codec does not start; decode then ignores its data and no picture ever comes.
void VpxDecoder::construct() { context = hx_vpx_codec_dec_init(); }

void VpxDecoder::decode(std::span<const std::uint8_t> data) { hx_vpx_codec_decode(context, data); }

void VpxDecoder::getAndRenderFrame(const rt::Ref<display::BitmapData>& bitmapData) {
    // Fetching uses the picture up, even when there is no bitmap to take it. The pointer refers to
    // storage the context reuses for the next picture.
    VpxPicture* picture = hx_vpx_codec_get_frame(context);
    if (!picture || !bitmapData) return;
    if (picture->width == bitmapData->get_width() && picture->height == bitmapData->get_height() &&
        bitmapData->exchangeArgbBytes(picture->pixels))
        return;
    // A stream that changes its size (or a broken one) would not fit the bitmap.
    if (skippedPictures++ == 0)
        platform::log::trace("video picture of " + std::to_string(picture->width) + "x" + std::to_string(picture->height) +
                             " skipped: the video's bitmap is " + std::to_string(bitmapData->get_width()) + "x" +
                             std::to_string(bitmapData->get_height()));
}

std::string VpxDecoder::get_version() { return hx_vpx_codec_iface_name(); }

}  // namespace platform::video

using platform::video::VpxDecoder;
RT_REGISTER(platform::video::VpxDecoder, "platform.video.VpxDecoder", rt::Object) {
    RT_FIELD(c, context);
    // A call with no argument, or one that holds no bytes, is ignored.
    c.method("decode", [](VpxDecoder& decoder, const std::vector<rt::Dynamic>& args) {
        if (auto bytes = args.empty() ? nullptr : args[0].bytes()) decoder.decode(*bytes);
        return rt::Dynamic();
    });
    RT_METHOD(c, getAndRenderFrame);
    RT_FIELD(c, skippedPictures);
    c.staticProperty("version", static_cast<std::string*>(nullptr), &VpxDecoder::get_version, nullptr);
}
