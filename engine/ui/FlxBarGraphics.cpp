// The bar's pictures: how they are made and cached, and how the fill is computed and shown.
#include <cmath>
#include <cstdio>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxGradient.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Num.h"

namespace zazovu::ui {

using graphics::frames::FlxImageFrame;
using platform::display::BitmapData;
using platform::geom::Rectangle;

namespace {

// "0x" and the four bytes as upper-case hexadecimal digits.
std::string hex(rt::Int colour) {
    // Two characters for "0x", eight digits and the closing zero make eleven bytes.
    char text[11];
    // The colour is printed as unsigned with leading zeros, so the text has the same length for
    // each value: 255 gives "0x000000FF".
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(static_cast<std::uint32_t>(colour)));
    return text;
}

// Without a border its colour is left out of the key, so bars that differ just in an unused border
// colour share one picture.
std::string borderPart(bool showBorder, rt::Int border) { return showBorder ? ",border: " + hex(border) : std::string(); }

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
rt::Int roundHalfUp(double v) { return rt::num::toInt(std::floor(v + 0.5)); }

}  // namespace

// A border is made by layering: the whole bitmap starts in the border colour and the fill is
// painted over all but its outermost pixels.
rt::Ref<BitmapData> FlxBar::plainPicture(rt::Int colour, bool showBorder, rt::Int border) const {
    auto c = static_cast<std::uint32_t>(colour);
    if (!showBorder) return rt::make<BitmapData>(barWidth, barHeight, true, c);
    auto bitmap = rt::make<BitmapData>(barWidth, barHeight, true, static_cast<std::uint32_t>(border));
    // One pixel is left on each side, so a 100x10 bar gets a 98x8 inside at (1, 1).
    bitmap->fillRect(rt::make<Rectangle>(1.0, 1.0, barWidth - 2.0, barHeight - 2.0), c);
    return bitmap;
}

// Same layering as plainPicture: with a border, the gradient is two pixels smaller each way and
// laid at (1, 1) on a bitmap of the border colour.
rt::Ref<BitmapData> FlxBar::gradientPicture(const Colors& colours, rt::Int chunkSize, rt::Int rotation, bool showBorder,
                                            rt::Int border) const {
    if (!showBorder) return util::FlxGradient::createGradientBitmapData(barWidth, barHeight, colours, chunkSize, rotation);
    auto bitmap = rt::make<BitmapData>(barWidth, barHeight, true, static_cast<std::uint32_t>(border));
    util::FlxGradient::overlayGradientOnBitmapData(bitmap, barWidth - 2, barHeight - 2, colours, 1, 1, chunkSize, rotation);
    return bitmap;
}

// Holds every value that gradientPicture draws from, as cachedPicture needs. There is no mark for
// the empty or the filled side, so both share a picture when their gradients are equal. Two
// colours on a 100x10 bar give "Gradient:100x10,colors:[0xFF000000,0xFFFFFFFF,],chunkSize:
// 1,rotation: 90".
std::string FlxBar::gradientKey(const Colors& colours, rt::Int chunkSize, rt::Int rotation, bool showBorder, rt::Int border) const {
    std::string key = "Gradient:" + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ",colors:[";
    for (rt::Int colour : colours) key += hex(colour) + ",";
    key += "],chunkSize: " + std::to_string(chunkSize) + ",rotation: " + std::to_string(rotation);
    return key + borderPart(showBorder, border);
}

// `make` runs only when the key is not cached yet. The key must therefore name everything that
// changes the pixels; a value left out would bring back a picture drawn for other settings. The
// result is null when the cache has no graphic for the key.
rt::Ref<FlxImageFrame> FlxBar::cachedPicture(const std::string& key, const std::function<rt::Ref<BitmapData>()>& make) {
    if (!FlxG::bitmap->checkCache(key)) FlxG::bitmap->add(rt::Dynamic(make()), false, key);
    auto graphic = FlxG::bitmap->get(key);
    return graphic ? graphic->get_imageFrame() : nullptr;
}

// Blit rendering: the bar made every picture it holds, so a replaced one is disposed.
void FlxBar::useEmptyBitmap(const rt::Ref<BitmapData>& bitmap) {
    // The same bitmap given again must stay alive, as it is still the one in use afterwards.
    if (_emptyBar && _emptyBar != bitmap) _emptyBar->dispose();
    _emptyBar = bitmap;
}

