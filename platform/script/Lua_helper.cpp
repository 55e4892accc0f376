#include "platform/script/Lua_helper.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "platform/script/Convert.h"
#include "platform/script/LuaState.h"
#include "runtime/Failure.h"

namespace platform::script {

namespace {

constexpr int MAX_ARGUMENTS = 5;

// The message of a failure in a game function, kept outside the call so that raising the
// script error leaves nothing of ours to unwind.
std::string& failureText() {
    static std::string text;
    return text;
}

// The native function behind every registered script function: upvalue 1 is its name,
// upvalue 2 its registration.
int bridgeEntry(lua_State* L) {
    auto* registration = static_cast<const LuaState::Registration*>(lua_touserdata(L, lua_upvalueindex(2)));
    bool failed = false;
    int results = 0;
    // Only the game's failures are caught here: the script engine raises its own errors as
    // foreign exceptions, which must pass through untouched.
    try {
        auto handler = Lua_helper::handler;
        if (handler && registration) {
            // The game's own work: not counted against the script's time limit.
            LuaState::GameWork work(*registration->state);
            const auto& entry = *static_cast<const Lua_helper::Callback*>(registration->entry);
            // The standard handler is called directly, the path of nearly every call; it needs
            // no name, having the entry.
            if (handler == &Lua_helper::callback_handler) {
                results = Lua_helper::callback_handler(*registration->state, {}, entry);
            } else {
                size_t length = 0;
                const char* name = lua_tolstring(L, lua_upvalueindex(1), &length);
                results = handler(*registration->state, std::string_view(name, length), entry);
            }
        }
    } catch (const rt::Failure& failure) {
        failureText() = failure.message();
        failed = true;
    } catch (const std::exception& error) {
        failureText() = error.what();
        failed = true;
    }
    if (!failed) return results;
    lua_pushlstring(L, failureText().data(), failureText().size());
    return lua_error(L);
}

}  // namespace

std::unordered_map<std::string, Lua_helper::Callback>& Lua_helper::callbacks() {
    static std::unordered_map<std::string, Callback> table;
    return table;
}

void Lua_helper::add_callback(LuaState& state, const std::string& name, Callback function) {
    // Assigned in place: the node, which registered closures point at, stays where it is.
    callbacks()[name] = std::move(function);
    state.registerFunction(name);
}

int Lua_helper::callback_handler(LuaState& state, std::string_view, const Callback& entry) {
    if (!entry) return 0;
    lua_State* L = state.raw();
    int count = lua_gettop(L);
    if (count > MAX_ARGUMENTS) rt::fail("> 5 arguments is not supported");
    // The arguments stay at the bottom of this call's stack whatever the function pushes.
    rt::Dynamic result = entry(LuaArguments(state, count));
    if (result.isNull() || !Convert::toLua(state, result)) lua_pushnil(L);
    return 1;
}

void LuaState::registerFunction(const std::string& name) {
    if (!state_) return;
    auto& entry = Lua_helper::callbacks()[name];
    registrations_.push_back(std::make_unique<Registration>(Registration{this, &entry}));
    lua_pushlstring(state_, name.data(), name.size());
    lua_pushlightuserdata(state_, registrations_.back().get());
    lua_pushcclosure(state_, &bridgeEntry, 2);
    // A raw write: the script's top level has run, and a metatable it put on its globals must
    // not run script code here, outside any protected call and any time limit.
    lua_pushlstring(state_, name.data(), name.size());
    lua_insert(state_, -2);
    lua_rawset(state_, LUA_GLOBALSINDEX);
}

}  // namespace platform::script
