/*
 * Cuts a graphic, or one frame of an atlas, into a grid of equal tiles, and can also gather
 * existing frames or whole tile sets into one collection. Frames are kept row by row, and numCols
 * turns a column and row into an index, so the order of pushing and the counts must agree. The
 * grid makers look for an equal collection through findFrame and equals before cutting. The pooled
 * points and rectangle that describe the grid belong to the collection, which hands them back in
 * destroy. Bordered tiles are first cut with their margins and then shrunk by addBorder, while
 * combineTileFrames paints several sets into a new bitmap.
 */
#include "engine/graphics/frames/FlxTileFrames.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "runtime/Failure.h"
#include "runtime/Num.h"

namespace zazovu::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using platform::display::BitmapData;
using util::FlxBitmapDataUtil;
using util::FlxDestroyUtil;

namespace {
constexpr double tileEpsilon = 1e-7;
bool nearTile(double a, double b) { return std::abs(a - b) <= tileEpsilon; }
bool samePoint(const FlxPoint& a, double x, double y) { return nearTile(a.x, x) && nearTile(a.y, y); }
// Drops the fraction toward zero, so -2.7 gives -2, unlike the floor used on sizes and spacings in
// fromGraphic and fromFrame.
double integerPart(double value) { return std::trunc(value); }

// Tiles along one side: 1 for a zero tile size; a tile is cut only where it fits wholly.
rt::Int tileCount(double extent, double tile, double spacing) {
    if (tile == 0) return 1;
    double spaced = tile + spacing;
    // A negative tile or spacing that cancels it out would count without end.
    if (spaced <= 0 || tile < 0) return 0;
    // The last tile needs no gap after it, which is why one spacing is added to the extent. For
    // extent 34, tile 16 and spacing 2 this is 36 / 18 = 2, where 34 / 18 would give only 1. For
    // extent 100 it is 102 / 18, cut down to 5.
    double count = integerPart((extent + spacing) / spaced);
    return count > 0 ? rt::num::toInt(count) : 0;
}

// Run before tileSize is first read; the message names the calling maker.
rt::Ref<FlxPoint> requireTileSize(const rt::Ref<FlxPoint>& tileSize, const char* function) {
    if (!tileSize) rt::fail(std::string("FlxTileFrames.") + function + ": tileSize is null");
    return tileSize;
}
}  // namespace

void FlxTileFrames::construct(const rt::Ref<FlxGraphic>& parent, rt::Ref<FlxPoint> border) {
    FlxFramesCollection::construct(parent, FlxFrameCollectionType::TILES, std::move(border));
    numRows = 0;
    numCols = 0;
}

// Row 2, column 3 with 8 columns is index 19. Only the final index is checked, so a column past
// the end of its row lands in a later row; an index outside the list gives null.
rt::Ref<FlxFrame> FlxTileFrames::getByTilePosition(rt::Int column, rt::Int row) const {
    rt::Int index = rt::num::add(rt::num::mul(row, numCols), column);
    if (index < 0 || index >= get_numFrames()) return nullptr;
    return frames[static_cast<size_t>(index)];
}

// Tells whether this collection is the one a maker would build from these arguments. Null spacing
// and null border count as 0,0. When a frame is given its rectangle is used and rect is ignored.
bool FlxTileFrames::equals(const rt::Ref<FlxPoint>& size, const rt::Ref<FlxRect>& rect, const rt::Ref<FlxFrame>& frame,
                           const rt::Ref<FlxPoint>& spacing, const rt::Ref<FlxPoint>& frameBorder) const {
    // Sets gathered by fromFrames have neither a region nor an atlas frame, so they never match a
    // request for a grid.
    if (!region && !atlasFrame) return false;
    double rx, ry, rw, rh;
    rt::Ref<FlxRect> wanted = frame ? frame->frame : rect;
    if (wanted) {
        rx = wanted->x, ry = wanted->y, rw = wanted->width, rh = wanted->height;
    } else {
        // No rectangle means the whole graphic. The link to the graphic is weak, so a graphic that
        // is gone counts as 0 by 0.
        auto graphic = parent.lock();
        rx = 0, ry = 0, rw = graphic ? graphic->width : 0, rh = graphic ? graphic->height : 0;
    }
    // Compared by identity: a grid cut from an atlas frame is not the same as one cut from an
    // equal plain rectangle, since the two are measured and cut differently.
    if (atlasFrame != frame) return false;
    if (!region || !(nearTile(region->x, rx) && nearTile(region->y, ry) && nearTile(region->width, rw) && nearTile(region->height, rh)))
        return false;
    if (!size || !tileSize || !samePoint(*tileSize, size->x, size->y)) return false;
    if (!tileSpacing || !samePoint(*tileSpacing, spacing ? spacing->x : 0, spacing ? spacing->y : 0)) return false;
    return border && samePoint(*border, frameBorder ? frameBorder->x : 0, frameBorder ? frameBorder->y : 0);
}

