// Fuzz target: the Ogg Vorbis reader, decoded whole (effects) and streamed (music), and a
// channel's reader over each. Any bytes either fail with a message or give a sound whose
// readers run to their end.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Checksums.h"
#include "FuzzDriver.h"
#include "platform/sound/SoundData.h"
#include "runtime/Failure.h"
#include "tests/platform_sound/OggFixture.h"

namespace {

using namespace platform::sound;

void readThrough(const std::shared_ptr<const SoundData>& data) {
    auto reader = openReader(data);
    std::vector<float> out(2 * 1024);
    std::int64_t read = 0;
    try {
        for (std::int64_t n; (n = reader->read(out.data(), 1024)) > 0 && read < (std::int64_t(1) << 24);) {
            fuzz::check(n <= 1024);
            read += n;
        }
        reader->seek(data->frames / 2);
        reader->read(out.data(), 1024);
        reader->seek(0);
        reader->read(out.data(), 1024);
    } catch (const rt::Failure&) {
        // a stream that breaks part-way ends the channel
    }
}

fuzz::Tally tally{"read as streamed sounds"};

void decodeEveryWay(const std::shared_ptr<const rt::Bytes>& bytes) {
    for (bool stream : {false, true}) {
        std::shared_ptr<SoundData> sound;
        try {
            sound = decodeVorbis(bytes, stream);
        } catch (const rt::Failure&) {
            continue;
        }
        fuzz::check(sound && sound->frames >= 0 && sound->rate > 0 && (sound->channels == 1 || sound->channels == 2));
        if (!stream) fuzz::check(sound->pcm.size() == std::size_t(sound->frames) * std::size_t(sound->channels));
        readThrough(sound);
        if (stream) ++tally.read;
    }
}

// A second of sound, most of it audio pages rather than the headers' code books; and where its
// first audio page (the first with a granule position above 0) starts.
const std::string& longSeed() {
    static const std::string bytes = [] {
        auto encoded = soundfixture::encode(soundfixture::sine(440, 22050, 2, 22050, 0.8f), 2, 22050);
        return std::string(encoded.begin(), encoded.end());
    }();
    return bytes;
}

std::size_t audioStart(const std::string& bytes) {
    for (std::size_t at = 0; (at = bytes.find("OggS", at)) != std::string::npos && at + 14 <= bytes.size(); ++at) {
        std::int64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | static_cast<unsigned char>(bytes[at + 6 + std::size_t(i)]);
        if (granule > 0) return at;
    }
    return bytes.size();
}

}  // namespace

// As it came, and with its pages' checksums mended, so that a mutation reaches the decoder; and
// the long seed with its audio pages overwritten where the input says (two bytes of place, one
// of value, each time), checksums mended, so that the edits reach the audio packets.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ++tally.tried;
    std::string input(reinterpret_cast<const char*>(data), size);
    decodeEveryWay(std::make_shared<const rt::Bytes>(data, data + size));
    std::string mended = fuzz::withOggChecksums(input);
    if (mended != input) decodeEveryWay(std::make_shared<const rt::Bytes>(mended.begin(), mended.end()));

    static const std::size_t audio = audioStart(longSeed());
    if (size < 3 || audio >= longSeed().size()) return 0;
    std::string edited = longSeed();
    for (std::size_t i = 0; i + 2 < size && i < 3 * 32; i += 3)
        edited[audio + (std::size_t(data[i]) << 8 | data[i + 1]) % (edited.size() - audio)] = char(data[i + 2]);
    edited = fuzz::withOggChecksums(edited);
    decodeEveryWay(std::make_shared<const rt::Bytes>(edited.begin(), edited.end()));
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    std::vector<std::string> seeds;
    auto add = [&](const std::vector<std::uint8_t>& bytes) { seeds.emplace_back(bytes.begin(), bytes.end()); };
    add(soundfixture::encode(soundfixture::sine(440, 800, 1, 8000), 1, 8000));
    add(soundfixture::encode(soundfixture::sine(220, 1200, 2, 11025), 2, 11025, {{"TITLE", "t"}, {"ARTIST", "a"}}));
    add(soundfixture::encode(soundfixture::silence(64, 1), 1, 8000));
    seeds.emplace_back("");
    seeds.emplace_back("OggS");
    return seeds;
}

std::vector<std::string> dictionary() {
    return {"OggS",
            "\x01vorbis",
            "\x03vorbis",
            "\x05vorbis",
            "TITLE=",
            "ARTIST=",
            std::string("\0\0\0\0\0\0\0\0", 8),
            "\xff\xff\xff\xff\xff\xff\xff\xff",
            "\xff\xff\xff\xff\xff\xff\xff\x7f",
            "\x02",
            "\x04"};
}

}  // namespace fuzz
