// The input text field's graphics: border and background rectangles behind the text, and the
// caret bitmap, which follows the text's own border style.
#include <cmath>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxInputText.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextFormat.h"
#include "runtime/Num.h"

namespace zazovu::ui {

using text::FlxTextBorderStyle;

namespace {

// The name becomes part of the caret's cache key, so two border styles never share one caret
// picture.
const char* styleName(FlxTextBorderStyle style) {
    switch (style) {
        case FlxTextBorderStyle::SHADOW:
            return "SHADOW";
        case FlxTextBorderStyle::OUTLINE:
            return "OUTLINE";
        case FlxTextBorderStyle::OUTLINE_FAST:
            return "OUTLINE_FAST";
        default:
            return "NONE";
    }
}

// Forces the alpha byte to full and keeps the rest: 0x00123456 becomes 0xFF123456. A caret or
// border colour given without alpha still shows.
rt::Int opaque(rt::Int color) { return static_cast<rt::Int>(static_cast<uint32_t>(color) | 0xFF000000u); }

// Paints into the sprite's existing bitmap, so makeGraphic has to come first; a sprite without
// pixels is left alone.
void fill(const rt::Ref<FlxSprite>& sprite, double x, double y, double w, double h, rt::Int color) {
    auto pixels = sprite->get_pixels();
    if (!pixels) return;
    pixels->fillRect(rt::make<platform::geom::Rectangle>(x, y, w, h), static_cast<uint32_t>(color));
}

}  // namespace

void FlxInputText::calcFrame(bool runOnCpp) {
    text::FlxText::calcFrame(runOnCpp);

    if (fieldBorderSprite) {
        // The border is one filled box, larger than the field by the thickness on each side. With
        // t = 2, a 100 by 20 field gets a 104 by 24 box placed 2 to the left and 2 above, and the
        // background later covers its middle.
        rt::Int t = fieldBorderThickness;
        if (t > 0) {
            fieldBorderSprite->makeGraphic(static_cast<rt::Int>(std::trunc(get_width() + 2 * t)),
                                           static_cast<rt::Int>(std::trunc(get_height() + 2 * t)), fieldBorderColor);
            fieldBorderSprite->set_x(x - t);
            fieldBorderSprite->set_y(y - t);
        } else if (t == 0) {
            fieldBorderSprite->set_visible(false);
        }
    }
    if (backgroundSprite) {
        if (background) {
            backgroundSprite->makeGraphic(static_cast<rt::Int>(std::trunc(get_width())), static_cast<rt::Int>(std::trunc(get_height())),
                                          backgroundColor);
            backgroundSprite->set_x(x);
            backgroundSprite->set_y(y);
        } else {
            backgroundSprite->set_visible(false);
        }
    }
    if (!caret) return;

    rt::Int cw = caretWidth;
    // The caret stands 2 pixels taller than the font size, so size 8 gives 10.
    rt::Int ch = get_size() + 2;
    rt::Int C = opaque(caretColor), B = opaque(borderColor);
    // Remade at every draw of the tile mode: the key is written over the last one's storage.
    if (!caretKey_) caretKey_.emplace();
    // The key must name everything that shapes the picture: width, height, both colours, border
    // style and border size. Leave one out and two different carets would share a cached bitmap.
    // Width 1 at size 8 starts the key with "caret1x10c:".
    std::string& key = *caretKey_;
    key.assign("caret").append(std::to_string(cw)).append("x").append(std::to_string(ch)).append("c:").append(std::to_string(C));
    key.append("b:").append(styleName(borderStyle)).append(",").append(rt::num::format(borderSize)).append(",").append(std::to_string(B));
    double offset = 0;
    switch (borderStyle) {
        case FlxTextBorderStyle::NONE:
            caret->makeGraphic(cw, ch, C, false, caretKey_);
            break;
        case FlxTextBorderStyle::SHADOW: {
            // The picture starts out transparent and larger by the whole part of the border size.
            // With width 1, height 10 and border 2 it is 3 by 12: the shadow bar goes at (2, 2),
            // then the caret bar at (0, 0). The caret bar must be filled last, or the shadow would
            // cover it where they overlap.
            rt::Int grow = static_cast<rt::Int>(std::trunc(borderSize));
            caret->makeGraphic(cw + grow, ch + grow, 0, false, caretKey_);
            fill(caret, borderSize, borderSize, caretWidth, ch, B);
            fill(caret, 0, 0, caretWidth, ch, C);
            break;
        }
        case FlxTextBorderStyle::OUTLINE:
        case FlxTextBorderStyle::OUTLINE_FAST: {
            // The whole picture is filled with the border colour and the caret bar is then painted
            // inside it. With width 1, height 10 and border 2 it is 5 by 14 with the bar at (2,
            // 2). Doubling comes before truncation, so a border of 1.5 grows the picture by 3, not
            // 2.
            rt::Int grow = static_cast<rt::Int>(std::trunc(2 * borderSize));
            caret->makeGraphic(cw + grow, ch + grow, B, false, caretKey_);
            fill(caret, borderSize, borderSize, caretWidth, ch, C);
            offset = borderSize;
            break;
        }
    }
    // Only the outline styles have a rim above and to the left of the bar. The offset shifts the
    // picture back by that rim, so the bar itself stands at the caret position; the other styles
    // reset it to 0.
    caret->offset.assign(offset, offset);
    if (caret->graphic) {
        caret->set_width(caret->graphic->width);
        caret->set_height(caret->graphic->height);
    }
    // Assigning the index to itself runs the setter again now that the caret's picture, offset and
    // size have changed.
    set_caretIndex(caretIndex);
}

// The order is back to front. The border box is solid, so the background has to follow it to leave
// just a rim showing, and the text and caret come on top.
void FlxInputText::draw() {
    drawSprite(fieldBorderSprite);
    drawSprite(backgroundSprite);
    text::FlxText::draw();
    if (caret && (caretColor != caret->color || caret->get_height() != get_size() + 2)) caret->set_color(caretColor);
    drawSprite(caret);
}

// Scroll factor and cameras are taken from the field just before each draw, so a change to either
// on the field reaches these sprites without a setter of its own.
void FlxInputText::drawSprite(const rt::Ref<FlxSprite>& sprite) {
    if (!sprite || !sprite->visible) return;
    sprite->scrollFactor = scrollFactor;
    sprite->set_cameras(get_cameras());
    sprite->draw();
}

// Moves the boxes at once with the same thickness shift as calcFrame, so a plain move needs no new
// pictures. The null checks let it run while the boxes don't exist.
rt::Float FlxInputText::set_x(rt::Float value) {
    if (fieldBorderSprite && fieldBorderThickness > 0) fieldBorderSprite->set_x(value - fieldBorderThickness);
    if (backgroundSprite && background) backgroundSprite->set_x(value);
    return text::FlxText::set_x(value);
}

rt::Float FlxInputText::set_y(rt::Float value) {
    if (fieldBorderSprite && fieldBorderThickness > 0) fieldBorderSprite->set_y(value - fieldBorderThickness);
    if (backgroundSprite && background) backgroundSprite->set_y(value);
    return text::FlxText::set_y(value);
}

// Gives the caret a plain bar 1 pixel wide, 10 high at size 8. The set width and the border style
// come back when calcFrame draws the caret.
rt::Int FlxInputText::set_size(rt::Int value) {
    rt::Int result = text::FlxText::set_size(value);
    if (caret) caret->makeGraphic(1, static_cast<rt::Int>(std::trunc(get_size() + 2.0)));
    return result;
}

// Only marks the text dirty; the new colour gets into the caret's picture, and into its cache key,
// at the next calcFrame.
rt::Int FlxInputText::set_caretColor(rt::Int value) {
    caretColor = value;
    dirty = true;
    return caretColor;
}

rt::Int FlxInputText::set_caretWidth(rt::Int value) {
    caretWidth = value;
    dirty = true;
    return caretWidth;
}

// Rebuilds at once, unlike the caret setters. The value is stored first because calcFrame reads
// the member, and the colour is used only while background is on.
rt::Int FlxInputText::set_backgroundColor(rt::Int value) {
    backgroundColor = value;
    calcFrame();
    return backgroundColor;
}

rt::Int FlxInputText::set_fieldBorderColor(rt::Int value) {
    fieldBorderColor = value;
    calcFrame();
    return fieldBorderColor;
}

rt::Int FlxInputText::set_fieldBorderThickness(rt::Int value) {
    fieldBorderThickness = value;
    calcFrame();
    return fieldBorderThickness;
}

}  // namespace zazovu::ui
