#pragma once
// A sound that can be played any number of times at once: decoded into memory as a whole
// (effects), or decoded by each channel as it plays (long music). A new Sound() has no data
// until `load` finishes: "id3" (when the stream carries TITLE or ARTIST) and then "complete",
// or "ioError" when it cannot be read. Those events arrive on the main thread at the mixer's
// next update, never inside `load`.
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/net/URLRequest.h"
#include "platform/sound/ID3Info.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundTransform.h"

namespace platform::sound {

struct SoundData;

class Sound : public events::EventDispatcher {
    RT_CLASS(Sound)
public:
    void construct() {}

    // A new channel playing from `startTime` ms, repeated `loops` more times; null when no
    // channel can be opened (no data yet, or it no longer decodes). A sound without data that
    // has "sampleData" listeners plays what they give it (SampleDataEvent), from its start and
    // once, whatever the arguments, until they give fewer than 2048 frames or it is stopped.
    rt::Ref<SoundChannel> play(double startTime = 0, rt::Int loops = 0, const rt::Ref<SoundTransform>& transform = nullptr);
    // Leaves `count` channels resting with the mixer, each having played this sound silently
    // and sent its completion to a listener that removed itself meanwhile, as a playing's end
    // does: their voices, readers and listener lists exist, so that the next playings (of any
    // sound held in memory) make none of them. For a screen's set-up; plays nothing audible.
    void prepareChannels(size_t count);
    // Whole milliseconds; 0 until the data is there.
    double get_length() const;
    // The stream's tags (fields null when absent).
    rt::Ref<ID3Info> get_id3() const { return id3_; }
    // Reads an Ogg Vorbis file (a path or a "file://" address) to play as a stream.
    void load(const rt::Ref<net::URLRequest>& stream);
    // Stops a load whose events are still to come: they are not sent.
    void close();
    // Takes the first `length` bytes of an Ogg Vorbis file as this sound's data, decoded whole
    // at once; fails with the reason when they do not decode.
    void loadCompressedDataFromByteArray(const rt::Bytes& bytes, size_t length);

    // ---- made by the platform ----
    // From the bytes of an Ogg Vorbis file; fails with the reason when they do not decode.
    // `stream` keeps them encoded, decoding as each channel plays.
    static rt::Ref<Sound> fromOggVorbis(const rt::Bytes& bytes, bool stream);
    // From interleaved samples in [-1, 1] (1 or 2 channels).
    static rt::Ref<Sound> fromSamples(const std::vector<float>& samples, int channels, int rate);
    static rt::Ref<Sound> fromData(std::shared_ptr<const SoundData> data);
    // Sounds at least this long are streamed when read as assets.
    static constexpr double STREAM_FROM_MS = 10000;

    bool streamed() const;
    // What is wrong with the sound's stream, when reading it or a channel's decoding of it found
    // it damaged or cut short ("" otherwise): why it may end before its length says.
    std::string damage() const;
    const std::shared_ptr<const SoundData>& data() const { return data_; }

private:
    void setData(std::shared_ptr<const SoundData> data);

    std::shared_ptr<const SoundData> data_;
    rt::Ref<ID3Info> id3_ = rt::make<ID3Info>();
    // Counts loads, so that the events of a closed or replaced load are dropped.
    int loadGeneration_ = 0;
};

}  // namespace platform::sound