void FlxTileFrames::destroy() {
    FlxFramesCollection::destroy();
    // The atlas frame is shared, so only the reference is dropped. The region and the points are
    // this collection's own and go back to the pool, which is why no two collections may hold the
    // same ones.
    atlasFrame = nullptr;
    region = FlxDestroyUtil::put(region);
    tileSize = FlxDestroyUtil::put(tileSize);
    tileSpacing = FlxDestroyUtil::put(tileSpacing);
}

// Returns these tiles shrunk on each side, in a collection filed under the summed border. A 16
// pixel tile with border 1 becomes 14, hence the factor of 2. A null border counts as 0,0.
rt::Ref<FlxFramesCollection> FlxTileFrames::addBorder(const rt::Ref<FlxPoint>& frameBorder) {
    double bx = frameBorder ? frameBorder->x : 0, by = frameBorder ? frameBorder->y : 0;
    auto graphic = parent.lock();
    auto summed = FlxPoint::get((border ? border->x : 0) + bx, (border ? border->y : 0) + by);
    auto size = FlxPoint::get((tileSize ? tileSize->x : 0) - 2 * bx, (tileSize ? tileSize->y : 0) - 2 * by);
    if (auto found = findFrame(graphic, size, region, atlasFrame, tileSpacing, summed)) {
        // On a hit the two points were only search keys and go back to the pool; on a miss the new
        // collection takes them over.
        size->put();
        summed->put();
        return found;
    }
    auto bordered = rt::make<FlxTileFrames>(graphic, summed);
    // Region and spacing are copied, not shared, because each collection returns its own to the
    // pool when destroyed.
    bordered->region = region ? FlxRect::get(region->x, region->y, region->width, region->height) : nullptr;
    bordered->atlasFrame = atlasFrame;
    bordered->tileSize = size;
    bordered->tileSpacing = tileSpacing ? FlxPoint::get(tileSpacing->x, tileSpacing->y) : FlxPoint::get();
    bordered->numRows = numRows;
    bordered->numCols = numCols;
    auto shrink = FlxPoint::get(bx, by);
    // Frames are shrunk in their existing order, so the row and column counts copied above still
    // lead to the right tile.
    for (auto& frame : frames) bordered->pushFrame(frame->setBorderTo(shrink));
    shrink->put();
    return bordered;
}

// Returns the first equal collection filed on the graphic under TILES, or null when there is none.
rt::Ref<FlxTileFrames> FlxTileFrames::findFrame(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<FlxPoint>& tileSize,
                                                const rt::Ref<FlxRect>& region, const rt::Ref<FlxFrame>& atlasFrame,
                                                const rt::Ref<FlxPoint>& tileSpacing, const rt::Ref<FlxPoint>& border) {
    if (!graphic) return nullptr;
    for (auto& collection : graphic->getFramesCollections(FlxFrameCollectionType::TILES)) {
        auto tiles = rt::cast<FlxTileFrames>(collection);
        if (tiles && tiles->equals(tileSize, region, atlasFrame, tileSpacing, border)) return tiles;
    }
    return nullptr;
}

