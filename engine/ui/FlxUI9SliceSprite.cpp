/*
 * Cuts a source picture into nine rectangles and lays them out on a canvas of the requested size.
 * `construct` settles the source, slice and resize rules, then `resize` looks for a finished
 * painting under its full key and, on a miss, calls `paintScale9`, which works out the cuts. From
 * there `paintCompoundBitmap` gives each cut its place, `paintBitmapSection` fetches or cuts the
 * pixels, and `bitmapFillRect` stretches or repeats them. The painters share static scratch
 * objects, so a value left in one lasts only until the next painter call. The section cache and
 * the use counters are static too, and `destroy` gives back the sprite's use.
 */
#include "engine/ui/FlxUI9SliceSprite.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/U.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Num.h"
#include "runtime/StringMapConvert.h"

namespace zazovu::ui {

using math::FlxRect;
using platform::display::BitmapData;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

// A name for a bitmap handed over without an id, the same for as long as that bitmap lives and
// never given to another: the cut sections and paintings are cached by name, and two different
// pictures must not meet under one.
std::string bitmapIdentity(const rt::Ref<BitmapData>& bitmap) {
    // The weak reference shows whether an address still belongs to the bitmap it was recorded for,
    // because a new bitmap may be allocated where a dead one lay.
    struct Known {
        rt::WeakRef<BitmapData> bitmap;
        uint64_t serial = 0;
    };
    static std::map<const BitmapData*, Known> known;
    static uint64_t nextSerial = 0;
    // Dead entries are swept only once the map has passed 256. Live ones stay, so 256 is a point
    // for cleaning up and not a limit.
    if (known.size() > 256) std::erase_if(known, [](const auto& entry) { return entry.second.bitmap.expired(); });
    Known& entry = known[bitmap.get()];
    // A fresh entry holds an empty weak reference, so it differs from the bitmap and takes the
    // next serial. An entry left by a dead bitmap at the same address differs in the same way and
    // gets a new serial too.
    if (entry.bitmap.lock() != bitmap) entry = {bitmap, ++nextSerial};
    return "#bitmap" + std::to_string(entry.serial);
}

// The section names in the order every list of sections keeps.
const char* const SECTION_NAMES[9] = {"top.left", "top", "top.right", "left", "middle", "right", "bottom.left", "bottom", "bottom.right"};

// The painters' scratch objects, made when missing.
void prepareScratch() {
    using S = FlxUI9SliceSprite;
    if (!S::_staticPoint) S::_staticPoint = rt::make<Point>();
    if (!S::_staticRect) S::_staticRect = rt::make<Rectangle>();
    if (!S::_staticRect2) S::_staticRect2 = rt::make<Rectangle>();
    // Serves as the fixed destination (0, 0) for copies, so painters must not move it;
    // `_staticPoint` is the one that travels.
    if (!S::_staticPointZero) S::_staticPointZero = rt::make<Point>();
    if (!S::_staticMatrix) S::_staticMatrix = rt::make<Matrix>();
    if (!S::_staticFlxRect) S::_staticFlxRect = FlxRect::get();
    if (!S::_staticFlxRect2) S::_staticFlxRect2 = FlxRect::get();
    // The list is rebuilt in `SECTION_NAMES` order because `paintScale9` fills it by index,
    // trusting entry 0 to be the top left and entry 8 the bottom right.
    if (S::_staticRects.size() != 9) {
        S::_staticRects.clear();
        for (auto* name : SECTION_NAMES) S::_staticRects.emplace_back(name, FlxRect::get());
    }
    for (auto& [name, r] : S::_staticRects)
        if (!r) r = FlxRect::get();
}

// Drops the fraction towards zero, so 7.9 gives 7 and -7.9 gives -7. NaN and the infinities become
// 0, which later counts as an empty size.
rt::Float sliceWhole(rt::Float v) { return std::isfinite(v) ? std::trunc(v) : 0; }

// A missing slice reads "null" while an empty one reads "", so the two never share a key. The
// default slice reads "4,4,7,7".
std::string joinSlice(const FlxUI9SliceSprite::Slice& slice) {
    std::string text;
    if (!slice) return "null";
    for (size_t i = 0; i < slice->size(); ++i) text += (i ? "," : "") + std::to_string((*slice)[i]);
    return text;
}

// The key holds the source and the cut but not the painted size, so sprites of different sizes
// share the same cut pixels.
std::string sectionKey(const std::string& assetId, const FlxRect& r) {
    return assetId + "_" + rt::num::format(r.x) + "_" + rt::num::format(r.y) + "_" + rt::num::format(r.width) + "_" +
           rt::num::format(r.height) + "_";
}

// The pointer is borrowed from the list and is good only while the list keeps that rectangle. A
// name with a null rectangle is treated like a missing name.
const FlxRect* findSection(const FlxUI9SliceSprite::SectionList& sections, const char* name) {
    for (auto& [n, r] : sections)
        if (n == name && r) return r.get();
    return nullptr;
}

}  // namespace

