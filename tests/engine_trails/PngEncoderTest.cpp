// The engine's PNG writer: its layout, its image rows before compression, every chunk's CRC,
// the CRC table built once, and files that decode back to the same pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/effects/screengrab/PNGEncoder.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/utils/ByteArray.h"

using platform::display::BitmapData;
using platform::utils::ByteArray;
using zazovu::effects::screengrab::PNGEncoder;

namespace {

// One chunk taken from a PNG file. The length field is not kept, since data.size() says the same.
struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
    uint32_t crc = 0;
};

// Needs four bytes from the given index on. The cast comes before the shift because a plain
// uint8_t is promoted to a signed int, which a shift by 24 could overflow.
uint32_t bigEndian(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Walks the chunks from byte 8, just after the signature. Each one has a 4-byte length, a 4-byte
// type, the data and a 4-byte CRC, so it takes 12 bytes more than its data. The length fields are
// expected to fit the buffer.
std::vector<Chunk> chunksOf(const std::vector<uint8_t>& png) {
    std::vector<Chunk> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t length = bigEndian(png, at);
        Chunk chunk;
        chunk.type.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        chunk.data.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8), png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        chunk.crc = bigEndian(png, at + 8 + length);
        chunks.push_back(chunk);
        // The header chunk has 13 data bytes, so the walk goes from 8 to 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return chunks;
}

// CRC-32 bit by bit, without a table, as the PNG format defines it.
uint32_t referenceCrc(const std::string& type, const std::vector<uint8_t>& data) {
    uint32_t c = 0xFFFFFFFFu;
    auto feed = [&](uint8_t byte) {
        c ^= byte;
        // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    };
    // The CRC covers the type and then the data, but not the length field in front of them.
    for (char t : type) feed(static_cast<uint8_t>(t));
    for (uint8_t b : data) feed(b);
    return c ^ 0xFFFFFFFFu;
}

// Works on a copy in a buffer of its own, so the chunk keeps its compressed bytes.
std::vector<uint8_t> rawRows(const Chunk& idat) {
    auto bytes = rt::make<ByteArray>();
    bytes->data = idat.data;
    bytes->uncompress();
    return bytes->data;
}

TEST(PNGEncoder, WritesTheSignatureAHeaderTheImageAndTheEnd) {
    auto png = PNGEncoder::encode(BitmapData::fromPixels(3, 2, std::vector<uint32_t>(6, 0xFF102030u)));
    const std::vector<uint8_t> signature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    ASSERT_GE(png->data.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png->data.begin(), png->data.begin() + 8), signature);
    auto chunks = chunksOf(png->data);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // Width 3 and height 2 as big-endian words, then 8 bits per channel and colour type 6, which
    // is RGBA. The three zeros are the standard compression, the standard filter method and no
    // interlacing.
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    // 8 for the signature, 12 + 13 = 25 for the header, 12 plus its data for the image and 12 for
    // the empty end chunk. Any stray byte between or after the chunks breaks the sum.
    EXPECT_EQ(png->data.size(), 8 + 25 + 12 + chunks[1].data.size() + 12);
}

TEST(PNGEncoder, RowsAreUnfilteredRgbaWithAlphaFromTheBitmapOrOpaque) {
    struct Case {
        const char* what;
        uint32_t pixel;
        bool transparent;
        std::vector<uint8_t> row;
    };
    // Each row starts with its filter type, here 0 for none, and the ARGB pixel is then written as
    // R, G, B, A: 0x80FF0000 becomes FF 00 00 80.
    for (const auto& c : {Case{"opaque red", 0xFFFF0000u, false, {0x00, 0xFF, 0x00, 0x00, 0xFF}},
                          Case{"red at half alpha", 0x80FF0000u, true, {0x00, 0xFF, 0x00, 0x00, 0x80}},
                          Case{"an opaque bitmap ignores stored alpha", 0x80123456u, false, {0x00, 0x12, 0x34, 0x56, 0xFF}}}) {
        auto bitmap = rt::make<BitmapData>(1, 1, c.transparent, c.pixel);
        auto chunks = chunksOf(PNGEncoder::encode(bitmap)->data);
        ASSERT_EQ(chunks.size(), 3u) << c.what;
        EXPECT_EQ(rawRows(chunks[1]), c.row) << c.what;
    }
}

TEST(PNGEncoder, EveryChunkCarriesTheStandardCrcOfItsTypeAndData) {
    auto png = PNGEncoder::encode(BitmapData::fromPixels(5, 4, std::vector<uint32_t>(20, 0x7F00FF80u)));
    // The values are checked against the slow bitwise sum above, so a mistake in the encoder's
    // table cannot hide itself.
    for (const auto& chunk : chunksOf(png->data)) EXPECT_EQ(chunk.crc, referenceCrc(chunk.type, chunk.data)) << chunk.type;
    EXPECT_EQ(chunksOf(png->data).back().crc, 0xAE426082u) << "the well-known CRC of an empty IEND";
    EXPECT_TRUE(PNGEncoder::crcTableComputed);
    ASSERT_EQ(PNGEncoder::crcTable.size(), 256u);
    EXPECT_EQ(PNGEncoder::crcTable[1], 0x77073096u);
    EXPECT_EQ(PNGEncoder::crcTable[255], 0x2D02EF8Du);
}

TEST(PNGEncoder, TheCrcTableIsBuiltOnlyOnce) {
    // Makes sure a table exists before it is saved, whether or not another test has encoded
    // something already.
    PNGEncoder::encode(BitmapData::fromPixels(1, 1, {0xFF000000u}));
    auto saved = PNGEncoder::crcTable;
    // A marked table survives the next encode: it was not built again.
    PNGEncoder::crcTable[0] ^= 1;
    auto png = PNGEncoder::encode(BitmapData::fromPixels(1, 1, {0xFF000000u}));
    // The mark is read before the saved table goes back, and the table goes back before the check,
    // so a damaged entry cannot spoil the CRCs of later encodes.
    auto marked = PNGEncoder::crcTable[0];
    PNGEncoder::crcTable = saved;
    EXPECT_EQ(marked, saved[0] ^ 1);
}

TEST(PNGEncoder, FilesDecodeBackToTheSamePixels) {
    std::vector<uint32_t> pixels;
    // The factors keep each channel below 256, so none spills into the next: the largest are alpha
    // 8 * 28 + 3 = 227, red 248, green 222 and blue 14 * 13 = 182.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            pixels.push_back(static_cast<uint32_t>((x * 28 + 3) << 24 | (x * 31) << 16 | (y * 37) << 8 | ((x + y) * 13)));
    // The two extremes, all bits clear and all bits set, are put in by hand because the pattern
    // does not reach them. Index 10 is pixel (1, 1) in rows of nine.
    pixels[0] = 0x00000000u;
    pixels[10] = 0xFFFFFFFFu;
    auto png = PNGEncoder::encode(BitmapData::fromPixels(9, 7, pixels));
    auto decoded = platform::image::decodeImage(png->data.data(), png->data.size(), "encoded grab");
    // The sizes are asserted first because the loop below indexes the decoded pixels by the
    // expected count.
    ASSERT_EQ(decoded.width, 9);
    ASSERT_EQ(decoded.height, 7);
    ASSERT_EQ(decoded.argb.size(), pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(decoded.argb[i], pixels[i]) << "pixel " << i;
}

}  // namespace
