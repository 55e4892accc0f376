/*
 * Builds and places a tooltip panel: a bordered background, an arrow with an outline, a title and
 * a body. refresh() creates the parts on its first call and reuses them later; show() measures the
 * texts, sizes the background, sets the arrow against it and anchors the whole panel to a target.
 * The panel's anchor decides which way the arrow points, and the outline is drawn for that
 * direction, so the anchor is worked out before the outline. Backgrounds and outlines live in the
 * shared bitmap cache under keys made from the style.
 */
#include "engine/ui/FlxUITooltip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxUIText.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"

namespace zazovu::ui {

using platform::display::BitmapData;
using platform::geom::Rectangle;
using platform::text::TextFormat;

namespace {
// Drops the fraction toward zero, so 2.7 gives 2 and -2.7 gives -2.
rt::Int whole(rt::Float value) { return static_cast<rt::Int>(std::trunc(value)); }

// Eight upper-case hex digits. The cast to unsigned makes a negative colour print as its bit
// pattern: -1 becomes FFFFFFFF.
std::string hex8(rt::Int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", static_cast<uint32_t>(value));
    return buffer;
}

bool is(const std::optional<std::string>& value, const std::string& name) { return value && *value == name; }

// The right or bottom edge of a text, 0 while it shows nothing.
rt::Float rightEdge(const rt::Ref<FlxUIText>& t) { return t->text.empty() ? 0 : t->x + t->get_width(); }
rt::Float bottomEdge(const rt::Ref<FlxUIText>& t) { return t->text.empty() ? 0 : t->y + t->get_height(); }
}  // namespace

void FlxUITooltip::construct(rt::Int width, rt::Int height, const rt::Ref<Anchor>& newAnchor, const rt::Ref<TooltipStyle>& newStyle) {
    FlxUIGroup::construct(0, 0);
    auto placement = newAnchor ? newAnchor : rt::make<Anchor>(0, 0, Anchor::LEFT, Anchor::TOP, Anchor::RIGHT, Anchor::TOP);
    // refresh() reads the style's formats, borders and colours without checking the style itself
    // for null, so a missing style is replaced by a complete one first.
    auto completed = styleFix(newStyle, nullptr);
    refresh(width, height, "", "", placement, completed);
    setScrollFactor(0, 0);
}

void FlxUITooltip::refresh(rt::Int width, rt::Int height, const std::string& newTitle, const std::string& newBody,
                           const rt::Ref<Anchor>& newAnchor, const rt::Ref<TooltipStyle>& newStyle) {
    // Remembers which parts are missing before any are created. Each flag later guards the add()
    // of its part, so a second refresh() updates the same sprites and does not add them to the
    // group twice.
    bool madeBkg = !_bkg, madeArrow = !_arrow, madeTitle = !_titleText, madeBody = !_bodyText;
    _baseWidth = width;
    _baseHeight = height;
    if (madeBkg) _bkg = rt::make<FlxSprite>(0, 0);
    if (madeArrow) _arrow = rt::make<FlxSprite>(0, 0);
    auto makeText = [&](const rt::Ref<FontDef>& format, const rt::Ref<BorderDef>& border) {
        auto t = rt::make<FlxUIText>(0, 0, width);
        if (format) format->apply(nullptr, t);
        if (border) border->apply(t);
        return t;
    };
    if (madeTitle) _titleText = makeText(newStyle->titleFormat, newStyle->titleBorder);
    if (madeBody) _bodyText = makeText(newStyle->bodyFormat, newStyle->bodyBorder);
    _titleText->set_text(newTitle);
    _bodyText->set_text(newBody);

    _arrow->set_color(newStyle->background.value_or(DEFAULT_BACKGROUND));
    // Written into the caller's style object, not into a copy.
    if (!newStyle->arrow) newStyle->arrow = DEFAULT_ARROW;
    auto arrowGraphic = FlxG::bitmap->add(rt::Dynamic(*newStyle->arrow));
    // A picture that cannot be loaded falls back to the default arrow. If that one is missing too,
    // the arrow keeps whatever graphic it had.
    if (!arrowGraphic && *newStyle->arrow != DEFAULT_ARROW) arrowGraphic = FlxG::bitmap->add(rt::Dynamic(DEFAULT_ARROW));
    if (arrowGraphic) {
        // The picture is a horizontal strip of square frames whose side is its height: a 40 by 10
        // strip gives four frames of 10 by 10.
        rt::Int side = arrowGraphic->height;
        _arrow->loadGraphic(rt::Dynamic(arrowGraphic), true, side, side);
    }
    if (madeArrow && _arrow->animation) {
        // One still frame per direction, in the strip's order. getArrowAnchor() plays them by
        // these names, and makeArrowBkg() uses the current name in its cache key.
        _arrow->animation->add("right", {0}, 0, false);
        _arrow->animation->add("down", {1}, 0, false);
        _arrow->animation->add("left", {2}, 0, false);
        _arrow->animation->add("up", {3}, 0, false);
    }

    refreshBkg(width, height, newStyle);
    // Must be stored before the calls below: getArrowAnchor() takes the border size from the
    // member, and makeArrowBkg() takes its colours from it.
    style = newStyle;
    if (madeArrow && newStyle->borderSize && *newStyle->borderSize > 0) {
        _arrowBkg = rt::make<FlxSprite>();
        // Added ahead of the background and the arrow, so the outline is drawn behind both of
        // them.
        add(_arrowBkg);
    }
    anchor = newAnchor;
    // Picks the arrow's direction as a side effect, which is why the outline is made only after
    // it.
    _anchorArrow = getArrowAnchor(newAnchor, _anchorArrow);
    if (_arrowBkg) makeArrowBkg(_arrowBkg);

    // The order of adding is the drawing order: background, arrow, then the two texts on top.
    if (madeBkg) add(_bkg);
    if (madeArrow) add(_arrow);
    if (madeTitle) add(_titleText);
    if (madeBody) add(_bodyText);
}

// Names a background by what is drawn into it, for example "100,50,0xFF808080,1,0xFF000000" for a
// grey panel of 100 by 50 with a black border of 1. Anything new that changes the drawing in
// refreshBkg() has to enter this key as well, or a cached bitmap with the old look is returned.
std::string FlxUITooltip::getStyleKey(rt::Int width, rt::Int height, const rt::Ref<TooltipStyle>& s) {
    return std::to_string(width) + "," + std::to_string(height) + ",0x" + hex8(s->background.value_or(0)) + "," +
           std::to_string(s->borderSize.value_or(0)) + ",0x" + hex8(s->borderColor.value_or(0));
}

// Draws the background only when the cache has none under its key, so tooltips of the same size
// and colours share one bitmap. Painting on that bitmap elsewhere would show in every one of them.
void FlxUITooltip::refreshBkg(rt::Int width, rt::Int height, const rt::Ref<TooltipStyle>& s) {
    std::string key = getStyleKey(width, height, s);
    auto graphic = FlxG::bitmap->get(key);
    if (!graphic) {
        rt::Int border = s->borderSize.value_or(0);
        uint32_t background = static_cast<uint32_t>(s->background.value_or(DEFAULT_BACKGROUND));
        rt::Ref<BitmapData> bitmap;
        if (border > 0) {
            // The whole bitmap starts in the border colour and the inside is painted over it: at
            // 100 by 50 with a border of 2, the inner rectangle is 96 by 46 at (2, 2).
            bitmap = rt::make<BitmapData>(width, height, false, static_cast<uint32_t>(s->borderColor.value_or(0)));
            bitmap->fillRect(rt::make<Rectangle>(border, border, width - 2 * border, height - 2 * border), background);
        } else {
            bitmap = rt::make<BitmapData>(width, height, false, background);
        }
        graphic = FlxG::bitmap->add(rt::Dynamic(bitmap), true, key);
    }
    _bkg->loadGraphic(rt::Dynamic(graphic));
}

// Creates the sprite when given none, otherwise reloads the one passed in, and returns it. The
// outline depends on the arrow frame now showing, so this has to run again after each change of
// direction.
rt::Ref<FlxSprite> FlxUITooltip::makeArrowBkg(rt::Ref<FlxSprite> sprite) {
    if (!sprite) sprite = rt::make<FlxSprite>();
    std::optional<std::string> direction = _arrow && _arrow->animation ? _arrow->animation->get_name() : std::nullopt;
    std::string key = "arrowBkg:" + std::to_string(style->background.value_or(0)) + "," + std::to_string(style->borderSize.value_or(0)) +
                      "," + std::to_string(style->borderColor.value_or(0)) + "," + direction.value_or("null");
    auto graphic = FlxG::bitmap->get(key);
    if (!graphic) {
        rt::Int b = std::max<rt::Int>(0, style->borderSize.value_or(0));
        rt::Float arrowWidth = _arrow ? _arrow->get_width() : 0, arrowHeight = _arrow ? _arrow->get_height() : 0;
        // The arrow stamped b pixels around its own place: the outline is 2b larger than it.
        auto bitmap = rt::make<BitmapData>(whole(arrowWidth + 2 * b), whole(arrowHeight + 2 * b), true, 0u);
        graphic = FlxG::bitmap->add(rt::Dynamic(bitmap), false, key);
        // stamp() draws into the graphic the sprite holds, so the empty cached bitmap is loaded
        // first and the stamps end up in the cache.
        sprite->loadGraphic(rt::Dynamic(graphic));
        // Without an arrow picture (no asset library holds one) the outline stays empty.
        if (_arrow && _arrow->graphic) {
            // The arrow itself is used as the brush: it is tinted with the border colour for the
            // stamps and then gets its own colour back.
            rt::Int saved = _arrow->color;
            _arrow->set_color(style->borderColor.value_or(0));
            // Eight stamps around the centre, which is left out because show() puts the real arrow
            // there. With b = 2 and an arrow of 10 by 10, the bitmap is 14 by 14 and the stamps
            // lie at offsets 0, 2 and 4.
            for (auto [px, py] : {std::pair{0, 0}, {b, 0}, {2 * b, 0}, {0, b}, {2 * b, b}, {0, 2 * b}, {b, 2 * b}, {2 * b, 2 * b}})
                sprite->stamp(_arrow, px, py);
            _arrow->set_color(saved);
        }
    }
    // On a cache hit this is the sprite's only load.
    sprite->loadGraphic(rt::Dynamic(graphic));
    return sprite;
}

// Derives the arrow's anchor from the panel's anchor a and plays the matching arrow frame. The
// second argument is the earlier result, handed on to getFlipped(); it is returned untouched when
// a is null. An axis is "outside" when side and flush are opposite edges, and "inside" when they
// are the same edge.
rt::Ref<Anchor> FlxUITooltip::getArrowAnchor(const rt::Ref<Anchor>& a, rt::Ref<Anchor> arrowAnchor) {
    if (!a) return arrowAnchor;
    rt::Int b = style && style->borderSize ? *style->borderSize : 0;
    const auto &xs = a->x->side, &xf = a->x->flush, &ys = a->y->side, &yf = a->y->flush;
    bool outsideX = (is(xs, Anchor::LEFT) && is(xf, Anchor::RIGHT)) || (is(xs, Anchor::RIGHT) && is(xf, Anchor::LEFT));
    bool outsideY = (is(ys, Anchor::TOP) && is(yf, Anchor::BOTTOM)) || (is(ys, Anchor::BOTTOM) && is(yf, Anchor::TOP));
    bool insideX = (is(xs, Anchor::LEFT) && is(xf, Anchor::LEFT)) || (is(xs, Anchor::RIGHT) && is(xf, Anchor::RIGHT));
    bool insideY = (is(ys, Anchor::TOP) && is(yf, Anchor::TOP)) || (is(ys, Anchor::BOTTOM) && is(yf, Anchor::BOTTOM));
    auto play = [&](const char* name) {
        if (_arrow && _arrow->animation) _arrow->animation->play(std::string(name));
    };
    // An anchor that is outside on both axes puts the panel at a corner, where no single direction
    // fits, so neither the flip nor a new frame is applied.
    if (!(outsideX && outsideY)) {
        if (outsideX) {
            arrowAnchor = a->getFlipped(true, false, arrowAnchor);
            if (is(arrowAnchor->x->flush, Anchor::LEFT)) {
                // Shifts the arrow by the border's thickness toward the side it is flush with: an
                // offset of 0 and a border of 2 give -2 here and +2 in the opposite case. The
                // vertical branch does the same with y.
                arrowAnchor->x->offset -= b;
                play("right");
            } else if (is(arrowAnchor->x->flush, Anchor::RIGHT)) {
                arrowAnchor->x->offset += b;
                play("left");
            }
        }
        if (outsideY) {
            arrowAnchor = a->getFlipped(false, true, arrowAnchor);
            if (is(arrowAnchor->y->flush, Anchor::TOP)) {
                arrowAnchor->y->offset -= b;
                play("down");
            } else if (is(arrowAnchor->y->flush, Anchor::BOTTOM)) {
                arrowAnchor->y->offset += b;
                play("up");
            }
        }
    }
    // On the axis where the panel lines up with its target, the arrow moves in from the edge by
    // the border: with a border of 2, a left or top flush adds 2 and a right or bottom flush
    // subtracts 2.
    if (!(insideX && insideY) && arrowAnchor) {
        if (insideX)
            arrowAnchor->x->offset += is(arrowAnchor->x->flush, Anchor::LEFT) ? b : is(arrowAnchor->x->flush, Anchor::RIGHT) ? -b : 0;
        if (insideY)
            arrowAnchor->y->offset += is(arrowAnchor->y->flush, Anchor::TOP) ? b : is(arrowAnchor->y->flush, Anchor::BOTTOM) ? -b : 0;
    }
    // When no arrow anchor was built or passed in, this is the panel's own anchor object and not a
    // copy, so a change to one is then a change to the other.
    return arrowAnchor ? arrowAnchor : a;
}

// Turns the arrow and renews its outline at once, but moves nothing: positions are worked out in
// the next show().
rt::Ref<Anchor> FlxUITooltip::set_anchor(const rt::Ref<Anchor>& value) {
    anchor = value;
    _anchorArrow = getArrowAnchor(value, _anchorArrow);
    if (_arrowBkg) makeArrowBkg(_arrowBkg);
    return value;
}

// Only keeps the reference; nothing is redrawn and no missing value is filled in. The next show()
// applies the fonts, colours, widths and paddings and needs a style that is not null, while a
// different arrow picture is loaded only by refresh().
rt::Ref<TooltipStyle> FlxUITooltip::set_style(const rt::Ref<TooltipStyle>& value) { return style = value; }

// Lays everything out from the origin and moves the finished panel to its target at the end. The
// steps build on each other: text sizes give the background, the background places the arrow, and
// the arrow may push the rest aside. A new step has to keep to that order.
void FlxUITooltip::show(const rt::Ref<FlxObject>& target, const std::string& newTitle, const std::string& newBody, bool autoSizeVertical,
                        bool autoSizeHorizontal, bool showArrow) {
    auto& s = *style;
    set_visible(true);
    set_active(true);
    // The member positions set below are absolute, so the group must stand at the origin while
    // they are worked out. This also clears what an earlier showing left behind.
    set_x(0);
    set_y(0);
    for (auto& member : {_bkg, _arrow, _arrowBkg})
        if (member) member->setPosition(0, 0);
    // Renewed each time, because the style may have been replaced since the last showing; it also
    // creates the sprite if there is none yet.
    _arrowBkg = makeArrowBkg(_arrowBkg);
    _arrow->set_color(s.background.value_or(DEFAULT_BACKGROUND));
    _arrow->set_visible(showArrow);
    _arrowBkg->set_visible(showArrow);

    for (auto [t, width] : {std::pair{_titleText, s.titleWidth}, std::pair{_bodyText, s.bodyWidth}}) {
        // An unset, zero or negative width leaves the text as wide as it already is.
        if (!width || *width <= 0) continue;
        if (t->textField) t->textField->set_width(*width);
        t->set_width(*width);
    }
    // The style is applied again before the new strings are set, so that the measurements below
    // are those of the current fonts and borders.
    if (s.titleFormat) s.titleFormat->apply(nullptr, _titleText);
    if (s.bodyFormat) s.bodyFormat->apply(nullptr, _bodyText);
    if (s.titleBorder) s.titleBorder->apply(_titleText);
    if (s.bodyBorder) s.bodyBorder->apply(_bodyText);
    _titleText->set_text(newTitle);
    _bodyText->set_text(newBody);
    _titleText->update(0);
    _bodyText->update(0);

    rt::Int titleHeight = whole((_titleText->textField ? _titleText->textField->get_textHeight() : 0) + 4);
    if (s.titleOffset) {
        _titleText->set_x(s.titleOffset->x);
        _titleText->set_y(whole(s.titleOffset->y));
    }
    if (s.bodyOffset) {
        _bodyText->set_x(s.bodyOffset->x);
        // The body starts below the title: with the title at y 0, a text height of 20 and a body
        // offset of 5, titleHeight is 24 and the body lands at 29. The title's height is counted
        // even when the title is empty.
        _bodyText->set_y(whole(_titleText->y + titleHeight + s.bodyOffset->y));
    }

    // Without auto-sizing the background keeps the panel's own size; the paddings are added to
    // it once per showing, not to the padded size of the last one.
    rt::Int w = _baseWidth, h = _baseHeight;
    // Right edges include the text offsets, and an empty text counts as 0, so a leftover width
    // cannot stretch the panel.
    if (autoSizeHorizontal) w = whole(std::max(rightEdge(_titleText), rightEdge(_bodyText)));
    if (autoSizeVertical) {
        h = whole(std::max(bottomEdge(_titleText), bottomEdge(_bodyText)));
        // Never lower than the arrow's outline, so a short text still leaves room for the arrow
        // beside it.
        h = whole(std::max<rt::Float>(h, _arrowBkg->get_height()));
    }
    // Unset paddings become 0 in the style object itself, because they are dereferenced here and
    // again further down.
    for (auto* padding : {&s.leftPadding, &s.rightPadding, &s.topPadding, &s.bottomPadding})
        if (!*padding) *padding = 0;
    // A right edge of 100 with paddings of 5 and 7 gives a background 112 wide.
    w = w + *s.leftPadding + *s.rightPadding;
    h = h + *s.topPadding + *s.bottomPadding;
    refreshBkg(w, h, style);

    // The arrow is aligned to the background, so the background must already have its new size.
    // The offsets are altered for this one call and put back as whole numbers; otherwise each
    // showing would shift the arrow further.
    if (_anchorArrow) {
        rt::Int savedX = whole(_anchorArrow->x->offset), savedY = whole(_anchorArrow->y->offset);
        rt::Float panelX = anchor ? anchor->x->offset : 0, panelY = anchor ? anchor->y->offset : 0;
        _anchorArrow->x->offset = whole(_anchorArrow->x->offset - panelX);
        _anchorArrow->y->offset = whole(_anchorArrow->y->offset + panelY);
        _anchorArrow->anchorThing(_arrow, _bkg);
        _anchorArrow->x->offset = savedX;
        _anchorArrow->y->offset = savedY;
    }

    // An arrow reaching past the left edge would lie outside the panel's origin. At x = -12, the
    // background and the texts move right by 12 and the arrow goes to 0. An overhang on the right
    // needs no shift, since the origin stays where it is.
    if (_arrow->x < 0) {
        rt::Int d = whole(std::abs(_arrow->x));
        for (auto& member : {_bkg, std::static_pointer_cast<FlxSprite>(_titleText), std::static_pointer_cast<FlxSprite>(_bodyText)})
            member->set_x(member->x + d);
        _arrow->set_x(0);
    }
    // The same for an arrow above the top edge.
    if (_arrow->y < 0) {
        rt::Int d = whole(std::abs(_arrow->y));
        for (auto& member : {_bkg, std::static_pointer_cast<FlxSprite>(_titleText), std::static_pointer_cast<FlxSprite>(_bodyText)})
            member->set_y(member->y + d);
        _arrow->set_y(0);
    }

    // A title on its own is centred in the height without paddings: h = 60, paddings of 5 and 5
    // and a titleHeight of 24 move it down by (50 - 24) / 2 = 13. The top padding is added just
    // below.
    if (!newTitle.empty() && newBody.empty())
        _titleText->set_y(_titleText->y + whole((h - (*s.topPadding + *s.bottomPadding) - titleHeight) * 0.5));
    // Only the left and top paddings move the texts; the right and bottom ones have already done
    // their part by enlarging the background.
    for (auto& t : {_titleText, _bodyText}) {
        t->set_x(t->x + *s.leftPadding);
        t->set_y(t->y + *s.topPadding);
    }
    // An empty text still belongs to the group, so it is laid over the background at the same
    // width and cannot widen the panel.
    for (auto& t : {_titleText, _bodyText}) {
        if (!t->text.empty()) continue;
        t->setPosition(_bkg->x, _bkg->y);
        t->set_width(_bkg->get_width());
    }

    // Comes after the layout because the alignment depends on the panel's final size. Without an
    // anchor or a target the panel stays at the origin.
    if (anchor && target) anchor->anchorThing(self<FlxObject>(), target);
    set_x(whole(x));
    set_y(whole(y));

    rt::Int b = s.borderSize.value_or(0);
    // The outline is larger than the arrow by the border on every side, so it starts that much
    // earlier: an arrow at (50, 20) with a border of 2 puts it at (48, 18).
    _arrowBkg->setPosition(whole(_arrow->x - b), whole(_arrow->y - b));
    // Moving the group carries its members along, so they are cut to whole pixels once more at
    // their final places.
    for (auto& t : {_titleText, _bodyText}) t->set_x(whole(t->x));
    for (auto& member : {_bkg, _arrowBkg, _arrow}) member->setPosition(whole(member->x), whole(member->y));
}

// Keeps the parts, their graphics and their positions; show() sets both flags again and redoes the
// layout.
void FlxUITooltip::hide() {
    set_visible(false);
    set_active(false);
}

// Measures from the highest top to the lowest bottom of the members that are not texts, so a text
// field taller than the panel does not affect its anchoring. A background from 0 to 50 and an
// arrow from 45 to 61 give 61. A group with no members gives 0.
rt::Float FlxUITooltip::get_height() {
    auto list = get_members();
    if (!list || list->empty()) return 0;
    rt::Float top = std::numeric_limits<rt::Float>::infinity(), bottom = -std::numeric_limits<rt::Float>::infinity();
    for (auto& member : *list) {
        if (!member || dynamic_cast<text::FlxText*>(member.get())) continue;
        top = std::min(top, member->y);
        bottom = std::max(bottom, member->y + member->get_height());
    }
    return bottom - top;
}

namespace {
template <class T>
void fillIfNull(std::optional<T>& target, const std::optional<T>& source) {
    if (!target) target = source;
}
// For sizes, where a negative number means "not set". Zero is a real value and is kept.
template <class T>
void fillIfNullOrNegative(std::optional<T>& target, const std::optional<T>& source) {
    if (!target || *target < 0) target = source;
}
// The last resort after the fills above: replaces a value that is still missing or negative with a
// constant.
template <class T>
void hardDefault(std::optional<T>& target, T value) {
    if (!target || *target < 0) target = value;
}
// Makes a new object on every call, so the title and the body never share one default font.
rt::Ref<FontDef> defaultFontDef() {
    return rt::make<FontDef>(std::nullopt, ".ttf", "", rt::make<TextFormat>(std::nullopt, 8.0, 0xFF000000));
}
}  // namespace

// Completes a style in three ranks: its own values, then those of d, then fixed defaults. A given
// style is changed in place and returned, so pass a cloneStyle() copy if the original must keep
// its gaps. A null d just skips the middle rank.
rt::Ref<TooltipStyle> FlxUITooltip::styleFix(rt::Ref<TooltipStyle> style, const rt::Ref<TooltipStyle>& d) {
    if (!style) {
        style = rt::make<TooltipStyle>();
        // Marks the sizes as unset, so that the values of d or the fixed defaults replace them.
        style->titleWidth = style->bodyWidth = style->borderSize = -1;
        style->leftPadding = style->rightPadding = style->topPadding = style->bottomPadding = -1;
    }
    auto& s = *style;
    if (d) {
        // Formats, borders and offsets taken over from d are the same objects, not copies;
        // changing them later changes d too.
        if (!s.titleFormat) s.titleFormat = d->titleFormat;
        if (!s.bodyFormat) s.bodyFormat = d->bodyFormat;
        if (!s.titleBorder) s.titleBorder = d->titleBorder;
        if (!s.bodyBorder) s.bodyBorder = d->bodyBorder;
        if (!s.titleOffset) s.titleOffset = d->titleOffset;
        if (!s.bodyOffset) s.bodyOffset = d->bodyOffset;
        fillIfNull(s.background, d->background);
        fillIfNull(s.borderColor, d->borderColor);
        fillIfNull(s.arrow, d->arrow);
        // With 3 in d, an own border of -1 becomes 3 and an own border of 0 stays 0. If d holds -1
        // as well, the fixed default below makes it 1.
        fillIfNullOrNegative(s.borderSize, d->borderSize);
        fillIfNullOrNegative(s.titleWidth, d->titleWidth);
        fillIfNullOrNegative(s.bodyWidth, d->bodyWidth);
        fillIfNull(s.autoSizeHorizontal, d->autoSizeHorizontal);
        fillIfNull(s.autoSizeVertical, d->autoSizeVertical);
        fillIfNullOrNegative(s.leftPadding, d->leftPadding);
        fillIfNullOrNegative(s.rightPadding, d->rightPadding);
        fillIfNullOrNegative(s.topPadding, d->topPadding);
        fillIfNullOrNegative(s.bottomPadding, d->bottomPadding);
        // A style with a font of its own may still have gaps inside it, which are filled field by
        // field. Where the font was just taken over from d, both sides are the same object and
        // nothing changes.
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

// Copies nested fonts, borders and offsets as objects of their own, so the copy can be completed
// or edited without touching the source. Unset values stay unset. A null style gives an empty
// style, not null.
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

// Fills only the fields the target leaves unset and never overwrites one. Does nothing when either
// format is null.
void FlxUITooltip::fillFormatNulls(const rt::Ref<TextFormat>& t, const rt::Ref<TextFormat>& s) {
    if (!t || !s) return;
    fillIfNull(t->align, s->align);
    fillIfNull(t->blockIndent, s->blockIndent);
    fillIfNull(t->bold, s->bold);
    fillIfNull(t->bullet, s->bullet);
    fillIfNull(t->color, s->color);
    fillIfNull(t->font, s->font);
    fillIfNull(t->indent, s->indent);
    fillIfNull(t->italic, s->italic);
    fillIfNull(t->kerning, s->kerning);
    fillIfNull(t->leading, s->leading);
    fillIfNull(t->leftMargin, s->leftMargin);
    fillIfNull(t->letterSpacing, s->letterSpacing);
    fillIfNull(t->rightMargin, s->rightMargin);
    fillIfNull(t->size, s->size);
    // A list of its own, as a merge copies one: a change to the source's tab stops later must
    // not show in every format filled from it.
    if (!t->tabStops && s->tabStops) t->tabStops = std::make_shared<std::vector<rt::Int>>(*s->tabStops);
    fillIfNull(t->target, s->target);
    fillIfNull(t->underline, s->underline);
    fillIfNull(t->url, s->url);
}

// Here a gap is a size of 0 or an empty string, not only a missing value. Unlike the format
// version, this one does not check for null, so both arguments must exist. The border is cloned,
// so the two fonts do not share it.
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
    // These four are registered with their setters, so a write to the anchor by name also turns
    // the arrow, which a plain field would not do.
    c.property("style", &FlxUITooltip::style, nullptr, &FlxUITooltip::set_style);
    c.property("anchor", &FlxUITooltip::anchor, nullptr, &FlxUITooltip::set_anchor);
    c.property("title", &FlxUITooltip::title, nullptr, &FlxUITooltip::set_title);
    c.property("body", &FlxUITooltip::body, nullptr, &FlxUITooltip::set_body);
    RT_FIELD(c, _bkg);
    RT_FIELD(c, _titleText);
    RT_FIELD(c, _bodyText);
    RT_FIELD(c, _arrow);
    RT_FIELD(c, _arrowBkg);
    RT_FIELD(c, _anchorArrow);
    RT_FIELD(c, _baseWidth);
    RT_FIELD(c, _baseHeight);
    RT_METHOD(c, show);
    RT_METHOD(c, hide);
    RT_METHOD(c, refresh);
    RT_METHOD(c, refreshBkg);
    RT_STATIC_METHOD(c, getStyleKey);
    RT_METHOD(c, makeArrowBkg);
    RT_METHOD(c, getArrowAnchor);
    RT_STATIC_METHOD(c, styleFix);
    RT_STATIC_METHOD(c, cloneStyle);
    RT_STATIC_METHOD(c, fillFormatNulls);
    RT_STATIC_METHOD(c, fillFontDefNulls);
    RT_METHOD(c, set_anchor);
    RT_METHOD(c, set_body);
    RT_METHOD(c, set_style);
    RT_METHOD(c, set_title);
}
