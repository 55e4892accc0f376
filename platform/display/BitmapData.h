#pragma once
// A block of pixels in memory, stored as straight (not premultiplied) 0xAARRGGBB words, that
// the engine fills, copies, transforms and draws into. Every change bumps `version()`, so a
// GPU texture made from it knows to upload again. A disposed bitmap has size 0 and ignores
// every operation.
//
// A bitmap decoded from an image file can be told where to decode it again (a pixel source):
// once its texture is uploaded the renderer lets go of the words in memory, and the next read
// of the pixels decodes them anew, so a picture that is only drawn costs its memory once, on
// the GPU side. Any change of the pixels forgets the source: they are then the bitmap's own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/IBitmapDrawable.h"
#include "runtime/Reflect.h"

namespace platform::geom {
class ColorTransform;
class Matrix;
class Point;
class Rectangle;
}  // namespace platform::geom

namespace platform::display {

class DisplayObjectContainer;

class BitmapData : public rt::Object, public IBitmapDrawable {
    RT_CLASS(BitmapData)
public:
    // Channel bits for copyChannel.
    static constexpr rt::Int RED = 1;
    static constexpr rt::Int GREEN = 2;
    static constexpr rt::Int BLUE = 4;
    static constexpr rt::Int ALPHA = 8;

    // A negative size counts as 0 (an empty bitmap); a side above 16384 pixels fails with
    // "Invalid BitmapData." rather than asking for gigabytes (while a PictureBudget is open, with
    // PictureBudgetExceeded, saying the size).
    void construct(rt::Int width, rt::Int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

    rt::Int get_width() const { return width_; }
    rt::Int get_height() const { return height_; }
    bool get_transparent() const { return transparent_; }
    rt::Ref<geom::Rectangle> get_rect() const;
    bool disposed() const { return disposed_; }

    // The change counter; also bumped by touch() after writing through mutablePixels().
    uint64_t version() const { return version_; }
    // Decodes the pixels again first when they were released.
    const uint32_t* pixels() const {
        resident();
        return pixels_.data();
    }
    // Takes a new size, every pixel cleared to transparent (or opaque black), in the storage it
    // has when that is large enough; on growth the storage takes some room to spare. For a
    // bitmap only its owner sees (a text's), whose size follows what it shows.
    void resizeCleared(rt::Int width, rt::Int height);
    uint32_t* mutablePixels() {
        own();
        return pixels_.data();
    }
    void touch();

    // Gives width × height words equal to the pixels as they are now; it may fail
    // (rt::Failure), and the pixels then come back transparent.
    using PixelSource = std::function<std::vector<uint32_t>()>;
    void setPixelSource(PixelSource source);
    bool hasPixelSource() const { return static_cast<bool>(source_); }
    // Frees the words in memory when a pixel source can give them back (the renderer calls it
    // once the GPU holds them); false when they stay.
    bool releasePixels() const;
    bool pixelsResident() const { return !released_.load(std::memory_order_acquire); }
    // Takes the pixels in `storage` as its own and hands its previous pixels back in it, so a
    // video decoder can fill them with the next picture without allocating. The words come in
    // with their bytes in the order A, R, G, B and are turned in place into the stored order.
    // Nothing changes, and the answer is false, when `storage` holds other than width × height
    // pixels or the bitmap is disposed.
    bool exchangeArgbBytes(std::vector<uint32_t>& storage);

    rt::Int getPixel(rt::Int x, rt::Int y) const;
    uint32_t getPixel32(rt::Int x, rt::Int y) const;
    void setPixel(rt::Int x, rt::Int y, uint32_t rgb);
    void setPixel32(rt::Int x, rt::Int y, uint32_t argb);
    void fillRect(const rt::Ref<geom::Rectangle>& rect, uint32_t argb);
    // The rectangle's pixels as bytes A, R, G, B, rows top to bottom (clipped to the bitmap).
    rt::Ref<rt::Bytes> getPixels(const rt::Ref<geom::Rectangle>& rect) const;
    // Writes bytes A, R, G, B into the rectangle row by row; fails with "End of file was
    // encountered." when the bytes run out (what was written before stays).
    void setPixels(const rt::Ref<geom::Rectangle>& rect, const rt::Bytes& bytes);
    void copyPixels(const rt::Ref<BitmapData>& source, const rt::Ref<geom::Rectangle>& sourceRect, const rt::Ref<geom::Point>& destPoint,
                    const rt::Ref<BitmapData>& alphaBitmapData = nullptr, const rt::Ref<geom::Point>& alphaPoint = nullptr,
                    bool mergeAlpha = false);
    void copyChannel(const rt::Ref<BitmapData>& source, const rt::Ref<geom::Rectangle>& sourceRect, const rt::Ref<geom::Point>& destPoint,
                     rt::Int sourceChannel, rt::Int destChannel);
    void colorTransform(const rt::Ref<geom::Rectangle>& rect, const rt::Ref<geom::ColorTransform>& transform);
    rt::Ref<BitmapData> clone() const;
    void dispose();
    // Paints a BitmapData, a vector shape, a text field or a display object into this bitmap.
    // `clipRect` is in this bitmap's pixels; smoothing picks bilinear over nearest sampling.
    void draw(const rt::Ref<rt::Object>& source, const rt::Ref<geom::Matrix>& matrix = nullptr,
              const rt::Ref<geom::ColorTransform>& colorTransform = nullptr, std::optional<BlendMode> blendMode = std::nullopt,
              const rt::Ref<geom::Rectangle>& clipRect = nullptr, bool smoothing = false);
    // The rectangle's pixels as a PNG file's bytes; empty for a disposed bitmap or empty rectangle.
    rt::Ref<rt::Bytes> encode(const rt::Ref<geom::Rectangle>& rect) const;
    // Kept for callers that bracket many writes; uploads follow `version()` anyway.
    void lock() {}
    void unlock() {}

    // Decoded PNG or JPEG images; null when the image cannot be read, with the reason (naming
    // the file, or `name` for bytes) kept for lastLoadError() on this thread.
    static rt::Ref<BitmapData> fromFile(const std::string& path);
    static rt::Ref<BitmapData> fromBytes(const std::vector<uint8_t>& bytes, const std::string& name = "image bytes");
    static const std::string& lastLoadError();
    // The same, failing (rt::TextFailure) with that reason instead of answering null.
    static rt::Ref<BitmapData> loadFile(const std::string& path);
    static rt::Ref<BitmapData> loadBytes(const std::vector<uint8_t>& bytes, const std::string& name = "image bytes");
    // A bitmap taking over straight ARGB pixels, width × height of them.
    static rt::Ref<BitmapData> fromPixels(rt::Int width, rt::Int height, std::vector<uint32_t> argb, bool transparent = true);

    void drawIntoBitmap(BitmapData& target, const BitmapDrawState& state) override;

    // Blends straight ARGB source pixels (w × h, `stride` words per row) onto this bitmap at
    // (x, y), inside the clip of `state`; source pixels with alpha 0 leave the target alone.
    void compositeStraight(const uint32_t* source, int stride, int x, int y, int w, int h, const BitmapDrawState& state);
    // Paints a container's visible children, each under its own transform and alpha; for
    // display objects with content of their own that also hold children.
    static void drawChildrenOf(DisplayObjectContainer& container, BitmapData& target, const BitmapDrawState& state);

private:
    // The intersection of a rectangle with the bitmap, in whole pixels; false when empty.
    bool clipRect(const geom::Rectangle* rect, int& x0, int& y0, int& x1, int& y1) const;
    // Where a rectangle of `source` copied to `destPoint` lands: the corners in the source, in
    // this bitmap and in an alpha bitmap (its point matching the rectangle's top-left corner),
    // after clipping at both bitmaps; false when nothing is left.
    struct CopyArea {
        int sourceX, sourceY, targetX, targetY, alphaX, alphaY, width, height;
    };
    bool copyArea(const BitmapData& source, const geom::Rectangle* sourceRect, const geom::Point* destPoint, const geom::Point* alphaPoint,
                  CopyArea& area) const;
    uint32_t fixAlpha(uint32_t argb) const { return transparent_ ? argb : argb | 0xFF000000u; }
    // Every read of `pixels_` comes after resident(), every write after own(), which also
    // forgets the pixel source since the words will no longer match it.
    void resident() const {
        if (released_.load(std::memory_order_acquire)) restorePixels();
    }
    void own() {
        resident();
        if (source_) forgetSource();
    }
    void restorePixels() const;
    // The pixels are new words: no source, nothing released.
    void forgetSource();

    rt::Int width_ = 0;
    rt::Int height_ = 0;
    bool transparent_ = true;
    bool disposed_ = false;
    uint64_t version_ = 0;  // taken from render::freshImageVersion() at every change
    // Released and restored under `restoring_`, from the drawing thread or a reader's.
    mutable std::vector<uint32_t> pixels_;
    mutable std::atomic<bool> released_{false};
    mutable std::mutex restoring_;
    PixelSource source_;
};

}  // namespace platform::display
