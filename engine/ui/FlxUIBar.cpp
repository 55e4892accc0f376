/*
 * Adds style-driven drawing to a progress bar. A style is a dynamic record of colours and images;
 * `set_style` stores it and calls `resize`, which rebuilds the bar's pictures from it and then
 * applies range and value again. `clone` takes the same route, so a copy is drawn from the style
 * and not from copied pixels.
 */
#include "engine/ui/FlxUIBar.h"

#include "engine/FlxG.h"
#include "engine/ui/U.h"

namespace zazovu::ui {

namespace {
// An absent colour stays distinct from colour 0, which `resize` needs: the mere presence of a
// border colour turns the border on.
std::optional<rt::Int> colourField(const rt::Dynamic& style, const char* name) {
    auto value = style.field(name);
    if (value.isNull()) return std::nullopt;
    return static_cast<rt::Int>(value.asInt());
}

// Anything but an array counts as absent, while an empty array gives an empty list.
std::optional<FlxBar::Colors> coloursField(const rt::Dynamic& style, const char* name) {
    auto value = style.field(name);
    auto list = value.arr();
    if (!list) return std::nullopt;
    FlxBar::Colors colours;
    for (auto& item : *list) colours.push_back(static_cast<rt::Int>(item.asInt()));
    return colours;
}
}  // namespace

void FlxUIBar::construct(rt::Float x, rt::Float y, std::optional<FlxBarFillDirection> direction, rt::Int width, rt::Int height,
                         const rt::Ref<rt::Object>& parentRef, const std::optional<std::string>& variable, rt::Float minArg,
                         rt::Float maxArg, bool showBorder) {
    broadcastToFlxUI = false;
    FlxBar::construct(x, y, direction, width, height, parentRef, variable.value_or(""), minArg, maxArg, showBorder);
}

void FlxUIBar::resize(double w, double h) {
    set_width(w);
    set_height(h);
    // Read back from the setters' result, so the bar's whole-pixel size follows the sprite's.
    barWidth = U::safeInt(get_width());
    barHeight = U::safeInt(get_height());
    // A bar without a style keeps its look; there is nothing to draw it from.
    if (style.isNull()) return;
    if (FlxG::renderBlit) makeGraphic(barWidth, barHeight, 0x00000000, true);
    auto border = colourField(style, "borderColor");
    bool showBorder = border.has_value();
    rt::Int emptyColour = colourField(style, "emptyColor").value_or(static_cast<rt::Int>(0xFF000000u));
    auto filled = colourField(style, "filledColor");
    rt::Int filledColour = filled.value_or(static_cast<rt::Int>(0xFFFF0000u));
    rt::Int borderColour = border.value_or(static_cast<rt::Int>(0xFF000000u));
    // The fallback red never triggers a plain bar by itself; the style has to name a filled
    // colour. A gradient, if given, is made after it.
    if (filled) createFilledBar(emptyColour, filledColour, showBorder, borderColour);
    if (auto filledColours = coloursField(style, "filledColors")) {
        auto emptyColours = coloursField(style, "emptyColors").value_or(Colors{static_cast<rt::Int>(0xFF000000u)});
        auto chunk = style.field("chunkSize"), rotation = style.field("gradRotation");
        createGradientBar(emptyColours, *filledColours, chunk.isNull() ? 1 : static_cast<rt::Int>(chunk.asInt()),
                          rotation.isNull() ? 180 : static_cast<rt::Int>(rotation.asInt()), showBorder, borderColour);
    }
    auto filledImage = style.field("filledImgSrc");
    if (!(filledImage.isString() && filledImage.str().empty()))
        createImageBar(style.field("emptyImgSrc"), filledImage, emptyColour, filledColour);
    setRange(min, max);
    // Setting the value to itself looks idle, but it runs the setter again now that pictures and
    // range have been renewed.
    set_value(get_value());
}

// The size is unchanged; `resize` is called for its redrawing. A null style stops there early, so
// the old look stays.
rt::Dynamic FlxUIBar::set_style(const rt::Dynamic& value) {
    style = value;
    resize(barWidth, barHeight);
    return style;
}

rt::Ref<FlxSprite> FlxUIBar::clone() {
    rt::Int w = U::safeInt(get_width()), h = U::safeInt(get_height());
    bool bordered = false;
    // A border takes one pixel on each side, so a bordered bar of 102 by 12 is handed to the
    // constructor as 100 by 10.
    if (!style.isNull() && !style.field("borderColor").isNull()) {
        w -= 2;
        h -= 2;
        bordered = true;
    }
    auto copy = rt::make<FlxUIBar>(x, y, fillDirection, w, h, parent, parentVariable, min, max, bordered);
    // Written straight to the field so that the copy is drawn once, by the `resize` that follows.
    copy->style = style;
    copy->resize(copy->barWidth, copy->barHeight);
    // Comes last because `resize` applies the copy's own value again, not the original's.
    copy->set_value(get_value());
    return copy;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUIBar;

RT_REGISTER(zazovu::ui::FlxUIBar, "zazovu.ui.FlxUIBar", zazovu::ui::FlxBar) {
    RT_FIELD(c, name);
    RT_PROPERTY_SET(c, style);
    RT_PROPERTY_SET(c, params);
    RT_FIELD(c, broadcastToFlxUI);
    RT_METHOD(c, resize);
    RT_METHOD(c, set_style);
    RT_METHOD(c, set_params);
}
