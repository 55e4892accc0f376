#pragma once
// A Lua state for content scripts (a song's modchart): the script engine is LuaJIT, reached
// only through this class and its neighbours, so nothing above the platform layer sees its
// headers. A script comes with a chart and may come from anywhere, so the state is a sandbox:
// the base library without file loading or bytecode, and the table, string, math and bit
// libraries, with os reduced to time, clock and date; no io, package, debug, jit or ffi, and
// no userdata with finalizers.
// Every outermost run (a chunk, a call) is stopped with an error once the script's own work in
// it has taken longer than `callTimeLimitMs` (the game's work that the script asks for, such as a
// character's atlas loaded, is not counted), so a script that never returns cannot hang the game,
// also inside a library function (BoundedLibrary.h) or an error handler it gave xpcall; a call is
// stopped as well when the program is asked to end (app/Shutdown.h). A script fails with an error
// once the state would hold more than `memoryLimitBytes`, so a script that asks for a string or
// table of any size cannot swell the game's memory, and once native code of the library calling
// back into it (a replacement function, a comparator, a metamethod) nests more than
// MAX_NATIVE_DEPTH deep, so it cannot run the program's own stack out. What a script makes the
// game write to the trace is capped per line and in bytes over time, so it cannot flood the log.
//
// The stack operations follow the Lua 5.1 C API they wrap (indexes from 1, negative from the
// top), for the modchart host that drives the stack itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

struct lua_State;
struct lua_Debug;

namespace platform::script {

class LuaState : public rt::Object {
    RT_CLASS(LuaState)
public:
    // Status codes of loads and calls.
    static constexpr int OK = 0;
    static constexpr int ERRRUN = 2;
    static constexpr int ERRSYNTAX = 3;
    static constexpr int ERRMEM = 4;
    static constexpr int ERRERR = 5;
    static constexpr int ERRFILE = 6;
    // Value type codes, as `type` answers them.
    static constexpr int TNONE = -1;
    static constexpr int TNIL = 0;
    static constexpr int TBOOLEAN = 1;
    static constexpr int TLIGHTUSERDATA = 2;
    static constexpr int TNUMBER = 3;
    static constexpr int TSTRING = 4;
    static constexpr int TTABLE = 5;
    static constexpr int TFUNCTION = 6;
    static constexpr int TUSERDATA = 7;
    static constexpr int TTHREAD = 8;
    static constexpr int MULTRET = -1;

    // The language and engine version texts of the library ("Lua 5.1", "LuaJIT 2.1.…").
    static const char* languageVersion();
    static const char* engineVersion();

    // How long the script's own work in one outermost load-and-run or call may take before it is
    // stopped.
    double callTimeLimitMs = 500;
    // How long the game's work that one such call asks for may take in all before the call is
    // stopped too: a script calling a slow function in a loop would otherwise never stop.
    double gameWorkLimitMs = 5000;
    // How much memory the state may hold while script code runs. The game's own pushes
    // between calls are never refused (a refusal there would abort), and they are small.
    std::size_t memoryLimitBytes = std::size_t(256) << 20;
    // What the state holds now.
    std::size_t memoryInUse() const;

    // Opens the sandboxed state.
    void construct();
    LuaState();
    ~LuaState() override;
    // Closes the state; every operation afterwards does nothing and answers nothing.
    void close();
    bool isOpen() const { return state_ != nullptr; }

    // Loads the text as a chunk (text only: compiled bytecode is refused) and pushes it, or
    // pushes the error message; answers the status.
    int loadText(std::string_view text, const std::string& chunkName);
    // The same for a plain file; a file that cannot be read gives ERRFILE and its reason.
    int loadFile(const std::string& path);
    // Calls the function below the `argumentCount` values on top, in protected mode; the
    // results (or the error message) are left in its place. Answers the status.
    int pcall(int argumentCount, int resultCount);
    // True when the last call was stopped: out of time, or the program ending.
    bool lastCallTimedOut() const { return timedOut_; }
    // True once the outermost call in progress must stop (past its limit, or the program ending):
    // native code working for the script looks at it as it goes, and then stops the call with
    // `raiseStop`.
    bool mustStop() const;
    // Raises the stop's error in the running call (does not return).
    int raiseStop(lua_State* state) const;

