// The background video's pictures: our path (the demuxer reading the generated song-long WebM
// through its read, seek and tell callbacks, the VP8 decoder, and each picture put into the
// sprite's bitmap) against libvpx's bare decode of the same compressed frames held in memory.
// Prints the ratio at the end, per picture.
#include <benchmark/benchmark.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/RatioReporter.h"
#include "platform/display/BitmapData.h"
#include "platform/video/VpxDecoder.h"
#include "platform/video/WebmExtension.h"
#include "platform/video/WebmIoFile.h"

namespace {

// main checks that this file exists before anything calls stream(), which opens it.
const std::filesystem::path VIDEO = std::filesystem::path(TUNEVALE_BINARY_DIR) / "assets/videos/stageLights.webm";

// Holds its own copy of each compressed frame, in stream order, with the picture size from the
// container.
struct Stream {
    std::vector<std::vector<std::uint8_t>> frames;
    int width = 0, height = 0;
};

// The compressed frames, for the peer, read once.
const Stream& stream() {
    // The lambda runs on the first call, which main makes when it prints the video's size, so this
    // reading falls outside the timed loops.
    static const Stream s = [] {
        Stream out;
        auto io = rt::make<platform::video::WebmIoFile>(VIDEO.string());
        auto demuxer = platform::video::hx_webm_decoder_create(io->io, false);
        auto info = platform::video::hx_webm_decoder_get_info(demuxer);
        out.width = int(info.width);
        out.height = int(info.height);
        // The span only views the bytes it is given, so they are copied to outlast the callback.
        platform::video::VideoFrameCallback keep = [&](double, std::span<const std::uint8_t> frame) {
            out.frames.emplace_back(frame.begin(), frame.end());
        };
        while (platform::video::hx_webm_decoder_has_more(demuxer)) platform::video::hx_webm_decoder_step(demuxer, keep, {});
        return out;
    }();
    return s;
}

// A stream that gave no pictures has nothing to measure, on either side.
bool noPictures(benchmark::State& state, const Stream& s) {
    if (!s.frames.empty()) return false;
    // A skipped benchmark must not do its work; the empty loop after this still goes through the
    // state as the library expects. Callers return at once on true.
    state.SkipWithError("the video gave no pictures");
    for (auto _ : state) {}
    return true;
}

void BM_VideoIntoBitmap_Ours(benchmark::State& state) {
    const Stream& s = stream();
    if (noPictures(state, s)) return;
    // Made once, outside the loop: its allocation is not part of the measured time.
    auto bitmap = rt::make<platform::display::BitmapData>(s.width, s.height, false, 0u);
    for (auto _ : state) {
        // The file, demuxer and decoder are new in each iteration, so each decodes from the first
        // picture with no state left over. Their opening is counted in our time, while the peer
        // has its frames in memory already.
        auto io = rt::make<platform::video::WebmIoFile>(VIDEO.string());
        auto demuxer = platform::video::hx_webm_decoder_create(io->io, false);
        auto decoder = rt::make<platform::video::VpxDecoder>();
        platform::video::VideoFrameCallback show = [&](double, std::span<const std::uint8_t> frame) {
            // Decoding comes first, since the second call takes its picture from the decoder. The
            // same bitmap is overwritten picture after picture.
            decoder->decode(frame);
            decoder->getAndRenderFrame(bitmap);
        };
        while (platform::video::hx_webm_decoder_has_more(demuxer)) platform::video::hx_webm_decoder_step(demuxer, show, {});
        benchmark::DoNotOptimize(bitmap->version());
    }
    // Counts pictures, not passes: 10 iterations of a 300-frame video are 3000 items.
    state.SetItemsProcessed(state.iterations() * std::int64_t(s.frames.size()));
}

void BM_VideoDecode_Libvpx(benchmark::State& state) {
    const Stream& s = stream();
    if (noPictures(state, s)) return;
    for (auto _ : state) {
        vpx_codec_ctx_t codec;
        vpx_codec_dec_cfg_t config{};
        // One thread, so the decoding work is not spread over worker threads whose time would be
        // hard to compare.
        config.threads = 1;
        vpx_codec_dec_init(&codec, vpx_codec_vp8_dx(), &config, 0);
        for (const auto& frame : s.frames) {
            vpx_codec_decode(&codec, frame.data(), unsigned(frame.size()), nullptr, 0);
            // A null iterator starts at the first picture of the packet just decoded. A packet may
            // yield none, as VP8 allows frames that are not shown, hence a loop and not a single
            // call.
            vpx_codec_iter_t iter = nullptr;
            while (const vpx_image_t* image = vpx_codec_get_frame(&codec, &iter)) benchmark::DoNotOptimize(image->planes[0][0]);
        }
        vpx_codec_destroy(&codec);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(s.frames.size()));
}

BENCHMARK(BM_VideoIntoBitmap_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VideoDecode_Libvpx)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::filesystem::exists(VIDEO)) {
        std::fprintf(stderr, "no generated video at %s (build the game_content target)\n", VIDEO.c_str());
        return 1;
    }
    // Besides printing, this fills the shared frames before any benchmark starts.
    std::printf("video: %dx%d, %zu frames\n", stream().width, stream().height, stream().frames.size());
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    reporter.printRatio("pictures into the bitmap / libvpx's bare decode", "BM_VideoIntoBitmap_Ours", "BM_VideoDecode_Libvpx");
    benchmark::Shutdown();
    return reporter.exitStatus();
}
