#include "platform/script/LuaState.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <luajit.h>
#include <lualib.h>
}

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/Lib.h"
#include "platform/app/Shutdown.h"
#include "platform/log/Trace.h"
#include "platform/script/BoundedLibrary.h"
#include "platform/storage/PlainFile.h"

namespace platform::script {

namespace {

const char* const STATE_KEY = "platform.script.state";
// A script file larger than this is refused unread.
constexpr std::size_t SCRIPT_SIZE_LIMIT = std::size_t(16) << 20;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void openLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

void removeField(lua_State* L, int table, const char* name) {
    lua_pushnil(L);
    lua_setfield(L, table, name);
}

void openSandbox(lua_State* L, LuaState& owner) {
    openLibrary(L, luaopen_base, "");
    openLibrary(L, luaopen_table, LUA_TABLIBNAME);
    openLibrary(L, luaopen_string, LUA_STRLIBNAME);
    openLibrary(L, luaopen_math, LUA_MATHLIBNAME);
    openLibrary(L, luaopen_bit, LUA_BITLIBNAME);
    openLibrary(L, luaopen_os, LUA_OSLIBNAME);

    // os keeps only its clocks: no processes, files, environment or exit.
    lua_getglobal(L, LUA_OSLIBNAME);
    lua_createtable(L, 0, 3);
    for (const char* kept : {"time", "clock", "date"}) {
        lua_getfield(L, -2, kept);
        lua_setfield(L, -2, kept);
    }
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_pop(L, 1);

    lua_pushvalue(L, LUA_GLOBALSINDEX);
    int globals = lua_gettop(L);
    removeField(L, globals, "dofile");
    removeField(L, globals, "loadfile");
    // Finalizers would run script code inside the game's own calls into the state, outside
    // any protected call and any time limit: no userdata with metatables for scripts.
    removeField(L, globals, "newproxy");
    lua_getfield(L, globals, LUA_STRLIBNAME);
    removeField(L, lua_gettop(L), "dump");
    lua_pop(L, 2);
    openBoundedPatterns(L, owner);
    openBoundedFunctions(L, owner);
}

}  // namespace

// The timing of the outermost call in progress, which the watchdog reads from its thread.
struct LuaState::Timing {
    // Counts the outermost calls; the one in progress, when `running`.
    std::atomic<std::uint64_t> generation{0};
    std::atomic<bool> running{false};
    // When the call began, moved on by the length of each piece of the game's work it asked for,
    // so that the time since is the script's own.
    std::atomic<std::int64_t> startNs{0};
    std::atomic<std::int64_t> limitNs{0};
    // The game's work: since when the piece under way runs (0: none), and what the finished
    // pieces took.
    std::atomic<std::int64_t> gameSinceNs{0};
    std::atomic<std::int64_t> gameNs{0};
    std::atomic<std::int64_t> gameLimitNs{0};
    // The call the watchdog found overdue (0: none), why, and whether its hook is still set.
    std::atomic<std::uint64_t> overdue{0};
    std::atomic<int> reason{0};
    std::atomic<bool> hooked{false};
    // Set by the watchdog when the main thread should look for the window's close.
    std::atomic<bool> pollDue{false};
    std::atomic<std::int64_t> polledNs{0};

