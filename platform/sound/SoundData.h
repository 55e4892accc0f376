#pragma once
// The samples behind a sound, shared by the sound and every channel playing it: decoded into
// memory as a whole, or kept encoded and decoded by each channel as it plays (long music).
// Platform-private: the engine sees only Sound and SoundChannel.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

namespace platform::sound {

struct SampleFeed;
class SampleReader;

struct SoundData {
    int rate = 44100;
    int channels = 2;  // 1 or 2
    std::int64_t frames = 0;
    // Interleaved 16-bit samples, when decoded as a whole.
    std::vector<std::int16_t> pcm;
    // The encoded stream, when each channel decodes as it plays.
    std::shared_ptr<const rt::Bytes> encoded;
    // The samples a sound without a source is given as it plays (its frames are then endless).
    std::shared_ptr<SampleFeed> feed;
    // Vorbis comments TITLE and ARTIST.
    std::optional<std::string> title, artist;
    // Decoders of the encoded stream that finished channels set aside, ready for the next
    // channels that play it: setting one up reads the stream's codebooks, milliseconds for a
    // song, which a restart or a seek would otherwise pay again. Two, since a playing stopped a
    // moment ago keeps its decoder while it fades out, as the next playing starts. Main thread only.
    mutable std::array<std::unique_ptr<SampleReader>, 2> spareReaders;

    // What is wrong with the encoded stream, found when it was read or by a channel whose
    // decoding stopped short of its end ("" while nothing is). A channel's reader notes it on the
    // mixer's thread; the game asks on its own, so the note has a lock of its own.
    std::string damage() const {
        std::lock_guard<std::mutex> hold(damage_->lock);
        return damage_->reason;
    }
    // Keeps the first reason noted.
    void noteDamage(const std::string& reason) const {
        std::lock_guard<std::mutex> hold(damage_->lock);
        if (damage_->reason.empty()) damage_->reason = reason;
    }

    bool streamed() const { return encoded != nullptr; }
    bool fed() const { return feed != nullptr; }
    // Whole milliseconds, rounded down; 0 for fed data, whose length is not known.
    double lengthMs() const { return rate > 0 && !feed ? static_cast<double>(frames * 1000 / rate) : 0; }

private:
    struct DamageNote {
        std::mutex lock;
        std::string reason;
    };
    std::shared_ptr<DamageNote> damage_ = std::make_shared<DamageNote>();
};

// Reads one playing channel's frames in order, as stereo floats in [-1, 1].
class SampleReader {
public:
    virtual ~SampleReader() = default;
    // Fills up to `frames` interleaved (left, right) frames; fewer only at the end.
    virtual std::int64_t read(float* out, std::int64_t frames) = 0;
    // Moves to a frame (clamped to the data).
    virtual void seek(std::int64_t frame) = 0;
    // Reads `data` from its first frame from now on, when this kind of reader can (null: lets
    // go of the data it read until it is given more). False: it cannot, make another.
    virtual bool retarget(const std::shared_ptr<const SoundData>& data) {
        (void)data;
        return false;
    }
    // Whether a channel done with it may set it aside with its data for the next channel of
    // the same data (SoundData::spareReaders), which seeks it where it starts.
    virtual bool parkable() const { return false; }
};

// A reader over the data: from memory, or a decoder of its own over the encoded stream.
// `previous`, a reader a finished channel kept, is used again when it can read `data`.
std::unique_ptr<SampleReader> openReader(const std::shared_ptr<const SoundData>& data, std::unique_ptr<SampleReader> previous = nullptr);

// Reads an Ogg Vorbis stream. With `stream` only the headers and tags are read and the bytes
// are kept for the channels to decode; otherwise every sample is decoded now. Fails with the
// reason when the bytes are not a readable Ogg Vorbis stream.
std::shared_ptr<SoundData> decodeVorbis(std::shared_ptr<const rt::Bytes> bytes, bool stream);

}  // namespace platform::sound