// Everything `resize` reads (source, slice, tile flags, ratio, axis and anchor point) has to be in
// place before the call at the end, since that call already paints.
void FlxUI9SliceSprite::construct(rt::Float x, rt::Float y, const rt::Dynamic& graphicArg, const rt::Ref<Rectangle>& rect,
                                  const Slice& slice9, rt::Int tile, bool smooth, const std::optional<std::string>& id, rt::Float ratio,
                                  const rt::Ref<math::FlxPoint>& point, rt::Int axis, bool deferPaint, rt::Int colorArg) {
    // A painting id always contains an underscore, so the empty id never equals one and the first
    // painting takes the counted branch in `resize`.
    paintScale9_id = "";
    _asset_id = "";
    _slice9 = std::nullopt;
    _raw_pixels = nullptr;
    _tile = 0;
    _smooth = false;
    FlxUISprite::construct(x, y);
    set_color(colorArg);
    _tile = tile;
    _slice9 = slice9;
    _smooth = smooth;
    rt::Dynamic source = graphicArg.isNull() ? rt::Dynamic(FlxUIAssets::IMG_CHROME) : graphicArg;
    if (source.isString()) {
        // A name alone leaves `_raw_pixels` null, so the pixels are looked up by that name at
        // painting time.
        _asset_id = source.str();
    } else if (auto bitmap = source.as<BitmapData>()) {
        // The `id` argument matters only here; a name and a graphic bring their own. Left empty,
        // it makes `resize` name the bitmap by identity.
        _asset_id = id.value_or("");
        _raw_pixels = bitmap;
    } else if (auto cached = source.as<graphics::FlxGraphic>()) {
        _asset_id = cached->key.value_or("");
        _raw_pixels = cached->bitmap;
    }
    set_resize_ratio(ratio);
    resize_ratio_axis = axis;
    if (point) set_resize_point(point);
    // Without a rectangle both sides are 0, which `resize` raises to 1 by 1. The deferred branch
    // hands them to `applyResize` as they are.
    double w = rect ? rect->width : 0, h = rect ? rect->height : 0;
    if (deferPaint) {
        auto size = U::applyResize(resize_ratio, resize_ratio_axis, w, h);
        set_width(size->x);
        set_height(size->y);
    } else {
        resize(w, h);
    }
}

