/*
 * Adds a vector drawing of its own to a container. localBounds joins the drawing's extent with
 * that of the children, and render hands over only the drawing, since the stage's walk visits the
 * children afterwards.
 */
#include "platform/display/Sprite.h"

#include <algorithm>

#include "platform/render/RenderContext.h"

namespace platform::display {

void Sprite::construct() {
    DisplayObjectContainer::construct();
    graphics_ = rt::make<Graphics>();
}

ScrollRect Sprite::localBounds() {
    ScrollRect children = DisplayObjectContainer::localBounds();
    double x0, y0, x1, y1;
    if (!graphics_ || !graphics_->bounds(x0, y0, x1, y1)) return children;
    // An empty children's rectangle must stay out of the union, or its corner would stretch the
    // result. For x, a drawing from 50 to 60 joined with an empty rectangle at 0 would become 60
    // wide instead of 10.
    if (children.width <= 0 && children.height <= 0) return {x0, y0, x1 - x0, y1 - y0};
    double left = std::min(x0, children.x), top = std::min(y0, children.y);
    double right = std::max(x1, children.x + children.width), bottom = std::max(y1, children.y + children.height);
    return {left, top, right - left, bottom - top};
}

void Sprite::render(render::RenderContext& context) {
    if (graphics_ && !graphics_->commands().empty()) context.drawGraphics(*graphics_);
}

}  // namespace platform::display

using platform::display::Sprite;
RT_REGISTER(platform::display::Sprite, "platform.display.Sprite", platform::display::DisplayObjectContainer) {
    RT_FIELD(c, buttonMode);
    RT_FIELD(c, mouseEnabled);
    RT_FIELD(c, mouseChildren);
    RT_COMPUTED_GET(c, graphics);
}