    bool overdueNow() const { return running.load() && overdue.load() == generation.load(); }
};

namespace {
enum StopReason { OWN_TIME = 1, GAME_WORK = 2, CLOSING = 3 };
// How often a long call looks for the window's close, which only the main thread can see.
constexpr std::int64_t POLL_INTERVAL_NS = 100'000'000;
}  // namespace

// The one thread that stops overdue scripts. A loop in a script never calls back into the
// game, so the stop has to come from outside: once a call has run past its limit, or the
// program is asked to end, the watchdog sets a hook on the state that raises an error at every
// instruction until the outermost call has returned, so a script that catches the error cannot
// run one more instruction. States run with the compiler off, since compiled code never looks at
// hooks; setting a hook from outside the running code is how the library's own interpreter stops
// a script on a signal. The same hook, set now and then during a long call, lets the main thread
// look for the window's close.
struct LuaState::Watchdog {
    // Never destroyed: states held by statics close after every static destructor has run.
    static Watchdog& get() {
        static Watchdog* watchdog = new Watchdog;
        return *watchdog;
    }
    void add(LuaState* state) {
        std::lock_guard hold(lock);
        states.push_back(state);
        if (!thread.joinable()) thread = std::thread([this] { run(); });
        wake.notify_all();
    }
    void remove(LuaState* state) {
        std::lock_guard hold(lock);
        std::erase(states, state);
    }
    std::mutex lock;

private:
    void run() {
        std::unique_lock hold(lock);
        for (;;) {
            if (states.empty())
                wake.wait(hold);
            else
                wake.wait_for(hold, std::chrono::milliseconds(10));
            for (LuaState* state : states) check(*state);
        }
    }
    static void hook(LuaState& state) {
        state.timing_->hooked.store(true);
        lua_sethook(state.state_, &LuaState::stopHook, LUA_MASKCOUNT | LUA_MASKCALL | LUA_MASKRET, 1);
    }
    static void check(LuaState& state) {
        Timing& timing = *state.timing_;
        std::uint64_t call = timing.generation.load();
        bool running = timing.running.load();
        std::int64_t gameSince = timing.gameSinceNs.load();
        std::int64_t start = timing.startNs.load(), game = timing.gameNs.load();
        // A call that began while these were read is looked at next time.
        if (!running || call != timing.generation.load() || timing.overdue.load() == call) return;
        std::int64_t now = nowNs();
        std::int64_t own = (gameSince ? gameSince : now) - start;
        std::int64_t work = game + (gameSince ? now - gameSince : 0);
        int reason = app::Shutdown::requested()         ? CLOSING
                     : own > timing.limitNs.load()      ? OWN_TIME
                     : work > timing.gameLimitNs.load() ? GAME_WORK
                                                        : 0;
        if (reason) {
            timing.reason.store(reason);
            timing.overdue.store(call);
            hook(state);
            return;
        }
        if (app::Shutdown::pollWindowClose.load() && now - timing.polledNs.load() > POLL_INTERVAL_NS) {
            timing.polledNs.store(now);
            timing.pollDue.store(true);
            hook(state);
        }
    }