void FlxUI9SliceSprite::resize(double w, double h) {
    // The test is negated so that NaN, which fails every comparison, also ends up as 1. A width of
    // 0.9 truncates to 0 and becomes 1 as well.
    if (!(std::trunc(w) >= 1)) w = 1;
    if (!(std::trunc(h) >= 1)) h = 1;
    // Read before the new graphic is loaded, because the shift at the end needs the growth from
    // the old size.
    rt::Float oldWidth = get_width(), oldHeight = get_height();
    auto size = U::applyResize(resize_ratio, resize_ratio_axis, w, h);
    rt::Float W = size->x, H = size->y;
    rt::Int iw = U::safeInt(W, 1), ih = U::safeInt(H, 1);
    // The default is stored in the field, so later resizes reuse it. It puts the column and row
    // borders at 4 and 7, leaving a middle of 3 by 3 source pixels.
    if (!_slice9) _slice9 = std::vector<rt::Int>{4, 4, 7, 7};
    // A bitmap without an id is known by itself, not by the empty name every such bitmap shares.
    const std::string assetKey = _raw_pixels && _asset_id.empty() ? bitmapIdentity(_raw_pixels) : _asset_id;
    std::string key = makeGraphicKey(assetKey, _slice9, iw, ih, _tile, _smooth);
    // A hit needs no painting, so `paintScale9_id` goes on naming the last painting this sprite
    // counted.
    if (FlxG::bitmap && FlxG::bitmap->get(key)) {
        FlxSprite::loadGraphic(rt::Dynamic(key), false, iw, ih);
    } else {
        auto canvas = rt::make<BitmapData>(iw, ih);
        prepareScratch();
        // The rectangle takes the unrounded size, and `paintScale9` builds its id before the size
        // is truncated. Both ids therefore come from the same numbers and can be compared.
        _staticFlxRect->set(0, 0, W, H);
        std::string id = makePaintScale9Id(assetKey, _slice9, _staticFlxRect);
        if (id != paintScale9_id) {
            // Kept aside because the next line overwrites the field. On the first painting it is
            // empty, and ids without a counter are ignored on release.
            std::string previous = paintScale9_id;
            paintScale9_id = paintScale9(canvas, assetKey, _slice9, _staticFlxRect, _tile, _smooth, _raw_pixels);
            cacheCounter[paintScale9_id].useCount += 1;
            noLongerUsingCachedID(previous);
        } else {
            // The same painting as before, whose graphic the cache has since let go: painted
            // again rather than shown blank; it counts no new use.
            paintScale9(canvas, assetKey, _slice9, _staticFlxRect, _tile, _smooth, _raw_pixels);
        }
        FlxSprite::loadGraphic(rt::Dynamic(canvas), false, iw, ih, false, key);
    }
    rt::Float dw = get_width() - oldWidth, dh = get_height() - oldHeight;
    // The point is the share of the growth taken off the position. With 0.5 across and a width
    // going from 100 to 140, x moves left by 20 and the centre stays put.
    if (resize_point) {
        set_x(this->x - dw * resize_point->x);
        set_y(this->y - dh * resize_point->y);
    }
}

void FlxUI9SliceSprite::destroy() {
    noLongerUsingCachedID(paintScale9_id);
    FlxUISprite::destroy();
}

// Takes one use off the painting and purges its sections when none is left. An unknown id is
// ignored, so releasing after `resetCaches` does no harm. The iterator must not be used after the
// purge, which erases its entry.
void FlxUI9SliceSprite::noLongerUsingCachedID(const std::string& id) {
    auto it = cacheCounter.find(id);
    if (it == cacheCounter.end()) return;
    it->second.useCount -= 1;
    if (it->second.useCount <= 0) purgeSections(id);
}

// Paintings of one source and slice at different sizes list the same section keys, so a purge can
// drop cuts another painting also used. That costs only time: `paintBitmapSection` cuts a missing
// section again.
void FlxUI9SliceSprite::purgeSections(const std::string& id) {
    auto it = cacheCounter.find(id);
    if (it == cacheCounter.end()) return;
    if (it->second.subKeys)
        for (auto& key : *it->second.subKeys) sectionCache.erase(key);
    cacheCounter.erase(it);
}

