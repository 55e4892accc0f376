/*
 * A Sound holds shared, read-only sample data and hands it to a channel for each playing, so
 * replacing the data leaves channels already playing on what they started with. Data arrives
 * through setData, from a load, from bytes or from the static makers. A load reads and decodes at
 * once but posts its result to the mixer, and a generation count decides whether that result still
 * matters when it is delivered. The registration at the end exposes the class to dynamic callers.
 */
#include "platform/sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/sound/MixerCore.h"
#include "platform/sound/SampleFeed.h"
#include "platform/sound/SoundAssetDecoder.h"
#include "platform/sound/SoundData.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/PlainFile.h"
#include "runtime/Failure.h"

namespace platform::sound {

namespace {

// The file behind a load address; fails naming what cannot be read. Read as every outside file
// is: a pipe or device named as a sound (a mod's) is refused rather than waited on.
std::shared_ptr<rt::Bytes> readSoundFile(const std::string& url) {
    std::string path = url;
    if (path.rfind("file://", 0) == 0)
        path = path.substr(7);
    else if (path.find("://") != std::string::npos)
        rt::fail("only files can be loaded");
    std::error_code missing;
    // With the error code, a path that cannot be examined counts as missing instead of throwing a
    // filesystem error, which the handler in load would not catch.
    if (!std::filesystem::exists(path, missing)) rt::fail("no such file");
    std::string error;
    auto bytes = storage::PlainFile::tryReadBytes(path, &error);
    if (!bytes) rt::fail(error);
    return std::make_shared<rt::Bytes>(std::move(*bytes));
}

}  // namespace

rt::Ref<SoundChannel> Sound::play(double startTime, rt::Int loops, const rt::Ref<SoundTransform>& transform) {
    auto data = data_;
    // Without data of its own, a sound plays what its listeners give it, each playing afresh.
    if (!data && hasEventListener(events::SampleDataEvent::SAMPLE_DATA)) {
        data = feedData(self<events::EventDispatcher>());
        // A feed's reader ignores seeks, so a later start or a repeat would have nothing to go
        // back to.
        startTime = 0;
        loops = 0;
    }
    if (!data) return nullptr;
    auto channel = SoundChannel::open();
    if (!channel->start(data, startTime, loops, transform)) return nullptr;
    return channel;
}

void Sound::prepareChannels(size_t count) {
    if (!data_) return;
    // Room for them all to rest (past the mixer's usual few, the rest were dropped as they
    // stopped), to play beside those playing now and to end in the same step.
    auto& core = MixerCore::get();
    // The room only grows, so a smaller request later does not undo an earlier one.
    core.restingRoom = std::max(core.restingRoom, count);
    core.resting.reserve(core.restingRoom);
    core.live.reserve(core.live.size() + count);
    // Sized by the capacity just reserved for live channels, so this line must follow that one.
    core.finishing.reserve(core.live.capacity());
    const auto silent = rt::make<SoundTransform>(0, 0);
    std::vector<rt::Ref<SoundChannel>> made;
    made.reserve(count);
    // Held until all are made, so that each play opens a channel of its own.
    for (size_t i = 0; i < count; ++i) {
        auto channel = play(0, 0, silent);
        if (!channel) break;
        // Declared before it is assigned, because the lambda refers to the listener itself in
        // order to remove it. Both references stay good, as the event is sent within this same
        // pass.
        events::EventListener leaving;
        leaving = events::EventListener(
            [&](const rt::Ref<events::Event>&) { channel->removeEventListener(SoundChannel::SOUND_COMPLETE, leaving); });
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, leaving);
        // Sent by hand, since stop ends a playing without this event.
        channel->dispatchEvent(rt::make<events::Event>(SoundChannel::SOUND_COMPLETE));
        made.push_back(std::move(channel));
    }
    // Stopping moves each channel to the resting list, for which the room was made above. After an
    // early break, those already made still come to rest here.
    for (auto& channel : made) channel->stop();
}

double Sound::get_length() const { return data_ ? data_->lengthMs() : 0; }

bool Sound::streamed() const { return data_ && data_->streamed(); }

std::string Sound::damage() const { return data_ ? data_->damage() : std::string(); }

void Sound::setData(std::shared_ptr<const SoundData> data) {
    data_ = std::move(data);
    // A new object rather than a cleared one, so tags handed out earlier keep their values.
    id3_ = rt::make<ID3Info>();
    if (data_) {
        id3_->songName = data_->title;
        id3_->artist = data_->artist;
    }
}

