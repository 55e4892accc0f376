#pragma once
// A display object showing vector drawing and nothing else.
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/IBitmapDrawable.h"

namespace platform::display {

class Shape : public DisplayObject, public IBitmapDrawable {
    RT_CLASS(Shape)
public:
    void construct();

    rt::Ref<Graphics> get_graphics() const { return graphics_; }

    ScrollRect localBounds() override;
    // Until the GPU renderer replays the command list itself, the shape is painted in software
    // once per change and shown as an image.
    void render(render::RenderContext& context) override;
    void drawIntoBitmap(BitmapData& target, const BitmapDrawState& state) override;

private:
    rt::Ref<Graphics> graphics_;
    rt::Ref<BitmapData> cache_;
    uint64_t cacheVersion_ = 0;
    double cacheX_ = 0, cacheY_ = 0;
};

}  // namespace platform::display
