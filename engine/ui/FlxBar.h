#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/FlxSprite.h"
#include "engine/ui/FlxBarFillDirection.h"

namespace zazovu::graphics::frames {
class FlxImageFrame;
}

namespace zazovu::ui {

// A progress bar: a number between min and max shown as a filled picture over an empty one,
// filling in one of eight directions, optionally read every frame from a named variable of
// a parent object whose position it may follow. Tile rendering draws the empty picture as
// the sprite and the clipped filled frame over it; blit rendering composes both into the
// sprite's own picture.
class FlxBar : public FlxSprite {
    RT_CLASS(FlxBar)
public:
    using FlxImageFrame = graphics::frames::FlxImageFrame;
    using Colors = std::vector<rt::Int>;
    using Callback = std::function<void()>;

    bool fixedPosition = true;
    rt::Float pxPerPercent = 0;
    rt::Ref<math::FlxPoint> positionOffset;
    bool killOnEmpty = false;
    rt::Float value = 0;
    rt::Float min = 0;
    rt::Float max = 0;
    rt::Float range = 0;
    rt::Float pct = 0;
    rt::Int numDivisions = 100;
    rt::Ref<rt::Object> parent;
    std::string parentVariable;
    rt::Int barWidth = 0;
    rt::Int barHeight = 0;
    rt::Ref<FlxImageFrame> frontFrames;
    FlxBarFillDirection fillDirection = FlxBarFillDirection::LEFT_TO_RIGHT;
    bool _fillHorizontal = true;
    rt::Ref<FlxFrame> _frontFrame;
    rt::Ref<math::FlxRect> _filledFlxRect;
    rt::Ref<BitmapData> _emptyBar;
    rt::Ref<Rectangle> _emptyBarRect;
    rt::Ref<BitmapData> _filledBar;
    rt::Ref<Point> _zeroOffset;
    rt::Ref<Rectangle> _filledBarRect;
    rt::Ref<Point> _filledBarPoint;
    rt::Int _maxPercent = 100;
    Callback emptyCallback;
    Callback filledCallback;

    void construct(rt::Float x = 0, rt::Float y = 0, std::optional<FlxBarFillDirection> direction = std::nullopt, rt::Int width = 100,
                   rt::Int height = 10, const rt::Ref<rt::Object>& parentRef = nullptr, const std::string& variable = "", rt::Float min = 0,
                   rt::Float max = 100, bool showBorder = false);

    void destroy() override;
    void update(rt::Float elapsed) override;
    void draw() override;
    rt::Ref<BitmapData> set_pixels(const rt::Ref<BitmapData>& pixels) override;
    std::string toString() override;

    // ---- the value and its range ----
    rt::Float get_value() const { return value; }
    // Clamps into [min, max], fires the callback of an end it lands on (every time), kills the
    // bar on reaching min when asked to, and redraws; answers the argument, not the clamped value.
    rt::Float set_value(rt::Float newValue);
    // The value as a whole-number percentage of the range.
    rt::Float get_percent();
    // Ignored outside 0 to 100 (NaN included).
    rt::Float set_percent(rt::Float newPct);
    // Fails with "FlxBar: max cannot be less than or equal to min" and changes nothing when min >= max.
    rt::Float setRange(rt::Float min, rt::Float max);
    // 0 or less gives 100.
    rt::Int set_numDivisions(rt::Int divisions);
    // Shown at the next redraw.
    FlxBarFillDirection set_fillDirection(FlxBarFillDirection direction);
    // A null callback keeps the one there; killOnEmpty is always written.
    void setCallbacks(Callback onEmpty, Callback onFilled, bool killOnEmpty = false);

    // ---- the parent ----
    void setParent(const rt::Ref<rt::Object>& parentRef, const std::string& variable, bool track = false, rt::Int offsetX = 0,
                   rt::Int offsetY = 0);
    // Follows the parent's position from the next update, at the offset, scrolling as it does.
    void trackParent(rt::Int offsetX, rt::Int offsetY);
    void stopTrackingParent(rt::Int posX, rt::Int posY);
    // The parent's variable by name (null counts as 0), written through the value setter.
    void updateValueFromParent();

