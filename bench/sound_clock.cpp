// The sound clock on the virtual output: a three-minute song mixed in fixed 120 Hz steps.
// Reports how far a channel's position drifts from the samples actually mixed for it, how far
// it strays from the mixer's clock, and what a mixed second costs against a plain loop that
// sums the same decoded samples (the peer).
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/RatioReporter.h"
#include "platform/Lib.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundData.h"
#include "platform/sound/SoundMixer.h"
#include "tests/platform_sound/OggFixture.h"

namespace {

using platform::sound::Sound;
using platform::sound::SoundMixer;

// Every position and block below is counted in sample frames at this rate: the whole song is 180 *
// 44100 = 7,938,000 of them. One 120 Hz step is 367.5 frames, not a whole number, so steps cannot
// all mix the same amount.
constexpr int RATE = 44100;
constexpr double SONG_SECONDS = 180;
constexpr double FRAME_MS = 1000.0 / 120;

// Three minutes of a chord that moves, so the samples are not all alike.
std::vector<float> songSamples(double seconds) {
    // Left and right lie interleaved, so the vector holds two floats for each frame and frame i
    // fills slots 2i and 2i + 1.
    auto frames = static_cast<std::int64_t>(seconds * RATE);
    std::vector<float> out(static_cast<size_t>(frames * 2));
    for (std::int64_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / RATE;
        // The three sines reach at most 1 + 0.5 + 0.25 = 1.75, and the factor 0.3 below brings
        // that to 0.525, so no sample leaves the range -1 to 1.
        double chord =
            std::sin(2 * M_PI * 220 * t) + 0.5 * std::sin(2 * M_PI * (330 + 20 * std::sin(t)) * t) + 0.25 * std::sin(2 * M_PI * 550 * t);
        out[static_cast<size_t>(i * 2)] = static_cast<float>(0.3 * chord);
        out[static_cast<size_t>(i * 2 + 1)] = static_cast<float>(0.3 * chord * std::cos(t));
    }
    return out;
}

// Built on the first call and kept for the process, so the benchmarks that share it work on the
// same samples. The first call is slow; callers make it before their timed loop.
const rt::Ref<Sound>& decodedSong() {
    static auto sound = Sound::fromSamples(songSamples(SONG_SECONDS), 2, RATE);
    return sound;
}

// Shared by the streamed song and by the decode-only peer, so both sides of that ratio read
// identical bytes.
const std::vector<std::uint8_t>& encodedSong() {
    static auto bytes = soundfixture::encode(songSamples(SONG_SECONDS), 2, RATE);
    return bytes;
}

// The same song as Ogg Vorbis, decoded by the channel as it plays.
const rt::Ref<Sound>& streamedSong() {
    static auto sound = Sound::fromOggVorbis(encodedSong(), true);
    return sound;
}

// All values are in milliseconds. The drift compares the channel's position with the samples
// mixed, the clock errors compare it with the time set on the manual clock.
struct ClockErrors {
    double driftMax = 0, driftEnd = 0, clockFirstSecond = 0, clockSong = 0;
};

// Plays the song to its end on a fixed-step clock; measures each frame.
ClockErrors playSong(const rt::Ref<Sound>& song) {
    // The clock moves only when the loop sets it, so how much is mixed depends on the step count
    // and not on how fast the machine runs. It is installed before the mixer restarts and before
    // the song starts.
    auto clock = std::make_shared<platform::app::ManualClock>(0);
    platform::Lib::setClock(clock);
    SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
    ClockErrors errors;
    bool done = false;
    auto channel = song->play(0);
    channel->addEventListener("soundComplete",
                              platform::events::EventListener([&](const rt::Ref<platform::events::Event>&) { done = true; }));
    // The mixer's count is read as a difference from here, so frames counted before the song do
    // not enter the drift.
    long long mixedAtStart = SoundMixer::mixedFrames();
    for (std::int64_t frame = 1; !done; ++frame) {
        // Multiplied from the step number instead of summed step by step, so rounding errors do
        // not pile up over the song's 21,600 steps.
        double now = static_cast<double>(frame) * FRAME_MS;
        clock->set(now);
        SoundMixer::update();
        // The update that completes the song is not measured: the errors cover the steps during
        // which the channel still plays.
        if (done) break;
        double position = channel->get_position();
        double mixedMs = static_cast<double>(SoundMixer::mixedFrames() - mixedAtStart) * 1000.0 / RATE;
        // The expected position stops at the song's length. Without the limit, a last step that
        // goes past the end would count as drift.
        double drift = std::fabs(position - std::min(mixedMs, song->get_length()));
        double clockError = std::fabs(position - std::min(now, song->get_length()));
        errors.driftMax = std::max(errors.driftMax, drift);
        // Overwritten at each step, so after the loop it holds the drift of the last step before
        // completion.
        errors.driftEnd = drift;
        errors.clockSong = std::max(errors.clockSong, clockError);
        if (now <= 1000) errors.clockFirstSecond = std::max(errors.clockFirstSecond, clockError);
    }
    // The mixer and the clock are process-wide, so both are set again here; the manual clock must
    // not stay installed for whatever runs next.
    SoundMixer::restart();
    platform::Lib::setClock(nullptr);
    return errors;
}

// The counters show the last iteration's errors, since each iteration replaces the ones before.
void report(benchmark::State& state, const ClockErrors& errors) {
    // Goals: drift under 1 ms, and within 2 ms of the mixer's clock.
    state.counters["drift_max_ms"] = errors.driftMax;
    state.counters["drift_end_ms"] = errors.driftEnd;
    state.counters["clock_err_1s_ms"] = errors.clockFirstSecond;
    state.counters["clock_err_song_ms"] = errors.clockSong;
    state.counters["song_s"] = SONG_SECONDS;
}

void BM_SongOnVirtualMixer_Decoded(benchmark::State& state) {
    // Makes the song outside the timed loop; the calls inside it then just return the kept object.
    decodedSong();
    ClockErrors errors;
    for (auto _ : state) errors = playSong(decodedSong());
    report(state, errors);
}

void BM_SongOnVirtualMixer_Streamed(benchmark::State& state) {
    streamedSong();
    ClockErrors errors;
    for (auto _ : state) errors = playSong(streamedSong());
    report(state, errors);
}

// The peer: the same decoded samples summed with a gain into a stereo block, in the same steps.
void BM_SongPlainSum_Peer(benchmark::State& state) {
    const auto& data = *decodedSong()->data();
    // Room for 256 stereo frames. A step of 368 frames is summed as one block of 256 and one of
    // 112.
    std::vector<float> block(256 * 2);
    for (auto _ : state) {
        std::int64_t at = 0;
        for (std::int64_t frame = 1; at < data.frames; ++frame) {
            // The first frame not yet due at this step's time: step 1 gives ceil(367.5) = 368,
            // step 2 gives 735. The small subtraction keeps a product that rounds to a hair above
            // 735 from becoming 736. The last step stops at the song's end.
            auto target = std::min<std::int64_t>(
                data.frames, static_cast<std::int64_t>(std::ceil(static_cast<double>(frame) * FRAME_MS * RATE / 1000.0 - 1e-6)));
            while (at < target) {
                std::int64_t n = std::min<std::int64_t>(256, target - at);
                std::fill(block.begin(), block.end(), 0.0f);
                const std::int16_t* in = data.pcm.data() + at * 2;
                // Dividing by 32768 takes a 16-bit sample to the range -1 to 1; 0.9 is the gain.
                for (std::int64_t i = 0; i < n * 2; ++i) block[static_cast<size_t>(i)] += in[i] * (1.0f / 32768.0f) * 0.9f;
                // Nothing else reads the block, so without this the compiler could drop the
                // summing being timed.
                benchmark::DoNotOptimize(block.data());
                at += n;
            }
        }
    }
    state.counters["song_s"] = SONG_SECONDS;
}

// vorbisfile reading straight from the bytes in memory.
struct ByteReader {
    // Borrowed, not owned: the vector must outlive the reader.
    const std::vector<std::uint8_t>* bytes;
    size_t at = 0;
    static size_t read(void* into, size_t size, size_t count, void* self) {
        auto& r = *static_cast<ByteReader*>(self);
        // The position never passes the end (seek refuses to go there), so the subtraction cannot
        // wrap. At the end n is 0, which vorbisfile takes as the end of the data.
        size_t n = std::min(size * count, r.bytes->size() - r.at);
        std::memcpy(into, r.bytes->data() + r.at, n);
        r.at += n;
        // Like fread, the answer is a count of whole items, not bytes; the test avoids dividing by
        // a zero item size.
        return size ? n / size : 0;
    }
    static int seek(void* self, ogg_int64_t offset, int whence) {
        auto& r = *static_cast<ByteReader*>(self);
        ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r.at)
                                                : static_cast<ogg_int64_t>(r.bytes->size());
        // The end itself is a valid place: vorbisfile seeks there and calls tell to learn the
        // length. A refused seek leaves the position as it was.
        if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(r.bytes->size())) return -1;
        r.at = static_cast<size_t>(base + offset);
        return 0;
    }
    static long tell(void* self) { return static_cast<long>(static_cast<ByteReader*>(self)->at); }
};

