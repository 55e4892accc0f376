// The native primitives: the demuxer reading through its callbacks, stepping frame by frame
// and rewinding, the VP8 decoder's pictures, and the conversion of their pixels.
#include <gtest/gtest.h>

#include <random>

#include "platform/display/BitmapData.h"
#include "platform/video/VpxDecoder.h"
#include "platform/video/WebmExtension.h"
#include "platform/video/YuvToArgb.h"
#include "tests/platform_video/WebmTestSupport.h"
#include "tests/support/TraceCapture.h"

namespace {

using namespace platform::video;
using webmtest::MemoryIo;

struct Stepped {
    std::vector<double> times;
    std::vector<std::size_t> sizes;
};

Stepped stepAll(const WebmDemuxerHandle& demuxer, int limit = 1000) {
    Stepped seen;
    VideoFrameCallback video = [&](double time, std::span<const std::uint8_t> frame) {
        seen.times.push_back(time);
        seen.sizes.push_back(frame.size());
    };
    AudioBlockCallback audio = [](double, std::span<const std::uint8_t>) { ADD_FAILURE() << "no audio in the file"; };
    for (int i = 0; i < limit && hx_webm_decoder_has_more(demuxer); ++i) hx_webm_decoder_step(demuxer, video, audio);
    return seen;
}

struct WebmDemuxing : webmtest::VideoFixture {};

TEST_F(WebmDemuxing, GivesTheStreamsInformation) {
    auto io = rt::make<MemoryIo>(webmtest::videoBytes());
    auto demuxer = hx_webm_decoder_create(io->io, false);
    auto info = hx_webm_decoder_get_info(demuxer);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 64);
    EXPECT_NEAR(info.frameRate, 24, 1e-5);
    EXPECT_NEAR(info.duration, 8.0 / 24, 1e-9);
    EXPECT_TRUE(hx_webm_decoder_has_more(demuxer));
    EXPECT_EQ(webmDemuxerError(demuxer), "");
}

// Each step reads one frame, in rising time, until the stream is done; the file is read in
// small pieces through the callbacks, never whole, and only as far as the steps need.
TEST_F(WebmDemuxing, StepsFrameByFrameThroughTheCallbacks) {
    auto io = rt::make<MemoryIo>(webmtest::videoBytes());
    auto demuxer = hx_webm_decoder_create(io->io, false);
    std::size_t afterHeader = io->at;
    EXPECT_LT(afterHeader, io->bytes.size() / 2) << "opening reads only the header";

    Stepped one = stepAll(demuxer, 1);
    ASSERT_EQ(one.times.size(), 1u);
    EXPECT_EQ(one.times[0], 0);
    EXPECT_LT(io->at, io->bytes.size());

    Stepped rest = stepAll(demuxer);
    ASSERT_EQ(rest.times.size(), 7u);
    for (size_t i = 0; i < rest.times.size(); ++i) EXPECT_NEAR(rest.times[i], double(i + 1) / 24, 1e-3) << i;
    EXPECT_FALSE(hx_webm_decoder_has_more(demuxer));
    EXPECT_EQ(io->at, io->bytes.size());
    EXPECT_LT(io->largestRead, std::int64_t(io->bytes.size())) << "no whole-file read";
    EXPECT_GT(io->reads, 8);
}

TEST_F(WebmDemuxing, RestartReadsFromTheFirstFrameAgain) {
    auto io = rt::make<MemoryIo>(webmtest::videoBytes());
    auto demuxer = hx_webm_decoder_create(io->io, false);
    Stepped first = stepAll(demuxer, 3);
    hx_webm_decoder_restart(demuxer);
    EXPECT_GT(io->seeks, 0);
    EXPECT_TRUE(hx_webm_decoder_has_more(demuxer));
    Stepped again = stepAll(demuxer);
    ASSERT_EQ(again.times.size(), 8u);
    EXPECT_EQ(again.times[0], 0);
    EXPECT_EQ(again.sizes[0], first.sizes[0]);
}

