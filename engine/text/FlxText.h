#pragma once
// The text sprite: owns a text field, renders it (with range formats and a border) into a
// bitmap graphic of its own whenever its text or look changed, and is drawn like any sprite.
// The rebuild is lazy: changes set `_regen`, and the pixels are made the next time the text
// is drawn, measured or framed.
#include <optional>
#include <string>
#include <vector>

#include "engine/FlxSprite.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/text/FlxTextFormatMarkerPair.h"
#include "engine/text/FlxTextFormatRange.h"

namespace platform::text {
class TextField;
class TextFormat;
}  // namespace platform::text

namespace zazovu::graphics::atlas {
class FlxAtlas;
}

namespace zazovu::text {

class FlxText : public FlxSprite {
    RT_CLASS(FlxText)
public:
    using TextField = platform::text::TextField;
    using TextFormat = platform::text::TextFormat;

    // Pixels added below the laid-out text, and the height of a text without a graphic yet.
    static constexpr rt::Int VERTICAL_GUTTER = 4;

    std::string text;
    FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE;
    rt::Int borderColor = 0;
    rt::Float borderSize = 1;
    rt::Float borderQuality = 1;
    rt::Ref<TextField> textField;
    rt::Ref<math::FlxPoint> shadowOffset;
    rt::Ref<TextFormat> _defaultFormat;
    rt::Ref<TextFormat> _formatAdjusted;
    std::vector<rt::Ref<FlxTextFormatRange>> _formatRanges;
    std::string _font;
    bool _regen = true;
    rt::Ref<BitmapData> _borderPixels;
    rt::Ref<ColorTransform> _borderColorTransform;
    bool _hasBorderAlpha = false;

    void construct(rt::Float x = 0, rt::Float y = 0, rt::Float fieldWidth = 0, const std::optional<std::string>& text = std::nullopt,
                   rt::Int size = 8, bool embeddedFont = true);

    // Overrides of the sprite.
    void destroy() override;
    void draw() override;
    rt::Float get_width() override;
    rt::Float get_height() override;
    void updateHitbox() override;
    void drawFrame(bool force = false) override;
    void updateColorTransform() override;
    void calcFrame(bool runOnCpp = false) override;
    rt::Int set_color(rt::Int value) override;
    rt::Ref<FlxGraphic> set_graphic(const rt::Ref<FlxGraphic>& value) override;
    rt::Ref<FlxFramesCollection> set_frames(const rt::Ref<FlxFramesCollection>& value) override;

    // Added by the text sprite, in this order after the sprite's own.
    virtual rt::Ref<FlxText> applyMarkup(const std::string& input, const std::vector<rt::Ref<FlxTextFormatMarkerPair>>& rules);
    virtual const std::string& set_text(const std::string& value);
    // Room for a text of `chars` characters here and in the field, for a text that changes as
    // a screen plays (a score line): set to one as long, it takes no new storage.
    void reserveText(size_t chars);
    virtual rt::Int set_size(rt::Int value);

    // Packs the bitmap into a run-time atlas under the graphic's key and shows the node's image
    // frame; false when the atlas has no room for it.
    bool stampOnAtlas(const rt::Ref<graphics::atlas::FlxAtlas>& atlas);

    rt::Ref<FlxText> addFormat(const rt::Ref<FlxTextFormat>& format, rt::Int start = -1, rt::Int end = -1);
    rt::Ref<FlxText> removeFormat(const rt::Ref<FlxTextFormat>& format, std::optional<rt::Int> start = std::nullopt,
                                  std::optional<rt::Int> end = std::nullopt);
    rt::Ref<FlxText> clearFormats();
    rt::Ref<FlxText> setFormat(const std::optional<std::string>& font = std::nullopt, rt::Int size = 8,
                               rt::Int color = static_cast<rt::Int>(0xFFFFFFFFu),
                               const std::optional<std::string>& alignment = std::nullopt,
                               std::optional<FlxTextBorderStyle> borderStyle = std::nullopt, rt::Int borderColor = 0,
                               bool embeddedFont = true);
    rt::Ref<FlxText> setBorderStyle(FlxTextBorderStyle style, rt::Int color = 0, rt::Float size = 1, rt::Float quality = 1);

    rt::Float set_fieldWidth(rt::Float value);
    rt::Float get_fieldWidth();
    bool set_autoSize(bool value);
    bool get_autoSize();
    rt::Int get_size();
    std::string get_font();
    std::string set_font(const std::optional<std::string>& font);
    bool get_embedded();
    std::string get_systemFont();
    std::string set_systemFont(const std::string& font);
    bool get_bold();
    bool set_bold(bool value);
    bool get_italic();
    bool set_italic(bool value);
    bool get_wordWrap();
    bool set_wordWrap(bool value);
    std::string get_alignment();
    std::string set_alignment(const std::optional<std::string>& alignment);
    FlxTextBorderStyle set_borderStyle(FlxTextBorderStyle style);
    rt::Int set_borderColor(rt::Int color);
    rt::Float set_borderSize(rt::Float value);
    rt::Float set_borderQuality(rt::Float value);

    // Rebuilds the bitmap when a change asked for it; otherwise does nothing.
    void regenGraphic();
    void drawTextFieldTo(const rt::Ref<BitmapData>& target);
    void applyBorderStyle();
    void applyBorderTransparency();
    // Moves the drawing matrix by (x, y), then draws the field there; offsets add up.
    void copyTextWithOffset(rt::Float x, rt::Float y);
    void applyFormats(const rt::Ref<TextFormat>& formatAdjusted, bool useBorderColor = false);
    void copyTextFormat(const rt::Ref<TextFormat>& from, const rt::Ref<TextFormat>& to, bool withAlign = true);
    rt::Ref<TextFormat> dtfCopy();
    void updateDefaultFormat();

protected:
    // A text regenerates its picture before the sprite's draw, and its calcFrame does nothing
    // more in tile mode: the steps of the draw itself are the sprite's.
    bool keepsOwnDrawSteps() const override { return typeid(*this) == typeid(FlxText); }

private:
    // Whether the graphic is this text's alone (besides the cache) and has that pixel size.
    bool ownsGraphicOfSize(rt::Int width, rt::Int height);
    bool resizeOwnGraphic(rt::Int width, rt::Int height);
};

}  // namespace zazovu::text
