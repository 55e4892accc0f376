#pragma once
// What a Lua expression gives, as one text: "true" and each result's type and text, or "false"
// and the error, for comparing the sandbox's own library functions with the script engine's.
extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <string>

namespace testsupport {

inline std::string luaResults(lua_State* L, const std::string& expression) {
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
    std::string text = describe + expression + " end))";
    std::string answer;
    if (luaL_loadbuffer(L, text.data(), text.size(), "=test") != 0 || lua_pcall(L, 0, 1, 0) != 0) answer = "does not run: ";
    std::size_t length = 0;
    const char* chars = lua_tolstring(L, -1, &length);
    if (chars) answer.append(chars, length);
    lua_settop(L, 0);
    return answer;
}

}  // namespace testsupport
