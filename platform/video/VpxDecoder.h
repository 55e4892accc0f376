#pragma once
// One VP8 decoder: fed compressed frames, it draws its latest picture into a bitmap.
#include <span>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/video/WebmExtension.h"
#include "runtime/Reflect.h"

namespace platform::video {

class VpxDecoder : public rt::Object {
    RT_CLASS(VpxDecoder)
public:
    VpxDecoderHandle context;

    void construct();

    // Decodes one compressed frame; its picture waits for getAndRenderFrame.
    void decode(std::span<const std::uint8_t> data);
    // Puts the waiting picture into the bitmap: its pixels become the bitmap's, which bumps the
    // bitmap's version so the renderer uploads it. Without a waiting picture, or with no bitmap,
    // nothing changes; a picture of another size than the bitmap is skipped.
    void getAndRenderFrame(const rt::Ref<display::BitmapData>& bitmapData);
    // The decoder library's name and version, asked afresh at each read.
    static std::string get_version();

    // Pictures skipped for their size so far.
    rt::Int skippedPictures = 0;
};

}  // namespace platform::video