    // Native code of the library that calls back into the script holds one of these for the
    // length of the call; past MAX_NATIVE_DEPTH nested ones the call fails with "C stack
    // overflow", as the language's own library stops at that depth.
    static constexpr int MAX_NATIVE_DEPTH = 200;
    struct NativeCall {
        NativeCall(lua_State* state, LuaState& owner);
        ~NativeCall() { --owner.nativeDepth_; }
        NativeCall(const NativeCall&) = delete;
        NativeCall& operator=(const NativeCall&) = delete;
        LuaState& owner;
    };
    // The game's own work asked for by the script (a registered function) holds one of these:
    // its time does not count against the script's limit.
    struct GameWork {
        explicit GameWork(LuaState& owner);
        ~GameWork();
        GameWork(const GameWork&) = delete;
        GameWork& operator=(const GameWork&) = delete;
        LuaState& owner;
        std::int64_t since = 0;
    };

    // ---- what a script makes the game write to the trace ----
    // A line is cut after this many bytes.
    static constexpr std::size_t SCRIPT_LINE_LIMIT = 512;
    // What each source may write: a burst of this many bytes, refilled at this rate. Past it the
    // source's lines are left out, which is said, until a good part of the burst has come back;
    // then how many lines were left out is said. Thousands of ordinary lines at once are written
    // whole, and a script printing without end writes at most some 60 MB an hour.
    static constexpr double SCRIPT_BURST_BYTES = 1 << 20;
    static constexpr double SCRIPT_BYTES_PER_SECOND = 16 << 10;
    static constexpr double SCRIPT_RESUME_BYTES = SCRIPT_BURST_BYTES / 8;
    // Who writes: the script itself (print), or the game about the script (its errors, values
    // it handed over that have no game form). Each has its own budget, so a script that prints
    // its fill still has its errors reported.
    enum class TraceSource { Script, Game };
    // True while the source may write a line; a line it has no room for is counted as left out.
    bool mayTrace(TraceSource source = TraceSource::Script);
    // Writes the line within the caps; `wholeLength`, when larger, is the length of the text
    // the line was cut from.
    void scriptTrace(std::string_view line, std::size_t wholeLength = 0, TraceSource source = TraceSource::Script);

    // ---- the stack ----
    int getTop() const;
    void setTop(int index);
    void pop(int count = 1) { setTop(-count - 1); }
    int type(int index) const;
    static const char* typeName(int type);
    double toNumber(int index) const;
    bool toBoolean(int index) const;
    // The value's text (numbers are converted in place, as the library does); none for other kinds.
    std::optional<std::string> toText(int index) const;
    // The same, borrowed from the state until the value leaves the stack.
    std::optional<std::string_view> textView(int index) const;
    void pushNil();
    void pushNumber(double value);
    void pushInteger(std::int64_t value);
    void pushBoolean(bool value);
    void pushString(std::string_view value);
    void createTable(int listSize, int recordSize);
    // t[k] = v, with t at `index` and k, v the two values on top (both popped).
    void setTable(int index);
    // Pushes the global (a raw read: no metamethod of the globals runs).
    void getGlobal(const char* name);
    // Pops the top value into the global (a raw write).
    void setGlobal(const char* name);
    // Grows the stack to hold `extra` more values; false when it cannot.
    bool checkStack(int extra);

    // ---- the native function every registered script function wraps ----
    // Makes the global `name` a function whose calls go to the bridge (see Lua_helper).
    void registerFunction(const std::string& name);

    // What each registered closure points at besides its name (its state and its entry in
    // the callback table); owned by the state, so the closures' pointers stay good.
    struct Registration {
        LuaState* state;
        const void* entry;
    };

    lua_State* raw() const { return state_; }
    // The state a raw handle belongs to (null when it is not one of ours).
    static LuaState* of(lua_State* state);

private:
    friend struct Lua_helper;
    // The watchdog that stops overdue calls, the timing it reads, and the guard of a call.
    struct Watchdog;
    struct Timing;
    struct CallGuard;
    static void stopHook(lua_State* state, lua_Debug* debug);
    // The state's allocator, which keeps the count and the limit (`ud` is the Memory).
    struct Memory;
    static void* allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize);
    // One source's budget of trace bytes.
    struct TraceBudget {
        double bytes = SCRIPT_BURST_BYTES;
        double atMs = -1;
        bool leavingOut = false;
        std::size_t linesLeftOut = 0;
    };
    void refill(TraceBudget& budget);
    void sayLeftOut(TraceBudget& budget, TraceSource source);

    lua_State* state_ = nullptr;
    std::unique_ptr<Timing> timing_;
    std::unique_ptr<Memory> memory_;
    int callDepth_ = 0;
    int nativeDepth_ = 0;
    bool timedOut_ = false;
    TraceBudget budgets_[2];
    std::vector<std::unique_ptr<Registration>> registrations_;
};

}  // namespace platform::script
