// Loading images into bitmaps.
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "runtime/Failure.h"

namespace platform::display {

namespace {
// One slot per thread, so a failed load on one thread does not replace the message another thread
// is about to read.
thread_local std::string lastError;

// Success clears the stored message and an rt::Failure stores its own and gives null; an exception
// of another type still reaches the caller.
template <class Load>
rt::Ref<BitmapData> orNull(Load load) {
    try {
        auto bitmap = load();
        lastError.clear();
        return bitmap;
    } catch (const rt::Failure& failure) {
        lastError = failure.message();
        return nullptr;
    }
}
}  // namespace

rt::Ref<BitmapData> BitmapData::loadFile(const std::string& path) {
    image::DecodedImage image = image::decodeImageFile(path);
    auto bitmap = fromPixels(image.width, image.height, std::move(image.argb), true);
    // The lambda holds its own copy of the path, since the caller's string may be gone when it
    // runs. It decodes the file again at each call.
    bitmap->setPixelSource([path] { return image::decodeImageFile(path).argb; });
    return bitmap;
}

rt::Ref<BitmapData> BitmapData::loadBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    image::DecodedImage image = image::decodeImage(bytes.data(), bytes.size(), name);
    return fromPixels(image.width, image.height, std::move(image.argb), true);
}

rt::Ref<BitmapData> BitmapData::fromFile(const std::string& path) {
    return orNull([&] { return loadFile(path); });
}

rt::Ref<BitmapData> BitmapData::fromBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    return orNull([&] { return loadBytes(bytes, name); });
}

// Refers to the calling thread's slot, which its next fromFile or fromBytes changes.
const std::string& BitmapData::lastLoadError() { return lastError; }

}  // namespace platform::display
