// The background video heard as a player hears it. Dad Battle picked in free play plays the
// stage lights behind the stage, silent: the mixer's recording of the song holds the song's
// tracks and none of the lights' sound track, while the pictures keep the song's time. The
// same file opened with sound is heard at its own time, frame for frame, however long it plays.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/FlxState.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/sound/SoundData.h"
#include "platform/storage/PlainFile.h"
#include "platform/video/WebmIoFile.h"
#include "platform/video/WebmPlayer.h"
#include "source/menus/FreeplayState.h"
#include "source/song/Conductor.h"
#include "source/video/GlobalVideo.h"
#include "tests/platform_video/MemoryIo.h"
#include "tests/play/GameDriver.h"

namespace {

using zazovu::FlxG;
namespace fs = std::filesystem;

// Interleaved stereo floats at 44.1 kHz.
using Stereo = std::vector<float>;

Stereo song(const fs::path& file) {
    auto bytes = std::make_shared<rt::Bytes>(platform::storage::PlainFile::readBytes(file.string(), "song"));
    auto data = platform::sound::decodeVorbis(bytes, false);
    Stereo out(std::size_t(data->frames) * 2);
    for (std::int64_t i = 0; i < data->frames; ++i)
        for (int c = 0; c < 2; ++c)
            out[std::size_t(i * 2 + c)] = float(data->pcm[std::size_t(i * data->channels + std::min(c, data->channels - 1))]) / 32768;
    return out;
}

// How much of `part` (frames `from` on, `frames` long) the recording holds when it starts at
// the recording's frame `at`: the least-squares gain of the part in the recording there, 1 for
// the part itself, near 0 for sound that does not follow it.
double gainOf(const Stereo& part, std::size_t from, const Stereo& recording, std::int64_t at, std::size_t frames) {
    double cross = 0, own = 0;
    for (std::size_t i = 0; i < frames * 2; ++i) {
        double p = part[from * 2 + i], r = recording[std::size_t(at * 2) + i];
        cross += p * r;
        own += p * p;
    }
    return own > 0 ? cross / own : 0;
}

// The frame of the recording, within `from`..`to`, where `part` is held most.
std::int64_t bestAt(const Stereo& part, std::size_t partFrom, const Stereo& recording, std::int64_t from, std::int64_t to,
                    std::size_t frames) {
    std::int64_t best = from;
    double top = -1e300;
    for (std::int64_t at = from; at <= to; ++at) {
        double gain = gainOf(part, partFrom, recording, at, frames);
        if (gain > top) {
            top = gain;
            best = at;
        }
    }
    return best;
}

struct VideoSound : wholegame::Game {
    fs::path recording;
    void SetUp() override {
        wholegame::Game::SetUp();
        if (IsSkipped()) return;
        recording = work / "mix.wav";
        // The mixer records from its next start: the one below.
        ::setenv("TUNEVALE_MIX_RECORD", recording.c_str(), 1);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
    }
    void TearDown() override {
        ::unsetenv("TUNEVALE_MIX_RECORD");
        wholegame::Game::TearDown();
    }
};

Stereo recorded(const fs::path& file) {
    platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);  // the recording is complete
    auto bytes = platform::storage::PlainFile::readBytes(file.string(), "recording");
    Stereo mix(bytes.size() > 44 ? (bytes.size() - 44) / 4 : 0);
    if (!mix.empty()) std::memcpy(mix.data(), bytes.data() + 44, mix.size() * 4);
    return mix;
}

fs::path lightsFile() { return wholegame::Game::generatedAssets() / "videos/stageLights.webm"; }

