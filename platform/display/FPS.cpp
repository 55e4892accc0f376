/*
 * Shows how many frames ran in the last second. Each "enterFrame" drops old times from a ring and
 * adds the current one; the number held is the rate. Drawing and measuring both go through
 * refreshPixels, which redraws the text only when it or its colour changed.
 */
#include "platform/display/FPS.h"

#include <algorithm>

#include "platform/Lib.h"
#include "platform/display/BuiltinFont.h"
#include "platform/render/RenderContext.h"

namespace platform::display {

namespace {
constexpr int fontScale = 2;
}

// render uses this object's address as the image key, so the renderer must hear when that address
// stops standing for this image.
FPS::~FPS() { render::RenderContext::imageGone(this); }

void FPS::construct(double x_, double y_, rt::Int color) {
    DisplayObject::construct();
    x = x_;
    y = y_;
    textColor = color;
    addEventListener(events::Event::ENTER_FRAME, events::EventListener::bindRaw(this, &FPS::onEnterFrame));
}

void FPS::onEnterFrame(const rt::Ref<events::Event>&) {
    rt::Int now = Lib::getTimer();
    // Times are in order, so the loop ends at the first recent one: at 5000 it drops 4000 and
    // keeps 4001.
    while (frameCount_ > 0 && frameTimes_[oldestFrame_] <= now - 1000) {
        oldestFrame_ = (oldestFrame_ + 1) % frameTimes_.size();
        --frameCount_;
    }
    // An empty ring also counts as full (0 == 0) and grows to 256 before the modulo below divides
    // by its size.
    if (frameCount_ == frameTimes_.size()) {
        // Full: the ring grows, in order from the oldest, once the rate passes what it held.
        std::vector<rt::Int> larger(std::max<size_t>(256, frameTimes_.size() * 2));
        for (size_t i = 0; i < frameCount_; ++i) larger[i] = frameTimes_[(oldestFrame_ + i) % frameTimes_.size()];
        frameTimes_ = std::move(larger);
        oldestFrame_ = 0;
    }
    frameTimes_[(oldestFrame_ + frameCount_) % frameTimes_.size()] = now;
    ++frameCount_;
    currentFPS_ = static_cast<rt::Int>(frameCount_);
    // While hidden, frames are still counted but the text stays as it was.
    if (visible) text_ = "FPS: " + std::to_string(currentFPS_);
}

void FPS::refreshPixels() {
    if (text_ == pixelsText_ && textColor == pixelsColor_) return;
    // Forces full opacity: 0x00FF00 becomes 0xFF00FF00.
    std::uint32_t argb = 0xFF000000u | (static_cast<std::uint32_t>(textColor) & 0xFFFFFFu);
    BuiltinFont::render(text_, argb, fontScale, pixelWidth_, pixelHeight_, pixels_);
    pixelsText_ = text_;
    pixelsColor_ = textColor;
    // The key stays the same, so the new version marks the changed pixels.
    version_ = render::freshImageVersion();
}

ScrollRect FPS::localBounds() {
    refreshPixels();
    return {0, 0, static_cast<double>(pixelWidth_), static_cast<double>(pixelHeight_)};
}

void FPS::render(render::RenderContext& context) {
    refreshPixels();
    render::ImageView image;
    image.key = this;
    image.version = version_;
    image.width = pixelWidth_;
    image.height = pixelHeight_;
    image.strideBytes = pixelWidth_ * 4;
    image.pixels = pixels_.data();
    context.drawImage(image, false);
}

}  // namespace platform::display

using platform::display::FPS;
RT_REGISTER(platform::display::FPS, "platform.display.FPS", platform::display::DisplayObject) {
    RT_FIELD(c, textColor);
    RT_COMPUTED_GET(c, currentFPS);
    RT_COMPUTED_GET(c, text);
}
