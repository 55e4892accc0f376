#pragma once
// A display object showing a BitmapData at its origin, one pixel per unit. The bitmap may be
// swapped or edited at any time; the renderer follows its change counter.
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/IBitmapDrawable.h"
#include "platform/display/PixelSnapping.h"

namespace platform::display {

class Bitmap : public DisplayObject, public IBitmapDrawable {
    RT_CLASS(Bitmap)
public:
    PixelSnapping pixelSnapping = PixelSnapping::AUTO;
    bool smoothing = false;

    void construct(const rt::Ref<BitmapData>& bitmapData = nullptr, PixelSnapping pixelSnapping = PixelSnapping::AUTO,
                   bool smoothing = false);

    rt::Ref<BitmapData> get_bitmapData() const { return bitmapData_; }
    rt::Ref<BitmapData> set_bitmapData(const rt::Ref<BitmapData>& value);

    ScrollRect localBounds() override;
    void render(render::RenderContext& context) override;
    // Paints the bitmap under the draw's transform; the Bitmap's own position and scale are
    // not applied (the caller's matrix says where it goes).
    void drawIntoBitmap(BitmapData& target, const BitmapDrawState& state) override;

private:
    rt::Ref<BitmapData> bitmapData_;
};

}  // namespace platform::display
