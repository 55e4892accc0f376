// Channels handed out again once they have ended or stopped and nobody holds them: a warm play,
// completion and play makes nothing new, a channel someone still holds is never handed out, and
// a channel handed out again is a new channel in everything a caller can see. A streamed
// sound's decoder, once set up, decodes the rest of its stream without allocating, and is
// taken up again by the sound's next channel.
#include <memory>
#include <vector>

#include "platform/sound/SoundData.h"
#include "tests/platform_sound/SoundTestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace soundtest {
namespace {

using platform::events::Event;
using platform::events::EventListener;
using testsupport::allocations;
using testsupport::counting;

using ChannelReuse = VirtualMixerTest;

// Plays its sound as the engine's sound object does: one channel at a time, its completion
// listener bound once, added on every play and removed when the channel completes or stops.
struct Player : rt::Object {
    rt::Ref<Sound> sound;
    rt::Ref<SoundChannel> channel;
    EventListener listener;
    int completions = 0;

    void start(double from = 0) {
        if (!listener) listener = EventListener::bindWeak(self<Player>(), &Player::completed);
        channel = sound->play(from);
        ASSERT_TRUE(channel);
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, listener);
    }
    void stop() {
        channel->removeEventListener(SoundChannel::SOUND_COMPLETE, listener);
        channel->stop();
        channel = nullptr;
    }
    void completed(const rt::Ref<Event>&) {
        ++completions;
        stop();
    }
};

TEST_F(ChannelReuse, WarmPlayCompleteAndStopCyclesAllocateNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    auto effect = rt::make<Player>();
    effect->sound = sineSound(50);
    auto other = rt::make<Player>();
    other->sound = sineSound(80, 0.25f);
    // One play to completion and one stopped of each, sometimes overlapping: the mixer's lists,
    // the spare channels and the listener storage are made here.
    auto cycle = [&] {
        effect->start();
        advance(30);
        other->start(10);
        advance(40);  // the effect completes, its listener removing itself while it is called
        effect->start(20);
        advance(10);
        effect->stop();
        advance(60);  // the other completes
        other->start();
        advance(5);
        other->stop();
    };
    cycle();
    cycle();
    const int completedBefore = effect->completions + other->completions;

    allocations = 0;
    counting = true;
    for (int i = 0; i < 3; ++i) cycle();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(effect->completions + other->completions, completedBefore + 6);
    EXPECT_EQ(SoundMixer::activeChannels(), 0);
}

// Channels prepared ahead all stay resting, however many: that many playings at once, and again
// once they have stopped and faded out or all ended in one step, open no channel of their own.
TEST_F(ChannelReuse, AsManyChannelsAsPreparedPlayAtOnceWithoutAllocating) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    constexpr size_t many = 40;
    auto sound = sineSound(50);
    sound->prepareChannels(many);
    // The mixer's completion event is made by the first playing heard to its end.
    sound->play();
    advance(200);
    std::vector<rt::Ref<SoundChannel>> playing;
    playing.reserve(many);
    for (int round = 0; round < 2; ++round) {
        allocations = 0;
        counting = true;
        for (size_t i = 0; i < many; ++i) playing.push_back(sound->play());
        counting = false;
        EXPECT_EQ(allocations.load(), 0) << "round " << round;
        EXPECT_EQ(SoundMixer::activeChannels(), int(many)) << "round " << round;
        // Stopped, they fade out for a few milliseconds before their voices are free again.
        if (round == 0)
            for (auto& channel : playing) channel->stop();
        playing.clear();
        if (round == 0) advance(20);
        // The second round is heard to its end, every channel in the same step.
        counting = round == 1;
        if (round == 1) advance(200);
        counting = false;
        EXPECT_EQ(allocations.load(), 0) << "round " << round << " ended";
    }
    EXPECT_EQ(SoundMixer::activeChannels(), 0);
}

// Channels are made ahead by playing them silently and stopping them: a silent playing has
// nothing to fade, so they can be taken at once; so can those muted and then stopped.
TEST_F(ChannelReuse, ChannelsMadeAheadOrStoppedSilentAreFreeAtOnce) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    constexpr size_t many = 12;
    auto sound = sineSound(50);
    sound->prepareChannels(many);
    std::vector<rt::Ref<SoundChannel>> playing;
    playing.reserve(many);
    allocations = 0;
    counting = true;
    for (size_t i = 0; i < many; ++i) playing.push_back(sound->play());
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "played right after they were made";
    EXPECT_EQ(SoundMixer::activeChannels(), int(many));
    for (auto& channel : playing) channel->set_soundTransform(rt::make<SoundTransform>(0, 0));
    playing.front()->set_soundTransform(rt::make<SoundTransform>(1, 0));
    for (auto& channel : playing) channel->stop();
    playing.clear();
    // The one heard still fades out: the silent ones take the new playings.
    allocations = 0;
    counting = true;
    for (size_t i = 1; i < many; ++i) playing.push_back(sound->play());
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "played right after the silent ones stopped";
}

