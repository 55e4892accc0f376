#pragma once
// A resizable sprite painted from a source image cut into nine sections: corners keep their
// size, edges follow one side, the middle follows both; edges and middle are stretched or
// tiled. Cut sections are shared in a static cache, finished paintings through the graphics
// cache under a key naming source, slice, size, tile flags and smoothing.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/FlxUISprite.h"

namespace platform::display {
class BitmapData;
}
namespace platform::geom {
class Matrix;
class Point;
class Rectangle;
}  // namespace platform::geom
namespace zazovu::math {
class FlxRect;
}

namespace zazovu::ui {

class FlxUI9SliceSprite : public FlxUISprite {
    RT_CLASS(FlxUI9SliceSprite)
public:
    using BitmapRef = rt::Ref<platform::display::BitmapData>;
    using Slice = std::optional<std::vector<rt::Int>>;

    static inline rt::Int TILE_NONE = 0x00;
    static inline rt::Int TILE_BOTH = 0x11;
    static inline rt::Int TILE_H = 0x10;
    static inline rt::Int TILE_V = 0x01;

    // One painting id's users and the section keys it cut.
    struct CounterRecord {
        rt::Float useCount = 0;
        std::optional<std::vector<std::string>> subKeys;
    };

    // The nine source rectangles of a painting by section name, in painting order.
    using SectionList = std::vector<std::pair<std::string, rt::Ref<math::FlxRect>>>;

    static inline rt::Int bitmapsCreated = 0;
    static inline bool useSectionCache = true;
    static inline std::map<std::string, BitmapRef> sectionCache;
    static inline std::map<std::string, CounterRecord> cacheCounter;
    // Scratch objects shared by every painting (painting is never re-entered); made on first
    // use, and again when a by-name write has cleared one.
    static inline rt::Ref<platform::geom::Point> _staticPoint;
    static inline rt::Ref<platform::geom::Rectangle> _staticRect;
    static inline rt::Ref<platform::geom::Rectangle> _staticRect2;
    static inline rt::Ref<platform::geom::Point> _staticPointZero;
    static inline rt::Ref<platform::geom::Matrix> _staticMatrix;
    static inline rt::Ref<math::FlxRect> _staticFlxRect;
    static inline rt::Ref<math::FlxRect> _staticFlxRect2;
    static inline SectionList _staticRects;

    std::string paintScale9_id;
    Slice _slice9;
    rt::Int _tile = 0;
    bool _smooth = false;
    std::string _asset_id;
    BitmapRef _raw_pixels;

    // graphic: an asset name, a bitmap or a graphic (null: the default chrome). Only the
    // rectangle's size is used. With deferPaint the size is only recorded until `resize`.
    void construct(rt::Float x = 0, rt::Float y = 0, const rt::Dynamic& graphic = {},
                   const rt::Ref<platform::geom::Rectangle>& rect = nullptr, const Slice& slice9 = std::nullopt, rt::Int tile = 0,
                   bool smooth = false, const std::optional<std::string>& id = std::string(), rt::Float resize_ratio = -1,
                   const rt::Ref<math::FlxPoint>& resize_point = nullptr, rt::Int resize_ratio_axis = 1, bool deferPaint = false,
                   rt::Int color = static_cast<rt::Int>(0xFFFFFFFFu));

    void resize(double w, double h) override;
    void destroy() override;
    static void noLongerUsingCachedID(const std::string& id);
    static void purgeSections(const std::string& id);

    // Paints the nine sections onto the canvas at the rectangle's size (its place is ignored)
    // and answers the painting id; "" and nothing painted for a null slice.
    static std::string paintScale9(const BitmapRef& canvas, const std::string& assetId, const Slice& slice9,
                                   const rt::Ref<math::FlxRect>& rect, rt::Int tile = 0, bool smooth = false,
                                   const BitmapRef& raw = nullptr);
    // The sections of the list that are present, in painting order.
    static void paintCompoundBitmap(const BitmapRef& canvas, const std::string& assetId, const SectionList& sections,
                                    const rt::Ref<math::FlxRect>& rect, rt::Int tile = 0, bool smooth = false,
                                    const BitmapRef& raw = nullptr);
    static void paintBitmapSection(const BitmapRef& canvas, const std::string& assetId, const rt::Ref<math::FlxRect>& src,
                                   const rt::Ref<math::FlxRect>& dst, const BitmapRef& sourceBitmap = nullptr, rt::Int tile = 0,
                                   bool smooth = false, const BitmapRef& raw = nullptr);
    // Fills the rectangle of the bitmap with `fill`, stretched along the untiled axes and
    // repeated at its own size along the tiled ones. An empty fill paints nothing.
    static void bitmapFillRect(const BitmapRef& bitmap, const rt::Ref<platform::geom::Rectangle>& rect, const BitmapRef& fill,
                               rt::Int tile = 0, bool smooth = false);
    static std::string makePaintScale9Id(const std::string& assetId, const Slice& slice9, const rt::Ref<math::FlxRect>& rect);
    static std::string makeGraphicKey(const std::string& assetId, const Slice& slice9, rt::Int width, rt::Int height, rt::Int tile,
                                      bool smooth);
    // "x1,y1,x2,y2" read as four integers; null unless there are exactly four pieces.
    static rt::Ref<platform::geom::Rectangle> getRectFromString(const std::string& text);
    static std::optional<std::vector<rt::Int>> getRectIntsFromString(const std::string& text);

    // Forgets the cut sections and counters (for a fresh start between runs).
    static void resetCaches();
};

}  // namespace zazovu::ui
