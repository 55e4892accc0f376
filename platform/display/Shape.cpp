/*
 * Paints a shape's vector commands into a bitmap kept between frames and draws that bitmap as an
 * image. render compares the version of the Graphics with the one last painted and repaints only
 * when they differ or no bitmap exists. Drawing into another bitmap bypasses the cache and replays
 * the commands directly.
 */
#include "platform/display/Shape.h"

#include <cmath>

#include "platform/render/RenderContext.h"

namespace platform::display {

void Shape::construct() {
    DisplayObject::construct();
    graphics_ = rt::make<Graphics>();
}

ScrollRect Shape::localBounds() {
    double x0, y0, x1, y1;
    if (!graphics_->bounds(x0, y0, x1, y1)) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void Shape::render(render::RenderContext& context) {
    if (!cache_ || cacheVersion_ != graphics_->version()) {
        // The context knows the image by the bitmap's address, so it must forget it before the
        // bitmap is released: a later bitmap could get the same address.
        if (cache_) context.forgetImage(cache_.get());
        cache_ = nullptr;
        cacheVersion_ = graphics_->version();
        double x0, y0, x1, y1;
        if (!graphics_->bounds(x0, y0, x1, y1)) return;
        // Room for lines and antialiased edges around the recorded extent.
        cacheX_ = std::floor(x0) - 2;
        cacheY_ = std::floor(y0) - 2;
        // An extent from 10.5 to 20.2 gives cacheX_ = 8 and a width of 21 + 2 - 8 = 15.
        double w = std::ceil(x1) + 2 - cacheX_, h = std::ceil(y1) + 2 - cacheY_;
        // Written as a negated test so that NaN sizes are turned away too.
        if (!(w >= 1 && h >= 1 && w <= 16384 && h <= 16384)) return;
        cache_ = rt::make<BitmapData>(static_cast<rt::Int>(w), static_cast<rt::Int>(h), true, 0);
        BitmapDrawState state;
        state.matrix = Affine{1, 0, 0, 1, -cacheX_, -cacheY_};
        state.clipX1 = cache_->get_width();
        state.clipY1 = cache_->get_height();
        graphics_->drawIntoBitmap(*cache_, state);
    }
    if (!cache_) return;
    render::ImageView view;
    view.key = cache_.get();
    view.version = cache_->version();
    view.width = cache_->get_width();
    view.height = cache_->get_height();
    view.strideBytes = view.width * 4;
    view.pixels = cache_->pixels();
    Affine saved = context.transform;
    context.transform = saved * Affine{1, 0, 0, 1, cacheX_, cacheY_};
    context.drawImage(view, true);
    context.transform = saved;
}

void Shape::drawIntoBitmap(BitmapData& target, const BitmapDrawState& state) { graphics_->drawIntoBitmap(target, state); }

}  // namespace platform::display

using platform::display::Shape;
RT_REGISTER(platform::display::Shape, "platform.display.Shape", platform::display::DisplayObject) { RT_COMPUTED_GET(c, graphics); }
