#pragma once
// The engine's own PNG writer: 8-bit RGBA, unfiltered rows, zlib-compressed image data, every
// chunk closed by the CRC-32 of its type and data.
#include <cstdint>
#include <vector>

#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}
namespace platform::utils {
class ByteArray;
}

namespace zazovu::effects::screengrab {

class PNGEncoder : public rt::Object {
    RT_CLASS(PNGEncoder)
public:
    using ByteArray = platform::utils::ByteArray;

    // The standard CRC-32 table (reflected polynomial 0xEDB88320), built by the first chunk
    // ever written and kept.
    static inline std::vector<std::uint32_t> crcTable;
    static inline bool crcTableComputed = false;

    static rt::Ref<ByteArray> encode(const rt::Ref<platform::display::BitmapData>& img);
    // Appends one chunk: length, type, data (null: none), CRC of type and data.
    static void writeChunk(const rt::Ref<ByteArray>& png, rt::Int type, const rt::Ref<ByteArray>& data);
};

}  // namespace zazovu::effects::screengrab
