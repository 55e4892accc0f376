/*
 * Fits a text widget's font size to a requested box, and copies a text together with its looks.
 * The fitting changes the size, redraws and measures the bitmap in a loop, then sets the box again
 * and redraws once more. The height aimed at never falls below minimumHeight, which its setter
 * keeps at 1 or more.
 */
#include "engine/ui/FlxUIText.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/FlxGraphic.h"
#include "engine/ui/FontFixer.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace zazovu::ui {

void FlxUIText::construct(rt::Float x, rt::Float y, rt::Float fieldWidth, const std::optional<std::string>& textArg, rt::Int size,
                          bool embeddedFont) {
    minimumHeight = 1;
    broadcastToFlxUI = true;
    FlxText::construct(x, y, fieldWidth, textArg, size, embeddedFont);
}

namespace {
double bitmapHeight(const rt::Ref<graphics::FlxGraphic>& graphic) { return graphic && graphic->bitmap ? graphic->bitmap->get_height() : 0; }
}  // namespace

void FlxUIText::resize(double w, double h) {
    double target = std::max(h, minimumHeight);
    // Decided from the old height, before the box changes: going from 40 to 20 gives -1, going
    // from 20 to 40 or staying equal gives 1. Below, direction * gap is positive only while the
    // bitmap is still too short when growing, or still too tall when shrinking.
    rt::Int direction = get_height() > target ? -1 : 1;
    set_width(w);
    set_height(target);
    if (textField) textField->set_width(get_width());
    rt::Int startSize = _defaultFormat && _defaultFormat->size ? static_cast<rt::Int>(std::trunc(*_defaultFormat->size)) : 0;
    rt::Int startLines = textField ? textField->get_numLines() : 0;
    double gap = get_height() - bitmapHeight(graphic);
    rt::Int steps = 0;
    while (direction * gap > 0 && steps < MAX_RESIZE_STEPS) {
        ++steps;
        set_size(get_size() + direction);
        if (direction == 1 && textField && textField->get_numLines() > startLines) {
            set_size(get_size() - 1);
            break;
        }
        // The gap is measured on the bitmap, so the text has to be redrawn at the new size first.
        _regen = true;
        calcFrame(true);
        gap = target - bitmapHeight(graphic);
    }
    if (steps == MAX_RESIZE_STEPS) set_size(startSize);
    set_width(w);
    set_height(target);
    // The step limit may have put the old size back after the last redraw, so the bitmap is drawn
    // again for the final size and box.
    _regen = true;
    calcFrame(true);
}

rt::Float FlxUIText::set_minimumHeight(rt::Float value) { return minimumHeight = std::max<rt::Float>(1, value); }

rt::Ref<rt::Array> FlxUIText::set_params(const rt::Ref<rt::Array>& value) { return params = value; }

rt::Ref<FlxSprite> FlxUIText::clone() {
    auto copy = rt::make<FlxUIText>();
    copy->set_width(get_width());
    copy->set_height(get_height());
    copy->setFormat(FontFixer::fix(get_font()), get_size(), color);
    if (_defaultFormat && _defaultFormat->align) copy->set_alignment(get_alignment());
    copy->set_borderStyle(borderStyle);
    copy->set_borderColor(borderColor);
    copy->set_borderSize(borderSize);
    copy->set_borderQuality(borderQuality);
    copy->set_text(text);
    return copy;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUIText;

RT_REGISTER(zazovu::ui::FlxUIText, "zazovu.ui.FlxUIText", zazovu::text::FlxText) {
    RT_FIELD(c, broadcastToFlxUI);
    RT_FIELD(c, name);
    c.property("params", &FlxUIText::params, nullptr, &FlxUIText::set_params);
    c.property("minimumHeight", &FlxUIText::minimumHeight, nullptr, &FlxUIText::set_minimumHeight);
    RT_METHOD(c, resize);
    RT_METHOD(c, set_minimumHeight);
    RT_METHOD(c, set_params);
}
