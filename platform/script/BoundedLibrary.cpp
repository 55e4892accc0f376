// string.rep, table.concat, table.sort, coroutine.resume and wrap, loadstring, load, print and
// xpcall for the script sandbox: the library's behaviour, with the state's time limit looked at as
// the work goes and each call back into the script counted as a nested native call (see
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
        if (owner.mustStop()) owner.raiseStop(L);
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

// table.sort (list [, comparator]): the language library's own quicksort, so that equal
// elements come out in the order a script sees elsewhere and a comparator that contradicts
// itself fails with the same error, with its median of three, its partition about the middle
// element, its bounds checks and its recursion into the smaller part; each comparison counts as
// a step of the time limit, and each call of the comparator (or of a "<" metamethod) nests.
struct Sorter {
    lua_State* L;
    LibrarySteps steps;
    LuaState& owner;
    bool byComparator;

    // Whether the value at stack index a comes before the one at b.
    bool less(int a, int b) {
        steps.step();
        LuaState::NativeCall nested(L, owner);
        if (!byComparator) return lua_lessthan(L, a, b) != 0;
        int top = lua_gettop(L);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, top + 1 + a);
        lua_pushvalue(L, top + 1 + b);
        lua_call(L, 2, 1);
        bool result = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return result;
    }
    void get(int i) { lua_rawgeti(L, 1, i); }
    // Stores the top value at i and the one below it at j.
    void put(int i, int j) {
        lua_rawseti(L, 1, i);
        lua_rawseti(L, 1, j);
    }
    [[noreturn]] void invalidOrder() {
        luaL_error(L, "invalid order function for sorting");
        __builtin_unreachable();
    }

    void sort(int low, int high) {
        while (low < high) {
            // The first, middle and last in order, the middle one the pivot.
            get(low);
            get(high);
            if (less(-1, -2))
                put(low, high);
            else
                lua_pop(L, 2);
            if (high - low == 1) return;
            int middle = low + (high - low) / 2;
            get(middle);
            get(low);
            if (less(-2, -1)) {
                put(middle, low);
            } else {
                lua_pop(L, 1);
                get(high);
                if (less(-1, -2))
                    put(middle, high);
                else
                    lua_pop(L, 2);
            }
            if (high - low == 2) return;
            get(middle);  // the pivot, which stays on the stack through the partition
            lua_pushvalue(L, -1);
            get(high - 1);
            put(middle, high - 1);
            int i = low, j = high - 1;
            for (;;) {
                for (get(++i); less(-1, -2); get(++i)) {
                    if (i >= high) invalidOrder();
                    lua_pop(L, 1);
                }
                for (get(--j); less(-3, -1); get(--j)) {
                    if (j <= low) invalidOrder();
                    lua_pop(L, 1);
                }
                if (j < i) {
                    lua_pop(L, 3);
                    break;
                }
                put(i, j);
            }
            get(high - 1);
            get(i);
            put(high - 1, i);
            // The smaller side by recursion, the larger by the loop, so the depth stays logarithmic.
            if (i - low < high - i) {
                sort(low, i - 1);
                low = i + 1;
            } else {
                sort(i + 1, high);
                high = i - 1;
            }
        }
    }
};

int tableSort(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    int n = int(lua_objlen(L, 1));
    if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    LuaState& owner = libraryOwner(L);
    Sorter{L, LibrarySteps{L, &owner}, owner, !lua_isnil(L, 2)}.sort(1, n);
    return 0;
}

// Where a chunk's text comes from: a text in memory, or a reader function at stack index 1
// (whose last piece is kept at READER_SLOT until the compiler asks for the next).
constexpr int READER_SLOT = 5;
struct ChunkSource {
    LuaState& owner;
    const char* name;
    const char* text = nullptr;
    std::size_t left = 0;
    bool fromReader = false;
    // Whether a compiled chunk is refused here (the mode allows one; otherwise the compiler
    // refuses it for the mode).
    bool refuseCompiled = true;
    bool first = true;
};

