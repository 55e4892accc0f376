#include "platform/script/Lua_helper.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <array>
#include <deque>

#include "platform/script/Convert.h"
#include "platform/script/LuaState.h"
#include "runtime/Failure.h"

namespace platform::script {

namespace {

constexpr int MAX_ARGUMENTS = 5;

// The arguments of the calls in progress, one set per nesting level (a game function may call
// the script, which calls the game again), kept between calls so converting them makes nothing.
// A deque, so a deeper level added during a call leaves the outer levels where they are.
std::deque<std::array<rt::Dynamic, MAX_ARGUMENTS>>& argumentStack() {
    static std::deque<std::array<rt::Dynamic, MAX_ARGUMENTS>> stack;
    return stack;
}
int nesting = 0;

// The message of a failure in a game function, kept outside the call so that raising the
// script error leaves nothing of ours to unwind.
std::string& failureText() {
    static std::string text;
    return text;
}

// The native function behind every registered script function: upvalue 1 is its name,
// upvalue 2 its registration.
int bridgeEntry(lua_State* L) {
    size_t length = 0;
    const char* name = lua_tolstring(L, lua_upvalueindex(1), &length);
    auto* registration = static_cast<const LuaState::Registration*>(lua_touserdata(L, lua_upvalueindex(2)));
    bool failed = false;
    int results = 0;
    // Only the game's failures are caught here: the script engine raises its own errors as
    // foreign exceptions, which must pass through untouched.
    try {
        if (Lua_helper::handler && registration)
            results = Lua_helper::handler(*registration->state, std::string_view(name, length),
                                          *static_cast<const Lua_helper::Callback*>(registration->entry));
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
    int count = state.getTop();
    if (count > MAX_ARGUMENTS) rt::fail("> 5 arguments is not supported");
    auto& stack = argumentStack();
    if (int(stack.size()) <= nesting) stack.resize(size_t(nesting) + 1);
    auto& arguments = stack[size_t(nesting)];
    for (int i = 0; i < count; ++i) arguments[size_t(i)] = Convert::fromLua(state, i + 1);
    struct Level {
        Level() { ++nesting; }
        ~Level() { --nesting; }
    } level;
    rt::Dynamic result = entry(std::span<const rt::Dynamic>(arguments.data(), size_t(count)));
    if (!Convert::toLua(state, result)) state.pushNil();
    return 1;
}

void LuaState::registerFunction(const std::string& name) {
    if (!state_) return;
    auto& entry = Lua_helper::callbacks()[name];
    registrations_.push_back(std::make_unique<Registration>(Registration{this, &entry}));
    lua_pushlstring(state_, name.data(), name.size());
    lua_pushlightuserdata(state_, registrations_.back().get());
    lua_pushcclosure(state_, &bridgeEntry, 2);
    lua_setfield(state_, LUA_GLOBALSINDEX, name.c_str());
}

}  // namespace platform::script
