/*
 * Keeps a text both as UTF-8 and as code points with a resolved format for each, lays it out on
 * demand and paints it into pixels. Setters that affect the layout call changed(), which only
 * marks it stale; the next measuring or drawing call goes through layout(), which rebuilds it and
 * may also resize or move the field for autosize. Code that needs the settled width_ or height_
 * therefore calls layout() first. Drawing into a bitmap and rendering both end in paintInto();
 * render() keeps the result in cache_ until version_ or the pixel size differs.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/display/PixelBlendRows.h"
#include "platform/render/RenderContext.h"
#include "runtime/Utf8.h"

namespace platform::text {

namespace {

// Pixel scratch for painting a field: one pair per thread, shared by all fields, so redrawing a
// changing text takes no new memory once the largest field has been drawn.
std::vector<uint32_t>& layerScratch() {
    thread_local std::vector<uint32_t> pixels;
    return pixels;
}
// Must stay apart from layerScratch: drawIntoBitmap passes the layer to paintInto as its target
// while paintInto fills this one.
std::vector<uint32_t>& boxScratch() {
    thread_local std::vector<uint32_t> pixels;
    return pixels;
}

double snap(double v) {
    double r = std::round(v);
    return std::fabs(v - r) < 1e-9 ? r : v;
}

}  // namespace

void TextField::construct() {
    DisplayObject::construct();
    // Every field that apply() reads gets a value here, and merge() never unsets one, so the
    // default format can always decide a character's whole look.
    defaultFormat_ = rt::make<TextFormat>(std::string(Font::DEFAULT_FAMILY), 12.0, 0, false, false, false, std::string(), std::string(),
                                          TextFormatAlign::LEFT, 0.0, 0.0, 0.0, 0.0);
    // Set on its own because construct() of TextFormat takes no letter spacing.
    defaultFormat_->letterSpacing = 0.0;
}

// Does no layout work itself, so several setters in a row cost one rebuild at the next layout().
// The version tells render() that its cached pixels are old.
void TextField::changed() {
    layoutValid_ = false;
    ++version_;
}

void TextField::apply(const TextFormat& f, ResolvedTextFormat& r) {
    if (f.font) r.font = *f.font;
    if (f.size) r.size = *f.size;
    // Keeps the low 24 bits, so a colour passed with high bits set, such as -65536 (0xFFFF0000),
    // becomes 0xFF0000. Painting adds its own alpha and getTextFormat compares these values
    // directly.
    if (f.color) r.color = static_cast<uint32_t>(*f.color) & 0xFFFFFF;
    if (f.bold) r.bold = *f.bold;
    if (f.italic) r.italic = *f.italic;
    if (f.underline) r.underline = *f.underline;
    if (f.align) r.align = *f.align;
    if (f.leftMargin) r.leftMargin = *f.leftMargin;
    if (f.rightMargin) r.rightMargin = *f.rightMargin;
    if (f.indent) r.indent = *f.indent;
    if (f.leading) r.leading = *f.leading;
    if (f.letterSpacing) r.letterSpacing = *f.letterSpacing;
}

const ResolvedTextFormat& TextField::resolvedDefault() {
    // Assigned over the last one, so the font name's storage is kept from text to text.
    static const ResolvedTextFormat blank;
    // Starts from blank so that nothing of the previous result can remain in a field.
    resolvedDefault_ = blank;
    apply(*defaultFormat_, resolvedDefault_);
    return resolvedDefault_;
}

const std::string& TextField::set_text(const std::string& value) {
    const ResolvedTextFormat& base = resolvedDefault();
    if (value == text_ && formats_.size() >= chars_.size()) {
        // The same text is given the default format again, as a new text would be.
        const auto used = formats_.begin() + static_cast<std::ptrdiff_t>(chars_.size());
        // Only the entries in use are compared; the spare ones past the text may hold older
        // formats. When all match, the layout and the cached image stay valid.
        bool same = std::all_of(formats_.begin(), used, [&](const ResolvedTextFormat& f) { return f == base; });
        if (same) return text_;
    }
    text_ = value;
    // Decoded and formatted into the buffers the last text left, so a changing text (a score,
    // a clock) reuses their storage.
    chars_.clear();
    for (size_t at = 0; at < value.size();) chars_.push_back(rt::utf8::decode(value, at));
    formatFrom(0, base);
    changed();
    return text_;
}

void TextField::formatFrom(size_t first, const ResolvedTextFormat& base) {
    // The list only grows: entries past the text are kept (and never read) so that their font
    // names keep their storage for a longer text later. It grows by more than asked, so a
    // text that keeps getting longer (a score line) grows it a few times at most.
    constexpr size_t leastRoom = 128;
    // With 128 entries, a text of 129 characters grows the list to 256; a first text of 5
    // characters makes 128.
    if (formats_.size() < chars_.size()) formats_.resize(std::max({chars_.size(), 2 * formats_.size(), leastRoom}), base);
    // Needed even when the list did not grow, since entries reused from a longer earlier text
    // still carry its formats. Entries before `first` are left alone.
    for (size_t i = first; i < chars_.size(); ++i) formats_[i] = base;
}

void TextField::appendText(const std::string& value) {
    text_ += value;
    // The old character count: characters from here on get the default format, while those before
    // keep what setTextFormat gave them.
    const size_t first = chars_.size();
    // Decoded straight into the characters: a field filled a character at a time (an input
    // field measuring each one) makes no list of its own for each.
    for (size_t at = 0; at < value.size();) chars_.push_back(rt::utf8::decode(value, at));
    formatFrom(first, resolvedDefault());
    changed();
}

rt::Ref<TextFormat> TextField::get_defaultTextFormat() const { return defaultFormat_->clone(); }

// Null leaves the default as it is. Characters already in the field keep their formats until
// set_text is called, even with the same text, or a format is applied to them.
rt::Ref<TextFormat> TextField::set_defaultTextFormat(const rt::Ref<TextFormat>& format) {
    if (format) defaultFormat_->merge(*format);
    return format;
}

void TextField::setTextFormat(const rt::Ref<TextFormat>& format, rt::Int beginIndex, rt::Int endIndex) {
    if (!format) return;
    rt::Int length = static_cast<rt::Int>(chars_.size());
    rt::Int begin = beginIndex, end = endIndex;
    // For a text of 12 characters, (0, 0) gives 0 to 12, (3, 0) gives 3 to 4, (5, -1) gives 5 to
    // 12 and (3, 99) is cut to 3 to 12.
    if (begin == 0 && end == 0) {
        end = length;
    } else {
        if (begin < 0) begin = 0;
        if (end < 0)
            end = length;
        else if (end == 0)
            end = begin + 1;  // only a begin index: that one character
    }
    begin = std::clamp(begin, 0, length);
    end = std::clamp(end, 0, length);
    if (begin >= end) return;
    for (rt::Int i = begin; i < end; ++i) apply(*format, formats_[i]);
    changed();
}

rt::Ref<TextFormat> TextField::getTextFormat(rt::Int beginIndex, rt::Int endIndex) {
    rt::Int length = static_cast<rt::Int>(chars_.size());
    // Here (0, 0) is an empty range, not the whole text as in setTextFormat. An empty range or an
    // empty text yields a copy of the default format.
    rt::Int begin = std::clamp(beginIndex, 0, length), end = std::clamp(endIndex, 0, length);
    if (begin >= end) return get_defaultTextFormat();
    const ResolvedTextFormat& first = formats_[begin];
    auto out =
        rt::make<TextFormat>(first.font, first.size, static_cast<rt::Int>(first.color), first.bold, first.italic, first.underline,
                             std::string(), std::string(), first.align, first.leftMargin, first.rightMargin, first.indent, first.leading);
    out->letterSpacing = first.letterSpacing;
    // The result starts as the first character's format and loses a compared field at the first
    // difference. Once unset, a field fails the left-hand test and stays unset, so sizes 12, 14,
    // 12 give no size.
    for (rt::Int i = begin + 1; i < end; ++i) {
        const ResolvedTextFormat& f = formats_[i];
        if (out->font && *out->font != f.font) out->font.reset();
        if (out->size && *out->size != f.size) out->size.reset();
        if (out->color && static_cast<uint32_t>(*out->color) != f.color) out->color.reset();
        if (out->bold && *out->bold != f.bold) out->bold.reset();
        if (out->italic && *out->italic != f.italic) out->italic.reset();
        if (out->underline && *out->underline != f.underline) out->underline.reset();
        if (out->align && *out->align != f.align) out->align.reset();
        if (out->leading && *out->leading != f.leading) out->leading.reset();
    }
    return out;
}

TextFieldAutoSize TextField::set_autoSize(TextFieldAutoSize value) {
    // Going back to NONE keeps the size that the last autosize layout gave the field.
    if (value != autoSize_) {
        autoSize_ = value;
        changed();
    }
    return value;
}

bool TextField::set_wordWrap(bool value) {
    if (value != wordWrap_) {
        wordWrap_ = value;
        changed();
    }
    return value;
}

rt::Int TextField::get_textColor() const { return defaultFormat_->color.value_or(0); }

rt::Int TextField::set_textColor(rt::Int value) {
    auto format = rt::make<TextFormat>();
    format->color = value & 0xFFFFFF;
    // Written to the default as well, so text set or appended later has this colour too.
    defaultFormat_->color = value & 0xFFFFFF;
    setTextFormat(format, 0, static_cast<rt::Int>(chars_.size()));
    // With an empty text setTextFormat returns before its own changed(), so the new default colour
    // would otherwise not mark the field as changed.
    changed();
    return value;
}

bool TextField::set_displayAsPassword(bool value) {
    if (value != displayAsPassword_) {
        displayAsPassword_ = value;
        changed();
    }
    return value;
}

const TextLayout& TextField::layout() {
    if (layoutValid_) return layout_;
    if (displayAsPassword_) {
        // One mark for each code point keeps the indexes of the masked text equal to those of
        // formats_ and of the real text.
        masked_.assign(chars_.size(), U'*');
        layout_.rebuild(masked_, formats_, resolvedDefault(), wordWrap_, width_);
    } else {
        layout_.rebuild(chars_, formats_, resolvedDefault(), wordWrap_, width_);
    }
    if (autoSize_ != TextFieldAutoSize::NONE) {
        if (!wordWrap_) {
            double newWidth = layout_.textWidth + 2 * TextLayout::GUTTER;
            // The side named by the autosize mode stays where it is.
            if (autoSize_ == TextFieldAutoSize::RIGHT) x += width_ - newWidth;
            // If the field was 100 wide and its text now needs 60, RIGHT adds 40 to x and CENTER
            // adds 20; LEFT leaves x alone. width_ must still hold the old width here, so it is
            // assigned afterwards.
            if (autoSize_ == TextFieldAutoSize::CENTER) x += (width_ - newWidth) / 2;
            width_ = newWidth;
        }
        // With word wrap on, the width stays as set, since lines were broken to it, and only the
        // height follows the text.
        height_ = layout_.textHeight + 2 * TextLayout::GUTTER;
    }
    // rebuild() aligned the lines to the width it was given, which autosize may just have
    // replaced, so they are placed again.
    layout_.align(width_);
    layoutValid_ = true;
    return layout_;
}

double TextField::get_width() {
    // Run for its side effect: autosize may change width_.
    layout();
    return width_ * std::fabs(scaleX);
}

double TextField::set_width(double value) {
    // The inverse of get_width: with a scaleX of -2, setting 200 stores 100, and reading gives 200
    // again. At scale 0 the value is stored undivided; negative and non-finite values become 0.
    double w = scaleX != 0 ? value / std::fabs(scaleX) : value;
    w = std::isfinite(w) ? std::max(0.0, w) : 0.0;
    if (w != width_) {
        width_ = w;
        changed();
    }
    return value;
}

double TextField::get_height() {
    layout();
    return height_ * std::fabs(scaleY);
}

double TextField::set_height(double value) {
    double h = scaleY != 0 ? value / std::fabs(scaleY) : value;
    h = std::isfinite(h) ? std::max(0.0, h) : 0.0;
    if (h != height_) {
        height_ = h;
        ++version_;  // the box changes, the layout does not
    }
    return value;
}

display::ScrollRect TextField::localBounds() {
    layout();
    return {0, 0, width_, height_};
}

rt::Int TextField::get_maxScrollH() {
    const TextLayout& l = layout();
    // The overhang is rounded up so that the last partial pixel can be reached: a text 150.2 wide
    // in an inner width of 96 gives 54.2, hence 55.
    double over = l.textWidth - (width_ - 2 * TextLayout::GUTTER);
    return over > 0 ? static_cast<rt::Int>(std::ceil(over)) : 0;
}

rt::Int TextField::set_scrollH(rt::Int value) {
    rt::Int clamped = std::clamp(value, 0, get_maxScrollH());
    if (clamped != scrollH_) {
        scrollH_ = clamped;
        ++version_;
    }
    // Returns the value asked for; get_scrollH() tells the clamped one that was kept.
    return value;
}

double TextField::get_textWidth() { return layout().textWidth; }
double TextField::get_textHeight() { return layout().textHeight; }
rt::Int TextField::get_numLines() { return static_cast<rt::Int>(std::max<size_t>(1, layout().lines.size())); }

// Out-of-range indexes give an empty string. The line break is not part of a line, but a line
// ended by wrapping keeps its trailing space: "ab cd" wrapped after the space gives "ab " first.
std::string TextField::getLineText(rt::Int lineIndex) {
    const TextLayout& l = layout();
    if (lineIndex < 0 || static_cast<size_t>(lineIndex) >= l.lines.size()) return "";
    const auto& line = l.lines[lineIndex];
    return rt::utf8::substr(text_, line.begin, line.end - line.begin);
}

// `pixels` must hold width * height entries. The field is painted into a box cut to the overlap of
// field and target, then blended over what is there.
void TextField::paintInto(uint32_t* pixels, int width, int height, double originX, double originY) {
    const TextLayout& l = layout();
    // The field shows what lies inside its box only.
    int bx0 = std::max(0, static_cast<int>(std::floor(originX))), by0 = std::max(0, static_cast<int>(std::floor(originY)));
    int bx1 = std::min(width, static_cast<int>(std::ceil(originX + width_))),
        by1 = std::min(height, static_cast<int>(std::ceil(originY + height_)));
    if (bx0 >= bx1 || by0 >= by1) return;
    int bw = bx1 - bx0, bh = by1 - by0;
    std::vector<uint32_t>& box = boxScratch();
    // The box has just the visible size, so its edges are what clip the glyphs.
    box.assign(static_cast<size_t>(bw) * bh, 0);
    if (background) std::fill(box.begin(), box.end(), 0xFF000000u | (static_cast<uint32_t>(backgroundColor) & 0xFFFFFF));
    // The scroll is limited again because the text may have become shorter since it was set.
    // Subtracting bx0 and by0 keeps the fractional part of the origin.
    l.paint(box.data(), bw, bh, originX - bx0 - std::min(scrollH_, get_maxScrollH()), originY - by0);
    if (border) {
        uint32_t c = 0xFF000000u | (static_cast<uint32_t>(borderColor) & 0xFFFFFF);
        // Edges outside the box are skipped rather than moved to its rim: at originX -3.5 and
        // width 10, left is -4 and not drawn, right is 6 and drawn. Drawn after the glyphs, the
        // border covers them.
        int left = static_cast<int>(std::floor(originX)) - bx0, top = static_cast<int>(std::floor(originY)) - by0;
        int right = static_cast<int>(std::ceil(originX + width_)) - 1 - bx0,
            bottom = static_cast<int>(std::ceil(originY + height_)) - 1 - by0;
        for (int xx = std::max(0, left); xx <= std::min(bw - 1, right); ++xx) {
            if (top >= 0 && top < bh) box[static_cast<size_t>(top) * bw + xx] = c;
            if (bottom >= 0 && bottom < bh) box[static_cast<size_t>(bottom) * bw + xx] = c;
        }
        for (int yy = std::max(0, top); yy <= std::min(bh - 1, bottom); ++yy) {
            if (left >= 0 && left < bw) box[static_cast<size_t>(yy) * bw + left] = c;
            if (right >= 0 && right < bw) box[static_cast<size_t>(yy) * bw + right] = c;
        }
    }
    for (int yy = 0; yy < bh; ++yy)
        display::pixel::overRow(&box[static_cast<size_t>(yy) * bw], &pixels[static_cast<size_t>(by0 + yy) * width + bx0],
                                static_cast<size_t>(bw), false);
}

void TextField::drawIntoBitmap(display::BitmapData& target, const display::BitmapDrawState& state) {
    layout();
    const display::Affine& m = state.matrix;
    if (snap(m.a) == 1 && snap(m.b) == 0 && snap(m.c) == 0 && snap(m.d) == 1) {
        // Glyphs are placed at the exact fractional offset, not resampled.
        double ox = m.tx, oy = m.ty;
        // A NaN or infinite offset cannot be converted to int, so nothing is drawn.
        if (!std::isfinite(ox) || !std::isfinite(oy)) return;
        int x0 = std::max(state.clipX0, static_cast<int>(std::max(-1e9, std::floor(ox))));
        int y0 = std::max(state.clipY0, static_cast<int>(std::max(-1e9, std::floor(oy))));
        int x1 = std::min(state.clipX1, static_cast<int>(std::min(1e9, std::ceil(ox + width_))));
        int y1 = std::min(state.clipY1, static_cast<int>(std::min(1e9, std::ceil(oy + height_))));
        if (x0 >= x1 || y0 >= y1) return;
        int w = x1 - x0, h = y1 - y0;
        std::vector<uint32_t>& layer = layerScratch();
        layer.assign(static_cast<size_t>(w) * h, 0);
        // At ox 10.4 with a clip starting at 0, the layer starts at pixel 10 and the text is
        // painted at 0.4 inside it.
        paintInto(layer.data(), w, h, ox - x0, oy - y0);
        target.compositeStraight(layer.data(), w, x0, y0, w, h, state);
        return;
    }
    // Scaled or turned text: paint once upright, then transform those pixels.
    int w = static_cast<int>(std::ceil(width_)), h = static_cast<int>(std::ceil(height_));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return;
    // A fresh buffer rather than the scratch, as its storage is moved into the bitmap below.
    std::vector<uint32_t> upright(static_cast<size_t>(w) * h, 0);
    paintInto(upright.data(), w, h, 0, 0);
    auto bitmap = display::BitmapData::fromPixels(w, h, std::move(upright), true);
    bitmap->drawIntoBitmap(target, state);
}

void TextField::render(render::RenderContext& context) {
    layout();
    int w = static_cast<int>(std::ceil(width_)), h = static_cast<int>(std::ceil(height_));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return;
    if (!cache_ || cache_->get_width() != w || cache_->get_height() != h || cacheVersion_ != version_) {
        // Must come before cache_ is replaced: the image's key is the bitmap's address, which a
        // later bitmap could be given again.
        if (cache_) context.forgetImage(cache_.get());
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
        paintInto(pixels.data(), w, h, 0, 0);
        cache_ = display::BitmapData::fromPixels(w, h, std::move(pixels), true);
        cacheVersion_ = version_;
    }
    render::ImageView view;
    view.key = cache_.get();
    view.version = cache_->version();
    view.width = w;
    view.height = h;
    // Four bytes a pixel, without padding between rows. The view only points into cache_, which
    // the field keeps.
    view.strideBytes = w * 4;
    view.pixels = cache_->pixels();
    context.drawImage(view, true);
}

}  // namespace platform::text

using platform::text::TextField;
RT_REGISTER(platform::text::TextField, "platform.text.TextField", platform::display::DisplayObject) {
    RT_FIELD(c, selectable);
    RT_FIELD(c, multiline);
    RT_FIELD(c, embedFonts);
    RT_FIELD(c, sharpness);
    RT_FIELD(c, border);
    RT_FIELD(c, borderColor);
    RT_FIELD(c, background);
    RT_FIELD(c, backgroundColor);
    RT_FIELD(c, maxChars);
    // From here on the names have no public field behind them, only get_ methods and, where
    // writable, set_ methods that do the clamping and call for a new layout.
    RT_COMPUTED(c, text);
    RT_COMPUTED_GET(c, length);
    RT_COMPUTED(c, defaultTextFormat);
    RT_COMPUTED(c, autoSize);
    RT_COMPUTED(c, wordWrap);
    RT_COMPUTED(c, displayAsPassword);
    RT_COMPUTED(c, textColor);
    RT_COMPUTED(c, scrollH);
    RT_COMPUTED_GET(c, maxScrollH);
    RT_COMPUTED_GET(c, textWidth);
    RT_COMPUTED_GET(c, textHeight);
    RT_COMPUTED_GET(c, numLines);
    RT_METHOD(c, appendText);
    RT_METHOD(c, setTextFormat);
    RT_METHOD(c, getTextFormat);
    RT_METHOD(c, getLineText);
}
