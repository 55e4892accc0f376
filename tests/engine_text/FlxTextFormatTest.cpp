/*
 * Checks how formats, markup and borders are stored on a text and how they look once rendered.
 * applyMarkup(), addFormat() and removeFormat() edit _formatRanges and raise _regen; a rebuild
 * then applies the ranges to the TextField, draws the bitmap and clears the flag. Tests of storage
 * compare spans, while tests of rendering measure coloured pixels with ink() in the bitmap that
 * pixels() returns. Further tests cover alignment conversion and access to these types by name.
 */
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "engine/text/FlxTextAlign.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/text/FlxTextFormatMarkerPair.h"
#include "platform/geom/ColorTransform.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/Failure.h"
#include "runtime/Reflect.h"

using platform::text::TextFormatAlign;
using texttest::ink;
using zazovu::text::FlxText;
using zazovu::text::FlxTextAlign;
using zazovu::text::FlxTextBorderStyle;
using zazovu::text::FlxTextFormat;
using zazovu::text::FlxTextFormatMarkerPair;

namespace {

class Formats : public texttest::TextTest {
protected:
    // Keeps the stored order, so comparing the result checks the sorting as well as the positions.
    // An end of -1 stands for the end of the text.
    static std::vector<std::pair<rt::Int, rt::Int>> ranges(const rt::Ref<FlxText>& t) {
        std::vector<std::pair<rt::Int, rt::Int>> out;
        for (const auto& r : t->_formatRanges) out.emplace_back(r->range->start, r->range->end);
        return out;
    }
    using Spans = std::vector<std::pair<rt::Int, rt::Int>>;
};

// The format may be null; such a rule still strips its markers but adds no range.
rt::Ref<FlxTextFormatMarkerPair> rule(const rt::Ref<FlxTextFormat>& format, const std::string& marker) {
    return rt::make<FlxTextFormatMarkerPair>(format, marker);
}

}  // namespace

TEST_F(Formats, MarkupCases) {
    auto red = rt::make<FlxTextFormat>(0xFF0000), blue = rt::make<FlxTextFormat>(0x0000FF);
    struct Case {
        const char* what;
        std::string input;
        std::vector<rt::Ref<FlxTextFormatMarkerPair>> rules;
        std::string text;
        Spans spans;
    };
    // Spans are positions in the text after the markers are gone, with the end excluded. In
    // "<r>a<b>b<b>c<r>" red covers "abc" as 0 to 3 and blue covers "b" as 1 to 2. An unclosed
    // marker leaves the end at -1. Positions count characters, not bytes: "ü" is at 1 to 2
    // although the "é" before it takes two bytes in UTF-8.
    const Case cases[] = {
        {"one block", "Hello *world* ", {rule(red, "*")}, "Hello world ", {{6, 11}}},
        {"two rules", "*a*b@c@", {rule(red, "*"), rule(blue, "@")}, "abc", {{0, 1}, {2, 3}}},
        {"unclosed", "a*bc", {rule(red, "*")}, "abc", {{1, -1}}},
        {"rule without a format", "a#b#c", {rule(nullptr, "#")}, "abc", {}},
        {"absent marker", "plain", {rule(red, "*")}, "plain", {}},
        {"nested rules", "<r>a<b>b<b>c<r>", {rule(red, "<r>"), rule(blue, "<b>")}, "abc", {{0, 3}, {1, 2}}},
        {"two blocks of one rule", "*a*b*c*", {rule(red, "*")}, "abc", {{0, 1}, {2, 3}}},
        {"multi-byte text and marker", "é¤ü¤ö", {rule(red, "¤")}, "éüö", {{1, 2}}},
    };
    for (const auto& c : cases) {
        auto t = text("x");
        // The result is the text itself, so calls can be chained.
        auto self = t->applyMarkup(c.input, c.rules);
        EXPECT_EQ(self, t) << c.what;
        EXPECT_EQ(t->text, c.text) << c.what;
        // The field has the new text at once, while the drawing still waits for a rebuild, as the
        // raised flag shows.
        EXPECT_EQ(t->textField->get_text(), c.text) << c.what;
        EXPECT_EQ(ranges(t), c.spans) << c.what;
        EXPECT_TRUE(t->_regen) << c.what;
    }
}

