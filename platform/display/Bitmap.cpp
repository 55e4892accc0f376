/*
 * Shows a shared BitmapData without copying its pixels: render() hands the renderer a view of
 * them, localBounds() takes the size afresh from the data, and drawIntoBitmap() passes the draw on
 * to it. Without data the bounds are empty and nothing is drawn.
 */
#include "platform/display/Bitmap.h"

#include "platform/render/RenderContext.h"

namespace platform::display {

void Bitmap::construct(const rt::Ref<BitmapData>& bitmapData, PixelSnapping snapping, bool smooth) {
    DisplayObject::construct();
    bitmapData_ = bitmapData;
    pixelSnapping = snapping;
    smoothing = smooth;
}

rt::Ref<BitmapData> Bitmap::set_bitmapData(const rt::Ref<BitmapData>& value) {
    bitmapData_ = value;
    return value;
}

ScrollRect Bitmap::localBounds() {
    if (!bitmapData_) return {};
    return {0, 0, static_cast<double>(bitmapData_->get_width()), static_cast<double>(bitmapData_->get_height())};
}

void Bitmap::render(render::RenderContext& context) {
    if (!bitmapData_ || bitmapData_->disposed() || bitmapData_->get_width() == 0 || bitmapData_->get_height() == 0) return;
    render::ImageView view;
    // The address names the picture and the version its contents: an edit changes only the
    // version, which shows a cached texture to be stale.
    view.key = bitmapData_.get();
    view.version = bitmapData_->version();
    view.width = bitmapData_->get_width();
    view.height = bitmapData_->get_height();
    // One 32-bit word per pixel and no row padding: a width of 100 gives 400 bytes.
    view.strideBytes = view.width * 4;
    view.pixels = bitmapData_->pixels();
    context.drawImage(view, smoothing);
}

void Bitmap::drawIntoBitmap(BitmapData& target, const BitmapDrawState& state) {
    if (!bitmapData_) return;
    BitmapDrawState s = state;
    // Smoothing asked for by either side is enough; the caller's state is left as it was.
    s.smoothing = state.smoothing || smoothing;
    bitmapData_->drawIntoBitmap(target, s);
}

}  // namespace platform::display

using platform::display::Bitmap;
RT_REGISTER(platform::display::Bitmap, "platform.display.Bitmap", platform::display::DisplayObject) {
    RT_FIELD(c, pixelSnapping);
    RT_FIELD(c, smoothing);
    RT_COMPUTED(c, bitmapData);
    c.factory([](const std::vector<rt::Dynamic>& v) -> rt::Ref<rt::Object> {
        // Arguments left out read as null.
        auto arg = [&](size_t i) { return i < v.size() ? v[i] : rt::Dynamic(); };
        return rt::make<Bitmap>(
            rt::fromDynamic<rt::Ref<platform::display::BitmapData>>(arg(0)),
            arg(1).isNull() ? platform::display::PixelSnapping::AUTO : rt::fromDynamic<platform::display::PixelSnapping>(arg(1)),
            arg(2).asBool());
    });
}
