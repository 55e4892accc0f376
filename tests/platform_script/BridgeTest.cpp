// Script calls reaching game functions through the registered names.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/script/Convert.h"
#include "platform/script/LuaState.h"
#include "platform/script/Lua_helper.h"
#include "runtime/Failure.h"

namespace {

using platform::script::Convert;
using platform::script::Lua_helper;
using platform::script::LuaState;

struct LuaBridge : ::testing::Test {
    rt::Ref<LuaState> state = rt::make<LuaState>();
    void SetUp() override { Lua_helper::handler = &Lua_helper::callback_handler; }

    // Runs the chunk; its first result as a game value, or the error message as a failure.
    rt::Dynamic run(const std::string& text) {
        EXPECT_EQ(state->loadText(text, "=test"), LuaState::OK) << text;
        int status = state->pcall(0, 1);
        rt::Dynamic value = status == LuaState::OK ? Convert::fromLua(*state, -1) : rt::Dynamic("error: " + state->toText(-1).value_or(""));
        state->setTop(0);
        return value;
    }
};

TEST_F(LuaBridge, ArgumentsArriveConvertedAndTheResultGoesBack) {
    std::vector<std::string> seen;
    Lua_helper::add_callback(*state, "describe", [&](const platform::script::LuaArguments& args) {
        std::string text;
        for (size_t i = 0; i < args.size(); ++i) text += (text.empty() ? "" : ",") + args.at(i).toString();
        seen.push_back(text);
        return rt::Dynamic(std::to_string(args.size()));
    });
    EXPECT_EQ(run("return describe(1.5, 'dad', true, nil, {1, 2})"), rt::Dynamic("5"));
    EXPECT_EQ(seen.back(), "1.5,dad,true,null,[1,2]");
    EXPECT_EQ(run("return describe()"), rt::Dynamic("0"));
}

TEST_F(LuaBridge, SixArgumentsAreRefused) {
    int calls = 0;
    Lua_helper::add_callback(*state, "count", [&](const platform::script::LuaArguments&) { return rt::Dynamic(++calls); });
    EXPECT_EQ(run("return count(1, 2, 3, 4, 5, 6)"), rt::Dynamic("error: > 5 arguments is not supported"));
    EXPECT_EQ(calls, 0);
}

// A function with nothing to give, or whose answer has no script form, gives nil: one result,
// never the script's own last argument.
TEST_F(LuaBridge, NothingToGiveGivesNil) {
    Lua_helper::add_callback(*state, "nothing", [](const platform::script::LuaArguments&) { return rt::Dynamic(); });
    Lua_helper::add_callback(*state, "makesFunction", [](const platform::script::LuaArguments&) {
        return rt::Dynamic::function([](const std::vector<rt::Dynamic>&) { return rt::Dynamic(); });
    });
    EXPECT_EQ(run("return select('#', nothing()) == 1 and nothing('last') == nil"), rt::Dynamic(true));
    EXPECT_EQ(run("return select('#', makesFunction(7)) == 1 and makesFunction(7) == nil"), rt::Dynamic(true));
}

TEST_F(LuaBridge, AFunctionWithoutAnEntryGivesNoResult) {
    state->registerFunction("unknownToTheGame");
    EXPECT_EQ(run("return select('#', unknownToTheGame(1))"), rt::Dynamic(0));
}

TEST_F(LuaBridge, AGameFailureBecomesAScriptError) {
    Lua_helper::add_callback(*state, "broken", [](const platform::script::LuaArguments&) -> rt::Dynamic { rt::fail("no such actor"); });
    EXPECT_EQ(run("local ok, message = pcall(broken) return tostring(ok) .. ' ' .. message"), rt::Dynamic("false no such actor"));
    EXPECT_EQ(run("broken()"), rt::Dynamic("error: no such actor"));
    EXPECT_EQ(run("return 1 + 1"), rt::Dynamic(2)) << "the state goes on";
}

// A later registration under the same name reaches the closures made before it.
TEST_F(LuaBridge, ALaterRegistrationReplacesTheFunction) {
    Lua_helper::add_callback(*state, "which", [](const platform::script::LuaArguments&) { return rt::Dynamic("first"); });
    auto other = rt::make<LuaState>();
    Lua_helper::add_callback(*other, "which", [](const platform::script::LuaArguments&) { return rt::Dynamic("second"); });
    EXPECT_EQ(run("return which()"), rt::Dynamic("second"));
}

// Functions are registered after the script's top level has run, outside any call: a
// metatable the script put on its globals, one that fails or one that never returns, is not
// consulted, and the functions are there.
TEST_F(LuaBridge, RegistrationPassesOverTheScriptsGlobalsMetatable) {
    for (const char* guard : {"setmetatable(_G, {__newindex = function() error('no') end})",
                              "setmetatable(_G, {__newindex = function() while true do end end})"}) {
        state = rt::make<LuaState>();
        EXPECT_EQ(run(guard), rt::Dynamic()) << guard;
        Lua_helper::add_callback(*state, "answer", [](const platform::script::LuaArguments&) { return rt::Dynamic(42); });
        EXPECT_EQ(run("return answer()"), rt::Dynamic(42)) << guard;
    }
}

// A game function that calls the script, which calls the game again, keeps its own arguments.
TEST_F(LuaBridge, NestedCallsKeepTheirArguments) {
    Lua_helper::add_callback(*state, "inner",
                             [](const platform::script::LuaArguments& args) { return rt::Dynamic(args[0].asFloat() * 10); });
    Lua_helper::add_callback(*state, "outer", [&](const platform::script::LuaArguments& args) {
        state->getGlobal("helper");
        state->pushNumber(7);
        EXPECT_EQ(state->pcall(1, 1), LuaState::OK);
        double inner = state->toNumber(-1);
        state->pop();
        return rt::Dynamic(args[0].str() + ":" + rt::num::format(inner) + ":" + args[1].str());
    });
    EXPECT_EQ(run("function helper(n) return inner(n) + inner(1) end return outer('a', 'b')"), rt::Dynamic("a:80:b"));
}

}  // namespace

// The game's work that a script asks for is not the script's time: a call that spends most of
// its time in a slow game function runs to its end. A script that calls one without end is
// still stopped, once the game's work in that call passes its own bound.
TEST_F(LuaBridge, TheGamesWorkDoesNotCountAgainstTheScriptsTime) {
    Lua_helper::add_callback(*state, "slowWork", [](const platform::script::LuaArguments&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        return rt::Dynamic();
    });
    state->callTimeLimitMs = 100;
    EXPECT_EQ(run("for i = 1, 10 do slowWork() end return 'done'").toString(), "done") << "400 ms of the game's work";
    EXPECT_FALSE(state->lastCallTimedOut());

    state->gameWorkLimitMs = 300;
    EXPECT_EQ(run("while true do slowWork() end").toString(),
              "error: the script kept the game at work for more than 300 ms in one call and was stopped");
    EXPECT_TRUE(state->lastCallTimedOut());
    state->gameWorkLimitMs = 5000;
    EXPECT_EQ(run("local n = 0 while true do n = n + 1 if n % 200000 == 0 then slowWork() end end").toString(),
              "error: the script ran for more than 100 ms and was stopped")
        << "the script's own time between the game's work still counts";
}