TEST_F(Formats, MarkupWithoutRulesChangesNothing) {
    auto t = text("keep");
    auto f = rt::make<FlxTextFormat>(0xFF0000);
    t->addFormat(f, 0, 2);
    // Clears the flag that addFormat() raised, so the last check sees the effect of applyMarkup()
    // alone.
    t->regenGraphic();
    // With an empty rule list the input is ignored altogether, including its text.
    t->applyMarkup("*other*", {});
    EXPECT_EQ(t->text, "keep");
    EXPECT_EQ(ranges(t), (Spans{{0, 2}}));
    EXPECT_FALSE(t->_regen);
}

TEST_F(Formats, MarkedRangesRenderInTheirColour) {
    auto t = text("x", 24);
    // The markers go and leave "HHHH", with red on positions 2 to 4.
    t->applyMarkup("HH*HH*", {rule(rt::make<FlxTextFormat>(0xFF0000), "*")});
    auto bitmap = pixels(t);
    // The minimum alpha of 255 leaves out the soft edges of the letters, where a pixel is partly
    // transparent.
    auto white = ink(*bitmap, 0xFFFFFF, 255), red = ink(*bitmap, 0xFF0000, 255);
    ASSERT_GT(white.count, 10);
    ASSERT_GT(red.count, 10);
    EXPECT_LT(white.maxX, red.minX);  // the marked half is the right half
    EXPECT_EQ(t->textField->getTextFormat(2, 4)->color, 0xFF0000);
    EXPECT_EQ(t->textField->getTextFormat(0, 2)->color, 0xFFFFFF);
}

TEST_F(Formats, AddFormatKeepsRangesSortedAndStable) {
    auto t = text("0123456789");
    auto a = rt::make<FlxTextFormat>(), b = rt::make<FlxTextFormat>(), c = rt::make<FlxTextFormat>();
    // b is added second but starts first, so it moves to the front. a and c both start at 5 and
    // stay in the order they were added.
    t->addFormat(a, 5, 8)->addFormat(b, 2, 3)->addFormat(c, 5, 6);
    EXPECT_EQ(ranges(t), (Spans{{2, 3}, {5, 8}, {5, 6}}));
    EXPECT_EQ(t->_formatRanges[1]->format, a);
    EXPECT_EQ(t->_formatRanges[2]->format, c);
}

