// Drawing text whose storage is already made allocates nothing: a glyph larger than any drawn
// before from a face, and a face asked for again after other faces were chosen, take no new
// memory (a song's score and timing texts change while it plays), nor does a paragraph longer
// than any shaped before.
#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "tests/support/CountingAllocator.h"

using namespace platform::text;
using platform::display::BitmapData;
using platform::geom::Matrix;
using testsupport::allocations;
using testsupport::counting;

namespace {
// A face file no other test of this program draws with, so that its face opens here.
constexpr const char* kFaceFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Oblique.ttf";

rt::Ref<TextField> fieldIn(const std::string& family, const std::string& text) {
    auto f = rt::make<TextField>();
    auto format = rt::make<TextFormat>();
    format->font = family;
    format->size = 20;
    format->color = 0xFFFFFF;
    f->set_defaultTextFormat(format);
    f->set_text(text);
    return f;
}
}  // namespace

TEST(TextAllocation, DrawingLargerGlyphsThanBeforeFromAnOpenFaceAllocatesNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    ASSERT_TRUE(Font::registerFont("Glyph Room Family", std::string(kFaceFile)));
    auto bitmap = rt::make<BitmapData>(200, 40, true, 0);
    auto at = rt::make<Matrix>();
    // Small outlines first: the face opens and the drawing's own storage is made.
    auto small = fieldIn("Glyph Room Family", "-.,'");
    bitmap->draw(small, at);
    // The outlines with the most points of the printable characters, laid out before counting.
    auto large = fieldIn("Glyph Room Family", "@&%8");
    large->layout();
    allocations = 0;
    counting = true;
    bitmap->draw(large, at);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) inked += (bitmap->getPixel32(x, y) >> 24) != 0;
    EXPECT_GT(inked, 100) << "the glyphs were drawn";
}

// A caller's reused face keeps the room of the longest key it has held: choosing a face with
// a short key for the first time does not shrink it, so the long one fits again.
TEST(TextAllocation, AFaceSelectedAgainIntoAReusedFaceAllocatesNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    const std::string longName = "A family whose name is long enough to need a block of its own, and more";
    ASSERT_TRUE(Font::registerFont(longName, std::string(kFaceFile)));
    ASSERT_TRUE(Font::registerFont("Sk", std::string(kFaceFile)));
    Font::Face reused;
    Font::selectFace(longName, false, false, reused);
    const std::string longKey = reused.key;
    Font::selectFace("Sk", false, false, reused);  // chosen for the first time
    ASSERT_LT(reused.key.size(), longKey.size());
    allocations = 0;
    counting = true;
    Font::selectFace(longName, false, false, reused);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(reused.key, longKey);
}

// The room a paragraph is shaped in is made with the room for the text's characters: a score
// line longer than any paragraph shaped before finds it, whatever texts came before.
TEST(TextAllocation, AParagraphLongerThanAnyBeforeAllocatesNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    ASSERT_TRUE(Font::registerFont("Paragraph Room Family", std::string(kFaceFile)));
    // The same characters both times: as short lines first, so the field's own storage has room
    // for them, then as one paragraph.
    std::string lines, paragraph;
    for (int i = 0; i < 50; ++i) lines += "abcd\n", paragraph += "abcde";
    auto field = fieldIn("Paragraph Room Family", lines);
    field->layout();
    field->set_text(paragraph);
    allocations = 0;
    counting = true;
    field->layout();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(field->get_textWidth(), 500) << "laid out as one line";
}
