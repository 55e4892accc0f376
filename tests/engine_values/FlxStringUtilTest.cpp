/*
 * Pins down the exact output of the text helpers, along with the pooled label pairs, code point
 * functions, ranges and alignment enums. Most tests feed literal inputs to static functions and
 * compare whole strings, often from a table whose failing row is named in the message. The debug
 * text tests also depend on shared state: the pair pool, which they empty before counting, and the
 * global debugger, which is swapped and then restored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxHorizontalAlign.h"
#include "engine/util/FlxRange.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/FlxUnicodeUtil.h"
#include "engine/util/FlxVerticalAlign.h"
#include "engine/util/LabelValuePair.h"
#include "engine/util/UnicodeBuffer.h"

using namespace zazovu::util;

TEST(FlxStringUtil, FormatTime) {
    struct Case {
        double seconds;
        bool ms;
        const char* text;
    };
    // Time is cut, not rounded: 59.999 gives 0:59 or 0:59.99. Minutes never roll into hours, so
    // 3725.5 seconds is 62 minutes and 5.5 seconds. Seconds are padded to two digits, as in
    // 0:05.04.
    for (auto c : {Case{0, false, "0:00"}, Case{59.999, false, "0:59"}, Case{59.999, true, "0:59.99"}, Case{600, false, "10:00"},
                   Case{5.04, true, "0:05.04"}, Case{3725.5, false, "62:05"}, Case{3725.5, true, "62:05.50"}})
        EXPECT_EQ(FlxStringUtil::formatTime(c.seconds, c.ms), c.text) << c.seconds;
    // The ticks are milliseconds, and the result is their difference: 2000 - 500 = 1500, or 1.5
    // seconds.
    EXPECT_EQ(FlxStringUtil::formatTicks(2000, 500), "1.5s");
}

TEST(FlxStringUtil, FormatMoney) {
    struct Case {
        double amount;
        bool decimals, english;
        const char* text;
    };
    // Extra decimals are dropped, so 999.999 stays 999.99 and does not become 1,000.00. The minus
    // sign must survive when the whole part is zero, as in -0.50, and inner groups keep their
    // zeros, as in 1,001,001. With english false the comma and the point swap roles.
    for (auto c : {Case{1234567.891, true, true, "1,234,567.89"}, Case{0.05, true, true, "0.05"}, Case{-1000, true, true, "-1,000.00"},
                   Case{1234.5, true, false, "1.234,50"}, Case{0, true, true, "0.00"}, Case{1000, false, true, "1,000"},
                   Case{999.999, true, true, "999.99"}, Case{-0.5, true, true, "-0.50"}, Case{1001001, false, true, "1,001,001"}})
        EXPECT_EQ(FlxStringUtil::formatMoney(c.amount, c.decimals, c.english), c.text) << c.amount;
}

TEST(FlxStringUtil, FormatBytes) {
    struct Case {
        double bytes;
        rt::Int precision;
        const char* text;
    };
    // Units step by 1024, so 1023 stays in bytes and 1536 is 1.5kB, rounded to 2kB at precision 0.
    // The last amount is 2 to the power 60, which is 1024 times a PB; PB is the largest unit, so
    // the number goes past 1023 there.
    for (auto c : {Case{512, 2, "512Bytes"}, Case{1536, 2, "1.5kB"}, Case{1048576, 2, "1MB"}, Case{1023, 2, "1023Bytes"},
                   Case{1024, 2, "1kB"}, Case{1536, 0, "2kB"}, Case{1152921504606846976.0, 2, "1024PB"}})
        EXPECT_EQ(FlxStringUtil::formatBytes(c.bytes, c.precision), c.text) << c.bytes;
}

TEST(FlxStringUtil, ListsAndMarkup) {
    EXPECT_EQ(FlxStringUtil::formatArray(rt::Dynamic::array({1, 2.5, "x"}).arr()), "1, 2.5, x");
    // A null array gives an empty string, the same as an empty map does below.
    EXPECT_EQ(FlxStringUtil::formatArray(nullptr), "");
    auto map = std::make_shared<rt::StringMap>();
    map->set("a", 1);
    map->set("b", 2);
    // Just the keys are listed; the values 1 and 2 do not appear.
    EXPECT_EQ(FlxStringUtil::formatStringMap(map), "a, b");
    EXPECT_EQ(FlxStringUtil::formatStringMap(std::make_shared<rt::StringMap>()), "");
    EXPECT_EQ(FlxStringUtil::htmlFormat("Hi", 12, std::string("FF0000"), true, true),
              "<i><b><font size='12' color='#FF0000'>Hi</font></b></i>");
    // With no colour given the text falls back to white. The colour is passed without its leading
    // hash, and underline is the outermost tag.
    EXPECT_EQ(FlxStringUtil::htmlFormat("Hi", 8, std::nullopt, true, true, true),
              "<u><i><b><font size='8' color='#FFFFFF'>Hi</font></b></i></u>");
    EXPECT_EQ(FlxStringUtil::filterDigits("a1b22c3"), "1223");
}

TEST(FlxStringUtil, HostsAndDomains) {
    struct Case {
        const char* url;
        const char* host;
        const char* domain;
    };
    // The host loses its scheme, user, port and path, is lower-cased and has percent escapes
    // decoded, so %2D becomes a hyphen. The domain is the last two labels of the host: a.b.c.org
    // gives c.org. A single label or a numeric address has no domain and gives an empty string, as
    // does input with no host in it.
    for (auto c : {Case{"https://www.Example.COM:8080/path", "www.example.com", "example.com"},
                   Case{"http://user@a.b.c.org/", "a.b.c.org", "c.org"}, Case{"http://localhost:3000", "localhost", ""},
                   Case{"http://127.0.0.1/x", "127.0.0.1", ""}, Case{"http://[::1]:80/", "[::1]", ""},
                   Case{"http://my%2Dsite.net", "my-site.net", "my-site.net"}, Case{"", "", ""}, Case{"ab", "", ""}}) {
        EXPECT_EQ(FlxStringUtil::getHost(c.url), c.host) << c.url;
        EXPECT_EQ(FlxStringUtil::getDomain(c.url), c.domain) << c.url;
    }
}

TEST(FlxStringUtil, ClassAndEnumNames) {
    auto point = zazovu::math::FlxPoint::get();
    EXPECT_EQ(FlxStringUtil::getClassName(rt::Dynamic(point)), std::optional<std::string>("zazovu.math.FlxPoint"));
    EXPECT_EQ(FlxStringUtil::getClassName(rt::Dynamic(point), true), std::optional<std::string>("FlxPoint"));
    // A class object gives the same name as an instance of that class.
    EXPECT_EQ(FlxStringUtil::getClassName(rt::Dynamic(&zazovu::math::FlxPoint::staticClass())),
              std::optional<std::string>("zazovu.math.FlxPoint"));
    EXPECT_EQ(FlxStringUtil::getClassName(rt::Dynamic()), std::nullopt);
    EXPECT_EQ(FlxStringUtil::getEnumName(rt::toDynamic(FlxAxes::XY)), std::optional<std::string>("zazovu.util.FlxAxes"));
    // Both "::" and "." end up as dots; the flag keeps just the last part, C.
    EXPECT_EQ(FlxStringUtil::formatPackage(std::string("a::b::C"), false), std::optional<std::string>("a.b.C"));
    EXPECT_EQ(FlxStringUtil::formatPackage(std::string("a::b::C"), true), std::optional<std::string>("C"));
    EXPECT_TRUE(FlxStringUtil::sameClassName(rt::Dynamic(point), rt::Dynamic(zazovu::math::FlxPoint::get())));
    // Two nulls count as the same class, but a null never matches the point.
    EXPECT_TRUE(FlxStringUtil::sameClassName(rt::Dynamic(), rt::Dynamic()));
    EXPECT_FALSE(FlxStringUtil::sameClassName(rt::Dynamic(point), rt::Dynamic()));
}

TEST(FlxStringUtil, NumberLists) {
    // An entry that is not a number becomes 0 and keeps its place, so later indexes do not shift.
    // Spaces after a comma are ignored.
    EXPECT_EQ(FlxStringUtil::toIntArray(std::string("1, 2,x")), (std::vector<rt::Int>{1, 2, 0}));
    // Empty text gives no list at all, not an empty list, so callers must test the optional before
    // reading it.
    EXPECT_EQ(FlxStringUtil::toIntArray(std::string("")), std::nullopt);
    EXPECT_EQ(FlxStringUtil::toIntArray(std::nullopt), std::nullopt);
    EXPECT_EQ(FlxStringUtil::toIntArray(std::string("5")), (std::vector<rt::Int>{5}));
    EXPECT_EQ(FlxStringUtil::toIntArray(std::string("0x10,7")), (std::vector<rt::Int>{16, 7}));
    auto floats = FlxStringUtil::toFloatArray(std::string("1.5, 2e3,y"));
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(floats);
    EXPECT_EQ((*floats)[0], 1.5);
    EXPECT_EQ((*floats)[1], 2000);
    // Bad text becomes NaN in the float version, where the integer version gives 0. NaN never
    // equals itself, so the list cannot be compared whole.
    EXPECT_TRUE(std::isnan((*floats)[2]));
    // Five values at width 2 fill two rows, and the leftover 4 is dropped.
    EXPECT_EQ(FlxStringUtil::arrayToCSV({0, 1, 2, 3, 4}, 2), "0, 1\n2, 3");
    // Inverting swaps 0 and 1 and leaves the other numbers alone.
    EXPECT_EQ(FlxStringUtil::arrayToCSV({0, 1, 2, 3, 4}, 2, true), "1, 0\n2, 3");
    // A width of zero gives empty text.
    EXPECT_EQ(FlxStringUtil::arrayToCSV({0, 1}, 0), "");
}

TEST(FlxStringUtil, SmallEdits) {
    EXPECT_TRUE(FlxStringUtil::contains("hello", ""));
    EXPECT_TRUE(FlxStringUtil::contains("hello", "ell"));
    EXPECT_FALSE(FlxStringUtil::contains("hello", "z"));
    EXPECT_EQ(FlxStringUtil::remove("a-b-c", "-"), "abc");
    // Removing an empty string leaves the text unchanged.
    EXPECT_EQ(FlxStringUtil::remove("abc", ""), "abc");
    EXPECT_EQ(FlxStringUtil::insert("abc", 1, "X"), "aXbc");
    // A position past the end appends.
    EXPECT_EQ(FlxStringUtil::insert("abc", 10, "X"), "abcX");
    EXPECT_EQ(FlxStringUtil::insert("h\xC3\xA9llo", 2, "-"), "h\xC3\xA9-llo");  // counts characters, not bytes
    std::vector<std::string> names{"banana", "Apple", "cherry"};
    EXPECT_EQ(FlxStringUtil::sortAlphabetically(names), (std::vector<std::string>{"Apple", "banana", "cherry"}));
    EXPECT_TRUE(FlxStringUtil::isNullOrEmpty(std::nullopt));
    EXPECT_TRUE(FlxStringUtil::isNullOrEmpty(std::string()));
    EXPECT_FALSE(FlxStringUtil::isNullOrEmpty(std::string("x")));
}

TEST(FlxStringUtil, DebugStringRoundsAndReturnsPairs) {
    auto pool = LabelValuePair::get_pool();
    // Starts from an empty pool so the counts below are exact. The pairs are weak, and
    // getDebugString puts them back once their text is built.
    pool->clearItems();
    // Three decimals are kept here: 1.23456 becomes 1.235, and a whole number shows none.
    EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("x", 1.23456), LabelValuePair::weak("y", 2)}), "(x: 1.235 | y: 2)");
    EXPECT_EQ(pool->get_length(), 2);
    EXPECT_EQ(FlxStringUtil::getDebugString({}), ")");
    {
        // The debugger is global, so it is saved here and put back at the end of the block;
        // otherwise its precision of 1 would reach later tests. The check between is non-fatal, so
        // a failure still reaches the restore.
        auto saved = zazovu::FlxG::debugger;
        zazovu::FlxG::debugger = rt::make<zazovu::system::frontEnds::DebuggerFrontEnd>();
        zazovu::FlxG::debugger->precision = 1;
        EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("x", 1.26)}), "(x: 1.3)");
        zazovu::FlxG::debugger = saved;
    }
    EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("on", true), LabelValuePair::weak("name", "a b")}),
              "(on: true | name: a b)");
    // Still 2, because the later calls reuse the two pooled pairs instead of growing the pool.
    EXPECT_EQ(pool->get_length(), 2);
    // A pooled pair must not keep its old value, which could hold an object alive.
    for (auto& item : pool->_pool) {
        EXPECT_FALSE(item->label.has_value());  // destroyed on the way in
        EXPECT_TRUE(item->value.isNull());
    }
}

TEST(LabelValuePair, PoolHoldsExactlyThePairsUsed) {
    auto pool = LabelValuePair::get_pool();
    pool->clearItems();
    auto point = zazovu::math::FlxPoint::get(1, 2);
    EXPECT_EQ(point->toString(), "(x: 1 | y: 2)");
    // The point's text uses one pair for x and one for y, and the second call takes and returns
    // the same two.
    EXPECT_EQ(pool->get_length(), 2);
    point->toString();
    EXPECT_EQ(pool->get_length(), 2);

    auto pair = LabelValuePair::weak("a", 1);
    rt::Int before = pool->get_length();
    pair->put();
    // The second put has no effect, so the pool grows by one. Without that guard a single pair
    // could be handed out twice.
    pair->put();
    EXPECT_EQ(pool->get_length(), before + 1);
    auto again = LabelValuePair::weak("b", 2);
    // The pool gives back the latest entry first, so this is the same object with its fields set
    // anew.
    EXPECT_EQ(again, pair);
    EXPECT_EQ(again->label, std::optional<std::string>("b"));
    EXPECT_EQ(again->value.asInt(), 2);
}

TEST(FlxUnicodeUtil, CountsCodePoints) {
    const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, outside the basic plane
    // Four bytes, and two units in UTF-16, yet one character here. Index 1 is therefore already
    // past the end and gives no value.
    EXPECT_EQ(FlxUnicodeUtil::uLength(clef), 1);
    EXPECT_EQ(FlxUnicodeUtil::uCharCodeAt(clef, 0), std::optional<rt::Int>(0x1D11E));
    EXPECT_EQ(FlxUnicodeUtil::uCharCodeAt(clef, 1), std::nullopt);
    EXPECT_EQ(FlxUnicodeUtil::uCharCodeAt(clef, -1), std::nullopt);
    struct Case {
        rt::Int pos, len;
        const char* expected;
    };
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xA9 escape.
    const std::string text =
        "a\xC3\xA9"
        "bcd";  // a é b c d
    // Positions and lengths count characters. A negative position counts from the end, so -2
    // starts at c, and -10 is held at the start. A negative length leaves that many off the end: 5
    // - 2 = 3 characters. A length past the end is cut short.
    for (auto c : {Case{1, 2,
                        "\xC3\xA9"
                        "b"},
                   Case{-2, 5, "cd"}, Case{-10, 2, "a\xC3\xA9"},
                   Case{0, -2,
                        "a\xC3\xA9"
                        "b"},
                   Case{0, 0, ""}, Case{5, 1, ""}, Case{3, 10, "cd"}})
        EXPECT_EQ(FlxUnicodeUtil::uSub(text, c.pos, c.len), c.expected) << c.pos << "," << c.len;
    EXPECT_TRUE(FlxUnicodeUtil::uEquals(std::nullopt, std::nullopt));
    // Null and empty text are different values here.
    EXPECT_FALSE(FlxUnicodeUtil::uEquals(std::nullopt, std::string()));
    // Starting from null behaves like starting empty.
    EXPECT_EQ(UnicodeBuffer(std::nullopt).addChar(0xE9).addChar('x').toString(), "\xC3\xA9x");
}

TEST(FlxRange, ConstructSetEqualsAndText) {
    // With one argument the end takes the value of the start, and set(5) does the same.
    auto range = rt::make<FlxRange<rt::Int>>(3);
    EXPECT_EQ(range->start, 3);
    EXPECT_EQ(range->end, 3);
    EXPECT_TRUE(range->active);
    range->set(5);
    EXPECT_EQ(range->end, 5);
    auto a = rt::make<FlxRange<rt::Int>>(1, 4), b = rt::make<FlxRange<rt::Int>>(1, 4), c = rt::make<FlxRange<rt::Int>>(1, 5);
    EXPECT_TRUE(a->equals(b));
    EXPECT_FALSE(a->equals(c));
    EXPECT_EQ(a->toString(), "(start: 1 | end: 4)");
}

TEST(Alignment, ValuesTextsAndNames) {
    EXPECT_EQ(toString(FlxVerticalAlign::BOTTOM), "FlxVerticalAlign.BOTTOM");
    EXPECT_EQ(toString(FlxHorizontalAlign::LEFT), "FlxHorizontalAlign.LEFT");
    auto vertical = rt::EnumInfo::byName("zazovu.util.FlxVerticalAlign");
    auto horizontal = rt::EnumInfo::byName("zazovu.util.FlxHorizontalAlign");
    // The pointers are used straight away, so a missing enum must stop the test.
    ASSERT_TRUE(vertical && horizontal);
    EXPECT_EQ(vertical->indexOf("CENTER"), 1);
    // Lookup is case-sensitive and gives -1 for an unknown name.
    EXPECT_EQ(vertical->indexOf("center"), -1);
    // Values of different enums are unequal even when their names match.
    EXPECT_FALSE(vertical->createByName("CENTER") == horizontal->createByName("CENTER"));
    EXPECT_EQ(rt::EnumInfo::byName("zazovu.util.FlxAxes")->indexOf("XY"), 2);
}
