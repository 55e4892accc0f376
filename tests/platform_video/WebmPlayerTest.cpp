// The video player: pacing against the program timer, its events, pause and restart, the end
// of the stream, and the sound requests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/SampleDataEvent.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundTransform.h"
#include "platform/video/WebmEvent.h"
#include "platform/video/WebmPlayer.h"
#include "tests/platform_video/WebmTestSupport.h"

namespace {

using platform::video::WebmPlayer;

// Drives a video player by hand: a manual clock sets the time, each frame is stepped by a direct
// call or through a stage, and a virtual sound output stands behind the mixer. The fixture opens
// the generated 8-picture video from memory and collects the player's events in order. Tests
// advance the clock first and step the player after, then compare the picture count, the bitmap,
// the events and the queued sound. The last test records the mix to a file and measures when and
// how loud the sound is.
struct PlayerFixture : webmtest::VideoFixture {
    std::shared_ptr<platform::app::ManualClock> clock = std::make_shared<platform::app::ManualClock>(1000);
    rt::Ref<WebmPlayer> player;
    rt::Ref<webmtest::MemoryIo> io;
    std::vector<std::string> heard;

    void SetUp() override {
        webmtest::VideoFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // setup would go on and read a video that isn't there.
        if (IsSkipped()) return;
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        // A timer well away from zero shows that the video's time is counted from play() and isn't
        // the timer's own reading.
        clock->advance(5000);  // the timer reads 5 s
        io = rt::make<webmtest::MemoryIo>(webmtest::videoBytes());
        player = rt::make<WebmPlayer>();
        for (const char* type : {"play", "stop", "complete", "restart"}) {
            std::string name = type;
            player->addEventListener(
                type, platform::events::EventListener([this, name](const rt::Ref<platform::events::Event>& event) {
                    // The cast gives null for an event that is not a WebmEvent, and "(plain)" then
                    // marks it in the text.
                    heard.push_back(name + (std::dynamic_pointer_cast<platform::video::WebmEvent>(event) ? "" : "(plain)"));
                }));
        }
        // The listeners are already in place, so an event sent while opening would show up in the
        // first events() check.
        player->fuck(io, false);
    }
    void TearDown() override {
        platform::sound::SoundMixer::restart();
        platform::Lib::setClock(nullptr);
    }

    void frameAfter(double ms) {
        clock->advance(ms);
        player->onSpriteEnterFrame(nullptr);
    }
    // Reading the events also empties the list, so a check sees just what came since the last
    // call. A bare call throws away what came before.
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

