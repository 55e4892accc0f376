#pragma once
// A box of formatted text in the display list: the text, formats per character range, wrap
// and autosize rules, the measures of the laid-out text, and drawing into bitmaps.
// Character indexes count code points.
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/IBitmapDrawable.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace platform::text {

class TextField : public display::DisplayObject, public display::IBitmapDrawable {
    RT_CLASS(TextField)
public:
    bool selectable = true;
    bool multiline = false;
    bool embedFonts = false;
    double sharpness = 0;
    bool border = false;
    rt::Int borderColor = 0;
    bool background = false;
    rt::Int backgroundColor = 0xFFFFFF;
    rt::Int maxChars = 0;

    void construct();

    const std::string& get_text() const { return text_; }
    const std::string& set_text(const std::string& value);
    void appendText(const std::string& value);
    // Room for a text of `chars` characters, so that a text changing up to that length (a score
    // line) takes no new storage.
    void reserveText(size_t chars) {
        text_.reserve(chars);
        chars_.reserve(chars);
    }
    rt::Int get_length() const { return static_cast<rt::Int>(chars_.size()); }

    // A copy; writing merges the fields the given format sets into the default.
    rt::Ref<TextFormat> get_defaultTextFormat() const;
    rt::Ref<TextFormat> set_defaultTextFormat(const rt::Ref<TextFormat>& format);
    // Applies the set fields of `format` to characters [beginIndex, endIndex). Both 0 (the
    // defaults) mean the whole text; a negative index stands for the text's start (begin) or
    // end (end); indexes past the end are clamped; an empty range changes nothing.
    void setTextFormat(const rt::Ref<TextFormat>& format, rt::Int beginIndex = 0, rt::Int endIndex = 0);
    // The format of [beginIndex, endIndex) with the fields that differ inside it unset.
    rt::Ref<TextFormat> getTextFormat(rt::Int beginIndex = 0, rt::Int endIndex = 0x7fffffff);

    TextFieldAutoSize get_autoSize() const { return autoSize_; }
    TextFieldAutoSize set_autoSize(TextFieldAutoSize value);
    bool get_wordWrap() const { return wordWrap_; }
    bool set_wordWrap(bool value);
    // Shows one mask character per character of the text; measures what it shows.
    bool get_displayAsPassword() const { return displayAsPassword_; }
    bool set_displayAsPassword(bool value);
    rt::Int get_textColor() const;
    rt::Int set_textColor(rt::Int value);

    double get_width() override;
    double set_width(double value) override;
    double get_height() override;
    double set_height(double value) override;
    display::ScrollRect localBounds() override;

    // Horizontal scroll in pixels: the text moves left by it inside the box; kept within
    // 0 … maxScrollH (how far the text reaches past the box).
    rt::Int get_scrollH() const { return scrollH_; }
    rt::Int set_scrollH(rt::Int value);
    rt::Int get_maxScrollH();

    double get_textWidth();
    double get_textHeight();
    rt::Int get_numLines();
    std::string getLineText(rt::Int lineIndex);

    // The layout the field draws with; rebuilt only after a change.
    const TextLayout& layout();
    // Bumped whenever what the field shows changes.
    uint64_t version() const { return version_; }

    void drawIntoBitmap(display::BitmapData& target, const display::BitmapDrawState& state) override;
    void render(render::RenderContext& context) override;

private:
    void changed();
    // Sets in `resolved` every field the format decides.
    static void apply(const TextFormat& format, ResolvedTextFormat& resolved);
    // Gives the characters from `first` on the format `base`.
    void formatFrom(size_t first, const ResolvedTextFormat& base);
    // The default format with every field decided; valid until the next call.
    const ResolvedTextFormat& resolvedDefault();
    // Paints the field (background, border, glyphs) into straight pixels, its (0, 0) at origin.
    void paintInto(uint32_t* pixels, int width, int height, double originX, double originY);

    std::string text_;
    std::u32string chars_;
    std::vector<ResolvedTextFormat> formats_;  // one a character, and spare entries past them
    ResolvedTextFormat resolvedDefault_;
    rt::Ref<TextFormat> defaultFormat_;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
    bool wordWrap_ = false;
    bool displayAsPassword_ = false;
    std::u32string masked_;
    double width_ = 100;
    double height_ = 100;
    rt::Int scrollH_ = 0;
    bool layoutValid_ = false;
    TextLayout layout_;
    uint64_t version_ = 0;
    rt::Ref<display::BitmapData> cache_;
    uint64_t cacheVersion_ = 0;
};

}  // namespace platform::text