// Only the size of the source is needed here, to find how far the right column and bottom row
// reach. The bitmap handed over comes first, then the asset name, then the graphics cache.
std::string FlxUI9SliceSprite::paintScale9(const BitmapRef& canvas, const std::string& assetId, const Slice& slice9,
                                           const rt::Ref<FlxRect>& rect, rt::Int tile, bool smooth, const BitmapRef& raw) {
    if (!slice9) return "";
    rt::Float W = 0, H = 0;
    if (raw) {
        W = raw->get_width();
        H = raw->get_height();
    } else if (auto bitmap = U::getBmp(rt::Dynamic(assetId))) {
        W = bitmap->get_width();
        H = bitmap->get_height();
    } else if (auto cached = FlxG::bitmap ? FlxG::bitmap->get(assetId) : nullptr; cached && cached->bitmap) {
        W = cached->bitmap->get_width();
        H = cached->bitmap->get_height();
    } else {
        // No source: nothing to cut, and no id that would count uses of it.
        return makePaintScale9Id(assetId, slice9, rect);
    }
    // Entries missing from a short slice count as 0, so nothing is read past its end.
    auto at = [&](size_t i) -> rt::Float { return i < slice9->size() ? (*slice9)[i] : 0; };
    rt::Float x1 = at(0), y1 = at(1), x2 = at(2), y2 = at(3);
    prepareScratch();
    // The rows follow `SECTION_NAMES`. For a 12 by 12 source and slice 4,4,7,7 the top left is 4
    // by 4 at (0, 0), the top 3 by 4 at (4, 0), the middle 3 by 3 at (4, 4) and the bottom right 5
    // by 5 at (7, 7).
    const rt::Float boxes[9][4] = {{0, 0, x1, y1},       {x1, 0, x2 - x1, y1},       {x2, 0, W - x2, y1},
                                   {0, y1, x1, y2 - y1}, {x1, y1, x2 - x1, y2 - y1}, {x2, y1, W - x2, y2 - y1},
                                   {0, y2, x1, H - y2},  {x1, y2, x2 - x1, H - y2},  {x2, y2, W - x2, H - y2}};
    for (size_t i = 0; i < 9; ++i) _staticRects[i].second->set(boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3]);
    // Must come before `paintCompoundBitmap`, which truncates this same rectangle in place and
    // could change the id.
    std::string id = makePaintScale9Id(assetId, slice9, rect);
    // The record starts with no uses; counting is left to the caller, as `resize` does. A record
    // already there keeps its count.
    if (!cacheCounter.count(id)) {
        CounterRecord record;
        record.subKeys.emplace();
        for (auto& [name, r] : _staticRects) record.subKeys->push_back(sectionKey(assetId, *r));
        cacheCounter[id] = std::move(record);
    }
    // A copy: a painter reached by name may be handed the scratch list itself and replace it.
    SectionList sections = _staticRects;
    paintCompoundBitmap(canvas, assetId, sections, rect, tile, smooth, raw);
    return id;
}

// Corners keep their cut size and the rest share what remains. With corners 4 and 5 wide on a
// target 100 wide, the top edge starts at 4 and is 91 wide. On a target 8 wide the remainder is
// -1, and `paintBitmapSection` paints nothing for it. The caller's rectangle is left truncated.
void FlxUI9SliceSprite::paintCompoundBitmap(const BitmapRef& canvas, const std::string& assetId, const SectionList& sections,
                                            const rt::Ref<FlxRect>& rect, rt::Int tile, bool smooth, const BitmapRef& raw) {
    rect->x = sliceWhole(rect->x);
    rect->y = sliceWhole(rect->y);
    rect->width = sliceWhole(rect->width);
    rect->height = sliceWhole(rect->height);
    rt::Float W = rect->width, H = rect->height;
    const FlxRect* TL = findSection(sections, "top.left");
    const FlxRect* T = findSection(sections, "top");
    const FlxRect* TR = findSection(sections, "top.right");
    const FlxRect* L = findSection(sections, "left");
    const FlxRect* M = findSection(sections, "middle");
    const FlxRect* R = findSection(sections, "right");
    const FlxRect* BL = findSection(sections, "bottom.left");
    const FlxRect* B = findSection(sections, "bottom");
    const FlxRect* BR = findSection(sections, "bottom.right");
    auto paint = [&](const FlxRect* section, rt::Float dx, rt::Float dy, rt::Float dw, rt::Float dh, rt::Int flags) {
        if (!section) return;
        prepareScratch();
        auto src = _staticFlxRect2;  // held: the painter below may clear the static
        // The section is copied into scratch because the painter truncates its rectangles in
        // place, which would otherwise alter the caller's list.
        src->set(section->x, section->y, section->width, section->height);
        auto dst = FlxRect::get(dx, dy, dw, dh);
        paintBitmapSection(canvas, assetId, src, dst, nullptr, flags, smooth, raw);
        dst->put();
    };
    // A section the rows below measure against but the list lacks counts as empty.
    auto w = [](const FlxRect* r) { return r ? r->width : 0; };
    auto h = [](const FlxRect* r) { return r ? r->height : 0; };
    paint(TL, 0, 0, w(TL), h(TL), 0);
    paint(TR, W - w(TR), 0, w(TR), h(TR), 0);
    // Top and bottom edges keep only the horizontal flag: their height is the cut's own, so there
    // is nothing to repeat downwards. The side edges below keep only the vertical flag, and the
    // middle keeps both.
    paint(T, w(TL), 0, W - w(TL) - w(TR), h(T), tile & 0x10);
    paint(BL, 0, H - h(BL), w(BL), h(BL), 0);
    paint(BR, W - w(BR), H - h(BR), w(BR), h(BR), 0);
    paint(B, w(BL), H - h(B), W - w(BL) - w(BR), h(B), tile & 0x10);
    paint(L, 0, h(TL), w(L), H - h(TL) - h(BL), tile & 0x01);
    paint(R, W - w(R), h(TR), w(R), H - h(TL) - h(BL), tile & 0x01);
    paint(M, w(L), h(T), W - w(L) - w(R), H - h(T) - h(B), tile);
}