TEST_F(Formats, RemoveFormatCases) {
    struct Case {
        const char* what;
        std::optional<rt::Int> start, end;
        Spans left;
    };
    // The starting range is 0 to 10. Taking 3 to 5 out splits it in two, and 6 to 12 reaches past
    // the end and leaves 0 to 6. A removal from 10 to 12 only touches the excluded end, so nothing
    // is cut. Without indexes the whole range goes.
    const Case cases[] = {
        {"inside: split", 3, 5, {{0, 3}, {5, 10}}},
        {"left end", 0, 4, {{4, 10}}},
        {"right end", 6, 12, {{0, 6}}},
        {"covered", 0, 10, {}},
        {"no overlap", 10, 12, {{0, 10}}},
        {"no indexes", std::nullopt, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        auto t = text("0123456789");
        auto f = rt::make<FlxTextFormat>(0xFF0000);
        t->addFormat(f, 0, 10);
        // Lowers the flag raised by addFormat(), so that the check below speaks for
        // removeFormat().
        t->regenGraphic();
        EXPECT_EQ(t->removeFormat(f, c.start, c.end), t) << c.what;
        EXPECT_EQ(ranges(t), c.left) << c.what;
        // This holds for the case without overlap too: the call asks for a rebuild even when it
        // cuts nothing.
        EXPECT_TRUE(t->_regen) << c.what;
    }
}

TEST_F(Formats, RemoveFormatTouchesOnlyThatVeryObject) {
    auto t = text("0123456789");
    // twin has the same fields as f, so removal by value would take its range as well.
    auto f = rt::make<FlxTextFormat>(0xFF0000), twin = rt::make<FlxTextFormat>(0xFF0000);
    t->addFormat(f, 0, 4)->addFormat(twin, 2, 6)->addFormat(f, 5, 9);
    // Without indexes both ranges of f go, not just the first one found.
    t->removeFormat(f);
    EXPECT_EQ(ranges(t), (Spans{{2, 6}}));
    EXPECT_EQ(t->_formatRanges[0]->format, twin);
    t->clearFormats();
    EXPECT_TRUE(t->_formatRanges.empty());
}

TEST_F(Formats, RangesPastTheTextAreSkippedAndMinusOneReachesTheEnd) {
    auto t = text("abcdef", 24);
    auto bold = rt::make<FlxTextFormat>(std::nullopt, true);
    auto red = rt::make<FlxTextFormat>(0xFF0000);
    t->addFormat(red, 3);        // start 3, end -1: to the end of the text
    t->addFormat(bold, 40, 50);  // past the text: never applied
    pixels(t);
    EXPECT_EQ(t->textField->getTextFormat(3, 6)->color, 0xFF0000);
    EXPECT_EQ(t->textField->getTextFormat(0, 3)->color, 0xFFFFFF);
    // Had the range from 40 to 50 been clamped to the text instead of skipped, bold could show
    // here.
    EXPECT_EQ(t->textField->getTextFormat(0, 6)->bold, false);
    // A format without fields changes neither colour nor style.
    auto t2 = text("abc");
    t2->addFormat(rt::make<FlxTextFormat>(), 0, 3);
    pixels(t2);
    // The colour comes from the text's default format, since the empty format has none to put over
    // it.
    EXPECT_EQ(t2->textField->getTextFormat(0, 3)->color, 0xFFFFFF);
}

TEST_F(Formats, TextFormatFieldsAndLeading) {
    auto f = rt::make<FlxTextFormat>(0x123456, true, std::nullopt, static_cast<rt::Int>(0x80FF0000u));
    EXPECT_EQ(f->format->color, 0x123456);
    EXPECT_EQ(f->format->bold, true);
    // Unset rather than false: these fields are optionals, and the check asks whether they hold a
    // value.
    EXPECT_FALSE(f->format->italic);
    EXPECT_FALSE(f->format->font);
    EXPECT_FALSE(f->format->size);
    EXPECT_EQ(static_cast<uint32_t>(f->borderColor), 0x80FF0000u);
    EXPECT_EQ(rt::make<FlxTextFormat>()->borderColor, 0);
    // Setting leading on the wrapper also writes it to the inner TextFormat, which is what the
    // field reads, as a floating point number.
    f->setFieldByName("leading", 3);
    EXPECT_EQ(f->leading, 3);
    EXPECT_EQ(f->format->leading, 3.0);

    // A null argument leaves its field unset, so bold stays empty while the true after it lands in
    // italic.
    auto byName =
        std::dynamic_pointer_cast<FlxTextFormat>(rt::ClassInfo::byName("zazovu.text.FlxTextFormat")->create({0xFF, rt::Dynamic(), true}));
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->format->color, 0xFF);
    EXPECT_FALSE(byName->format->bold);
    EXPECT_EQ(byName->format->italic, true);
    auto pair = rt::ClassInfo::byName("zazovu.text.FlxTextFormatMarkerPair")->create({rt::Dynamic(f), std::string("@")});
    EXPECT_EQ(pair->getFieldByName("marker").str(), "@");
    auto range = rt::ClassInfo::byName("zazovu.text.FlxTextFormatRange")->create({rt::Dynamic(f), 2, 5});
    // The range refers to the same format object that was passed in.
    EXPECT_EQ(range->getFieldByName("format").object(), f);
}

