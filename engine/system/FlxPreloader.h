#pragma once
#include <functional>

#include "engine/system/FlxBasePreloader.h"
#include "platform/display/BitmapData.h"

namespace platform::text {
class TextField;
}

namespace zazovu::system {

// The engine's loading screen at double pixel size: a dark backdrop, a light behind the logo,
// the logo and its glow, corners, a progress bar, the version with the percentage, and
// scanlines; the logo flickers in and the screen fades out as the progress runs to 1.
class FlxPreloader : public FlxBasePreloader {
    RT_CLASS(FlxPreloader)
public:
    rt::Ref<platform::display::Sprite> _buffer;
    rt::Ref<platform::display::Bitmap> _bmpBar;
    rt::Ref<platform::text::TextField> _text;
    rt::Ref<platform::display::Sprite> _logo;
    rt::Ref<platform::display::Sprite> _logoGlow;

    // The flicker's numbers in [0, 1); tests put a fixed source here.
    static inline std::function<rt::Float()> random;

    void construct(rt::Float MinDisplayTime = 0) { FlxBasePreloader::construct(MinDisplayTime); }

    void create() override;
    void update(rt::Float Percent) override;
    void destroy() override;
};

// The light drawn behind the logo, an engine picture.
class GraphicLogoLight : public platform::display::BitmapData {
    RT_CLASS(GraphicLogoLight)
public:
    void construct(rt::Int width = 0, rt::Int height = 0);
};

// The corner decorations over the screen, an engine picture.
class GraphicLogoCorners : public platform::display::BitmapData {
    RT_CLASS(GraphicLogoCorners)
public:
    void construct(rt::Int width = 0, rt::Int height = 0);
};

}  // namespace zazovu::system