// Cuts the section on first need, then fills the destination with it. The cut is made and cached
// even if the destination turns out empty. Both rectangles are truncated in place.
void FlxUI9SliceSprite::paintBitmapSection(const BitmapRef& canvas, const std::string& assetId, const rt::Ref<FlxRect>& src,
                                           const rt::Ref<FlxRect>& dst, const BitmapRef& sourceBitmapArg, rt::Int tile, bool smooth,
                                           const BitmapRef& raw) {
    // An explicit source bitmap wins over `raw`, and the lookup by name happens only when neither
    // is given.
    BitmapRef source = sourceBitmapArg ? sourceBitmapArg : (raw ? raw : U::getBmp(rt::Dynamic(assetId)));
    for (auto* r : {src.get(), dst.get()}) {
        r->x = sliceWhole(r->x);
        r->y = sliceWhole(r->y);
        r->width = sliceWhole(r->width);
        r->height = sliceWhole(r->height);
    }
    std::optional<std::string> key;
    BitmapRef section;
    if (useSectionCache) {
        // The key knows the picture by `assetId` alone, whichever bitmap was passed. Two pictures
        // under one id would receive each other's cuts.
        key = sectionKey(assetId, *src);
        if (auto it = sectionCache.find(*key); it != sectionCache.end()) section = it->second;
    }
    if (!section) {
        section = rt::make<BitmapData>(U::safeInt(src->width), U::safeInt(src->height), true, 0x00FFFFFFu);
        if (source) {
            prepareScratch();
            _staticRect2->setTo(src->x, src->y, src->width, src->height);
            section->copyPixels(source, _staticRect2, _staticPointZero);
        }
        if (key) sectionCache[*key] = section;
        // Counts cuts actually made, so it stays still on cache hits and rises on each call when
        // the cache is off.
        bitmapsCreated += 1;
    }
    // Also turns away the negative sizes that arise when the target is smaller than its corners.
    if (dst->width > 0 && dst->height > 0) {
        auto target = rt::make<Rectangle>(dst->x, dst->y, dst->width, dst->height);
        bitmapFillRect(canvas, target, section, tile, smooth);
    }
}

// The fill is drawn once in the top left of a work bitmap, stretched along the axes without a
// flag, then repeated along the others. The finished block is copied to its place in one go, so
// repeats that run over the edge end at the work bitmap and never reach neighbouring sections.
void FlxUI9SliceSprite::bitmapFillRect(const BitmapRef& bitmap, const rt::Ref<Rectangle>& rect, const BitmapRef& fill, rt::Int tile,
                                       bool smooth) {
    if (!bitmap || !rect || !fill) return;
    rt::Int rw = U::safeInt(rect->width), rh = U::safeInt(rect->height);
    // A section of no pixels can be neither stretched (the scale would divide by zero) nor
    // repeated (each repeat would advance by nothing): it paints nothing.
    if (fill->get_width() <= 0 || fill->get_height() <= 0 || rw <= 0 || rh <= 0) return;
    auto work = rt::make<BitmapData>(rw, rh, true, 0x00000000u);
    prepareScratch();
    // The matrix is shared and `scale` builds on what it holds, so the last painting's scale has
    // to be cleared first.
    _staticMatrix->identity();
    // From here `_staticRect` is the size of one repeat. A stretched axis widens it to the full
    // target side.
    _staticRect->setTo(0, 0, fill->get_width(), fill->get_height());
    if (!(tile & 0x10)) {
        _staticMatrix->scale(rect->width / fill->get_width(), 1);
        _staticRect->width = rect->width;
    }
    if (!(tile & 0x01)) {
        _staticMatrix->scale(1, rect->height / fill->get_height());
        _staticRect->height = rect->height;
    }
    // At equal size the pixels are copied as they are, without passing through the scaling draw.
    if (rect->width == fill->get_width() && rect->height == fill->get_height())
        work->copyPixels(fill, fill->get_rect(), _staticPointZero);
    else
        work->draw(fill, _staticMatrix, nullptr, std::nullopt, nullptr, smooth);
    if (tile != 0) {
        if (tile & 0x10) {
            _staticPoint->setTo(0, 0);
            // The step comes before the copy because the first tile already lies at 0. A tile 4
            // wide on a target 10 wide is copied to 4, 8 and 12: the second is cut to 2 pixels and
            // the third falls outside, so this relies on `copyPixels` clipping.
            while (rect->width > _staticPoint->x) {
                _staticPoint->x += _staticRect->width;
                work->copyPixels(work, _staticRect, _staticPoint);
            }
        }
        if (tile & 0x01) {
            _staticPoint->setTo(0, 0);
            // The finished row is now the unit to repeat, so the source takes the full width.
            // Going across first is what lets one copy per row fill the rest.
            _staticRect->width = work->get_width();
            while (rect->height > _staticPoint->y) {
                _staticPoint->y += _staticRect->height;
                work->copyPixels(work, _staticRect, _staticPoint);
            }
        }
    }
    _staticPoint->setTo(rect->x, rect->y);
    bitmap->copyPixels(work, work->get_rect(), _staticPoint);
    work->dispose();
}

