// The video player: pacing against the program timer, its events, pause and restart, the end
// of the stream, and the sound requests.
#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/SampleDataEvent.h"
#include "platform/video/WebmEvent.h"
#include "platform/video/WebmPlayer.h"
#include "tests/platform_video/WebmTestSupport.h"

namespace {

using platform::video::WebmPlayer;

struct PlayerFixture : webmtest::VideoFixture {
    std::shared_ptr<platform::app::ManualClock> clock = std::make_shared<platform::app::ManualClock>(1000);
    rt::Ref<WebmPlayer> player;
    rt::Ref<webmtest::MemoryIo> io;
    std::vector<std::string> heard;

    void SetUp() override {
        webmtest::VideoFixture::SetUp();
        if (IsSkipped()) return;
        platform::Lib::setClock(clock);
        clock->advance(5000);  // the timer reads 5 s
        io = rt::make<webmtest::MemoryIo>(webmtest::videoBytes());
        player = rt::make<WebmPlayer>();
        for (const char* type : {"play", "stop", "complete", "restart"}) {
            std::string name = type;
            player->addEventListener(type, platform::events::EventListener([this, name](const rt::Ref<platform::events::Event>& event) {
                                         heard.push_back(name + (std::dynamic_pointer_cast<platform::video::WebmEvent>(event) ? "" : "(plain)"));
                                     }));
        }
        player->fuck(io, false);
    }
    void TearDown() override { platform::Lib::setClock(nullptr); }

    void frameAfter(double ms) {
        clock->advance(ms);
        player->onSpriteEnterFrame(nullptr);
    }
    std::string events() {
        std::string text;
        for (auto& e : heard) text += (text.empty() ? "" : " ") + e;
        heard.clear();
        return text;
    }
};

TEST_F(PlayerFixture, OpensAnOpaqueBitmapOfTheStreamsSize) {
    auto bitmap = player->get_bitmapData();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->get_width(), 64);
    EXPECT_EQ(bitmap->get_height(), 64);
    EXPECT_FALSE(bitmap->get_transparent());
    EXPECT_NEAR(player->frameRate, 24, 1e-5);
    EXPECT_NEAR(player->duration, 8.0 / 24, 1e-9);
    EXPECT_FALSE(player->wasHitOnce);
    EXPECT_TRUE(player->smoothing);
}

// A picture comes once the elapsed time has passed the last one's time, one per frame.
TEST_F(PlayerFixture, PacesPicturesOnTheTimer) {
    player->play();
    EXPECT_EQ(events(), "play");
    player->play();
    EXPECT_EQ(events(), "") << "play while playing";

    frameAfter(0);
    EXPECT_EQ(player->renderedCount, 0) << "no time has passed";
    EXPECT_TRUE(player->wasHitOnce);
    frameAfter(1);
    EXPECT_EQ(player->renderedCount, 1);
    EXPECT_EQ(player->lastDecodedVideoFrame, 0);
    frameAfter(1);
    EXPECT_EQ(player->renderedCount, 2) << "past frame 0's time: frame 1 is drawn";
    EXPECT_NEAR(player->lastDecodedVideoFrame, 1.0 / 24, 1e-3);
    frameAfter(10);
    EXPECT_EQ(player->renderedCount, 2) << "12 ms is not past frame 1's 41.7 ms";
    frameAfter(1000);
    EXPECT_EQ(player->renderedCount, 3) << "one picture a frame, however late";
}

TEST_F(PlayerFixture, AtTheEndCompletesThenStopsAndLetsGoOfTheBitmap) {
    auto bitmap = player->get_bitmapData();
    player->play();
    events();
    for (int i = 0; i < 20 && player->playing; ++i) frameAfter(50);
    EXPECT_FALSE(player->playing);
    EXPECT_EQ(player->renderedCount, 8);
    EXPECT_EQ(events(), "complete stop");
    EXPECT_FALSE(player->get_bitmapData());
    EXPECT_FALSE(bitmap->disposed()) << "a sprite showing it keeps its last picture";
    EXPECT_EQ(bitmap->get_width(), 64);
}

