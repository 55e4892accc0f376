#pragma once
// The rich presence: what the player is doing, shown by the presence application on the same
// machine. A thread of its own runs the client's callbacks every two seconds; screens change
// the shown presence with changePresence. Nothing in the game waits for it or fails with it.
#include <functional>
#include <optional>
#include <string>

#include "runtime/Object.h"
#include "runtime/Reflect.h"

class DiscordClient : public rt::Object {
    RT_CLASS(DiscordClient)
public:
    // The game's application id at the presence service (a setting of the build).
    static inline std::string clientID = "884413520317292584";
    static constexpr int CALLBACK_INTERVAL_MS = 2000;
    // Milliseconds since the epoch (a test may fix it).
    static inline std::function<double()> nowMs;

    // Starts the presence thread unless it runs: every title screen calls it, and one thread
    // serves them all. True for the call that started it.
    static bool initialize();
    // Ends the presence thread and closes the connection; safe to call more than once. A later
    // initialize starts a new thread.
    static void shutdown();
    static void changePresence(const std::string& details, const std::optional<std::string>& state,
                               const std::optional<std::string>& smallImageKey = std::nullopt,
                               std::optional<bool> hasStartTimestamp = std::nullopt, std::optional<rt::Float> endTimestamp = std::nullopt);
    static void onReady();
    static void onError(rt::Int code, const std::string& message);
    static void onDisconnected(rt::Int code, const std::string& message);

    // Whether the presence thread runs.
    static bool running();
};