// Tile flags and smoothing are left out because they do not change which sections are cut.
// Paintings differing only in those share one counter.
std::string FlxUI9SliceSprite::makePaintScale9Id(const std::string& assetId, const Slice& slice9, const rt::Ref<FlxRect>& rect) {
    return assetId + "_" + joinSlice(slice9) + "_" + (rect ? rect->toString() : std::string("null"));
}

// Everything that changes the finished pixels has to be in this key, or sprites would be given
// each other's paintings. Source "a" with slice 4,4,7,7 at 100 by 50, tile 0x10, unsmoothed, gives
// "a_4,4,7,7_100x50_16_false".
std::string FlxUI9SliceSprite::makeGraphicKey(const std::string& assetId, const Slice& slice9, rt::Int width, rt::Int height, rt::Int tile,
                                              bool smooth) {
    return assetId + "_" + joinSlice(slice9) + "_" + std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(tile) +
           "_" + (smooth ? "true" : "false");
}

namespace {
// Leading blanks, an optional sign, then decimal digits or "0x" and hexadecimal digits; 0
// without digits.
rt::Int readSliceInt(const std::string& piece) {
    size_t i = 0;
    while (i < piece.size() && std::isspace(static_cast<unsigned char>(piece[i]))) ++i;
    bool negative = false;
    // Either sign is stepped over, but only a minus sets the flag.
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
    int base = 10;
    if (i + 1 < piece.size() && piece[i] == '0' && (piece[i + 1] == 'x' || piece[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    uint32_t value = 0;
    // Stops at the first character that is no digit in the base and keeps what was read, so "7px"
    // gives 7.
    for (; i < piece.size(); ++i) {
        int digit;
        char ch = piece[i];
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);  // wraps as the integers do
    }
    // Negating while unsigned avoids signed overflow, so "-2147483648" is read exactly.
    return static_cast<rt::Int>(negative ? 0u - value : value);
}

// There is always one piece more than there are commas. Empty text gives one empty piece, and
// "4,4,7," gives four, the last of which reads as 0.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (char ch : text) {
        if (ch == ',')
            pieces.emplace_back();
        else
            pieces.back() += ch;
    }
    return pieces;
}
}  // namespace

// The four numbers go in unchanged, so width and height hold the second corner and not a distance:
// "6,6,11,11" gives a width of 11, not 5.
rt::Ref<Rectangle> FlxUI9SliceSprite::getRectFromString(const std::string& text) {
    auto ints = getRectIntsFromString(text);
    if (!ints) return nullptr;
    return rt::make<Rectangle>((*ints)[0], (*ints)[1], (*ints)[2], (*ints)[3]);
}

