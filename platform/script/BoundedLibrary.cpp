// string.rep, table.concat, table.sort, loadstring, load and print for the script sandbox: the
// library's behaviour, with the state's time limit looked at as the work goes (see
// BoundedLibrary.h). Each function finds its state in its first upvalue.
#include "platform/script/BoundedLibrary.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/script/LuaState.h"

namespace platform::script {

namespace {

// The longest text the script engine holds.
constexpr double LONGEST_TEXT = 0x7fffff00;
// Text is handed to the compiler in pieces of this size, the time limit looked at before each.
constexpr std::size_t LOAD_PIECE = std::size_t(64) << 10;

// string.rep (text, count [, separator]): made in one block by doubling what is already
// written, so a long result is a few large copies rather than one copy per repetition.
int stringRep(lua_State* L) {
    const LuaState& owner = libraryOwner(L);
    std::size_t length = 0, separatorLength = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    lua_Integer count = luaL_checkinteger(L, 2);
    const char* separator = luaL_optlstring(L, 3, "", &separatorLength);
    if (count <= 0 || (length == 0 && separatorLength == 0)) {
        lua_pushliteral(L, "");
        return 1;
    }
    double unit = double(length) + double(separatorLength);
    if (unit * double(count) - double(separatorLength) >= LONGEST_TEXT) return luaL_error(L, "resulting string too large");
    std::size_t total = std::size_t(unit) * std::size_t(count);
    // A block of the state's memory, so the limit counts it; it is garbage once the text is made.
    auto* block = static_cast<char*>(lua_newuserdata(L, total));
    std::memcpy(block, text, length);
    std::memcpy(block + length, separator, separatorLength);
    for (std::size_t written = std::size_t(unit); written < total; written *= 2) {
        if (owner.pastTimeLimit()) owner.raiseTimeLimit(L);
        std::memcpy(block + written, block, std::min(written, total - written));
    }
    lua_pushlstring(L, block, total - separatorLength);
    return 1;
}

// table.concat (list [, separator [, first [, last]]]).
int tableConcat(lua_State* L) {
    LibrarySteps steps{L, &libraryOwner(L)};
    std::size_t separatorLength = 0;
    const char* separator = luaL_optlstring(L, 2, "", &separatorLength);
    luaL_checktype(L, 1, LUA_TTABLE);
    int first = luaL_optint(L, 3, 1);
    int last = lua_isnoneornil(L, 4) ? int(lua_objlen(L, 1)) : luaL_checkint(L, 4);
    luaL_Buffer out;
    luaL_buffinit(L, &out);
    for (int i = first; i <= last; ++i) {
        steps.step();
        lua_rawgeti(L, 1, i);
        if (!lua_isstring(L, -1)) return luaL_error(L, "invalid value (%s) at index %d in table for 'concat'", luaL_typename(L, -1), i);
        luaL_addvalue(&out);
        if (i < last) luaL_addlstring(&out, separator, separatorLength);
        if (i == last) break;  // last may be the largest int
    }
    luaL_pushresult(&out);
    return 1;
}

// Whether the value at a comes before the one at b (absolute indexes): the comparator at 2
// when given, else the language's "<".
bool before(lua_State* L, int a, int b) {
    if (lua_isnil(L, 2)) return lua_lessthan(L, a, b) != 0;
    lua_pushvalue(L, 2);
    lua_pushvalue(L, a);
    lua_pushvalue(L, b);
    lua_call(L, 2, 1);
    bool result = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return result;
}

// table.sort (list [, comparator]): a merge sort through a second table, whose comparisons are
// n log n whatever the list and whatever the comparator answers, where the library's quicksort
// can be driven to n² or, with a comparator that contradicts itself, to an error midway.
int tableSort(lua_State* L) {
    LibrarySteps steps{L, &libraryOwner(L)};
    luaL_checktype(L, 1, LUA_TTABLE);
    int n = int(lua_objlen(L, 1));
    if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    if (n < 2) return 0;
    lua_createtable(L, n, 0);  // 3: the other side of each merge
    int from = 1, to = 3;
    for (int width = 1; width < n; width *= 2) {
        for (int low = 1; low <= n; low += 2 * width) {
            int middle = std::min(low + width, n + 1), high = std::min(low + 2 * width, n + 1);
            int i = low, j = middle, k = low;
            while (i < middle && j < high) {
                steps.step();
                lua_rawgeti(L, from, i);
                lua_rawgeti(L, from, j);
                int top = lua_gettop(L);
                // The right one goes first only when strictly before: equal values keep their order.
                if (before(L, top, top - 1)) {
                    lua_rawseti(L, to, k++);
                    lua_pop(L, 1);
                    ++j;
                } else {
                    lua_pop(L, 1);
                    lua_rawseti(L, to, k++);
                    ++i;
                }
            }
            for (; i < middle; ++i, ++k) {
                lua_rawgeti(L, from, i);
                lua_rawseti(L, to, k);
            }
            for (; j < high; ++j, ++k) {
                lua_rawgeti(L, from, j);
                lua_rawseti(L, to, k);
            }
            if (high > n) break;
        }
        std::swap(from, to);
    }
    if (from == 3)
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, 3, i);
            lua_rawseti(L, 1, i);
        }
    return 0;
}

