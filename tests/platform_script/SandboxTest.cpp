// The script state's sandbox and its time limit: what a song's script may and may not reach,
// and a script that never returns stopped without ending the program.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <chrono>
#include <string>

#include "platform/script/LuaState.h"
#include "tests/support/TraceCapture.h"

namespace {

using platform::script::LuaState;

// Runs the text; the status, with the error message in `error`.
int run(LuaState& state, const std::string& text, std::string* error = nullptr) {
    int status = state.loadText(text, "=test");
    if (status == LuaState::OK) status = state.pcall(0, 0);
    if (status != LuaState::OK && error) *error = state.toText(-1).value_or("");
    state.setTop(0);
    return status;
}

TEST(LuaSandbox, RefusesWhatReachesOutsideTheGame) {
    auto state = rt::make<LuaState>();
    const char* refused[] = {
        "os.execute('true')",
        "io.open('/etc/passwd')",
        "require('ffi')",
        "dofile('x.lua')",
        "loadfile('x.lua')",
        "string.dump(print)",
        "debug.getinfo(1)",
        "jit.on()",
        "package.loadlib('x', 'y')",
        "os.exit(1)",
        "os.remove('x')",
        "os.getenv('HOME')",
        "module('x')",
        "newproxy(true)",
    };
    for (const char* text : refused) {
        std::string error;
        EXPECT_EQ(run(*state, text, &error), LuaState::ERRRUN) << text;
        EXPECT_NE(error.find("nil value"), std::string::npos) << text << ": " << error;
    }
}

TEST(LuaSandbox, KeepsTheLanguageAndItsPlainLibraries) {
    auto state = rt::make<LuaState>();
    const char* allowed[] = {
        "assert(os.time() > 0 and os.clock() >= 0 and #os.date('%Y') == 4)",
        "assert(math.floor(2.7) == 2 and string.format('%03d', 7) == '007' and bit.band(6, 3) == 2)",
        "local t = {} table.insert(t, 'a') assert(#t == 1 and select('#', unpack({1, 2})) == 2)",
        "assert(loadstring('return 1 + 1')() == 2 and load('return 3')() == 3)",
        "assert(pcall(error, 'x') == false and type(coroutine.create(print)) == 'thread')",
        "assert(('abc'):upper() == 'ABC' and tostring(nil) == 'nil')",
    };
    for (const char* text : allowed) {
        std::string error;
        EXPECT_EQ(run(*state, text, &error), LuaState::OK) << text << ": " << error;
    }
}

// Compiled chunks are refused both as the script itself and through loadstring.
TEST(LuaSandbox, RefusesBytecode) {
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    ASSERT_EQ(luaL_dostring(plain, "return string.dump(function() return 42 end)"), 0);
    size_t length = 0;
    const char* bytes = lua_tolstring(plain, -1, &length);
    std::string bytecode(bytes, length);
    lua_close(plain);

    auto state = rt::make<LuaState>();
    EXPECT_EQ(state->loadText(bytecode, "=dumped"), LuaState::ERRSYNTAX);
    EXPECT_EQ(state->toText(-1).value_or(""), "dumped: a compiled chunk is not loaded (scripts are text)");
    state->setTop(0);

    state->pushString(bytecode);
    state->setGlobal("dumped");
    std::string error;
    EXPECT_EQ(run(*state, "local f, message = loadstring(dumped) assert(f == nil, 'loaded') error(message)", &error), LuaState::ERRRUN);
    EXPECT_NE(error.find("a compiled chunk is not loaded"), std::string::npos) << error;
    EXPECT_EQ(run(*state, "local f = load(dumped) assert(f == nil)"), LuaState::OK);
}

TEST(LuaSandbox, PrintWritesTheTrace) {
    testsupport::TraceCapture traces;
    auto state = rt::make<LuaState>();
    ASSERT_EQ(run(*state, "print('beat', 4, nil, true)"), LuaState::OK);
    EXPECT_TRUE(traces.has("beat\t4\tnil\ttrue"));
}

// An endless loop is stopped after the limit, also one that catches the stop's error, and the
// state works normally afterwards.
TEST(LuaSandbox, StopsACallThatNeverReturns) {
    auto state = rt::make<LuaState>();
    state->callTimeLimitMs = 50;
    const char* endless[] = {
        "while true do end",
        "local n = 0 while true do n = n + 1 end",
        "while true do pcall(function() while true do end end) end",
        "local co = coroutine.wrap(function() while true do end end) while true do pcall(co) end",
    };
    for (const char* text : endless) {
        auto start = std::chrono::steady_clock::now();
        std::string error;
        EXPECT_EQ(run(*state, text, &error), LuaState::ERRRUN) << text;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 5.0) << text;
        EXPECT_NE(error.find("ran for more than 50 ms"), std::string::npos) << text << ": " << error;
        EXPECT_TRUE(state->lastCallTimedOut()) << text;

        // The next call is not stopped: its time starts afresh (a call left with the stopped
        // one's spent time would be stopped at once). It runs for 2 ms of processor time, well
        // inside the 50 ms even on a loaded machine, where that takes several times as long.
        EXPECT_EQ(run(*state, "local s = os.clock() while os.clock() - s < 0.002 do end"), LuaState::OK) << "after " << text;
        EXPECT_FALSE(state->lastCallTimedOut());
    }
}

