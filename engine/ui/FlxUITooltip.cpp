#include "engine/ui/FlxUITooltip.h"

#include "engine/FlxObject.h"

namespace zazovu::ui {

using platform::text::TextFormat;

void FlxUITooltip::construct(rt::Int width, rt::Int height, const rt::Ref<Anchor>& newAnchor, const rt::Ref<TooltipStyle>& newStyle) {
    FlxUIGroup::construct(0, 0);
    _panelWidth = width;
    _panelHeight = height;
    set_anchor(newAnchor ? newAnchor : rt::make<Anchor>(0, 0, Anchor::LEFT, Anchor::TOP, Anchor::RIGHT, Anchor::TOP));
    set_style(newStyle);
    set_visible(false);
}

rt::Ref<Anchor> FlxUITooltip::set_anchor(const rt::Ref<Anchor>& value) { return anchor = value; }

rt::Ref<TooltipStyle> FlxUITooltip::set_style(const rt::Ref<TooltipStyle>& value) { return style = styleFix(value, nullptr); }

void FlxUITooltip::show(const rt::Ref<FlxObject>& obj, const std::string& title, const std::string& body, bool, bool, bool showArrow) {
    _title = title;
    _body = body;
    _showArrow = showArrow;
    set_visible(true);
    if (anchor && obj) anchor->anchorThing(self<FlxObject>(), obj);
}

void FlxUITooltip::hide() { set_visible(false); }

namespace {
template <class T>
void fillIfNull(std::optional<T>& target, const std::optional<T>& source) {
    if (!target) target = source;
}
template <class T>
void fillIfNullOrNegative(std::optional<T>& target, const std::optional<T>& source) {
    if (!target || *target < 0) target = source;
}
template <class T>
void hardDefault(std::optional<T>& target, T value) {
    if (!target || *target < 0) target = value;
}
rt::Ref<FontDef> defaultFontDef() { return rt::make<FontDef>(std::nullopt, ".ttf", "", rt::make<TextFormat>(std::nullopt, 8.0, 0xFF000000)); }
}  // namespace

rt::Ref<TooltipStyle> FlxUITooltip::styleFix(rt::Ref<TooltipStyle> style, const rt::Ref<TooltipStyle>& d) {
    if (!style) {
        style = rt::make<TooltipStyle>();
        style->titleWidth = style->bodyWidth = style->borderSize = -1;
        style->leftPadding = style->rightPadding = style->topPadding = style->bottomPadding = -1;
    }
    auto& s = *style;
    if (d) {
        if (!s.titleFormat) s.titleFormat = d->titleFormat;
        if (!s.bodyFormat) s.bodyFormat = d->bodyFormat;
        if (!s.titleBorder) s.titleBorder = d->titleBorder;
        if (!s.bodyBorder) s.bodyBorder = d->bodyBorder;
        if (!s.titleOffset) s.titleOffset = d->titleOffset;
        if (!s.bodyOffset) s.bodyOffset = d->bodyOffset;
        fillIfNull(s.background, d->background);
        fillIfNull(s.borderColor, d->borderColor);
        fillIfNull(s.arrow, d->arrow);
        fillIfNullOrNegative(s.borderSize, d->borderSize);
        fillIfNullOrNegative(s.titleWidth, d->titleWidth);
        fillIfNullOrNegative(s.bodyWidth, d->bodyWidth);
        fillIfNull(s.autoSizeHorizontal, d->autoSizeHorizontal);
        fillIfNull(s.autoSizeVertical, d->autoSizeVertical);
        fillIfNullOrNegative(s.leftPadding, d->leftPadding);
        fillIfNullOrNegative(s.rightPadding, d->rightPadding);
        fillIfNullOrNegative(s.topPadding, d->topPadding);
        fillIfNullOrNegative(s.bottomPadding, d->bottomPadding);
        for (auto [own, other] : {std::pair{s.titleFormat, d->titleFormat}, std::pair{s.bodyFormat, d->bodyFormat}}) {
            if (own && other) fillFontDefNulls(own, other);
            if (own && other && own->format && other->format) fillFormatNulls(own->format, other->format);
        }
    }
    if (!s.titleFormat) s.titleFormat = defaultFontDef();
    if (!s.bodyFormat) s.bodyFormat = defaultFontDef();
    if (!s.titleBorder) s.titleBorder = rt::make<BorderDef>(text::FlxTextBorderStyle::NONE, 0, 0, 1);
    if (!s.bodyBorder) s.bodyBorder = rt::make<BorderDef>(text::FlxTextBorderStyle::NONE, 0, 0, 1);
    if (!s.titleOffset) s.titleOffset = rt::make<math::FlxPoint>(0, 0);
    if (!s.bodyOffset) s.bodyOffset = rt::make<math::FlxPoint>(0, 0);
    if (!s.background) s.background = DEFAULT_BACKGROUND;
    if (!s.borderColor) s.borderColor = static_cast<rt::Int>(0xFF000000u);
    if (!s.arrow) s.arrow = DEFAULT_ARROW;
    hardDefault<rt::Int>(s.borderSize, 1);
    hardDefault<rt::Int>(s.titleWidth, 100);
    hardDefault<rt::Int>(s.bodyWidth, 100);
    if (!s.autoSizeHorizontal) s.autoSizeHorizontal = true;
    if (!s.autoSizeVertical) s.autoSizeVertical = true;
    hardDefault<rt::Int>(s.leftPadding, 0);
    hardDefault<rt::Int>(s.rightPadding, 0);
    hardDefault<rt::Int>(s.topPadding, 0);
    hardDefault<rt::Int>(s.bottomPadding, 0);
    return style;
}

rt::Ref<TooltipStyle> FlxUITooltip::cloneStyle(const rt::Ref<TooltipStyle>& style) {
    auto copy = rt::make<TooltipStyle>();
    if (!style) return copy;
    auto clonePoint = [](const rt::Ref<math::FlxPoint>& p) { return p ? rt::make<math::FlxPoint>(p->x, p->y) : nullptr; };
    copy->titleFormat = style->titleFormat ? style->titleFormat->clone() : nullptr;
    copy->bodyFormat = style->bodyFormat ? style->bodyFormat->clone() : nullptr;
    copy->titleWidth = style->titleWidth;
    copy->bodyWidth = style->bodyWidth;
    copy->titleBorder = style->titleBorder ? style->titleBorder->clone() : nullptr;
    copy->bodyBorder = style->bodyBorder ? style->bodyBorder->clone() : nullptr;
    copy->titleOffset = clonePoint(style->titleOffset);
    copy->bodyOffset = clonePoint(style->bodyOffset);
    copy->background = style->background;
    copy->borderSize = style->borderSize;
    copy->borderColor = style->borderColor;
    copy->arrow = style->arrow;
    copy->autoSizeVertical = style->autoSizeVertical;
    copy->autoSizeHorizontal = style->autoSizeHorizontal;
    copy->leftPadding = style->leftPadding;
    copy->rightPadding = style->rightPadding;
    copy->topPadding = style->topPadding;
    copy->bottomPadding = style->bottomPadding;
    return copy;
}

// The platform's text format carries fourteen of the framework's properties; those it lacks
// (block indent, bullet, kerning, tab stops) have nothing to fill.
void FlxUITooltip::fillFormatNulls(const rt::Ref<TextFormat>& t, const rt::Ref<TextFormat>& s) {
    if (!t || !s) return;
    fillIfNull(t->align, s->align);
    fillIfNull(t->bold, s->bold);
    fillIfNull(t->color, s->color);
    fillIfNull(t->font, s->font);
    fillIfNull(t->indent, s->indent);
    fillIfNull(t->italic, s->italic);
    fillIfNull(t->leading, s->leading);
    fillIfNull(t->leftMargin, s->leftMargin);
    fillIfNull(t->letterSpacing, s->letterSpacing);
    fillIfNull(t->rightMargin, s->rightMargin);
    fillIfNull(t->size, s->size);
    fillIfNull(t->target, s->target);
    fillIfNull(t->underline, s->underline);
    fillIfNull(t->url, s->url);
}

void FlxUITooltip::fillFontDefNulls(const rt::Ref<FontDef>& target, const rt::Ref<FontDef>& source) {
    if (target->get_size() == 0) target->set_size(source->get_size());
    if (!target->name || target->name->empty()) target->name = source->name;
    if (target->file.empty()) target->file = source->file;
    if (target->extension.empty()) target->extension = source->extension;
    if (!target->border) target->border = source->border ? source->border->clone() : nullptr;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUITooltip;

RT_REGISTER(zazovu::ui::TooltipStyle, "zazovu.ui.TooltipStyle", rt::Object) {
    RT_FIELD(c, titleFormat);
    RT_FIELD(c, bodyFormat);
    RT_FIELD(c, titleWidth);
    RT_FIELD(c, bodyWidth);
    RT_FIELD(c, titleBorder);
    RT_FIELD(c, bodyBorder);
    RT_FIELD(c, titleOffset);
    RT_FIELD(c, bodyOffset);
    RT_FIELD(c, background);
    RT_FIELD(c, borderSize);
    RT_FIELD(c, borderColor);
    RT_FIELD(c, arrow);
    RT_FIELD(c, autoSizeVertical);
    RT_FIELD(c, autoSizeHorizontal);
    RT_FIELD(c, leftPadding);
    RT_FIELD(c, rightPadding);
    RT_FIELD(c, topPadding);
    RT_FIELD(c, bottomPadding);
}

RT_REGISTER(zazovu::ui::TooltipData, "zazovu.ui.TooltipData", rt::Object) {
    RT_FIELD(c, title);
    RT_FIELD(c, body);
    RT_FIELD(c, anchor);
    RT_FIELD(c, style);
    RT_FIELD(c, init);
    RT_FIELD(c, delay);
    RT_FIELD(c, moving);
}

RT_REGISTER(zazovu::ui::FlxUITooltip, "zazovu.ui.FlxUITooltip", zazovu::ui::FlxUIGroup) {
    RT_STATIC(c, DEFAULT_ARROW);
    RT_STATIC(c, DEFAULT_BACKGROUND);
    c.property("anchor", &FlxUITooltip::anchor, nullptr, &FlxUITooltip::set_anchor);
    c.property("style", &FlxUITooltip::style, nullptr, &FlxUITooltip::set_style);
    RT_METHOD(c, show);
    RT_METHOD(c, hide);
    RT_STATIC_METHOD(c, styleFix);
    RT_STATIC_METHOD(c, cloneStyle);
    RT_STATIC_METHOD(c, fillFormatNulls);
    RT_STATIC_METHOD(c, fillFontDefNulls);
}
