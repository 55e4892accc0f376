/*
 * Keeps a growable byte buffer with one position shared by reading and writing. Writers put their
 * bytes in order and end in writeRaw, which grows the buffer and moves the position; readers call
 * need first, so a short buffer fails before anything is read or moved. bigEndian is consulted at
 * each multi-byte call, so it must have the same value when a number is read as when it was
 * written. compress and uncompress replace the whole contents, wherever the position stands.
 */
#include "platform/utils/ByteArray.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "runtime/Failure.h"

namespace platform::utils {

// A position beyond the end gives 0 rather than a negative count.
rt::Int ByteArray::get_bytesAvailable() const { return std::max<rt::Int>(0, get_length() - position); }

// Overwrites from the position and extends the buffer only where the run passes its end; it never
// shortens it. A negative position counts as 0, and a gap is filled with zeros: with 2 bytes held
// and position 5, writing 1 byte makes the size 6, with bytes 2 to 4 zero.
void ByteArray::writeRaw(const std::uint8_t* bytes, std::size_t count) {
    auto at = static_cast<std::size_t>(std::max<rt::Int>(0, position));
    if (data.size() < at + count) data.resize(at + count);
    std::copy(bytes, bytes + count, data.begin() + static_cast<std::ptrdiff_t>(at));
    position = static_cast<rt::Int>(at + count);
}

void ByteArray::writeByte(rt::Int value) {
    // Keeps the low 8 bits: 300 is stored as 44, and -1 as 255.
    std::uint8_t byte = static_cast<std::uint8_t>(value & 0xFF);
    writeRaw(&byte, 1);
}

// Keeps the low 16 bits. 0x1234 is stored as 12 34 when bigEndian is set, otherwise as 34 12.
void ByteArray::writeShort(rt::Int value) {
    auto v = static_cast<std::uint16_t>(value & 0xFFFF);
    std::uint8_t bytes[2] = {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    if (!bigEndian) std::swap(bytes[0], bytes[1]);
    writeRaw(bytes, 2);
}

// The cast keeps the bit pattern, so -1 is written as four 0xFF bytes.
void ByteArray::writeInt(rt::Int value) { writeUnsignedInt(static_cast<std::uint32_t>(value)); }

void ByteArray::writeUnsignedInt(std::uint32_t v) {
    std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v)};
    if (!bigEndian) std::reverse(bytes, bytes + 4);
    writeRaw(bytes, 4);
}

// Copies a run of another buffer without using or moving that buffer's position, unless it is this
// same one. A null source writes nothing.
void ByteArray::writeBytes(const rt::Ref<ByteArray>& bytes, rt::Int offset, rt::Int length) {
    if (!bytes) return;
    auto size = static_cast<rt::Int>(bytes->data.size());
    offset = std::clamp<rt::Int>(offset, 0, size);
    // A length of 0 means everything from offset on, and a longer run is cut at the source's end:
    // of 10 bytes, offset 4 with length 0 copies 6, and offset 8 with length 5 copies 2.
    rt::Int count = length == 0 ? size - offset : std::min(length, size - offset);
    // Reached with nothing to copy when the offset is at or past the source's end, or the length
    // is negative.
    if (count <= 0) return;
    // The source may be this very buffer, which writeRaw may grow: copy the run out first.
    std::vector<std::uint8_t> run(bytes->data.begin() + offset, bytes->data.begin() + offset + count);
    writeRaw(run.data(), run.size());
}

void ByteArray::need(std::size_t count) const {
    // The sign is tested first because a negative position cast to an unsigned type would become
    // huge, and adding count could wrap it round to a small number.
    if (position < 0 || static_cast<std::size_t>(position) + count > data.size()) rt::fail("End of file was encountered.");
}

rt::Int ByteArray::readUnsignedByte() {
    need(1);
    return data[static_cast<std::size_t>(position++)];
}

std::uint32_t ByteArray::readUnsignedInt() {
    need(4);
    auto at = static_cast<std::size_t>(position);
    // Each byte is widened to 32 unsigned bits before shifting, since a plain byte would be
    // promoted to a signed int and one of 128 or more would reach its sign bit. Bytes 00 00 01 02
    // read as 258 with bigEndian set.
    std::uint32_t v =
        bigEndian ? (std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 | std::uint32_t(data[at + 2]) << 8 | data[at + 3])
                  : (std::uint32_t(data[at + 3]) << 24 | std::uint32_t(data[at + 2]) << 16 | std::uint32_t(data[at + 1]) << 8 | data[at]);
    position += 4;
    return v;
}

void ByteArray::compress() {
    // size first holds the worst-case room for the output; compress2 then overwrites it with the
    // length really used, to which packed is cut.
    uLongf size = ::compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> packed(size);
    int status = ::compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
    if (status != Z_OK) rt::fail("cannot compress bytes: zlib error " + std::to_string(status));
    packed.resize(size);
    data = std::move(packed);
    // Leaves the position at the end, so a following write appends; to read the packed bytes, set
    // the position back first.
    position = get_length();
}

// Expands the whole buffer as one zlib stream. The result gathers in a separate vector, so data is
// still unchanged when the completeness check is made, and an empty or cut-off buffer fails there.
void ByteArray::uncompress() {
    z_stream stream{};
    if (::inflateInit(&stream) != Z_OK) rt::fail("cannot uncompress bytes: zlib could not start");
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = ::inflate(&stream, Z_NO_FLUSH);
        // Only the filled part of the chunk is kept. An output of 40000 bytes, for example, can
        // arrive as 16384, 16384 and 7232.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    ::inflateEnd(&stream);
    // Checked after inflateEnd, so zlib's state is released on failure as well. Only Z_STREAM_END
    // shows that the stream was complete and its checksum matched.
    if (status != Z_STREAM_END) rt::fail("cannot uncompress bytes: not a complete zlib stream");
    data = std::move(out);
    // Back to the start, ready for reading, unlike compress, which leaves the position at the end.
    position = 0;
}

}  // namespace platform::utils

using platform::utils::ByteArray;
// Registers the class under its dotted name. length and bytesAvailable go in as computed getters
// because they are worked out from the buffer, while position and bigEndian are plain fields.
RT_REGISTER(platform::utils::ByteArray, "platform.utils.ByteArray", rt::Object) {
    RT_FIELD(c, position);
    RT_FIELD(c, bigEndian);
    RT_COMPUTED_GET(c, length);
    RT_COMPUTED_GET(c, bytesAvailable);
    RT_METHOD(c, writeByte);
    RT_METHOD(c, writeShort);
    RT_METHOD(c, writeInt);
    RT_METHOD(c, writeUnsignedInt);
    RT_METHOD(c, writeBytes);
    RT_METHOD(c, readUnsignedByte);
    RT_METHOD(c, readUnsignedInt);
    RT_METHOD(c, compress);
    RT_METHOD(c, uncompress);
}
