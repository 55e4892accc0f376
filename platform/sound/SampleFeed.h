#pragma once
// The samples of a sound without a source, asked of its "sampleData" listeners on the main
// thread (at the play and between frames) and played by the mixer from a queue. Each request
// asks for the next samples; a listener that gives fewer than 2048 frames ends the sound once
// they are played. A queue that runs dry plays silence until more come, so the sound's
// position keeps pace with the clock. Platform-private.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/events/SampleDataEvent.h"
#include "runtime/Ref.h"

namespace platform::events {
class EventDispatcher;
}

namespace platform::sound {

struct SampleFeed {
    // A request gives at most this many frames (more are dropped) and fewer than the least ends the sound.
    static constexpr std::int64_t MOST_PER_REQUEST = 8192, LEAST_PER_REQUEST = 2048;
    // Requests are made until this many frames wait: what the mixer reads ahead and the device
    // holds, and a frame of the game or two.
    static constexpr std::int64_t AHEAD = 8192;

    // Asked for samples; held weakly, so that a playing does not keep its sound.
    rt::WeakRef<events::EventDispatcher> sound;

    // ---- guarded by the mixer's lock ----
    // Stereo frames given and not yet played, in a ring of fixed size.
    std::vector<float> ring = std::vector<float>(std::size_t(2 * (AHEAD + MOST_PER_REQUEST)));
    std::int64_t head = 0, queued = 0;
    // Silence played where the queue ran dry, in frames: the samples given after it are heard
    // that much later.
    std::int64_t starved = 0;
    // The listeners gave their last samples.
    bool ended = false;

    // ---- main thread ----
    // Frames given so far, and how far the first one is heard after the play (frames).
    std::int64_t given = 0;
    double lead = 0;
    rt::Ref<events::SampleDataEvent> request = rt::make<events::SampleDataEvent>(events::SampleDataEvent::SAMPLE_DATA);

    // With the lock held: takes up to `frames` frames into `out`, silence past what is queued;
    // answers the frames that count (fewer only once the sound has ended).
    std::int64_t take(float* out, std::int64_t frames);
};

struct SoundData;
class MixerCore;
class SampleReader;

// Data that plays what the feed is given.
std::shared_ptr<SoundData> feedData(const rt::Ref<events::EventDispatcher>& sound);
// A channel's reader over fed data.
std::unique_ptr<SampleReader> openFeedReader(const std::shared_ptr<const SoundData>& data);
// Main thread: asks the sound's listeners until the feed holds AHEAD frames or has ended.
void askForSamples(SampleFeed& feed, MixerCore& core);

}  // namespace platform::sound
