// The script state's sandbox and its time limit: what a song's script may and may not reach,
// and a script that never returns stopped without ending the program.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/app/Shutdown.h"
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

// An endless loop is stopped after the limit, also one that catches the stop's error or gives
// xpcall a handler that loops too (the handler runs no further once the call must stop, however
// the handler and the call loop, nest or catch), and the state works normally afterwards.
TEST(LuaSandbox, StopsACallThatNeverReturns) {
    auto state = rt::make<LuaState>();
    state->callTimeLimitMs = 50;
    const std::string loop = "function() while true do end end";
    const std::string endless[] = {
        "while true do end",
        "local n = 0 while true do n = n + 1 end",
        "while true do pcall(function() while true do end end) end",
        "local co = coroutine.wrap(function() while true do end end) while true do pcall(co) end",
        "xpcall(" + loop + ", " + loop + ")",
        "xpcall(error, " + loop + ")",
        "while true do xpcall(" + loop + ", " + loop + ") end",
        "xpcall(" + loop + ", function(m) return m end) while true do end",
        "xpcall(function() xpcall(" + loop + ", " + loop + ") end, " + loop + ")",
        "coroutine.wrap(function() xpcall(" + loop + ", " + loop + ") end)()",
        "xpcall(function() string.find(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40) .. 'b') end, " + loop + ")",
        "xpcall(" + loop + ", function(m) local s = os.clock() while os.clock() - s < 60 do end return m end)",
    };
    for (const std::string& text : endless) {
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
    std::string error;
    EXPECT_EQ(run(*state, "assert(select(2, xpcall(error, function(m) return 'handled' end)) == 'handled')", &error), LuaState::OK)
        << "a handler runs as ever while the call may go on: " << error;
}

// Once the program is asked to end (a signal, the window closed), a script that is running is
// stopped at once whatever its limit, and no further call begins; the window's close is looked
// for on the main thread while a script runs.
TEST(LuaSandbox, AScriptStopsWhenTheProgramIsAskedToEnd) {
    using platform::app::Shutdown;
    auto state = rt::make<LuaState>();
    state->callTimeLimitMs = 60000;
    struct Case {
        const char* text;
        bool byWindow;
    };
    for (Case c :
         {Case{"while true do end", false}, Case{"xpcall(function() while true do end end, function() while true do end end)", false},
          Case{"local n = 0 while true do n = n + 1 end", true}}) {
        std::atomic<bool> closed{false};
        static std::atomic<bool>* windowClosed = nullptr;
        static std::thread::id lookedFrom;
        windowClosed = &closed;
        Shutdown::Poll previousPoll = Shutdown::pollWindowClose.load();
        if (c.byWindow)
            Shutdown::pollWindowClose = [] {
                lookedFrom = std::this_thread::get_id();
                if (windowClosed->load()) Shutdown::request();
            };
        std::thread asker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (c.byWindow)
                closed.store(true);
            else
                Shutdown::request();
        });
        auto start = std::chrono::steady_clock::now();
        std::string error;
        EXPECT_EQ(run(*state, c.text, &error), LuaState::ERRRUN) << c.text;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        asker.join();
        EXPECT_LT(seconds, 5.0) << c.text;
        EXPECT_NE(error.find("the script was stopped: the game is closing"), std::string::npos) << c.text << ": " << error;
        if (c.byWindow) {
            EXPECT_EQ(lookedFrom, std::this_thread::get_id()) << "the window is looked at from the script's own thread";
        }
        EXPECT_EQ(run(*state, "return 1", &error), LuaState::ERRRUN) << "nothing begins once the program is ending";
        EXPECT_EQ(error, "the script was stopped: the game is closing");
        Shutdown::pollWindowClose = previousPoll;
        Shutdown::clear();
        EXPECT_EQ(run(*state, "return 1"), LuaState::OK) << "after " << c.text;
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

// A script that recurses through the library's native code (a replacement function that calls
// gsub again, a comparator that sorts, a __tostring that prints, a coroutine that wraps itself…)
// nests on the program's own stack, which would run out and end the game. Each such route, and
// each the language runs on its own stack, ends in a script error; the state goes on, and the
// count of nested native calls is back at zero for the next call.
TEST(LuaSandbox, EveryRouteBackIntoTheScriptEndsInAnError) {
    testsupport::TraceCapture traces;  // the printing route's lines
    auto state = rt::make<LuaState>();
    state->callTimeLimitMs = 1000;
    struct Route {
        const char* name;
        const char* script;
        // What the error says: the stack ran out, or (a route that never grows one) the time did.
        const char* says = "stack overflow";
    };
    const Route routes[] = {
        {"gsub with a function", "local function f(s) return (string.gsub('a', 'a', f)) end f('a')"},
        {"gsub with a table whose __index recurses",
         "local t t = setmetatable({}, {__index = function() return (string.gsub('a', 'a', t)) end}) string.gsub('a', 'a', t)"},
        {"gmatch inside a replacement", "local function f() for w in ('a'):gmatch('a') do string.gsub(w, 'a', f) end end f()"},
        {"a sort comparator", "local function f() table.sort({1, 2}, function(a, b) f() return a < b end) end f()"},
        {"a sort through __lt",
         "local mt = {} mt.__lt = function(a, b) table.sort({a, b}) return false end "
         "table.sort({setmetatable({}, mt), setmetatable({}, mt)})"},
        {"tostring through __tostring", "local t t = setmetatable({}, {__tostring = function() return tostring(t) end}) tostring(t)",
         "ran for more than"},
        {"print through __tostring", "local t t = setmetatable({}, {__tostring = function() print(t) return 'x' end}) print(t)"},
        {"string.format through __tostring",
         "local t t = setmetatable({}, {__tostring = function() return string.format('%s', t) end}) string.format('%s', t)"},
        {"__concat", "local mt = {} mt.__concat = function(a, b) return a .. b end local t = setmetatable({}, mt) local x = t .. 'x'"},
        {"__eq", "local mt = {} mt.__eq = function(a, b) return a == b end local x = setmetatable({}, mt) == setmetatable({}, mt)"},
        {"__lt", "local mt = {} mt.__lt = function(a, b) return a < b end local x = setmetatable({}, mt) < setmetatable({}, mt)"},
        {"__index", "local t t = setmetatable({}, {__index = function(_, k) return t[k] end}) local x = t.x"},
        {"coroutine.wrap", "local function f() return coroutine.wrap(f)() end f()"},
        {"coroutine.resume", "local function f() assert(coroutine.resume(coroutine.create(f))) end f()"},
        {"a load reader", "local function f() assert(load(function() f() end)) end f()"},
        {"pcall", "local function f() local ok, e = pcall(f) error(e, 0) end f()"},
        {"xpcall", "local function f() local ok, e = xpcall(f, function(m) return m end) error(e, 0) end f()"},
    };
    for (const Route& route : routes)
        for (int time = 1; time <= 2; ++time) {
            std::string error;
            EXPECT_EQ(run(*state, route.script, &error), LuaState::ERRRUN) << route.name << ", time " << time;
            EXPECT_NE(error.find(route.says), std::string::npos) << route.name << ": " << error;
        }
    // Native calls nest as deep as ever once the routes have failed: their count unwound.
    const std::string nest =
        "local function f(n) if n == 0 then return 'x' end return (string.gsub('a', 'a', function() return f(n - 1) end)) end "
        "assert(f(depth) == 'x')";
    for (int depth : {LuaState::MAX_NATIVE_DEPTH, LuaState::MAX_NATIVE_DEPTH + 1}) {
        state->pushNumber(depth);
        state->setGlobal("depth");
        std::string error;
        EXPECT_EQ(run(*state, nest, &error), depth <= LuaState::MAX_NATIVE_DEPTH ? LuaState::OK : LuaState::ERRRUN)
            << depth << ": " << error;
        if (depth > LuaState::MAX_NATIVE_DEPTH) {
            EXPECT_NE(error.find("C stack overflow"), std::string::npos) << error;
        }
    }
}

}  // namespace
