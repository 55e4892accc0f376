#pragma once
// Lays out formatted text into lines of positioned glyphs (shaping, word wrap, alignment,
// leading) and paints those glyphs. Text fields measure and draw with the same layout, so
// what they report is what they show.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/TextFormatAlign.h"

namespace platform::text {

// A text format with every field decided.
struct ResolvedTextFormat {
    std::string font = Font::DEFAULT_FAMILY;
    double size = 12;
    uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextFormatAlign align = TextFormatAlign::LEFT;
    double leftMargin = 0;
    double rightMargin = 0;
    double indent = 0;
    double leading = 0;
    double letterSpacing = 0;
    bool operator==(const ResolvedTextFormat&) const = default;
};

class TextLayout {
public:
    struct Glyph {
        uint32_t glyphId = 0;
        int face = 0;  // index into faces
        double x = 0;  // pen position, from the line's left edge
        double y = 0;  // baseline, field space
        uint32_t color = 0;
        size_t charIndex = 0;
        double advance = 0;
        bool underline = false;
        size_t line = 0;
        double shift = 0;  // extra offset from justification
    };
    struct Line {
        size_t begin = 0, end = 0;  // code-point range, the line break excluded
        double x = 0, y = 0;        // left and top, field space
        double width = 0, ascent = 0, descent = 0, leading = 0;
        TextFormatAlign align = TextFormatAlign::LEFT;
        double leftInset = 0, rightInset = 0;  // margins and indent
        bool endsParagraph = true;
    };
    struct FaceUse {
        Font::Face face;
        double size = 12;
    };

    // The field's gutter: text starts this far inside every edge.
    static constexpr double GUTTER = 2;

    // `wrapWidth` is the field's width; lines wrap at it (less gutters and margins) when `wordWrap`.
    static TextLayout build(const std::u32string& text, const std::vector<ResolvedTextFormat>& formats, const ResolvedTextFormat& fallback,
                            bool wordWrap, double wrapWidth);

    // The same, laid into this layout: its lists keep their storage for the next text.
    void rebuild(const std::u32string& text, const std::vector<ResolvedTextFormat>& formats, const ResolvedTextFormat& fallback,
                 bool wordWrap, double wrapWidth);

    // Places the lines between the margins of a field this wide (after autosizing).
    void align(double fieldWidth);

    // Paints the glyphs as straight ARGB into `pixels` (width × height), the field's (0, 0)
    // at (originX, originY); glyphs are clipped to the pixels. Fractional origins are honoured.
    void paint(uint32_t* pixels, int width, int height, double originX, double originY) const;

    std::vector<Line> lines;
    std::vector<Glyph> glyphs;
    std::vector<FaceUse> faces;
    double textWidth = 0;
    double textHeight = 0;
};

}  // namespace platform::text