void FlxBar::useFilledBitmap(const rt::Ref<BitmapData>& bitmap) {
    if (_filledBar && _filledBar != bitmap) _filledBar->dispose();
    _filledBar = bitmap;
}

// Blit rendering copies both layers into the bar's own pixels, so these must have exactly the
// bar's size. A new picture, filled with the transparent colour 0, is made only when the present
// one is missing or has another size.
void FlxBar::ensureOwnPicture() {
    bool fits = graphic && frame && frame->sourceSize->x == barWidth && frame->sourceSize->y == barHeight;
    if (!fits) makeGraphic(barWidth, barHeight, 0, true);
}

// The empty side comes first: in blit rendering the fill is drawn over pixels that the empty side
// has just overwritten. Both calls return the bar itself, so calls can be chained.
rt::Ref<FlxBar> FlxBar::createFilledBar(rt::Int empty, rt::Int fill, bool showBorder, rt::Int border) {
    createColoredEmptyBar(empty, showBorder, border);
    return createColoredFilledBar(fill, showBorder, border);
}

// In tile rendering the picture becomes the sprite's frames. In blit rendering it is kept as a
// bitmap and copied into the bar's pixels.
rt::Ref<FlxBar> FlxBar::createColoredEmptyBar(rt::Int empty, bool showBorder, rt::Int border) {
    if (FlxG::renderTile) {
        // A bordered 100x10 bar gives a key such as "empty: 100x10:0xFF000000,border: 0xFFFFFFFF".
        // The size is part of it because the picture is drawn at the bar's size.
        std::string key =
            "empty: " + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":" + hex(empty) + borderPart(showBorder, border);
        set_frames(cachedPicture(key, [&] { return plainPicture(empty, showBorder, border); }));
    } else {
        // The bitmap is made anew and not taken from the cache, because useEmptyBitmap disposes it
        // when the next one arrives.
        useEmptyBitmap(plainPicture(empty, showBorder, border));
        _emptyBarRect->setTo(0, 0, barWidth, barHeight);
        updateEmptyBar();
    }
    return self<FlxBar>();
}

rt::Ref<FlxBar> FlxBar::createColoredFilledBar(rt::Int fill, bool showBorder, rt::Int border) {
    if (FlxG::renderTile) {
        std::string key =
            "filled: " + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":" + hex(fill) + borderPart(showBorder, border);
        // set_frontFrames shows the whole picture; the cut to the current value comes with the
        // next updateFilledBar.
        set_frontFrames(cachedPicture(key, [&] { return plainPicture(fill, showBorder, border); }));
    } else {
        useFilledBitmap(plainPicture(fill, showBorder, border));
        _filledBarRect->setTo(0, 0, barWidth, barHeight);
        updateFilledBar();
    }
    return self<FlxBar>();
}

// Both sides get the same chunk size, rotation and border; only the colour lists differ.
rt::Ref<FlxBar> FlxBar::createGradientBar(const Colors& empty, const Colors& fill, rt::Int chunkSize, rt::Int rotation, bool showBorder,
                                          rt::Int border) {
    createGradientEmptyBar(empty, chunkSize, rotation, showBorder, border);
    return createGradientFilledBar(fill, chunkSize, rotation, showBorder, border);
}

rt::Ref<FlxBar> FlxBar::createGradientEmptyBar(const Colors& empty, rt::Int chunkSize, rt::Int rotation, bool showBorder, rt::Int border) {
    if (FlxG::renderTile) {
        set_frames(cachedPicture(gradientKey(empty, chunkSize, rotation, showBorder, border),
                                 [&] { return gradientPicture(empty, chunkSize, rotation, showBorder, border); }));
    } else {
        useEmptyBitmap(gradientPicture(empty, chunkSize, rotation, showBorder, border));
        _emptyBarRect->setTo(0, 0, barWidth, barHeight);
        updateEmptyBar();
    }
    return self<FlxBar>();
}

rt::Ref<FlxBar> FlxBar::createGradientFilledBar(const Colors& fill, rt::Int chunkSize, rt::Int rotation, bool showBorder, rt::Int border) {
    if (FlxG::renderTile) {
        set_frontFrames(cachedPicture(gradientKey(fill, chunkSize, rotation, showBorder, border),
                                      [&] { return gradientPicture(fill, chunkSize, rotation, showBorder, border); }));
    } else {
        // As with plain colours, this bitmap belongs to the bar alone, so useFilledBitmap can
        // dispose it later.
        useFilledBitmap(gradientPicture(fill, chunkSize, rotation, showBorder, border));
        _filledBarRect->setTo(0, 0, barWidth, barHeight);
        updateFilledBar();
    }
    return self<FlxBar>();
}

