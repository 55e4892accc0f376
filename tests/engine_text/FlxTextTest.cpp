/*
 * Checks FlxText as a sprite whose picture is drawn from a TextField. Setters pass values to the
 * field or its format and raise _regen when the look changes; regenGraphic(), or a size read or a
 * draw, then renders the bitmap and lowers the flag. The picture is a keyed graphic in the shared
 * FlxG::bitmap cache, redrawn in place or replaced by one with a new key. The tests follow that
 * path through flags, sizes, pixels and keys, then cover fonts, destruction, access by name and
 * stamping on an atlas.
 */
#include <cmath>
#include <functional>
#include <stdexcept>

#include "TextTestSupport.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/text/FlxTextAlign.h"
#include "platform/geom/ColorTransform.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/Failure.h"
#include "runtime/Reflect.h"

using texttest::ink;
using zazovu::FlxG;
using zazovu::text::FlxText;
using zazovu::text::FlxTextAlign;
using zazovu::text::FlxTextBorderStyle;

namespace {
class Text : public texttest::TextTest {};
// Calls a method through its reflection entry. An unregistered name throws, so the test fails with
// the name instead of using a null pointer.
rt::Dynamic call(const rt::Ref<FlxText>& t, const char* name, const std::vector<rt::Dynamic>& args) {
    const rt::MethodInfo* m = t->classInfo().findMethod(name);
    if (!m) throw std::runtime_error(std::string("no method ") + name);
    return m->invoke(t.get(), args);
}
}  // namespace

TEST_F(Text, ANewTextWithoutTextHoldsASpaceAndABitmapAtLeastTheGutterHigh) {
    auto t = rt::make<FlxText>();
    EXPECT_EQ(t->text, "");
    // text keeps the empty string the caller gave, while the field holds a single space in its
    // place.
    EXPECT_EQ(t->textField->get_text(), " ");
    ASSERT_TRUE(t->graphic);  // built at construction, in either render mode
    EXPECT_FALSE(t->_regen);
    EXPECT_GE(t->graphic->height, FlxText::VERTICAL_GUTTER);
    EXPECT_EQ(t->get_size(), 8);
    EXPECT_EQ(t->_font, "Nokia Cellphone FC Small");
    EXPECT_FALSE(t->moves);
    EXPECT_EQ(static_cast<rt::Int>(t->allowCollisions), 0);
    ASSERT_TRUE(t->shadowOffset);
    EXPECT_EQ(t->shadowOffset->x, 1);
    EXPECT_EQ(t->shadowOffset->y, 1);
}

TEST_F(Text, TheBitmapIsBuiltInTileModeToo) {
    auto blit = text("Tile");
    // The mode changes between the two texts, so one is built in each mode and their bitmaps can
    // be compared.
    testsupport::useRenderMode(testsupport::RenderMode::Tile);
    auto tile = text("Tile");
    ASSERT_TRUE(tile->graphic);
    EXPECT_FALSE(tile->_regen);
    auto a = blit->graphic->bitmap, b = tile->graphic->bitmap;
    ASSERT_EQ(a->get_width(), b->get_width());
    ASSERT_EQ(a->get_height(), b->get_height());
    // Two blank bitmaps would also match pixel by pixel, so there must be ink first.
    ASSERT_GT(ink(*b).count, 20);
    for (int y = 0; y < a->get_height(); ++y)
        for (int x = 0; x < a->get_width(); ++x) ASSERT_EQ(a->getPixel32(x, y), b->getPixel32(x, y)) << x << "," << y;
    // In tile mode a plain frame request does not rebuild; drawing or measuring does.
    tile->set_text("Tiles");
    tile->calcFrame();
    EXPECT_TRUE(tile->_regen);
    tile->get_width();
    EXPECT_FALSE(tile->_regen);
}