struct LoadPieces {
    const LuaState& owner;
    const char* text;
    std::size_t left;
};

const char* nextPiece(lua_State* L, void* data, std::size_t* size) {
    auto& pieces = *static_cast<LoadPieces*>(data);
    *size = std::min(pieces.left, LOAD_PIECE);
    if (*size == 0) return nullptr;
    if (pieces.owner.pastTimeLimit()) pieces.owner.raiseTimeLimit(L);
    const char* piece = pieces.text;
    pieces.text += *size;
    pieces.left -= *size;
    return piece;
}

}  // namespace

LuaState& libraryOwner(lua_State* L) { return *static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(1))); }

int loadTextChunk(lua_State* L, const LuaState& owner, const char* text, std::size_t length, const char* name) {
    if (length > 0 && text[0] == LUA_SIGNATURE[0]) {
        if (name[0] == '=' || name[0] == '@')
            lua_pushfstring(L, "%s: a compiled chunk is not loaded (scripts are text)", name + 1);
        else
            lua_pushliteral(L, "a compiled chunk is not loaded (scripts are text)");
        return LUA_ERRSYNTAX;
    }
    LoadPieces pieces{owner, text, length};
    return lua_loadx(L, &nextPiece, &pieces, name, "t");
}

namespace {

// loadstring and load, for text chunks only.
int loadString(lua_State* L) {
    if (!lua_isstring(L, 1)) return luaL_error(L, "only a text chunk can be loaded");
    std::size_t length = 0;
    const char* text = lua_tolstring(L, 1, &length);
    if (loadTextChunk(L, libraryOwner(L), text, length, luaL_optstring(L, 2, text)) == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// print: the values' texts joined by tabs, one line of the trace, within the state's caps on
// what a script writes there. A frame that may write no more lines converts nothing.
int printToTrace(lua_State* L) {
    LuaState& owner = libraryOwner(L);
    if (!owner.mayTrace()) return 0;
    int count = lua_gettop(L);
    std::string line;
    std::size_t whole = 0;
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        if (!text) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) {
            ++whole;
            if (line.size() < LuaState::SCRIPT_LINE_LIMIT) line += '\t';
        }
        whole += length;
        if (line.size() < LuaState::SCRIPT_LINE_LIMIT) line.append(text, std::min(length, LuaState::SCRIPT_LINE_LIMIT - line.size()));
        lua_pop(L, 1);
    }
    owner.scriptTrace(line, whole);
    return 0;
}

void setFunction(lua_State* L, LuaState& owner, const char* name, lua_CFunction function) {
    lua_pushlightuserdata(L, &owner);
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, -2, name);
}

}  // namespace

void openBoundedFunctions(lua_State* L, LuaState& owner) {
    lua_getglobal(L, LUA_STRLIBNAME);
    setFunction(L, owner, "rep", stringRep);
    lua_pop(L, 1);
    lua_getglobal(L, LUA_TABLIBNAME);
    setFunction(L, owner, "concat", tableConcat);
    setFunction(L, owner, "sort", tableSort);
    lua_pop(L, 1);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    setFunction(L, owner, "loadstring", loadString);
    setFunction(L, owner, "load", loadString);
    setFunction(L, owner, "print", printToTrace);
    lua_pop(L, 1);
}

}  // namespace platform::script
