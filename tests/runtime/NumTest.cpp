/*
 * Checks the num functions: printing and parsing numbers, converting doubles to a 32-bit Int, and
 * Int arithmetic. The cases lean on the edges, where plain C++ would be undefined or differ: NaN,
 * infinities, the lowest Int, division by -1 and by zero. A text without a number gives nullopt
 * from parseInt and NaN from parseFloat, while mod by zero throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Failure.h"
#include "runtime/Num.h"

using namespace rt;

TEST(Num, FormatsShortestFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is 0.30000000000000004 as a double and prints
    // as 0.3.
    for (auto c : {Case{2.0, "2"}, Case{0.1 + 0.2, "0.3"}, Case{1.0 / 3, "0.333333333333333"}, Case{1e20, "1e+20"}, Case{1e-7, "1e-07"},
                   Case{-0.0, "0"}, Case{-2.5, "-2.5"}, Case{123456789012345678.0, "1.23456789012346e+17"}, Case{std::nan(""), "NaN"},
                   Case{HUGE_VAL, "Infinity"}, Case{-HUGE_VAL, "-Infinity"}})
        EXPECT_EQ(num::format(c.value), c.text) << c.value;
    EXPECT_EQ(num::format(Int{-2147483647 - 1}), "-2147483648");
}

TEST(Num, ParsesIntegers) {
    struct Case {
        const char* text;
        std::optional<Int> value;
    };
    // Reading stops at the first character that does not fit, so "3.9" gives 3. Large values wrap:
    // 4294967297 is 2^32 + 1 and gives 1.
    for (auto c : {Case{"0x10", 16}, Case{" 2x", 2}, Case{"x", std::nullopt}, Case{"", std::nullopt}, Case{"-12", -12}, Case{"+7", 7},
                   Case{"\t 42 ", 42}, Case{"0XfF", 255}, Case{"0xFFFFFFFF", -1}, Case{"3.9", 3}, Case{"-", std::nullopt},
                   Case{"0x", std::nullopt}, Case{"-0x10", -16}, Case{"4294967297", 1}})
        EXPECT_EQ(num::parseInt(c.text), c.value) << c.text;
}

TEST(Num, ParsesFloats) {
    struct Case {
        const char* text;
        double value;
    };
    // An exponent without digits is ignored: "1e+" reads as 1.
    for (auto c : {Case{"1.5", 1.5}, Case{" -2e3x", -2000}, Case{".5", 0.5}, Case{"5.", 5}, Case{"1e", 1}, Case{"1e+", 1}, Case{"+3", 3},
                   Case{"1e999", HUGE_VAL}, Case{"-1e999", -HUGE_VAL}, Case{"1e-999", 0}})
        EXPECT_EQ(num::parseFloat(c.text), c.value) << c.text;
    for (auto text : {"abc", "", ".", "-", "e5"}) EXPECT_TRUE(std::isnan(num::parseFloat(text))) << text;
}

TEST(Num, TruncatesAndRounds) {
    EXPECT_EQ(num::toInt(std::nan("")), std::numeric_limits<Int>::min());
    EXPECT_EQ(num::toInt(-2.7), -2);
    EXPECT_EQ(num::toInt(2.7), 2);
    EXPECT_EQ(num::toInt(3e9), std::numeric_limits<Int>::min());
    EXPECT_EQ(num::toInt(-3e9), std::numeric_limits<Int>::min());
    EXPECT_EQ(num::toInt(HUGE_VAL), std::numeric_limits<Int>::min());
    EXPECT_EQ(num::toInt(2147483647.9), 2147483647);
    EXPECT_EQ(num::round(2.5), 3);
    // Halves go up, towards positive infinity, so -2.5 gives -2 and not -3.
    EXPECT_EQ(num::round(-2.5), -2);
    EXPECT_EQ(num::round(-2.6), -3);
    EXPECT_EQ(num::floor(-0.5), -1);
    EXPECT_EQ(num::ceil(0.2), 1);
}

TEST(Num, WrapsAndDividesLikeThirtyTwoBitInts) {
    EXPECT_EQ(num::add(2147483647, 1), -2147483647 - 1);
    EXPECT_EQ(num::mul(65536, 65536), 0);
    EXPECT_EQ(num::neg(-2147483647 - 1), -2147483647 - 1);
    // ushr fills with zeros, leaving four one bits of -1, which is 15; shr keeps the sign.
    EXPECT_EQ(num::ushr(-1, 28), 15);
    EXPECT_EQ(num::shr(-16, 2), -4);
    EXPECT_EQ(num::mod(-7, 3), -1);
    EXPECT_EQ(num::mod(7, -3), 1);
    EXPECT_EQ(num::mod(-2147483647 - 1, -1), 0);
    EXPECT_EQ(num::div(-2147483647 - 1, -1), -2147483647 - 1);
    EXPECT_THROW(num::mod(3, 0), TextFailure);
    try {
        num::mod(1, 0);
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(), "Mod by 0 Error.");
    }
}
