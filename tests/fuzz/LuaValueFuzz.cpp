// Fuzz target: values a script hands the game. The input is a chunk run in the sandbox (with a
// short time limit); what it returns is converted to game values, and a second and third trip
// through the script state must agree (the first may drop trailing holes of lists, and what the
// budgets cut), unless a trip was cut for its time, which depends on the machine. Nothing may
// crash, loop or grow without bound: self-holding tables, far-flung keys, huge texts and texts
// named many times included.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "FuzzDriver.h"
#include "platform/log/Trace.h"
#include "platform/script/Convert.h"
#include "platform/script/LuaState.h"

namespace {

using platform::script::Convert;
using platform::script::LuaState;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

bool same(const rt::Dynamic& a, const rt::Dynamic& b, int depth = 0) {
    if (depth > Convert::MAX_DEPTH + 2) return true;
    if (a.kind() != b.kind() && !(a.isNumber() && b.isNumber())) return false;
    if (auto list = a.arr()) {
        auto other = b.arr();
        if (list->size() != other->size()) return false;
        for (size_t i = 0; i < list->size(); ++i)
            if (!same((*list)[i], (*other)[i], depth + 1)) return false;
        return true;
    }
    if (auto record = a.rec()) {
        auto other = b.rec();
        if (record->size() != other->size()) return false;
        // The other's fields by name, so a record of many thousands of fields compares in
        // linear time (a record's own look-up walks its fields).
        std::unordered_map<std::string_view, const rt::Dynamic*> named;
        named.reserve(other->size());
        for (auto& [name, value] : other->fields()) named.emplace(name, &value);
        for (auto& [name, value] : record->fields()) {
            auto found = named.find(name);
            if (found == named.end() || !same(value, *found->second, depth + 1)) return false;
        }
        return true;
    }
    if (a.isNumber()) return a.asFloat() == b.asFloat() || (a.asFloat() != a.asFloat() && b.asFloat() != b.asFloat());
    return a == b;
}

// The value back from the script state; `timed` is set when either way was cut for time.
rt::Dynamic viaScriptState(LuaState& state, const rt::Dynamic& value, bool& timed) {
    if (!Convert::toLua(state, value)) state.pushNil();
    timed = timed || Convert::lastCutForTime();
    rt::Dynamic back = Convert::fromLua(state, -1);
    timed = timed || Convert::lastCutForTime();
    state.pop();
    return back;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (platform::log::setTraceSink([](const std::string&) {}), true);
    (void)quiet;
    // A fresh state per input, held to a small memory limit (the game's conversions of what it
    // returns are bounded on their own), so no input's leftovers reach the next one.
    auto state = rt::make<LuaState>();
    state->callTimeLimitMs = 20;
    state->memoryLimitBytes = std::size_t(64) << 20;
    std::string text(reinterpret_cast<const char*>(data), size);
    state->setTop(0);
    if (state->loadText(text, "=fuzz") != LuaState::OK || state->pcall(0, 3) != LuaState::OK) {
        state->setTop(0);
        return 0;
    }
    // The conversions get the game's own time limit, so only a slow machine cuts them for time.
    state->callTimeLimitMs = 500;
    for (int i = 1; i <= 3; ++i) {
        rt::Dynamic first = Convert::fromLua(*state, i);
        bool timed = false;
        rt::Dynamic second = viaScriptState(*state, first, timed);
        rt::Dynamic third = viaScriptState(*state, second, timed);
        check(timed || same(second, third));
    }
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    return {
        "return {10, 20, 30}, {[2] = 'b'}, {x = 1, [3] = true}",
        "return {}, {[1.5] = 1, [0] = 'z'}, {[2^31] = 1, [-1] = 2}",
        "local t = {} t[1] = t t.self = t return t, {t, {t}}",
        "return {{{{{1}}}}}, {a = {b = {c = {'d', nil, 'e'}}}}, 'x\\0y'",
        "return 1/0, -1/0, 0/0",
        "zt = {} for i = 1, 50 do zt[i * 3] = {i, tostring(i)} end return zt, #zt, {[true] = 1, [print] = 2, n = 3}",
        "return print, coroutine.create(print), setmetatable({1}, {__index = function() error('x') end})",
        "local s = string.rep('ab', 2^20) local t = {} for i = 1, 100 do t[i] = s end return t, s, string.rep(s, 2^10)",
        // A record whose number keys cost text as its string keys do, cut by the text budget.
        "local s = string.rep('ab', 2^20) local t = {x = 1} for i = 1, 101 do t[i] = s end return t",
        "local t = {} for i = 1, 11000 do t[i * 7919] = i end return t, {[1] = 'a', ['1'] = 'b', [0.1 + 0.2] = 3, [0.3] = 4}",
    };
}

std::vector<std::string> dictionary() {
    return {"{",
            "}",
            "[",
            "]",
            "=",
            ",",
            ";",
            " ",
            "return ",
            "nil",
            "true",
            "false",
            "0",
            "1",
            "-1",
            "1.5",
            "2^53",
            "1e308",
            "0/0",
            "'s'",
            "\"\"",
            "local t = {} ",
            "t[1] = t ",
            "t ",
            "{t}",
            "x = ",
            "[0] = ",
            "[-0.5] = ",
            "function() end",
            "string.rep('a', 100)",
            "2^30",
            "string.rep(",
            "setmetatable({}, {__index = function() return 1 end})"};
}

}  // namespace fuzz
