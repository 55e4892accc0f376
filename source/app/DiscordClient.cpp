/*
 * Runs the presence client on a background thread and turns the game's details, state and times
 * into records for it. initialize starts the thread, which sets up the client and then runs its
 * callbacks in a loop until shutdown raises the stop flag and joins it. startLock guards whether a
 * thread was started, and the lock inside PresenceThread guards the stop flag. Where both are
 * needed, startLock is taken first; the opposite order could deadlock.
 */
#include "source/app/DiscordClient.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/log/Trace.h"
#include "platform/presence/PresenceClient.h"

using platform::log::trace;
using platform::presence::PresenceClient;
using platform::presence::PresenceRecord;

namespace {

// The presence thread: one at a time, stopped by shutdown or, at the latest, at exit.
struct PresenceThread {
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;

    void start() {
        {
            std::lock_guard hold(lock);
            // Lowered before the new thread exists; otherwise a start after a shutdown would find
            // the old flag and leave the loop at once.
            stopping = false;
        }
        thread = std::thread([this] {
            trace("Discord Client starting...");
            PresenceClient::initialize(DiscordClient::clientID,
                                       {&DiscordClient::onReady, &DiscordClient::onError, &DiscordClient::onDisconnected}, true);
            trace("Discord Client started.");
            std::unique_lock hold(lock);
            while (!stopping) {
                // The lock is released while callbacks run, so stop and running need not wait for
                // them, and a callback can take the lock itself.
                hold.unlock();
                PresenceClient::runCallbacks();
                hold.lock();
                // The wait ends as soon as stop notifies, so a shutdown does not sit out the full
                // interval. The condition is tested under the lock, which catches a stop raised
                // while the callbacks ran.
                wake.wait_for(hold, std::chrono::milliseconds(DiscordClient::CALLBACK_INTERVAL_MS), [this] { return stopping; });
            }
        });
    }
    void stop() {
        {
            std::lock_guard hold(lock);
            stopping = true;
        }
        wake.notify_all();
        // A thread cannot join itself, so a stop called from a callback only raises the flag.
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    }
    ~PresenceThread() { stop(); }
};

PresenceThread& presenceThread() {
    // The client's own state is made first, so it is still there while this one ends at exit.
    PresenceClient::socketPath();
    static PresenceThread shared;
    return shared;
}

std::mutex startLock;
bool started = false;

double currentMs() {
    if (DiscordClient::nowMs) return DiscordClient::nowMs();
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

PresenceRecord record(const std::optional<std::string>& details, const std::optional<std::string>& state) {
    PresenceRecord r;
    r.details = details;
    r.state = state;
    r.largeImageKey = "icon";
    r.largeImageText = "tunevale";
    return r;
}

}  // namespace

bool DiscordClient::initialize() {
    {
        std::lock_guard hold(startLock);
        if (started) return false;
        started = true;
        // Started under startLock, so two calls at the same time cannot both make a thread.
        presenceThread().start();
    }
    trace("Discord Client initialized");
    return true;
}

void DiscordClient::shutdown() {
    // Held through the stop, so that an initialize waits for the old thread to end before it
    // starts the next.
    std::lock_guard hold(startLock);
    if (started) presenceThread().stop();
    started = false;
    // Comes after the join, when the loop no longer runs callbacks on the connection being closed.
    PresenceClient::shutdown();
}

bool DiscordClient::running() {
    std::lock_guard hold(startLock);
    if (!started) return false;
    auto& t = presenceThread();
    std::lock_guard holdThread(t.lock);
    return !t.stopping;
}

void DiscordClient::changePresence(const std::string& details, const std::optional<std::string>& state,
                                   const std::optional<std::string>& smallImageKey, std::optional<bool> hasStartTimestamp,
                                   std::optional<rt::Float> endTimestamp) {
    double start = hasStartTimestamp.value_or(false) ? currentMs() : 0;
    double end = endTimestamp.value_or(0);
    // A positive endTimestamp is a length in milliseconds counted from the start. With a start of
    // 1700000000000 and a length of 90000, the record gets 1700000000 and 1700000090 seconds.
    // Without a start timestamp the start is 0 and the end becomes 90.
    if (endTimestamp && *endTimestamp > 0) end = start + *endTimestamp;
    // Filled in place: its strings keep their room from one call to the next, so the play
    // screen's presence of every step copies its text without making new strings.
    static std::mutex scratchLock;
    static PresenceRecord scratch;
    // Held until updatePresence returns, so a second caller cannot change the shared record while
    // it is being read.
    std::lock_guard hold(scratchLock);
    scratch.details = details;
    scratch.state = state;
    // True on the first call only, since record sets the large image key and nothing here clears
    // it.
    if (!scratch.largeImageKey) scratch = record(details, state);
    platform::presence::keepPresenceRoom(scratch.details);
    platform::presence::keepPresenceRoom(scratch.state);
    scratch.smallImageKey = smallImageKey;
    scratch.startTimestamp = rt::num::toInt(start / 1000);
    scratch.endTimestamp = rt::num::toInt(end / 1000);
    PresenceClient::updatePresence(scratch);
}

void DiscordClient::onReady() { PresenceClient::updatePresence(record(std::string("In the Menus"), std::nullopt)); }

void DiscordClient::onError(rt::Int code, const std::string& message) { trace("Error! " + std::to_string(code) + " : " + message); }

void DiscordClient::onDisconnected(rt::Int code, const std::string& message) {
    trace("Disconnected! " + std::to_string(code) + " : " + message);
}

RT_REGISTER(DiscordClient, "DiscordClient", rt::Object) {
    RT_STATIC_METHOD(c, initialize);
    RT_STATIC_METHOD(c, shutdown);
    RT_STATIC_METHOD(c, changePresence);
    RT_STATIC_METHOD(c, onReady);
    RT_STATIC_METHOD(c, onError);
    RT_STATIC_METHOD(c, onDisconnected);
}
