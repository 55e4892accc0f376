#pragma once
// The frame-rate counter: counts the frames of the last second and shows "FPS: " and the
// count in its text colour, drawn with the built-in pixel font.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class FPS : public DisplayObject {
    RT_CLASS(FPS)
public:
    // 0xRRGGBB.
    rt::Int textColor = 0x000000;

    ~FPS() override;
    void construct(double x = 10, double y = 10, rt::Int color = 0x000000);
    rt::Int get_currentFPS() const { return currentFPS_; }
    const std::string& get_text() const { return text_; }

    ScrollRect localBounds() override;
    void render(render::RenderContext& context) override;

private:
    void onEnterFrame(const rt::Ref<events::Event>& event);
    void refreshPixels();

    rt::Int currentFPS_ = 0;
    std::string text_ = "FPS: 0";
    // The moments of the last second's frames: a ring from `oldestFrame_`, so a steady rate
    // stores them without allocating.
    std::vector<rt::Int> frameTimes_;
    size_t oldestFrame_ = 0, frameCount_ = 0;
    std::vector<std::uint32_t> pixels_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    std::string pixelsText_;
    rt::Int pixelsColor_ = -1;
    std::uint64_t version_ = 0;
};

}  // namespace platform::display