    std::condition_variable wake;
    std::vector<LuaState*> states;
    std::thread thread;
};

bool LuaState::mustStop() const { return timing_ && (timing_->overdueNow() || (timing_->running.load() && app::Shutdown::requested())); }

int LuaState::raiseStop(lua_State* L) const {
    if (app::Shutdown::requested()) return luaL_error(L, "the script was stopped: the game is closing");
    if (timing_->reason.load() == GAME_WORK)
        return luaL_error(L, "the script kept the game at work for more than %d ms in one call and was stopped", int(gameWorkLimitMs));
    return luaL_error(L, "the script ran for more than %d ms and was stopped", int(callTimeLimitMs));
}

void LuaState::stopHook(lua_State* L, lua_Debug*) {
    LuaState* state = LuaState::of(L);
    if (!state) return;
    Timing& timing = *state->timing_;
    // The window's close can be seen only here, on the main thread, while the script runs.
    if (timing.pollDue.exchange(false))
        if (app::Shutdown::Poll poll = app::Shutdown::pollWindowClose.load()) poll();
    // A stop stands until the call returns, so it needs no lock; clearing the hook is decided
    // under the watchdog's, so that a stop it sets meanwhile is not cleared here.
    if (!state->mustStop()) {
        std::unique_lock hold(Watchdog::get().lock);
        if (!state->mustStop()) {
            // Set for a look at the window, or just as the call it was meant for returned.
            lua_sethook(L, nullptr, 0, 0);
            timing.hooked.store(false);
            return;
        }
    }
    state->raiseStop(L);
}

LuaState::NativeCall::NativeCall(lua_State* L, LuaState& state) : owner(state) {
    if (++owner.nativeDepth_ <= MAX_NATIVE_DEPTH) return;
    --owner.nativeDepth_;
    luaL_error(L, "C stack overflow");
}

LuaState::GameWork::GameWork(LuaState& state) : owner(state) {
    Timing& timing = *owner.timing_;
    // Only the outermost piece of work counts; a call of the script's made during it is the
    // game's work too.
    if (!timing.running.load() || timing.gameSinceNs.load() != 0) return;
    since = nowNs();
    timing.gameSinceNs.store(since);
}

LuaState::GameWork::~GameWork() {
    if (!since) return;
    Timing& timing = *owner.timing_;
    std::int64_t taken = nowNs() - since;
    // The start moves on first: the watchdog, reading the piece as over, must see it moved.
    timing.startNs.fetch_add(taken);
    timing.gameNs.fetch_add(taken);
    timing.gameSinceNs.store(0);
}

// Arms the time limit for an outermost call; nested calls run inside its limit.
struct LuaState::CallGuard {
    LuaState& state;
    bool outermost;
    explicit CallGuard(LuaState& s) : state(s), outermost(s.callDepth_ == 0) {
        ++state.callDepth_;
        if (!outermost) return;
        state.timedOut_ = false;
        state.nativeDepth_ = 0;
        Timing& timing = *state.timing_;
        timing.limitNs.store(std::int64_t(state.callTimeLimitMs * 1e6));
        timing.gameLimitNs.store(std::int64_t(state.gameWorkLimitMs * 1e6));
        timing.gameSinceNs.store(0);
        timing.gameNs.store(0);
        std::int64_t now = nowNs();
        timing.startNs.store(now);
        timing.polledNs.store(now);
        timing.generation.fetch_add(1);
        timing.running.store(true);
    }
    ~CallGuard() {
        --state.callDepth_;
        if (!outermost) return;
        Timing& timing = *state.timing_;
        state.timedOut_ = timing.overdueNow();
        timing.running.store(false);
        timing.pollDue.store(false);
        if (!timing.hooked.load()) return;
        std::lock_guard hold(Watchdog::get().lock);
        if (state.state_) lua_sethook(state.state_, nullptr, 0, 0);
        timing.hooked.store(false);
    }
};

// The count of what the state holds; `limited` while script code runs.
struct LuaState::Memory {
    std::size_t inUse = 0;
    std::size_t limit = 0;
    bool limited = false;
};

void* LuaState::allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) {
    auto& memory = *static_cast<Memory*>(ud);
    if (!block) oldSize = 0;
    if (newSize == 0) {
        std::free(block);
        memory.inUse -= oldSize;
        return nullptr;
    }
    // A failed allocation is the library's "not enough memory" error, raised in the call.
    if (memory.limited && newSize > oldSize && memory.inUse - oldSize + newSize > memory.limit) return nullptr;
    void* moved = std::realloc(block, newSize);
    if (moved) memory.inUse = memory.inUse - oldSize + newSize;
    return moved;
}

std::size_t LuaState::memoryInUse() const { return memory_ ? memory_->inUse : 0; }

const char* LuaState::languageVersion() { return LUA_VERSION; }
const char* LuaState::engineVersion() { return LUAJIT_VERSION; }

