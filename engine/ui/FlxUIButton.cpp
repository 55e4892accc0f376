/*
 * Builds a push button with a text label and keeps the label's look in step with the pointer. Each
 * pointer handler runs the base handler first and then hands two styles to applyStyle, which picks
 * one by the toggled flag and writes it to the label. Icons are stamped into a copy of the button
 * graphic, while a second copy holds the pixels from before, so that removeIcon can put them back.
 * The text work goes through getUIText, and a button whose label is missing or of another kind
 * skips it.
 */
#include "engine/ui/FlxUIButton.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/U.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace zazovu::ui {

// An empty labelText still makes a label; an absent one makes none. The label is in place before
// the skin is sized at the end.
void FlxUIButton::construct(rt::Float x, rt::Float y, const std::optional<std::string>& labelText, std::function<void()> onClick,
                            bool loadDefault, bool loadBlank, rt::Int colorArg) {
    up_style = over_style = down_style = nullptr;
    up_toggle_style = over_toggle_style = down_toggle_style = nullptr;
    FlxUITypedButton::construct(x, y, std::move(onClick));
    set_color(colorArg);
    if (labelText) {
        auto text = rt::make<FlxUIText>(0, 0, 80, labelText, 8);
        set_label(text);
        text->setFormat(std::nullopt, 8, 0x333333, std::string("center"));
    }
    // Set ahead of both sizing calls: doResize is handed the flag as an argument, but resize can
    // learn of it from the field alone.
    if (loadBlank) _no_graphic = true;
    if (loadDefault)
        resize(get_width(), get_height());
    else
        doResize(get_width(), get_height(), _no_graphic);
}

rt::Ref<FlxSprite> FlxUIButton::getLabel() { return getUIText(); }

// A sprite that is not a FlxUIText leaves the present label where it is.
void FlxUIButton::setLabel(const rt::Ref<FlxSprite>& value) {
    if (auto text = rt::cast<FlxUIText>(value)) set_label(text);
}

rt::Ref<FlxUIText> FlxUIButton::getUIText() { return rt::cast<FlxUIText>(label); }

// Returns the label so that the caller can go on adjusting it; null means there was no text label
// and nothing was formatted.
rt::Ref<FlxUIText> FlxUIButton::setLabelFormat(const std::optional<std::string>& font, rt::Int size, rt::Int colorArg,
                                               const std::optional<std::string>& alignment,
                                               std::optional<text::FlxTextBorderStyle> borderStyle, rt::Int borderColor, bool embedded) {
    auto text = getUIText();
    if (!text) return nullptr;
    text->setFormat(font, size, colorArg, alignment, borderStyle, borderColor, embedded);
    return text;
}

// An icon has to be removed before the next one is added, as changeIcon does: the backup is taken
// from the current pixels, so an icon still present would become part of it and survive
// removeIcon.
void FlxUIButton::addIcon(const rt::Ref<FlxSprite>& icon, rt::Int x, rt::Int y, bool center) {
    if (!icon || !graphic || !graphic->bitmap || !FlxG::bitmap) return;
    // Two separate clones are needed, since one is stamped over and the other must keep the pixels
    // without the icon.
    _noIconGraphicsBkup = graphic->bitmap->clone();
    auto copy = graphic->bitmap->clone();
    // Keys "btn" and "star" give "btn,icon:star"; a graphic without a key adds an empty string.
    // The copy is registered under this key because loadGraphic below finds it by that name.
    std::string key = graphic->key.value_or("") + ",icon:" + (icon->graphic ? icon->graphic->key.value_or("") : std::string());
    FlxG::bitmap->add(rt::Dynamic(copy), false, key);
    rt::Int fw = U::safeInt(get_width()), fh = U::safeInt(get_height());
    loadGraphic(rt::Dynamic(key), true, fw, fh);
    // Centring replaces the x and y passed in. A 16 by 16 icon on an 80 by 20 button lands at x
    // 32, y 2.
    if (center) {
        x = U::safeInt((get_width() - icon->get_width()) * 0.5);
        y = U::safeInt((get_height() - icon->get_height()) * 0.5);
    }
    // The state frames lie one below the other in the bitmap, so frame j starts at j times the
    // button height. Label offsets are looked up by frame up to index 2, and later frames reuse
    // that entry: on a 20 high button, frame 4 is stamped 80 pixels down with offset 2.
    for (rt::Int j = 0; j < numFrames; ++j) {
        rt::Int state = std::min<rt::Int>(j, 2);
        rt::Float ox = 0, oy = 0;
        if (labelOffsets && static_cast<size_t>(state) < labelOffsets->size() && (*labelOffsets)[state]) {
            ox = (*labelOffsets)[state]->x;
            oy = (*labelOffsets)[state]->y;
        }
        stamp(icon, x + U::safeInt(ox), y + U::safeInt(j * get_height()) + U::safeInt(oy));
    }
}

// Restores the pixels inside the current bitmap instead of loading another graphic. The backup is
// kept, so a second call gives the same result.
void FlxUIButton::removeIcon() {
    if (!_noIconGraphicsBkup || !graphic || !graphic->bitmap) return;
    auto& bitmap = graphic->bitmap;
    bitmap->fillRect(bitmap->get_rect(), 0x00000000u);
    bitmap->copyPixels(_noIconGraphicsBkup, _noIconGraphicsBkup->get_rect(), rt::make<platform::geom::Point>(0, 0));
    dirty = true;
}

