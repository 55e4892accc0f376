// Loading images into bitmaps.
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"

namespace platform::display {

rt::Ref<BitmapData> BitmapData::fromFile(const std::string& path) {
    image::DecodedImage image = image::decodeImageFile(path);
    return fromPixels(image.width, image.height, std::move(image.argb), true);
}

rt::Ref<BitmapData> BitmapData::fromBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    image::DecodedImage image = image::decodeImage(bytes.data(), bytes.size(), name);
    return fromPixels(image.width, image.height, std::move(image.argb), true);
}

}  // namespace platform::display
