/*
 * Reads arguments in place by turning a zero-based number into a stack slot counted from 1,
 * checking the count first, since slots past it may hold values pushed later.
 */
#include "platform/script/LuaArguments.h"

extern "C" {
#include <lua.h>
}

#include "platform/script/Convert.h"
#include "platform/script/LuaState.h"

namespace platform::script {

rt::Dynamic LuaArguments::at(std::size_t i) const {
    if (i >= size()) return {};
    return Convert::fromLua(*state_, int(i) + 1);
}

std::optional<double> LuaArguments::number(std::size_t i) const {
    // The type test keeps lua_tonumber from converting text: "12" gives nothing here.
    if (i >= size() || lua_type(state_->raw(), int(i) + 1) != LUA_TNUMBER) return std::nullopt;
    return lua_tonumber(state_->raw(), int(i) + 1);
}

std::optional<std::string_view> LuaArguments::text(std::size_t i) const {
    // Without the type test, lua_tolstring would turn a number argument into a string in its slot.
    if (i >= size() || lua_type(state_->raw(), int(i) + 1) != LUA_TSTRING) return std::nullopt;
    size_t length = 0;
    const char* chars = lua_tolstring(state_->raw(), int(i) + 1, &length);
    return std::string_view(chars, length);
}

bool LuaArguments::isNil(std::size_t i) const { return i >= size() || lua_isnoneornil(state_->raw(), int(i) + 1); }

}  // namespace platform::script
