// The demuxer's sound: a stream's Vorbis audio decoded to float stereo at 44.1 kHz, handed out
// a second ahead of the pictures, at the times the stream gives it; and the tracks it cannot
// play said and left out, the pictures going on.
#include <gtest/gtest.h>

#include "platform/video/WebmExtension.h"
#include "tests/platform_video/WebmTestSupport.h"

namespace {

using namespace platform::video;
using webmtest::MemoryIo;
using webmtest::SoundVideo;

// Everything a demuxer hands out, step by step.
struct Played {
    std::vector<double> frames;
    // Each run of audio: its time, and where the whole audio stood when the step handing out
    // frame i was done.
    std::vector<double> runTimes;
    std::vector<float> audio;
    std::vector<double> audioEndAtFrame;
};

Played playAll(const WebmDemuxerHandle& demuxer) {
    Played seen;
    double end = 0;
    VideoFrameCallback video = [&](double time, std::span<const std::uint8_t>) { seen.frames.push_back(time); };
    AudioBlockCallback audio = [&](double time, std::span<const std::uint8_t> bytes) {
        EXPECT_EQ(bytes.size() % 8, 0u);
        seen.runTimes.push_back(time);
        std::size_t at = seen.audio.size();
        seen.audio.resize(at + bytes.size() / 4);
        std::memcpy(seen.audio.data() + at, bytes.data(), bytes.size() / 4 * 4);
        end = time + double(bytes.size() / 8) / 44100;
    };
    for (int i = 0; i < 10000 && hx_webm_decoder_has_more(demuxer); ++i) {
        std::size_t before = seen.frames.size();
        hx_webm_decoder_step(demuxer, video, audio);
        if (seen.frames.size() > before) seen.audioEndAtFrame.push_back(end);
    }
    return seen;
}

WebmDemuxerHandle open(const rt::Ref<MemoryIo>& io, bool sound = true) { return hx_webm_decoder_create(io->io, sound); }

// The stream's time and the audio's agree: runs follow on from time 0, every burst is heard
// where it was put, and each picture comes with the audio of the second after it.
TEST(WebmAudio, ComesAsFloatStereoAtTheStreamsTimesASecondAheadOfThePictures) {
    struct Case {
        const char* what;
        int channels, rate;
    };
    for (auto c : {Case{"stereo at 44.1 kHz", 2, 44100}, Case{"mono at 22.05 kHz", 1, 22050}, Case{"stereo at 48 kHz", 2, 48000}}) {
        SoundVideo spec = webmtest::soundVideo(3, c.channels, c.rate, {0.25, 1.5, 2.6});
        auto io = rt::make<MemoryIo>(webmtest::soundVideoBytes(spec));
        auto demuxer = open(io);
        EXPECT_TRUE(hx_webm_decoder_get_info(demuxer).audio) << c.what;
        EXPECT_EQ(webmAudioProblem(demuxer), "") << c.what;
        Played seen = playAll(demuxer);
        ASSERT_EQ(seen.frames.size(), 30u) << c.what;
        ASSERT_FALSE(seen.runTimes.empty()) << c.what;
        EXPECT_EQ(seen.runTimes[0], 0) << c.what;
        double frames = double(seen.audio.size() / 2);
        for (std::size_t i = 1; i < seen.runTimes.size(); ++i) EXPECT_LT(seen.runTimes[i], 3.1) << c.what;
        EXPECT_NEAR(frames / 44100, 3.0, 0.05) << c.what << ": the whole sound, resampled to 44.1 kHz";
        auto bursts = webmtest::burstsIn(seen.audio);
        ASSERT_EQ(bursts.size(), 3u) << c.what;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(bursts[i], spec.clicks[i], 0.003) << c.what << " burst " << i;
        for (std::size_t i = 0; i < seen.frames.size(); ++i)
            EXPECT_GE(seen.audioEndAtFrame[i], std::min(seen.frames[i] + 1.0 - 0.001, 2.95))
                << c.what << ": the audio is ahead of picture " << i;
        // Mono is heard on both sides; stereo keeps its sides (the hum is on the left only).
        double left = 0, right = 0;
        for (std::size_t i = 0; i < std::size_t(0.2 * 44100); ++i) {
            left += std::fabs(seen.audio[i * 2]);
            right += std::fabs(seen.audio[i * 2 + 1]);
        }
        if (c.channels == 1)
            EXPECT_NEAR(left, right, 1e-3 * left) << c.what;
        else
            EXPECT_GT(left, 20 * right) << c.what;
    }
}

TEST(WebmAudio, ARewoundStreamSoundsFromItsStartAgain) {
    auto io = rt::make<MemoryIo>(webmtest::soundVideoBytes());
    auto demuxer = open(io);
    Played first = playAll(demuxer);
    hx_webm_decoder_restart(demuxer);
    Played again = playAll(demuxer);
    ASSERT_FALSE(again.runTimes.empty());
    EXPECT_EQ(again.runTimes[0], 0);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(webmtest::burstsIn(again.audio), webmtest::burstsIn(first.audio));
    ASSERT_EQ(again.audio.size(), first.audio.size());
}

TEST(WebmAudio, WithoutSoundWantedNoAudioIsHandedOut) {
    auto io = rt::make<MemoryIo>(webmtest::soundVideoBytes());
    auto demuxer = open(io, false);
    EXPECT_FALSE(hx_webm_decoder_get_info(demuxer).audio);
    Played seen = playAll(demuxer);
    EXPECT_EQ(seen.frames.size(), 20u);
    EXPECT_TRUE(seen.audio.empty());
    EXPECT_EQ(webmAudioProblem(demuxer), "");
}

// A sound track that cannot be played is said once and left out; the pictures play as ever.
TEST(WebmAudio, ATrackThatCannotBePlayedIsLeftOutWithTheReason) {
    struct Case {
        const char* what;
        SoundVideo spec;
        const char* problem;
    };
    SoundVideo opus, twoPackets, notVorbis;
    opus.codec = "A_OPUS";
    twoPackets.codecPrivate = {1, 3, 'a', 'b', 'c', 'd', 'e'};
    notVorbis.codecPrivate = {2, 3, 3, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'};
    for (const Case& c : {Case{"another codec", opus, "its audio in A_OPUS is not played (only Vorbis is)"},
                          Case{"two laced headers", twoPackets, "its Vorbis headers are not three laced packets"},
                          Case{"no Vorbis headers", notVorbis, "not a Vorbis setup header"}}) {
        auto io = rt::make<MemoryIo>(webmtest::soundVideoBytes(c.spec));
        auto demuxer = open(io);
        EXPECT_EQ(webmAudioProblem(demuxer), c.problem) << c.what;
        EXPECT_FALSE(hx_webm_decoder_get_info(demuxer).audio) << c.what;
        Played seen = playAll(demuxer);
        EXPECT_EQ(seen.frames.size(), 20u) << c.what;
        EXPECT_TRUE(seen.audio.empty()) << c.what;
        EXPECT_EQ(webmDemuxerError(demuxer), "") << c.what;
    }
}

}  // namespace
