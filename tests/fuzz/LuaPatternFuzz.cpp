// Fuzz target: the sandbox's own pattern matcher against the script engine's. The input is a
// selector byte, then a text and a pattern split at the first 0x01 byte; string.find, match,
// gmatch or gsub answers the same, results and errors alike, in both. The sandbox's call runs
// under a short time limit; where it is stopped, the engine's own would run about as long, so
// the pair is not compared.
#include <cstdio>
#include <string>

#include "FuzzDriver.h"
#include "platform/log/Trace.h"
#include "platform/script/LuaState.h"
#include "tests/support/LuaResults.h"

extern "C" {
#include <lualib.h>
}

namespace {

using platform::script::LuaState;

const char* const CALLS[] = {
    "string.find(S, P)",
    "string.find(S, P, 2)",
    "string.match(S, P)",
    "string.match(S, P, -3)",
    "(function() local t = {} for a, b in string.gmatch(S, P) do t[#t + 1] = tostring(a) .. '/' .. tostring(b) end return table.concat(t, '|') end)()",
    "string.gsub(S, P, '<%0>')",
    "string.gsub(S, P, '%1')",
    "string.gsub(S, P, {a = 'A', [''] = false})",
    "string.gsub(S, P, function(c, d) return d end, 3)",
};

void setText(lua_State* L, const char* name, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
    lua_setglobal(L, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (platform::log::setTraceSink([](const std::string&) {}), true);
    (void)quiet;
    static fuzz::Tally tally{"compared with the engine's own matcher"};
    ++tally.tried;
    if (size < 1) return 0;
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t split = input.find('\x01');
    std::string text = input.substr(0, split), pattern = split == std::string::npos ? std::string() : input.substr(split + 1);
    if (text.size() > 48 || pattern.size() > 24) return 0;
    const std::string call = CALLS[data[0] % std::size(CALLS)];

    static auto ours = rt::make<LuaState>();
    ours->callTimeLimitMs = 10;
    setText(ours->raw(), "S", text);
    setText(ours->raw(), "P", pattern);
    std::string answer = testsupport::luaResults(ours->raw(), call);
    ours->setTop(0);
    if (answer.find("ran for more than") != std::string::npos) return 0;

    static lua_State* library = [] {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        return L;
    }();
    setText(library, "S", text);
    setText(library, "P", pattern);
    std::string theirs = testsupport::luaResults(library, call);
    if (answer != theirs) std::fprintf(stderr, "%s gives \"%s\" here and \"%s\" in the engine's library\n", call.c_str(), answer.c_str(), theirs.c_str());
    fuzz::check(answer == theirs);
    ++tally.read;
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    using namespace std::string_literals;
    return {
        "\x00key=value\x01(%w+)=(%w+)"s,
        "\x02  trim me  \x01^%s*(.-)%s*$"s,
        "\x04" "f(a(b)c)d\x01%b()"s,
        "\x05THE (quick) fox\x01%f[%a]%a+"s,
        "\x06" "abab\x01(ab)%1"s,
        "\x07" "a.b-c\x01[%.%-]"s,
        "\x03x]]y\x01[]]+()"s,
        "\x08" "aaa\x01" "a-"s,
        "\x01" "a\x00" "b\x01" "a%z"s,
    };
}

std::vector<std::string> dictionary() {
    return {"%", "%a", "%d", "%g", "%s", "%w", "%p", "%b()", "%f[", "[", "]", "[^", "(", ")", "()", "*", "+", "-", "?", "^", "$", ".", "%1",
            "%z", "a-z", "\x01"};
}

}  // namespace fuzz
