/*
 * A ring of stereo frames joins the sound's listeners to the mixer: askForSamples has the
 * listeners fill it on the main thread, and the mixer drains it through FeedReader and take. The
 * ring's place, fill, silence count and end mark change under the mixer's lock, which is let go
 * while listeners run. feedData builds the data that ties a sound to its feed.
 */
#include "platform/sound/SampleFeed.h"

#include <algorithm>
#include <cstring>

#include "platform/events/EventDispatcher.h"
#include "platform/sound/MixerCore.h"
#include "platform/sound/SoundData.h"

namespace platform::sound {

namespace {

class FeedReader : public SampleReader {
public:
    explicit FeedReader(const std::shared_ptr<const SoundData>& data) : data_(data) {}
    std::int64_t read(float* out, std::int64_t frames) override { return data_->feed->take(out, frames); }
    void seek(std::int64_t) override {}  // a feed plays on from where it is

private:
    std::shared_ptr<const SoundData> data_;
};

}  // namespace

std::int64_t SampleFeed::take(float* out, std::int64_t frames) {
    const auto size = static_cast<std::int64_t>(ring.size() / 2);
    std::int64_t taken = std::min(frames, queued);
    for (std::int64_t done = 0; done < taken;) {
        // A run stops at the ring's end: with head at 16000 of 16384 frames, 1000 frames are
        // copied as 384 and then 616.
        std::int64_t run = std::min(taken - done, size - head);
        std::memcpy(out + done * 2, ring.data() + head * 2, static_cast<std::size_t>(run) * 2 * sizeof(float));
        head = (head + run) % size;
        done += run;
    }
    queued -= taken;
    // A short count tells the reader's caller that the sound is over, so it is given only once no
    // more samples can come.
    if (ended) return taken;
    // Run dry: silence, and the sound goes on.
    std::fill(out + taken * 2, out + frames * 2, 0.0f);
    starved += frames - taken;
    return frames;
}

std::shared_ptr<SoundData> feedData(const rt::Ref<events::EventDispatcher>& sound) {
    auto data = std::make_shared<SoundData>();
    data->rate = SoundMixer::RATE;
    data->channels = 2;
    // Endless, within what a voice's position (32.32 fixed point) holds.
    data->frames = (std::int64_t(1) << 31) - 1;
    data->feed = std::make_shared<SampleFeed>();
    data->feed->sound = sound;
    data->feed->request->data = rt::make<utils::ByteArray>();
    data->feed->request->data->bigEndian = false;
    return data;
}

std::unique_ptr<SampleReader> openFeedReader(const std::shared_ptr<const SoundData>& data) { return std::make_unique<FeedReader>(data); }

void askForSamples(SampleFeed& feed, MixerCore& core) {
    const auto size = static_cast<std::int64_t>(feed.ring.size() / 2);
    for (;;) {
        std::int64_t starved;
        {
            // Not held over the dispatch below: a listener may set its channel's transform, which
            // takes this lock itself.
            std::lock_guard guard(core.lock);
            if (feed.ended || feed.queued >= SampleFeed::AHEAD) return;
            starved = feed.starved;
        }
        auto sound = feed.sound.lock();
        auto& request = *feed.request;
        request.reuse(static_cast<double>(feed.given + starved) + feed.lead);
        std::int64_t frames = 0;
        if (sound) {
            sound->dispatchEvent(feed.request);
            // A frame is two floats, 8 bytes: 20 bytes give 2 frames, and a missing array gives
            // none.
            frames = std::min<std::int64_t>(static_cast<std::int64_t>(request.data ? request.data->data.size() : 0) / 8,
                                            SampleFeed::MOST_PER_REQUEST);
        }
        // Taken after the dispatch, since a listener may have grown or replaced the array.
        const std::uint8_t* bytes = frames > 0 ? request.data->data.data() : nullptr;
        std::lock_guard guard(core.lock);
        frames = std::min(frames, size - feed.queued);
        // Writing starts behind what still waits: head 15000 with 3000 queued gives 18000 % 16384
        // = 1616.
        for (std::int64_t done = 0, at = (feed.head + feed.queued) % size; done < frames;) {
            std::int64_t run = std::min(frames - done, size - at);
            std::memcpy(feed.ring.data() + at * 2, bytes + done * 8, static_cast<std::size_t>(run) * 8);
            at = (at + run) % size;
            done += run;
        }
        feed.queued += frames;
        feed.given += frames;
        request.target = nullptr;
        // A sound that is gone gives 0 frames and ends here too, so the loop cannot go on without
        // progress.
        if (frames < SampleFeed::LEAST_PER_REQUEST) feed.ended = true;
    }
}

}  // namespace platform::sound
