// The text sprite's range formats, markup and borders.
#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/Utf8.h"

namespace zazovu::text {

namespace {

// Every occurrence of `marker` removed, found left to right without overlaps.
std::string removeAll(std::string input, const std::string& marker) {
    // An empty marker would be found again and again without moving `from` on, so the loop below
    // would not end.
    if (marker.empty()) return input;
    std::string out;
    size_t from = 0;
    // Pieces are copied from the untouched input, so a marker formed by joining them stays:
    // removing "ab" from "aabb" leaves "ab".
    for (size_t at; (at = input.find(marker, from)) != std::string::npos; from = at + marker.size()) out.append(input, from, at - from);
    out.append(input, from, std::string::npos);
    return out;
}

}  // namespace

// Sorts by start because applyFormats() stops at the first range past the text. The sort is
// stable, so of two ranges with the same start the one added later is also applied later, over the
// first.
rt::Ref<FlxText> FlxText::addFormat(const rt::Ref<FlxTextFormat>& format, rt::Int start, rt::Int end) {
    _formatRanges.push_back(rt::make<FlxTextFormatRange>(format, start, end));
    std::stable_sort(
        _formatRanges.begin(), _formatRanges.end(),
        [](const rt::Ref<FlxTextFormatRange>& a, const rt::Ref<FlxTextFormatRange>& b) { return a->range->start < b->range->start; });
    _regen = true;
    return self<FlxText>();
}

// Without both bounds, the ranges that hold this format go entirely; with both, [start, end) is
// cut out of them.
rt::Ref<FlxText> FlxText::removeFormat(const rt::Ref<FlxTextFormat>& format, std::optional<rt::Int> start, std::optional<rt::Int> end) {
    // Downward, so the right piece of a split (sorted after the range being examined) is never reached.
    for (size_t i = _formatRanges.size(); i-- > 0;) {
        if (i >= _formatRanges.size()) continue;
        // A reference of its own keeps the range reachable when addFormat() below grows and
        // reorders the list.
        auto current = _formatRanges[i];
        if (current->format != format) continue;
        if (!start || !end) {
            _formatRanges.erase(_formatRanges.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        rt::Int s = current->range->start, e = current->range->end;
        // Both spans are half-open, so ones that merely touch do not overlap: cutting [5, 8)
        // leaves [2, 5) alone.
        if (*start >= e || *end <= s) continue;
        // A cut inside the range leaves two pieces: [2, 10) without [4, 6) becomes [2, 4), the
        // existing object, and [6, 10), a new one.
        if (s < *start && *end < e) {
            addFormat(current->format, *end, e);
            current->range->end = *start;
        } else if (*start <= s && *end < e) {
            current->range->start = *end;
        } else if (s < *start && e <= *end) {
            current->range->end = *start;
        } else {
            auto at = std::find(_formatRanges.begin(), _formatRanges.end(), current);
            if (at != _formatRanges.end()) _formatRanges.erase(at);
        }
    }
    _regen = true;
    return self<FlxText>();
}

rt::Ref<FlxText> FlxText::clearFormats() {
    _formatRanges.clear();
    updateDefaultFormat();
    _regen = true;
    return self<FlxText>();
}

// Puts the default format on the whole text, then the ranges over it in list order, reusing
// formatAdjusted as scratch space. With useBorderColor the characters take the border colours, so
// a border pass must be followed by a call with false before the main text is drawn.
void FlxText::applyFormats(const rt::Ref<TextFormat>& formatAdjusted, bool useBorderColor) {
    if (!textField || !formatAdjusted) return;
    copyTextFormat(_defaultFormat, formatAdjusted, false);
    // The alpha byte is masked off here; applyBorderTransparency() applies it to the finished
    // border.
    formatAdjusted->color = useBorderColor ? std::optional<rt::Int>(borderColor & 0xFFFFFF) : _defaultFormat->color;
    textField->setTextFormat(formatAdjusted);
    rt::Int length = textField->get_length();
    for (const auto& range : _formatRanges) {
        if (range->range->start > length - 1) break;  // sorted: no later range applies either
        const auto& wrapped = range->format->format;
        copyTextFormat(wrapped, formatAdjusted, false);
        formatAdjusted->color = useBorderColor ? std::optional<rt::Int>(range->format->borderColor & 0xFFFFFF) : wrapped->color;
        // An end past the text is capped (50 becomes 12 for twelve characters), while -1 is
        // smaller than the length and passes through.
        textField->setTextFormat(formatAdjusted, range->range->start, std::min(range->range->end, length));
    }
}

rt::Ref<FlxText> FlxText::applyMarkup(const std::string& inputArg, const std::vector<rt::Ref<FlxTextFormatMarkerPair>>& rules) {
    if (rules.empty()) return self<FlxText>();
    clearFormats();

    std::string input = inputArg;
    // Parallel lists, one entry per block. They stay aligned because a rule is scanned to the end,
    // closing its last block, before the next rule starts.
    std::vector<rt::Int> starts, ends;
    std::vector<rt::Ref<FlxTextFormatMarkerPair>> blockRules;
    // Positions are counted in code points, not UTF-8 bytes, so a character of several bytes
    // before a marker counts as one.
    const std::vector<char32_t> points = rt::utf8::codePoints(input);
    for (const auto& rule : rules) {
        if (!rule || rule->marker.empty() || !rule->format) continue;
        if (input.find(rule->marker) == std::string::npos) continue;
        const std::vector<char32_t> marker = rt::utf8::codePoints(rule->marker);
        bool open = false;
        for (size_t p = 0; p < points.size(); ++p) {
            if (p + marker.size() > points.size() ||
                !std::equal(marker.begin(), marker.end(), points.begin() + static_cast<std::ptrdiff_t>(p)))
                continue;
            if (open) {
                ends.push_back(static_cast<rt::Int>(p));
                open = false;
            } else {
                starts.push_back(static_cast<rt::Int>(p));
                blockRules.push_back(rule);
                open = true;
            }
        }
        if (open) ends.push_back(-1);  // the block has no closing marker
    }

    // Markers go even for rules that give no format.
    for (const auto& rule : rules)
        if (rule && !rule->marker.empty()) input = removeAll(std::move(input), rule->marker);

    // Moves positions beyond a removed marker back by its length. A position equal to d stays, as
    // the first character after the marker slides into that place; an end of -1 stays too.
    auto shiftPast = [&](rt::Int d, rt::Int length) {
        for (size_t j = 0; j < starts.size(); ++j) {
            if (starts[j] > d) starts[j] -= length;
            if (ends[j] > d) ends[j] -= length;
        }
    };
    // For "a*bc*d" the block is first 1 to 4. Removing the marker at 1 moves the end to 3, and [1,
    // 3) covers "bc" in "abcd".
    for (size_t i = 0; i < starts.size(); ++i) {
        rt::Int length = static_cast<rt::Int>(rt::utf8::length(blockRules[i]->marker));
        shiftPast(starts[i], length);
        if (ends[i] != -1) shiftPast(ends[i], length);
    }

    set_text(input);
    for (size_t i = 0; i < starts.size(); ++i) addFormat(blockRules[i]->format, starts[i], ends[i]);
    return self<FlxText>();
}

// ---- borders -----------------------------------------------------------------------------

FlxTextBorderStyle FlxText::set_borderStyle(FlxTextBorderStyle style) {
    if (style != borderStyle) _regen = true;
    return borderStyle = style;
}

rt::Int FlxText::set_borderColor(rt::Int value) {
    if (borderColor != value && borderStyle != FlxTextBorderStyle::NONE) _regen = true;
    // The cast makes the shift unsigned, so the top byte comes out as 0 to 255: 0x80FF0000 gives
    // 128 and needs the separate border bitmap, 0xFFFF0000 gives 255 and does not.
    _hasBorderAlpha = (static_cast<uint32_t>(value) >> 24) < 255;
    return borderColor = value;
}

rt::Float FlxText::set_borderSize(rt::Float value) {
    if (value != borderSize && borderStyle != FlxTextBorderStyle::NONE) _regen = true;
    return borderSize = value;
}

rt::Float FlxText::set_borderQuality(rt::Float value) {
    value = std::clamp(value, 0.0, 1.0);
    if (value != borderQuality && borderStyle != FlxTextBorderStyle::NONE) _regen = true;
    return borderQuality = value;
}

rt::Ref<FlxText> FlxText::setBorderStyle(FlxTextBorderStyle style, rt::Int color_, rt::Float size, rt::Float quality) {
    // The style goes first because the other setters test it before they mark the text for
    // redrawing.
    set_borderStyle(style);
    set_borderColor(color_);
    set_borderSize(size);
    set_borderQuality(quality);
    return self<FlxText>();
}

// Offsets add up in _matrix, so x and y count from the previous copy. A translucent border is
// collected in _borderPixels at full strength, since copies faded one by one would show where they
// overlap.
void FlxText::copyTextWithOffset(rt::Float x, rt::Float y) {
    if (!_matrix) return;  // destroyed: no matrix to move and no field to draw
    auto target = _hasBorderAlpha ? _borderPixels : (graphic ? graphic->bitmap : nullptr);
    _matrix->translate(x, y);
    drawTextFieldTo(target);
}

void FlxText::applyBorderStyle() {
    // Size 4 at quality 0.5 gives 2 steps of 2 pixels, and quality 0 one step of the full size, so
    // fewer copies still reach the border's full width.
    rt::Int iterations = static_cast<rt::Int>(std::trunc(borderSize * borderQuality));
    if (iterations <= 0) iterations = 1;
    double delta = borderSize / iterations;

    switch (borderStyle) {
        case FlxTextBorderStyle::NONE:
            return;
        case FlxTextBorderStyle::SHADOW:
            applyFormats(_formatAdjusted, true);
            for (rt::Int k = 0; k < iterations; ++k) copyTextWithOffset(delta, delta);
            // The main text is drawn at this matrix, shadowOffset × borderSize away from the shadow.
            _matrix->translate(-shadowOffset->x * borderSize, -shadowOffset->y * borderSize);
            return;
        case FlxTextBorderStyle::OUTLINE:
            applyFormats(_formatAdjusted, true);
            for (rt::Int k = 1; k <= iterations; ++k) {
                double itd = k * delta;
                // The eight neighbours at distance itd, top-left clockwise to middle-left.
                copyTextWithOffset(-itd, -itd);
                copyTextWithOffset(itd, 0);
                copyTextWithOffset(itd, 0);
                copyTextWithOffset(0, itd);
                copyTextWithOffset(0, itd);
                copyTextWithOffset(-itd, 0);
                copyTextWithOffset(-itd, 0);
                copyTextWithOffset(0, -itd);
                // The last copy sits at (-itd, 0); this returns the matrix to its starting point
                // for the next ring and the main text.
                _matrix->translate(itd, 0);
            }
            return;
        case FlxTextBorderStyle::OUTLINE_FAST:
            applyFormats(_formatAdjusted, true);
            for (rt::Int k = 1; k <= iterations; ++k) {
                double itd = k * delta;
                copyTextWithOffset(-itd, -itd);
                copyTextWithOffset(2 * itd, 0);
                copyTextWithOffset(0, 2 * itd);
                copyTextWithOffset(-2 * itd, 0);
                // Goes from the bottom-left copy at (-itd, itd) back to the starting point.
                _matrix->translate(itd, -itd);
            }
            return;
    }
}

// Fades the collected border once as a whole and draws it onto the graphic, so it has to run after
// applyBorderStyle() has filled _borderPixels. A border colour of 0x80000000 gives a multiplier of
// 128 / 255, about 0.5.
void FlxText::applyBorderTransparency() {
    if (!_hasBorderAlpha || !_borderPixels || !graphic) return;
    if (!_borderColorTransform) _borderColorTransform = rt::make<ColorTransform>();
    _borderColorTransform->alphaMultiplier = static_cast<double>(static_cast<uint32_t>(borderColor) >> 24) / 255.0;
    _borderPixels->colorTransform(_borderPixels->get_rect(), _borderColorTransform);
    graphic->bitmap->draw(_borderPixels);
}

}  // namespace zazovu::text