void Sound::load(const rt::Ref<net::URLRequest>& stream) {
    // Counting up first makes any load still waiting to report stale: if that one took 1 and this
    // one takes 2, its callback finds 2 and leaves without touching the data.
    int generation = ++loadGeneration_;
    std::string url = stream ? stream->url : std::string();
    std::shared_ptr<const SoundData> data;
    std::string error;
    try {
        // A null request arrives here as an empty address, so it too is reported by an event and
        // not thrown at the caller.
        if (url.empty()) rt::fail("no address");
        data = decodeVorbis(readSoundFile(url), true);
    } catch (const rt::Failure& failure) {
        error = "cannot load sound \"" + url + "\": " + failure.message();
    }
    // Reading is done now, the events come between frames as a loader's would.
    auto self = this->self<Sound>();
    // The captured reference keeps the sound alive until the callback has run, even if nobody else
    // holds it.
    SoundMixer::post([self, generation, data, error] {
        if (self->loadGeneration_ != generation) return;
        // A failed load leaves the data and tags of an earlier one in place.
        if (!data) {
            self->dispatchEvent(rt::make<events::IOErrorEvent>(events::IOErrorEvent::IO_ERROR, false, false, error));
            return;
        }
        self->setData(data);
        if (data->title || data->artist) self->dispatchEvent(rt::make<events::Event>(events::Event::ID3));
        // Asked again because an ID3 listener may have closed this load or begun another, and then
        // "complete" must not follow.
        if (self->loadGeneration_ == generation) self->dispatchEvent(rt::make<events::Event>(events::Event::COMPLETE));
    });
}

// Only the pending events are cancelled; data already set stays, and playing channels go on.
void Sound::close() { ++loadGeneration_; }

void Sound::loadCompressedDataFromByteArray(const rt::Bytes& bytes, size_t length) {
    // Without this, a load still pending would replace these bytes' data when it reports.
    ++loadGeneration_;
    auto taken =
        std::make_shared<const rt::Bytes>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(length, bytes.size())));
    // A decoding failure is thrown before setData is entered, so the sound keeps what it had.
    setData(decodeVorbis(taken, false));
}

rt::Ref<Sound> Sound::fromOggVorbis(const rt::Bytes& bytes, bool stream) {
    auto sound = rt::make<Sound>();
    sound->setData(decodeVorbis(std::make_shared<const rt::Bytes>(bytes), stream));
    return sound;
}

rt::Ref<Sound> Sound::fromData(std::shared_ptr<const SoundData> data) {
    auto sound = rt::make<Sound>();
    sound->setData(std::move(data));
    return sound;
}

rt::Ref<Sound> Sound::fromSamples(const std::vector<float>& samples, int channels, int rate) {
    if (channels < 1 || channels > 2) rt::fail("a sound has 1 or 2 channels, not " + std::to_string(channels));
    if (rate <= 0) rt::fail("a sound needs a sample rate above 0");
    auto data = std::make_shared<SoundData>();
    data->rate = rate;
    data->channels = channels;
    // Whole division drops an incomplete last frame: 5 samples in 2 channels give 2 frames, and 4
    // values are kept.
    data->frames = static_cast<std::int64_t>(samples.size()) / channels;
    data->pcm.resize(static_cast<size_t>(data->frames * channels));
    for (size_t i = 0; i < data->pcm.size(); ++i) {
        // Scaling by 32767 keeps both ends within 16 bits: -1 becomes -32767, and 0.5 becomes
        // 16383.5, rounded to 16384.
        float v = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        data->pcm[i] = static_cast<std::int16_t>(std::lround(v));
    }
    auto sound = rt::make<Sound>();
    sound->setData(std::move(data));
    return sound;
}

rt::Ref<rt::Object> decodeSoundAsset(const rt::Bytes& bytes, const std::string& id, bool music) {
    (void)id;
    auto bytesRef = std::make_shared<const rt::Bytes>(bytes);
    // Long sounds stay encoded: a song decoded whole would take some 30 MB.
    auto data = decodeVorbis(bytesRef, true);
    // The first decoding serves to learn the length: an effect of 9999 ms is decoded again as a
    // whole, while one of 10000 ms stays encoded. Music is never decoded whole, however short.
    if (!music && data->lengthMs() < Sound::STREAM_FROM_MS) data = decodeVorbis(bytesRef, false);
    return Sound::fromData(std::move(data));
}

}  // namespace platform::sound

using platform::sound::Sound;
RT_REGISTER(platform::sound::Sound, "platform.sound.Sound", platform::events::EventDispatcher) {
    RT_COMPUTED_GET(c, length);
    RT_COMPUTED_GET(c, id3);
    RT_METHOD(c, play);
    RT_METHOD(c, load);
    RT_METHOD(c, close);
    // Bound by hand because the length may be left out, which means all the bytes. A negative
    // length becomes 0 before the cast, which would otherwise turn it into a huge size.
    c.method("loadCompressedDataFromByteArray", [](Sound& s, const std::vector<rt::Dynamic>& args) {
        auto bytes = args.empty() ? nullptr : args[0].bytes();
        if (!bytes) rt::fail("Sound.loadCompressedDataFromByteArray: a required argument is null");
        size_t length = args.size() > 1 ? static_cast<size_t>(std::max(0, args[1].asInt())) : bytes->size();
        s.loadCompressedDataFromByteArray(*bytes, length);
        return rt::Dynamic();
    });
}