TEST_F(Formats, AlignmentConversions) {
    struct To {
        std::optional<std::string> align;
        TextFormatAlign expected;
    };
    // Names must match exactly: the spelling "Centre" falls back to left, as does an unset value.
    for (auto c : {To{"center", TextFormatAlign::CENTER}, To{"justify", TextFormatAlign::JUSTIFY}, To{"right", TextFormatAlign::RIGHT},
                   To{"left", TextFormatAlign::LEFT}, To{"Centre", TextFormatAlign::LEFT}, To{std::nullopt, TextFormatAlign::LEFT}})
        EXPECT_EQ(FlxTextAlign::toOpenFL(c.align), c.expected) << c.align.value_or("(unset)");
    struct From {
        std::optional<TextFormatAlign> align;
        const char* expected;
    };
    // START and END both become "left", so converting them there and back does not return the same
    // value.
    for (auto c : {From{TextFormatAlign::CENTER, "center"}, From{TextFormatAlign::JUSTIFY, "justify"},
                   From{TextFormatAlign::RIGHT, "right"}, From{TextFormatAlign::LEFT, "left"}, From{TextFormatAlign::START, "left"},
                   From{TextFormatAlign::END, "left"}, From{std::nullopt, "left"}})
        EXPECT_EQ(FlxTextAlign::fromOpenFL(c.align), c.expected);
    const rt::ClassInfo* cls = rt::ClassInfo::byName("zazovu.text.FlxTextAlign");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->getStaticByName("JUSTIFY").str(), "justify");
    // A static function read by name comes back as a callable value; the arguments and the result
    // pass through rt::Dynamic.
    auto from = cls->getStaticByName("fromOpenFL");
    ASSERT_TRUE(from.fn());
    EXPECT_EQ(from.fn()->call({rt::toDynamic(TextFormatAlign::RIGHT)}).str(), "right");
}

TEST_F(Formats, BorderStyleByNameAndText) {
    const rt::EnumInfo* e = rt::EnumInfo::byName("zazovu.text.FlxTextBorderStyle");
    ASSERT_NE(e, nullptr);
    // Choosing a style by name is strict: an unknown name fails, and so do arguments for a
    // constant that takes none.
    EXPECT_EQ(rt::fromDynamic<FlxTextBorderStyle>(e->createByName("OUTLINE_FAST")), FlxTextBorderStyle::OUTLINE_FAST);
    EXPECT_EQ(e->indexOf("SHADOW"), 1);
    EXPECT_THROW(e->createByName("GLOW"), rt::Failure);
    EXPECT_THROW(e->createByName("NONE", {1}), rt::Failure);
    EXPECT_EQ(zazovu::text::borderStyleText(FlxTextBorderStyle::OUTLINE), "FlxTextBorderStyle.OUTLINE");
}

TEST_F(Formats, BorderSettersRebuildOnlyForAVisibleChange) {
    auto t = text("b");
    // The setter clamps to 0 to 1 and returns what it stored, so 5 gives 1 and -1 gives 0.
    EXPECT_EQ(t->set_borderQuality(5), 1);
    EXPECT_EQ(t->borderQuality, 1);
    EXPECT_EQ(t->set_borderQuality(-1), 0);
    t->set_borderQuality(1);
    // An alpha byte below 0xFF sets _hasBorderAlpha even while no border is shown, so the flag is
    // right when a style is chosen later.
    t->set_borderColor(static_cast<rt::Int>(0x80FFFFFFu));
    EXPECT_FALSE(t->_regen);  // no border shown
    EXPECT_TRUE(t->_hasBorderAlpha);
    t->set_borderColor(static_cast<rt::Int>(0xFF000000u));
    EXPECT_FALSE(t->_hasBorderAlpha);

    t->set_borderStyle(FlxTextBorderStyle::SHADOW);
    EXPECT_TRUE(t->_regen);
    t->regenGraphic();
    // The four calls repeat the current values, with size and quality at 1. The border is visible
    // now, so an unconditional setter would raise the flag.
    t->set_borderStyle(FlxTextBorderStyle::SHADOW);
    t->set_borderSize(1);
    t->set_borderQuality(1);
    t->set_borderColor(static_cast<rt::Int>(0xFF000000u));
    EXPECT_FALSE(t->_regen);
    t->set_borderSize(2);
    EXPECT_TRUE(t->_regen);
}

