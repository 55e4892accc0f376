/*
 * Checks the conversions between key names and key codes in both directions, first on small tables
 * of edge cases and then over the whole list of named keys. Going from name to code, a failed
 * lookup gives -1; going from code to name, it gives an empty optional. The last test makes the
 * same calls through the class's lookup by name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/keyboard/FlxKey.h"
#include "runtime/Reflect.h"

using zazovu::input::keyboard::FlxKey;

namespace {

TEST(FlxKey, FromStringIgnoresCaseButNothingElse) {
    struct Case {
        const char* name;
        rt::Int code;
    };
    // Only case is folded and nothing is trimmed: "f12" gives 123, but "A " gives -1. The code of
    // NONE is -1 too, so the result alone cannot tell "NONE" from an unknown name.
    for (auto c : {Case{"a", 65}, Case{"A", 65}, Case{"Space", 32}, Case{"space", 32}, Case{"numpadzero", 96}, Case{"any", -2},
                   Case{"NONE", -1}, Case{"printScreen", 301}, Case{"f12", 123}, Case{"", -1}, Case{" A", -1}, Case{"A ", -1},
                   Case{"1", -1}, Case{"NUMPAD1", -1}, Case{"ESC", -1}, Case{"F13", -1}})
        EXPECT_EQ(FlxKey::fromString(c.name), c.code) << '"' << c.name << '"';
}

TEST(FlxKey, ToStringNamesOnlyTheTableCodes) {
    struct Case {
        rt::Int code;
        const char* name;  // null: no name
    };
    for (auto c : {Case{65, "A"}, Case{-2, "ANY"}, Case{301, "PRINTSCREEN"}, Case{96, "NUMPADZERO"}, Case{187, "PLUS"}, Case{-1, nullptr},
                   Case{0, nullptr}, Case{108, nullptr}, Case{111, nullptr}, Case{255, nullptr}}) {
        auto name = FlxKey::toString(c.code);
        if (c.name)
            EXPECT_EQ(name.value_or("(none)"), c.name) << c.code;
        else
            EXPECT_FALSE(name) << c.code << " is named " << name.value_or("");
    }
}

TEST(FlxKey, TheMapsAreExactInversesOverTheNamedKeys) {
    ASSERT_EQ(FlxKey::fromStringMap().size(), 94u);
    ASSERT_EQ(FlxKey::toStringMap().size(), 94u);
    std::set<rt::Int> codes;
    for (auto& [name, code] : FlxKey::names()) {
        // insert reports false for a code already in the set. Two names on one code would also
        // break the round trip, since a code maps back to a single name.
        EXPECT_TRUE(codes.insert(code).second) << name << " shares its code";
        EXPECT_EQ(FlxKey::toString(FlxKey::fromString(name)).value_or(""), name);
        EXPECT_EQ(FlxKey::fromString(FlxKey::toString(code).value_or("")), code) << code;
        EXPECT_NE(code, FlxKey::NONE) << name;
    }
    EXPECT_EQ(FlxKey::fromStringMap().count("NONE"), 0u);
    EXPECT_EQ(FlxKey::toStringMap().count(FlxKey::NONE), 0u);
    // The constants agree with the names.
    EXPECT_EQ(FlxKey::fromString("GRAVEACCENT"), FlxKey::GRAVEACCENT);
    EXPECT_EQ(FlxKey::fromString("NUMPADMULTIPLY"), FlxKey::NUMPADMULTIPLY);
    EXPECT_EQ(FlxKey::fromString("BACKSPACE"), FlxKey::BACKSPACE);
}

TEST(FlxKey, OnlyTheTwoConversionsAreReachableByName) {
    auto& cls = FlxKey::staticClass();
    auto call = [&](const char* name, rt::Dynamic arg) {
        auto f = cls.getStaticByName(name, false).fn();
        return f ? f->call({arg}) : rt::Dynamic("(not a function)");
    };
    EXPECT_EQ(call("fromString", "enter").asInt(), 13);
    // A null argument is answered like an unknown name.
    EXPECT_EQ(call("fromString", rt::Dynamic()).asInt(), -1);
    EXPECT_EQ(call("toString", 32), rt::Dynamic("SPACE"));
    EXPECT_TRUE(call("toString", 0).isNull());
    for (auto hidden : {"A", "ANY", "NONE", "fromStringMap", "toStringMap"})
        EXPECT_TRUE(cls.getStaticByName(hidden, true).isNull()) << hidden;
}

}  // namespace
