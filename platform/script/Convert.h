#pragma once
// Values crossing between the game and a script. To the script: null, flags, numbers, text,
// lists (tables keyed 1 to n) and records (tables keyed by field name); anything else has no
// script form. From the script: nil, booleans, numbers and strings as they are, and tables as
// lists when every key is a whole number from 1 (a sparse list's holes read as null) or else
// as records keyed by the keys' text; functions, userdata and threads become null.
#include <cstddef>
#include <string>

#include "runtime/Dynamic.h"

namespace platform::script {

class LuaState;

struct Convert {
    // Nothing a script hands over may make the game loop or swell: a table met again inside
    // itself is cut there, tables nested deeper than MAX_DEPTH are not followed, and one
    // conversion makes at most MAX_VALUES values (a table held twice at every level would
    // otherwise double at each). What is cut reads as null from the script and as nothing
    // to it, with a trace (within the state's cap on what a script writes there).
    static constexpr int MAX_DEPTH = 100;
    static constexpr std::size_t MAX_VALUES = 1000000;
    // The texts of one conversion from the script hold at most this many bytes: the script
    // holds one copy of a text however often its tables name it, the game one per place.
    static constexpr std::size_t MAX_TEXT_BYTES = std::size_t(64) << 20;
    // A table whose largest whole key is more than this many times its entry count (plus
    // slack) is read as a record, so a key such as 2^31 cannot ask for a list of that length.
    static constexpr double MAX_LIST_SPREAD = 4;

    // One conversion stops once it has taken the state's call time limit (or the call it runs
    // in has), the clock read every VALUES_BETWEEN_CLOCKS values.
    static constexpr std::size_t VALUES_BETWEEN_CLOCKS = 1024;

    // Pushes one value and answers true, or pushes nothing, traces, and answers false.
    static bool toLua(LuaState& state, const rt::Dynamic& value);
    // The value at the stack index; the stack is left as it was.
    static rt::Dynamic fromLua(LuaState& state, int index);

    // Whether the last conversion was cut for its time: what it left out then depends on the
    // machine's speed, not on the value.
    static bool lastCutForTime() { return lastCutForTime_; }

    // The kind name of a value, for traces ("Int", "String", "record", a class's full name…).
    static std::string kindName(const rt::Dynamic& value);

private:
    static inline bool lastCutForTime_ = false;
    struct Walk;
    static bool toLuaAt(LuaState& state, const rt::Dynamic& value, Walk& walk);
    static rt::Dynamic fromLuaAt(LuaState& state, int index, Walk& walk);
    static rt::Dynamic tableFromLua(LuaState& state, int index, Walk& walk);
};

}  // namespace platform::script