TEST_F(VideoSound, DadBattlesStageLightsPlaySilentBesideTheSong) {
    setting("scoreScreen", false);
    toMainMenu();
    press(wholegame::keys::DOWN);  // to free play
    press(wholegame::keys::ENTER);
    ASSERT_TRUE(waitFor([] { return bool(current<FreeplayState>()); }));
    step(120);
    for (int i = 0; i < 4; ++i) press(wholegame::keys::DOWN);  // Dad Battle
    press(wholegame::keys::ENTER);
    ASSERT_TRUE(waitFor([] { return playScreenAfter(nullptr) != nullptr; }));
    auto screen = PlayState::instance->self<PlayState>();
    ASSERT_EQ(screen->SONG->song, "Dad Battle");
    ASSERT_TRUE(waitFor([&] { return screen->songStarted; }));
    // The song's first sample lies within the frame that started it.
    const std::int64_t songFrame = platform::sound::SoundMixer::mixedFrames();
    auto handler = GlobalVideo::getWebm();
    ASSERT_TRUE(handler && handler->webm);
    EXPECT_FALSE(handler->webm->soundEnabled) << "the video plays silent";

    wholegame::Played played = playThrough(screen, nullptr, 125 * 16);  // 16 seconds of the song
    ASSERT_FALSE(played.finished);
    EXPECT_EQ(played.misses, 0);
    // The pictures keep the song's time.
    EXPECT_TRUE(handler->get_playing());
    EXPECT_NEAR(handler->webm->lastDecodedVideoFrame * 1000, Conductor::songPosition, 1000.0 / 24 + 10);
    EXPECT_GT(handler->webm->renderedCount, 24 * 15);
    EXPECT_FALSE(handler->webm->soundChannel);

    Stereo mix = recorded(recording);
    ASSERT_FALSE(mix.empty());
    Stereo inst = song(generatedAssets() / "songs/vivuririr/Inst.ogg");
    Stereo voices = song(generatedAssets() / "songs/vivuririr/Voices.ogg");
    Stereo lights = webmtest::soundTrackOf(lightsFile());
    ASSERT_GT(lights.size(), 44100u * 2 * 16) << "the lights have a sound track to leave out";

    // Where the song starts in the recording, found from its instrumental.
    const std::size_t window = 44100;
    const std::int64_t songAt = bestAt(inst, 44100, mix, songFrame - 441 - 1000 + 44100, songFrame + 100 + 44100, window) - 44100;
    // Second by second into the song: the song's own tracks are what the recording holds, and
    // with them taken out, nothing of the lights is left anywhere near the video's time.
    for (int second : {1, 5, 9, 14}) {
        auto from = std::size_t(second) * 44100;
        std::int64_t at = songAt + std::int64_t(from);
        const std::int64_t reach = 2205;
        ASSERT_LT(std::size_t(at + std::int64_t(window) + reach) * 2, mix.size());
        Stereo rest(mix.begin() + (at - reach) * 2, mix.begin() + (at + std::int64_t(window) + reach) * 2);
        EXPECT_GT(gainOf(inst, from - std::size_t(reach), rest, 0, window + 2 * std::size_t(reach)), 0.05)
            << "the song is heard " << second << " s in";
        for (const Stereo* track : {&inst, &voices}) {
            double gain = gainOf(*track, from - std::size_t(reach), rest, 0, window + 2 * std::size_t(reach));
            for (std::size_t i = 0; i < rest.size(); ++i) rest[i] -= float(gain * (*track)[(from - std::size_t(reach)) * 2 + i]);
        }
        for (std::int64_t offset : {-reach, std::int64_t(0), reach})
            EXPECT_LT(std::fabs(gainOf(lights, from, rest, reach + offset, window)), 0.02)
                << second << " s in, " << offset << " frames off";
    }
}

TEST_F(VideoSound, TheStageLightsOpenedWithSoundAreHeardAtTheirOwnTime) {
    // An empty screen, nothing else sounding.
    FlxG::switchState(rt::make<zazovu::FlxState>());
    step(5);
    if (FlxG::sound->music) FlxG::sound->music->stop();
    auto player = rt::make<platform::video::WebmPlayer>();
    player->fuck(rt::make<platform::video::WebmIoFile>(lightsFile().string()), true);
    const std::int64_t started = platform::sound::SoundMixer::mixedFrames();
    player->play();
    step(125 * 16);  // 16 seconds of frames
    EXPECT_TRUE(player->playing);
    ASSERT_TRUE(player->soundChannel) << "its sound plays with its pictures";
    EXPECT_NEAR(player->lastDecodedVideoFrame, 16.0, 1.0 / 24 + 0.01);
    player->stop();

    Stereo mix = recorded(recording);
    Stereo lights = webmtest::soundTrackOf(lightsFile());
    ASSERT_GT(lights.size(), 44100u * 2 * 16);
    const std::size_t window = 44100;
    // The video's time 0 lies within the frame that started it; from there on every second of
    // the track lies at the same place, at the player's full volume.
    const std::int64_t firstAt = bestAt(lights, 44100, mix, started + 44100 - 441, started + 44100 + 441 + 44, window) - 44100;
    for (int second : {1, 5, 9, 14}) {
        auto from = std::size_t(second) * 44100;
        ASSERT_LT(std::size_t(firstAt + std::int64_t(from + window) + 441) * 2, mix.size());
        std::int64_t found =
            bestAt(lights, from, mix, firstAt + std::int64_t(from) - 441, firstAt + std::int64_t(from) + 441, window) - std::int64_t(from);
        EXPECT_EQ(found, firstAt) << "the lights " << second << " s in lie " << found - firstAt << " frames off their start";
        EXPECT_NEAR(gainOf(lights, from, mix, firstAt + std::int64_t(from), window), 1.0, 0.05) << second << " s in";
    }
}

}  // namespace