// The peer of the streamed song: vorbisfile decoding the same bytes, and nothing else.
void BM_SongDecodeOnly_Peer(benchmark::State& state) {
    const auto& bytes = encodedSong();
    // The null entry is the close callback: there is nothing to close, as the bytes belong to
    // encodedSong.
    const ov_callbacks callbacks = {ByteReader::read, ByteReader::seek, nullptr, ByteReader::tell};
    for (auto _ : state) {
        OggVorbis_File file;
        ByteReader reader{&bytes};
        if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
            state.SkipWithError("the song does not open");
            break;
        }
        float** planes = nullptr;
        int section = 0;
        // A positive result is the number of samples decoded for each channel, so n - 1 is the
        // last valid index. Zero is the end and a negative number an error; both stop the loop.
        long n;
        while ((n = ov_read_float(&file, &planes, 4096, &section)) > 0) benchmark::DoNotOptimize(planes[0][n - 1]);
        ov_clear(&file);
    }
    state.counters["song_s"] = SONG_SECONDS;
}

BENCHMARK(BM_SongOnVirtualMixer_Decoded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SongOnVirtualMixer_Streamed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SongPlainSum_Peer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SongDecodeOnly_Peer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Collects the results of the whole run, from which the loop below takes the times by
    // benchmark name; the names must match the registered functions.
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    struct Pair {
        const char *ours, *peer, *peerName;
    };
    for (auto pair : {Pair{"BM_SongOnVirtualMixer_Decoded", "BM_SongPlainSum_Peer", "plain sum of the decoded samples"},
                      Pair{"BM_SongOnVirtualMixer_Streamed", "BM_SongDecodeOnly_Peer", "vorbisfile decoding alone"}}) {
        // The times cover the whole song, so they are divided by its length: 90 ms for 180 seconds
        // prints as 0.500 ms a mixed second. The line is left out when no ratio could be formed.
        if (reporter.printRatio(std::string(pair.ours) + " / peer (" + pair.peerName + ")", pair.ours, pair.peer) > 0)
            std::printf("  a mixed second: ours %.3f ms, peer %.3f ms thread-CPU\n", reporter.cpuTimeOf(pair.ours) / SONG_SECONDS,
                        reporter.cpuTimeOf(pair.peer) / SONG_SECONDS);
    }
    benchmark::Shutdown();
    return reporter.exitStatus();
}
