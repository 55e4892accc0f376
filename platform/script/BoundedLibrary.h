#pragma once
// The library functions of the script sandbox whose work runs in native code, where the time
// limit's hook never looks: pattern matching, which can backtrack for ever on a few dozen
// characters, string.rep and table.concat, which copy piece by piece, table.sort, whose cost a
// crafted list or a bad comparator can blow up, and text loading. Each is replaced by a version
// of the same behaviour that looks at its state's time limit as it goes and stops the call with
// the limit's error, so no single library call holds a frame past the limit. print, which
// writes the trace, goes through the state's cap on what a script may write there.
#include <cstddef>

#include "platform/script/LuaState.h"

namespace platform::script {

// string.find, string.match, string.gmatch and string.gsub, on a matcher of our own that counts
// its steps (ScriptPatterns.cpp).
void openBoundedPatterns(lua_State* L, LuaState& owner);
// string.rep, table.concat, table.sort, loadstring, load and print (BoundedLibrary.cpp).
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
        if (++count % STEPS_BETWEEN_CHECKS == 0 && owner->pastTimeLimit()) owner->raiseTimeLimit(L);
    }
};

// Loads text as a chunk and pushes it, or pushes the error message; answers the load's status.
// Compiled bytecode is refused: the loader does not check it, and it could do anything. The
// compiler is given the text in pieces, the owner's time limit looked at before each.
int loadTextChunk(lua_State* L, const LuaState& owner, const char* text, std::size_t length, const char* name);

}  // namespace platform::script
