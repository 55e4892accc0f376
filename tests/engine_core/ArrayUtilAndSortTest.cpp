/*
 * Checks the comparators of FlxSort and the in-place list edits of FlxArrayUtil. The sort cases go
 * from plain numbers to a whole group sorted with a comparator fetched by name. Most array cases
 * build a short list, apply one operation and compare the full contents, because these operations
 * may change the order as well as the length. A list is a shared handle, so some checks also
 * compare the handle that comes back with the one passed in. The last test repeats several
 * operations through the class's by-name table on loose Dynamic arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/FlxObject.h"
#include "engine/group/FlxGroup.h"
#include "engine/util/FlxArrayUtil.h"
#include "engine/util/FlxSort.h"

using rt::Dynamic;
using rt::Int;
using rt::List;
using rt::newList;
using zazovu::util::FlxArrayUtil;
using zazovu::util::FlxSort;

namespace {
// Makes a new list on each call, so two calls with the same items give different handles with
// equal contents.
List<Int> ints(std::initializer_list<Int> items) { return newList<Int>(items); }
List<std::string> strings(std::initializer_list<std::string> items) { return newList<std::string>(items); }
}  // namespace

TEST(FlxSort, ByValues) {
    struct Case {
        Int order;
        double a, b;
        Int expected;
    };
    // The result for a < b is the order itself, and its negation for a > b: ASCENDING is -1, so 1
    // against 2 gives -1 and 2 against 1 gives 1. NaN is neither less nor greater than a number,
    // so it falls through to 0 like a tie.
    for (auto c : {Case{FlxSort::ASCENDING, 1, 2, -1}, Case{FlxSort::ASCENDING, 2, 1, 1}, Case{FlxSort::DESCENDING, 1, 2, 1},
                   Case{FlxSort::DESCENDING, 2, 1, -1}, Case{FlxSort::ASCENDING, 3, 3, 0}, Case{FlxSort::DESCENDING, 3, 3, 0},
                   Case{FlxSort::ASCENDING, NAN, 1, 0}, Case{FlxSort::ASCENDING, 1, NAN, 0}})
        EXPECT_EQ(FlxSort::byValues(c.order, c.a, c.b), c.expected) << c.order << " " << c.a << " " << c.b;
    // Has nothing but a y, which shows that byY needs no engine base class.
    struct Positioned {
        double y;
    };
    auto low = std::make_shared<Positioned>(Positioned{1}), high = std::make_shared<Positioned>(Positioned{5});
    EXPECT_EQ(FlxSort::byY(FlxSort::ASCENDING, low, high), -1);
    EXPECT_EQ(FlxSort::staticClass().getStaticByName("ASCENDING"), Dynamic(-1));
}

TEST(FlxSort, ByYAsAFunctionValueSortsAGroupByName) {
    auto g = rt::make<zazovu::group::FlxGroup>();
    std::vector<rt::Ref<zazovu::FlxObject>> objects;
    // The value 10 appears twice, at objects[1] and objects[3], to show what happens to ties.
    for (double y : {30.0, 10.0, 20.0, 10.0}) objects.push_back(rt::make<zazovu::FlxObject>(0.0, y));
    for (auto& o : objects) g->add(o);
    Dynamic byY = FlxSort::staticClass().getStaticByName("byY");
    ASSERT_TRUE(byY.isFunction());
    g->getFieldByName("sort")({byY});  // the order defaults to ascending
    std::vector<rt::Ref<zazovu::FlxBasic>> expected = {objects[1], objects[3], objects[2], objects[0]};
    EXPECT_EQ(*g->members, expected);
    g->getFieldByName("sort")({byY, FlxSort::DESCENDING});
    // The tied pair keeps its order, 1 before 3, in both directions. Merely reversing the
    // ascending result would put 3 first.
    expected = {objects[0], objects[2], objects[1], objects[3]};
    EXPECT_EQ(*g->members, expected);
    // A null object compares as equal instead of failing.
    EXPECT_EQ(byY({-1, objects[0], nullptr}), Dynamic(0));
}

TEST(FlxArrayUtil, SetLengthOnlyShrinks) {
    struct Case {
        Int newLength;
        std::vector<Int> expected;
    };
    // From a length of 4, the requests 2 and 0 cut the tail; 4, 5 and -1 leave the list as it was.
    for (auto& c : {Case{2, {1, 2}}, Case{0, {}}, Case{4, {1, 2, 3, 4}}, Case{5, {1, 2, 3, 4}}, Case{-1, {1, 2, 3, 4}}}) {
        auto list = ints({1, 2, 3, 4});
        EXPECT_EQ(FlxArrayUtil::setLength_Int(list, c.newLength), list);
        EXPECT_EQ(*list, c.expected) << c.newLength;
    }
}

TEST(FlxArrayUtil, FastSpliceAndSwapAndPop) {
    struct Case {
        std::vector<std::string> list;
        std::string element;
        std::vector<std::string> expected;
    };
    // The last element moves into the freed slot and the tail is dropped: removing b from a, b, c,
    // d gives a, d, c. With b present twice one copy stays, and an unknown element changes
    // nothing.
    for (auto& c : {Case{{"a", "b", "c", "d"}, "b", {"a", "d", "c"}}, Case{{"a", "b"}, "x", {"a", "b"}}, Case{{"a"}, "a", {}},
                    Case{{"a", "b", "b"}, "b", {"a", "b"}}, Case{{"a", "b", "c"}, "c", {"a", "b"}}}) {
        auto list = newList<std::string>({});
        *list = c.list;
        FlxArrayUtil::fastSplice(list, c.element);
        EXPECT_EQ(*list, c.expected) << c.element;
    }
    // References compare by identity.
    auto a = std::make_shared<int>(1), same = std::make_shared<int>(1);
    auto refs = newList<std::shared_ptr<int>>({a});
    // Both pointers hold 1 but are different objects, so nothing matches and the entry stays.
    FlxArrayUtil::fastSplice(refs, same);
    EXPECT_EQ(refs->size(), 1u);

    // Takes an index instead of an element: at 0 the last entry c replaces a, which leaves c, b.
    auto list = strings({"a", "b", "c"});
    FlxArrayUtil::swapAndPop(list, 0);
    EXPECT_EQ(*list, (std::vector<std::string>{"c", "b"}));
    FlxArrayUtil::swapAndPop(list, 1);
    EXPECT_EQ(*list, (std::vector<std::string>{"c"}));
    FlxArrayUtil::swapAndPop(list, 3);  // outside the list: unchanged
    FlxArrayUtil::swapAndPop(list, -1);
    EXPECT_EQ(*list, (std::vector<std::string>{"c"}));
}

TEST(FlxArrayUtil, ClearArray) {
    auto inner = Dynamic::array({1, 2});
    auto outer = Dynamic::array({inner, 3});
    // With the flag set, nested arrays are emptied too. The inner array is shared with the local
    // handle, so the effect shows there.
    FlxArrayUtil::clearArray(outer.arr(), true);
    EXPECT_TRUE(outer.arr()->empty());
    EXPECT_TRUE(inner.arr()->empty());

    auto keptInner = Dynamic::array({1, 2});
    auto shallow = Dynamic::array({keptInner, 3});
    // Without the flag the outer array just lets go of its entries, and the inner one keeps its
    // two.
    FlxArrayUtil::clearArray(shallow.arr());
    EXPECT_TRUE(shallow.arr()->empty());
    EXPECT_EQ(keptInner.arr()->size(), 2u);

    auto row = ints({1, 2});
    auto rows = newList<List<Int>>({row, ints({3})});
    FlxArrayUtil::clearArray(rows, true);
    EXPECT_TRUE(rows->empty() && row->empty());
    EXPECT_EQ(FlxArrayUtil::clearArray(List<Int>()), nullptr);
}

TEST(FlxArrayUtil, Queries) {
    EXPECT_TRUE(FlxArrayUtil::equals(List<Int>(), List<Int>()));
    // A null list equals another null list but not an empty one, whichever side it is on.
    EXPECT_FALSE(FlxArrayUtil::equals(ints({}), List<Int>()));
    EXPECT_FALSE(FlxArrayUtil::equals(List<Int>(), ints({})));
    EXPECT_TRUE(FlxArrayUtil::equals(ints({1, 2}), ints({1, 2})));
    EXPECT_FALSE(FlxArrayUtil::equals(ints({1, 2}), ints({2, 1})));
    EXPECT_FALSE(FlxArrayUtil::equals(ints({1, 2}), ints({1, 2, 3})));
    // Loose values compare by number, so the integer 1 equals 1.0.
    EXPECT_TRUE(FlxArrayUtil::equals(Dynamic::array({1, "x"}).arr(), Dynamic::array({1.0, "x"}).arr()));

    // An empty Int list yields 0, which a caller can't tell from a stored 0; the loose form yields
    // null instead.
    EXPECT_EQ(FlxArrayUtil::last(ints({})), 0);
    EXPECT_EQ(FlxArrayUtil::last(ints({4, 7})), 7);
    EXPECT_TRUE(FlxArrayUtil::last(Dynamic::array({}).arr()).isNull());
    EXPECT_TRUE(FlxArrayUtil::last(rt::Ref<rt::Array>()).isNull());

    // A null list makes safePush create one, so the caller must keep the result. With an existing
    // list the same handle comes back.
    auto pushed = FlxArrayUtil::safePush(List<Int>(), 5);
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(*pushed, (std::vector<Int>{5}));
    EXPECT_EQ(FlxArrayUtil::safePush(pushed, 6), pushed);
    EXPECT_EQ(*pushed, (std::vector<Int>{5, 6}));

    EXPECT_TRUE(FlxArrayUtil::contains(pushed, 6));
    EXPECT_FALSE(FlxArrayUtil::contains(pushed, 7));

    auto flat = FlxArrayUtil::flatten2DArray_Int(newList<List<Int>>({ints({1, 2}), ints({}), ints({3})}));
    EXPECT_EQ(*flat, (std::vector<Int>{1, 2, 3}));
}

TEST(FlxArrayUtil, ByNameWorksInPlaceOnLooseArrays) {
    const rt::ClassInfo& cls = FlxArrayUtil::staticClass();
    auto list = Dynamic::array({1, 2, 3, 4});
    // The result is ignored on purpose: the size is read from the original array, which must
    // itself have been shortened.
    cls.getStaticByName("setLength_Int")({list, 2});
    EXPECT_EQ(list.arr()->size(), 2u);
    auto letters = Dynamic::array({"a", "b", "c", "d"});
    cls.getStaticByName("fastSplice_zazovu_util_FlxTimer")({letters, "b"});
    EXPECT_EQ(*letters.arr(), (rt::Array{"a", "d", "c"}));
    EXPECT_EQ(cls.getStaticByName("contains")({letters, "d"}), Dynamic(true));
    auto made = cls.getStaticByName("safePush")({nullptr, 5});
    EXPECT_EQ(*made.arr(), (rt::Array{5}));
    auto flat = cls.getStaticByName("flatten2DArray_Int")({Dynamic::array({Dynamic::array({1}), Dynamic::array({2, 3})})});
    EXPECT_EQ(*flat.arr(), (rt::Array{1, 2, 3}));
    // A missing list given by name is refused quietly rather than crashing.
    EXPECT_TRUE(cls.getStaticByName("setLength_Int")({nullptr, 2}).isNull());
    EXPECT_EQ(cls.getStaticByName("contains")({nullptr, 2}), Dynamic(false));
}