TEST_F(Text, OnlyChangesThatAlterTheLookAskForARebuild) {
    struct Case {
        const char* what;
        std::function<void(FlxText&)> change;
        bool regen;
    };
    // Size, font and colour are part of the drawing. Alpha is not: it is applied when the sprite
    // is drawn, so it needs no rebuild. Border colour and size count only while a border is shown.
    // The setters are not alike on repeated values: the same text or colour is ignored, but the
    // same size asks for a rebuild.
    const Case cases[] = {
        {"same text", [](FlxText& t) { t.set_text("Hello"); }, false},
        {"new text", [](FlxText& t) { t.set_text("Hello!"); }, true},
        {"size", [](FlxText& t) { t.set_size(20); }, true},
        {"same size still rebuilds", [](FlxText& t) { t.set_size(16); }, true},
        {"font", [](FlxText& t) { t.set_font(std::string("DejaVu Serif")); }, true},
        {"same colour", [](FlxText& t) { t.set_color(0xFFFFFF); }, false},
        {"colour", [](FlxText& t) { t.set_color(0xFF0000); }, true},
        {"same bold", [](FlxText& t) { t.set_bold(false); }, true},  // unset differs from false
        {"alignment", [](FlxText& t) { t.set_alignment(FlxTextAlign::CENTER); }, true},
        {"field width", [](FlxText& t) { t.set_fieldWidth(80); }, true},
        {"same word wrap", [](FlxText& t) { t.set_wordWrap(false); }, false},
        {"word wrap", [](FlxText& t) { t.set_wordWrap(true); }, true},
        {"border style", [](FlxText& t) { t.set_borderStyle(FlxTextBorderStyle::OUTLINE); }, true},
        {"border colour without a border", [](FlxText& t) { t.set_borderColor(0xFF00FF00); }, false},
        {"border size without a border", [](FlxText& t) { t.set_borderSize(3); }, false},
        {"alpha", [](FlxText& t) { t.set_alpha(0.5); }, false},
    };
    for (const auto& c : cases) {
        // A new text for each case, so a flag raised by one change cannot carry over to the next.
        auto t = text("Hello");
        ASSERT_FALSE(t->_regen) << c.what;
        c.change(*t);
        EXPECT_EQ(t->_regen, c.regen) << c.what;
    }
    // Once set, bold again with the same value is no change.
    auto t = text("Hello");
    t->set_bold(true);
    // Lowers the flag from the first set_bold(), which did change the value from unset to true.
    t->regenGraphic();
    t->set_bold(true);
    EXPECT_FALSE(t->_regen);
}

TEST_F(Text, SizesFollowTheFieldAndAreReadAfterTheRebuild) {
    auto t = text("ab");
    double narrow = t->get_width();
    t->set_text("ab and a much longer line");
    EXPECT_TRUE(t->_regen);
    // Reading the width first brings the bitmap up to date, so the caller gets the size of the new
    // text and not the old one.
    double wide = t->get_width();  // rebuilds first
    EXPECT_FALSE(t->_regen);
    EXPECT_GT(wide, narrow + 50);
    EXPECT_EQ(wide, t->graphic->width);
    EXPECT_EQ(t->get_height(), t->graphic->height);
    // The gutter is added before the fraction is cut, and the next check makes sure that there is
    // a fraction to cut. With a whole height, truncating and rounding would look the same.
    EXPECT_EQ(t->graphic->height, static_cast<rt::Int>(std::trunc(t->textField->get_textHeight() + FlxText::VERTICAL_GUTTER)));
    EXPECT_NE(t->textField->get_textHeight(), std::trunc(t->textField->get_textHeight()));  // the field's height has a fraction
    EXPECT_EQ(t->frameHeight, t->graphic->height);

    t->set_text("ab and a much longer line, longer still");
    // Copies the rebuilt size into width. Without the rebuild the hitbox would keep the shorter
    // line's size.
    t->updateHitbox();  // rebuilds before measuring
    EXPECT_FALSE(t->_regen);
    EXPECT_EQ(t->width, t->graphic->width);
    EXPECT_GT(t->width, wide);

    t->set_text("");
    // set_text() leaves the graphic alone until the rebuild, so this is still the height of the
    // long line.
    rt::Int before = t->graphic->height;
    t->regenGraphic();
    EXPECT_EQ(t->graphic->height, before);  // an emptied text keeps its height
    EXPECT_EQ(ink(*t->graphic->bitmap).count, 0);
}