TEST_F(Formats, ShadowLandsOneBorderSizeBehindTheText) {
    auto plain = text("H", 24), shadowed = text("H", 24);
    // No size is given, so the default of 1 applies and the shadow falls one pixel right and down.
    shadowed->setBorderStyle(FlxTextBorderStyle::SHADOW, static_cast<rt::Int>(0xFFFF0000u));
    auto main = ink(*pixels(plain));
    auto bitmap = pixels(shadowed);
    auto all = ink(*bitmap), shadow = ink(*bitmap, texttest::RED_ISH, 128);
    ASSERT_GT(shadow.count, 10);
    // The text stays at (0, 0); the shadow adds one pixel on the right and at the bottom.
    EXPECT_EQ(all.minX, main.minX);
    EXPECT_EQ(all.minY, main.minY);
    EXPECT_EQ(all.maxX, main.maxX + 1);
    EXPECT_EQ(all.maxY, main.maxY + 1);
    // Opaque white appears at the same left edge as in the plain text, so the letter lies over its
    // shadow and has not moved. The plain bitmap was already built above.
    EXPECT_EQ(ink(*bitmap, 0xFFFFFF, 255).minX, ink(*plain->graphic->bitmap, 0xFFFFFF, 255).minX);
}

TEST_F(Formats, OutlinesSurroundTheTextAtTheBorderSize) {
    struct Case {
        FlxTextBorderStyle style;
        double size, quality;
        int reach;
    };
    // The reach equals the border size whatever the quality: size 2 at quality 0.5 still spreads 2
    // pixels. The case with quality 0 shows that a visible border is drawn in at least one step.
    for (auto c : {Case{FlxTextBorderStyle::OUTLINE, 2, 1, 2}, Case{FlxTextBorderStyle::OUTLINE, 2, 0.5, 2},
                   Case{FlxTextBorderStyle::OUTLINE_FAST, 2, 1, 2}, Case{FlxTextBorderStyle::OUTLINE, 1, 0, 1}}) {
        auto plain = text("I", 24, 60), outlined = text("I", 24, 60);
        outlined->setBorderStyle(c.style, static_cast<rt::Int>(0xFF0000FFu), c.size, c.quality);
        // The plain letter is the reference, so the expected edges do not depend on the font's
        // exact shape.
        auto main = ink(*pixels(plain));
        auto bitmap = pixels(outlined);
        auto all = ink(*bitmap), border = ink(*bitmap, texttest::BLUE_ISH, 128), inner = ink(*bitmap, 0xFFFFFF, 255);
        std::string what = zazovu::text::borderStyleText(c.style) + " " + std::to_string(c.size) + "@" + std::to_string(c.quality);
        ASSERT_GT(border.count, 0) << what;
        EXPECT_EQ(all.minX, main.minX - c.reach) << what;
        EXPECT_EQ(all.maxX, main.maxX + c.reach) << what;
        EXPECT_EQ(all.minY, main.minY - c.reach) << what;
        EXPECT_EQ(all.maxY, main.maxY + c.reach) << what;
        EXPECT_GT(inner.count, 0) << what;  // the main text on top, back at (0, 0)
        EXPECT_EQ(inner.minX, ink(*plain->graphic->bitmap, 0xFFFFFF, 255).minX) << what;
    }
}

