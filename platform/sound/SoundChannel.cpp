#include "platform/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/sound/MixerCore.h"
#include "platform/sound/SampleFeed.h"

namespace platform::sound {

namespace {
// Peaks are read over about one frame of a 60 Hz game.
constexpr std::int64_t PEAK_WINDOW = 1024;
}  // namespace

rt::Ref<SoundChannel> SoundChannel::open() {
    auto& resting = MixerCore::get().resting;
    // The channel that rested last first: a sound played again and again (a song looping, the
    // editor's restarts) goes round the same two or three channels, whose listener lists have
    // grown to what it asks of them, rather than round every resting one in turn. One whose voice
    // is still fading out of the mix (stopped a moment ago) waits: its voice cannot be used again
    // yet, and a new voice in the old channel would be made again at every such restart, where
    // a second channel, made once, takes turns with it.
    for (auto at = resting.rbegin(); at != resting.rend(); ++at) {
        if (at->use_count() != 1 || !(*at)->voiceFree()) continue;
        auto channel = std::move(*at);
        resting.erase(std::next(at).base());
        channel->recycle();
        return channel;
    }
    return rt::make<SoundChannel>();
}

void SoundChannel::recycle() {
    removeAllListeners();
    rate_ = 44100;
    volume_ = 1;
    pan_ = 0;
    valid_ = false;
}

bool SoundChannel::start(const std::shared_ptr<const SoundData>& data, double startMs, rt::Int loops,
                         const rt::Ref<SoundTransform>& transform) {
    if (!data || data->rate <= 0) return false;
    auto& core = MixerCore::get();
    // The voice of an earlier playing is used again once the mixer has let go of it.
    std::shared_ptr<Voice> voice;
    if (voice_ && voice_.use_count() == 1) {
        voice = std::move(voice_);
        voice->clear();
    } else {
        voice = std::make_shared<Voice>();
    }
    voice->data = data;
    try {
        voice->reader = openReader(data, std::move(voice->reader));
    } catch (const rt::Failure&) {
        return false;
    }
    rate_ = data->rate;
    if (!(startMs > 0)) startMs = 0;  // NaN too
    auto startFrame = static_cast<std::int64_t>(std::floor(startMs * data->rate / 1000.0 + 1e-6));
    startFrame = std::min(startFrame, data->frames);
    voice->reader->seek(startFrame);
    voice->bufferStart = startFrame;
    voice->cursor = voice->startCursor = static_cast<std::uint64_t>(startFrame) << 32;
    voice->loopStart = startFrame;
    voice->loopsLeft = std::max<rt::Int>(loops, 0);
    voice->step = (static_cast<std::uint64_t>(data->rate) << 32) / SoundMixer::RATE;
    if (transform) {
        volume_ = transform->volume;
        pan_ = transform->pan;
    }
    voice_ = voice;
    applyGains();
    // Mix up to now first, so the voice begins at the present moment of the clock.
    core.output->pump();
    {
        std::lock_guard guard(core.lock);
        voice->startDevice = core.mixed;
        voice->startLead = core.output->lead();
        if (startFrame >= data->frames) {
            // Nothing to play: it ends where it starts.
            voice->ended = true;
            voice->endDevice = core.mixed;
            voice->endCursor = voice->startCursor;
        }
        core.voices.push_back(voice);
    }
    valid_ = true;
    core.live.push_back(self<SoundChannel>());
    if (data->feed) {
        data->feed->lead = voice->startLead;
        askForSamples();
    }
    return true;
}

bool SoundChannel::voiceFree() const { return !voice_ || voice_.use_count() == 1; }

bool SoundChannel::fed() const { return valid_ && voice_ && voice_->data && voice_->data->fed(); }

void SoundChannel::askForSamples() {
    if (!valid_ || !voice_->data || !voice_->data->feed) return;
    // Held here: a listener may stop the channel, which lets go of its data.
    std::shared_ptr<SampleFeed> feed = voice_->data->feed;
    sound::askForSamples(*feed, MixerCore::get());
}

void SoundChannel::applyGains() {
    double volume = std::max(0.0, volume_);
    double pan = std::clamp(std::isnan(pan_) ? 0.0 : pan_, -1.0, 1.0);
    auto left = static_cast<float>(volume * (pan > 0 ? 1 - pan : 1));
    auto right = static_cast<float>(volume * (pan < 0 ? 1 + pan : 1));
    if (!voice_) return;
    if (auto* core = MixerCore::running()) {
        std::lock_guard guard(core->lock);
        voice_->gainLeft = left;
        voice_->gainRight = right;
    } else {
        voice_->gainLeft = left;
        voice_->gainRight = right;
    }
}

double SoundChannel::get_position() {
    auto* core = MixerCore::running();
    if (!valid_ || !core) return 0;
    std::int64_t played = core->playedNow();
    std::lock_guard guard(core->lock);
    double frames = voice_->sourceFrameAt(played);
    return std::floor(frames * 1000.0 / rate_);
}

double SoundChannel::peak(bool left) {
    auto* core = MixerCore::running();
    if (!valid_ || !core) return 0;
    std::int64_t played = core->playedNow();
    std::lock_guard guard(core->lock);
    float l, r;
    voice_->peaksAt(played, PEAK_WINDOW, l, r);
    return left ? l : r;
}

double SoundChannel::get_leftPeak() { return peak(true); }
double SoundChannel::get_rightPeak() { return peak(false); }

rt::Ref<SoundTransform> SoundChannel::get_soundTransform() const { return rt::make<SoundTransform>(volume_, pan_); }

rt::Ref<SoundTransform> SoundChannel::set_soundTransform(const rt::Ref<SoundTransform>& transform) {
    if (transform) {
        volume_ = transform->volume;
        pan_ = transform->pan;
        applyGains();
    }
    return transform;
}

void SoundChannel::stop() {
    if (!valid_) return;
    finish();
}

bool SoundChannel::heardToEnd(long long played) const { return valid_ && voice_->ended && played >= voice_->endDevice; }

void SoundChannel::finish() {
    valid_ = false;
    auto* core = MixerCore::running();
    if (!core) return;
    core->stopVoice(voice_);
    auto self = this->self<SoundChannel>();  // the live list may hold the last reference
    if (core->resting.size() < core->restingRoom) core->resting.push_back(self);
    std::erase(core->live, self);
}

void SoundChannel::dispatchComplete(rt::Ref<events::Event>& spare) {
    static const rt::Ref<events::Event> complete = rt::make<events::Event>(SOUND_COMPLETE);
    // Held here as well, so that a listener that sends another completion gets another event.
    rt::Ref<events::Event> event = events::Event::reusedCopy(*complete, spare);
    dispatchEvent(event);
    event = nullptr;
    // The kept event must not keep this channel from resting; one a listener kept is its own.
    if (spare.use_count() == 1)
        spare->target = nullptr;
    else
        spare = nullptr;
}

void SoundChannel::detach() { valid_ = false; }

}  // namespace platform::sound

using platform::sound::SoundChannel;
RT_REGISTER(platform::sound::SoundChannel, "platform.sound.SoundChannel", platform::events::EventDispatcher) {
    RT_COMPUTED_GET(c, position);
    RT_COMPUTED_GET(c, leftPeak);
    RT_COMPUTED_GET(c, rightPeak);
    RT_COMPUTED(c, soundTransform);
    RT_METHOD(c, stop);
}
