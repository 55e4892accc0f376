// The sandbox's own versions of the library functions that work in native code: they answer
// as the script engine's own library does, and a call that would run on past the time limit
// inside one of them is stopped there.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/script/LuaState.h"
#include "tests/support/TraceCapture.h"

namespace {

using platform::script::LuaState;

// What a Lua expression gives, as one text: "true" and each result's type and text, or "false"
// and the error.
std::string resultsOf(lua_State* L, const std::string& expression) {
    // The chunk wraps the expression in a function that pcall runs, so a raised error comes back
    // as false and its message instead of ending the chunk. select('#') counts nils too, so a
    // failed search reads "true nil:nil", while string.find('hello', 'l', -2) reads "true number:4
    // number:4". Type and text are both given, so the number 5 and the string '5' stay apart.
    static const std::string describe = R"(
local function describe(ok, ...)
    local text = tostring(ok)
    for i = 1, select('#', ...) do
        local value = select(i, ...)
        text = text .. ' ' .. type(value) .. ':' .. tostring(value)
    end
    return text
end
return describe(pcall(function() return )";
    // Closes what the raw string left open: the wrapped function, the pcall and the describe call.
    // The expression follows a return, so it has to be an expression or a list of them; loops and
    // assignments need a function called on the spot.
    std::string text = describe + expression + " end))";
    std::string answer;
    // The prefix marks a chunk that failed outside its own pcall, for example through a syntax
    // error in the expression. If loading fails, lua_pcall is skipped; either way one value, the
    // answer or the error message, is on top of the stack. The chunk name is the same for both
    // states, so positions inside error messages agree.
    if (luaL_loadbuffer(L, text.data(), text.size(), "=test") != 0 || lua_pcall(L, 0, 1, 0) != 0) answer = "does not run: ";
    std::size_t length = 0;
    // The length is taken along with the pointer because results may hold zero bytes, at which a
    // plain C string would end.
    const char* chars = lua_tolstring(L, -1, &length);
    if (chars) answer.append(chars, length);
    // Empties the stack only after the characters are copied, since the pointer from lua_tolstring
    // holds only while the value is still there. It also keeps the stack from growing over the
    // thousands of calls made on one state.
    lua_settop(L, 0);
    return answer;
}

// The script engine's own state with its whole library, to compare with.
struct EngineLibrary {
    // Owned by the struct: opened by this initializer before the constructor body loads the
    // libraries into it, and closed by the destructor.
    lua_State* L = luaL_newstate();
    EngineLibrary() { luaL_openlibs(L); }
    ~EngineLibrary() { lua_close(L); }
};

// Runs each expression in both states and compares the texts. Both states live through the whole
// list, so a global that one expression sets, such as y = 9, is there for the later ones, but
// equally on both sides.
TEST(LuaLibrary, TheBoundedFunctionsAnswerAsTheLibraryDoes) {
    EngineLibrary library;
    auto state = rt::make<LuaState>();
    // Backslashes are doubled so that Lua, not C++, reads the escape: a real zero byte here would
    // end the C string early. An expression whose result would be a table, function or coroutine
    // has to reduce it to a type or a value, because tostring gives such objects an address, which
    // differs between the two states.
    const char* expressions[] = {
        // find: plain and patterned, starts before, inside and past the text
        "string.find('hello world', 'o w')",
        "('hello'):find('l')",
        "string.find('hello', 'l', -2)",
        "string.find('hello', 'xyz')",
        "string.find('a.b', '.', 1, true)",
        "string.find('a.b', '%.')",
        "string.find('abc', '', 10)",
        "string.find('abc', '', 4)",
        "string.find('', '')",
        "string.find('abc', 'b', -10)",
        "string.find('abc', '^b')",
        "string.find('abc', '^a')",
        "string.find('key = value', '(%w+) = (%w+)')",
        "string.find(12345, 3)",
        // match: classes, sets, repeats, captures, anchors, balances, frontiers, back-references
        "string.match('key=value', '(%w+)=(%w+)')",
        "string.match('  trim me  ', '^%s*(.-)%s*$')",
        "string.match('2024-01-02', '(%d+)-(%d+)-(%d+)')",
        "string.match('abc', '()b()')",
        "string.match('THE (quick) fox', '%((%a+)%)')",
        "string.match('f(a(b)c)d', '%b()')",
        "string.match('f(a(b)c', '%b()')",
        "string.match('THE word', '%f[%a]%a+', 2)",
        "string.match('hello', '(h)(e)(l)(l)(o)')",
        "string.match('aaa', 'a-b')",
        "string.match('aaab', 'a-b')",
        "string.match('abab', '(ab)%1')",
        "string.match('x]]', '[]]+')",
        "string.match('a^b', '[%^]')",
        "string.match('a-b', '[a-]+')",
        "string.match('x\\0y', '%z')",
        "string.match('abc', '[^a]+')",
        "string.match('x$', '$')",
        "string.match('a$b', 'a$b')",
        "string.match(123, '2')",
        "string.match('Ab9_ !', '[%w_]+')",
        "string.match('CamelCase', '%u%l+', 2)",
        "string.match('a1 b2', '%a%d', 3)",
        "string.match('  x', '^ *')",
        "string.match('xyz', 'y?z')",
        "string.match('aaa', '^(a*)(a+)$')",
        "string.match('abc', '.-')",
        "string.match('ABCdef', '%U+')",
        "string.match(' x1!', '%g+')",
        "string.match('ab c', '%G')",
        "string.match('tab\\there', '%c')",
        "string.match('0x1F', '%x+', 3)",
        "string.match('a.b', '%p')",
        "string.match('a\\0b', 'a\\0b')",
        "string.find('a\\0b', '\\0', 1, true)",
        "string.match('a\\0b', '[\\0]')",
        "string.match('\\200\\255', '%a')",
        "string.match('\\200\\255', '%W+')",
        "string.match('x', '[%a-z]')",
        "string.match('-', '[a%-z]')",
        "string.match('b', '[a-c-e]')",
        "string.match('((a))', '(%((%b()))')",
        // gmatch, gsub
        "(function() local s = '' for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do s = s .. k .. v end return s end)()",
        "(function() local n = 0 for _ in string.gmatch('abc', '') do n = n + 1 end return n end)()",
        "(function() local s = '' for w in ('one two  three'):gmatch('%a+') do s = s .. '<' .. w .. '>' end return s end)()",
        "(function() local s = '' for p in ('abc'):gmatch('()') do s = s .. p end return s end)()",
        "(function() local s = '' for w in ('^a^ab'):gmatch('^a') do s = s .. w end return s end)()",
        "string.match(string.rep('a', 150), string.rep('a?', 150))",
        "string.match(string.rep('a', 250), string.rep('a?', 250))",
        "string.match(string.rep('(', 40), string.rep('(%(', 40) .. string.rep(')', 40))",
        "string.gsub('hello world', 'o', '0')",
        "string.gsub('hello', '', '-')",
        "string.gsub('abc', '%w', '%0%0')",
        "string.gsub('abc', '(%w)', '%1-')",
        "string.gsub('hello world', '%w+', {hello = 'HI', world = false})",
        "string.gsub('hello', 'l', function(c) return nil end)",
        "string.gsub('hello', 'l', 'L', 1)",
        "string.gsub('abc', '^a', 'X')",
        "string.gsub('$x$', '%$', '!')",
        "string.gsub('abc', 'b', '%%')",
        "string.gsub('a b', '()', '%1')",
        "string.gsub('abc', 'b', 5)",
        "string.gsub('abc', '%w', '%x')",
        "string.gsub('x', 'x', function() return 12 end)",
        "string.gsub('aaa', 'a*', '-')",
        // what the library refuses, in its words
        "string.find('a', '%')",
        "string.find('a', '[a')",
        "string.find('a', '(()')",
        "string.gsub('a', '(a)', '%2')",
        "string.gsub('abc', 'b', {b = {}})",
        "string.match('a', '%f')",
        "string.match('a', ')')",
        "string.gsub('a', 'a', true)",
        "string.match('a', '%b')",
        "string.match('a', '%1')",
        "string.find({}, 'a')",
        // rep, concat, sort, loadstring
        "string.rep('ab', 3)",
        "string.rep('x', 0)",
        "string.rep('ab', 3, ',')",
        "string.rep('', 5)",
        "string.rep('a', -1)",
        "string.rep('', 3, '-')",
        "string.rep('a', 1, '-')",
        "string.rep(7, 2)",
        "string.rep('a')",
        "table.concat({1, 2, 3})",
        "table.concat({'a', 'b'}, ', ')",
        "table.concat({1, 2, 3}, '-', 2)",
        "table.concat({1, 2, 3}, '-', 2, 3)",
        "table.concat({}, 'x')",
        "table.concat({1, 2}, '', 3)",
        "table.concat({1, {}, 3})",
        "table.concat({1, 2}, '', 1, 3)",
        "(function() local t = {5, 2, 8, 1, 9, 3} table.sort(t) return table.concat(t, ' ') end)()",
        "(function() local t = {5, 2, 8, 1, 9, 3} table.sort(t, function(a, b) return a > b end) return table.concat(t, ' ') end)()",
        "(function() local t = {'pear', 'apple', 'fig'} table.sort(t) return table.concat(t, ' ') end)()",
        ("(function() local t = {} for i = 1, 200 do t[i] = (i * 7919) % 211 end table.sort(t) for i = 2, 200 do if t[i - 1] > t[i] then "
         "return 'unsorted' end end return #t end)()"),
        "(function() local t = {} table.sort(t) return #t end)()",
        "table.sort({1, 'a', 2})",
        "table.sort({3, 1}, 'x')",
        // ties and comparators that contradict themselves: the library's order and its error
        "(function() local t = {} for i = 1, 12 do t[i] = {key = i % 3, i = i} end table.sort(t, function(a, b) return a.key < b.key "
        "end) local o = {} for i = 1, 12 do o[i] = t[i].i end return table.concat(o, ',') end)()",
        "(function() local t = {} for i = 1, 40 do t[i] = (i * 17) % 7 end table.sort(t, function(a, b) return a <= b end) end)()",
        "(function() local t = {} for i = 1, 20 do t[i] = i end table.sort(t, function() return true end) end)()",
        "(function() local t = {3, 1, 2} table.sort(t, function() return true end) return table.concat(t, ' ') end)()",
        "(function() local t = {5, 5, 5, 5, 5, 5} table.sort(t, function(a, b) return a <= b end) end)()",
        "(function() local t = {} for i = 1, 30 do t[i] = setmetatable({n = i % 4}, {__lt = function(a, b) return a.n < b.n end}) "
        "end table.sort(t) local o = {} for i = 1, 30 do o[i] = t[i].n end return table.concat(o) end)()",
        // loadstring and load: texts, reader functions, modes and environments
        "loadstring('return 1 + 1')()",
        "loadstring('x =')",
        "loadstring('x =', 'named')",
        "loadstring()",
        "(function() local t = {'return 2'} return loadstring(function() return table.remove(t) end)() end)()",
        "load('return ...')(4, 5)",
        "load('x =', '=named')",
        "load()",
        "load(5)",
        "load('return 1', 'c', 'b')",
        "load('return 1', 'c', 't')()",
        "load('return 1', 'c', 'bt')()",
        "load('return 1', 'c', 'x')",
        "load('return 1', 'c', nil)()",
        "(function() local parts = {'return ', '4', ' + 1'} local i = 0 return load(function() i = i + 1 return parts[i] end)() end)()",
        "(function() local i = 0 return load(function() i = i + 1 if i == 1 then return 'return 7' end return '' end)() end)()",
        "(function() local done return load(function() if done then return nil end done = true return 12 end) end)()",
        "load(function() return {} end)",
        "load(function() error('the reader broke') end)",
        "type(load(function() return nil end))",
        "(function() local once return load(function() if once then return end once = true return 'x =' end, 'reader') end)()",
        "(function() local once return load(function() if once then return end once = true return 'return 1' end, 'r', 'b') end)()",
        "(function() local env = {} load('x = 5', 'c', 't', env)() return env.x, x end)()",
        "(function() local env = {y = 3} return load('return y', 'c', 'bt', env)() end)()",
        "(function() local env = {} load(function() if env.read then return end env.read = true return 'z = 1' end, 'r', 't', env)() "
        "return env.z, z end)()",
        "(function() y = 9 return load('return y', 'c', 't', nil)() end)()",
        // coroutines
        "(function() local co = coroutine.create(function(a, b) local c = coroutine.yield(a + b) return c * 2 end) "
        "local r1 = {coroutine.resume(co, 1, 2)} local r2 = {coroutine.resume(co, 10)} return r1[1], r1[2], r2[1], r2[2], "
        "coroutine.resume(co) end)()",
        "coroutine.resume(coroutine.create(function() error('inside') end))",
        "type(select(2, coroutine.resume(coroutine.create(function() error({}) end))))",
        "coroutine.resume(5)",
        "coroutine.resume(coroutine.running())",
        "(function() local co co = coroutine.create(function() return coroutine.resume(co) end) return coroutine.resume(co) end)()",
        "(function() local a, b a = coroutine.create(function() return coroutine.resume(b) end) b = coroutine.create(function() "
        "return coroutine.resume(a) end) return coroutine.resume(a) end)()",
        "(function() local co = coroutine.create(function() error('x') end) coroutine.resume(co) return coroutine.resume(co) end)()",
        "(function() local f = coroutine.wrap(function(a) local b = coroutine.yield(a) return a + b end) return f(2), f(3) end)()",
        "coroutine.wrap(function() error('wrapped') end)()",
        "(function() local ok, e = pcall(coroutine.wrap(function() error({}) end)) return ok, type(e) end)()",
        "coroutine.wrap(function() error('wrapped', 0) end)()",
        "(function() local f = coroutine.wrap(function() end) f() return f() end)()",
        "coroutine.wrap(5)",
        "(function() local co = coroutine.wrap(function() pcall(coroutine.yield, 1) return 2 end) return co(), co() end)()",
        "(function() local n = 0 local co = coroutine.wrap(function() for i = 1, 3 do n = n + select(2, pcall(coroutine.yield, i)) end "
        "return n end) co() co(1) co(2) return co(3) end)()",
        // xpcall
        "xpcall(function() error('x') end, function(m) return 'handled ' .. m end)",
        "xpcall(function() return 1, 2 end, print)",
        "xpcall(function(a, b) return a + b end, print, 3, 4)",
        "(xpcall(function() error('x') end))",
        "(xpcall(function() error('x') end, 5))",
        "(xpcall(function() error('x') end, nil))",
        "xpcall(function() error('x') end, function() error('again') end)",
        "(function() local co = coroutine.wrap(function() return xpcall(function() coroutine.yield(1) return 2 end, print) end) "
        "return co(), co() end)()",
    };
    // EXPECT rather than ASSERT, so one differing expression does not hide the ones after it.
    for (const char* expression : expressions)
        EXPECT_EQ(resultsOf(state->raw(), expression), resultsOf(library.L, expression)) << expression;
}

// Patterns made of every kind of piece, at random but the same each run, against texts of the
// characters they name: find, match, gmatch and gsub answer as the engine's own matcher does.
// A pattern the sandbox stops for its time would run about as long there, and is passed over.
TEST(LuaLibrary, GeneratedPatternsMatchAsTheEnginesOwnMatcherDoes) {
    EngineLibrary library;
    auto state = rt::make<LuaState>();
    // Short, because random patterns can backtrack for very long and each one that does costs this
    // much before it is passed over.
    state->callTimeLimitMs = 20;
    // The pieces are joined without regard to sense, so they also form new items across their
    // borders ("%" then "a" makes "%a") and malformed patterns, such as a lone "[" or an unclosed
    // "(", whose error messages are compared too. The last piece is built with a count because the
    // literal "\0" alone would convert to an empty string.
    const std::string pieces[] = {"a",      "b",
                                  "%a",     "%d",
                                  "%s",     "%w",
                                  "%p",     "%g",
                                  "%A",     "%b()",
                                  "%f[%a]", "%f[%z]",
                                  "[a-c]",  "[^b]",
                                  "[%d)]",  "[]]",
                                  "(",      ")",
                                  "()",     "*",
                                  "+",      "-",
                                  "?",      "^",
                                  "$",      ".",
                                  "%1",     "%2",
                                  "(a)",    "%z",
                                  "%",      "[",
                                  "%(",     std::string(1, '\0')};
    // S and P are globals set anew for each round. The gmatch call joins its captures into one
    // string so that they can be compared, and uses tostring because b is nil when the pattern has
    // fewer than two captures. The function given to gsub returns its second capture, so with
    // fewer than two it returns nil and the match is kept; the final 3 caps the replacements.
    const char* const calls[] = {
        "string.find(S, P)",
        "string.find(S, P, 3)",
        "string.match(S, P)",
        "string.match(S, P, -4)",
        ("(function() local t = {} for a, b in string.gmatch(S, P) do t[#t + 1] = tostring(a) .. '/' .. tostring(b) end return "
         "table.concat(t, '|') end)()"),
        "string.gsub(S, P, '<%0>')",
        "string.gsub(S, P, '%1')",
        "string.gsub(S, P, {a = 'A', b = false})",
        "string.gsub(S, P, function(c, d) return d end, 3)",
    };
    // The explicit length of 12 keeps the zero byte and the byte after it, which the literal would
    // otherwise lose at its zero. That last byte, octal 200, lies outside ASCII and so tests how
    // the character classes treat high bytes.
    const std::string letters("ab()c1 ]%.\0\200", 12);
    // A fixed start makes a failing case come back on each run. All draws share this one sequence,
    // so adding, removing or reordering a call to next changes the cases that follow.
    std::uint32_t seed = 7;
    // A linear congruential step that relies on unsigned wrap-around at 32 bits. The low eight
    // bits are dropped because they repeat after short cycles in such a generator. From seed 7 the
    // first step gives 1025555898, shifted 4006077, and next(6) returns 3. The argument must not
    // be zero, as it is the divisor.
    auto next = [&](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    int compared = 0;
    // The calls are taken in turn while pattern and text are drawn afresh, so each call form meets
    // over two thousand random pairs.
    for (int n = 0; n < 20000; ++n) {
        std::string pattern, text;
        // One to six pieces, so the pattern is not empty. The count is drawn once, in the loop's
        // first clause, before the pieces themselves.
        for (std::uint32_t i = 0, count = 1 + next(6); i < count; ++i) pattern += pieces[next(std::size(pieces))];
        // Zero to thirteen characters, so empty texts occur, as do texts shorter than the start
        // positions 3 and -4 used by some calls.
        for (std::uint32_t i = 0, count = next(14); i < count; ++i) text += letters[next(letters.size())];
        // Both states get the same bytes as globals, pushed with their lengths. Writing them into
        // the call's text instead would need quoting for brackets, percent signs and zero bytes.
        for (lua_State* L : {state->raw(), library.L}) {
            lua_pushlstring(L, text.data(), text.size());
            lua_setglobal(L, "S");
            lua_pushlstring(L, pattern.data(), pattern.size());
            lua_setglobal(L, "P");
        }
        const char* call = calls[n % std::size(calls)];
        std::string ours = resultsOf(state->raw(), call);
        // The sandbox has to answer first: the engine's own library runs here without a time
        // limit, so a pattern that backtracks for too long must be skipped before it is tried
        // there.
        if (ours.find("ran for more than") != std::string::npos) continue;
        ++compared;
        // Stops at the first difference, since one fault in the matcher would otherwise be
        // reported for thousands of cases. Pattern and text are printed so that the case can be
        // repeated alone.
        ASSERT_EQ(ours, resultsOf(library.L, call)) << call << " with P = \"" << pattern << "\" and S = \"" << text << "\"";
    }
    // Fewer than 1000 of the 20000 cases may be passed over. Without this bound the test would
    // still succeed if the sandbox timed out on nearly all of them.
    EXPECT_GT(compared, 19000);
}

// Lists with many equal keys, sorted by comparators that hold and by ones that contradict
// themselves, at random but the same each run: the order that comes out, or the error, is the
// engine's own sort's.
TEST(LuaLibrary, SortingOrdersTiesAndFailsAsTheEnginesOwnSortDoes) {
    EngineLibrary library;
    auto state = rt::make<LuaState>();
    // The <= form says yes to two equal entries in both directions, and the constant true does so
    // for any pair, so these can lead the sort to its error about an invalid order function. Which
    // calls reach that error depends on the exact sequence of comparisons, so a sort with another
    // sequence would show here.
    const char* const comparators[] = {
        "function(a, b) return a.key < b.key end",
        "function(a, b) return a.key > b.key end",
        "function(a, b) return a.key <= b.key end",
        "function(a, b) return (a.key + b.key) % 3 == 0 end",
        "function(a, b) return a.id % 2 == 0 end",
        "function() return true end",
        "function() return false end",
    };
    std::uint32_t seed = 11;
    auto next = [&](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    // Seven comparators and nine key ranges have no common factor, so every 63 rounds each
    // comparator meets each range once.
    for (int n = 0; n < 600; ++n) {
        std::string keys;
        // Up to 69 keys, each below 1 + n % 9: in round 0 all keys are 0 and every pair is a tie,
        // in round 8 they run from 0 to 8. The comma after the last key is allowed in a Lua table,
        // and no keys at all gives an empty list.
        for (std::uint32_t i = 0, count = next(70); i < count; ++i) keys += std::to_string(next(1 + n % 9)) + ",";
        // Each entry remembers its first position as id, and the answer is the list of ids after
        // sorting. Comparing keys alone would not show which of two equal entries came first; the
        // ids do.
        std::string call = "(function() local t = {} for i, key in ipairs({" + keys +
                           "}) do t[i] = {key = key, id = i} end table.sort(t, " + comparators[n % std::size(comparators)] +
                           ") local ids = {} for i = 1, #t do ids[i] = t[i].id end return table.concat(ids, ' ') end)()";
        ASSERT_EQ(resultsOf(state->raw(), call), resultsOf(library.L, call)) << call;
    }
}

// Native work that would go on far past the limit is stopped within it, with the limit's error,
// and the state goes on. Each case's data is made first, with time to spare.
TEST(LuaLibrary, NativeWorkPastTheLimitIsStopped) {
    auto state = rt::make<LuaState>();
    // Lua source for a pattern of forty "a?", forty "a" and a "b", tried against forty letters a.
    // There is no b, so the match must fail, but each "a?" can take a letter or leave it, and
    // backtracking goes through about 2^40 combinations before giving up.
    const std::string exponential = "(('a?'):rep(40) .. ('a'):rep(40) .. 'b')";
    // The setup leaves its data in globals, where the separately loaded call finds it. Only the
    // call runs under the short limit.
    struct Case {
        const char* setup;
        std::string call;
    };
    // The searches in big are quadratic: from each of 300000 starts the matcher runs to the end of
    // the text, some 4.5 * 10^10 steps. math.max is a native comparator whose number counts as
    // true, so no Lua code runs between comparisons. loadstring returns its failure as nil and a
    // message, so the last case raises that message to make a stopped load look like the other
    // cases.
    const Case cases[] = {
        {"", "string.find(('a'):rep(40), " + exponential + ")"},
        {"", "string.match(('a'):rep(40), " + exponential + ")"},
        {"", "string.gsub(('a'):rep(40), " + exponential + ", '')"},
        {"", "for m in string.gmatch(('a'):rep(40), " + exponential + ") do end"},
        {"big = string.rep('x', 300000)", "string.find(big, '.-y')"},
        {"big = string.rep('x', 300000)", "string.gsub(big, '.-y', '')"},
        {"big = string.rep('(', 300000)", "string.find(big, '%b()')"},
        {"list = {} for i = 1, 2^21 do list[i] = (i * 7919) % 1000003 end", "table.sort(list)"},
        {"list = {} for i = 1, 2^21 do list[i] = i end", "table.sort(list, math.max)"},
        {"list = {} for i = 1, 2^23 do list[i] = 'a' end", "table.concat(list)"},
        {"source = string.rep('a = 1 + 2 * 3 ', 2^20)", "local f, message = loadstring(source) error(message)"},
    };
    for (const Case& c : cases) {
        // Raised again for each case, because the round before or the timed part below leaves
        // another value; building a list of 2^23 entries would not fit into 50 ms.
        state->callTimeLimitMs = 20000;
        if (*c.setup) {
            ASSERT_EQ(state->loadText(c.setup, "=setup"), LuaState::OK);
            ASSERT_EQ(state->pcall(0, 0), LuaState::OK) << c.setup << ": " << state->toText(-1).value_or("");
        }
        // The error text checked below names this number, so the two must be changed together.
        state->callTimeLimitMs = 50;
        ASSERT_EQ(state->loadText(c.call, "=test"), LuaState::OK) << c.call;
        // Started after loading, so that only the call itself is measured.
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(state->pcall(0, 0), LuaState::ERRRUN) << c.call;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Far above the 50 ms limit, to allow for a slow or busy machine, yet far below what the
        // unstopped pattern searches would take.
        EXPECT_LT(seconds, 5.0) << c.call;
        // ERRRUN alone would also fit an ordinary error, such as the sort's complaint about its
        // comparator, so the message has to show that the limit ended the call.
        EXPECT_NE(state->toText(-1).value_or("").find("ran for more than 50 ms"), std::string::npos)
            << c.call << ": " << state->toText(-1).value_or("");
        EXPECT_TRUE(state->lastCallTimedOut()) << c.call;
        // Drops the error message, so that the next case starts with an empty stack.
        state->setTop(0);
        // Collecting a table of millions of entries is the test's own work, not the case's.
        state->callTimeLimitMs = 20000;
        // Without this the next case would carry the old data, and collecting it could fall into
        // its 50 ms. It also shows that the state still loads and runs code after being stopped.
        ASSERT_EQ(state->loadText("big, list, source = nil, nil, nil collectgarbage()", "=clear"), LuaState::OK);
        EXPECT_EQ(state->pcall(0, 0), LuaState::OK) << "after " << c.call;
    }
    // A plain search is linear, however much the text repeats the searched one.
    state->callTimeLimitMs = 5000;
    // The searched string is 2^16 letters a and a b, the text 2^24 letters a. Comparing afresh at
    // each start would take about 2^40 steps, far more than fits into the five seconds; a linear
    // search needs a small multiple of the text's length.
    ASSERT_EQ(state->loadText("local s = string.rep('a', 2^24) return string.find(s, string.rep('a', 2^16) .. 'b', 1, true)", "=plain"),
              LuaState::OK);
    EXPECT_EQ(state->pcall(0, 1), LuaState::OK) << state->toText(-1).value_or("");
    // Nil means that the search went through to its end and found nothing, as the text holds no b.
    EXPECT_EQ(state->type(-1), LuaState::TNIL);
}

// A script's printing: a line is cut at the cap, saying how much was left out; thousands of
// ordinary lines at once are written whole; a script that goes on printing faster than its
// budget has lines left out, which is said once each time it begins, and how many when lines
// are written again or the state closes, so every line is either written or counted.
TEST(LuaLibrary, PrintingIsCappedPerLineAndInBytesOverTime) {
    testsupport::TraceCapture traces;
    // The clock belongs to the whole library, not to this test, so the old one is kept and put
    // back at the end for the tests that follow.
    auto previousClock = platform::Lib::clock();
    auto clock = std::make_shared<platform::app::ManualClock>(1000);
    // Set before the state is made, so that the state does not see the former clock. Time for the
    // printing budget then moves only through advance below.
    platform::Lib::setClock(clock);
    auto state = rt::make<LuaState>();
    // Making and cutting the 50 MB line may take past the default limit on a busy machine; the
    // time limit is not what this test is about.
    state->callTimeLimitMs = 5000;
    // A failed ASSERT in here leaves the lambda only, not the test; the test goes on with its own
    // checks.
    auto run = [&](const std::string& text) {
        ASSERT_EQ(state->loadText(text, "=print"), LuaState::OK);
        ASSERT_EQ(state->pcall(0, 0), LuaState::OK) << state->toText(-1).value_or("");
    };
    run("print(string.rep('z', 50 * 2^20))");
    // An ASSERT, because the next check reads lines[0].
    ASSERT_EQ(traces.lines.size(), 1u);
    // 50 * 2^20 is 52428800 bytes; the number in the line is that less the cap, and the text after
    // the cap comes on top of it.
    EXPECT_EQ(traces.lines[0], std::string(LuaState::SCRIPT_LINE_LIMIT, 'z') + "... (" +
                                   std::to_string((50u << 20) - LuaState::SCRIPT_LINE_LIMIT) + " more bytes left out)");
    run("for i = 1, 5000 do print('set-up line', i) end");
    // The 5000 new lines and the one cut line from before. The clock has not moved in between, so
    // they all draw on the burst allowance and not on the rate per second.
    EXPECT_EQ(traces.lines.size(), 5001u) << "a start's printing is written whole";
    EXPECT_TRUE(traces.has("set-up line\t5000"));

    // A minute of 50 MB a frame.
    run("big = string.rep('z', 50 * 2^20)");
    traces.lines.clear();
    // 60 seconds at 120 frames each, 7200 in all; each frame advances the clock by about 8.33 ms,
    // which comes to one minute.
    const int frames = 60 * 120;
    for (int frame = 0; frame < frames; ++frame) {
        clock->advance(1000.0 / 120);
        run("print(big)");
    }
    // Has to come before the counting: lines left out since the last written one are reported only
    // on closing, and would otherwise be missing from the sum.
    state->close();
    std::size_t written = 0, bytes = 0, leftOut = 0, notices = 0;
    for (const std::string& line : traces.lines) {
        // Searching backwards from position 0 finds the text only at the very start, so this is a
        // test for the beginning of the line.
        if (line.rfind("zzz", 0) == 0) {
            ++written;
            bytes += line.size();
        } else if (line == "the script writes more than 16 KB a second: the lines are left out for a while") {
            ++notices;
        } else if (line.find(" lines the script wrote were left out") != std::string::npos) {
            // stoul reads the digits at the front of the line and stops at the first other
            // character, so the count has to come first in that message.
            leftOut += std::stoul(line);
        } else {
            // The three kinds above are all that may appear; anything else the state writes fails
            // the test.
            ADD_FAILURE() << line;
        }
    }
    EXPECT_EQ(written + leftOut, std::size_t(frames)) << "every line written or counted";
    EXPECT_GE(notices, 1u);
    // A limiter that switched on and off around single lines would give a notice for each gap,
    // hundreds in this minute. The bound demands long pauses instead.
    EXPECT_LE(notices, 8u);
    // Guards against the opposite: a script that overran its budget once must be heard again
    // later.
    EXPECT_GT(written, 100u);
    // The most the budget permits: one full burst and sixty seconds of the steady rate. The
    // earlier lines have already used some of the burst, so the true figure may lie lower. Notices
    // and counts are not included in the bytes.
    EXPECT_LE(double(bytes), LuaState::SCRIPT_BURST_BYTES + 60 * LuaState::SCRIPT_BYTES_PER_SECOND);
    platform::Lib::setClock(previousClock);
}

}  // namespace