TEST_F(Text, FieldWidthSwitchesBetweenAutoSizeAndAFixedWrappingWidth) {
    auto t = text("one two three four five six seven");
    EXPECT_TRUE(t->get_autoSize());
    EXPECT_FALSE(t->get_wordWrap());
    double line = t->get_width();

    // A positive width turns automatic sizing off and wrapping on together, and the sprite takes
    // that width whatever the text needs.
    t->set_fieldWidth(60);
    EXPECT_FALSE(t->get_autoSize());
    EXPECT_TRUE(t->get_wordWrap());
    EXPECT_EQ(t->get_fieldWidth(), 60);
    EXPECT_EQ(t->get_width(), 60);
    EXPECT_GT(t->textField->get_numLines(), 2);
    EXPECT_LT(t->get_width(), line);

    // A width of zero or less means automatic sizing again, so the single line returns and -3 is
    // not kept as a width.
    t->set_fieldWidth(-3);
    EXPECT_TRUE(t->get_autoSize());
    EXPECT_FALSE(t->get_wordWrap());
    EXPECT_EQ(t->get_width(), static_cast<rt::Int>(line));
}

TEST_F(Text, AFractionalFieldWidthGivesATruncatedBitmapAndANewGraphicEveryRebuild) {
    auto t = text("x", 16, 100.5);
    EXPECT_EQ(t->graphic->width, 100);
    // Holding this reference matters: the next test has the same fractional width but holds
    // nothing, and there the graphic is redrawn in place.
    auto first = t->graphic;
    t->set_text("y");
    t->regenGraphic();
    EXPECT_NE(t->graphic, first);  // 100 is not 100.5
    // The test still owns the old graphic, but its key has left the cache.
    EXPECT_FALSE(FlxG::bitmap->checkCache(*first->key));
}

TEST_F(Text, AGraphicNoOneElseHoldsIsRedrawnInPlaceAndLooksAsANewOneWould) {
    struct Case {
        FlxTextBorderStyle style;
        rt::Int borderColor;
    };
    // The translucent border is a case of its own because it is drawn through a separate buffer,
    // which must be cleared on a redraw too.
    for (auto c : {Case{FlxTextBorderStyle::NONE, 0}, Case{FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF000000u)},
                   Case{FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0x80000000u)}}) {
        auto t = text("12ms", 20, 100.5);
        t->setBorderStyle(c.style, c.borderColor, 1);
        t->regenGraphic();
        const auto* before = t->graphic.get();  // not held: a held graphic is replaced
        // A copy of the string, so it stays valid whatever happens to the graphic.
        const std::string key = *t->graphic->key;
        // The new text is shorter than "12ms", so pixels left over from the old one would show up
        // in the comparison below.
        t->set_text("3ms");
        t->regenGraphic();
        ASSERT_EQ(t->graphic.get(), before) << c.borderColor;
        EXPECT_EQ(*t->graphic->key, key);
        // The redraw must not add a use, or the graphic would stay in use after the text lets go
        // of it.
        EXPECT_EQ(t->graphic->get_useCount(), 1);

        // A text built directly with the final settings gives the expected sizes and pixels.
        auto fresh = text("3ms", 20, 100.5);
        fresh->setBorderStyle(c.style, c.borderColor, 1);
        fresh->regenGraphic();
        EXPECT_EQ(t->frameWidth, fresh->frameWidth);
        EXPECT_EQ(t->get_width(), fresh->get_width());
        EXPECT_EQ(t->get_height(), fresh->get_height());
        auto a = t->graphic->bitmap, b = fresh->graphic->bitmap;
        ASSERT_EQ(a->get_width(), b->get_width());
        ASSERT_EQ(a->get_height(), b->get_height());
        ASSERT_GT(ink(*a).count, 20);
        for (int y = 0; y < a->get_height(); ++y)
            for (int x = 0; x < a->get_width(); ++x)
                ASSERT_EQ(a->getPixel32(x, y), b->getPixel32(x, y)) << x << "," << y << " border " << c.borderColor;
    }
}