// Takes over tileSize, region and tileSpacing when it builds a collection: they are stored as they
// are, rounded down in place and later returned to the pool. A caller that needs its values
// afterwards must pass copies. A null graphic returns null before the tile size is checked.
rt::Ref<FlxTileFrames> FlxTileFrames::fromGraphic(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<FlxPoint>& tileSize,
                                                  rt::Ref<FlxRect> region, rt::Ref<FlxPoint> tileSpacing) {
    if (!graphic) return nullptr;
    requireTileSize(tileSize, "fromGraphic");
    if (auto found = findFrame(graphic, tileSize, region, nullptr, tileSpacing)) return found;
    if (region) {
        // A zero size reaches to the graphic's edge: y 20 on a graphic 100 high gives height 80.
        if (region->width == 0) region->width = graphic->width - region->x;
        if (region->height == 0) region->height = graphic->height - region->y;
    } else {
        region = FlxRect::get(0, 0, graphic->width, graphic->height);
    }
    if (!tileSpacing) tileSpacing = FlxPoint::get(0, 0);

    auto tiles = rt::make<FlxTileFrames>(graphic);
    tiles->region = region;
    tiles->atlasFrame = nullptr;
    tiles->tileSize = tileSize;
    tiles->tileSpacing = tileSpacing;
    // Rounded down before counting and cutting, so tiles start on whole pixels. These are the
    // objects just stored, so the collection's own fields change with them.
    region->set(std::floor(region->x), std::floor(region->y), std::floor(region->width), std::floor(region->height));
    tileSpacing->set(std::floor(tileSpacing->x), std::floor(tileSpacing->y));
    tileSize->set(std::floor(tileSize->x), std::floor(tileSize->y));

    double spacedWidth = tileSize->x + tileSpacing->x, spacedHeight = tileSize->y + tileSpacing->y;
    rt::Int rows = tileCount(region->height, tileSize->y, tileSpacing->y);
    rt::Int columns = tileCount(region->width, tileSize->x, tileSpacing->x);
    // Rows outside, columns inside: getByTilePosition relies on this order. With region x 10, tile
    // 16 and spacing 2, column 2 starts at 10 + 2 * 18 = 46.
    for (rt::Int r = 0; r < rows; ++r)
        for (rt::Int c = 0; c < columns; ++c)
            tiles->addSpriteSheetFrame(FlxRect::get(region->x + c * spacedWidth, region->y + r * spacedHeight, tileSize->x, tileSize->y));
    tiles->numCols = columns;
    tiles->numRows = rows;
    return tiles;
}

rt::Ref<FlxTileFrames> FlxTileFrames::fromRectangle(const rt::Dynamic& source, const rt::Ref<FlxPoint>& tileSize,
                                                    const rt::Ref<FlxRect>& region, const rt::Ref<FlxPoint>& tileSpacing) {
    auto graphic = FlxG::bitmap->add(source, false);
    if (!graphic) return nullptr;
    return fromGraphic(graphic, tileSize, region, tileSpacing);
}

// Cuts one frame into tiles measured in the frame's own space. As in fromGraphic, tileSize and
// tileSpacing are taken over and rounded down in place when a collection is built.
rt::Ref<FlxTileFrames> FlxTileFrames::fromFrame(const rt::Ref<FlxFrame>& frame, const rt::Ref<FlxPoint>& tileSize,
                                                rt::Ref<FlxPoint> tileSpacing) {
    if (!frame) return nullptr;
    requireTileSize(tileSize, "fromFrame");
    auto graphic = frame->get_parent();
    if (!graphic || !frame->frame) return nullptr;
    // The region is left null because equals reads the rectangle from the frame.
    if (auto found = findFrame(graphic, tileSize, nullptr, frame, tileSpacing)) return found;
    if (!tileSpacing) tileSpacing = FlxPoint::get(0, 0);

    auto tiles = rt::make<FlxTileFrames>(graphic);
    tiles->atlasFrame = frame;
    // A copy, since destroy returns region to the pool while the frame still needs its own
    // rectangle.
    tiles->region = FlxRect::get(frame->frame->x, frame->frame->y, frame->frame->width, frame->frame->height);
    tiles->tileSize = tileSize;
    tiles->tileSpacing = tileSpacing;
    tileSpacing->set(std::floor(tileSpacing->x), std::floor(tileSpacing->y));
    tileSize->set(std::floor(tileSize->x), std::floor(tileSize->y));

    double spacedWidth = tileSize->x + tileSpacing->x, spacedHeight = tileSize->y + tileSpacing->y;
    // Counted over the source size, not the rectangle in the atlas, so the grid follows the full
    // size the frame stands for.
    rt::Int rows = tileCount(frame->sourceSize->y, tileSize->y, tileSpacing->y);
    rt::Int columns = tileCount(frame->sourceSize->x, tileSize->x, tileSpacing->x);
    auto cell = FlxRect::get();
    for (rt::Int r = 0; r < rows; ++r) {
        for (rt::Int c = 0; c < columns; ++c) {
            // Cells start from 0,0 of the frame, unlike fromGraphic, which adds the region's
            // corner. One pooled rectangle serves all cells and goes back after the loop.
            cell->set(c * spacedWidth, r * spacedHeight, tileSize->x, tileSize->y);
            tiles->pushFrame(frame->subFrameTo(cell));
        }
    }
    cell->put();
    tiles->numCols = columns;
    tiles->numRows = rows;
    return tiles;
}