// Only the number of pieces can make this fail. Text without digits still counts as a piece and
// becomes 0.
std::optional<std::vector<rt::Int>> FlxUI9SliceSprite::getRectIntsFromString(const std::string& text) {
    auto pieces = splitCommas(text);
    if (pieces.size() != 4) return std::nullopt;
    std::vector<rt::Int> ints;
    for (auto& piece : pieces) ints.push_back(readSliceInt(piece));
    return ints;
}

// Living sprites keep their painting ids, and the graphics cache is not touched. Their next
// release simply finds no counter.
void FlxUI9SliceSprite::resetCaches() {
    sectionCache.clear();
    cacheCounter.clear();
    bitmapsCreated = 0;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUI9SliceSprite;
using BitmapRef = FlxUI9SliceSprite::BitmapRef;

// A painting's counter by name: a record of "useCount" and "subKeys".
template <>
struct rt::Convert<FlxUI9SliceSprite::CounterRecord> {
    static Dynamic to(const FlxUI9SliceSprite::CounterRecord& r) {
        return Dynamic::record({{"useCount", r.useCount}, {"subKeys", toDynamic(r.subKeys)}});
    }
    // A value that is not a record gives the default: no uses and no section keys.
    static FlxUI9SliceSprite::CounterRecord from(const Dynamic& v) {
        FlxUI9SliceSprite::CounterRecord r;
        if (auto record = v.rec()) {
            r.useCount = record->get("useCount").asFloat();
            r.subKeys = fromDynamic<std::optional<std::vector<std::string>>>(record->get("subKeys"));
        }
        return r;
    }
};

// Sections by name: a text-keyed map of rectangles, in painting order.
template <>
struct rt::Convert<FlxUI9SliceSprite::SectionList> {
    static Dynamic to(const FlxUI9SliceSprite::SectionList& list) {
        auto map = std::make_shared<StringMap>();
        for (auto& [name, r] : list) map->set(name, toDynamic(r));
        return Dynamic(map);
    }
    // The order is whatever the map yields, which does not matter to `paintCompoundBitmap` because
    // it looks sections up by name. A value that is not a map gives an empty list.
    static FlxUI9SliceSprite::SectionList from(const Dynamic& v) {
        FlxUI9SliceSprite::SectionList list;
        if (auto map = v.stringMap())
            for (auto& [name, r] : map->entries()) list.emplace_back(name, fromDynamic<Ref<zazovu::math::FlxRect>>(r));
        return list;
    }
};

// With the scratch statics listed here, a write by name can clear one between calls, which is why
// the painters call `prepareScratch` before touching them.
RT_REGISTER(zazovu::ui::FlxUI9SliceSprite, "zazovu.ui.FlxUI9SliceSprite", zazovu::ui::FlxUISprite) {
    RT_STATIC(c, TILE_NONE);
    RT_STATIC(c, TILE_BOTH);
    RT_STATIC(c, TILE_H);
    RT_STATIC(c, TILE_V);
    RT_STATIC(c, bitmapsCreated);
    RT_STATIC(c, useSectionCache);
    RT_STATIC(c, sectionCache);
    RT_STATIC(c, cacheCounter);
    RT_STATIC(c, _staticPoint);
    RT_STATIC(c, _staticRect);
    RT_STATIC(c, _staticRect2);
    RT_STATIC(c, _staticPointZero);
    RT_STATIC(c, _staticMatrix);
    RT_STATIC(c, _staticFlxRect);
    RT_STATIC(c, _staticFlxRect2);
    RT_STATIC(c, _staticRects);
    RT_FIELD(c, paintScale9_id);
    RT_FIELD(c, _slice9);
    RT_FIELD(c, _tile);
    RT_FIELD(c, _smooth);
    RT_FIELD(c, _asset_id);
    RT_FIELD(c, _raw_pixels);
    RT_STATIC_METHOD(c, noLongerUsingCachedID);
    RT_STATIC_METHOD(c, purgeSections);
    RT_STATIC_METHOD(c, paintScale9);
    RT_STATIC_METHOD(c, paintCompoundBitmap);
    RT_STATIC_METHOD(c, paintBitmapSection);
    RT_STATIC_METHOD(c, bitmapFillRect);
    RT_STATIC_METHOD(c, makePaintScale9Id);
    RT_STATIC_METHOD(c, getRectFromString);
    RT_STATIC_METHOD(c, getRectIntsFromString);
}
