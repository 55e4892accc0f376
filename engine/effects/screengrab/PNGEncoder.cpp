/*
 * Builds a whole PNG file in memory from a bitmap: signature, header chunk, one compressed image
 * chunk and an empty end chunk, in the order the format demands. The encoder gathers each payload
 * in an array of its own, and the chunk writer adds length, type and checksum around it.
 */
#include "engine/effects/screengrab/PNGEncoder.h"

#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"

namespace zazovu::effects::screengrab {

rt::Ref<platform::utils::ByteArray> PNGEncoder::encode(const rt::Ref<platform::display::BitmapData>& img) {
    auto png = rt::make<ByteArray>();
    png->writeUnsignedInt(0x89504E47u);
    png->writeUnsignedInt(0x0D0A1A0Au);

    auto header = rt::make<ByteArray>();
    header->writeInt(img->get_width());
    header->writeInt(img->get_height());
    header->writeUnsignedInt(0x08060000u);  // bit depth 8, colour type 6 (RGBA), compression 0, filter 0
    header->writeByte(0);                   // no interlace
    writeChunk(png, 0x49484452, header);

    // Each row takes one filter byte and four bytes per pixel: a 3 × 2 image makes 2 × (1 + 12) =
    // 26 bytes before compression.
    auto image = rt::make<ByteArray>();
    bool transparent = img->get_transparent();
    for (rt::Int y = 0; y < img->get_height(); ++y) {
        image->writeByte(0);  // filter: none
        for (rt::Int x = 0; x < img->get_width(); ++x) {
            if (transparent) {
                std::uint32_t p = img->getPixel32(x, y);
                // Turns ARGB into RGBA: 0x80112233 gives 0x00000080 | 0x11223300 = 0x11223380.
                image->writeUnsignedInt((p >> 24) | (p << 8));
            } else {
                auto p = static_cast<std::uint32_t>(img->getPixel(x, y));
                image->writeUnsignedInt((p << 8) | 0xFFu);
            }
        }
    }
    // Must come before the chunk is written, since length and CRC describe the compressed bytes.
    image->compress();
    writeChunk(png, 0x49444154, image);
    writeChunk(png, 0x49454E44, nullptr);
    return png;
}

void PNGEncoder::writeChunk(const rt::Ref<ByteArray>& png, rt::Int type, const rt::Ref<ByteArray>& data) {
    if (!crcTableComputed) {
        crcTableComputed = true;
        crcTable.assign(256, 0);
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // For entry 128, seven shifts bring c down to 1, and the eighth step gives 0xEDB88320
            // ^ 0.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            crcTable[n] = c;
        }
    }
    png->writeUnsignedInt(data ? static_cast<std::uint32_t>(data->get_length()) : 0u);
    // Taken after the length field, which the CRC leaves out.
    rt::Int start = png->position;
    png->writeInt(type);
    if (data) png->writeBytes(data, 0, 0);
    rt::Int end = png->position;
    std::uint32_t c = 0xFFFFFFFFu;
    for (rt::Int i = start; i < end; ++i) c = crcTable[(c ^ png->data[static_cast<std::size_t>(i)]) & 0xFF] ^ (c >> 8);
    png->position = end;
    png->writeUnsignedInt(c ^ 0xFFFFFFFFu);
}

}  // namespace zazovu::effects::screengrab

using zazovu::effects::screengrab::PNGEncoder;

RT_REGISTER(zazovu::effects::screengrab::PNGEncoder, "zazovu.effects.screengrab.PNGEncoder", rt::Object) {
    RT_STATIC(c, crcTableComputed);
    RT_STATIC_METHOD(c, encode);
    RT_STATIC_METHOD(c, writeChunk);
    RT_STATIC(c, crcTable);
}