// Gathers existing frames into a single row, in list order, without cutting. They must all have
// the same graphic and, within the tolerance, the same source size as the first; one null or
// differing frame makes the whole result null.
rt::Ref<FlxTileFrames> FlxTileFrames::fromFrames(const std::vector<rt::Ref<FlxFrame>>& list) {
    if (list.empty() || !list.front()) return nullptr;
    auto& first = list.front();
    auto graphic = first->get_parent();
    if (!graphic || !first->sourceSize) return nullptr;
    for (auto& frame : list) {
        if (!frame || frame->get_parent() != graphic || !frame->sourceSize) return nullptr;
        if (!nearTile(frame->sourceSize->x, first->sourceSize->x) || !nearTile(frame->sourceSize->y, first->sourceSize->y)) return nullptr;
    }
    auto tiles = rt::make<FlxTileFrames>(graphic);
    tiles->region = nullptr;
    tiles->atlasFrame = nullptr;
    tiles->tileSize = FlxPoint::get(first->sourceSize->x, first->sourceSize->y);
    tiles->tileSpacing = FlxPoint::get(0, 0);
    // One row as long as the list, so the column alone is the frame's index.
    tiles->numCols = static_cast<rt::Int>(list.size());
    tiles->numRows = 1;
    // The frames stay shared with the collection they came from; their matrices are kept.
    for (auto& frame : list) {
        tiles->frames.push_back(frame);
        if (frame->name) tiles->framesHash.assign(*frame->name, frame);
    }
    return tiles;
}

// Picks the atlas frames whose names start with prefix and orders them by the part of the name
// after it. No match gives null, and so do matches that fromFrames turns down.
rt::Ref<FlxTileFrames> FlxTileFrames::fromAtlasByPrefix(const rt::Ref<FlxAtlasFrames>& atlasFrames, const std::string& prefix) {
    if (!atlasFrames) return nullptr;
    std::vector<rt::Ref<FlxFrame>> selected;
    for (auto& frame : atlasFrames->frames)
        if (frame->name && frame->name->starts_with(prefix)) selected.push_back(frame);
    if (selected.empty()) return nullptr;
    const std::string& name = *selected.front()->name;
    // The search for the dot starts after the prefix, so dots inside the prefix do not count. For
    // "walk_003.png" with prefix "walk_" the dot is at 8 and the postfix length is 4, which leaves
    // "003". The first match sets this length for all the names.
    size_t dot = name.find('.', prefix.size());
    size_t postfixLength = dot == std::string::npos ? 0 : name.size() - dot;
    FlxFrame::sort(selected, static_cast<rt::Int>(prefix.size()), static_cast<rt::Int>(postfixLength));
    return fromFrames(selected);
}