void LuaState::construct() {
    memory_ = std::make_unique<Memory>();
    state_ = lua_newstate(&LuaState::allocate, memory_.get());
    if (!state_) rt::fail("cannot open a script state: out of memory");
    luaJIT_setmode(state_, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    lua_pushlightuserdata(state_, this);
    lua_setfield(state_, LUA_REGISTRYINDEX, STATE_KEY);
    openSandbox(state_, *this);
    timing_ = std::make_unique<Timing>();
    Watchdog::get().add(this);
}

LuaState::LuaState() = default;
LuaState::~LuaState() { close(); }

void LuaState::close() {
    if (!state_) return;
    for (TraceSource source : {TraceSource::Script, TraceSource::Game}) sayLeftOut(budgets_[int(source)], source);
    Watchdog::get().remove(this);
    lua_close(state_);
    state_ = nullptr;
}

LuaState* LuaState::of(lua_State* state) {
    lua_getfield(state, LUA_REGISTRYINDEX, STATE_KEY);
    auto* owner = static_cast<LuaState*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return owner;
}

int LuaState::loadText(std::string_view text, const std::string& chunkName) {
    if (!state_) return ERRRUN;
    return loadTextChunk(state_, *this, text.data(), text.size(), chunkName.c_str());
}

int LuaState::loadFile(const std::string& path) {
    if (!state_) return ERRFILE;
    std::string error;
    auto text = storage::PlainFile::tryRead(path, &error, SCRIPT_SIZE_LIMIT);
    if (!text) {
        std::string message = "cannot read " + path + ": " + error;
        lua_pushlstring(state_, message.data(), message.size());
        return ERRFILE;
    }
    return loadText(*text, "@" + path);
}

int LuaState::pcall(int argumentCount, int resultCount) {
    if (!state_) return ERRRUN;
    // Once the program is asked to end, no script work begins.
    if (app::Shutdown::requested()) {
        lua_settop(state_, -argumentCount - 2);
        lua_pushliteral(state_, "the script was stopped: the game is closing");
        if (callDepth_ == 0) timedOut_ = true;
        return ERRRUN;
    }
    int status;
    {
        CallGuard guard(*this);
        bool wasLimited = memory_->limited;
        memory_->limit = memoryLimitBytes;
        memory_->limited = true;
        status = lua_pcall(state_, argumentCount, resultCount, 0);
        memory_->limited = wasLimited;
    }
    if (status == OK || callDepth_ > 0) return status;
    // What a failed call left behind is garbage now; near the limit it is given back at once,
    // since the collector's own schedule could come only after the next call was refused.
    if (status == ERRMEM || memory_->inUse > memoryLimitBytes / 2) lua_gc(state_, LUA_GCCOLLECT, 0);
    if (status == ERRMEM) {
        // The library's own text does not say whose memory ran out.
        lua_pop(state_, 1);
        lua_pushfstring(state_, "the script asked for more than %d MB of memory and was stopped", int(memoryLimitBytes >> 20));
    }
    return status;
}

namespace {
bool byScript(LuaState::TraceSource source) { return source == LuaState::TraceSource::Script; }
}  // namespace

void LuaState::refill(TraceBudget& budget) {
    double now = Lib::clock()->nowMs();
    if (budget.atMs >= 0 && now > budget.atMs)
        budget.bytes = std::min(SCRIPT_BURST_BYTES, budget.bytes + (now - budget.atMs) * SCRIPT_BYTES_PER_SECOND / 1000);
    budget.atMs = now;
}

void LuaState::sayLeftOut(TraceBudget& budget, TraceSource source) {
    if (budget.linesLeftOut > 0)
        platform::log::trace(std::to_string(budget.linesLeftOut) + (budget.linesLeftOut == 1 ? " line" : " lines") +
                             (byScript(source) ? " the script wrote " : " the game wrote about the script ") +
                             (budget.linesLeftOut == 1 ? "was" : "were") + " left out");
    budget.linesLeftOut = 0;
    budget.leavingOut = false;
}

bool LuaState::mayTrace(TraceSource source) {
    TraceBudget& budget = budgets_[int(source)];
    refill(budget);
    if (budget.leavingOut && budget.bytes >= SCRIPT_RESUME_BYTES) sayLeftOut(budget, source);
    if (budget.leavingOut) ++budget.linesLeftOut;
    return !budget.leavingOut;
}

void LuaState::scriptTrace(std::string_view line, std::size_t wholeLength, TraceSource source) {
    if (!mayTrace(source)) return;
    TraceBudget& budget = budgets_[int(source)];
    wholeLength = std::max(wholeLength, line.size());
    std::string written(line.substr(0, SCRIPT_LINE_LIMIT));
    if (wholeLength > SCRIPT_LINE_LIMIT) written += "... (" + std::to_string(wholeLength - written.size()) + " more bytes left out)";
    if (double(written.size()) > budget.bytes) {
        budget.leavingOut = true;
        budget.linesLeftOut = 1;
        platform::log::trace(std::string(byScript(source) ? "the script writes" : "the game writes about the script") + " more than " +
                             std::to_string(int(SCRIPT_BYTES_PER_SECOND) >> 10) + " KB a second: the lines are left out for a while");
        return;
    }
    budget.bytes -= double(written.size());
    platform::log::trace(written);
}

int LuaState::getTop() const { return state_ ? lua_gettop(state_) : 0; }
void LuaState::setTop(int index) {
    if (state_) lua_settop(state_, index);
}
int LuaState::type(int index) const { return state_ ? lua_type(state_, index) : TNONE; }
const char* LuaState::typeName(int type) {
    static const char* const names[] = {"no value", "nil",   "boolean",  "userdata", "number",
                                        "string",   "table", "function", "userdata", "thread"};
    return type >= TNONE && type <= TTHREAD ? names[type + 1] : "unknown";
}
double LuaState::toNumber(int index) const { return state_ ? lua_tonumber(state_, index) : 0; }
bool LuaState::toBoolean(int index) const { return state_ && lua_toboolean(state_, index) != 0; }
std::optional<std::string> LuaState::toText(int index) const {
    auto view = textView(index);
    if (!view) return std::nullopt;
    return std::string(*view);
}
std::optional<std::string_view> LuaState::textView(int index) const {
    if (!state_) return std::nullopt;
    size_t length = 0;
    const char* text = lua_tolstring(state_, index, &length);
    if (!text) return std::nullopt;
    return std::string_view(text, length);
}
void LuaState::pushNil() {
    if (state_) lua_pushnil(state_);
}
void LuaState::pushNumber(double value) {
    if (state_) lua_pushnumber(state_, value);
}
void LuaState::pushInteger(std::int64_t value) {
    if (state_) lua_pushnumber(state_, lua_Number(value));
}
void LuaState::pushBoolean(bool value) {
    if (state_) lua_pushboolean(state_, value);
}
void LuaState::pushString(std::string_view value) {
    if (state_) lua_pushlstring(state_, value.data(), value.size());
}
void LuaState::createTable(int listSize, int recordSize) {
    if (state_) lua_createtable(state_, listSize, recordSize);
}
void LuaState::setTable(int index) {
    if (state_) lua_settable(state_, index);
}
// Raw accesses: a metatable the script put on its globals must not run script code inside
// the game's calls, which are neither protected nor timed.
void LuaState::getGlobal(const char* name) {
    if (!state_) return;
    lua_pushstring(state_, name);
    lua_rawget(state_, LUA_GLOBALSINDEX);
}
void LuaState::setGlobal(const char* name) {
    if (!state_) return;
    lua_pushstring(state_, name);
    lua_insert(state_, -2);
    lua_rawset(state_, LUA_GLOBALSINDEX);
}
bool LuaState::checkStack(int extra) { return state_ && lua_checkstack(state_, extra) != 0; }

}  // namespace platform::script

RT_REGISTER(platform::script::LuaState, "platform.script.LuaState", rt::Object) {
    RT_FIELD(c, callTimeLimitMs);
    RT_METHOD(c, close);
    RT_METHOD(c, isOpen);
    RT_METHOD(c, getTop);
    RT_METHOD(c, setTop);
    RT_METHOD(c, type);
}
