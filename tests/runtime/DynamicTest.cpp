/*
 * Pins down how a Dynamic, a value whose kind is known at run time, is stored, compared, converted
 * and printed, and how a Failure carries one. The tests share no state: they build their values on
 * the spot and rely on arrays and records being shared by reference. The last test turns to utf8,
 * which indexes a std::string by code point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Dynamic.h"
#include "runtime/Failure.h"
#include "runtime/Utf8.h"

using namespace rt;

TEST(Dynamic, WholeFloatsFromMinusOneTo255AreHeldAsInts) {
    for (double v : {1.0, 255.0, -1.0, -0.0, 0.0}) EXPECT_TRUE(Dynamic(v).isInt()) << v;
    // 256.0 and -2.0 are whole too, yet they lie just outside the range and stay floats.
    for (double v : {256.0, 0.5, -2.0, -1.5, 1e20}) EXPECT_TRUE(Dynamic(v).isFloat()) << v;
    EXPECT_TRUE(Dynamic(std::nan("")).isFloat());
    // strictFloat skips that narrowing: 1.0 would otherwise be held as an int.
    EXPECT_TRUE(Dynamic::strictFloat(1.0).isFloat());
    EXPECT_EQ(Dynamic(255.0).asInt(), 255);
}

TEST(Dynamic, RecordsKeepInsertionOrder) {
    Dynamic r = Dynamic::record({{"volume", 1}, {"mute", false}});
    r.rec()->set("zeta", 3);
    r.rec()->set("alpha", 4);
    r.rec()->set("volume", 2);  // an existing field keeps its place
    std::vector<std::string> names;
    for (auto& f : r.rec()->fields()) names.push_back(f.first);
    EXPECT_EQ(names, (std::vector<std::string>{"volume", "mute", "zeta", "alpha"}));
    EXPECT_EQ(r.field("volume"), Dynamic(2));
    EXPECT_TRUE(r.field("missing").isNull());
}

TEST(Dynamic, ComparesNumbersAndStringsByValueOthersByIdentity) {
    EXPECT_EQ(Dynamic(2), Dynamic::strictFloat(2.0));
    EXPECT_EQ(Dynamic("ab"), Dynamic(std::string("ab")));
    // Bool and null do not count as numbers here, so true is not 1 and null is not 0.
    EXPECT_FALSE(Dynamic(1) == Dynamic(true));
    EXPECT_FALSE(Dynamic(0) == Dynamic());
    Dynamic a = Dynamic::array({1, 2});
    Dynamic same = a;
    EXPECT_EQ(a, same);
    EXPECT_FALSE(a == Dynamic::array({1, 2}));
    same.arr()->push_back(3);  // arrays are shared by reference
    EXPECT_EQ(a.arr()->size(), 3u);
}

TEST(Dynamic, ConvertsLikeTheObjectModel) {
    struct Case {
        Dynamic value;
        Int asInt;
        bool asBool;
        const char* text;
    };
    // Truth goes with the truncated number: 0.5 becomes 0 and is false. The text "12" is not
    // parsed, so it gives 0.
    for (auto& c : {Case{2.9, 2, true, "2.9"}, Case{0.5, 0, false, "0.5"}, Case{true, 1, true, "true"}, Case{nullptr, 0, false, "null"},
                    Case{"12", 0, false, "12"}, Case{-3, -3, true, "-3"}})
        EXPECT_EQ(std::make_tuple(c.value.asInt(), c.value.asBool(), c.value.toString()),
                  std::make_tuple(c.asInt, c.asBool, std::string(c.text)))
            << c.text;
    EXPECT_EQ(Dynamic::array({1, "a", nullptr}).toString(), "[1,a,null]");
}

TEST(Dynamic, FailuresCarryTheirValue) {
    try {
        throw Failure(Dynamic::record({{"code", 3}}));
    } catch (const Failure& f) {
        EXPECT_EQ(f.value().field("code"), Dynamic(3));
        EXPECT_EQ(f.message(), "{ code : 3 }");
    }
    EXPECT_THROW(fail("plain"), TextFailure);
    EXPECT_THROW(Dynamic(3)(), TextFailure);
}

TEST(Dynamic, TextOfAValueThatHoldsItselfEnds) {
    Dynamic a = Dynamic::array({1});
    a.arr()->push_back(a);
    Dynamic r = Dynamic::record({{"name", "r"}});
    r.rec()->set("self", r);
    r.rec()->set("list", a);
    // The array is met again while its own text is being built, so the marker replaces the second
    // visit and the recursion ends.
    EXPECT_EQ(a.toString(), "[1,<cycle>]");
    EXPECT_EQ(r.toString(), "{ name : r, self : <cycle>, list : [1,<cycle>] }");
    // The same container twice side by side is not a cycle.
    Dynamic twice = Dynamic::array({Dynamic::array({2}), nullptr});
    (*twice.arr())[1] = (*twice.arr())[0];
    EXPECT_EQ(twice.toString(), "[[2],[2]]");
    EXPECT_EQ(Failure(r).message(), r.toString());
    a.arr()->clear();  // break the reference cycles so the values are freed
    r.rec()->set("self", nullptr);
}

TEST(Utf8, IndexesByCodePoint) {
    std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5z";  // a é € 🎵 z
    EXPECT_EQ(utf8::length(text), 5u);
    // Positions count from 0: the note is 3 and z is 4, so 5 is past the end and gives nullopt.
    EXPECT_EQ(utf8::codePointAt(text, 3), U'\U0001F3B5');
    EXPECT_EQ(utf8::codePointAt(text, 5), std::nullopt);
    EXPECT_EQ(utf8::substr(text, 1, 2), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(utf8::fromCodePoints(utf8::codePoints(text)), text);
    EXPECT_TRUE(utf8::isValid(text));
    EXPECT_FALSE(utf8::isValid("\xC3"));
    EXPECT_FALSE(utf8::isValid("\xC0\x80"));  // an overlong form
    EXPECT_EQ(utf8::length("\xE2\x82"), 2u);  // a cut sequence counts byte by byte
}