rt::Ref<FlxBar> FlxBar::createImageBar(const rt::Dynamic& empty, const rt::Dynamic& fill, rt::Int emptyBackground, rt::Int fillBackground) {
    createImageEmptyBar(empty, emptyBackground);
    return createImageFilledBar(fill, fillBackground);
}

rt::Ref<FlxBar> FlxBar::createImageEmptyBar(const rt::Dynamic& empty, rt::Int emptyBackground) {
    // A missing asset gives no graphic, and is shown like no image at all.
    auto source = empty.isNull() ? nullptr : FlxG::bitmap->add(empty);
    // The colour stands in for the image, with the border arguments left at their defaults.
    if (!source) return createColoredEmptyBar(emptyBackground);
    if (FlxG::renderTile) {
        set_frames(source->get_imageFrame());
    } else {
        // The bar disposes its bitmaps, while the source's bitmap belongs to a graphic that others
        // may use, so the bar takes a clone.
        useEmptyBitmap(source->bitmap->clone());
        // In blit rendering the bar takes the size of the empty image. ensureOwnPicture has to
        // follow, so that updateEmptyBar copies into pixels of the new size.
        barWidth = _emptyBar->get_width();
        barHeight = _emptyBar->get_height();
        _emptyBarRect->setTo(0, 0, barWidth, barHeight);
        ensureOwnPicture();
        updateEmptyBar();
    }
    return self<FlxBar>();
}

// Unlike the empty image, the fill image leaves the bar's size as it is. createImageBar sets the
// empty one first, so in blit rendering the fill is measured against the new size.
rt::Ref<FlxBar> FlxBar::createImageFilledBar(const rt::Dynamic& fill, rt::Int fillBackground) {
    auto source = fill.isNull() ? nullptr : FlxG::bitmap->add(fill);
    if (!source) return createColoredFilledBar(fillBackground);
    if (FlxG::renderTile) {
        set_frontFrames(source->get_imageFrame());
    } else {
        useFilledBitmap(source->bitmap->clone());
        _filledBarRect->setTo(0, 0, barWidth, barHeight);
        ensureOwnPicture();
        computePxPerPercent();
        updateFilledBar();
    }
    return self<FlxBar>();
}

// In blit rendering the order matters: the empty copy wipes the old fill before the new one is
// drawn. Without it, a bar falling from 80 to 30 pixels would still show the other 50.
void FlxBar::updateBar() {
    updateEmptyBar();
    updateFilledBar();
}

void FlxBar::updateEmptyBar() {
    if (!FlxG::renderBlit || !_emptyBar || !_emptyBarRect) return;  // nothing to compose once destroyed
    auto pixels = get_pixels();
    if (!pixels) return;
    pixels->copyPixels(_emptyBar, _emptyBarRect, _zeroOffset);
    dirty = true;
}