rt::Ref<FlxTileFrames> FlxTileFrames::fromBitmapAddSpacesAndBorders(const rt::Dynamic& source, const rt::Ref<FlxPoint>& tileSize,
                                                                    const rt::Ref<FlxPoint>& tileSpacing, const rt::Ref<FlxPoint>& border,
                                                                    const rt::Ref<FlxRect>& region) {
    requireTileSize(tileSize, "fromBitmapAddSpacesAndBorders");
    auto bordered = FlxG::bitmap->addWithSpacesAndBorders(source, tileSize, tileSpacing, border, region);
    if (!bordered) return nullptr;
    double bx = border ? integerPart(border->x) : 0, by = border ? integerPart(border->y) : 0;
    // Each tile is cut with its margins: size 16 and border 1 give 18, and addBorder below brings
    // the frames back to 16. A new point is used because fromGraphic keeps the one it is given, so
    // the caller's tileSize is left unchanged.
    auto borderedSize = FlxPoint::get(tileSize->x + 2 * bx, tileSize->y + 2 * by);
    auto tiles = fromGraphic(bordered, borderedSize, nullptr, tileSpacing);
    if (!border || !tiles) return tiles;
    return rt::cast<FlxTileFrames>(tiles->addBorder(border));
}

rt::Ref<FlxTileFrames> FlxTileFrames::fromFrameAddSpacesAndBorders(const rt::Ref<FlxFrame>& frame, const rt::Ref<FlxPoint>& tileSize,
                                                                   const rt::Ref<FlxPoint>& tileSpacing, const rt::Ref<FlxPoint>& border) {
    if (!frame) return nullptr;
    // The frame is painted to its own bitmap first, so the borders come from its pixels alone.
    auto bitmap = frame->paint();
    return fromBitmapAddSpacesAndBorders(rt::Dynamic(std::static_pointer_cast<rt::Object>(bitmap)), tileSize, tileSpacing, border);
}

// Paints the tiles of several sets into one new bitmap and returns frames over it. The first frame
// of the first set gives the tile size for all of them, so that set must exist and hold a frame;
// later null sets are skipped.
rt::Ref<FlxTileFrames> FlxTileFrames::combineTileFrames(const std::vector<rt::Ref<FlxTileFrames>>& tileFrames,
                                                        const rt::Ref<FlxPoint>& spacing, const rt::Ref<FlxPoint>& border) {
    if (tileFrames.empty() || !tileFrames.front() || tileFrames.front()->frames.empty()) return nullptr;
    auto& firstFrame = tileFrames.front()->frames.front();
    if (!firstFrame->sourceSize) return nullptr;
    double tileWidth = integerPart(firstFrame->sourceSize->x), tileHeight = integerPart(firstFrame->sourceSize->y);
    double sx = spacing ? integerPart(spacing->x) : 0, sy = spacing ? integerPart(spacing->y) : 0;
    double bx = border ? integerPart(border->x) : 0, by = border ? integerPart(border->y) : 0;
    double bw = tileWidth + 2 * bx, bh = tileHeight + 2 * by;
    // Tiles with no area cannot be laid out (the layout below divides by their size).
    if (bw <= 0 || bh <= 0 || sx < 0 || sy < 0) return nullptr;

    double area = 0;
    for (auto& set : tileFrames) {
        if (!set) continue;
        // Null sets are skipped here and again when painting, and the two loops must agree, or the
        // bitmap would not fit the tiles.
        area += integerPart(bw * bh * set->numCols * set->numRows);
    }
    // Few tiles that are wider than tall give less than one column by the square root rule.
    double columns = std::max(1.0, integerPart(std::sqrt(area) / bw));
    // Aims at a roughly square sheet. Twenty tiles of 18 by 18 have area 6480, whose root 80.5
    // over 18 gives 4 columns and so 5 rows. With spacing 2 the bitmap is 4 * 18 + 2 * 3 = 78 wide
    // and 5 * 18 + 2 * 4 = 98 high.
    double rows = std::ceil(area / (columns * bw * bh));
    double width = columns * bw + sx * (columns - 1), height = rows * bh + sy * (rows - 1);
    auto bitmap = rt::make<BitmapData>(rt::num::toInt(width), rt::num::toInt(height), true, 0u);
    auto graphic = FlxG::bitmap->add(rt::Dynamic(std::static_pointer_cast<rt::Object>(bitmap)));

    auto combined = rt::make<FlxTileFrames>(graphic);
    combined->region = FlxRect::get(0, 0, bitmap->get_width(), bitmap->get_height());
    combined->atlasFrame = nullptr;
    combined->tileSize = FlxPoint::get(tileWidth, tileHeight);
    combined->tileSpacing = FlxPoint::get(sx, sy);
    // The grid may have more cells than frames: seven such tiles give 2 columns and 4 rows, and
    // getByTilePosition returns null for the eighth cell.
    combined->numCols = rt::num::toInt(columns);
    combined->numRows = rt::num::toInt(rows);

    auto position = rt::make<platform::geom::Point>(bx, by);
    for (auto& set : tileFrames) {
        if (!set) continue;
        for (auto& frame : set->frames) {
            frame->paint(bitmap, position, true);
            // The frame covers the tile alone; its margin lies outside, because position already
            // stands past the border.
            combined->addAtlasFrame(FlxRect::get(position->x, position->y, tileWidth, tileHeight), FlxPoint::get(tileWidth, tileHeight),
                                    FlxPoint::get(0, 0));
            position->x += bw + sx;
            // Starts the next row once the next tile would begin beyond the bitmap. At width 78,
            // border 1 and step 20, x runs 1, 21, 41, 61, and 81 wraps back to 1.
            if (position->x >= bitmap->get_width()) {
                position->x = bx;
                position->y += bh + sy;
            }
        }
    }
    // Has to come after the painting, since the margins are filled from pixels already in the
    // bitmap.
    FlxBitmapDataUtil::copyBorderPixels(bitmap, rt::num::toInt(tileWidth), rt::num::toInt(tileHeight), rt::num::toInt(sx),
                                        rt::num::toInt(sy), rt::num::toInt(bx), rt::num::toInt(by), combined->numCols, combined->numRows);
    return combined;
}