TEST_F(PlayerFixture, PauseAndResumeKeepTheCounters) {
    player->play();
    frameAfter(1);
    frameAfter(50);
    events();
    ASSERT_EQ(player->renderedCount, 2);
    double last = player->lastDecodedVideoFrame;

    player->changePlaying(false);
    EXPECT_EQ(player->renderedCount, 0);
    frameAfter(500);
    EXPECT_EQ(player->renderedCount, 0) << "paused";
    player->changePlaying(true);
    EXPECT_EQ(events(), "play") << "pausing announces nothing, resuming announces play";
    EXPECT_EQ(player->renderedCount, 2);
    EXPECT_EQ(player->lastDecodedVideoFrame, last);
    EXPECT_NEAR(player->getElapsedTime(), player->fkingElapsed, 1e-9) << "the time goes on from where it stopped";

    player->changePlaying(false);
    player->removePause();
    player->changePlaying(true);
    EXPECT_EQ(player->renderedCount, 0);
    EXPECT_EQ(player->lastDecodedVideoFrame, 0);
}

TEST_F(PlayerFixture, StopAndRestart) {
    auto bitmap = player->get_bitmapData();
    player->stop();
    EXPECT_EQ(events(), "") << "not playing: nothing to stop";
    EXPECT_EQ(player->get_bitmapData(), bitmap);

    player->play();
    frameAfter(1);
    frameAfter(50);
    frameAfter(50);
    events();
    player->restart();
    EXPECT_EQ(events(), "restart(plain) play");
    EXPECT_EQ(player->get_bitmapData(), bitmap) << "the same pixels go on showing the video";
    EXPECT_FALSE(bitmap->disposed());
    EXPECT_EQ(player->renderedCount, 0);
    frameAfter(1);
    EXPECT_EQ(player->lastDecodedVideoFrame, 0) << "the first picture again";
    EXPECT_LT(webmtest::brightness(bitmap->getPixel32(3, 30)) + 200, webmtest::brightness(bitmap->getPixel32(11, 30)));

    player->stop(true);
    EXPECT_EQ(events(), "") << "a quiet stop";
    EXPECT_FALSE(player->get_bitmapData());
    player->play();
    ASSERT_TRUE(player->get_bitmapData()) << "playing after a stop draws into a new bitmap";
    EXPECT_EQ(player->get_bitmapData()->get_width(), 64);
}

// A player on no stage still steps on the stage's frames.
TEST_F(PlayerFixture, StepsOnFramesOffTheStage) {
    auto stage = rt::make<platform::display::Stage>(100, 100);
    player->play();
    clock->advance(1);
    stage->dispatchEnterFrame();
    EXPECT_EQ(player->renderedCount, 1);
    player->stop();
    clock->advance(100);
    stage->dispatchEnterFrame();
    EXPECT_EQ(player->renderedCount, 1) << "a stopped player no longer listens";
}

TEST_F(PlayerFixture, SoundRequestsGetTheQueueFirstThenSilence) {
    player->fuck(io, true);
    struct Case {
        std::size_t queued, firstAudio, left;
    };
    for (auto c : {Case{10000, 0, 0}, Case{40000, 0, 7232}, Case{0, 32768, 0}}) {
        player->outputSound->data.clear();
        std::vector<std::uint8_t> audio(c.queued);
        for (std::size_t i = 0; i < audio.size(); ++i) audio[i] = std::uint8_t(1 + i % 200);
        player->outputAudioFrame(0, audio);
        auto request = rt::make<platform::events::SampleDataEvent>(platform::events::SampleDataEvent::SAMPLE_DATA);
        player->generateSound(request);
        ASSERT_TRUE(request->data);
        const auto& data = request->data->data;
        ASSERT_EQ(data.size(), 32768u) << c.queued;
        std::size_t taken = std::min<std::size_t>(c.queued, 32768);
        for (std::size_t i = 0; i < taken; i += 997) EXPECT_EQ(data[i], audio[i]) << c.queued << " at " << i;
        for (std::size_t i = taken; i < data.size(); i += 997) EXPECT_EQ(data[i], 0) << c.queued << " at " << i;
        EXPECT_EQ(player->outputSound->data.size(), c.left) << c.queued;
    }
}

}  // namespace
