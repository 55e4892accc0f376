/*
 * Exercises BitmapData through its public calls: pixel access, fills, copies, draws, image
 * encoding and decoding, and the memory budget. Most tests build small bitmaps with known ARGB
 * words, run one operation and read the result back with getPixel32, so the expected values are
 * exact except where blending, filtering or JPEG loss calls for a tolerance. Counting the pixels
 * of one value then shows that nothing outside the intended area changed. The decoding tests go
 * through two kinds of loader: loadBytes and loadFile throw, while fromBytes and fromFile answer
 * null and leave the reason in lastLoadError.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/display/BitmapData.h"
#include "platform/display/PictureBudget.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/ImageDecoder.h"
#include "runtime/Failure.h"
#include "tests/platform_bitmap/SolidJpeg.h"

using namespace platform::display;
using namespace platform::geom;
using rt::make;

namespace {
rt::Ref<Rectangle> rect(double x, double y, double w, double h) { return make<Rectangle>(x, y, w, h); }
rt::Ref<Point> point(double x, double y) { return make<Point>(x, y); }
// Matches the whole ARGB word, so a pixel with the right colour but another alpha is not counted.
// It gives 0 for a bitmap without pixels, because neither loop runs.
int countPixels(const BitmapData& b, uint32_t value) {
    int n = 0;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = 0; x < b.get_width(); ++x) n += b.getPixel32(x, y) == value;
    return n;
}
}  // namespace

TEST(BitmapData, PixelsRoundTripAndOutsideReadsZero) {
    auto b = make<BitmapData>(4, 3, true, 0);
    struct Case {
        int x, y;
        uint32_t write, read;
    };
    // All rows write to the same bitmap, so their effects add up for the count below. With pixels
    // held row by row in a width of 4, an unchecked write to (4, 0) would land on (0, 1), and that
    // count would show it.
    for (auto c : {Case{0, 0, 0x80FF4020, 0x80FF4020}, Case{3, 2, 0x01020304, 0x01020304}, Case{-1, 0, 0xFFFFFFFF, 0},
                   Case{4, 0, 0xFFFFFFFF, 0}, Case{0, 3, 0xFFFFFFFF, 0}}) {
        b->setPixel32(c.x, c.y, c.write);
        EXPECT_EQ(b->getPixel32(c.x, c.y), c.read) << c.x << "," << c.y;
    }
    EXPECT_EQ(countPixels(*b, 0), 10);  // only the two inside writes landed

    // A bitmap made without transparency keeps every alpha at 0xFF, whatever alpha the fill or
    // setPixel32 brings: 0x10ABCDEF is read back as 0xFFABCDEF. The setPixel and getPixel pair
    // deals in 24-bit colours and leaves alpha out.
    auto opaque = make<BitmapData>(2, 2, false, 0x00112233);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF112233u);
    opaque->setPixel32(1, 1, 0x10ABCDEF);
    EXPECT_EQ(opaque->getPixel32(1, 1), 0xFFABCDEFu);
    opaque->setPixel(0, 1, 0x445566);
    EXPECT_EQ(opaque->getPixel32(0, 1), 0xFF445566u);
    EXPECT_EQ(opaque->getPixel(0, 1), 0x445566);
}

TEST(BitmapData, FillRectReplacesAndClips) {
    auto b = make<BitmapData>(10, 10, true, 0xFF0000FF);
    // Only growth of the version is checked, not by how much, so a fill may raise it by more than
    // one.
    uint64_t before = b->version();
    b->fillRect(rect(8, 8, 5, 5), 0x40FF0000);  // half outside: only 2×2 inside
    EXPECT_GT(b->version(), before);
    EXPECT_EQ(countPixels(*b, 0x40FF0000), 4);
    EXPECT_EQ(b->getPixel32(9, 9), 0x40FF0000u);  // no blending with the blue under it
    // This rectangle ends at -3 on both axes and misses the bitmap altogether. The bitmap holds no
    // zero pixel before the call, so a single one afterwards would mean the clipping had let a
    // write through.
    b->fillRect(rect(-5, -5, 2, 2), 0);
    EXPECT_EQ(countPixels(*b, 0), 0);
}

TEST(BitmapData, GetPixelsGivesArgbBytesRowByRow) {
    auto b = make<BitmapData>(3, 2, true, 0);
    b->setPixel32(1, 0, 0x11223344);
    b->setPixel32(0, 1, 0xAABBCCDD);
    auto bytes = b->getPixels(b->get_rect());
    ASSERT_EQ(bytes->size(), 24u);
    // Byte offsets are 4 times the pixel index, and the index is y * width + x: pixel (1, 0)
    // starts at byte 4 and pixel (0, 1) at byte 12. Within a pixel alpha comes first and blue
    // last.
    EXPECT_EQ((*bytes)[4 * 1], 0x11);
    EXPECT_EQ((*bytes)[4 * 1 + 3], 0x44);
    EXPECT_EQ((*bytes)[4 * 3], 0xAA);  // pixel k's alpha sits at 4·k
    auto copy = make<BitmapData>(3, 2, true, 0);
    copy->setPixels(copy->get_rect(), *bytes);
    EXPECT_EQ(copy->getPixel32(0, 1), 0xAABBCCDDu);
    // Five bytes hold one whole pixel and a quarter of the next. The call writes pixel 0, throws,
    // and leaves pixel 1 at its old value instead of mixing in the lone fifth byte.
    rt::Bytes shortBytes(5, 0xFF);
    EXPECT_THROW(copy->setPixels(copy->get_rect(), shortBytes), rt::TextFailure);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFFFFFFFFu);  // what fitted was written
    EXPECT_EQ(copy->getPixel32(1, 0), 0x11223344u);
}

TEST(BitmapData, CopyPixelsReplacesOrMergesAndClipsAtBothBitmaps) {
    struct Case {
        const char* what;
        uint32_t src, dst;
        bool merge;
        uint32_t expected;
    };
    // The merged values follow source-over with straight, not premultiplied, colours. For half
    // over half, alpha is 128 + 128 * 127 / 255, about 192 or 0xC0, and white's share of the
    // colour is 255 * 128 / 191.75, about 170 or 0xAA. For red over blue, 128 of red and 127 of
    // blue remain, giving 0xFF80007F.
    for (auto c : {Case{"replace keeps source alpha", 0x80FF0000, 0xFF0000FF, false, 0x80FF0000},
                   Case{"half red over opaque blue", 0x80FF0000, 0xFF0000FF, true, 0xFF80007F},
                   Case{"over transparent keeps the source", 0x80FF0000, 0x00000000, true, 0x80FF0000},
                   Case{"transparent source leaves the target", 0x00FF0000, 0xFF00FF00, true, 0xFF00FF00},
                   Case{"half over half", 0x80FFFFFF, 0x80000000, true, 0xC0AAAAAA}}) {
        auto src = make<BitmapData>(2, 2, true, c.src);
        auto dst = make<BitmapData>(4, 4, true, c.dst);
        dst->copyPixels(src, src->get_rect(), point(3, 3), nullptr, nullptr, c.merge);
        EXPECT_EQ(dst->getPixel32(3, 3), c.expected) << c.what;
        EXPECT_EQ(dst->getPixel32(2, 2), c.dst) << c.what;
        // When the expected value equals the target's fill, the written pixel cannot be told from
        // the rest, so all 16 match; otherwise the one pixel at (3, 3) drops out and leaves 15.
        EXPECT_EQ(countPixels(*dst, c.dst), c.expected == c.dst ? 16 : 15) << c.what;  // one pixel fits inside
    }
    // A source rectangle reaching outside the source and a negative destination.
    auto src = make<BitmapData>(3, 3, true, 0xFF00FF00);
    auto dst = make<BitmapData>(3, 3, true, 0);
    // The source rectangle is cut to columns and rows 1 to 2. The destination x of -1 then pushes
    // source column 1 off the left edge, so only source column 2 arrives, in target column 0.
    dst->copyPixels(src, rect(1, 1, 5, 5), point(-1, 0));
    EXPECT_EQ(countPixels(*dst, 0xFF00FF00), 2);  // columns 0 of rows 0 and 1
    EXPECT_EQ(dst->getPixel32(0, 1), 0xFF00FF00u);

    // Absurd coordinates copy nothing and do not overflow.
    auto empty = make<BitmapData>(3, 3, true, 0);
    struct Far {
        double sx, sy, w, h, dx, dy;
    };
    // Each row holds NaN or a number beyond the range of a 32-bit int. Converting such a double
    // straight to int is undefined in C++, so the clipping has to be done before any such
    // conversion.
    for (auto f : {Far{-1e12, -1e12, 2e12, 2e12, 1e12, 1e12}, Far{NAN, 0, NAN, 3, NAN, 0}, Far{0, 0, 3, 3, -3e9, 4e9},
                   Far{-2e9, -2e9, 4e9, 4e9, -2e9, -2e9}}) {
        empty->copyPixels(src, rect(f.sx, f.sy, f.w, f.h), point(f.dx, f.dy), src, point(f.dx, f.dy), true);
        empty->fillRect(rect(f.dx, f.dy, f.w, f.h), 0xFF0000FF);
    }
    EXPECT_EQ(countPixels(*empty, 0xFF00FF00), 0);
}

TEST(BitmapData, CopyPixelsWithinOneBitmapReadsTheOriginal) {
    auto b = make<BitmapData>(4, 1, true, 0);
    for (int x = 0; x < 4; ++x) b->setPixel32(x, 0, 0xFF000000u + x);
    // Source and target overlap by two pixels. A plain left-to-right copy in place would read
    // pixels it had just written and spread pixel 0 over the whole row; the distinct blue values
    // 0, 1 and 2 make that visible.
    b->copyPixels(b, rect(0, 0, 3, 1), point(1, 0));
    EXPECT_EQ(b->getPixel32(1, 0), 0xFF000000u);
    EXPECT_EQ(b->getPixel32(2, 0), 0xFF000001u);
    EXPECT_EQ(b->getPixel32(3, 0), 0xFF000002u);
}

TEST(BitmapData, CopyPixelsWithAnAlphaBitmapScalesSourceAlpha) {
    auto src = make<BitmapData>(2, 1, true, 0xFFFF0000);
    auto mask = make<BitmapData>(3, 1, true, 0);
    mask->setPixel32(1, 0, 0x80000000);
    mask->setPixel32(2, 0, 0xFF000000);
    auto dst = make<BitmapData>(2, 1, true, 0);
    // The alpha point shifts the lookup by one, so target pixel 0 takes mask pixel 1 (alpha 0x80)
    // and target pixel 1 takes mask pixel 2 (0xFF). Were the point ignored, target pixel 0 would
    // meet the transparent mask pixel 0 and vanish. The mask's colours are all black and do not
    // show in the result.
    dst->copyPixels(src, src->get_rect(), point(0, 0), mask, point(1, 0));
    EXPECT_EQ(dst->getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(dst->getPixel32(1, 0), 0xFFFF0000u);
}

TEST(BitmapData, CopyChannelCopiesOnlyThatChannel) {
    auto src = make<BitmapData>(2, 2, true, 0x40A0B0C0);
    struct Case {
        rt::Int from, to;
        uint32_t expected;
    };
    // The source channels are all different (A 0x40, R 0xA0, B 0xC0), so the result tells which
    // one was read. Red to alpha gives 0xA0112233, for instance. The row with 3 as its source
    // channel expects the target to stay untouched.
    for (auto c : {Case{BitmapData::ALPHA, BitmapData::ALPHA, 0x40112233}, Case{BitmapData::RED, BitmapData::ALPHA, 0xA0112233},
                   Case{BitmapData::BLUE, BitmapData::GREEN, 0xFF11C033}, Case{3, BitmapData::RED, 0xFF112233}}) {
        auto dst = make<BitmapData>(2, 2, true, 0xFF112233);
        dst->copyChannel(src, rect(0, 0, 2, 2), point(0, 0), c.from, c.to);
        EXPECT_EQ(dst->getPixel32(1, 1), c.expected) << c.from << "->" << c.to;
    }
    // Copying alpha 0x40 into a bitmap without transparency must change nothing, since its alpha
    // has to stay 0xFF.
    auto opaque = make<BitmapData>(1, 1, false, 0xFF112233);
    opaque->copyChannel(src, src->get_rect(), point(0, 0), BitmapData::ALPHA, BitmapData::ALPHA);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF112233u);
}

TEST(BitmapData, ColorTransformTouchesOnlyTheRectangle) {
    auto b = make<BitmapData>(4, 4, true, 0xFF808080);
    // The arguments are four multipliers, then four offsets, in the order red, green, blue, alpha.
    // From 0xFF808080, red 128 * 2 is clamped to 0xFF, green becomes 64 or 0x40, blue 128 + 100 =
    // 228 or 0xE4, and alpha 127.5 is rounded up to 0x80.
    b->colorTransform(rect(1, 1, 2, 2), make<ColorTransform>(2, 0.5, 1, 0.5, 0, 0, 100, 0));
    EXPECT_EQ(b->getPixel32(1, 1), 0x80FF40E4u);
    EXPECT_EQ(b->getPixel32(2, 2), 0x80FF40E4u);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF808080u);
    EXPECT_EQ(b->getPixel32(3, 1), 0xFF808080u);
}

TEST(BitmapData, CloneIsIndependentAndDisposeIsFinal) {
    auto b = make<BitmapData>(3, 3, true, 0xFF123456);
    auto copy = b->clone();
    copy->setPixel32(0, 0, 0);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF123456u);
    // A second dispose must do no harm. From here on the bitmap reports a size of 0 by 0, reads
    // give 0, and writes, fills, copies and draws into it return without effect and without
    // throwing.
    b->dispose();
    b->dispose();
    EXPECT_EQ(b->get_width(), 0);
    EXPECT_EQ(b->get_height(), 0);
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
    b->setPixel32(0, 0, 1);
    b->fillRect(rect(0, 0, 3, 3), 1);
    b->copyPixels(copy, copy->get_rect(), point(0, 0));
    b->draw(copy);
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
    EXPECT_TRUE(b->getPixels(rect(0, 0, 3, 3))->empty());
    // A disposed source is skipped too.
    copy->copyPixels(b, rect(0, 0, 3, 3), point(0, 0));
    copy->draw(b);
    // Pixel (0, 0) of the clone was cleared above, so an untouched one is checked here.
    EXPECT_EQ(copy->getPixel32(1, 1), 0xFF123456u);
}

TEST(BitmapData, SizeLimits) {
    EXPECT_THROW(make<BitmapData>(20000, 1), rt::TextFailure);
    // A negative side is not an error, unlike one that is too large: the result is an empty bitmap
    // that can still be asked for its size and pixels.
    auto empty = make<BitmapData>(-3, 5);
    EXPECT_EQ(empty->get_width(), 0);
    EXPECT_EQ(empty->getPixel32(0, 0), 0u);
}

TEST(BitmapDataDraw, TranslatedAndQuarterTurnedDrawsArePixelExact) {
    // A 3×2 source with a distinct value in every pixel, half-transparent ones included.
    auto src = make<BitmapData>(3, 2, true, 0);
    // The middle column is half transparent, green tells the column and blue the row: (1, 0) holds
    // 0x80002001. No value is 0, so a count of zero pixels in the target is a count of undrawn
    // ones.
    for (int v = 0; v < 2; ++v)
        for (int u = 0; u < 3; ++u) src->setPixel32(u, v, (u == 1 ? 0x80000000u : 0xFF000000u) | (0x10 * (u + 1)) << 8 | (v + 1));
    struct Case {
        const char* what;
        double angle, tx, ty;
        // These two give the target pixel expected for source pixel (u, v). They are plain
        // function pointers, which works because the lambdas in the table capture nothing. In the
        // quarter turn, row v = 0 has its centre at 0.5, which lands at x = 6 - 0.5 = 5.5, hence
        // column 5 = 4 + 2 - 1 - 0.
        int (*mapX)(int, int);
        int (*mapY)(int, int);
    };
    // gx = 4, gy = 1; a quarter turn plus translation (h + gx, gy) puts (u, v) at (gx + h - v, gy + u).
    for (auto c : {Case{"translate (3, 4)", 0, 3, 4, [](int u, int) { return u + 3; }, [](int, int v) { return v + 4; }},
                   Case{"quarter turn", M_PI / 2, 2 + 4, 1, [](int, int v) { return 4 + 2 - 1 - v; }, [](int u, int) { return 1 + u; }},
                   Case{"half turn", M_PI, 3, 2, [](int u, int) { return 2 - u; }, [](int, int v) { return 1 - v; }},
                   Case{"three quarters", -M_PI / 2, 0, 3, [](int, int v) { return v; }, [](int u, int) { return 2 - u; }}}) {
        for (bool smoothing : {false, true}) {  // whole-pixel quarter turns need no filtering either way
            auto dst = make<BitmapData>(10, 10, true, 0);
            auto m = make<Matrix>();
            // The rotation has to come before the translation, or the shift itself would be
            // turned. M_PI / 2 is only near a true quarter turn, so its cosine is tiny but not
            // zero, and the draw must still hit whole pixels exactly.
            m->rotate(c.angle);
            m->translate(c.tx, c.ty);
            dst->draw(src, m, nullptr, std::nullopt, nullptr, smoothing);
            int drawn = 0;
            for (int v = 0; v < 2; ++v)
                for (int u = 0; u < 3; ++u) {
                    EXPECT_EQ(dst->getPixel32(c.mapX(u, v), c.mapY(u, v)), src->getPixel32(u, v))
                        << c.what << " u=" << u << " v=" << v << " smoothing " << smoothing;
                    ++drawn;
                }
            EXPECT_EQ(countPixels(*dst, 0), 100 - drawn) << c.what << " smoothing " << smoothing;
        }
    }
}

TEST(BitmapDataDraw, ClipRectLimitsTheWrites) {
    auto src = make<BitmapData>(5, 5, true, 0xFFFF0000);
    auto dst = make<BitmapData>(5, 5, true, 0xFF0000FF);
    // The clip covers columns 1 to 2 and rows 2 to 3, hence four red pixels although the source
    // covers the whole target. Pixel (0, 2), checked below, lies just left of it.
    dst->draw(src, nullptr, nullptr, std::nullopt, rect(1, 2, 2, 2));
    EXPECT_EQ(countPixels(*dst, 0xFFFF0000), 4);
    EXPECT_EQ(dst->getPixel32(1, 2), 0xFFFF0000u);
    EXPECT_EQ(dst->getPixel32(0, 2), 0xFF0000FFu);
}

TEST(BitmapDataDraw, SmoothingSwitchesNearestAndBilinear) {
    // A black/white checker scaled by 2.5: nearest gives only black and white, bilinear greys.
    auto src = make<BitmapData>(4, 4, false, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src->setPixel32(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000);
    auto m = make<Matrix>(2.5, 0, 0, 2.5, 0, 0);
    // Counts the pixels that are neither pure black nor pure white. Four pixels times 2.5 fill the
    // 10 × 10 target exactly, so no background is left over, and any grey must come from mixing
    // neighbouring source pixels.
    auto greys = [&](bool smoothing) {
        auto dst = make<BitmapData>(10, 10, false, 0);
        dst->draw(src, m, nullptr, std::nullopt, nullptr, smoothing);
        int n = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                uint32_t p = dst->getPixel32(x, y);
                n += p != 0xFFFFFFFF && p != 0xFF000000;
            }
        return n;
    };
    EXPECT_EQ(greys(false), 0);
    // Only a lower bound, so the exact weights of the filter are left open.
    EXPECT_GT(greys(true), 20);
}

TEST(BitmapDataDraw, RotatedAndScaledDrawCoversItsBounds) {
    auto src = make<BitmapData>(10, 10, true, 0xFFFFFFFF);
    auto dst = make<BitmapData>(40, 40, true, 0);
    auto m = make<Matrix>();
    // Moving the centre of the source to the origin first makes the rotation and the scaling act
    // about that centre; the last translation puts it in the middle of the target.
    m->translate(-5, -5);
    m->rotate(M_PI / 4);
    m->scale(2, 2);
    m->translate(20, 20);
    dst->draw(src, m, nullptr, std::nullopt, nullptr, true);
    int covered = 0, minX = 40, maxX = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (uint32_t a = dst->getPixel32(x, y) >> 24) {
                // Counting only pixels at least half opaque approximates the drawn area, as soft
                // edge pixels above and below one half roughly cancel out. The column bounds take
                // any non-zero alpha: corners at 5.86 and 34.14 fall in columns 5 and 34.
                covered += a >= 128;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_NEAR(covered, 400, 20);  // 20 × 20 turned by 45 degrees: corners at 20 ± 14.14
    EXPECT_NEAR(minX, 5, 1);
    EXPECT_NEAR(maxX, 34, 1);
}

TEST(BitmapDataDraw, ColorTransformAndBlendModes) {
    struct Case {
        const char* what;
        std::optional<BlendMode> mode;
        uint32_t src, dst, expected;
    };
    // Worked values: multiply gives 128 * 64 / 255, about 32 or 0x20, for green. Subtract takes
    // the source from the target, so 0x30 - 0x40 stops at 0. Erase removes the target's alpha by
    // the source's and keeps the colour bytes.
    for (auto c : {Case{"normal half over", std::nullopt, 0x80FFFFFF, 0xFF000000, 0xFF808080},
                   Case{"add", BlendMode::ADD, 0xFF404040, 0xFF302010, 0xFF706050},
                   Case{"add clamps", BlendMode::ADD, 0xFFC0C0C0, 0xFF808080, 0xFFFFFFFF},
                   Case{"multiply", BlendMode::MULTIPLY, 0xFF808080, 0xFFFF4000, 0xFF802000},
                   Case{"screen", BlendMode::SCREEN, 0xFF808080, 0xFF000000, 0xFF808080},
                   Case{"subtract", BlendMode::SUBTRACT, 0xFF404040, 0xFF302010, 0xFF000000 | 0x000000},
                   Case{"erase", BlendMode::ERASE, 0xFF000000, 0xFF123456, 0x00123456}}) {
        auto src = make<BitmapData>(1, 1, true, c.src);
        auto dst = make<BitmapData>(1, 1, true, c.dst);
        dst->draw(src, nullptr, nullptr, c.mode);
        uint32_t got = dst->getPixel32(0, 0);
        // Each channel is compared alone, since the tolerance of 1 for rounding would mean nothing
        // on the packed word.
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 1) << c.what << " shift " << shift;
    }
    auto src = make<BitmapData>(2, 1, true, 0xFF808080);
    auto dst = make<BitmapData>(2, 1, true, 0);
    // The transform acts on the source before it is blended: red is clamped to 0xFF, green drops
    // to 0, blue stays 0x80 and alpha is halved to 0x80. Over a transparent target that result is
    // kept as it is.
    dst->draw(src, nullptr, make<ColorTransform>(2, 0, 1, 0.5, 0, 0, 0, 0));
    EXPECT_EQ(dst->getPixel32(1, 0), 0x80FF0080u);
}

TEST(BitmapDataDraw, DrawingIntoItselfReadsTheOriginal) {
    auto b = make<BitmapData>(3, 1, true, 0);
    b->setPixel32(0, 0, 0xFF0000FF);
    // Each draw shifts the picture one pixel to the right over itself. Blue reaches column 1 with
    // the first and column 2 with the second, while column 0 keeps its own because nothing is
    // drawn there.
    b->draw(b, make<Matrix>(1, 0, 0, 1, 1, 0));
    b->draw(b, make<Matrix>(1, 0, 0, 1, 1, 0));
    EXPECT_EQ(countPixels(*b, 0xFF0000FF), 3);
}

TEST(BitmapData, EncodeGivesAPngThatDecodesBack) {
    // A half-transparent colour checks that alpha and the straight colour values both survive the
    // round trip, which PNG, being lossless, allows to be compared exactly.
    auto b = make<BitmapData>(3, 2, true, 0x80102030);
    b->setPixel32(2, 1, 0xFFFFFFFF);
    auto png = b->encode(b->get_rect());
    ASSERT_FALSE(png->empty());
    auto back = BitmapData::fromBytes(*png, "encoded");
    ASSERT_TRUE(back) << BitmapData::lastLoadError();
    EXPECT_EQ(back->get_width(), 3);
    EXPECT_EQ(back->getPixel32(0, 0), 0x80102030u);
    EXPECT_EQ(back->getPixel32(2, 1), 0xFFFFFFFFu);
    auto opaque = make<BitmapData>(1, 1, false, 0xFF405060);
    EXPECT_EQ(BitmapData::fromBytes(*opaque->encode(opaque->get_rect()))->getPixel32(0, 0), 0xFF405060u);
}

TEST(ImageDecoding, DecodesTheAtlasFixtureAndAJpeg) {
    std::vector<uint8_t> jpeg(std::begin(kSolidJpeg), std::end(kSolidJpeg));
    auto solid = BitmapData::fromBytes(jpeg, "solid.jpg");
    ASSERT_TRUE(solid) << BitmapData::lastLoadError();
    EXPECT_EQ(solid->get_width(), 8);
    uint32_t p = solid->getPixel32(3, 5);
    EXPECT_EQ(p >> 24, 0xFFu);
    // JPEG is lossy, so the colours get a tolerance of 3. It carries no alpha, so that must come
    // out as exactly 0xFF.
    EXPECT_NEAR(int((p >> 16) & 0xFF), 200, 3);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 100, 3);
    EXPECT_NEAR(int(p & 0xFF), 50, 3);

    const std::string fixtures = TUNEVALE_FIXTURES_DIR;
    // The JPEG checks above have run by now; only the atlas part depends on the folder and is
    // skipped without it.
    if (!std::filesystem::is_directory(fixtures)) GTEST_SKIP() << "no fixtures folder " << fixtures;
    auto atlas = BitmapData::fromFile(fixtures + "/atlases/texturepacker-sparrow.png");
    ASSERT_TRUE(atlas) << BitmapData::lastLoadError();
    EXPECT_EQ(atlas->get_width(), 788);
    EXPECT_EQ(atlas->get_height(), 788);
    // Every fourth pixel both ways is enough, 197 × 197 samples. Finding fully opaque and fully
    // clear ones shows that the file's alpha was read and not filled with a constant.
    int opaque = 0, clear = 0;
    for (int y = 0; y < 788; y += 4)
        for (int x = 0; x < 788; x += 4) {
            uint32_t a = atlas->getPixel32(x, y) >> 24;
            opaque += a == 255;
            clear += a == 0;
        }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
}

TEST(ImageDecoding, BrokenInputFailsNamingTheSource) {
    std::vector<uint8_t> jpeg(std::begin(kSolidJpeg), std::end(kSolidJpeg));
    // A valid PNG made on the spot, so that cutting it in half below is the only thing wrong with
    // it.
    auto png = *make<BitmapData>(4, 4, true, 0xFF00FF00)->encode(make<Rectangle>(0, 0, 4, 4));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    for (auto& c : {Case{"empty", {}}, Case{"not an image", {'h', 'e', 'l', 'l', 'o'}},
                    Case{"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
                    Case{"truncated jpeg header", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 200)},
                    Case{"truncated jpeg data", std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 4)}}) {
        // The name differs in each round, so a reason left in lastLoadError by an earlier case
        // cannot satisfy the check for this one.
        std::string name = std::string("images/") + c.what;
        try {
            BitmapData::loadBytes(c.bytes, name);
            ADD_FAILURE() << c.what << " decoded";
        } catch (const rt::TextFailure& f) {
            EXPECT_NE(f.message().find("\"" + name + "\""), std::string::npos) << f.message();
        }
        // The framework-style loader answers null and keeps the reason.
        EXPECT_EQ(BitmapData::fromBytes(c.bytes, name), nullptr) << c.what;
        EXPECT_NE(BitmapData::lastLoadError().find(name), std::string::npos) << c.what;
    }
    EXPECT_THROW(BitmapData::loadFile("/nonexistent/x.png"), rt::TextFailure);
    EXPECT_EQ(BitmapData::fromFile("/nonexistent/x.png"), nullptr);
    EXPECT_NE(BitmapData::lastLoadError().find("/nonexistent/x.png"), std::string::npos);
}

TEST(ImageDecoding, FromFileAnswersNullForWhatIsNotAPlainFile) {
    // A writable array, because mkdtemp replaces the X's in place with the name it picked.
    char pattern[] = "/tmp/tunevale-images-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::filesystem::path root = pattern;
    ASSERT_EQ(mkfifo((root / "pipe.png").c_str(), 0600), 0);  // no writer: a blocking read would hang
    struct Case {
        std::string path, reason;
    };
    // Reading /dev/zero to its end would never finish, so the kind of file has to be found out
    // before any content is read.
    for (auto& c : {Case{root.string(), "a folder"}, Case{"/dev/zero", "a device"}, Case{(root / "pipe.png").string(), "a pipe"}}) {
        EXPECT_EQ(BitmapData::fromFile(c.path), nullptr) << c.path;
        EXPECT_EQ(BitmapData::lastLoadError(), "cannot read image \"" + c.path + "\": not a regular file (" + c.reason + ")");
        EXPECT_THROW(BitmapData::loadFile(c.path), rt::TextFailure) << c.path;
    }
    std::filesystem::remove_all(root);
}

TEST(BitmapData, AnOpenPictureBudgetRefusesBitmapsPastItsLimitBeforeTheyAreMade) {
    using platform::display::PictureBudget;
    using platform::display::PictureBudgetExceeded;
    // Made before any budget is open, so its 400 bytes count towards none of those below.
    auto kept = rt::make<BitmapData>(10, 10, true, 0xFF00FF00u);
    {
        // Budgets nest, and a new bitmap is charged to every open one at 4 bytes a pixel. The
        // outer holds 40,000 bytes and the inner 14,400. After the first 10,000, a 40 × 40 bitmap
        // of 6,400 still fits the outer but not the inner.
        PictureBudget outer(100 * 100 * 4);
        PictureBudget inner(60 * 60 * 4);
        auto a = rt::make<BitmapData>(50, 50, true, 0);  // 10,000 bytes of each budget
        EXPECT_EQ(inner.spent(), 50u * 50 * 4);
        EXPECT_EQ(outer.spent(), 50u * 50 * 4);
        EXPECT_THROW(rt::make<BitmapData>(40, 40, true, 0), PictureBudgetExceeded) << "past the inner budget";
        EXPECT_EQ(inner.spent(), 50u * 50 * 4) << "a refused bitmap counts nothing";
        // Growing a bitmap in place past the budget leaves it as it was.
        EXPECT_THROW(kept->resizeCleared(200, 200), PictureBudgetExceeded);
        EXPECT_EQ(kept->get_width(), 10);
        EXPECT_EQ(kept->getPixel32(3, 3), 0xFF00FF00u);
        EXPECT_THROW(a->clone(), PictureBudgetExceeded) << "a copy takes as much again";
        try {
            // 9000 * 9000 * 4 bytes are 309.0 MB in units of 1024 * 1024. The message reports the
            // inner budget: 14,400 bytes as 14.1 KB and the 10,000 spent as 9.8 KB.
            rt::make<BitmapData>(9000, 9000, true, 0);
            ADD_FAILURE() << "not refused";
        } catch (const PictureBudgetExceeded& failure) {
            EXPECT_EQ(
                failure.message(),
                "a picture of 9000 x 9000 pixels (309.0 MB) would take the pictures past the 14.1 KB one load may use (9.8 KB taken)");
        }
        // A side past the largest is refused by the budget as well, however few bytes it takes.
        PictureBudget roomy(std::size_t(1) << 30);
        // These need 800,000 and 655,400 bytes, which the inner budget, still open, could not take
        // either. The message expected is the one about the side, so that has to be tested first.
        // 16385 is the smallest side refused.
        for (auto [w, h] : {std::pair{20000, 10}, std::pair{10, 16385}}) {
            try {
                rt::make<BitmapData>(w, h, true, 0);
                ADD_FAILURE() << "not refused: " << w << " x " << h;
            } catch (const PictureBudgetExceeded& failure) {
                EXPECT_EQ(failure.message(), "a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                                                 " pixels has a side past the 16384 pixels a picture may have");
            }
        }
        EXPECT_THROW(kept->resizeCleared(20000, 1), PictureBudgetExceeded);
    }
    // With no budget open, only the size of a side is bounded.
    auto big = rt::make<BitmapData>(2000, 2000, true, 0);
    EXPECT_EQ(big->get_width(), 2000);
    // Without a budget the same oversized side gives the general failure with its own text.
    try {
        rt::make<BitmapData>(20000, 10, true, 0);
        ADD_FAILURE() << "a side past the largest was made";
    } catch (const rt::Failure& failure) {
        EXPECT_EQ(failure.message(), "Invalid BitmapData.");
    }
}