// Cuts each source with the same tile size and joins the results. Spacing and border shape only
// the combined image, not how the sources are cut. A source without a graphic stops the call with
// its index, so it is not silently left out.
rt::Ref<FlxTileFrames> FlxTileFrames::combineTileSets(const std::vector<rt::Dynamic>& sources, const rt::Ref<FlxPoint>& tileSize,
                                                      const rt::Ref<FlxPoint>& spacing, const rt::Ref<FlxPoint>& border) {
    requireTileSize(tileSize, "combineTileSets");
    std::vector<rt::Ref<FlxTileFrames>> sets;
    for (size_t i = 0; i < sources.size(); ++i) {
        // Each set takes over its own tile size, so every one gets a copy.
        auto set = fromRectangle(sources[i], FlxPoint::get(tileSize->x, tileSize->y));
        if (!set) rt::fail("FlxTileFrames.combineTileSets: source " + std::to_string(i) + " gives no graphic");
        sets.push_back(set);
    }
    return combineTileFrames(sets, spacing, border);
}

}  // namespace zazovu::graphics::frames

using zazovu::graphics::FlxGraphic;
using zazovu::graphics::frames::FlxTileFrames;
using zazovu::math::FlxPoint;

RT_REGISTER(zazovu::graphics::frames::FlxTileFrames, "zazovu.graphics.frames.FlxTileFrames",
            zazovu::graphics::frames::FlxFramesCollection) {
    RT_FIELD(c, atlasFrame);
    RT_FIELD(c, region);
    RT_FIELD(c, tileSize);
    RT_FIELD(c, tileSpacing);
    RT_FIELD(c, numRows);
    RT_FIELD(c, numCols);
    RT_METHOD(c, equals);
    RT_METHOD(c, getByTilePosition);
    RT_METHOD(c, destroy);
    RT_METHOD(c, addBorder);
    RT_STATIC_METHOD(c, fromGraphic);
    RT_STATIC_METHOD(c, fromRectangle);
    RT_STATIC_METHOD(c, fromFrame);
    RT_STATIC_METHOD(c, fromFrames);
    RT_STATIC_METHOD(c, fromAtlasByPrefix);
    RT_STATIC_METHOD(c, fromBitmapAddSpacesAndBorders);
    RT_STATIC_METHOD(c, fromFrameAddSpacesAndBorders);
    RT_STATIC_METHOD(c, combineTileFrames);
    RT_STATIC_METHOD(c, combineTileSets);
    RT_STATIC_METHOD(c, findFrame);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // Arguments left out read as an empty value, so a by-name construction may omit the border
        // or both.
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::make<FlxTileFrames>(rt::fromDynamic<rt::Ref<FlxGraphic>>(at(0)), rt::fromDynamic<rt::Ref<FlxPoint>>(at(1)));
    });
}