TEST_F(Text, ASizeChangeMakesANewKeyedGraphicAndReleasesTheOld) {
    auto t = text("Key", 16, 100);
    auto first = t->graphic;
    // The key is optional and is read on the next line, so the test stops here if there is none.
    ASSERT_TRUE(first->key);
    EXPECT_EQ(*first->key, "text");
    EXPECT_TRUE(FlxG::bitmap->checkCache("text"));

    t->set_text("Kez");  // same size: the same bitmap, cleared and redrawn
    t->regenGraphic();
    EXPECT_EQ(t->graphic, first);
    EXPECT_EQ(*t->graphic->key, "text");

    // The width stays 100 but the taller line needs another bitmap, so this time the graphic
    // cannot be reused.
    t->set_size(32);
    t->regenGraphic();
    ASSERT_NE(t->graphic, first);
    // "text" is still taken while the new graphic is made, so the key gets a number. The old entry
    // is released afterwards.
    EXPECT_EQ(*t->graphic->key, "text1");
    EXPECT_FALSE(FlxG::bitmap->checkCache("text"));
    EXPECT_TRUE(FlxG::bitmap->checkCache("text1"));
    EXPECT_EQ(t->graphic->get_useCount(), 1);
}

TEST_F(Text, ColourKeepsAllBitsButTheTextRendersOpaqueInItsRgb) {
    auto t = text("HHHH", 24);
    t->set_color(static_cast<rt::Int>(0x80FF0000u));
    EXPECT_EQ(static_cast<uint32_t>(t->color), 0x80FF0000u);
    // The format gets the colour without its alpha byte: 0x80FF0000 becomes 0xFF0000. The full
    // value stays in color.
    EXPECT_EQ(t->_defaultFormat->color, 0xFF0000);
    EXPECT_FALSE(t->useColorTransform);  // the colour is in the format, not the transform
    auto red = ink(*pixels(t), 0xFF0000, 255);
    EXPECT_GT(red.count, 20);
    EXPECT_EQ(ink(*t->graphic->bitmap, 0xFFFFFF).count, 0);

    t->set_alpha(0.5);
    EXPECT_TRUE(t->useColorTransform);
    EXPECT_DOUBLE_EQ(t->colorTransform->alphaMultiplier, 0.5);
    // The transform carries the alpha alone. If it also held the red, the colour would be applied
    // twice, once in the letters and once in the draw.
    EXPECT_DOUBLE_EQ(t->colorTransform->redMultiplier, 1);
    t->set_alpha(1);
    EXPECT_FALSE(t->useColorTransform);
    EXPECT_DOUBLE_EQ(t->colorTransform->alphaMultiplier, 1);
}

TEST_F(Text, FontsResolveToNamesAndNullIsTheDefault) {
    auto t = text("f");
    EXPECT_EQ(t->set_font(std::string("DejaVu Serif")), "DejaVu Serif");
    EXPECT_EQ(t->get_font(), "DejaVu Serif");
    EXPECT_EQ(t->textField->get_defaultTextFormat()->font, "DejaVu Serif");
    // A missing name selects the default font, and the setter returns the name it resolved to
    // rather than the empty argument.
    EXPECT_EQ(t->set_font(std::nullopt), "Nokia Cellphone FC Small");
    EXPECT_EQ(t->get_systemFont(), "Nokia Cellphone FC Small");
}

