/*
 * Builds, copies and merges formats whose fields may each be unset, and registers them with the
 * runtime. Everything rests on merge(), which copies only what the other format sets: clone() is a
 * merge into an empty format, and TextField merges into its default format with it.
 */
#include "platform/text/TextFormat.h"

namespace platform::text {

// Letter spacing, block indent, bullet, kerning and tab stops are not parameters and stay unset
// until assigned. The factory below passes its arguments by position, so a change of order here
// must be made there too.
void TextFormat::construct(std::optional<std::string> font_, std::optional<double> size_, std::optional<rt::Int> color_,
                           std::optional<bool> bold_, std::optional<bool> italic_, std::optional<bool> underline_,
                           std::optional<std::string> url_, std::optional<std::string> target_, std::optional<TextFormatAlign> align_,
                           std::optional<double> leftMargin_, std::optional<double> rightMargin_, std::optional<double> indent_,
                           std::optional<double> leading_) {
    font = std::move(font_);
    size = size_;
    color = color_;
    bold = bold_;
    italic = italic_;
    underline = underline_;
    url = std::move(url_);
    target = std::move(target_);
    align = align_;
    leftMargin = leftMargin_;
    rightMargin = rightMargin_;
    indent = indent_;
    leading = leading_;
}

// Fields unset here stay unset in the copy, since the new format starts with none set.
rt::Ref<TextFormat> TextFormat::clone() const {
    auto copy = rt::make<TextFormat>();
    copy->merge(*this);
    return copy;
}

// The tests ask whether a field is set, not whether it is true or non-zero: merging bold = false
// into a bold format turns bold off, while an unset bold leaves it on.
void TextFormat::merge(const TextFormat& o) {
    if (o.font) font = o.font;
    if (o.size) size = o.size;
    if (o.color) color = o.color;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.underline) underline = o.underline;
    if (o.url) url = o.url;
    if (o.target) target = o.target;
    if (o.align) align = o.align;
    if (o.leftMargin) leftMargin = o.leftMargin;
    if (o.rightMargin) rightMargin = o.rightMargin;
    if (o.indent) indent = o.indent;
    if (o.leading) leading = o.leading;
    if (o.letterSpacing) letterSpacing = o.letterSpacing;
    if (o.blockIndent) blockIndent = o.blockIndent;
    if (o.bullet) bullet = o.bullet;
    if (o.kerning) kerning = o.kerning;
    // The list is copied, not shared, so changing the tab stops of a clone leaves the original's
    // alone.
    if (o.tabStops) tabStops = std::make_shared<std::vector<rt::Int>>(*o.tabStops);
}

}  // namespace platform::text

using platform::text::TextFormat;
RT_REGISTER(platform::text::TextFormat, "platform.text.TextFormat", rt::Object) {
    RT_FIELD(c, font);
    RT_FIELD(c, size);
    RT_FIELD(c, color);
    RT_FIELD(c, bold);
    RT_FIELD(c, italic);
    RT_FIELD(c, underline);
    RT_FIELD(c, url);
    RT_FIELD(c, target);
    RT_FIELD(c, align);
    RT_FIELD(c, leftMargin);
    RT_FIELD(c, rightMargin);
    RT_FIELD(c, indent);
    RT_FIELD(c, leading);
    RT_FIELD(c, letterSpacing);
    RT_FIELD(c, blockIndent);
    RT_FIELD(c, bullet);
    RT_FIELD(c, kerning);
    RT_FIELD(c, tabStops);
    RT_METHOD(c, clone);
    c.factory([](const std::vector<rt::Dynamic>& v) -> rt::Ref<rt::Object> {
        // Lets a caller pass fewer than 13 arguments: with three given, font, size and color come
        // from them and the other ten from an empty Dynamic, without reading past the list.
        auto arg = [&](size_t i) { return i < v.size() ? v[i] : rt::Dynamic(); };
        return rt::make<TextFormat>(rt::fromDynamic<std::optional<std::string>>(arg(0)), rt::fromDynamic<std::optional<double>>(arg(1)),
                                    rt::fromDynamic<std::optional<rt::Int>>(arg(2)), rt::fromDynamic<std::optional<bool>>(arg(3)),
                                    rt::fromDynamic<std::optional<bool>>(arg(4)), rt::fromDynamic<std::optional<bool>>(arg(5)),
                                    rt::fromDynamic<std::optional<std::string>>(arg(6)),
                                    rt::fromDynamic<std::optional<std::string>>(arg(7)),
                                    rt::fromDynamic<std::optional<platform::text::TextFormatAlign>>(arg(8)),
                                    rt::fromDynamic<std::optional<double>>(arg(9)), rt::fromDynamic<std::optional<double>>(arg(10)),
                                    rt::fromDynamic<std::optional<double>>(arg(11)), rt::fromDynamic<std::optional<double>>(arg(12)));
    });
}