void pushCompiledRefusal(lua_State* L, const char* name) {
    if (name[0] == '=' || name[0] == '@')
        lua_pushfstring(L, "%s: a compiled chunk is not loaded (scripts are text)", name + 1);
    else
        lua_pushliteral(L, "a compiled chunk is not loaded (scripts are text)");
}

const char* readerPiece(lua_State* L, std::size_t* size) {
    // A reader that loads again nests on the native stack.
    LuaState::NativeCall nested(L, libraryOwner(L));
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    lua_replace(L, READER_SLOT);
    return lua_tolstring(L, READER_SLOT, size);
}

const char* nextPiece(lua_State* L, void* data, std::size_t* size) {
    auto& source = *static_cast<ChunkSource*>(data);
    if (source.owner.mustStop()) source.owner.raiseStop(L);
    const char* piece;
    if (source.fromReader) {
        piece = readerPiece(L, size);
    } else {
        *size = std::min(source.left, LOAD_PIECE);
        piece = source.text;
        source.text += *size;
        source.left -= *size;
    }
    if (*size == 0) return nullptr;
    if (source.first) {
        source.first = false;
        if (source.refuseCompiled && piece[0] == LUA_SIGNATURE[0]) {
            pushCompiledRefusal(L, source.name);
            lua_error(L);
        }
    }
    return piece;
}

int loadFrom(lua_State* L, ChunkSource& source, const char* mode) {
    source.refuseCompiled = std::strchr(mode, 'b') != nullptr;
    return lua_loadx(L, &nextPiece, &source, source.name, mode);
}

}  // namespace

LuaState& libraryOwner(lua_State* L) { return *static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(1))); }

int loadTextChunk(lua_State* L, LuaState& owner, const char* text, std::size_t length, const char* name) {
    if (length > 0 && text[0] == LUA_SIGNATURE[0]) {
        pushCompiledRefusal(L, name);
        return LUA_ERRSYNTAX;
    }
    ChunkSource source{owner, name, text, length};
    return loadFrom(L, source, "t");
}

