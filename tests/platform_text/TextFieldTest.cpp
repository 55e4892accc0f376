/*
 * Checks text layout and drawing by measuring fields and by summing up the pixels they leave on a
 * transparent bitmap. The helpers form a chain: one builds a field with white text, one draws it
 * with an offset, one reduces the bitmap to a count, a centre and a horizontal extent.
 * Expectations are mostly relations, such as wider than, twice as high or equal to a fresh field,
 * because exact sizes depend on the font. The font tests need the DejaVu files under
 * /usr/share/fonts. Registered families live in a registry shared by the tests, so each test that
 * registers a font uses its own family name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/Failure.h"

using namespace platform::text;
using platform::display::BitmapData;
using platform::geom::Matrix;
using rt::make;

namespace {
// White is what the colour filter of ink looks for. The default format is set before the text so
// that the characters take it. Without autoSize the field does not follow its text, and the test
// sets the width itself.
rt::Ref<TextField> field(const std::string& text, double size = 16, bool autoSize = true) {
    auto f = make<TextField>();
    auto format = make<TextFormat>();
    format->size = size;
    format->color = 0xFFFFFF;
    f->set_defaultTextFormat(format);
    if (autoSize) f->set_autoSize(TextFieldAutoSize::LEFT);
    f->set_text(text);
    return f;
}
// The centre of the drawing is sumX / weight and sumY / weight, which is meaningful only when
// something was drawn, since weight is 0 otherwise.
struct Ink {
    int pixels = 0;
    double sumX = 0, sumY = 0, weight = 0;
    // Start values that the first pixel replaces. With no ink maxX stays -1, so a check that ink
    // ends before some edge passes on an empty bitmap as well.
    int minX = 1 << 30, maxX = -1;
};
// The mask is one exact colour, compared without alpha; 0 means any colour, so black cannot be
// picked out on its own.
Ink ink(const BitmapData& b, uint32_t rgbMask = 0) {
    Ink i;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = 0; x < b.get_width(); ++x) {
            uint32_t p = b.getPixel32(x, y);
            uint32_t a = p >> 24;
            if (a == 0) continue;
            if (rgbMask && (p & 0xFFFFFF) != rgbMask) continue;
            ++i.pixels;
            // Pixels count at their centre and by their alpha, which lets the centre move by less
            // than a pixel. Alpha 255 at x 3 and 85 at x 4 give (3.5 * 255 + 4.5 * 85) / 340 =
            // 3.75.
            i.sumX += (x + 0.5) * a;
            i.sumY += (y + 0.5) * a;
            i.weight += a;
            i.minX = std::min(i.minX, x);
            i.maxX = std::max(i.maxX, x);
        }
    return i;
}
// A size of 0 means the field's own size rounded up plus 20 pixels, room for ink that leaves the
// field. Tests that compare two bitmaps pass a fixed size so that both have the same dimensions.
rt::Ref<BitmapData> drawn(const rt::Ref<TextField>& f, double dx = 0, double dy = 0, int w = 0, int h = 0) {
    auto b = make<BitmapData>(w ? w : static_cast<int>(std::ceil(f->get_width())) + 20,
                              h ? h : static_cast<int>(std::ceil(f->get_height())) + 20, true, 0);
    b->draw(f, make<Matrix>(1, 0, 0, 1, dx, dy));
    return b;
}
}  // namespace

TEST(TextField, AutoSizedWidthGrowsWithTheText) {
    double previous = 0;
    for (const char* text : {"a", "ab", "abc W", "abc W and more"}) {
        auto f = field(text);
        EXPECT_GT(f->get_textWidth(), previous) << text;
        // The 4 is a margin of 2 pixels on each side of the text.
        EXPECT_DOUBLE_EQ(f->get_width(), f->get_textWidth() + 4) << text;
        previous = f->get_textWidth();
    }
    EXPECT_EQ(field("")->get_textHeight(), 0);
    EXPECT_EQ(field("")->get_textWidth(), 0);
    // An empty text measures 0 by 0 but still counts as one line.
    EXPECT_EQ(field("")->get_numLines(), 1);
}

TEST(TextField, WordWrapBreaksLinesAtTheWidth) {
    auto f = field("the quick brown fox jumps over the lazy dog", 16, false);
    f->set_wordWrap(true);
    f->set_width(120);
    EXPECT_GT(f->get_numLines(), 2);
    // The margins take 4 of the 120 pixels, which leaves 116 for a line.
    for (const auto& line : f->layout().lines) EXPECT_LE(line.width, 116.0);
    EXPECT_DOUBLE_EQ(f->get_width(), 120);
    EXPECT_EQ(f->getLineText(0).back(), ' ');  // the break follows a space
    // Nothing drawn beyond the field's right edge.
    auto b = drawn(f, 0, 0, 200, 200);
    // The bitmap is 200 wide, so ink beyond the field's edge at 120 would be recorded and not
    // simply cut off by the bitmap.
    EXPECT_LT(ink(*b).maxX, 120);

    auto one = field("one line", 16);
    auto two = field("one line\nand two", 16);
    EXPECT_EQ(two->get_numLines(), 2);
    EXPECT_GT(two->get_textHeight(), one->get_textHeight() * 1.8);

    auto longWord = field("abcdefghijklmnopqrstuvwxyz", 16, false);
    longWord->set_wordWrap(true);
    longWord->set_width(60);
    EXPECT_GT(longWord->get_numLines(), 1);  // a word wider than the field is cut
}

TEST(TextField, DefaultFormatMergesOnlySetFields) {
    auto f = make<TextField>();
    auto a = make<TextFormat>();
    a->size = 20;
    a->color = 0xFF0000;
    f->set_defaultTextFormat(a);
    auto b = make<TextFormat>();
    b->bold = true;
    // The second format sets only bold, so size and colour must survive from the first.
    f->set_defaultTextFormat(b);
    auto d = f->get_defaultTextFormat();
    EXPECT_EQ(d->size, 20);
    EXPECT_EQ(d->color, 0xFF0000);
    EXPECT_EQ(d->bold, true);
    d->size = 99;  // a copy
    EXPECT_EQ(f->get_defaultTextFormat()->size, 20);
}

TEST(TextField, SetTextFormatRangesTolerateMissingAndOutOfRangeIndexes) {
    struct Case {
        rt::Int begin, end;
        const char* coloured;
    };  // which of the 6 characters turn red
    // A begin of -1 counts as 0, and an end past the text stops there, so 3, 100 colours
    // characters 3 to 5. An end of -1 after 4 runs to the end of the text. An end of 0 is special:
    // with begin 0 it means the whole text, with begin 2 just that one character. A range that
    // runs backwards, like 4, 2, or starts past the text colours nothing.
    for (auto c : {Case{0, 0, "xxxxxx"}, Case{1, 3, ".xx..."}, Case{-1, -1, "xxxxxx"}, Case{4, -1, "....xx"}, Case{-1, 2, "xx...."},
                   Case{3, 100, "...xxx"}, Case{100, 200, "......"}, Case{2, 0, "..x..."}, Case{4, 2, "......"}}) {
        auto f = field("abcdef");
        auto red = make<TextFormat>();
        red->color = 0xFF0000;
        f->setTextFormat(red, c.begin, c.end);
        std::string got;
        // Reads the format back one character at a time and spells the result as a pattern like
        // those in the table.
        for (int i = 0; i < 6; ++i) got += f->getTextFormat(i, i + 1)->color == 0xFF0000 ? 'x' : '.';
        EXPECT_EQ(got, c.coloured) << c.begin << ", " << c.end;
    }
    auto f = field("");
    // Passes when nothing throws or crashes: an empty text has no character to format, and a null
    // format is accepted.
    f->setTextFormat(make<TextFormat>(), -1, -1);
    f->setTextFormat(nullptr, 0, 3);
}

TEST(TextField, AColouredRangeColoursOnlyItsGlyphs) {
    auto f = field("WWWW MMMM", 20);
    auto red = make<TextFormat>();
    red->color = 0xFF0000;
    // The end is exclusive: characters 5 to 8 are the second word, and the space at 4 leaves no
    // ink in either colour.
    f->setTextFormat(red, 5, 9);
    auto b = drawn(f);
    Ink white = ink(*b, 0xFFFFFF), reds = ink(*b, 0xFF0000);
    // Both colours must be present before their extents are compared, since the start values of an
    // empty result would satisfy the next check.
    ASSERT_GT(white.pixels, 20);
    ASSERT_GT(reds.pixels, 20);
    EXPECT_LT(white.maxX, reds.minX);  // the white word ends before the red one starts
    // Every pixel is one of the two colours: glyph edges keep their colour, only alpha fades.
    EXPECT_EQ(ink(*b).pixels, white.pixels + reds.pixels);
}

TEST(TextField, DrawsAtFractionalOffsets) {
    auto f = field("Hg", 24);
    // The same 80 by 60 bitmap is used for the base and the moved drawings, large enough that the
    // offsets do not push glyphs out of it.
    Ink base = ink(*drawn(f, 0, 0, 80, 60));
    for (auto [dx, dy] : {std::pair{10.5, 3.25}, {0.25, 0.0}, {7.0, 11.75}}) {
        Ink moved = ink(*drawn(f, dx, dy, 80, 60));
        // The centre of the ink must move by the offset itself to within 0.08 pixel, so rounding
        // 10.5 to a whole pixel would fail.
        EXPECT_NEAR(moved.sumX / moved.weight - base.sumX / base.weight, dx, 0.08) << dx;
        EXPECT_NEAR(moved.sumY / moved.weight - base.sumY / base.weight, dy, 0.08) << dy;
    }
    // A scaled draw goes through resampling and still lands in the right place.
    auto b = make<BitmapData>(200, 120, true, 0);
    b->draw(f, make<Matrix>(2, 0, 0, 2, 5, 5));
    Ink scaled = ink(*b);
    // The matrix doubles first and then adds 5, so a base centre of 12 should land at 29.
    // Resampling gets a wider tolerance of one pixel.
    EXPECT_NEAR(scaled.sumX / scaled.weight, 5 + 2 * (base.sumX / base.weight), 1.0);
}

TEST(TextField, StyleSizeAndLeadingChangeTheMetrics) {
    auto plain = field("Sample text");
    auto bigger = field("Sample text", 32);
    EXPECT_NEAR(bigger->get_textWidth(), plain->get_textWidth() * 2, plain->get_textWidth() * 0.1);
    EXPECT_NEAR(bigger->get_textHeight(), plain->get_textHeight() * 2, 1);

    auto bold = field("Sample text");
    auto b = make<TextFormat>();
    b->bold = true;
    // Called without a range, the format applies to the whole text.
    bold->setTextFormat(b);
    EXPECT_GT(bold->get_textWidth(), plain->get_textWidth());

    auto italic = field("Sample text");
    auto i = make<TextFormat>();
    i->italic = true;
    italic->setTextFormat(i);
    // Both drawings get the same fixed size so that they can be compared pixel by pixel.
    auto a = drawn(plain, 0, 0, 200, 40), c = drawn(italic, 0, 0, 200, 40);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) differing += a->getPixel32(x, y) != c->getPixel32(x, y);
    EXPECT_GT(differing, 50);

    auto tight = field("one\ntwo");
    auto spaced = field("one\ntwo");
    auto l = make<TextFormat>();
    l->leading = 10;
    spaced->setTextFormat(l);
    EXPECT_NEAR(spaced->get_textHeight(), tight->get_textHeight() + 10, 0.01);  // leading sits between the lines only
}

TEST(TextField, AlignmentPlacesLinesInTheField) {
    double left = 0;
    // LEFT has to come first, because its position is stored and is the lower bound for the other
    // two.
    for (auto align : {TextFormatAlign::LEFT, TextFormatAlign::CENTER, TextFormatAlign::RIGHT}) {
        auto f = field("ab", 16, false);
        f->set_width(200);
        auto a = make<TextFormat>();
        a->align = align;
        f->setTextFormat(a);
        // With a width of 200 and margins of 2, text lies between 2 and 198: the right-aligned
        // line ends at 198 and the centred one has its middle at 100.
        double x = f->layout().lines[0].x, w = f->layout().lines[0].width;
        if (align == TextFormatAlign::LEFT) {
            EXPECT_EQ(x, 2);
            left = x;
        }
        if (align == TextFormatAlign::CENTER) {
            EXPECT_NEAR(x + w / 2, 100, 0.01);
        }
        if (align == TextFormatAlign::RIGHT) {
            EXPECT_NEAR(x + w, 198, 0.01);
        }
        EXPECT_GE(x, left);
    }
    EXPECT_EQ(parseTextFormatAlign("justify"), TextFormatAlign::JUSTIFY);
    EXPECT_EQ(textFormatAlignText(TextFormatAlign::RIGHT), "right");
    EXPECT_EQ(static_cast<int>(TextFormatAlign::LEFT), 3);
}

TEST(Font, FamiliesAreFoundByNameAndMissingOnesFallBack) {
    auto font = Font::registerFont("Test Mono", std::string("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    ASSERT_TRUE(font) << "the DejaVu Sans Mono font file";
    EXPECT_EQ(font->fontName, "Test Mono");
    // Lookup ignores case, yet the font keeps the spelling it was registered with.
    ASSERT_TRUE(Font::find("test mono"));
    EXPECT_EQ(Font::find("Test Mono")->fontName, "Test Mono");
    EXPECT_FALSE(Font::find("No Such Family"));
    // Here the name comes from the font file itself, with the weight reported apart as the style;
    // registerFont above kept the name it was given.
    auto info = Font::fromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(info) << "the DejaVu Sans Bold font file";
    EXPECT_EQ(info->fontName, "DejaVu Sans");
    EXPECT_EQ(info->fontStyle, FontStyle::BOLD);

    // A monospaced family gives "iii" and "WWW" the same width; the fallback family does not.
    auto width = [](const std::string& family, const std::string& text) {
        auto f = field(text);
        auto format = make<TextFormat>();
        // Only the family is set, so the size of 16 from the helper stays and the widths can be
        // compared.
        format->font = family;
        f->setTextFormat(format);
        return f->get_textWidth();
    };
    EXPECT_NEAR(width("Test Mono", "iii"), width("Test Mono", "WWW"), 0.01);
    EXPECT_LT(width("No Such Family", "iii"), width("No Such Family", "WWW"));
    // An unknown family does not fail; it is laid out with the default one and therefore has the
    // same width.
    EXPECT_NEAR(width("No Such Family", "WWW"), width(Font::DEFAULT_FAMILY, "WWW"), 0.01);
    // A system family nobody registered, and a font named by its file.
    EXPECT_NEAR(width("DejaVu Sans Mono", "iii"), width("DejaVu Sans Mono", "WWW"), 0.01);
    EXPECT_NEAR(width("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "iii"),
                width("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "WWW"), 0.01);

    // A missing file and bytes that are no font both end in the same kind of failure, whichever
    // form of registerFont is used.
    EXPECT_THROW(Font::registerFont("Broken", std::string("/nonexistent.ttf")), rt::TextFailure);
    EXPECT_THROW(Font::registerFont("Broken", std::vector<uint8_t>{1, 2, 3}), rt::TextFailure);
}

TEST(TextField, ScrollHShiftsTextWithinItsLimits) {
    auto f = field("a long line of text that does not fit", 16, false);
    f->set_width(60);
    // Read from the field because it depends on the font's widths; the table uses it as the upper
    // limit.
    rt::Int max = f->get_maxScrollH();
    EXPECT_GT(max, 0);
    struct Case {
        rt::Int set, expected;
    };
    // Values outside the limits are clamped, not refused: -5 becomes 0 and 100000 becomes the
    // maximum.
    for (auto c : {Case{-5, 0}, Case{10, 10}, Case{100000, max}}) {
        f->set_scrollH(c.set);
        EXPECT_EQ(f->get_scrollH(), c.expected) << c.set;
    }
    f->set_scrollH(0);
    Ink start = ink(*drawn(f, 0, 0, 80, 40));
    f->set_scrollH(20);
    Ink scrolled = ink(*drawn(f, 0, 0, 80, 40));
    // The bitmap is 80 wide and the field 60, so shifted text leaking out on the right would be
    // seen.
    EXPECT_LT(scrolled.maxX, 60);  // still clipped to the box
    EXPECT_NE(start.sumX / start.weight, scrolled.sumX / scrolled.weight);
    // Character boxes as an input field measures them: appending grows textWidth.
    auto typed = field("", 16);
    // Starts at 0, the width of the empty text, so the first character must already widen it.
    double last = 0;
    for (const char* ch : {"a", "b", "c"}) {
        typed->appendText(ch);
        EXPECT_GT(typed->get_textWidth(), last);
        last = typed->get_textWidth();
    }
    EXPECT_EQ(typed->get_text(), "abc");
}

// A field keeps its layout's and painting's storage from text to text: each new text (longer,
// shorter, with other faces, lines or none) lays out and draws exactly as on a fresh field.
TEST(TextField, EachNewTextLaysOutAndDrawsAsOnAFreshField) {
    struct Step {
        const char* text;
        int boldFrom, boldTo;  // a bold range, none when equal
    };
    // The order matters, since each step meets the storage left by the one before: a long text
    // with bold, a short one, two lines, nothing, one bold letter, then a longer plain text.
    const Step steps[] = {
        {"Score: 123456 | Misses: 12 | Accuracy: 99.5 %", 7, 13},
        {"Hi", 0, 0},
        {"two\nlines of it", 0, 3},
        {"", 0, 0},
        {"W", 0, 1},
        {"Score: 7 | Misses: 0", 0, 0},
    };
    auto reused = field("start", 18);
    auto bold = make<TextFormat>();
    bold->bold = true;
    for (const auto& step : steps) {
        auto fresh = field(step.text, 18);
        reused->set_text(step.text);
        // The call is skipped for a step without bold, because a range of 0, 0 would make the
        // whole text bold.
        if (step.boldFrom != step.boldTo) {
            fresh->setTextFormat(bold, step.boldFrom, step.boldTo);
            reused->setTextFormat(bold, step.boldFrom, step.boldTo);
        }
        const TextLayout& a = reused->layout();
        const TextLayout& b = fresh->layout();
        // Must stop the test on a mismatch, because the loop below uses one size to index both
        // lists.
        ASSERT_EQ(a.glyphs.size(), b.glyphs.size()) << step.text;
        for (size_t i = 0; i < a.glyphs.size(); ++i) {
            EXPECT_EQ(a.glyphs[i].glyphId, b.glyphs[i].glyphId) << step.text << " glyph " << i;
            EXPECT_EQ(a.glyphs[i].x, b.glyphs[i].x) << step.text << " glyph " << i;
            // A glyph's face is compared by its value here, and the keys of the faces are compared
            // below, so that both layouts are known to list the same faces in the same order.
            EXPECT_EQ(a.glyphs[i].face, b.glyphs[i].face) << step.text << " glyph " << i;
        }
        ASSERT_EQ(a.faces.size(), b.faces.size()) << step.text;
        for (size_t i = 0; i < a.faces.size(); ++i) EXPECT_EQ(a.faces[i].face.key, b.faces[i].face.key) << step.text;
        EXPECT_EQ(a.lines.size(), b.lines.size()) << step.text;
        EXPECT_EQ(a.textWidth, b.textWidth) << step.text;
        EXPECT_EQ(a.textHeight, b.textHeight) << step.text;
        // The half-pixel offset compares drawing between whole pixels too, and no difference at
        // all is tolerated.
        auto drawnReused = drawn(reused, 0.5, 1, 400, 80), drawnFresh = drawn(fresh, 0.5, 1, 400, 80);
        int differing = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 400; ++x) differing += drawnReused->getPixel32(x, y) != drawnFresh->getPixel32(x, y);
        EXPECT_EQ(differing, 0) << step.text;
    }
}

// Text added after a shorter text replaced a longer, bold one takes the default format, not
// what the longer text's characters had there.
TEST(TextField, AppendedTextAfterAShorterTextTakesTheDefaultFormat) {
    auto f = field("bold all the way along", 18);
    auto bold = make<TextFormat>();
    bold->bold = true;
    // The text has 22 characters, so bold covers positions 2 to 7, where the appended characters
    // will go.
    f->setTextFormat(bold, 0, 22);
    f->set_text("ab");
    f->appendText("cdefgh");
    ASSERT_EQ(f->get_text(), "abcdefgh");
    // An unset bold counts as not bold.
    for (rt::Int i = 0; i < 8; ++i) EXPECT_FALSE(f->getTextFormat(i, i + 1)->bold.value_or(false)) << i;
    auto fresh = field("abcdefgh", 18);
    EXPECT_EQ(f->layout().textWidth, fresh->layout().textWidth);
}

// What a family name lays out with follows the registry: registering the family again with
// another file, or clearing the registry, changes the face of the next layout.
TEST(Font, AFamilyRegisteredAgainLaysOutWithItsNewFace) {
    // A new field is built on each call, so the width comes from a new layout and follows the
    // registry as it stands at that moment.
    auto width = [](const std::string& text) {
        auto f = field(text);
        auto format = make<TextFormat>();
        format->font = std::string("Swapped Family");
        f->setTextFormat(format);
        return f->get_textWidth();
    };
    ASSERT_TRUE(Font::registerFont("Swapped Family", std::string("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")));
    EXPECT_NEAR(width("iii"), width("WWW"), 0.01) << "monospaced";
    ASSERT_TRUE(Font::registerFont("Swapped Family", std::string("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf")));
    const double serifI = width("iii");
    EXPECT_LT(serifI, width("WWW") - 1) << "proportional once registered again";
    // This empties the registry for the whole program, so a later test has to register the
    // families it needs itself.
    Font::clearRegistry();
    EXPECT_NEAR(width("WWW"), field("WWW")->get_textWidth(), 0.01) << "the default family once the registry is cleared";
}
