#pragma once
#include <optional>
#include <string>

#include "engine/FlxObject.h"

namespace platform::display {
class BitmapData;
}
namespace zazovu::animation {
class FlxAnimationController;
}
namespace zazovu::graphics {
class FlxGraphic;
}
namespace zazovu::graphics::frames {
class FlxFrame;
class FlxFramesCollection;
}  // namespace zazovu::graphics::frames

namespace zazovu {

// The drawable object: shows one frame of a cached graphic, with named animations over the
// frames of its collection. Drawing comes with the render side.
class FlxSprite : public FlxObject {
    RT_CLASS(FlxSprite)
public:
    using BitmapData = platform::display::BitmapData;
    using FlxGraphic = graphics::FlxGraphic;
    using FlxFrame = graphics::frames::FlxFrame;
    using FlxFramesCollection = graphics::frames::FlxFramesCollection;

    rt::Ref<animation::FlxAnimationController> animation;
    rt::Ref<BitmapData> framePixels;
    bool useFramePixels = true;
    bool antialiasing = false;
    bool dirty = true;
    rt::Ref<FlxFrame> frame;
    rt::Int frameWidth = 0;
    rt::Int frameHeight = 0;
    rt::Int numFrames = 0;
    rt::Ref<FlxFramesCollection> frames;
    rt::Ref<FlxGraphic> graphic;
    rt::Float bakedRotationAngle = 0;
    rt::Float alpha = 1;
    rt::Int facing = 16;
    bool flipX = false;
    bool flipY = false;
    rt::Ref<math::FlxPoint> origin;
    rt::Ref<math::FlxPoint> offset;
    rt::Ref<math::FlxPoint> scale;
    rt::Int color = 0xFFFFFF;
    rt::Ref<math::FlxRect> clipRect;
    rt::Ref<rt::Object> shader;
    rt::Ref<FlxFrame> _frame;
    rt::Ref<math::FlxPoint> _halfSize;

    void construct(rt::Float x = 0, rt::Float y = 0, const rt::Dynamic& graphic = {});

    void initVars() override;
    void destroy() override;
    void update(rt::Float elapsed) override;
    void updateAnimation(rt::Float elapsed);

    virtual rt::Ref<FlxSprite> clone();
    virtual rt::Ref<FlxSprite> loadGraphicFromSprite(const rt::Ref<FlxSprite>& sprite);
    virtual rt::Ref<FlxSprite> loadGraphic(const rt::Dynamic& graphic, bool animated = false, rt::Int frameWidth = 0, rt::Int frameHeight = 0,
                                           bool unique = false, const std::optional<std::string>& key = std::nullopt);
    virtual rt::Ref<FlxSprite> makeGraphic(rt::Int width, rt::Int height, rt::Int color = static_cast<rt::Int>(0xFFFFFFFFu), bool unique = false,
                                           const std::optional<std::string>& key = std::nullopt);
    virtual void graphicLoaded() {}
    virtual void updateHitbox();
    virtual void resetHelpers();
    virtual rt::Ref<BitmapData> get_pixels();
    virtual rt::Ref<BitmapData> set_pixels(const rt::Ref<BitmapData>& pixels);
    virtual rt::Ref<FlxFrame> set_frame(const rt::Ref<FlxFrame>& value);
    virtual rt::Float set_alpha(rt::Float value);
    virtual rt::Ref<FlxGraphic> set_graphic(const rt::Ref<FlxGraphic>& value);
    virtual rt::Ref<FlxFramesCollection> set_frames(const rt::Ref<FlxFramesCollection>& value);
    virtual bool set_flipX(bool value);
    virtual bool set_flipY(bool value);

    rt::Ref<FlxSprite> setFrames(const rt::Ref<FlxFramesCollection>& frames, bool saveAnimations = true);
    void resetFrame() { set_frame(frame); }
    void checkEmptyFrame();
    void resetFrameSize();
    void resetSize();
    void resetSizeFromFrame();
    void centerOrigin();
    void setGraphicSize(rt::Int width = 0, rt::Int height = 0);
    void centerOffsets(bool adjustPosition = false);
    rt::Ref<math::FlxPoint> getGraphicMidpoint(rt::Ref<math::FlxPoint> point = nullptr);
    bool set_antialiasing(bool value) { return antialiasing = value; }

private:
    void takeFrameSize(const rt::Ref<FlxFrame>& frame);
    rt::Ref<FlxFramesCollection> cutGrid(const rt::Ref<FlxGraphic>& graphic, rt::Int frameWidth, rt::Int frameHeight);
};

}  // namespace zazovu
