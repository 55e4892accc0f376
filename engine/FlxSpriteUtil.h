#pragma once
// Static helpers on sprites: vector drawing into a sprite's graphic bitmap through one shared
// off-screen canvas, alpha masks, fills, keeping a sprite on screen, and spacing objects.
// Of the package zazovu.util, but its file sits above engine/util/, which stays below the sprites.
#include <functional>
#include <optional>
#include <vector>

#include "engine/FlxSprite.h"
#include "engine/util/FlxColor.h"
#include "platform/display/BlendMode.h"
#include "platform/display/GraphicsStyles.h"
#include "runtime/Reflect.h"

namespace platform::display {
class Graphics;
class Sprite;
}  // namespace platform::display
namespace platform::geom {
class ColorTransform;
class Matrix;
class Rectangle;
}  // namespace platform::geom

namespace zazovu::effects {
class FlxFlicker;
}
namespace zazovu::tweens {
class FlxTween;
}

namespace zazovu::util {

// Absent fields take their defaults when the style is applied; thickness, pixelHinting and
// miterLimit are then written back into the record, colour is not.
struct LineStyle {
    std::optional<rt::Float> thickness;
    std::optional<rt::Int> color;
    std::optional<bool> pixelHinting;
    std::optional<platform::display::LineScaleMode> scaleMode;
    std::optional<platform::display::CapsStyle> capsStyle;
    std::optional<platform::display::JointStyle> jointStyle;
    std::optional<rt::Float> miterLimit;
};

// How the canvas is rendered into the bitmap; smoothing is written back as false when absent.
struct DrawStyle {
    rt::Ref<platform::geom::Matrix> matrix;
    rt::Ref<platform::geom::ColorTransform> colorTransform;
    std::optional<platform::display::BlendMode> blendMode;
    rt::Ref<platform::geom::Rectangle> clipRect;
    std::optional<bool> smoothing;
};

class FlxSpriteUtil : public rt::Object {
    RT_CLASS(FlxSpriteUtil)
public:
    using BitmapData = platform::display::BitmapData;
    using PositionFunction = std::function<void(rt::Ref<FlxObject>, rt::Float, rt::Float)>;

    // The shared canvas: never shown, its transform stays the identity. Made on first use
    // (or by initCanvas) and kept for the life of the program.
    static inline rt::Ref<platform::display::Sprite> flashGfxSprite;
    static inline rt::Ref<platform::display::Graphics> flashGfx;
    static void initCanvas();

