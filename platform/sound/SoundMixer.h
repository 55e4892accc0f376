#pragma once
// The one mixer every channel plays through. It mixes all playing channels into one stereo
// stream at 44.1 kHz and hands it to an output: an OpenAL Soft device, or a virtual output
// with no device whose clock is the application's clock (Lib's clock, so under --fixed-step
// positions advance by exactly one frame period per frame). The virtual output is used when
// no device opens, under --fixed-step, and when TUNEVALE_SOUND_OUTPUT=null.
//
// Channel positions come from the samples the output has played. Completion events and the
// events of loading sounds are delivered by `update`, which the application's loop runs on
// the main thread between frames, before "enterFrame".
#include <functional>
#include <optional>
#include <string>

namespace platform::sound {

enum class SoundOutputKind { Virtual, OpenAL };

class SoundMixer {
public:
    static constexpr int RATE = 44100;

    // Advances the virtual output to the clock, then delivers the events that are due: channels
    // that have played to their end ("soundComplete") and loads that finished.
    static void update();
    // The output in use (opening it on first use).
    static SoundOutputKind outputKind();
    // Chooses the output for the next start; `device` names an OpenAL device (empty: the
    // default one). Stops the current mixer, dropping its channels without events. Tests.
    static void restart(std::optional<SoundOutputKind> kind = std::nullopt, const std::string& device = {});
    // Stops the mixer and forgets its channels and pending events; the next use starts it again.
    static void shutdown();
    // Runs `work` on the main thread at the next `update`, in the order posted.
    static void post(std::function<void()> work);
    // Frames the output has played since the mixer started (the mixer's clock, in samples).
    static long long playedFrames();
    // Frames mixed so far (ahead of playedFrames by what the device still has queued).
    static long long mixedFrames();
    // Channels currently in the mixer.
    static int activeChannels();
};

}  // namespace platform::sound
