// Choosing the output: the virtual one when no device opens, OpenAL Soft's device when one
// does, and the application's fixed-step loop driving positions and completions.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/app/Application.h"
#include "platform/log/Trace.h"
#include "tests/platform_sound/SoundTestSupport.h"

namespace soundtest {
namespace {

// OpenAL Soft reads its driver list once, at its first call: every test here that opens a
// device uses its null device, which needs no sound card.
const bool nullDriverChosen = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

TEST(SoundOutput, WithoutADeviceTheVirtualOutputStillPlays) {
    auto clock = std::make_shared<platform::app::ManualClock>(0);
    platform::Lib::setClock(clock);
    std::vector<std::string> traces;
    auto previous = platform::log::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    SoundMixer::restart(SoundOutputKind::OpenAL, "no such sound device");
    EXPECT_EQ(SoundMixer::outputKind(), SoundOutputKind::Virtual);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("no such sound device"), std::string::npos) << traces[0];

    auto channel = sineSound(1000)->play();
    ASSERT_TRUE(channel);
    clock->advance(100);
    EXPECT_EQ(channel->get_position(), 100);
    platform::log::setTraceSink(previous);
    SoundMixer::restart();
    platform::Lib::setClock(nullptr);
}

TEST(SoundOutput, RunSwitchesAndTheEnvironmentForceTheVirtualOutput) {
    auto application = rt::make<platform::app::Application>();
    application->options = {};
    SoundMixer::restart();
    bool deviceOpens = SoundMixer::outputKind() == SoundOutputKind::OpenAL;
    struct Case {
        bool fixedStep, nullSound, environment;
    };
    for (auto c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        application->options.fixedStep = c.fixedStep;
        application->options.nullSound = c.nullSound;
        if (c.environment) setenv("TUNEVALE_SOUND_OUTPUT", "null", 1);
        SoundMixer::restart();
        EXPECT_EQ(SoundMixer::outputKind(), SoundOutputKind::Virtual) << c.fixedStep << c.nullSound << c.environment;
        unsetenv("TUNEVALE_SOUND_OUTPUT");
    }
    application->options = {};
    SoundMixer::restart();
    if (deviceOpens) {
        EXPECT_EQ(SoundMixer::outputKind(), SoundOutputKind::OpenAL);
    }
    SoundMixer::restart();
}

// Real time on OpenAL Soft's own null device: no sound card is needed.
TEST(SoundOutput, DevicePositionsAdvanceAndChannelsAreReleasedAtTheirEnd) {
    ASSERT_TRUE(nullDriverChosen);
    SoundMixer::restart(SoundOutputKind::OpenAL);
    if (SoundMixer::outputKind() != SoundOutputKind::OpenAL) GTEST_SKIP() << "OpenAL Soft opened no device here";
    auto channel = sineSound(300)->play(100);
    ASSERT_TRUE(channel);
    EventLog log;
    log.listen(*channel, {SoundChannel::SOUND_COMPLETE});
    double last = channel->get_position();
    EXPECT_GE(last, 100);
    bool moved = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (log.types.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        double now = channel->get_position();
        if (!log.types.empty()) break;
        EXPECT_GE(now, last);  // never backwards
        EXPECT_LE(now, 300);
        moved = moved || now > 100;
        last = now;
        SoundMixer::update();
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(log.types, std::vector<std::string>{"soundComplete"});
    EXPECT_EQ(channel->get_position(), 0);
    EXPECT_EQ(SoundMixer::activeChannels(), 0);
    EXPECT_GT(SoundMixer::playedFrames(), 0);
    SoundMixer::restart();
}

TEST(SoundOutput, FixedStepLoopAdvancesPositionsByWholeFramePeriods) {
    auto application = rt::make<platform::app::Application>();
    application->options.fixedStep = true;
    auto clock = std::make_shared<platform::app::ManualClock>(0);
    platform::Lib::setClock(clock);
    SoundMixer::restart();  // chosen afresh: a fixed-step run takes the virtual output
    EXPECT_EQ(SoundMixer::outputKind(), SoundOutputKind::Virtual);

    auto channel = sineSound(250)->play();
    EventLog log;
    log.listen(*channel, {SoundChannel::SOUND_COMPLETE});
    std::vector<double> positions;
    for (int frame = 0; frame < 16; ++frame) {
        application->stepFrame();  // 60 frames a second without a window
        positions.push_back(channel->get_position());
    }
    EXPECT_EQ(positions[0], 16);
    EXPECT_EQ(positions[2], 50);
    EXPECT_EQ(positions[11], 200);
    EXPECT_EQ(positions[13], 233);
    EXPECT_EQ(positions[14], 0);  // heard to its end at 250 ms, completed in that frame's step
    EXPECT_EQ(log.types, std::vector<std::string>{"soundComplete"});
    SoundMixer::restart();
    application.reset();
    platform::Lib::setClock(nullptr);
}

}  // namespace
}  // namespace soundtest
