// A streamed sound's length is what its channels play, also for a file whose last page claims
// an earlier end than the pages before it.
#include <ogg/ogg.h>

#include <cstring>

#include "tests/platform_sound/SoundTestSupport.h"

namespace soundtest {
namespace {

using StreamLength = VirtualMixerTest;

// The stream with its last page's granule position set `backBy` frames below the page before
// it, checksum mended, as some published files have it.
std::vector<std::uint8_t> lastGranuleRunsBackwards(std::vector<std::uint8_t> bytes, ogg_int64_t backBy) {
    std::vector<size_t> starts;
    for (size_t at = 0; at + 4 <= bytes.size(); ++at)
        if (std::memcmp(bytes.data() + at, "OggS", 4) == 0) starts.push_back(at);
    EXPECT_GE(starts.size(), 3u);
    auto pageAt = [&](size_t start) {
        ogg_page page{};
        page.header = bytes.data() + start;
        page.header_len = 27 + bytes[start + 26];
        long body = 0;
        for (int i = 0; i < bytes[start + 26]; ++i) body += bytes[start + 27 + i];
        page.body = bytes.data() + start + page.header_len;
        page.body_len = body;
        return page;
    };
    ogg_page before = pageAt(starts[starts.size() - 2]);
    ogg_page last = pageAt(starts.back());
    ogg_int64_t granule = ogg_page_granulepos(&before) - backBy;
    for (int i = 0; i < 8; ++i) last.header[6 + i] = static_cast<unsigned char>(granule >> (8 * i));
    ogg_page_checksum_set(&last);
    return bytes;
}

TEST_F(StreamLength, AStreamedSoundEndsWhereItsChannelEndsWhenTheLastGranuleRunsBackwards) {
    auto encoded = soundfixture::encode(soundfixture::sine(441, 44100 * 10, 2, 44100), 2, 44100);
    auto broken = lastGranuleRunsBackwards(encoded, 44100 * 3);
    auto decoded = Sound::fromOggVorbis(broken, false);
    auto streamed = Sound::fromOggVorbis(broken, true);
    ASSERT_TRUE(decoded && streamed);
    ASSERT_TRUE(streamed->streamed());
    EXPECT_GT(decoded->get_length(), 9900) << "the decoder plays on past the page's claim";
    EXPECT_EQ(streamed->get_length(), decoded->get_length());
    EXPECT_EQ(Sound::fromOggVorbis(encoded, true)->get_length(), 10000) << "a sound file keeps its length";

    // The channel completes at the length, not seconds after it.
    double length = streamed->get_length();
    auto channel = streamed->play();
    ASSERT_TRUE(channel);
    EventLog log;
    log.listen(*channel, {SoundChannel::SOUND_COMPLETE});
    advance(length - 20);
    EXPECT_TRUE(log.types.empty());
    EXPECT_EQ(channel->get_position(), length - 20);
    advance(40);
    EXPECT_EQ(log.types, std::vector<std::string>{"soundComplete"});
}

}  // namespace
}  // namespace soundtest
