#pragma once
// What a display object draws through while the stage renders a frame: the object's
// transform to window pixels, its combined alpha, and the drawing calls of the back end.
// Display objects see only this interface; the GL calls stay in the back end.
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Affine.h"
#include "runtime/Ref.h"

namespace platform::display {
class Graphics;
}

namespace platform::filters {
class BitmapFilter;
}

namespace platform::render {

// A block of 32-bit pixels, each a native-endian 0xAARRGGBB word.
struct ImageView {
    // Identifies the pixel source across frames, so the back end can keep its texture.
    const void* key = nullptr;
    // Changes whenever the pixels change, so the back end knows to upload them again.
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    int strideBytes = 0;
    const std::uint32_t* pixels = nullptr;
    bool premultiplied = false;
};

// A rectangle of window pixels (stage coordinates) that drawing is kept inside.
struct ClipRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// A version number never handed out before in this process: an image source that starts
// from one cannot be mistaken for an older source that lived at the same address.
inline std::uint64_t freshImageVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// A colour transform as the renderer applies it: straight RGBA × multiplier + offset (offsets
// in 0–255 units), clamped.
struct ColorAdjust {
    double multiplier[4] = {1, 1, 1, 1};
    double offset[4] = {0, 0, 0, 0};

    bool isIdentity() const {
        for (int i = 0; i < 4; ++i)
            if (multiplier[i] != 1 || offset[i] != 0) return false;
        return true;
    }
    // This adjustment followed by `outer` (an object's own, then its parent's).
    ColorAdjust then(const ColorAdjust& outer) const {
        ColorAdjust result;
        for (int i = 0; i < 4; ++i) {
            result.multiplier[i] = multiplier[i] * outer.multiplier[i];
            result.offset[i] = offset[i] * outer.multiplier[i] + outer.offset[i];
        }
        return result;
    }
};

class RenderContext {
public:
    RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;
    virtual ~RenderContext();

    // An image source is going away (a bitmap disposed or destroyed): every live context
    // forgets what it kept for it, so a later source at the same address starts afresh.
    static void imageGone(const void* key);

    // Object space to window pixels, for the object being drawn.
    display::Affine transform;
    // The product of the alphas from the stage down to the object being drawn.
    double alpha = 1;
    // The colour transforms from the object being drawn up to the stage, combined. Applied by
    // the recorded-graphics path.
    ColorAdjust color;

    // A rectangle in object space filled with 0xAARRGGBB (its alpha times `alpha`).
    virtual void fillRect(double x, double y, double width, double height, std::uint32_t argb) = 0;
    // The image drawn with its top-left corner at the object's origin, one pixel per unit.
    virtual void drawImage(const ImageView& image, bool smoothing) = 0;
    // The pixel source is gone: the back end drops what it kept for it.
    virtual void forgetImage(const void* key) = 0;
    // Keeps the drawing that follows inside the rectangle; nullopt lifts the clip. Set by
    // the stage for objects with a scroll rectangle.
    virtual void setClip(const std::optional<ClipRect>& clip) { (void)clip; }
    // Keeps the drawing that follows, until the matching popClip, inside the rectangle given in
    // the space `toWindow` maps to window pixels: exact when that space is rotated or skewed,
    // where the rectangle from setClip only bounds it. Set by the stage for scroll rectangles.
    virtual void pushClip(const display::Affine& toWindow, const ClipRect& rect) {
        (void)toWindow;
        (void)rect;
    }
    virtual void popClip() {}
    // Replays a recorded command list in object space; false when this back end cannot, so
    // the caller draws it some other way.
    virtual bool drawGraphics(display::Graphics& graphics) {
        (void)graphics;
        return false;
    }
    // Sends the drawing that follows, until endFilterLayer, into an off-screen picture the size
    // of the target, for an object with filters; false when this back end cannot (the object is
    // then drawn without its filters).
    virtual bool beginFilterLayer() { return false; }
    // Runs the filters over the picture begun last, in order, and draws the result where the
    // drawing went before, inside the clip set now.
    virtual void endFilterLayer(const std::vector<rt::Ref<filters::BitmapFilter>>& filters) { (void)filters; }
};

}  // namespace platform::render
