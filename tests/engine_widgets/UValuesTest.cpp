/*
 * Pins down how U turns attributes and plain texts into names, lists, colours, numbers, points and
 * comparisons. Inputs come from tables or from element(), which wraps attributes in a tiny
 * document, and calls that should throw go through failureOf(), so their messages can be compared
 * like any other value. The helpers answer bad input in different ways, with an empty result, NaN,
 * 0, a fallback or an exception, and callers depend on which one it is.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/FlxPoint.h"
#include "engine/ui/U.h"
#include "runtime/Failure.h"
#include "runtime/Xml.h"

using zazovu::ui::U;

namespace {
// The attributes are pasted in as they are, so they must already be quoted, well-formed XML.
rt::Ref<rt::Xml> element(const std::string& attributes) { return rt::Xml::parse("<e " + attributes + "/>")->firstElement(); }

// Only rt::Failure is turned into text; another exception would reach the test framework. The
// closing marker makes a call that fails to throw visible as a wrong message.
std::string failureOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const rt::Failure& failure) {
        return failure.message();
    }
    return "(no failure)";
}
}  // namespace

TEST(U, NamesAndListsAreReadFromAttributes) {
    EXPECT_EQ(U::xml_name(element("name=\"Btn\" id=\"X\"")), "btn");
    EXPECT_EQ(U::xml_name(element("id=\"X\"")), "x");
    EXPECT_EQ(U::xml_name(element("name=\"\" id=\"X\"")), "x");
    // Items are put in lower case unless the last argument is false. Spaces around a comma are
    // kept, as in " B".
    EXPECT_EQ(U::xml_strArray(element("v=\"A,B\""), "v").value(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(U::xml_strArray(element("v=\"A, B\""), "v", false).value(), (std::vector<std::string>{"A", " B"}));
    EXPECT_FALSE(U::xml_strArray(element("v=\"\""), "v"));
    // An item that is no number becomes 0 instead of being dropped, so later items keep their
    // positions.
    EXPECT_EQ(U::xml_iArray(element("v=\"1,x,3\""), "v").value(), (std::vector<rt::Int>{1, 0, 3}));
    // Six digits get an alpha of FF while eight digits keep their own, and both prefixes are
    // understood.
    EXPECT_EQ(U::xml_colorArray(element("v=\"0xff0000,#80ff0000\""), "v").value(),
              (std::vector<rt::Int>{static_cast<rt::Int>(0xFFFF0000u), static_cast<rt::Int>(0x80FF0000u)}));
    // The message shows "nope" because the list is put in lower case before parsing. One bad item
    // fails the whole list, though "red" before it is accepted.
    EXPECT_EQ(failureOf([] { U::xml_colorArray(element("v=\"red,Nope\""), "v"); }), "U.parseHex() unable to parse hex String nope");
    EXPECT_EQ(U::xml_blend(element("b=\"Multiply\""), "b"), 9);
    EXPECT_EQ(U::xml_blend(element(""), "b"), 10);
}

TEST(U, HexadecimalTextsAndColours) {
    struct Case {
        const char* text;
        rt::Int value;
    };
    // Values wrap at 32 bits: ffffffff becomes -1, and of 100000000 only the low 32 bits remain,
    // which are 0.
    for (auto c : {Case{"ff", 255}, Case{"FF", 255}, Case{"", 0}, Case{"7fffffff", 0x7FFFFFFF}, Case{"ffffffff", -1}, Case{"100000000", 0}})
        EXPECT_EQ(U::hex2dec(c.text), c.value) << c.text;
    // The prefix must be removed beforehand, since x is no digit to hex2dec; parseHex below does
    // accept it.
    EXPECT_EQ(failureOf([] { U::hex2dec("0x10"); }), "U.hexChar2dec() illegal char(x)");
    EXPECT_EQ(U::hexChar2dec("10"), 10);
    EXPECT_EQ(failureOf([] { U::parseHex("nope"); }), "U.parseHex() unable to parse hex String nope");
    // With these flags the last argument is returned where the call above throws.
    EXPECT_EQ(U::parseHex("nope", false, true, 7), 7);
    EXPECT_EQ(U::parseHex("0x00ff00"), static_cast<rt::Int>(0xFF00FF00u));
    EXPECT_EQ(U::hex2rgb(U::rgb2hex(255, 128, 0)), (std::vector<rt::Int>{255, 128, 0}));
}

TEST(U, NumberShapesPercentagesAndPoints) {
    struct Shape {
        const char* text;
        bool num, integer, real;
    };
    // The three tests are not nested the way the names suggest. The first allows a leading minus
    // and a single point, even a bare "-"; the second takes digits only, so "-1" fails; the third
    // accepts "1.0" but neither "-12.5", "12." nor ".5".
    for (auto c : {Shape{"-12.5", true, false, false}, Shape{"12.", true, false, false}, Shape{"-", true, false, false},
                   Shape{"", false, false, false}, Shape{"+1", false, false, false}, Shape{"1e5", false, false, false},
                   Shape{"1.2.3", false, false, false}, Shape{"007", true, true, false}, Shape{"-1", true, false, false},
                   Shape{"1.0", true, false, true}, Shape{".5", true, false, false}}) {
        EXPECT_EQ(U::isStrNum(std::string(c.text)), c.num) << c.text;
        EXPECT_EQ(U::isStrInt(c.text), c.integer) << c.text;
        EXPECT_EQ(U::isStrFloat(c.text), c.real) << c.text;
    }
    EXPECT_FALSE(U::isStrNum(std::nullopt));
    EXPECT_DOUBLE_EQ(U::perc_to_float("50%"), 0.5);
    EXPECT_DOUBLE_EQ(U::perc_to_float(".5%"), 0.005);
    // One percent sign is needed, at the very end, after an unsigned number. Anything else gives
    // NaN, so callers have to test with isnan.
    for (const char* bad : {"50", "%", "-5%", "5%%", "5%x"}) EXPECT_TRUE(std::isnan(U::perc_to_float(bad))) << bad;
    struct Pt {
        const char* text;
        bool valid;
        double x, y;
    };
    // Brackets and spaces are ignored, and either a comma or an x separates the values. There must
    // be exactly two parts, otherwise no point is returned.
    for (auto c : {Pt{"(10, 20)", true, 10, 20}, Pt{"10x20", true, 10, 20}, Pt{"1,2,3", false, 0, 0}, Pt{"5", false, 0, 0}}) {
        auto point = U::pointify(std::string(c.text));
        ASSERT_EQ(point != nullptr, c.valid) << c.text;
        if (!point) continue;
        EXPECT_DOUBLE_EQ(point->x, c.x) << c.text;
        EXPECT_DOUBLE_EQ(point->y, c.y) << c.text;
    }
    auto named = U::pointify(std::string("x=1,y=2"));
    ASSERT_TRUE(named);
    // The text does split into two parts, so a point exists, but "x=1" is no number and its
    // coordinate is NaN.
    EXPECT_TRUE(std::isnan(named->x));
    EXPECT_FALSE(U::pointify(std::nullopt));
}

TEST(U, IntegerRangesExpandUpwardFromZeroOrMore) {
    EXPECT_EQ(U::intStr_to_arr("1,3-5,8"), (std::vector<rt::Int>{1, 3, 4, 5, 8}));
    EXPECT_EQ(U::intStr_to_arr("5-3"), std::vector<rt::Int>{});
    EXPECT_EQ(U::intStr_to_arr("1-2-3"), std::vector<rt::Int>{});
    // The part before the minus is missing and counts as 0, so this is the range from 0 to 3 and
    // not a negative number.
    EXPECT_EQ(U::intStr_to_arr("-3"), (std::vector<rt::Int>{0, 1, 2, 3}));
    // An item that is no number keeps its place as the text "null".
    EXPECT_EQ(U::intStr_to_arrStr("2,a,0-1"), (std::vector<std::string>{"2", "null", "0", "1"}));
    // The end is the largest 32-bit integer, so a counter stepping past it before the comparison
    // would overflow.
    EXPECT_EQ(U::intStr_to_arr("2147483646-2147483647"), (std::vector<rt::Int>{2147483646, 2147483647}))
        << "a range ending at the largest integer ends";
}

TEST(U, TypedComparisonsOfTexts) {
    struct Case {
        const char *a, *b, *type, *op;
        bool expected;
    };
    // The type decides the order: as integers 5 is below 10, as texts "5" comes after "1". NaN
    // differs from everything, itself included, and "x" read as a float compares false. Type names
    // are matched exactly, so "Int" is unknown and gives false, and bool has no "<".
    for (auto c : {Case{"5", "10", "int", "<", true}, Case{"5", "10", "string", "<", false}, Case{"1.0", "1", "float", "=", true},
                   Case{"nan", "1", "float", "!=", true}, Case{"nan", "nan", "float", "==", false}, Case{"x", "1", "float", "<", false},
                   Case{"TRUE", "1", "bool", "==", true}, Case{"a", "a", "string", "!==", false}, Case{"1", "1", "Int", "==", false},
                   Case{"1", "2", "bool", "<", false}})
        EXPECT_EQ(U::compareStringVars(std::string(c.a), std::string(c.b), c.type, std::string(c.op)), c.expected)
            << c.a << " " << c.op << " " << c.b << " as " << c.type;
    EXPECT_TRUE(U::compareStringVars(std::nullopt, std::nullopt, "string"));
    EXPECT_FALSE(U::compareStringVars(std::nullopt, std::string(""), "string"));
    EXPECT_TRUE(U::test_float(std::nan(""), "!=", 3));
    // test_int does not know a single "=", although compareStringVars accepts it for floats above.
    EXPECT_FALSE(U::test_int(1, "=", 1));
}

TEST(U, CaseDefinesAndPadding) {
    // The code "fu_" capitalises the first letter of each word. Codes are case-sensitive, so "FU"
    // below leaves the text alone.
    EXPECT_EQ(U::strCase("hello big world", std::string("fu_")), "Hello Big World");
    EXPECT_EQ(U::strCase("hello", std::string("FU")), "hello");
    EXPECT_EQ(U::FUL("hELLO"), "Hello");
    EXPECT_TRUE(U::checkMarrowdef("Windows"));
    EXPECT_FALSE(U::checkMarrowdef("linux"));
    struct Pad {
        rt::Int number, digits;
        const char* pad;
        const char* expected;
    };
    // One whole copy of the pad is added for each missing digit, so 7 at three digits gets "ab"
    // twice. A number that is already longer is not cut, and -5 gets three copies, placed before
    // its sign.
    for (auto c :
         {Pad{7, 3, "0", "007"}, Pad{0, 2, "0", "00"}, Pad{1234, 2, "0", "1234"}, Pad{-5, 3, "0", "000-5"}, Pad{7, 3, "ab", "abab7"}})
        EXPECT_EQ(U::padDigits(c.number, c.digits, c.pad), c.expected) << c.number;
}