void FlxBar::updateFilledBar() {
    if (!_filledBarRect || !_filledBarPoint) return;  // destroyed
    // Every direction starts from the corner, so a direction changed at run time leaves no
    // offset of the one before.
    _filledBarRect->setTo(0, 0, barWidth, barHeight);
    _filledBarPoint->setTo(0, 0);

    // The place of the value between the ends: with min 10 and range 20, a value of 15 gives 0.25.
    double fraction = (value - min) / range;
    double percent = _maxPercent * fraction;
    double length = _fillHorizontal ? barWidth : barHeight;
    double division = length / numDivisions;
    // Only whole divisions count, so the fill grows in steps. A length of 100 in 10 divisions with
    // fraction 0.37 reaches 3 divisions, which is 30 pixels.
    rt::Int reached = rt::num::toInt(length * fraction / division);
    // A division need not be a whole number of pixels: 25 divisions of 1.5 make 37.5, rounded up
    // to 38.
    rt::Int filled = rt::num::toInt(std::floor(reached * division + 0.5));
    if (_fillHorizontal)
        _filledBarRect->width = filled;
    else
        _filledBarRect->height = filled;

    // At the minimum there is nothing to draw, and the pixels keep what updateEmptyBar put there.
    if (percent > 0) {
        auto& rect = *_filledBarRect;
        auto& point = *_filledBarPoint;
        switch (fillDirection) {
            case FlxBarFillDirection::LEFT_TO_RIGHT:
            case FlxBarFillDirection::TOP_TO_BOTTOM:
                break;
            case FlxBarFillDirection::RIGHT_TO_LEFT:
                // Source and target move together, so the picture is uncovered in place and does
                // not slide. With 30 of 100 pixels filled, both start at 70.
                rect.x = point.x = barWidth - rect.width;
                break;
            case FlxBarFillDirection::BOTTOM_TO_TOP:
                rect.y = point.y = barHeight - rect.height;
                break;
            case FlxBarFillDirection::HORIZONTAL_INSIDE_OUT:
                // Half of the fill lies on each side of the middle: 30 of 100 pixels start at 35.
                rect.x = point.x = rt::num::toInt(barWidth * 0.5 - rect.width * 0.5);
                break;
            case FlxBarFillDirection::VERTICAL_INSIDE_OUT:
                rect.y = point.y = rt::num::toInt(barHeight * 0.5 - rect.height * 0.5);
                break;
            // The band is centred in both render modes: the clip of tile rendering takes its
            // place from the rectangle, the copy of blit rendering from the point.
            case FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
                // The band is what the fill leaves over, so it narrows towards the middle as the
                // value rises. With 20 of 100 pixels filled it is 80 wide and starts at 10.
                rect.width = rt::num::toInt(length - filled);
                rect.x = point.x = rt::num::toInt((barWidth - rect.width) * 0.5);
                break;
            case FlxBarFillDirection::VERTICAL_OUTSIDE_IN:
                rect.height = rt::num::toInt(length - filled);
                rect.y = point.y = rt::num::toInt((barHeight - rect.height) * 0.5);
                break;
        }
        if (FlxG::renderBlit) {
            if (auto pixels = get_pixels(); pixels && _filledBar)
                pixels->copyPixels(_filledBar, _filledBarRect, _filledBarPoint, nullptr, nullptr, true);
        } else if (frontFrames && _filledFlxRect) {
            _filledFlxRect->set(roundHalfUp(rect.x), roundHalfUp(rect.y), roundHalfUp(rect.width), roundHalfUp(rect.height));
            // Each clip is cut from the whole frame and not from the last clip, so the fill can
            // grow again after it has shrunk.
            if (rt::num::toInt(percent) >= 1)
                if (auto whole = frontFrames->get_frame()) _frontFrame = whole->clipTo(_filledFlxRect, _frontFrame);
        }
    }
    if (FlxG::renderBlit) dirty = true;
}

// In blit rendering the fill lives in _filledBar, so there are no frames to give.
rt::Ref<FlxImageFrame> FlxBar::get_frontFrames() { return FlxG::renderTile ? frontFrames : nullptr; }

rt::Ref<FlxImageFrame> FlxBar::set_frontFrames(const rt::Ref<FlxImageFrame>& value) {
    if (FlxG::renderTile) {
        frontFrames = value;
        auto whole = value ? value->get_frame() : nullptr;
        // A copy, because updateFilledBar later writes its clips to _frontFrame while the frame of
        // `value` has to stay whole.
        _frontFrame = whole ? whole->copyTo(_frontFrame) : nullptr;
    } else if (auto whole = value ? value->get_frame() : nullptr) {
        // Blit rendering has no use for frames, so the frame is painted to a bitmap and takes the
        // path of an image. The green is shown only if that image gives no graphic. A null value
        // changes nothing here, while in tile rendering it clears the front frame.
        createImageFilledBar(rt::Dynamic(whole->paint()), static_cast<rt::Int>(0xFF00FF00u));
    }
    return value;
}

rt::Ref<FlxImageFrame> FlxBar::get_backFrames() {
    if (!FlxG::renderTile) return nullptr;
    // `frames` can hold another kind of collection; the cast then gives null.
    return std::dynamic_pointer_cast<FlxImageFrame>(frames);
}

// The counterpart of set_frontFrames: tile rendering passes even a null on to set_frames, blit
// rendering ignores it and keeps the old picture.
rt::Ref<FlxImageFrame> FlxBar::set_backFrames(const rt::Ref<FlxImageFrame>& value) {
    if (FlxG::renderTile)
        set_frames(value);
    else if (auto whole = value ? value->get_frame() : nullptr)
        createImageEmptyBar(rt::Dynamic(whole->paint()), static_cast<rt::Int>(0xFF000000u));
    return value;
}

}  // namespace zazovu::ui