TEST_F(Text, ReadingEmbeddedAnswersTheFieldsSettingAndChangesNothing) {
    auto t = text("e");
    EXPECT_TRUE(t->get_embedded());
    // Choosing a system font switches the field's embedFonts off, and set_font() below switches it
    // back on.
    t->set_systemFont("DejaVu Sans Mono");
    EXPECT_FALSE(t->textField->embedFonts);
    EXPECT_FALSE(t->get_embedded());
    // Checked again after the read, because a getter that wrote to the field would change how the
    // text is rendered.
    EXPECT_FALSE(t->textField->embedFonts);
    EXPECT_FALSE(t->getFieldByName("embedded").asBool());
    EXPECT_FALSE(t->textField->embedFonts);
    t->set_font(std::string("DejaVu Sans"));
    EXPECT_TRUE(t->get_embedded());
}

TEST_F(Text, SetFormatAppliesEverythingAndResetsTheBorder) {
    auto t = text("fmt");
    // Values away from the defaults, so that the reset below can be seen.
    t->setBorderStyle(FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF0000FFu), 3, 0.25);
    // No border style is given, which means NONE here, not "keep the old one": size and quality go
    // back to 1. The missing font selects the default.
    auto same = t->setFormat(std::nullopt, 20, 0x00FF00, FlxTextAlign::RIGHT, std::nullopt, static_cast<rt::Int>(0xFF000000u));
    EXPECT_EQ(same, t);
    EXPECT_EQ(t->get_size(), 20);
    EXPECT_EQ(t->_defaultFormat->color, 0x00FF00);
    EXPECT_EQ(t->get_alignment(), "right");
    EXPECT_EQ(t->borderStyle, FlxTextBorderStyle::NONE);
    EXPECT_EQ(t->borderSize, 1);
    EXPECT_EQ(t->borderQuality, 1);
    EXPECT_EQ(t->get_font(), "Nokia Cellphone FC Small");
    // The last argument turns embedding off, so the name is taken as a system font.
    t->setFormat(std::string("DejaVu Serif"), 8, 0xFFFFFF, std::nullopt, FlxTextBorderStyle::SHADOW, 0, false);
    EXPECT_FALSE(t->textField->embedFonts);
    EXPECT_EQ(t->get_systemFont(), "DejaVu Serif");
    EXPECT_EQ(t->get_alignment(), "right");  // no alignment given: kept
    EXPECT_EQ(t->borderStyle, FlxTextBorderStyle::SHADOW);
}

TEST_F(Text, AlignmentMovesTheInkInsideAFixedField) {
    auto left = text("i", 16, 120);
    auto right = text("i", 16, 120);
    right->set_alignment(FlxTextAlign::RIGHT);
    // The field is 120 wide and the letter narrow, so its ink falls within the first 20 pixels or
    // the last 20.
    auto l = ink(*pixels(left)), r = ink(*pixels(right));
    ASSERT_GT(l.count, 0);
    EXPECT_LT(l.maxX, 20);
    EXPECT_GT(r.minX, 100);
}

TEST_F(Text, DestroyReleasesTheFieldAndTheGraphic) {
    auto t = text("gone");
    auto g = t->graphic;
    // Copied before destroy(), since the cache is asked about this key afterwards.
    auto key = *g->key;
    t->destroy();
    EXPECT_EQ(t->textField, nullptr);
    EXPECT_EQ(t->_defaultFormat, nullptr);
    EXPECT_EQ(t->shadowOffset, nullptr);
    EXPECT_FALSE(FlxG::bitmap->checkCache(key));
    t->set_text("late");
    t->regenGraphic();  // nothing to rebuild from: harmless
    // Without a field the getters answer 0 and false, and the setter just hands its argument back.
    EXPECT_EQ(t->get_fieldWidth(), 0);
    EXPECT_FALSE(t->get_autoSize());
    EXPECT_EQ(t->set_fieldWidth(40), 40);
}

