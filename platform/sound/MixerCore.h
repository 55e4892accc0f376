#pragma once
// Inside the mixer: the voices it mixes (one per playing channel), the mixed-frame count, and
// the output that plays the mix. Platform-private; shared by Sound, SoundChannel and the outputs.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/MixRecorder.h"
#include "platform/sound/SoundData.h"
#include "platform/sound/SoundMixer.h"
#include "runtime/Ref.h"

namespace platform::events {
class Event;
}

namespace platform::sound {

class SoundChannel;

// One stretch of a voice's mix: from device frame `device`, `frames` frames starting at source
// position `cursor` (32.32 fixed point) and the loudest left and right output in it.
struct VoiceMark {
    std::int64_t device = 0;
    std::int64_t frames = 0;
    std::uint64_t cursor = 0;
    float peakLeft = 0, peakRight = 0;
};

// The mixing side of one channel. Fields are guarded by the mixer's lock.
struct Voice {
    std::shared_ptr<const SoundData> data;
    std::unique_ptr<SampleReader> reader;
    std::uint64_t cursor = 0;  // source frame, 32.32 fixed point
    std::uint64_t step = 1ull << 32;
    std::uint64_t startCursor = 0;
    std::int64_t loopStart = 0;
    int loopsLeft = 0;
    float gainLeft = 1, gainRight = 1;
    std::int64_t startDevice = 0;  // the device frame its first sample was mixed into
    // How far that frame lies after the moment `play` was called, in frames: positions count
    // from the moment, so that they read the clock's whole milliseconds.
    double startLead = 0;
    bool ended = false;  // the data ran out (the channel completes once that is heard)
    // Stopped mid-play: the voice fades out over the next `fadeLeft` frames it mixes, rather
    // than leaving the mix at whatever level it had, which is heard as a click. It leaves the
    // voice list at the mixer's next between-frames step once faded (fadeLeft 0).
    bool stopping = false;
    std::int64_t fadeLeft = 0;
    std::int64_t endDevice = 0;
    std::uint64_t endCursor = 0;
    // Source frames [bufferStart, bufferStart + bufferFrames), stereo, for reading and resampling.
    std::vector<float> buffer;
    std::int64_t bufferStart = 0, bufferFrames = 0;
    bool readerDone = false;
    std::array<VoiceMark, 64> marks{};
    int markCount = 0, markNext = 0;

    // Adds `frames` frames of this voice into `out` (stereo), from device frame `device`.
    void mixInto(float* out, std::int64_t device, std::int64_t frames);
    // The source position heard at device frame `played`, in frames.
    double sourceFrameAt(std::int64_t played) const;
    // The loudest output of the last `window` frames up to `played`.
    void peaksAt(std::int64_t played, std::int64_t window, float& left, float& right) const;
    // Back to a new voice's state for another playing, keeping the buffer's storage and the
    // reader (which the next start retargets or replaces).
    void clear();
    // Out of the mixer: lets go of the data, and of a reader that cannot read other data (a
    // stream's decoder waits with the data for the stream's next channel).
    void rest();

private:
    // Decoded data at the mix's rate is summed straight from memory, without the buffer.
    bool direct() const;
    // Source frame `frame` can be mixed now.
    bool available(std::int64_t frame);
    void mixDirect(float* to, std::int64_t frame, std::int64_t run, VoiceMark& mark) const;
    // Makes source frames first..last readable from the buffer; false past the end of the data.
    bool haveFrames(std::int64_t first, std::int64_t last);
    void pushMark(const VoiceMark& mark);
};

class MixerCore;

// Plays the mix. The virtual output mixes on the main thread up to the clock; a device
// output mixes from its own thread.
class MixerOutput {
public:
    virtual ~MixerOutput() = default;
    virtual SoundOutputKind kind() const = 0;
    // Main thread, without the lock: mixes what is due now (the virtual output).
    virtual void pump() {}
    // With the lock held: frames played so far.
    virtual std::int64_t played() = 0;
    // With the lock held: how far the next frame to mix lies after the present moment, in frames.
    virtual double lead() { return 0; }
};

class MixerCore {
public:
    static constexpr std::int64_t BLOCK = 256;
    // The fade of a voice stopped mid-play: 256 frames, 5.8 ms, short enough to be heard as an
    // end and long enough that no sample steps by more than 1/256 of the level it had.
    static constexpr std::int64_t FADE = 256;

    // The running mixer, started on first use.
    static MixerCore& get();
    static MixerCore* running();
    static void stop();
    static std::optional<SoundOutputKind>& forcedKind();
    static std::string& forcedDevice();

    std::mutex lock;
    std::vector<std::shared_ptr<Voice>> voices;  // guarded by lock
    std::int64_t mixed = 0;                      // guarded by lock
    std::unique_ptr<MixerOutput> output;
    // Main thread only: playing channels (held until they end or stop) and posted work.
    std::vector<rt::Ref<SoundChannel>> live;
    std::vector<std::function<void()>> posted;
    // Main thread only: channels that ended or stopped, up to `restingRoom` (RESTING, or more
    // as Sound::prepareChannels asks); `Sound::play` hands one out again once nothing but this
    // list holds it.
    static constexpr size_t RESTING = 16;
    size_t restingRoom = RESTING;
    std::vector<rt::Ref<SoundChannel>> resting;
    // The between-frames step's kept storage: the channels it finishes, the completion event.
    std::vector<rt::Ref<SoundChannel>> finishing;
    rt::Ref<events::Event> completeEvent;
    // The between-frames step's kept storage: the channels of sounds without a source.
    std::vector<rt::Ref<SoundChannel>> feeding;
    // Main thread only: voices stopped mid-play, still fading in the voice list.
    std::vector<std::shared_ptr<Voice>> fading;

    // Main thread: `voice`, of a channel stopped mid-play, fades out and then leaves the mix
    // (or leaves it now, when it has nothing left to play or plays silently).
    void stopVoice(const std::shared_ptr<Voice>& voice);
    // Main thread: the faded voices leave the voice list and let go of their data.
    void dropFaded();

    // With the lock held: mixes the next `frames` frames of every voice into `out` (stereo,
    // overwritten) and advances the mixed count.
    void mixLocked(float* out, std::int64_t frames);
    // Main thread: lets the output mix what is due, then answers the frames played.
    std::int64_t playedNow();

    ~MixerCore();

    // The mix as written to a file (TUNEVALE_MIX_RECORD), or null.
    std::unique_ptr<MixRecorder> recorder;

private:
    // With the lock held: the next frames of a fading voice, faded, into `out`.
    void mixFading(Voice& voice, float* out, std::int64_t frames);
    std::array<float, FADE * 2> fadeScratch_{};
};

// The outputs. A device output that cannot open answers null and says why in `error`.
std::unique_ptr<MixerOutput> makeVirtualOutput(MixerCore& core);
std::unique_ptr<MixerOutput> openOpenAlOutput(MixerCore& core, const std::string& device, std::string& error);

}  // namespace platform::sound