// Broken and cut streams end the stepping with no failure thrown through the demuxer, and
// say why.
TEST_F(WebmDemuxing, BrokenStreamsEndSayingWhy) {
    auto bytes = webmtest::videoBytes();
    std::size_t firstCluster = 0;
    for (std::size_t i = 0; i + 4 <= bytes.size() && !firstCluster; ++i)
        if (std::memcmp(bytes.data() + i, "\x1F\x43\xB6\x75", 4) == 0) firstCluster = i;
    ASSERT_GT(firstCluster, 0u);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    std::vector<Case> cases = {
        {"empty", {}, "the file is empty"},
        {"not webm", std::vector<std::uint8_t>(100, 0x42), "not a WebM stream"},
        {"cut in its header", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40), "the stream ends before its first picture"},
        {"its header only", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(firstCluster)),
         "the stream ends before its first picture"},
        {"cut in a frame", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() * 3 / 4)),
         "the stream is cut short after 5 pictures"},
    };
    // The first cluster's size made larger than the segment holding it.
    auto overflowing = bytes;
    overflowing[firstCluster + 5] = 0x7f;
    cases.push_back({"a cluster past its segment", overflowing, "the stream is broken at byte "});
    for (auto& c : cases) {
        auto io = rt::make<MemoryIo>(c.bytes);
        auto demuxer = hx_webm_decoder_create(io->io, false);
        Stepped seen = stepAll(demuxer);
        EXPECT_FALSE(hx_webm_decoder_has_more(demuxer)) << c.name;
        EXPECT_LT(seen.times.size(), 8u) << c.name;
        EXPECT_EQ(webmDemuxerError(demuxer).rfind(c.error, 0), 0u) << c.name << ": " << webmDemuxerError(demuxer);
    }
    // A reader that fails outright is a short stream, not a crash.
    struct FailingIo : MemoryIo {
        std::int64_t readInto(std::uint8_t*, std::int64_t) override { throw std::runtime_error("disk gone"); }
    };
    auto failing = rt::make<FailingIo>(bytes);
    auto demuxer = hx_webm_decoder_create(failing->io, false);
    EXPECT_FALSE(hx_webm_decoder_has_more(demuxer));
    EXPECT_EQ(webmDemuxerError(demuxer), "not a WebM stream");
}

// Pictures whose bytes are broken are refused by the decoder, counted, and the reason kept.
TEST_F(WebmDemuxing, RefusedPicturesAreCountedWithTheReason) {
    auto io = rt::make<MemoryIo>(webmtest::videoBytes());
    auto demuxer = hx_webm_decoder_create(io->io, false);
    auto context = hx_vpx_codec_dec_init();
    int frames = 0;
    VideoFrameCallback broken = [&](double, std::span<const std::uint8_t> frame) {
        std::vector<std::uint8_t> flipped(frame.begin(), frame.end());
        for (std::size_t i = 3; i < flipped.size(); ++i) flipped[i] ^= 0x55;  // past the frame tag
        hx_vpx_codec_decode(context, flipped);
        ++frames;
    };
    for (int i = 0; i < 20 && hx_webm_decoder_has_more(demuxer); ++i) hx_webm_decoder_step(demuxer, broken, {});
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(vpxRefusedFrames(context), 8);
    EXPECT_FALSE(vpxRefusal(context).empty());
    EXPECT_FALSE(hx_vpx_codec_get_frame(context));
}