// Its working store would grow block by block to the most a block has needed (on the first
// long blocks, on the first loud ones): it is made large enough as the decoder sets up. The
// samples stay those of the sound decoded as a whole.
TEST_F(ChannelReuse, AStreamedDecoderOnceSetUpDecodesTheRestWithoutAllocating) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    for (int channels : {1, 2}) {
        // Silence, a quiet tone, then a loud chord: block sizes and the coding work change.
        auto samples = soundfixture::silence(4410, channels);
        for (auto part : {soundfixture::sine(441, 22050, channels, 44100, 0.05f), soundfixture::sine(882, 22050, channels, 44100, 0.6f)})
            samples.insert(samples.end(), part.begin(), part.end());
        const auto quiet = soundfixture::sine(3087, 22050, channels, 44100, 0.4f);
        for (size_t i = 0; i < quiet.size(); ++i) samples[samples.size() - quiet.size() + i] += quiet[i] * 0.5f;
        auto bytes = std::make_shared<const rt::Bytes>(soundfixture::encode(samples, channels, 44100));
        auto streamed = platform::sound::decodeVorbis(bytes, true);
        auto whole = platform::sound::decodeVorbis(bytes, false);
        ASSERT_TRUE(streamed->streamed());
        auto reader = platform::sound::openReader(streamed);
        std::vector<float> out(2 * 1024);
        std::int64_t at = reader->read(out.data(), 64);  // the decoder sets up
        ASSERT_EQ(at, 64);
        std::int64_t differing = 0;
        allocations = 0;
        counting = true;
        for (std::int64_t n; (n = reader->read(out.data(), 1024)) > 0; at += n)
            for (std::int64_t i = 0; i < n; ++i)
                differing += std::abs(out[2 * i] - whole->pcm[static_cast<size_t>((at + i) * channels)] / 32768.0f) > 1.0f / 16384;
        counting = false;
        EXPECT_EQ(allocations.load(), 0) << channels << " channels";
        EXPECT_EQ(at, whole->frames);
        EXPECT_EQ(differing, 0);
    }
}

// Setting a decoder up reads the stream's codebooks (milliseconds for a song, hundreds of
// allocations): a streamed sound started again, after a stop or its end, takes up the decoder
// its last channel set up, and reads from where it is asked.
TEST_F(ChannelReuse, AStreamedSoundStartedAgainTakesUpItsDecoderAndReadsFromWhereItIsAsked) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    // Quiet for its first half second, loud for the next: a start read from the wrong place is
    // heard at the wrong loudness.
    auto samples = soundfixture::sine(441, 22050, 2, 44100, 0.1f);
    const auto loud = soundfixture::sine(441, 22050, 2, 44100, 0.6f);
    samples.insert(samples.end(), loud.begin(), loud.end());
    auto player = rt::make<Player>();
    player->sound = Sound::fromOggVorbis(soundfixture::encode(samples, 2, 44100), true);
    ASSERT_TRUE(player->sound->streamed());
    // The loudness heard 30 ms after a start at `from`; a channel still playing then is stopped.
    auto heardFrom = [&](double from) {
        player->start(from);
        advance(30);
        const double peak = player->channel->get_leftPeak();
        player->stop();
        return peak;
    };
    // Warm: two starts, and one played to its end.
    heardFrom(700);
    heardFrom(100);
    player->start(900);
    advance(150);

    struct Case {
        double from, loudness;
    };
    std::vector<double> heard;
    heard.reserve(5);
    allocations = 0;
    counting = true;
    for (Case c : {Case{800, 0.6}, Case{200, 0.1}, Case{600, 0.6}, Case{0, 0.1}}) heard.push_back(heardFrom(c.from));
    // Played to its end, its decoder goes back too.
    player->start(900);
    advance(150);
    const int completions = player->completions;
    heard.push_back(heardFrom(150));
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(completions, 2);
    const double loudness[] = {0.6, 0.1, 0.6, 0.1, 0.1};
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i], loudness[i], 0.03) << "start " << i;
}