TEST_F(Text, ReachableByNameWithAccessorsAndCreatableWithArguments) {
    const rt::ClassInfo* cls = rt::ClassInfo::byName("zazovu.text.FlxText");
    ASSERT_NE(cls, nullptr);
    // The arguments are x, y, field width, text, size and embedding, in the order of the
    // constructor. Called without arguments, create() falls back to the defaults, such as size 8.
    auto made = std::dynamic_pointer_cast<FlxText>(cls->create({10, 20, 0, std::string("By name"), 12, true}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->x, 10);
    EXPECT_EQ(made->y, 20);
    EXPECT_EQ(made->text, "By name");
    EXPECT_EQ(made->get_size(), 12);
    auto empty = std::dynamic_pointer_cast<FlxText>(cls->create());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->get_size(), 8);

    made->setFieldByName("size", 30);
    EXPECT_EQ(made->get_size(), 30);
    EXPECT_EQ(made->getFieldByName("size").asInt(), 30);
    made->setFieldByName("text", std::string("Changed"));
    EXPECT_EQ(made->textField->get_text(), "Changed");
    made->setFieldByName("borderQuality", 7);
    // Access by name goes through the setter, so 7 is clamped to 1 just as in a direct call.
    EXPECT_EQ(made->borderQuality, 1);
    made->setFieldByName("alignment", std::string("center"));
    EXPECT_EQ(made->getFieldByName("alignment").str(), "center");
    EXPECT_TRUE(made->getFieldByName("_regen").asBool());

    // Computed members have no storage: a plain read does not find them here.
    EXPECT_TRUE(made->getFieldByName("size", false).isNull());
    // The false asks for plain storage without accessors, and size has none. embedded fails even
    // with accessors, because it can be read but not set.
    EXPECT_THROW(made->setFieldByName("size", 3, false), rt::Failure);
    EXPECT_THROW(made->setFieldByName("embedded", true), rt::Failure);
    call(made, "regenGraphic", {});
    EXPECT_FALSE(made->_regen);
    auto fmt = rt::make<zazovu::text::FlxTextFormat>(0xFF0000);
    call(made, "addFormat", {rt::Dynamic(fmt)});
    ASSERT_EQ(made->_formatRanges.size(), 1u);
    // Called by name with the format alone, the missing indexes become -1 and -1.
    EXPECT_EQ(made->_formatRanges[0]->range->start, -1);
    EXPECT_EQ(made->_formatRanges[0]->range->end, -1);
}

TEST_F(Text, DrawFrameWithForceRebuildsAnUnchangedText) {
    auto t = text("force");
    auto bitmap = t->graphic->bitmap;
    // The version changes when the bitmap's pixels are touched, so it reveals a redraw that would
    // leave the same picture.
    uint64_t version = bitmap->version();
    t->drawFrame();
    EXPECT_EQ(bitmap->version(), version);
    t->drawFrame(true);
    EXPECT_NE(bitmap->version(), version);
    EXPECT_FALSE(t->_regen);
}

TEST_F(Text, StampingOnAnAtlasShowsTheTextFromTheAtlas) {
    auto t = text("Atlas", 16, 60);
    auto own = t->graphic;
    rt::Int w = t->frameWidth, h = t->frameHeight;
    // A copy of the pixels, because the text gives up its own graphic when it moves to the atlas.
    auto expected = own->bitmap->clone();
    auto atlas = rt::make<zazovu::graphics::atlas::FlxAtlas>("texts");
    // A null atlas is refused with false and leaves the text as it was, ready for the real
    // stamping.
    EXPECT_FALSE(t->stampOnAtlas(nullptr));
    ASSERT_TRUE(t->stampOnAtlas(atlas));
    EXPECT_NE(t->graphic, own);
    EXPECT_EQ(t->frameWidth, w);
    EXPECT_EQ(t->frameHeight, h);
    EXPECT_FALSE(t->_regen);
    EXPECT_FALSE(FlxG::bitmap->checkCache("text"));  // the text's own bitmap is no longer used
    // The atlas holds the same pixels where the frame points.
    auto frame = t->frame;
    ASSERT_TRUE(frame);
    // The text's graphic is now the whole atlas, so its pixels start at the frame's position
    // rather than at (0, 0).
    int fx = static_cast<int>(frame->frame->x), fy = static_cast<int>(frame->frame->y);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(t->graphic->bitmap->getPixel32(fx + x, fy + y), expected->getPixel32(x, y)) << x << "," << y;
}