// A script that asks for more than the state may hold fails with a script error, whether in one
// request or a table grown step by step, also when it catches the error; the memory is given
// back and the state goes on.
TEST(LuaSandbox, RefusesMoreMemoryThanItsLimit) {
    auto state = rt::make<LuaState>();
    state->memoryLimitBytes = std::size_t(32) << 20;
    state->callTimeLimitMs = 5000;
    const char* greedy[] = {
        "local s = string.rep('a', 2^30)",
        "local t = {} for i = 1, 2^28 do t[i] = i end",
        "local t = {} while true do t[#t + 1] = {} end",
        "local t = {} while true do if not pcall(function() t[#t + 1] = string.rep('x', 2^20) .. #t end) then error('caught') end end",
    };
    for (const char* text : greedy) {
        std::string error;
        EXPECT_NE(run(*state, text, &error), LuaState::OK) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_LE(state->memoryInUse(), state->memoryLimitBytes) << text;
        EXPECT_LT(state->memoryInUse(), std::size_t(4) << 20) << text << ": what the call held is given back";
        EXPECT_EQ(run(*state, "local t = {} for i = 1, 1000 do t[i] = tostring(i) end assert(#t == 1000)"), LuaState::OK)
            << "after " << text;
    }
    std::string error;
    EXPECT_EQ(run(*state, "local s = string.rep('a', 2^30)", &error), LuaState::ERRMEM);
    EXPECT_EQ(error, "the script asked for more than 32 MB of memory and was stopped");
}

TEST(LuaSandbox, AClosedStateAnswersNothing) {
    auto state = rt::make<LuaState>();
    state->close();
    EXPECT_FALSE(state->isOpen());
    EXPECT_EQ(state->loadText("return 1", "=x"), LuaState::ERRRUN);
    EXPECT_EQ(state->pcall(0, 0), LuaState::ERRRUN);
    EXPECT_EQ(state->getTop(), 0);
    EXPECT_EQ(state->type(1), LuaState::TNONE);
}

TEST(LuaSandbox, ScriptFilesAreReadAsPlainText) {
    auto state = rt::make<LuaState>();
    EXPECT_EQ(state->loadFile("/nonexistent/modchart.lua"), LuaState::ERRFILE);
    EXPECT_NE(state->toText(-1).value_or("").find("cannot read /nonexistent/modchart.lua"), std::string::npos);
    state->setTop(0);
    EXPECT_EQ(state->loadFile("/dev/zero"), LuaState::ERRFILE) << "a device is refused unread";
}

}  // namespace
