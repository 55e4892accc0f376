// The platform's byte buffer as the PNG writer uses it: big-endian writes at a position,
// copies of other buffers, and zlib round trips.
#include <gtest/gtest.h>

#include "platform/utils/ByteArray.h"
#include "tests/support/Failures.h"

using platform::utils::ByteArray;
using testsupport::failureOf;

TEST(ByteArray, WritesBigEndianAtThePositionAndGrows) {
    auto bytes = rt::make<ByteArray>();
    bytes->writeUnsignedInt(0x89504E47u);
    bytes->writeInt(-2);
    // Only the low eight bits are kept, so 0x1FF is stored as 0xFF.
    bytes->writeByte(0x1FF);
    // Going back overwrites in place: 0x50 and 0x4E at indexes 1 and 2 become 0xAB and 0xCD, the
    // position ends at 3 and the length stays 9.
    bytes->position = 1;
    bytes->writeShort(0xABCD);
    EXPECT_EQ(bytes->data, (std::vector<uint8_t>{0x89, 0xAB, 0xCD, 0x47, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF}));
    EXPECT_EQ(bytes->position, 3);
    bytes->position = 0;
    EXPECT_EQ(bytes->readUnsignedInt(), 0x89ABCD47u);
    // Index 8 holds the last byte. Reading it moves the position to the end, so the next read has
    // to fail.
    bytes->position = 8;
    EXPECT_EQ(bytes->readUnsignedByte(), 0xFF);
    EXPECT_EQ(failureOf([&] { bytes->readUnsignedByte(); }), "End of file was encountered.");
}

TEST(ByteArray, WriteBytesCopiesARunOrEverythingAfterTheOffset) {
    auto source = rt::make<ByteArray>();
    for (int i = 1; i <= 5; ++i) source->writeByte(i);
    struct Case {
        rt::Int offset, length;
        std::vector<uint8_t> written;
    };
    // A length of 0 means everything after the offset, and a length past the end is cut: offset 4
    // with length 9 copies just the fifth byte.
    for (const auto& c : {Case{0, 0, {1, 2, 3, 4, 5}}, Case{1, 2, {2, 3}}, Case{3, 0, {4, 5}}, Case{4, 9, {5}}}) {
        auto target = rt::make<ByteArray>();
        target->writeBytes(source, c.offset, c.length);
        EXPECT_EQ(target->data, c.written) << c.offset << "," << c.length;
    }
    source->position = source->get_length();
    // The position is at the end, so the five bytes are appended to themselves. The buffer grows
    // while it is also the source, and the copy must still stop at ten.
    source->writeBytes(source);  // onto itself
    EXPECT_EQ(source->get_length(), 10);
}

TEST(ByteArray, CompressedBytesUncompressToTheOriginal) {
    auto bytes = rt::make<ByteArray>();
    for (int i = 0; i < 5000; ++i) bytes->writeByte(i % 7);
    auto original = bytes->data;
    bytes->compress();
    EXPECT_LT(bytes->get_length(), 200);
    EXPECT_EQ(bytes->data[0], 0x78) << "a zlib stream";
    bytes->uncompress();
    EXPECT_EQ(bytes->data, original);
    // Three bytes that are no zlib stream must raise a failure and not yield empty data.
    bytes->data = {1, 2, 3};
    EXPECT_NE(failureOf([&] { bytes->uncompress(); }), "(no failure)");
}
