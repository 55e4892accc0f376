#pragma once
// One playing of a sound. It plays until its end, `stop`, or the mixer's shutdown; the mixer
// keeps it alive meanwhile, so a channel nobody holds still plays out. At its natural end it
// sends "soundComplete" once, on the main thread between frames. A channel that has ended or
// stopped rests with the mixer, and once nobody else holds it a later play hands it out again
// as a new channel (no listeners, full volume, centred), with the storage it had.
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/sound/SoundTransform.h"

namespace platform::sound {

struct Voice;
struct SoundData;

class SoundChannel : public events::EventDispatcher {
    RT_CLASS(SoundChannel)
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    void construct() {}

    // Whole milliseconds into the sound as heard now; 0 once the channel has ended or stopped.
    double get_position();
    // The loudest output of each side over the last samples heard, 0 to 1, volume and pan applied.
    double get_leftPeak();
    double get_rightPeak();
    // A copy of the transform in use; assigning applies its volume and pan together.
    rt::Ref<SoundTransform> get_soundTransform() const;
    rt::Ref<SoundTransform> set_soundTransform(const rt::Ref<SoundTransform>& transform);
    // Stops playing at once, without "soundComplete". A second call does nothing.
    void stop();

    // ---- the mixer's side ----
    // A channel for a new playing: a resting one nobody else holds, else a new one.
    static rt::Ref<SoundChannel> open();
    // Starts playing `data` from `startMs` (loops: extra playings from the same start).
    bool start(const std::shared_ptr<const SoundData>& data, double startMs, rt::Int loops, const rt::Ref<SoundTransform>& transform);
    // With the mixer's lock held: the end has been heard by `played`.
    bool heardToEnd(long long played) const;
    // Leaves the mixer (main thread) to rest; then `dispatchComplete` sends the event, through
    // `spare` when nothing holds the event sent last.
    void finish();
    void dispatchComplete(rt::Ref<events::Event>& spare);
    // The mixer is gone: the channel is no longer valid.
    void detach();
    // Main thread: a channel of a sound without a source asks for the samples it will play next.
    void askForSamples();
    bool fed() const;

private:
    // Back to a new channel's state.
    void recycle();
    // Whether the mixer has let go of the voice of the last playing (a stopped one fades first).
    bool voiceFree() const;
    void applyGains();
    double peak(bool left);

    std::shared_ptr<Voice> voice_;
    int rate_ = 44100;
    double volume_ = 1, pan_ = 0;
    bool valid_ = false;
};

}  // namespace platform::sound
