#include "platform/script/Convert.h"

extern "C" {
#include <lua.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/script/LuaState.h"
#include "runtime/Reflect.h"

namespace platform::script {

namespace {

int absoluteIndex(lua_State* L, int index) { return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + 1 + index; }

bool isWholeKey(lua_State* L, int index, double& key) {
    if (lua_type(L, index) != LUA_TNUMBER) return false;
    key = lua_tonumber(L, index);
    return key >= 1 && std::floor(key) == key;
}

}  // namespace

// The tables on the way down to the value being converted, and what is left of the budget.
struct Convert::Walk {
    LuaState& state;
    std::vector<const void*> path;
    std::size_t values = 0;
    std::size_t textBytes = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool told = false;
    bool outOfTime = false;

    explicit Walk(LuaState& s) : state(s) {}
    // Traces the reason for the first cut only.
    void cut(const std::string& why) {
        if (!told) state.scriptTrace(why, 0, LuaState::TraceSource::Game);
        told = true;
    }
    // False, with a trace the first time, when the table must not be followed.
    bool enter(const void* table) {
        const char* why = nullptr;
        if (std::find(path.begin(), path.end(), table) != path.end())
            why = "a table that holds itself was cut where it comes again";
        else if (int(path.size()) >= MAX_DEPTH)
            why = "a table nested more than 100 levels deep was left out";
        else if (values >= MAX_VALUES)
            why = "a value of more than a million parts was cut short";
        if (!why) {
            path.push_back(table);
            return true;
        }
        cut(why);
        return false;
    }
    void leave() { path.pop_back(); }
    // False once the values would pass their budget, or the conversion its time.
    bool spend() {
        if (++values > MAX_VALUES || outOfTime) return false;
        if (values % VALUES_BETWEEN_CLOCKS != 0) return true;
        std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
        if (!state.mustStop() && taken.count() <= state.callTimeLimitMs) return true;
        outOfTime = true;
        cut("a value that took more than " + std::to_string(int(state.callTimeLimitMs)) + " ms to convert was cut short");
        return false;
    }
    // False, with a trace the first time, once the texts would pass their budget.
    bool spendText(std::size_t length) {
        textBytes += length;
        if (textBytes <= MAX_TEXT_BYTES) return true;
        cut("a value of more than 64 MB of text was cut short");
        return false;
    }
};

std::string Convert::kindName(const rt::Dynamic& value) {
    using Kind = rt::Dynamic::Kind;
    switch (value.kind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "Bool";
        case Kind::Int:
            return "Int";
        case Kind::Float:
            return "Float";
        case Kind::String:
            return "String";
        case Kind::Array:
            return "Array";
        case Kind::Record:
            return "record";
        case Kind::StringMap:
            return "StringMap";
        case Kind::IntMap:
            return "IntMap";
        case Kind::ObjectMap:
            return "ObjectMap";
        case Kind::Bytes:
            return "Bytes";
        case Kind::Date:
            return "Date";
        case Kind::Function:
            return "function";
        case Kind::Enum:
            return "enum value";
        case Kind::Object:
            return value.object()->classInfo().fullName();
        case Kind::Class:
            return "class";
        case Kind::EnumType:
            return "enumeration";
    }
    return "unknown";
}

namespace {
// Pushes null, a flag, a number or a text; false, pushing nothing, for any other kind.
bool pushPlain(lua_State* L, const rt::Dynamic& value) {
    using Kind = rt::Dynamic::Kind;
    switch (value.kind()) {
        case Kind::Null:
            lua_pushnil(L);
            return true;
        case Kind::Bool:
            lua_pushboolean(L, value.asBool());
            return true;
        case Kind::Int:
            lua_pushinteger(L, value.asInt());
            return true;
        case Kind::Float:
            lua_pushnumber(L, value.asFloat());
            return true;
        case Kind::String:
            lua_pushlstring(L, value.str().data(), value.str().size());
            return true;
        default:
            return false;
    }
}
}  // namespace

bool Convert::toLua(LuaState& state, const rt::Dynamic& value) {
    if (!state.isOpen()) return false;
    // Plain values, the common case of every call, go without the walk's bookkeeping.
    if (pushPlain(state.raw(), value)) return true;
    Walk walk(state);
    bool pushed = toLuaAt(state, value, walk);
    lastCutForTime_ = walk.outOfTime;
    return pushed;
}

bool Convert::toLuaAt(LuaState& state, const rt::Dynamic& value, Walk& walk) {
    lua_State* L = state.raw();
    if (!walk.spend()) {
        lua_pushnil(L);
        return true;
    }
    if (pushPlain(L, value)) return true;
    using Kind = rt::Dynamic::Kind;
    switch (value.kind()) {
        case Kind::Array:
        case Kind::Record: {
            if (!lua_checkstack(L, 3) || !walk.enter(value.identity())) return false;
            if (auto list = value.arr()) {
                lua_createtable(L, int(list->size()), 0);
                for (size_t i = 0; i < list->size(); ++i) {
                    lua_pushnumber(L, lua_Number(i + 1));
                    // An element with no script form leaves its place empty.
                    if (!toLuaAt(state, (*list)[i], walk)) lua_pushnil(L);
                    lua_settable(L, -3);
                }
            } else {
                auto record = value.rec();
                lua_createtable(L, 0, int(record->size()));
                for (const auto& [name, field] : record->fields()) {
                    lua_pushlstring(L, name.data(), name.size());
                    if (!toLuaAt(state, field, walk)) lua_pushnil(L);
                    lua_settable(L, -3);
                }
            }
            walk.leave();
            return true;
        }
        default:
            break;
    }
    walk.state.scriptTrace("marrow value not supported\n" + value.toString() + " - " + kindName(value), 0, LuaState::TraceSource::Game);
    return false;
}

rt::Dynamic Convert::fromLua(LuaState& state, int index) {
    if (!state.isOpen()) return {};
    lua_State* L = state.raw();
    // Plain values, the common case of every call, go without the walk's bookkeeping.
    switch (lua_type(L, index)) {
        case LUA_TNIL:
        case LUA_TNONE:
            return {};
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            return rt::Dynamic::strictFloat(lua_tonumber(L, index));
        default:
            break;
    }
    Walk walk(state);
    rt::Dynamic value = fromLuaAt(state, absoluteIndex(L, index), walk);
    lastCutForTime_ = walk.outOfTime;
    return value;
}

rt::Dynamic Convert::fromLuaAt(LuaState& state, int index, Walk& walk) {
    lua_State* L = state.raw();
    if (!walk.spend()) return {};
    switch (lua_type(L, index)) {
        case LUA_TNIL:
        case LUA_TNONE:
            return {};
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        // Every script number is a number of the game, whole or not.
        case LUA_TNUMBER:
            return rt::Dynamic::strictFloat(lua_tonumber(L, index));
        case LUA_TSTRING: {
            size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            if (!walk.spendText(length)) return {};
            return rt::Dynamic(std::string(text, length));
        }
        case LUA_TTABLE:
            return tableFromLua(state, index, walk);
        default:
            break;
    }
    walk.state.scriptTrace("return value not supported\n" + kindName(rt::Dynamic(index)), 0, LuaState::TraceSource::Game);
    return {};
}

rt::Dynamic Convert::tableFromLua(LuaState& state, int index, Walk& walk) {
    lua_State* L = state.raw();
    if (!lua_checkstack(L, 4) || !walk.enter(lua_topointer(L, index))) return {};
    struct Leave {
        Walk& walk;
        ~Leave() { walk.leave(); }
    } leave{walk};
    // First walk: the count, and whether every key is a whole number from 1.
    size_t count = 0;
    bool list = true;
    double largest = 0;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        ++count;
        double key = 0;
        if (list && isWholeKey(L, -2, key))
            largest = std::max(largest, key);
        else
            list = false;
        lua_pop(L, 1);
    }
    if (count == 0) return rt::Dynamic::record();
    // A sparse list keeps its holes, within reason: keys far beyond the count make a record.
    list = list && largest <= double(count) * MAX_LIST_SPREAD + 16;
    // Counted before anything is made, so a table of millions of entries is not even walked.
    if (double(walk.values) + (list ? largest : double(count)) > double(MAX_VALUES)) {
        walk.values = MAX_VALUES;
        walk.cut("a value of more than a million parts was cut short");
        return {};
    }
    if (list) {
        auto items = std::make_shared<rt::Array>(size_t(largest));
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            size_t at = size_t(lua_tonumber(L, -2)) - 1;
            (*items)[at] = fromLuaAt(state, lua_gettop(L), walk);
            lua_pop(L, 1);
        }
        return rt::Dynamic(items);
    }
    // Built in one pass: a field is looked for only when its name came before, which only a
    // number key whose text is also a string key (or another number's text) can make.
    auto record = std::make_shared<rt::Record>();
    record->reserve(count);  // so the names the set points into stay where they are
    std::unordered_set<std::string_view> names;
    std::string number;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        int keyType = lua_type(L, -2);
        std::string_view name;
        if (keyType == LUA_TSTRING) {
            size_t length = 0;
            const char* text = lua_tolstring(L, -2, &length);
            name = std::string_view(text, length);
        } else if (keyType == LUA_TNUMBER) {
            number = rt::num::format(lua_tonumber(L, -2));
            name = number;
        }
        // A number key's text is spent as a string key's is, so a record read back from the
        // game costs what it cost the first time.
        if (!name.data() || !walk.spendText(name.size())) {
            lua_pop(L, 1);
            continue;
        }
        rt::Dynamic field = fromLuaAt(state, lua_gettop(L), walk);
        if (names.count(name)) {
            record->set(name, std::move(field));
        } else {
            record->appendNew(std::string(name), std::move(field));
            names.insert(record->fields().back().first);
        }
        lua_pop(L, 1);
    }
    return rt::Dynamic(record);
}

}  // namespace platform::script