TEST_F(ChannelReuse, ChannelSomeoneHoldsIsNeverHandedOutAgain) {
    auto sound = sineSound(40);
    auto kept = sound->play();
    SoundChannel* keptAddress = kept.get();
    advance(60);
    EXPECT_EQ(kept->get_position(), 0) << "completed";
    auto stopped = sound->play();
    stopped->stop();
    // Both rest with the mixer, but both are still held: every play gets a channel of its own.
    for (int i = 0; i < 3; ++i) {
        auto fresh = sound->play();
        EXPECT_NE(fresh.get(), keptAddress);
        EXPECT_NE(fresh.get(), stopped.get());
        advance(60);
    }
    // The held ones stay as their holders left them: ended, reading nothing, stop harmless.
    kept->stop();
    EXPECT_EQ(kept->get_position(), 0);
    EXPECT_EQ(stopped->get_position(), 0);
    EXPECT_EQ(SoundMixer::activeChannels(), 0);
}

TEST_F(ChannelReuse, ChannelHandedOutAgainStartsAsANewOne) {
    auto loud = sineSound(40, 0.8f);
    auto quiet = sineSound(1000, 0.2f);
    int oldListenerCalls = 0;
    {
        // Panned, turned down, and left with a listener its holder never removed.
        auto channel = loud->play(0, 0, rt::make<SoundTransform>(0.5, -1));
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, EventListener([&](const rt::Ref<Event>&) { ++oldListenerCalls; }));
        advance(60);
        ASSERT_EQ(oldListenerCalls, 1);
    }
    SoundMixer::update();
    // Whichever channel this is, it plays the new sound from where it was asked, centred at full
    // volume, and completes to its own listeners only.
    auto channel = quiet->play(300);
    EXPECT_FALSE(channel->hasEventListener(SoundChannel::SOUND_COMPLETE));
    EXPECT_EQ(channel->get_soundTransform()->volume, 1);
    EXPECT_EQ(channel->get_soundTransform()->pan, 0);
    EXPECT_EQ(channel->get_leftPeak(), 0) << "nothing heard yet";
    advance(100);
    EXPECT_EQ(channel->get_position(), 400);
    EXPECT_NEAR(channel->get_leftPeak(), 0.2, 1e-3);
    EXPECT_NEAR(channel->get_rightPeak(), 0.2, 1e-3);
    EventLog log;
    log.listen(*channel, {SoundChannel::SOUND_COMPLETE});
    advance(700);
    EXPECT_EQ(log.types, std::vector<std::string>{"soundComplete"});
    EXPECT_EQ(oldListenerCalls, 1);
}

TEST_F(ChannelReuse, ChannelsTakeTurnsBetweenDecodedStreamedAndResampledSounds) {
    auto decoded = sineSound(100, 0.5f);
    auto streamed = Sound::fromOggVorbis(soundfixture::encode(soundfixture::sine(441, 4410, 2, 44100, 0.5f), 2, 44100), true);
    ASSERT_TRUE(streamed->streamed());
    auto resampled = Sound::fromSamples(soundfixture::sine(440, 2205, 2, 22050, 0.5f), 2, 22050);
    struct Case {
        rt::Ref<Sound> sound;
        const char* name;
    };
    for (int round = 0; round < 2; ++round) {
        for (auto& c : {Case{decoded, "decoded"}, Case{streamed, "streamed"}, Case{resampled, "resampled"}}) {
            auto channel = c.sound->play(20);
            EventLog log;
            log.listen(*channel, {SoundChannel::SOUND_COMPLETE});
            advance(50);
            EXPECT_NEAR(channel->get_position(), 70, 1) << c.name;
            EXPECT_GT(channel->get_leftPeak(), 0.4) << c.name;
            advance(40);
            EXPECT_EQ(log.types, std::vector<std::string>{"soundComplete"}) << c.name;
        }
    }
}

TEST_F(ChannelReuse, ListenersLeftOnAnUnheldChannelLetGoOfWhatTheyHold) {
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    {
        auto channel = sineSound(40)->play();
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, EventListener([held](const rt::Ref<Event>&) {}));
        held = nullptr;
        advance(60);
        EXPECT_FALSE(watch.expired()) << "the holder may still add to or dispatch on its channel";
    }
    SoundMixer::update();
    EXPECT_TRUE(watch.expired());
}

TEST_F(ChannelReuse, CompletionEventKeptByAListenerIsNotSentAgain) {
    auto sound = sineSound(40);
    rt::Ref<Event> kept;
    auto first = sound->play();
    first->addEventListener(SoundChannel::SOUND_COMPLETE, EventListener([&](const rt::Ref<Event>& e) { kept = e; }));
    advance(60);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->target.get(), first.get());

    rt::Ref<Event> second;
    auto next = sound->play();
    next->addEventListener(SoundChannel::SOUND_COMPLETE, EventListener([&](const rt::Ref<Event>& e) { second = e; }));
    advance(60);
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), kept.get());
    EXPECT_EQ(kept->type, "soundComplete");
    EXPECT_EQ(kept->target.get(), first.get()) << "the kept event is left as it was sent";
}

}  // namespace
}  // namespace soundtest
