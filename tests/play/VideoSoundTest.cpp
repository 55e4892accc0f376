// The background video heard as a player hears it: Dad Battle picked in free play plays the
// stage lights behind the stage, and the mixer's recording of the song holds the lights' sound
// track at the game's volume, on the very frames of the mix where the video's time is the song's,
// however far into the song; the pictures keep the song's time too.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/sound/SoundData.h"
#include "platform/storage/PlainFile.h"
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
        for (int c = 0; c < 2; ++c) out[std::size_t(i * 2 + c)] = float(data->pcm[std::size_t(i * data->channels + std::min(c, data->channels - 1))]) / 32768;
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
std::int64_t bestAt(const Stereo& part, std::size_t partFrom, const Stereo& recording, std::int64_t from, std::int64_t to, std::size_t frames) {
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

TEST_F(VideoSound, DadBattlesStageLightsAreHeardInStepWithTheSong) {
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

    wholegame::Played played = playThrough(screen, nullptr, 125 * 16);  // 16 seconds of the song
    ASSERT_FALSE(played.finished);
    EXPECT_EQ(played.misses, 0);
    // The pictures keep the song's time.
    EXPECT_TRUE(handler->get_playing());
    EXPECT_NEAR(handler->webm->lastDecodedVideoFrame * 1000, Conductor::songPosition, 1000.0 / 24 + 10);
    EXPECT_GT(handler->webm->renderedCount, 24 * 15);
    const double volume = FlxG::sound->muted ? 0 : FlxG::sound->volume;
    platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);  // the recording is complete

    auto bytes = platform::storage::PlainFile::readBytes(recording.string(), "recording");
    ASSERT_GT(bytes.size(), 44u);
    Stereo mix((bytes.size() - 44) / 4);
    std::memcpy(mix.data(), bytes.data() + 44, mix.size() * 4);
    Stereo inst = song(generatedAssets() / "songs/vivuririr/Inst.ogg");
    Stereo voices = song(generatedAssets() / "songs/vivuririr/Voices.ogg");
    Stereo lights = webmtest::soundTrackOf(generatedAssets() / "videos/stageLights.webm");
    ASSERT_GT(lights.size(), 44100u * 2 * 16);

    // Where the song starts in the recording, found from its instrumental.
    const std::size_t window = 44100;
    const std::int64_t songAt = bestAt(inst, 44100, mix, songFrame - 441 - 1000 + 44100, songFrame + 100 + 44100, window) - 44100;
    // The lights, second by second into the song: with the song's own tracks taken out of the
    // recording, held at the game's volume exactly where the video's time is the song's, and
    // not a little before or after.
    for (int second : {1, 5, 9, 14}) {
        auto from = std::size_t(second) * 44100;
        std::int64_t at = songAt + std::int64_t(from);
        const std::int64_t reach = 2205;
        ASSERT_LT(std::size_t(at + std::int64_t(window) + reach) * 2, mix.size());
        Stereo rest(mix.begin() + (at - reach) * 2, mix.begin() + (at + std::int64_t(window) + reach) * 2);
        for (const Stereo* track : {&inst, &voices}) {
            double gain = gainOf(*track, from - std::size_t(reach), rest, 0, window + 2 * std::size_t(reach));
            for (std::size_t i = 0; i < rest.size(); ++i) rest[i] -= float(gain * (*track)[(from - std::size_t(reach)) * 2 + i]);
        }
        std::int64_t found = bestAt(lights, from, rest, 0, 2 * reach, window) - reach;
        EXPECT_EQ(found, 0) << "the lights " << second << " s into the song lie " << found << " frames off the song";
        EXPECT_NEAR(gainOf(lights, from, rest, reach, window), volume, 0.05 * volume) << second << " s in";
        for (std::int64_t offset : {-reach, reach})
            EXPECT_LT(std::fabs(gainOf(lights, from, rest, reach + offset, window)), 0.1 * volume) << second << " s in, 50 ms off";
    }
}

}  // namespace
