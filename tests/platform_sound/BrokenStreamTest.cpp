// Ogg Vorbis streams that would bring the decoder library down are refused with the reason
// before it reads them: code books whose code words make no complete prefix code, or that have
// no dimensions (the library divides by a book's dimension, and zeroes a book it fails to set
// up but decodes with it after a seek), and sample rates a sound cannot count with. A length the
// stream cannot hold is not believed, and a stream cut short says so.
#include <ogg/ogg.h>

#include <cstring>

#include "platform/sound/SoundData.h"
#include "runtime/Failure.h"
#include "tests/fuzz/Checksums.h"
#include "tests/platform_sound/SoundTestSupport.h"

namespace soundtest {
namespace {

using platform::sound::decodeVorbis;
using platform::sound::openReader;
using Bytes = std::vector<std::uint8_t>;

std::size_t pageBodyAt(const Bytes& bytes, std::size_t page) { return page + 27 + bytes[page + 26]; }
std::size_t pageEnd(const Bytes& bytes, std::size_t page) {
    std::size_t body = 0;
    for (int i = 0; i < bytes[page + 26]; ++i) body += bytes[page + 27 + std::size_t(i)];
    return pageBodyAt(bytes, page) + body;
}

// Where the setup header starts: on the second page, after the comment header.
std::size_t setupPacketAt(const Bytes& bytes) {
    std::size_t second = pageEnd(bytes, 0);
    std::size_t comments = 0;
    for (std::size_t i = 0;; ++i) {
        std::uint8_t lace = bytes[second + 27 + i];
        comments += lace;
        if (lace < 255) break;
    }
    return pageBodyAt(bytes, second) + comments;
}

// Bits of a Vorbis packet, least significant first, counted from just after its 7-byte mark.
unsigned bitsAt(const Bytes& bytes, std::size_t packet, std::size_t bit, int width) {
    unsigned value = 0;
    for (int i = 0; i < width; ++i, ++bit) value |= unsigned(bytes[packet + 7 + bit / 8] >> (bit % 8) & 1) << i;
    return value;
}
void setBits(Bytes& bytes, std::size_t packet, std::size_t bit, int width, unsigned value) {
    for (int i = 0; i < width; ++i, ++bit) {
        auto& byte = bytes[packet + 7 + bit / 8];
        byte = std::uint8_t((byte & ~(1u << (bit % 8))) | ((value >> i & 1u) << (bit % 8)));
    }
}

Bytes mended(const Bytes& bytes) {
    std::string text = fuzz::withOggChecksums(std::string(bytes.begin(), bytes.end()));
    return Bytes(text.begin(), text.end());
}

// Decodes both ways; a stream taken is also read, sought into and read again, as a playing
// channel does (where the library brought the game down).
std::string refusal(const Bytes& bytes) {
    auto shared = std::make_shared<const rt::Bytes>(bytes.begin(), bytes.end());
    std::string reasons;
    for (bool stream : {false, true}) {
        try {
            auto data = decodeVorbis(shared, stream);
            auto reader = openReader(data);
            std::vector<float> out(2 * 1024);
            reader->read(out.data(), 1024);
            reader->seek(data->frames / 2);
            reader->read(out.data(), 1024);
            reasons += std::string(reasons.empty() ? "" : " / ") + "taken";
        } catch (const rt::Failure& failure) {
            reasons += (reasons.empty() ? "" : " / ") + failure.message();
        }
    }
    return reasons;
}

TEST(BrokenStream, CodeBooksTheDecoderCannotUseAreRefusedWithTheReason) {
    const Bytes sound = soundfixture::encode(soundfixture::sine(440, 800, 1, 8000), 1, 8000);
    ASSERT_EQ(refusal(sound), "taken / taken");
    const std::size_t setup = setupPacketAt(sound);
    ASSERT_EQ(std::memcmp(sound.data() + setup, "\x05vorbis", 7), 0);
    // Code book 0 as the encoder writes it: after the count of books, its sync pattern, one
    // dimension, then each entry's code word length in five bits, none left out.
    constexpr std::size_t dimensionBits = 8 + 24, orderedBit = dimensionBits + 16 + 24, firstLength = orderedBit + 2;
    ASSERT_EQ(bitsAt(sound, setup, 8, 24), 0x564342u);
    ASSERT_EQ(bitsAt(sound, setup, dimensionBits, 16), 1u);
    ASSERT_EQ(bitsAt(sound, setup, orderedBit, 2), 0u) << "neither ordered nor sparse";
    const unsigned length = bitsAt(sound, setup, firstLength, 5);
    ASSERT_TRUE(length > 0 && length < 31);

    struct Case {
        const char* what;
        std::size_t bit;
        int width;
        unsigned value;
        const char* reason;
    };
    const char* incomplete = "code book 0 of the Vorbis setup header is not a complete prefix code";
    for (auto c : {Case{"a code word made longer leaves the code short of full", firstLength, 5, length + 1, incomplete},
                   Case{"a code word made shorter overfills it", firstLength, 5, length - 1, incomplete},
                   Case{"a book of no dimensions", dimensionBits, 16, 0, "code book 0 of the Vorbis setup header has no dimensions"}}) {
        Bytes broken = sound;
        setBits(broken, setup, c.bit, c.width, c.value);
        broken = mended(broken);
        EXPECT_EQ(refusal(broken), std::string(c.reason) + " / " + c.reason) << c.what;
        try {
            Sound::fromOggVorbis(broken, true);
            ADD_FAILURE() << c.what << ": taken as a sound";
        } catch (const rt::Failure& failure) {
            EXPECT_EQ(failure.message(), c.reason) << c.what;
        }
    }
    // The second link of a chained stream is checked as well as the first.
    Bytes second = sound;
    setBits(second, setup, firstLength, 5, length + 1);
    for (std::size_t at = 0; at + 18 <= second.size(); at = pageEnd(second, at)) second[at + 14] ^= 0x5a;  // another serial number
    Bytes chained = sound;
    chained.insert(chained.end(), second.begin(), second.end());
    EXPECT_EQ(refusal(mended(chained)), std::string(incomplete) + " / " + incomplete);
}

// The last page claiming 2^62 frames: the sound is as long as what it plays (the last block
// whole, as the claim trims nothing), and nothing asks memory for the claim.
TEST(BrokenStream, ALengthPastWhatTheBytesHoldIsCountedInstead) {
    const Bytes sound = soundfixture::encode(soundfixture::sine(440, 8000, 2, 8000), 2, 8000);
    std::size_t last = 0;
    for (std::size_t at = 0; at < sound.size(); at = pageEnd(sound, at)) last = at;
    Bytes claiming = sound;
    for (int i = 0; i < 8; ++i) claiming[last + 6 + std::size_t(i)] = std::uint8_t((std::uint64_t(1) << 62) >> (8 * i));
    auto bytes = std::make_shared<const rt::Bytes>(mended(claiming));
    auto decoded = decodeVorbis(bytes, false);
    auto streamed = decodeVorbis(bytes, true);
    EXPECT_GE(decoded->frames, 8000);
    EXPECT_LT(decoded->frames, 8000 + 2048);
    EXPECT_EQ(streamed->frames, decoded->frames);
}

// The identification header's rate is 32 bits unsigned; the library takes any above 0 and a
// sound holds an int, where 4294967295 read as -1 and played nothing, unreported.
TEST(BrokenStream, SampleRatesASoundCannotHoldAreRefusedWithTheRate) {
    const Bytes sound = soundfixture::encode(soundfixture::sine(440, 800, 1, 8000), 1, 8000);
    const std::size_t identification = pageBodyAt(sound, 0);
    ASSERT_EQ(std::memcmp(sound.data() + identification, "\x01vorbis", 7), 0);
    auto withRate = [&](std::uint32_t rate) {
        Bytes changed = sound;
        for (int i = 0; i < 4; ++i) changed[identification + 12 + std::size_t(i)] = std::uint8_t(rate >> (8 * i));
        return mended(changed);
    };
    struct Case {
        std::uint32_t rate;
        const char* reason;
    };
    for (auto c :
         {Case{0, "the Vorbis identification header gives a sample rate of 0 Hz (a sound's is 1 to 2147483647)"},
          Case{2147483648u, "the Vorbis identification header gives a sample rate of 2147483648 Hz (a sound's is 1 to 2147483647)"},
          Case{4294967295u, "the Vorbis identification header gives a sample rate of 4294967295 Hz (a sound's is 1 to 2147483647)"}})
        EXPECT_EQ(refusal(withRate(c.rate)), std::string(c.reason) + " / " + c.reason) << c.rate;
    // The largest rate an int holds is a sound's, however fast it plays.
    auto fastest = decodeVorbis(std::make_shared<const rt::Bytes>(withRate(2147483647u)), true);
    EXPECT_EQ(fastest->rate, 2147483647);
    EXPECT_EQ(fastest->damage(), "");
}

// A file that stops before its stream's last page plays what it holds, and says why it ends
// early to whoever asks; a whole one has nothing to say.
TEST(BrokenStream, AStreamCutShortSaysSo) {
    const Bytes sound = soundfixture::encode(soundfixture::sine(440, 80000, 1, 8000), 1, 8000);
    std::size_t last = 0;
    for (std::size_t at = 0; at < sound.size(); at = pageEnd(sound, at)) last = at;
    const Bytes cut(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(last + 10));
    auto whole = Sound::fromOggVorbis(sound, true);
    auto shortened = Sound::fromOggVorbis(cut, true);
    EXPECT_EQ(whole->damage(), "");
    EXPECT_EQ(shortened->damage(), "the file is cut short: its stream's last page is missing");
    EXPECT_LT(shortened->get_length(), whole->get_length());
    EXPECT_GT(shortened->get_length(), 0);
}

}  // namespace
}  // namespace soundtest