TEST_F(WebmDemuxing, DecodesPicturesIntoTheBitmap) {
    auto io = rt::make<MemoryIo>(webmtest::videoBytes());
    auto demuxer = hx_webm_decoder_create(io->io, false);
    auto decoder = rt::make<VpxDecoder>();
    ASSERT_TRUE(decoder->context);
    auto bitmap = rt::make<platform::display::BitmapData>(64, 64, false, 0u);

    uint64_t version = bitmap->version();
    decoder->getAndRenderFrame(bitmap);
    EXPECT_EQ(bitmap->version(), version) << "no picture waiting";

    VideoFrameCallback video = [&](double, std::span<const std::uint8_t> frame) { decoder->decode(frame); };
    hx_webm_decoder_step(demuxer, video, {});
    decoder->getAndRenderFrame(bitmap);
    EXPECT_NE(bitmap->version(), version);
    // Frame 0: x 0..7 dark, 8..15 light; opaque.
    EXPECT_LT(webmtest::brightness(bitmap->getPixel32(3, 30)) + 200, webmtest::brightness(bitmap->getPixel32(11, 30)));
    EXPECT_EQ(bitmap->getPixel32(3, 30) >> 24, 0xFFu);

    version = bitmap->version();
    decoder->getAndRenderFrame(bitmap);
    EXPECT_EQ(bitmap->version(), version) << "a picture is given once";

    // A picture of another size than the bitmap is skipped, said once.
    testsupport::TraceCapture traces;
    auto small = rt::make<platform::display::BitmapData>(32, 32, false, 0xFF0000FFu);
    hx_webm_decoder_step(demuxer, video, {});
    decoder->getAndRenderFrame(small);
    hx_webm_decoder_step(demuxer, video, {});
    decoder->getAndRenderFrame(small);
    EXPECT_EQ(small->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(decoder->skippedPictures, 2);
    EXPECT_TRUE(traces.has("video picture of 64x64 skipped: the video's bitmap is 32x32"));
    EXPECT_EQ(traces.lines.size(), 1u);
}

// A header element that declares more bytes than memory holds is skipped, not read into memory: the stream is
// then one without its track, which ends at once.
TEST_F(WebmDemuxing, AnElementOfAHugeDeclaredSizeIsNotRead) {
    std::vector<std::uint8_t> bytes = {0x1A, 0x45, 0xDF, 0xA3, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F,  // EBML header
                                       0x42, 0x82, 0x01, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // DocType of 2^55 bytes
                                       'w',  'e',  'b',  'm'};
    auto io = rt::make<MemoryIo>(bytes);
    auto demuxer = hx_webm_decoder_create(io->io, false);
    EXPECT_FALSE(hx_webm_decoder_has_more(demuxer));
}

// A key frame that names a picture far larger than any video played is not decoded: a broken
// or hostile file cannot make the decoder ask for gigabytes.
TEST_F(WebmDemuxing, AKeyFrameOfAHugePictureIsNotDecoded) {
    auto io = rt::make<MemoryIo>(webmtest::videoBytes());
    auto demuxer = hx_webm_decoder_create(io->io, false);
    std::vector<std::uint8_t> keyFrame;
    VideoFrameCallback keep = [&](double, std::span<const std::uint8_t> frame) { keyFrame.assign(frame.begin(), frame.end()); };
    hx_webm_decoder_step(demuxer, keep, {});
    ASSERT_GT(keyFrame.size(), 10u);
    ASSERT_EQ(keyFrame[0] & 1, 0) << "the first frame is a key frame";
    ASSERT_EQ(keyFrame[3], 0x9d);

    auto context = hx_vpx_codec_dec_init();
    hx_vpx_codec_decode(context, keyFrame);
    VpxPicture* picture = hx_vpx_codec_get_frame(context);
    ASSERT_TRUE(picture) << "the frame as it is decodes";
    EXPECT_EQ(picture->width, 64);

    std::vector<std::uint8_t> huge = keyFrame;
    for (int at : {6, 8}) {  // width and height, 14 bits each, little-endian
        huge[at] = 0x40;
        huge[at + 1] = 0x1f;  // 8000
    }
    hx_vpx_codec_decode(context, huge);
    EXPECT_FALSE(hx_vpx_codec_get_frame(context));
}

TEST(VpxDecoder, NamesTheDecoder) { EXPECT_NE(VpxDecoder::get_version().find("VP8"), std::string::npos) << VpxDecoder::get_version(); }

// Bytes A, R, G, B become the stored word 0xAARRGGBB, in place of the bitmap's pixels, whose
// old storage goes back to the caller; storage of another size changes nothing.
TEST(BitmapExchange, TakesArgbBytesAsItsPixels) {
    auto bitmap = rt::make<platform::display::BitmapData>(2, 1, true, 0u);
    std::vector<std::uint32_t> storage(2);
    const std::uint8_t bytes[8] = {0xFF, 0x11, 0x22, 0x33, 0x80, 0xAA, 0xBB, 0xCC};
    std::memcpy(storage.data(), bytes, 8);
    uint64_t version = bitmap->version();
    ASSERT_TRUE(bitmap->exchangeArgbBytes(storage));
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(bitmap->getPixel32(1, 0), 0x80AABBCCu);
    EXPECT_NE(bitmap->version(), version);
    EXPECT_EQ(storage.size(), 2u);

    std::vector<std::uint32_t> wrong(3, 0xFFFFFFFFu);
    version = bitmap->version();
    EXPECT_FALSE(bitmap->exchangeArgbBytes(wrong));
    EXPECT_EQ(bitmap->version(), version);
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF112233u);
}

// The vector and the plain paths agree with the standard conversion, at every width.
TEST(YuvToArgb, MatchesTheStudioRangeConversion) {
    std::mt19937 random(5);
    for (int width : {1, 7, 8, 13, 33}) {
        int height = 3, chromaWidth = (width + 1) / 2;
        std::vector<std::uint8_t> y(std::size_t(width * height)), u(std::size_t(chromaWidth * 2)), v(u.size());
        for (auto* plane : {&y, &u, &v})
            for (auto& sample : *plane) sample = std::uint8_t(random());
        std::vector<std::uint32_t> out(std::size_t(width * height));
        platform::video::i420ToArgbBytes({y.data(), u.data(), v.data(), width, chromaWidth, chromaWidth}, width, height, out.data());
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                double yy = 1.164 * (y[std::size_t(row * width + x)] - 16);
                double uu = u[std::size_t((row / 2) * chromaWidth + x / 2)] - 128.0,
                       vv = v[std::size_t((row / 2) * chromaWidth + x / 2)] - 128.0;
                double expected[3] = {yy + 1.596 * vv, yy - 0.391 * uu - 0.813 * vv, yy + 2.018 * uu};
                std::uint32_t word = out[std::size_t(row * width + x)];
                EXPECT_EQ(word & 0xFF, 0xFFu);
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(double((word >> (8 * (c + 1))) & 0xFF), std::clamp(expected[c], 0.0, 255.0), 3.5)
                        << "width " << width << " at " << x << "," << row << " channel " << c;
            }
    }
}

}  // namespace
