/*
 * Compares each row blender the processor offers with the plain scalar loops, which serve as the
 * reference. Test rows cover all 65536 pairs of source and target alpha in three arrangements, and
 * each blender gets its own copy of the same input because the work is done in place. Both the
 * pixels and the returned flag have to match exactly, with no tolerance for rounding. A final
 * table of worked colours pins down the results themselves, which comparing the implementations
 * with each other could not do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/display/PixelBlendRows.h"

using namespace platform::display;

namespace {

std::string hex(uint32_t v) {
    // The text takes ten characters and its terminator, which fits in 16.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

// Every pair of source and target alpha once, with random colours, laid out three ways: source
// alpha in runs (whole registers clear or opaque), target alpha in runs (whole registers onto
// opaque pixels, with every source alpha mixed in them), and shuffled.
struct Layout {
    const char* name;
    std::vector<uint32_t> source, target;
};

std::vector<Layout> everyAlphaPair() {
    // A fixed seed gives the same colours on every run, so a reported pixel can be found again.
    std::mt19937 random(20261219);
    std::vector<uint32_t> pairs(65536);
    // Each number holds one pair, with one alpha in its high byte and the other in its low byte:
    // 0x80FF stands for 0x80 and 0xFF.
    for (uint32_t i = 0; i < pairs.size(); ++i) pairs[i] = i;
    // Reads pairs by reference when called, so the order in which the layouts are built decides
    // which arrangement each one sees.
    auto layout = [&](const char* name, auto pairAt) {
        Layout l{name, {}, {}};
        for (uint32_t i = 0; i < pairs.size(); ++i) {
            auto [sa, da] = pairAt(pairs[i]);
            l.source.push_back((sa << 24) | (random() & 0xFFFFFF));
            l.target.push_back((da << 24) | (random() & 0xFFFFFF));
        }
        return l;
    };
    std::vector<Layout> layouts;
    // The high byte changes once in 256 pixels, so the source alpha stays the same over that
    // stretch while the target alpha runs from 0 to 255. The next layout swaps the two roles.
    layouts.push_back(layout("source alpha in runs", [](uint32_t p) { return std::pair{p >> 8, p & 0xFF}; }));
    layouts.push_back(layout("target alpha in runs", [](uint32_t p) { return std::pair{p & 0xFF, p >> 8}; }));
    // Must come after the first two layouts, which rely on the numbers being in order for their
    // runs.
    std::shuffle(pairs.begin(), pairs.end(), random);
    layouts.push_back(layout("shuffled", [](uint32_t p) { return std::pair{p >> 8, p & 0xFF}; }));
    return layouts;
}

// The first pixel where two rows differ, described; empty when they agree.
std::string firstDifference(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& actual, const std::vector<uint32_t>& source,
                            const std::vector<uint32_t>& target) {
    // Walks by the length of the expected row, so the other three must be at least as long.
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i])
            return "pixel " + std::to_string(i) + " (source " + hex(source[i]) + ", target " + hex(target[i]) + "): scalar " +
                   hex(expected[i]) + ", got " + hex(actual[i]);
    return {};
}

}  // namespace

TEST(PixelBlendRows, VectorLoopsAreUsedWhereTheProcessorHasThem) {
    // The list runs from the plain loop to the widest registers: scalar, sse2, then avx2 where the
    // processor has it. Without AVX2 the last entry is sse2.
    auto blenders = pixel::rowBlenders();
    ASSERT_FALSE(blenders.empty());
    EXPECT_STREQ(blenders.front().name, "scalar");
#if defined(__x86_64__)
    ASSERT_GE(blenders.size(), 2u) << "every x86-64 processor has SSE2";
    EXPECT_STREQ(blenders[1].name, "sse2");
    // Fills in the processor data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    EXPECT_STREQ(blenders.back().name, __builtin_cpu_supports("avx2") ? "avx2" : "sse2");
#endif
}

// Rows start at every offset within a register and leave 0 to 7 pixels over at the end, so
// both edges go through the scalar loop while the middle goes through the vector one.
TEST(PixelBlendRows, EveryImplementationBlendsLikeTheScalarLoop) {
    for (const Layout& layout : everyAlphaPair())
        for (const pixel::RowBlender& blender : pixel::rowBlenders())
            for (bool opaqueTarget : {false, true})
                for (size_t start = 0; start < 8; ++start) {
                    // Drops start pixels from the front and up to seven from the end, so the
                    // copies stay inside the layout. For start 3 that is 65536 - 3 - 1 = 65532
                    // pixels.
                    size_t count = layout.source.size() - start - (start * 3) % 8;
                    std::vector<uint32_t> source(layout.source.begin() + start, layout.source.begin() + start + count);
                    std::vector<uint32_t> target(layout.target.begin() + start, layout.target.begin() + start + count);
                    // Both begin as the target, since blending overwrites its second row. The
                    // untouched target is kept for the failure text.
                    std::vector<uint32_t> expected = target, actual = target;
                    // The opaque flag is tried on the same mixed target alphas, so the
                    // implementations must also agree when the target's alpha byte does not match
                    // the flag.
                    bool expectedSeen = pixel::overRowScalar(source.data(), expected.data(), count, opaqueTarget);
                    bool seen = blender.over(source.data(), actual.data(), count, opaqueTarget);
                    std::string where = std::string(blender.name) + ", " + layout.name + (opaqueTarget ? ", opaque target" : "") +
                                        ", from pixel " + std::to_string(start);
                    // Stops at the first mismatch; carrying on would repeat much the same message
                    // for the remaining rows and layouts.
                    ASSERT_EQ(firstDifference(expected, actual, source, target), "") << where;
                    ASSERT_EQ(seen, expectedSeen) << where;
                }
}

TEST(PixelBlendRows, EveryImplementationPremultipliesLikeTheScalarLoop) {
    for (const Layout& layout : everyAlphaPair())
        for (const pixel::RowBlender& blender : pixel::rowBlenders())
            for (size_t start = 0; start < 8; ++start) {
                size_t count = layout.source.size() - start - (start * 5) % 8;
                std::vector<uint32_t> pixels(layout.source.begin() + start, layout.source.begin() + start + count);
                // Premultiplying works in place too, so the reference and the blender each need
                // their own copy, and the original stays available for the message and for the
                // reverse step.
                std::vector<uint32_t> expected = pixels, actual = pixels;
                pixel::premultiplyRowScalar(expected.data(), count);
                blender.premultiply(actual.data(), count);
                std::string where = std::string(blender.name) + ", " + layout.name + ", from pixel " + std::to_string(start);
                ASSERT_EQ(firstDifference(expected, actual, pixels, pixels), "") << "premultiply, " << where;
                // Premultiplied pixels unpremultiply; so do straight ones, whose channels may exceed alpha.
                for (auto* row : {&pixels, &expected}) {
                    // Fresh copies again, so neither row is altered by the blender under test and
                    // both sides start from the same words.
                    std::vector<uint32_t> back = *row, backScalar = *row;
                    pixel::unpremultiplyRowScalar(backScalar.data(), count);
                    blender.unpremultiply(back.data(), count);
                    ASSERT_EQ(firstDifference(backScalar, back, *row, *row), "") << "unpremultiply, " << where;
                }
            }
}

TEST(PixelBlendRows, KnownPixelsAndTheChangedAnswer) {
    struct Case {
        const char* what;
        uint32_t source, target;
        bool opaqueTarget;
        uint32_t expected;
    };
    // Half red over opaque blue: alpha 0x80 is 128, leaving 127 parts of blue, hence 0xFF80007F. A
    // target counted as opaque gives the same result although its alpha byte is 0. Half over half:
    // the alpha is 128 + 128 × 127 / 255, about 192 or 0xC0; red is 255 × 128 / 191.75, about 170
    // or 0xAA, and blue takes the remaining 85 or 0x55.
    for (auto c : {Case{"clear source keeps the target", 0x00FF0000, 0x40123456, false, 0x40123456},
                   Case{"clear source keeps even an opaque target's byte", 0x00FF0000, 0x40123456, true, 0x40123456},
                   Case{"opaque source replaces", 0xFF102030, 0x80FFFFFF, false, 0xFF102030},
                   Case{"half red over opaque blue", 0x80FF0000, 0xFF0000FF, false, 0xFF80007F},
                   Case{"half red onto a target counted opaque", 0x80FF0000, 0x000000FF, true, 0xFF80007F},
                   Case{"onto clear takes the source", 0x80FF0000, 0x000000FF, false, 0x80FF0000},
                   Case{"half over half", 0x80FF0000, 0x800000FF, false, 0xC0AA0055}})
        for (const pixel::RowBlender& blender : pixel::rowBlenders())
            for (size_t count : {1u, 8u, 19u}) {
                // One pixel is less than a register, eight fill one AVX2 register or two SSE2
                // ones, and 19 leave three over after two groups of eight. The answer must not
                // depend on a pixel's place in the row.
                std::vector<uint32_t> source(count, c.source), target(count, c.target);
                bool seen = blender.over(source.data(), target.data(), count, c.opaqueTarget);
                for (size_t i = 0; i < count; ++i)
                    ASSERT_EQ(hex(target[i]), hex(c.expected)) << c.what << ", " << blender.name << ", pixel " << i << " of " << count;
                // In a row of equal pixels the flag is true exactly when the source alpha is not
                // 0. A clear source leaves the target as it was and must report false.
                EXPECT_EQ(seen, (c.source >> 24) != 0) << c.what << ", " << blender.name;
            }
}
