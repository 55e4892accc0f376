// Playing on the virtual mixer: positions against the clock, the end of a channel, volume and
// pan, peaks, loops and several channels at once.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/platform_sound/SoundTestSupport.h"

namespace soundtest {
namespace {

using SoundPlayback = VirtualMixerTest;

// Positions are truncated, not rounded: 1000/60 is 16.67 and reads 16, and 250.7 + 10 reads 260. A
// negative start counts as 0, so -20 followed by 30 ms reads 30.
TEST_F(SoundPlayback, PositionAdvancesWithTheClockInWholeMilliseconds) {
    struct Case {
        double start, advance, expected;
    };
    auto memory = sineSound(10000);
    // 441000 frames at 44100 Hz are 10 seconds, the length of the in-memory sound, so one table of
    // cases fits both, including the start at 9990.
    auto streamed = Sound::fromOggVorbis(soundfixture::encode(soundfixture::sine(441, 441000, 2, 44100), 2, 44100), true);
    ASSERT_TRUE(streamed->streamed());
    for (auto& sound : {memory, streamed}) {
        for (auto c : {Case{5000, 100, 5100}, Case{0, 0, 0}, Case{0, 1000.0 / 60, 16}, Case{250.7, 10, 260}, Case{9990, 5, 9995},
                       Case{-20, 30, 30}}) {
            auto channel = sound->play(c.start);
            ASSERT_TRUE(channel);
            // Only the clock moves here, without SoundMixer::update(), so get_position() itself
            // has to catch up with the clock.
            clock->advance(c.advance);
            EXPECT_EQ(channel->get_position(), c.expected)
                << "start " << c.start << " + " << c.advance << (sound->streamed() ? " (streamed)" : "");
            channel->stop();
        }
    }
}

TEST_F(SoundPlayback, PositionStaysPutWhileTheClockDoes) {
    auto channel = sineSound(2000)->play(300);
    clock->advance(40);
    double first = channel->get_position();
    EXPECT_EQ(first, 340);
    // A step with no time elapsed must not move the channel on.
    SoundMixer::update();
    EXPECT_EQ(channel->get_position(), first);
}

TEST_F(SoundPlayback, ChannelAtItsEndCompletesOnceBetweenFramesThenReadsZero) {
    auto channel = sineSound(1000)->play();
    EventLog log;
    log.listen(*channel, {SoundChannel::SOUND_COMPLETE});
    advance(999);
    EXPECT_EQ(channel->get_position(), 999);
    EXPECT_TRUE(log.types.empty());

    // This makes 1004 ms on a 1000 ms sound: the position stops at the length instead of running
    // past it.
    clock->advance(5);
    // Heard to its end, but the event waits for the mixer's step between frames.
    EXPECT_EQ(channel->get_position(), 1000);
    EXPECT_TRUE(log.types.empty());
    SoundMixer::update();
    EXPECT_EQ(log.types, std::vector<std::string>{"soundComplete"});
    EXPECT_EQ(channel->get_position(), 0);
    EXPECT_EQ(SoundMixer::activeChannels(), 0);

    // Neither further steps nor a late stop() may send the event a second time.
    advance(1000);
    channel->stop();
    EXPECT_EQ(log.types.size(), 1u);
}

TEST_F(SoundPlayback, StopEndsAtOnceWithoutCompleting) {
    auto channel = sineSound(1000)->play();
    EventLog log;
    log.listen(*channel, {SoundChannel::SOUND_COMPLETE});
    advance(200);
    channel->stop();
    EXPECT_EQ(channel->get_position(), 0);
    EXPECT_EQ(channel->get_leftPeak(), 0);
    EXPECT_EQ(SoundMixer::activeChannels(), 0);
    // The sound had 800 ms left, so 2000 ms goes well past the point where it would have
    // completed.
    advance(2000);
    EXPECT_TRUE(log.types.empty());
    channel->stop();  // twice: harmless
}

// Stopped mid-play, a sound leaves the mix along a ramp of a few milliseconds rather than at
// once, which at any level is a step heard as a click; to its callers it has stopped at once.
// The mix is read back from its record: a constant level, so that any step is the stop's.
TEST_F(SoundPlayback, AStopMidPlayFadesTheSoundOutOfTheMixWithoutAStep) {
    struct Case {
        const char* what;
        int rate;
        double volume;
    };
    for (const auto& c : {Case{"at the mix's rate", 44100, 1}, Case{"resampled", 22050, 1}, Case{"at half volume", 44100, 0.5}}) {
        SCOPED_TRACE(c.what);
        // The process id in the name keeps test processes running side by side from writing to the
        // same file.
        const auto path = std::filesystem::temp_directory_path() / ("stop-fade-" + std::to_string(::getpid()) + ".wav");
        ::setenv("TUNEVALE_MIX_RECORD", path.c_str(), 1);
        // Two interleaved channels need rate * 2 floats for one second, long enough that the stop
        // at 100 ms falls mid-play.
        auto sound = Sound::fromSamples(std::vector<float>(size_t(c.rate) * 2, 0.25f), 2, c.rate);  // a second
        auto channel = sound->play(0, 0, rt::make<SoundTransform>(c.volume, 0));
        advance(100);
        channel->stop();
        EXPECT_EQ(channel->get_position(), 0);
        // The channel no longer counts as active although its fade has yet to be mixed, which
        // happens during the next advance.
        EXPECT_EQ(SoundMixer::activeChannels(), 0);
        advance(100);
        SoundMixer::shutdown();  // closes the record
        ::unsetenv("TUNEVALE_MIX_RECORD");

        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(path);
        ASSERT_GT(bytes.size(), 44u);
        // The samples are read as interleaved 32-bit floats after a 44-byte WAV header.
        std::vector<float> mix((bytes.size() - 44) / sizeof(float));
        std::memcpy(mix.data(), bytes.data() + 44, mix.size() * sizeof(float));
        // 200 ms at 44100 Hz is 8820 frames of two samples, so the fade lies inside the mixed time
        // and adds nothing to it.
        ASSERT_EQ(mix.size(), 2u * 8820) << "200 ms mixed";
        // The level it had for the 100 ms before the stop, on both sides.
        const float level = float(0.25 * c.volume);
        for (size_t i = 0; i < 2 * 4410; ++i) ASSERT_FLOAT_EQ(mix[i], level) << "sample " << i;
        float steepest = 0;
        // Becomes the start of the zeros that last to the end of the record. A later non-zero
        // sample resets it to mix.size(), so a brief zero inside the fade is not taken for its
        // end.
        size_t silentFrom = mix.size();
        // Samples alternate left and right, so i - 2 is the previous sample of the same side.
        for (size_t i = 2; i < mix.size(); ++i) {
            steepest = std::max(steepest, std::fabs(mix[i] - mix[i - 2]));
            if (mix[i] != 0)
                silentFrom = mix.size();
            else if (silentFrom == mix.size())
                silentFrom = i;
        }
        // Frames from the stop, at frame 4410, to silence, in milliseconds. Silence from frame
        // 4666 would be 256 frames, about 5.8 ms. If the mix never fell silent this would give 100
        // ms and fail the upper bound.
        const double fadeMs = double(silentFrom / 2 - 4410) * 1000 / 44100;
        EXPECT_GE(fadeMs, 2) << "the fade is heard as an end, not a click";
        EXPECT_LE(fadeMs, 10) << "the fade is short";
        // A straight ramp over 256 frames drops level / 256 per frame, about 0.00098 for a level
        // of 0.25. A shorter ramp, or one steeper in places, fails; the 1e-6 allows for float
        // rounding.
        EXPECT_LE(steepest, level / 256 + 1e-6f) << "the largest step between two samples";
        for (size_t i = 2 * 4410; i < silentFrom; i += 2) EXPECT_EQ(mix[i], mix[i + 1]) << "sides fade together, frame " << i / 2;
        // The mixer was shut down to close the record, so it has to run again before the next case
        // plays.
        SoundMixer::restart(SoundOutputKind::Virtual);
    }
}

TEST_F(SoundPlayback, ChannelNobodyHoldsPlaysToItsEnd) {
    auto sound = sineSound(300);
    bool completed = false;
    // The returned reference is dropped at the end of this statement, so the mixer itself has to
    // keep the channel and its listener alive until completion.
    sound->play()->addEventListener(SoundChannel::SOUND_COMPLETE,
                                    platform::events::EventListener([&](const rt::Ref<platform::events::Event>&) { completed = true; }));
    EXPECT_EQ(SoundMixer::activeChannels(), 1);
    advance(400);
    EXPECT_TRUE(completed);
    EXPECT_EQ(SoundMixer::activeChannels(), 0);
}

// Pan lowers only the side it moves away from, by 1 - |pan|: volume 0.8 with pan -0.25 gives 0.5 ×
// 0.8 = 0.4 on the left and 0.4 × 0.75 = 0.3 on the right. Volume 3 would give 1.5, but a peak
// reads at most 1.
TEST_F(SoundPlayback, TransformSetsVolumeAndPanTogether) {
    struct Case {
        double volume, pan, left, right;
    };
    // A 0.5 sine: the side's peak is 0.5 × volume × its share of the pan.
    for (auto c : {Case{1, 0, 0.5, 0.5}, Case{0.5, -1, 0.25, 0}, Case{1, 0.5, 0.25, 0.5}, Case{0.8, -0.25, 0.4, 0.3}, Case{0, 0, 0, 0},
                   Case{3, 0, 1, 1}}) {
        auto channel = sineSound(1000)->play();
        advance(20);
        channel->set_soundTransform(rt::make<SoundTransform>(c.volume, c.pan));
        auto applied = channel->get_soundTransform();
        // The transform reads back as it was set, even a volume of 3 whose peak is capped.
        EXPECT_EQ(applied->volume, c.volume);
        EXPECT_EQ(applied->pan, c.pan);
        // Once a window of samples has been mixed with the new transform.
        advance(30);
        EXPECT_NEAR(channel->get_leftPeak(), c.left, 1e-3) << c.volume << " " << c.pan;
        EXPECT_NEAR(channel->get_rightPeak(), c.right, 1e-3) << c.volume << " " << c.pan;
        channel->stop();
    }
}

TEST_F(SoundPlayback, TransformGivenToPlayAppliesFromTheFirstSample) {
    auto channel = sineSound(1000)->play(0, 0, rt::make<SoundTransform>(0.5, 1));
    advance(10);
    // Full right pan leaves the left side silent; a start with the default transform would show up
    // here.
    EXPECT_NEAR(channel->get_leftPeak(), 0, 1e-6);
    EXPECT_NEAR(channel->get_rightPeak(), 0.25, 1e-3);
}

TEST_F(SoundPlayback, PeaksFollowWhatWasJustMixed) {
    // Half a second of sine, then half a second of silence.
    auto samples = soundfixture::sine(441, 22050, 1, 44100, 0.8f);
    // Pads the 22050 sine samples with zeros to one second.
    samples.resize(44100, 0.0f);
    auto channel = Sound::fromSamples(samples, 1, 44100)->play();
    EXPECT_EQ(channel->get_leftPeak(), 0);  // nothing heard yet
    advance(100);
    EXPECT_NEAR(channel->get_leftPeak(), 0.8, 1e-3);
    EXPECT_NEAR(channel->get_rightPeak(), 0.8, 1e-3);  // mono plays on both sides
    // Now at 600 ms, 100 ms into the silent half, so the peaks must be exactly 0 and keep nothing
    // of the earlier sine.
    advance(500);
    EXPECT_EQ(channel->get_leftPeak(), 0);
    EXPECT_EQ(channel->get_rightPeak(), 0);

    auto silent = Sound::fromSamples(soundfixture::silence(44100, 2), 2, 44100)->play();
    advance(100);
    EXPECT_EQ(silent->get_leftPeak(), 0);
    EXPECT_EQ(silent->get_rightPeak(), 0);
}

TEST_F(SoundPlayback, SeveralChannelsPlayAtOnceEachOnItsOwnClock) {
    auto music = sineSound(3000, 0.5f);
    auto vocals = sineSound(3000, 0.25f);
    auto effect = sineSound(300, 0.1f);
    auto musicChannel = music->play(1000);
    auto vocalChannel = vocals->play(1000);
    advance(100);
    auto effectChannel = effect->play();
    auto again = effect->play(100);  // the same sound twice at once
    EventLog musicLog, effectLog;
    musicLog.listen(*musicChannel, {SoundChannel::SOUND_COMPLETE});
    effectLog.listen(*effectChannel, {SoundChannel::SOUND_COMPLETE});
    EXPECT_EQ(SoundMixer::activeChannels(), 4);

    advance(250);
    // 1000 + 100 + 250 for the two started first; the effect, started 100 ms later, has only its
    // own 250.
    EXPECT_EQ(musicChannel->get_position(), 1350);
    EXPECT_EQ(vocalChannel->get_position(), 1350);
    EXPECT_EQ(effectChannel->get_position(), 250);
    EXPECT_EQ(again->get_position(), 0);  // reached its end at 300 after 200 ms
    // Peaks belong to each channel, not to the sum of what is playing.
    EXPECT_NEAR(musicChannel->get_leftPeak(), 0.5, 1e-3);
    EXPECT_NEAR(vocalChannel->get_leftPeak(), 0.25, 1e-3);
    EXPECT_NEAR(effectChannel->get_leftPeak(), 0.1, 1e-3);

    // The effect reaches 350 ms, past its 300, and completes. Its second playing ended a step
    // earlier, which leaves music and vocals.
    advance(100);
    EXPECT_EQ(effectLog.types, std::vector<std::string>{"soundComplete"});
    EXPECT_TRUE(musicLog.types.empty());
    EXPECT_EQ(musicChannel->get_position(), 1450);
    EXPECT_EQ(SoundMixer::activeChannels(), 2);
}

// Two loops mean three playings, each from 100 to 500, so 400 ms apiece and 1200 ms in all.
TEST_F(SoundPlayback, LoopsReplayFromTheStartPosition) {
    auto channel = sineSound(500)->play(100, 2);
    EventLog log;
    log.listen(*channel, {SoundChannel::SOUND_COMPLETE});
    advance(300);
    EXPECT_EQ(channel->get_position(), 400);
    advance(200);  // 400 ms of the first playing, then 100 into the second
    EXPECT_EQ(channel->get_position(), 200);
    advance(650);  // the third playing ends 1200 ms after the start
    EXPECT_TRUE(log.types.empty());
    // 1150 ms have passed: 800 for two playings, then 350 into the third, which began at 100.
    EXPECT_EQ(channel->get_position(), 450);
    advance(50);
    EXPECT_EQ(log.types, std::vector<std::string>{"soundComplete"});
}

// play() still returns a channel, and completion waits for update(), so a listener added after
// play() hears it even though the clock never moves.
TEST_F(SoundPlayback, StartPastTheEndCompletesAtTheNextStep) {
    auto channel = sineSound(500)->play(800);
    ASSERT_TRUE(channel);
    EventLog log;
    log.listen(*channel, {SoundChannel::SOUND_COMPLETE});
    SoundMixer::update();
    EXPECT_EQ(log.types, std::vector<std::string>{"soundComplete"});
}

TEST_F(SoundPlayback, OtherRatesPlayAtTheirOwnSpeed) {
    struct Case {
        int rate;
        double advance, expected;
    };
    for (auto c : {Case{22050, 500, 500}, Case{48000, 250, 250}, Case{8000, 1000, 1000}}) {
        // rate * 2 frames last two seconds at any rate, so a sound played at the mix's rate
        // instead of its own would miss the expected positions.
        auto sound = Sound::fromSamples(soundfixture::sine(440, c.rate * 2, 2, c.rate), 2, c.rate);
        EXPECT_EQ(sound->get_length(), 2000) << c.rate;
        auto channel = sound->play();
        advance(c.advance);
        EXPECT_NEAR(channel->get_position(), c.expected, 1) << c.rate;
        EXPECT_GT(channel->get_leftPeak(), 0.4) << c.rate;
        channel->stop();
    }
}

TEST_F(SoundPlayback, SoundWithoutDataOpensNoChannel) {
    auto sound = rt::make<Sound>();
    EXPECT_EQ(sound->get_length(), 0);
    // With nothing to play the result is null, so callers have to check it before using the
    // channel.
    EXPECT_EQ(sound->play(), nullptr);
}

}  // namespace
}  // namespace soundtest