// addIcon runs with its defaults, which centre the icon. A null icon ends as a plain removal.
void FlxUIButton::changeIcon(const rt::Ref<FlxSprite>& icon) {
    removeIcon();
    addIcon(icon);
}

// The backup is a clone made by addIcon for this button, so it is released here.
void FlxUIButton::destroy() {
    if (_noIconGraphicsBkup) _noIconGraphicsBkup->dispose();
    _noIconGraphicsBkup = nullptr;
    FlxUITypedButton::destroy();
}

// The copy is built without the default skin because copyGraphic supplies one. It gets its label
// from the constructor, which copyStyle needs before it can carry the font over.
rt::Ref<FlxSprite> FlxUIButton::clone() {
    auto text = getUIText();
    std::function<void()> click = onUp ? onUp->callback : std::function<void()>{};
    auto copy = rt::make<FlxUIButton>(0, 0, text ? std::optional<std::string>(text->text) : std::nullopt, click, false);
    copy->copyGraphic(self<FlxUIButton>());
    copy->copyStyle(self<FlxUIButton>());
    return copy;
}

// Brings the label back to the button's width. The field width is read back from the text after
// its own width is set, so these steps must keep their order.
void FlxUIButton::resetHelpers() {
    FlxUITypedButton::resetHelpers();
    auto text = getUIText();
    if (!text) return;
    rt::Int w = U::safeInt(get_width());
    text->frameWidth = w;
    text->set_width(w);
    text->set_fieldWidth(text->get_width());
    text->set_size(text->get_size());
}

// A null style leaves the label as the base handler left it, and a toggled button without a toggle
// style does not fall back to the normal one.
void FlxUIButton::applyStyle(const rt::Ref<ButtonLabelStyle>& normal, const rt::Ref<ButtonLabelStyle>& whenToggled) {
    auto text = getUIText();
    if (!text) return;
    const auto& style = toggled ? whenToggled : normal;
    if (!style) return;
    // Not the style's own apply: an absent colour is written as 0 here.
    text->set_color(style->color.value_or(0));
    // Unlike an absent colour, an absent border changes nothing, so the label keeps the border it
    // had.
    if (auto border = style->border) {
        text->set_borderStyle(border->style);
        text->set_borderColor(border->color);
        text->set_borderSize(border->size);
        text->set_borderQuality(border->quality);
    }
}

// The base handler goes first so that the style has the last word on the label, and so that a
// change it makes to toggled is seen here.
void FlxUIButton::onUpHandler() {
    FlxUITypedButton::onUpHandler();
    applyStyle(up_style, up_toggle_style);
}

void FlxUIButton::onDownHandler() {
    FlxUITypedButton::onDownHandler();
    applyStyle(down_style, down_toggle_style);
}

void FlxUIButton::onOverHandler() {
    FlxUITypedButton::onOverHandler();
    applyStyle(over_style, over_toggle_style);
}

// There is no separate style for leaving the button; it returns to the up look.
void FlxUIButton::onOutHandler() {
    FlxUITypedButton::onOutHandler();
    applyStyle(up_style, up_toggle_style);
}

// Another kind of typed button passes on the base part alone. The style records are shared by
// reference, so a later edit to one shows in both buttons.
void FlxUIButton::copyStyle(const rt::Ref<FlxUITypedButton>& otherArg) {
    FlxUITypedButton::copyStyle(otherArg);
    auto other = rt::cast<FlxUIButton>(otherArg);
    if (!other) return;
    up_style = other->up_style;
    over_style = other->over_style;
    down_style = other->down_style;
    up_toggle_style = other->up_toggle_style;
    over_toggle_style = other->over_toggle_style;
    down_toggle_style = other->down_toggle_style;
    auto mine = getUIText(), theirs = other->getUIText();
    if (!mine || !theirs) return;  // no font to copy from or to
    // A label in a font other than the default is copied whole through FontDef. The default font
    // takes the path below, which passes no font name.
    if (theirs->get_font().find(system::FlxAssets::FONT_DEFAULT) == std::string::npos) {
        if (auto def = FontDef::copyFromFlxText(theirs)) def->applyFlx(mine);
        return;
    }
    auto format = theirs->textField ? theirs->textField->get_defaultTextFormat() : nullptr;
    // A fractional size is cut, so 10.6 becomes 10; without a size the label gets 8, and without a
    // colour opaque white.
    rt::Int size = format && format->size ? static_cast<rt::Int>(std::trunc(*format->size)) : 8;
    rt::Int colour = format && format->color ? static_cast<rt::Int>(*format->color) : static_cast<rt::Int>(0xFFFFFFFFu);
    std::optional<std::string> align;
    if (format && format->align) align = theirs->get_alignment();
    mine->setFormat(std::nullopt, size, colour, align, theirs->borderStyle, theirs->borderColor, true);
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUIButton;

// getUIText has no entry of its own; by name, getLabel returns the same object.
RT_REGISTER(zazovu::ui::FlxUIButton, "zazovu.ui.FlxUIButton", zazovu::ui::FlxUITypedButton) {
    RT_FIELD(c, _noIconGraphicsBkup);
    RT_FIELD(c, up_style);
    RT_FIELD(c, over_style);
    RT_FIELD(c, down_style);
    RT_FIELD(c, up_toggle_style);
    RT_FIELD(c, over_toggle_style);
    RT_FIELD(c, down_toggle_style);
    RT_METHOD(c, getLabel);
    RT_METHOD(c, setLabel);
    RT_METHOD(c, setLabelFormat);
    RT_METHOD(c, addIcon);
    RT_METHOD(c, removeIcon);
    RT_METHOD(c, changeIcon);
}