    // ---- the pictures ----
    void updateBar();
    rt::Ref<FlxBar> createFilledBar(rt::Int empty, rt::Int fill, bool showBorder = false,
                                    rt::Int border = static_cast<rt::Int>(0xFFFFFFFFu));
    rt::Ref<FlxBar> createColoredEmptyBar(rt::Int empty, bool showBorder = false, rt::Int border = static_cast<rt::Int>(0xFFFFFFFFu));
    rt::Ref<FlxBar> createColoredFilledBar(rt::Int fill, bool showBorder = false, rt::Int border = static_cast<rt::Int>(0xFFFFFFFFu));
    rt::Ref<FlxBar> createGradientBar(const Colors& empty, const Colors& fill, rt::Int chunkSize = 1, rt::Int rotation = 180,
                                      bool showBorder = false, rt::Int border = static_cast<rt::Int>(0xFFFFFFFFu));
    rt::Ref<FlxBar> createGradientEmptyBar(const Colors& empty, rt::Int chunkSize = 1, rt::Int rotation = 180, bool showBorder = false,
                                           rt::Int border = static_cast<rt::Int>(0xFFFFFFFFu));
    rt::Ref<FlxBar> createGradientFilledBar(const Colors& fill, rt::Int chunkSize = 1, rt::Int rotation = 180, bool showBorder = false,
                                            rt::Int border = static_cast<rt::Int>(0xFFFFFFFFu));
    // Sources are anything the graphics cache adds: a bitmap, an asset id or a graphic; none
    // (or one that gives no graphic) makes a plain picture of the background colour.
    rt::Ref<FlxBar> createImageBar(const rt::Dynamic& empty = {}, const rt::Dynamic& fill = {},
                                   rt::Int emptyBackground = static_cast<rt::Int>(0xFF000000u),
                                   rt::Int fillBackground = static_cast<rt::Int>(0xFF00FF00u));
    rt::Ref<FlxBar> createImageEmptyBar(const rt::Dynamic& empty = {}, rt::Int emptyBackground = static_cast<rt::Int>(0xFF000000u));
    rt::Ref<FlxBar> createImageFilledBar(const rt::Dynamic& fill = {}, rt::Int fillBackground = static_cast<rt::Int>(0xFF00FF00u));
    void updateEmptyBar();
    // The fill rectangle of the value; blit rendering blends it in, tile rendering clips the front frame.
    void updateFilledBar();

    // Tile rendering only (null in blit rendering).
    rt::Ref<FlxImageFrame> get_frontFrames();
    rt::Ref<FlxImageFrame> set_frontFrames(const rt::Ref<FlxImageFrame>& value);
    rt::Ref<FlxImageFrame> get_backFrames();
    rt::Ref<FlxImageFrame> set_backFrames(const rt::Ref<FlxImageFrame>& value);

private:
    // A plain picture of the bar's size, with a one-pixel frame of the border colour when asked.
    rt::Ref<BitmapData> plainPicture(rt::Int colour, bool showBorder, rt::Int border) const;
    rt::Ref<BitmapData> gradientPicture(const Colors& colours, rt::Int chunkSize, rt::Int rotation, bool showBorder, rt::Int border) const;
    std::string gradientKey(const Colors& colours, rt::Int chunkSize, rt::Int rotation, bool showBorder, rt::Int border) const;
    // Tile rendering: the graphic cached under the key, made by `make` when the key is free.
    rt::Ref<FlxImageFrame> cachedPicture(const std::string& key, const std::function<rt::Ref<BitmapData>()>& make);
    void useEmptyBitmap(const rt::Ref<BitmapData>& bitmap);
    void useFilledBitmap(const rt::Ref<BitmapData>& bitmap);
    // Blit rendering: gives the sprite a transparent picture of the bar's size unless it has one.
    void ensureOwnPicture();
    void computePxPerPercent();
};

}  // namespace zazovu::ui
