// Values crossing between the game and a script, both ways.
#include <gtest/gtest.h>

#include <string>

#include "platform/display/Sprite.h"
#include "platform/script/Convert.h"
#include "platform/script/LuaState.h"
#include "runtime/Json.h"
#include "tests/support/TraceCapture.h"

namespace {

using platform::script::Convert;
using platform::script::LuaState;

// The game value of what the expression evaluates to.
rt::Dynamic evaluate(LuaState& state, const std::string& expression) {
    EXPECT_EQ(state.loadText("return " + expression, "=test"), LuaState::OK) << expression;
    EXPECT_EQ(state.pcall(0, 1), LuaState::OK) << expression << ": " << state.toText(-1).value_or("");
    rt::Dynamic value = Convert::fromLua(state, -1);
    state.setTop(0);
    return value;
}

// A compact text of a game value: records and lists as JSON, with record fields sorted, since
// a script table has no order of its own.
std::string describe(const rt::Dynamic& value) {
    if (auto record = value.rec()) {
        std::vector<std::pair<std::string, rt::Dynamic>> fields(record->fields().begin(), record->fields().end());
        std::sort(fields.begin(), fields.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::string text = "{";
        for (auto& [name, field] : fields) text += (text.size() > 1 ? "," : "") + name + ":" + describe(field);
        return text + "}";
    }
    if (auto list = value.arr()) {
        std::string text = "[";
        for (auto& item : *list) text += (text.size() > 1 ? "," : "") + describe(item);
        return text + "]";
    }
    return value.isString() ? "'" + value.str() + "'" : value.toString();
}

TEST(LuaConvert, TablesBecomeListsOrRecords) {
    auto state = rt::make<LuaState>();
    struct Case {
        const char* lua;
        const char* game;
    };
    for (auto c : {
             Case{"{10, 20, 30}", "[10,20,30]"},
             Case{"{[2] = 'b'}", "[null,'b']"},
             Case{"{x = 1, [3] = true}", "{3:true,x:1}"},
             Case{"{}", "{}"},
             Case{"{[1.5] = 1}", "{1.5:1}"},
             // Key 0 is no list index: the table is a record.
             Case{"{[0] = 'z', [1] = 'a'}", "{0:'z',1:'a'}"},
             Case{"{[-1] = 1}", "{-1:1}"},
             // A key far past the entry count makes a record, not a list of that length.
             Case{"{[2^31] = 1}", "{2147483648:1}"},
             Case{"{{1, {2}}, {a = {}}}", "[[1,[2]],{a:{}}]"},
             Case{"{[true] = 1, y = 2}", "{y:2}"},
         }) {
        EXPECT_EQ(describe(evaluate(*state, c.lua)), c.game) << c.lua;
    }
}

TEST(LuaConvert, ScalarsKeepTheirKinds) {
    auto state = rt::make<LuaState>();
    EXPECT_TRUE(evaluate(*state, "nil").isNull());
    EXPECT_EQ(evaluate(*state, "true"), rt::Dynamic(true));
    EXPECT_EQ(evaluate(*state, "2.25").asFloat(), 2.25);
    EXPECT_EQ(evaluate(*state, "'4'"), rt::Dynamic("4"));
    EXPECT_EQ(evaluate(*state, "'x\\0y'"), rt::Dynamic(std::string("x\0y", 3)));
    testsupport::TraceCapture traces;
    EXPECT_TRUE(evaluate(*state, "print").isNull());
    EXPECT_TRUE(traces.hasPrefix("return value not supported\n"));
}

// A table met again inside itself is cut there, a table held twice at every level does not
// double without end, and neither direction loops.
TEST(LuaConvert, SelfHoldingAndSharedTablesStayBounded) {
    testsupport::TraceCapture traces;
    auto state = rt::make<LuaState>();
    state->callTimeLimitMs = 60000;  // the budgets are under test, not the clock
    EXPECT_EQ(describe(evaluate(*state, "(function() local t = {1} t[2] = t return t end)()")), "[1,null]");
    EXPECT_TRUE(traces.contains("a table that holds itself was cut"));

    // Each level holds the next one twice: 2^40 values if followed blindly.
    rt::Dynamic shared = evaluate(*state, "(function() local t = {} for i = 1, 40 do t = {t, t} end return t end)()");
    int depth = 0;
    for (rt::Dynamic at = shared; at.arr() && !at.arr()->empty(); at = at.arr()->at(0)) ++depth;
    EXPECT_GT(depth, 10);
    EXPECT_TRUE(traces.contains("a value of more than a million parts was cut short"));

    // One 1 MB text named 200 times is 1 MB to the script and would be 200 MB to the game.
    rt::Dynamic texts =
        evaluate(*state, "(function() local s, t = string.rep('a', 2^20), {} for i = 1, 200 do t[i] = s end return t end)()");
    ASSERT_TRUE(texts.arr());
    EXPECT_EQ(texts.arr()->size(), 200u);
    EXPECT_EQ(texts.arr()->at(63).str().size(), std::size_t(1) << 20);
    EXPECT_TRUE(texts.arr()->at(64).isNull());
    EXPECT_TRUE(traces.contains("a value of more than 64 MB of text was cut short"));

    rt::Dynamic deep = evaluate(*state, "(function() local t = {} for i = 1, 150 do t = {t} end return t end)()");
    depth = 0;
    for (rt::Dynamic at = deep; at.arr(); at = at.arr()->at(0)) ++depth;
    EXPECT_EQ(depth, Convert::MAX_DEPTH);

    auto loop = std::make_shared<rt::Record>();
    loop->set("self", rt::Dynamic(loop));
    loop->set("n", 1);
    EXPECT_TRUE(Convert::toLua(*state, rt::Dynamic(loop)));
    state->setGlobal("loop");
    EXPECT_EQ(evaluate(*state, "loop.n == 1 and loop.self == nil"), rt::Dynamic(true));
    loop->remove("self");
}

// A record is made in one pass however many fields it has, and names that come twice (a
// number key whose text is also a string key) make one field.
TEST(LuaConvert, LargeRecordsAndSameNamedKeys) {
    auto state = rt::make<LuaState>();
    state->callTimeLimitMs = 60000;
    rt::Dynamic sparse = evaluate(*state, "(function() local t = {} for i = 1, 200000 do t[i * 7919] = i end return t end)()");
    ASSERT_TRUE(sparse.rec());
    EXPECT_EQ(sparse.rec()->size(), 200000u);
    EXPECT_EQ(sparse.rec()->get("79190").asFloat(), 10);
    rt::Dynamic twice = evaluate(*state, "{[1] = 'a', ['1'] = 'a', [0.1 + 0.2] = 3, [0.3] = 3, x = 1}");
    ASSERT_TRUE(twice.rec());
    EXPECT_EQ(describe(twice), "{0.3:3,1:'a',x:1}");
}

// What the budgets cut is cut the same way when the game's value goes back to the script and
// comes back again: a record's number keys cost text as its string keys do.
TEST(LuaConvert, ARoundTripOfACutValueIsStable) {
    auto state = rt::make<LuaState>();
    state->callTimeLimitMs = 60000;
    rt::Dynamic first =
        evaluate(*state, "(function() local s, t = string.rep('ab', 2^20), {x = 1} for i = 1, 101 do t[i] = s end return t end)()");
    auto trip = [&](const rt::Dynamic& value) {
        EXPECT_TRUE(Convert::toLua(*state, value));
        rt::Dynamic back = Convert::fromLua(*state, -1);
        state->setTop(0);
        return back;
    };
    rt::Dynamic second = trip(first), third = trip(second);
    EXPECT_EQ(describe(second), describe(third));
    EXPECT_LT(second.rec()->size(), 101u);
}

// A conversion that takes longer than the state's time limit is cut short, said once.
TEST(LuaConvert, AConversionStopsAtTheTimeLimit) {
    testsupport::TraceCapture traces;
    auto state = rt::make<LuaState>();
    state->callTimeLimitMs = 60000;
    ASSERT_EQ(state->loadText("local t = {} for i = 1, 900000 do t[i] = {i} end return t", "=big"), LuaState::OK);
    ASSERT_EQ(state->pcall(0, 1), LuaState::OK);
    state->callTimeLimitMs = 1;
    rt::Dynamic value = Convert::fromLua(*state, -1);
    EXPECT_TRUE(Convert::lastCutForTime());
    ASSERT_TRUE(value.arr());
    EXPECT_TRUE(value.arr()->back().isNull()) << "the values after the cut are left out";
    EXPECT_TRUE(traces.has("a value that took more than 1 ms to convert was cut short"));
    state->callTimeLimitMs = 500;
    state->pushString("small");
    EXPECT_EQ(Convert::fromLua(*state, -1), rt::Dynamic("small"));
    EXPECT_FALSE(Convert::lastCutForTime()) << "a later conversion has its own time";
}

TEST(LuaConvert, GameValuesBecomeScriptValues) {
    auto state = rt::make<LuaState>();
    auto list = rt::Dynamic::array({1, "a", nullptr});
    ASSERT_TRUE(Convert::toLua(*state, list));
    state->setGlobal("list");
    EXPECT_EQ(evaluate(*state, "list[1] == 1 and list[2] == 'a' and list[3] == nil and #list == 2"), rt::Dynamic(true));

    auto record = rt::Dynamic::record({{"x", 1.5}, {"name", "dad"}, {"flags", rt::Dynamic::array({true, false})}});
    ASSERT_TRUE(Convert::toLua(*state, record));
    state->setGlobal("record");
    EXPECT_EQ(evaluate(*state, "record.x == 1.5 and record.name == 'dad' and record.flags[2] == false"), rt::Dynamic(true));

    ASSERT_TRUE(Convert::toLua(*state, rt::Dynamic::array()));
    state->setGlobal("empty");
    EXPECT_EQ(evaluate(*state, "type(empty) == 'table' and next(empty) == nil"), rt::Dynamic(true));
}

TEST(LuaConvert, ValuesWithoutAScriptFormPushNothing) {
    testsupport::TraceCapture traces;
    auto state = rt::make<LuaState>();
    auto sprite = rt::make<platform::display::Sprite>();
    EXPECT_FALSE(Convert::toLua(*state, rt::Dynamic(sprite)));
    EXPECT_FALSE(Convert::toLua(*state, rt::Dynamic::function([](const std::vector<rt::Dynamic>&) { return rt::Dynamic(); })));
    EXPECT_EQ(state->getTop(), 0);
    EXPECT_TRUE(traces.hasPrefix("marrow value not supported\n"));
    EXPECT_TRUE(traces.contains(" - platform.display.Sprite"));
    // Inside a list such a value leaves its place empty.
    EXPECT_TRUE(Convert::toLua(*state, rt::Dynamic::array({1, rt::Dynamic(sprite), 3})));
    state->setGlobal("holes");
    EXPECT_EQ(evaluate(*state, "holes[1] == 1 and holes[2] == nil and holes[3] == 3"), rt::Dynamic(true));
}

}  // namespace
