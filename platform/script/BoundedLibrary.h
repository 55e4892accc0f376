#pragma once
// The library functions of the script sandbox whose work runs in native code, where the time
// limit's hook never looks: pattern matching, which can backtrack for ever on a few dozen
// characters, string.rep and table.concat, which copy piece by piece, table.sort, whose cost a
// crafted list or a bad comparator can blow up, and text loading. Each is replaced by a version
// of the same behaviour that looks at its state's time limit as it goes and stops the call with
// the limit's error, so no single library call holds a frame past the limit. Every way the
// library's native code calls back into the script (a replacement function or table, a
// comparator or "<" metamethod, a reader, __tostring through print, a coroutine resumed) counts
// as a nested native call (LuaState::NativeCall), so no script can recurse through them until the
// program's stack runs out; xpcall runs no handler once its call must stop. print, which writes
// the trace, goes through the state's cap on what a script may write there.
#include <cstddef>

#include "platform/script/LuaState.h"

namespace platform::script {

// string.find, string.match, string.gmatch and string.gsub, on a matcher of our own that counts
// its steps (ScriptPatterns.cpp).
void openBoundedPatterns(lua_State* L, LuaState& owner);
// string.rep, table.concat, table.sort, coroutine.resume and wrap, loadstring, load, print and
// xpcall (BoundedLibrary.cpp).
void openBoundedFunctions(lua_State* L, LuaState& owner);

// The state a bounded library function works for, kept in its first upvalue.
LuaState& libraryOwner(lua_State* L);

// Counts the steps of a library function's work and stops the call once its state has run past
// the time limit, looked at every STEPS_BETWEEN_CHECKS steps.
struct LibrarySteps {
    static constexpr unsigned STEPS_BETWEEN_CHECKS = 1024;
    lua_State* L;
    const LuaState* owner;
    unsigned count = 0;
    void step() {
        if (++count % STEPS_BETWEEN_CHECKS == 0 && owner->mustStop()) owner->raiseStop(L);
    }
};

// Loads text as a chunk and pushes it, or pushes the error message; answers the load's status.
// Compiled bytecode is refused: the loader does not check it, and it could do anything. The
// compiler is given the text in pieces, the owner's time limit looked at before each (as it is
// by load and loadstring).
int loadTextChunk(lua_State* L, LuaState& owner, const char* text, std::size_t length, const char* name);

}  // namespace platform::script
