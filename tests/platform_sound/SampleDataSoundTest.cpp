// A sound without data of its own plays what its "sampleData" listeners give it: float stereo
// frames asked for ahead of the mix, each request saying when its frames are heard; fewer than
// 2048 frames end it, and a queue run dry plays silence while the sound keeps time.
#include "platform/events/SampleDataEvent.h"
#include "tests/platform_sound/SoundTestSupport.h"

namespace soundtest {
namespace {

using platform::events::SampleDataEvent;
using SampleDataSound = VirtualMixerTest;

// A listener giving `frames` frames a request, left at `level` and right at minus it; it
// keeps the positions asked for, and gives `lastFrames` instead once `requests` are answered.
struct Giver {
    std::int64_t frames = 4096;
    float level = 0.25f;
    std::size_t requests = SIZE_MAX;
    std::int64_t lastFrames = 0;
    std::vector<double> positions;

    void listenOn(Sound& sound) {
        sound.addEventListener(SampleDataEvent::SAMPLE_DATA,
                               platform::events::EventListener([this](const rt::Ref<platform::events::Event>& event) {
                                   auto request = std::dynamic_pointer_cast<SampleDataEvent>(event);
                                   positions.push_back(request->position);
                                   std::int64_t n = positions.size() > requests ? lastFrames : frames;
                                   for (std::int64_t i = 0; i < n; ++i) {
                                       float side[2] = {level, -level};
                                       request->data->writeRaw(reinterpret_cast<const std::uint8_t*>(side), sizeof side);
                                   }
                               }));
    }
};

TEST_F(SampleDataSound, PlaysWhatItsListenersGiveAskingAheadOfTheMix) {
    auto sound = rt::make<Sound>();
    EXPECT_FALSE(sound->play()) << "without listeners there is nothing to play";
    Giver giver;
    giver.listenOn(*sound);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    EXPECT_EQ(sound->get_length(), 0);
    // Asked at once for the first 8192 frames (positions count from the play, here a hair
    // before the next frame mixed).
    ASSERT_EQ(giver.positions.size(), 2u);
    EXPECT_NEAR(giver.positions[0], 0, 0.01);
    EXPECT_NEAR(giver.positions[1], 4096, 0.01);
    advance(100);
    EXPECT_EQ(channel->get_position(), 100);
    EXPECT_NEAR(channel->get_leftPeak(), 0.25, 1e-6);
    EXPECT_NEAR(channel->get_rightPeak(), 0.25, 1e-6);
    // 4410 frames heard: asked again until 8192 frames wait beyond them.
    ASSERT_EQ(giver.positions.size(), 4u);
    EXPECT_NEAR(giver.positions[2], 8192, 0.01);
    EXPECT_NEAR(giver.positions[3], 12288, 0.01);
    channel->stop();
    advance(100);
    EXPECT_EQ(giver.positions.size(), 4u) << "a stopped channel asks for nothing";
}

TEST_F(SampleDataSound, FewerThan2048FramesEndIt) {
    auto sound = rt::make<Sound>();
    Giver giver;
    giver.requests = 1;
    giver.lastFrames = 1000;
    giver.listenOn(*sound);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    EventLog log;
    log.listen(*channel, {SoundChannel::SOUND_COMPLETE});
    EXPECT_EQ(giver.positions.size(), 2u);
    advance(100);  // 4096 + 1000 frames are 115.6 ms
    EXPECT_TRUE(log.types.empty());
    advance(20);
    EXPECT_EQ(log.types, std::vector<std::string>{"soundComplete"});
    EXPECT_EQ(giver.positions.size(), 2u) << "nothing is asked after the last frames";
}

// The mix read past what was given (nothing asked between two long frames): silence, and the
// frames given next are said to be heard that much later, so they keep the sound's time.
TEST_F(SampleDataSound, AQueueRunDryPlaysSilenceAndTheSoundKeepsItsTime) {
    auto sound = rt::make<Sound>();
    Giver giver;
    giver.listenOn(*sound);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    clock->advance(500);
    EXPECT_EQ(channel->get_position(), 500) << "read on through silence";
    SoundMixer::update();
    ASSERT_GE(giver.positions.size(), 3u);
    // 22050 frames mixed by now; the mixer reads in chunks of 2048, so up to 24576 went by,
    // of which the first 8192 were given.
    EXPECT_GE(giver.positions[2], 22050);
    EXPECT_LE(giver.positions[2], 24576 + 2048);
    EXPECT_EQ(std::llround(giver.positions[2]) % 2048, 0);
    advance(100);  // past the silence the mixer had read ahead
    EXPECT_NEAR(channel->get_leftPeak(), 0.25, 1e-6) << "the frames given after are heard";
}

}  // namespace
}  // namespace soundtest
