#pragma once
// A client of the presence application running beside the game: it speaks the application's
// local protocol over its Unix socket (length-framed JSON: a handshake, then activity updates)
// behind four calls. Every call is safe from any thread; when no socket answers, the calls
// only record what was asked, and the next callback run tries the socket again.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace platform::presence {

// What the application shows: two lines of text, a large and a small picture, and a timer
// (seconds since the epoch; 0 means none).
struct PresenceRecord {
    std::optional<std::string> details;
    std::optional<std::string> state;
    std::optional<std::string> largeImageKey;
    std::optional<std::string> largeImageText;
    std::optional<std::string> smallImageKey;
    int startTimestamp = 0;
    int endTimestamp = 0;
    friend bool operator==(const PresenceRecord&, const PresenceRecord&) = default;
};

// Gives a text of a record room for a long one (a step's texts change length with a score or a
// count): a copy into it up to that length then makes no new string.
inline constexpr size_t presenceTextRoom = 256;
inline void keepPresenceRoom(std::string& text) {
    if (text.capacity() < presenceTextRoom) text.reserve(presenceTextRoom);
}
inline void keepPresenceRoom(std::optional<std::string>& text) {
    if (text) keepPresenceRoom(*text);
}

// Run from runCallbacks, on the thread that calls it.
struct PresenceHandlers {
    std::function<void()> ready;
    std::function<void(int code, const std::string& message)> errored;
    std::function<void(int code, const std::string& message)> disconnected;
};

class PresenceClient {
public:
    // Takes the handlers and opens the connection (a second call replaces the handlers and
    // keeps a live connection). `autoRegister` asks for the game to be registered as a launch
    // target; this client registers nothing.
    static void initialize(const std::string& applicationId, PresenceHandlers handlers, bool autoRegister = true);
    // Reads what the application sent (connects again when the connection is down), answers
    // its pings and runs the handlers of the events that arrived.
    static void runCallbacks();
    // Shows the record: sent at once when the connection is ready, else kept and sent when
    // it becomes ready (only the latest record waits).
    static void updatePresence(const PresenceRecord& record);
    // Closes the connection and forgets the handlers.
    static void shutdown();

    // The socket path; by default "discord-ipc-0" in $XDG_RUNTIME_DIR (else /tmp).
    static std::string defaultSocketPath();
    static void setSocketPath(const std::string& path);
    static std::string socketPath();

    // Whether the handshake was answered and the connection still stands.
    static bool ready();
    // The last record given to updatePresence since initialize, sent or not.
    static std::optional<PresenceRecord> lastPresence();
};

}  // namespace platform::presence