TEST_F(Formats, ATranslucentBorderKeepsItsAlphaUnderOpaqueText) {
    auto t = text("H", 32);
    t->setBorderStyle(FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0x80FF0000u), 2);
    EXPECT_TRUE(t->_hasBorderAlpha);
    auto bitmap = pixels(t);
    // A translucent outline goes through its own buffer and is then laid down with the colour's
    // alpha, 0x80 = 128, as 128 / 255 or about 0.5. That keeps its overlapping copies from adding
    // up to something more opaque.
    ASSERT_TRUE(t->_borderPixels);
    ASSERT_TRUE(t->_borderColorTransform);
    EXPECT_NEAR(t->_borderColorTransform->alphaMultiplier, 128.0 / 255.0, 1e-12);
    auto border = ink(*bitmap, texttest::RED_ISH);
    ASSERT_GT(border.count, 10);
    // Where the border shows alone it has the colour's alpha; nowhere is it opaque.
    EXPECT_GT(border.count - ink(*bitmap, texttest::RED_ISH, 130).count, 10);
    EXPECT_EQ(ink(*bitmap, texttest::RED_ISH, 200).count, 0);
    EXPECT_GT(ink(*bitmap, 0xFFFFFF, 255).count, 10);  // the text itself stays opaque

    // Rebuilt at the same size, the border buffer is cleared, not piled up.
    t->set_text("I");
    t->set_text("H");
    t->drawFrame(true);
    EXPECT_EQ(ink(*t->graphic->bitmap, texttest::RED_ISH, 200).count, 0);
}

TEST_F(Formats, HigherQualityAddsTheInnerOutlineSteps) {
    // Adds up the alpha of the whole bitmap, as a measure of how much border was laid down. It
    // picks up soft pixels that a plain count of inked ones would weigh the same as solid ones.
    auto alphaSum = [&](double quality) {
        auto t = text("o", 24, 60);
        t->setBorderStyle(FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF0000FFu), 2, quality);
        auto b = pixels(t);
        long sum = 0;
        for (int y = 0; y < b->get_height(); ++y)
            for (int x = 0; x < b->get_width(); ++x) sum += b->getPixel32(x, y) >> 24;
        return sum;
    };
    // Quality 1 draws the steps at 1 and 2 pixels; 0.5 only the one at 2, leaving the ring at 1 thinner.
    EXPECT_GT(alphaSum(1), alphaSum(0.5));
    // 2 * 0.5 is one step, and 2 * 0.4 = 0.8 cuts to 0, which is raised to the minimum of one.
    EXPECT_EQ(alphaSum(0.5), alphaSum(0.4));  // both truncate to one step
}

TEST_F(Formats, ATranslucentBorderBufferFollowsTheBitmapSize) {
    auto t = text("H", 24, 30);
    t->setBorderStyle(FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0x80FF0000u), 2);
    pixels(t);
    // The buffer now has the size of the 30 pixel wide field, which is what makes it too small
    // later.
    ASSERT_TRUE(t->_borderPixels);
    // Opaque for a while, the field grows, then the border turns translucent again at the new size
    // (a fixed whole width, so the rebuild reuses the bitmap).
    t->set_borderColor(static_cast<rt::Int>(0xFFFF0000u));
    // With an opaque border the rebuild at the new width does not need the buffer, so its old size
    // can survive this step.
    t->set_fieldWidth(120);
    t->set_text("HHHH");
    auto grown = pixels(t);
    t->set_borderColor(static_cast<rt::Int>(0x80FF0000u));
    auto bitmap = pixels(t);
    // The bitmap is the same object as before, so a buffer resized only along with a new bitmap
    // would still be 30 wide here.
    ASSERT_EQ(bitmap, grown);
    EXPECT_EQ(t->_borderPixels->get_width(), bitmap->get_width());
    auto border = ink(*bitmap, texttest::RED_ISH);
    auto all = ink(*bitmap);
    EXPECT_EQ(border.maxX, all.maxX);  // the border reaches the last letter's right side
    EXPECT_EQ(ink(*bitmap, texttest::RED_ISH, 200).count, 0);
}
