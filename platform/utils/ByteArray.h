#pragma once
// A growable buffer of bytes with a read/write position, big-endian by default, and zlib
// compression of its whole content.
#include <cstdint>
#include <vector>

#include "runtime/Reflect.h"

namespace platform::utils {

class ByteArray : public rt::Object {
    RT_CLASS(ByteArray)
public:
    // Writes go to `position`, overwriting and then growing the buffer; reads advance it.
    std::vector<std::uint8_t> data;
    rt::Int position = 0;
    bool bigEndian = true;

    void construct() {}

    rt::Int get_length() const { return static_cast<rt::Int>(data.size()); }
    rt::Int get_bytesAvailable() const;

    void writeByte(rt::Int value);
    void writeShort(rt::Int value);
    void writeInt(rt::Int value);
    void writeUnsignedInt(std::uint32_t value);
    // Writes `length` bytes of `bytes` from `offset`; a length of 0 means everything after it.
    void writeBytes(const rt::Ref<ByteArray>& bytes, rt::Int offset = 0, rt::Int length = 0);
    void writeRaw(const std::uint8_t* bytes, std::size_t count);

    // Reads past the end fail with "End of file was encountered."
    rt::Int readUnsignedByte();
    std::uint32_t readUnsignedInt();

    // Replaces the content by its zlib stream (or by what the stream holds); the position
    // moves to the end (to the start after uncompress). A stream that does not inflate fails.
    void compress();
    void uncompress();

private:
    void need(std::size_t count) const;
};

}  // namespace platform::utils