    // The elapsed time is 0 and so is the last picture's time. The time must be greater, not
    // equal, so nothing is drawn yet.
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
    // At 1012 ms the clock is past the whole 333 ms video, yet the count goes up by one: late
    // pictures are neither skipped nor drawn in a batch.
    frameAfter(1000);
    EXPECT_EQ(player->renderedCount, 3) << "one picture a frame, however late";
}

TEST_F(PlayerFixture, AtTheEndCompletesThenStopsAndLetsGoOfTheBitmap) {
    // The test's own reference keeps the bitmap alive after the player drops its one.
    auto bitmap = player->get_bitmapData();
    player->play();
    events();
    // Steps of 50 ms are longer than a picture's 41.7 ms, so each step draws one until the 8 are
    // used up. The limit of 20 keeps a player that never ends from hanging the test.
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

    // Pausing sets the live count to 0 and keeps the old value aside, which is why 2 comes back on
    // resuming.
    player->changePlaying(false);
    EXPECT_EQ(player->renderedCount, 0);
    frameAfter(500);
    EXPECT_EQ(player->renderedCount, 0) << "paused";
    player->changePlaying(true);
    EXPECT_EQ(events(), "play") << "pausing announces nothing, resuming announces play";
    EXPECT_EQ(player->renderedCount, 2);
    EXPECT_EQ(player->lastDecodedVideoFrame, last);
    // The clock hasn't moved since resuming, so the two must match. Had the 500 ms of pause
    // counted, the elapsed time would be ahead by that much.
    EXPECT_NEAR(player->getElapsedTime(), player->fkingElapsed, 1e-9) << "the time goes on from where it stopped";

    player->changePlaying(false);
    // Dropping the kept pause state between pausing and resuming makes the next start count from
    // zero.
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
    // These three steps draw pictures 0, 1 and 2. By picture 2 the bars have moved 8 px, a full
    // bar width, so dark and light have changed places.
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
    // In the first picture x 3 lies in a dark bar and x 11 in a light one, the reverse of picture
    // 2, so the check fails if the old pixels were left in place. The margin of 200 leaves room
    // for lossy coding.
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
    // At 101 ms a player still listening would have a picture due, so an unchanged count proves it
    // has let go of the stage.
    clock->advance(100);
    stage->dispatchEnterFrame();
    EXPECT_EQ(player->renderedCount, 1) << "a stopped player no longer listens";
}

// A request holds the queued audio of the video time it is heard at, silence where none is
// queued; the audio stays queued until the video's present time passes it.
TEST_F(PlayerFixture, SoundRequestsHoldTheAudioOfTheVideoTimeTheyAreHeardAt) {
    player->fuck(io, true);
    player->play();
    frameAfter(1);
    EXPECT_FALSE(player->soundChannel) << "a video without a sound track sounds nothing";
    player->stop();
    player->fuck(rt::make<webmtest::MemoryIo>(webmtest::soundVideoBytes()), true);
    player->play();
    frameAfter(1);  // the first picture: the sound starts, 1 ms into the video
    ASSERT_TRUE(player->soundChannel);
    // Left running, the channel could ask for sound through the mixer and disturb the queue
    // between the checks.
    player->soundChannel->stop();  // the requests here are the test's own
    const double position = 1000;
    // The request is heard 1000 frames after the present 1 ms: 44.1 + 1000, rounded down, is frame
    // 1044.
    const auto at = std::int64_t(std::floor((0.001 + position / 44100) * 44100));
    const std::int64_t present = 44;  // 1 ms
    struct Case {
        const char* what;
        std::int64_t queuedFrom;  // frames after `at`
        std::size_t queuedFrames, silenceFirst, audioFrom, left;
    };
    // In the second case 441 silent frames come before the audio; in the third the first 441
    // queued frames are passed over and 809 are heard. Only the fifth loses audio from the queue:
    // it starts at frame -56, and the 100 frames before the present frame 44 go, leaving 1150.
    for (auto c : {Case{"queued from its time", 0, 1250, 0, 0, 1250}, Case{"queued from 10 ms later", 441, 1250, 441, 0, 1250},
                   Case{"queued from 10 ms earlier", -441, 1250, 0, 441, 1250}, Case{"more queued than it takes", 0, 5000, 0, 0, 5000},
                   Case{"queued from before the present", -1100, 1250, 0, 1100, std::size_t(1250 - (present - (at - 1100)))},
                   Case{"nothing queued", 0, 0, 4096, 0, 0}}) {
        player->outputSound->data.clear();
        std::vector<std::uint8_t> audio(c.queuedFrames * 8);
        // The values run from 1 to 200 and are never 0, so audio can't be mistaken for silence.
        for (std::size_t i = 0; i < audio.size(); ++i) audio[i] = std::uint8_t(1 + i % 200);
        player->outputAudioFrame(double(at + c.queuedFrom) / 44100, audio);
        auto request = rt::make<platform::events::SampleDataEvent>(platform::events::SampleDataEvent::SAMPLE_DATA, false, false, position);
        player->generateSound(request);
        ASSERT_TRUE(request->data);
        const auto& data = request->data->data;
        // A request is 4096 frames of 8 bytes (two float channels), whatever is queued.
        ASSERT_EQ(data.size(), 32768u) << c.what;
        std::size_t taken = std::min<std::size_t>(c.queuedFrames - c.audioFrom, 4096 - c.silenceFirst);
        // A step of 97 is one more than a multiple of 8, so the samples checked move through every
        // byte position of a frame.
        for (std::size_t i = 0; i < c.silenceFirst * 8; i += 97) EXPECT_EQ(data[i], 0) << c.what << " at " << i;
        for (std::size_t i = 0; i < taken * 8; i += 97)
            EXPECT_EQ(data[c.silenceFirst * 8 + i], audio[c.audioFrom * 8 + i]) << c.what << " at " << i;
        for (std::size_t i = (c.silenceFirst + taken) * 8; i < data.size(); i += 97) EXPECT_EQ(data[i], 0) << c.what << " at " << i;
        EXPECT_EQ(player->outputSound->data.size(), c.left * 8) << c.what;
    }
    // Paused, the video's time stands still: silence, and the queue waits.
    std::vector<std::uint8_t> audio(800, 7);
    player->outputSound->data.clear();
    player->outputAudioFrame(double(at) / 44100, audio);
    player->changePlaying(false);
    auto request = rt::make<platform::events::SampleDataEvent>(platform::events::SampleDataEvent::SAMPLE_DATA, false, false, position);
    player->generateSound(request);
    EXPECT_EQ(request->data->data, std::vector<std::uint8_t>(32768, 0));
    EXPECT_EQ(player->outputSound->data.size(), 800u);
}

// The player's sound as the mixer plays it, recorded: each burst of the video's sound track is
// heard at its time in the video, a pause holds it back (silent meanwhile), and a volume set
// while it plays takes at once.
TEST_F(PlayerFixture, ItsSoundIsHeardAtThePicturesTimeThroughAPauseAtItsVolume) {
    namespace fs = std::filesystem;
    const fs::path recording = fs::temp_directory_path() / ("webm-player-mix-" + std::to_string(::getpid()) + ".wav");
    ::setenv("TUNEVALE_MIX_RECORD", recording.c_str(), 1);
    // The mixer was already started in SetUp, before the variable was set, so it is started again
    // here.
    platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
    platform::sound::SoundMixer::outputKind();  // the mix's first frame is now, the video's time 0
    // The pause at 1 s falls between the first two bursts, so the first keeps its time and the
    // later two move by the 300 ms.
    webmtest::SoundVideo spec = webmtest::soundVideo(3, 2, 44100, {0.5, 1.2, 2.4});
    auto sounding = rt::make<webmtest::MemoryIo>(webmtest::soundVideoBytes(spec));
    player->fuck(sounding, true);
    player->play();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            clock->advance(10);
            platform::sound::SoundMixer::update();
            player->onSpriteEnterFrame(nullptr);
        }
    };
    frames(100);  // to 1 s: the first burst heard
    auto half = rt::make<platform::sound::SoundTransform>(0.5, 0);
    player->set_soundTransform(half);
    player->changePlaying(false);
    frames(30);  // 300 ms paused
    player->changePlaying(true);
    // The 400 steps allow 4 s for the 2 s of video that remain, so a player that never ends fails
    // the next check instead of looping on.
    for (int i = 0; i < 400 && player->playing; ++i) frames(1);
    EXPECT_FALSE(player->playing) << "played to its end";
    platform::sound::SoundMixer::restart();
    ::unsetenv("TUNEVALE_MIX_RECORD");

    auto bytes = platform::storage::PlainFile::readBytes(recording.string(), "recording");
    fs::remove(recording);
    // The samples follow a 44-byte header. A shorter file would make the unsigned subtraction
    // below wrap round to a huge size.
    ASSERT_GT(bytes.size(), 44u);
    std::vector<float> mix((bytes.size() - 44) / 4);
    std::memcpy(mix.data(), bytes.data() + 44, mix.size() * 4);
    auto bursts = webmtest::burstsIn(mix);
    ASSERT_EQ(bursts.size(), 3u);
    EXPECT_NEAR(bursts[0], 0.5, 0.003);
    EXPECT_NEAR(bursts[1], 1.2 + 0.3, 0.003) << "held back by the pause";
    EXPECT_NEAR(bursts[2], 2.4 + 0.3, 0.003);
    auto loudest = [&](double from, double to, std::size_t channel) {
        // The peak stays 0 for a range past the end of the recording, just as for silence. The
        // burst found near 2.7 s shows that the ranges asked for below lie inside it.
        float top = 0;
        for (auto i = std::size_t(from * 44100); i < std::size_t(to * 44100) && i * 2 + channel < mix.size(); ++i)
            top = std::max(top, std::fabs(mix[i * 2 + channel]));
        return top;
    };
    // From the pause on, once the stopped sound's fade (5.8 ms) has run out.
    EXPECT_EQ(loudest(1.01, 1.295, 0), 0.0f) << "the hum stops while paused";
    // The hum is on the left channel only, and this range ends before the first burst, so the hum
    // alone has to pass the limit.
    EXPECT_GT(loudest(0.3, 0.45, 0), 0.05f) << "the hum is heard before";
    // The right channel carries bursts without hum, so the ratio compares the second burst,
    // delayed to 1.5 s, with the first one, played before the volume was halved.
    EXPECT_NEAR(loudest(1.49, 1.52, 1) / loudest(0.49, 0.52, 1), 0.5, 0.1) << "at half the volume after";
}

}  // namespace