namespace {

// The results of a load: the function, or nil and the message.
int loadResults(lua_State* L, int status) {
    if (status == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// load and loadstring (text or reader [, name [, mode [, environment]]]): a reader function is
// called for the pieces, inside the script's own time; the mode is honoured for text (a compiled
// chunk is never loaded), and a table given as the environment becomes the chunk's.
int load(lua_State* L) {
    LuaState& owner = libraryOwner(L);
    const char* mode = luaL_optstring(L, 3, "bt");
    int status;
    if (lua_isstring(L, 1)) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, 1, &length);
        ChunkSource source{owner, luaL_optstring(L, 2, text), text, length};
        status = loadFrom(L, source, mode);
    } else {
        luaL_checktype(L, 1, LUA_TFUNCTION);
        const char* name = luaL_optstring(L, 2, "=(load)");
        lua_settop(L, READER_SLOT);
        ChunkSource source{owner, name};
        source.fromReader = true;
        status = loadFrom(L, source, mode);
    }
    if (status == 0 && lua_istable(L, 4)) {
        lua_pushvalue(L, 4);
        lua_setfenv(L, -2);
    }
    return loadResults(L, status);
}

// print: the values' texts joined by tabs, one line of the trace, within the state's caps on
// what a script writes there. A line that has no room converts nothing.
int printToTrace(lua_State* L) {
    LuaState& owner = libraryOwner(L);
    if (!owner.mayTrace()) return 0;
    int count = lua_gettop(L);
    std::string line;
    std::size_t whole = 0;
    // tostring may run the values' __tostring, which may print again.
    LuaState::NativeCall nested(L, owner);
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

// Runs the coroutine `co` with the `count` values on top of L; true and its results moved onto
// L, or false and its error. Every resume nests on the native stack.
bool resumeOn(lua_State* L, lua_State* co, int count, int& results) {
    LuaState::NativeCall nested(L, libraryOwner(L));
    lua_Debug frame;
    int status = lua_status(co);
    // One that runs, or resumed the one that runs, has frames; a finished or failed one has none.
    const char* refusal = nullptr;
    if (status == 0 && (co == L || lua_getstack(co, 0, &frame) != 0))
        refusal = "cannot resume running coroutine";
    else if (status != LUA_YIELD && (status != 0 || lua_gettop(co) == 0))
        refusal = "cannot resume dead coroutine";
    if (refusal) {
        lua_pop(L, count);
        lua_pushstring(L, refusal);
        results = 1;
        return false;
    }
    if (!lua_checkstack(co, count)) {
        lua_pop(L, count);
        lua_pushliteral(L, "too many arguments to resume");
        results = 1;
        return false;
    }
    lua_xmove(L, co, count);
    status = lua_resume(co, count);
    if (status == 0 || status == LUA_YIELD) {
        results = lua_gettop(co);
        if (!lua_checkstack(L, results + 1)) {
            lua_pop(co, results);
            lua_pushliteral(L, "too many results to resume");
            results = 1;
            return false;
        }
        lua_xmove(co, L, results);
        return true;
    }
    lua_xmove(co, L, 1);
    results = 1;
    return false;
}

// coroutine.resume (co, ...).
int coroutineResume(lua_State* L) {
    lua_State* co = lua_tothread(L, 1);
    if (!co) luaL_argerror(L, 1, "coroutine expected");
    int results = 0;
    bool ok = resumeOn(L, co, lua_gettop(L) - 1, results);
    lua_pushboolean(L, ok);
    lua_insert(L, -results - 1);
    return results + 1;
}

// The function coroutine.wrap makes: upvalue 2 is its coroutine. An error goes on in the caller,
// a text one with the caller's place before it.
int wrappedCoroutine(lua_State* L) {
    lua_State* co = lua_tothread(L, lua_upvalueindex(2));
    int results = 0;
    if (resumeOn(L, co, lua_gettop(L), results)) return results;
    if (lua_isstring(L, -1)) {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

// coroutine.wrap (f).
int coroutineWrap(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, 1);
    lua_State* co = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, co, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, -2);
    lua_pushcclosure(L, wrappedCoroutine, 2);
    return 1;
}

// Whether the running call must stop, for the xpcall below.
int stopping(lua_State* L) {
    lua_pushboolean(L, libraryOwner(L).mustStop());
    return 1;
}

// xpcall keeps the library's own (a coroutine may still yield inside it), but the handler it is
// given runs only while the call may go on: the stop's error is raised inside the stop's hook,
// where no further hook runs, so a handler that loops would otherwise loop for good. Results go
// through `pass`, a call that is not a tail call, which keeps the library's own in its place.
const char* const BOUNDED_XPCALL = R"lua(
local xpcall, stopping, error, select, type = ...
local function pass(...) return ... end
return function(...)
    local f, handler = ...
    if type(handler) ~= "function" then
        local given = select("#", ...) < 2 and "no value" or type(handler)
        error("bad argument #2 to 'xpcall' (function expected, got " .. given .. ")", 2)
    end
    return pass(xpcall(f, function(message)
        if stopping() then return message end
        return handler(message)
    end, select(3, ...)))
end
)lua";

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
    lua_getglobal(L, LUA_COLIBNAME);
    setFunction(L, owner, "resume", coroutineResume);
    setFunction(L, owner, "wrap", coroutineWrap);
    lua_pop(L, 1);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    setFunction(L, owner, "loadstring", load);
    setFunction(L, owner, "load", load);
    setFunction(L, owner, "print", printToTrace);
    if (luaL_loadbuffer(L, BOUNDED_XPCALL, std::strlen(BOUNDED_XPCALL), "=xpcall") != 0) lua_error(L);
    lua_getfield(L, -2, "xpcall");
    lua_pushlightuserdata(L, &owner);
    lua_pushcclosure(L, stopping, 1);
    lua_getfield(L, -4, "error");
    lua_getfield(L, -5, "select");
    lua_getfield(L, -6, "type");
    lua_call(L, 5, 1);
    lua_setfield(L, -2, "xpcall");
    lua_pop(L, 1);
}

}  // namespace platform::script