    // Fails on a missing sprite or graphic: there is no bitmap to draw into.
    static rt::Ref<FlxSprite> drawLine(const rt::Ref<FlxSprite>& sprite, rt::Float startX, rt::Float startY, rt::Float endX, rt::Float endY,
                                       LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    static rt::Ref<FlxSprite> drawCurve(const rt::Ref<FlxSprite>& sprite, rt::Float startX, rt::Float startY, rt::Float controlX,
                                        rt::Float controlY, rt::Float anchorX, rt::Float anchorY, rt::Int fillColor = 0,
                                        LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    static rt::Ref<FlxSprite> drawRect(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                                       rt::Int fillColor = FlxColor::WHITE, LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    static rt::Ref<FlxSprite> drawRoundRect(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                                            rt::Float ellipseWidth, rt::Float ellipseHeight, rt::Int fillColor = FlxColor::WHITE,
                                            LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    static rt::Ref<FlxSprite> drawRoundRectComplex(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width,
                                                   rt::Float height, rt::Float topLeftRadius, rt::Float topRightRadius,
                                                   rt::Float bottomLeftRadius, rt::Float bottomRightRadius,
                                                   rt::Int fillColor = FlxColor::WHITE, LineStyle* lineStyle = nullptr,
                                                   DrawStyle* drawStyle = nullptr);
    // x or y exactly -1: the frame's centre on that axis; a radius below 1: half the smaller side.
    static rt::Ref<FlxSprite> drawCircle(const rt::Ref<FlxSprite>& sprite, rt::Float x = -1, rt::Float y = -1, rt::Float radius = -1,
                                         rt::Int fillColor = FlxColor::WHITE, LineStyle* lineStyle = nullptr,
                                         DrawStyle* drawStyle = nullptr);
    static rt::Ref<FlxSprite> drawEllipse(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                                          rt::Int fillColor = FlxColor::WHITE, LineStyle* lineStyle = nullptr,
                                          DrawStyle* drawStyle = nullptr);
    static rt::Ref<FlxSprite> drawTriangle(const rt::Ref<FlxSprite>& sprite, rt::Float x, rt::Float y, rt::Float height,
                                           rt::Int fillColor = FlxColor::WHITE, LineStyle* lineStyle = nullptr,
                                           DrawStyle* drawStyle = nullptr);
    // The outline is left open: no line back to the first point. Fails on an empty list.
    static rt::Ref<FlxSprite> drawPolygon(const rt::Ref<FlxSprite>& sprite, std::vector<rt::Ref<math::FlxPoint>>& vertices,
                                          rt::Int fillColor = FlxColor::WHITE, LineStyle* lineStyle = nullptr,
                                          DrawStyle* drawStyle = nullptr);

    static void beginDraw(rt::Int fillColor, LineStyle* lineStyle = nullptr);
    static rt::Ref<FlxSprite> endDraw(const rt::Ref<FlxSprite>& sprite, DrawStyle* drawStyle = nullptr);
    static rt::Ref<FlxSprite> updateSpriteGraphic(const rt::Ref<FlxSprite>& sprite, DrawStyle* drawStyle = nullptr);
    static void setLineStyle(LineStyle* lineStyle);
    // White, 1 pixel wide where the record says nothing.
    static LineStyle getDefaultLineStyle(LineStyle* lineStyle = nullptr);

    static rt::Ref<FlxSprite> fill(const rt::Ref<FlxSprite>& sprite, rt::Int fillColor);

    // Images are bitmaps, asset ids or classes whose instances hold a `bitmapData`; null (and
    // the output untouched) when either does not resolve.
    static rt::Ref<FlxSprite> alphaMask(const rt::Ref<FlxSprite>& output, const rt::Dynamic& source, const rt::Dynamic& mask);
    static rt::Ref<FlxSprite> alphaMaskFlxSprite(const rt::Ref<FlxSprite>& sprite, const rt::Ref<FlxSprite>& mask,
                                                 const rt::Ref<FlxSprite>& output);

    static rt::Ref<FlxSprite> screenWrap(const rt::Ref<FlxSprite>& sprite, bool left = true, bool right = true, bool top = true,
                                         bool bottom = true);
    static rt::Ref<FlxSprite> bound(const rt::Ref<FlxSprite>& sprite, rt::Float minX = 0, rt::Float maxX = 0, rt::Float minY = 0,
                                    rt::Float maxY = 0);
    // Does nothing for an empty list.
    static void space(const std::vector<rt::Ref<FlxObject>>& objects, rt::Float startX, rt::Float startY,
                      std::optional<rt::Float> horizontalSpacing = std::nullopt, std::optional<rt::Float> verticalSpacing = std::nullopt,
                      bool spaceFromBounds = false, PositionFunction position = {});

    // Shortcuts to the flicker effect, with its arguments and defaults.
    using FlickerCallback = std::function<void(rt::Ref<effects::FlxFlicker>)>;
    static rt::Ref<effects::FlxFlicker> flicker(const rt::Ref<FlxObject>& object, rt::Float duration = 1, rt::Float interval = 0.04,
                                                bool endVisibility = true, bool forceRestart = true,
                                                FlickerCallback completionCallback = {}, FlickerCallback progressCallback = {});
    static bool isFlickering(const rt::Ref<FlxObject>& object);
    static rt::Ref<FlxObject> stopFlickering(const rt::Ref<FlxObject>& object);

    // Alpha fades by a number tween of the global manager, from the sprite's alpha to 1 or 0;
    // the visibility is left alone. resetAlpha starts a fade-in from 0.
    using FadeCallback = std::function<void(rt::Ref<tweens::FlxTween>)>;
    static rt::Ref<FlxSprite> fadeIn(const rt::Ref<FlxSprite>& sprite, rt::Float duration = 1,
                                     std::optional<bool> resetAlpha = std::nullopt, FadeCallback onComplete = {});
    static rt::Ref<FlxSprite> fadeOut(const rt::Ref<FlxSprite>& sprite, rt::Float duration = 1, FadeCallback onComplete = {});
    static void alphaTween(const rt::Ref<FlxSprite>& sprite, rt::Float value);

    // The bitmap an image argument stands for, or null.
    static rt::Ref<BitmapData> resolveBitmap(const rt::Dynamic& image);
};

}  // namespace zazovu::util
