#pragma once
// What a display object draws through while the stage renders a frame: the object's
// transform to window pixels, its combined alpha, and the drawing calls of the back end.
// Display objects see only this interface; the GL calls stay in the back end.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Affine.h"
#include "platform/render/ClipRect.h"
#include "platform/render/ColorAdjust.h"
#include "platform/render/ImageView.h"
#include "runtime/Ref.h"

namespace platform::display {
class BitmapData;
class Graphics;
}  // namespace platform::display

namespace platform::filters {
class BitmapFilter;
}

namespace platform::render {

class RenderContext {
public:
    RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;
    virtual ~RenderContext();

    // An image source is going away (a bitmap disposed or destroyed): every live context
    // forgets what it kept for it, so a later source at the same address starts afresh.
    static void imageGone(const void* key);
    // A picture just decoded that can be decoded again (it has a pixel source): the context
    // that draws takes it now if it keeps pictures of its own (GPU textures), so its words in
    // memory go before the next picture is decoded, instead of a whole screen's waiting for the
    // first draw. Nothing happens off the drawing thread, or while more than one context lives
    // (the picture's would be unknown).
    static void pictureLoaded(const display::BitmapData& bitmap);
    // Between screens: every live context lets go of what it kept for pictures that no longer
    // exist, so the next screen's loads are not made on top of the last screen's textures.
    static void letGoOfGoneImages();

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
    // See pictureLoaded; a back end that draws from the words in memory leaves them alone.
    virtual void takePicture(const display::BitmapData& bitmap) { (void)bitmap; }
    // See letGoOfGoneImages.
    virtual void dropGoneImages() {}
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
