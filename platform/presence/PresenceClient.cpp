/*
 * Keeps one process-wide connection to a local Unix socket and exchanges length-framed JSON over
 * it. PresenceClient's static calls take the connection's lock and change its state; the socket is
 * opened from initialize and runCallbacks. Reading turns frames into events, which runCallbacks
 * hands to the handlers after releasing the lock. The latest record waits in the connection until
 * a READY frame arrives, and is sent again after a reconnect. Socket failures end in drop, so the
 * next callback run starts over with a fresh handshake.
 */
#include "platform/presence/PresenceClient.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "runtime/Failure.h"
#include "runtime/Json.h"

namespace platform::presence {

namespace {

enum Opcode : uint32_t { HANDSHAKE = 0, FRAME = 1, CLOSE = 2, PING = 3, PONG = 4 };

// A frame longer than this is taken for a broken stream.
constexpr uint32_t MAX_FRAME = 64 * 1024;

std::string jsonQuoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// An absent value adds nothing, while a present but empty one is written as "". The object must
// already hold its opening brace: a size above 1 means a member precedes this one and a comma is
// due.
void member(std::string& object, const char* name, const std::optional<std::string>& value) {
    if (!value) return;
    if (object.size() > 1) object += ",";
    object += jsonQuoted(name) + ":" + jsonQuoted(*value);
}

std::string activityJson(const PresenceRecord& record, long nonce) {
    std::string assets = "{";
    member(assets, "large_image", record.largeImageKey);
    member(assets, "large_text", record.largeImageText);
    member(assets, "small_image", record.smallImageKey);
    assets += "}";
    std::string activity = "{";
    member(activity, "details", record.details);
    member(activity, "state", record.state);
    if (record.startTimestamp != 0 || record.endTimestamp != 0) {
        std::string times = "{";
        if (record.startTimestamp != 0) times += "\"start\":" + std::to_string(record.startTimestamp);
        // With start 100 and end 160 this gives {"start":100,"end":160}; with the start 0 there is
        // no comma and only the end is written.
        if (record.endTimestamp != 0) times += std::string(times.size() > 1 ? "," : "") + "\"end\":" + std::to_string(record.endTimestamp);
        activity += std::string(activity.size() > 1 ? "," : "") + "\"timestamps\":" + times + "}";
    }
    // A size of 2 is the bare "{}", so a record without pictures gets no assets member.
    if (assets.size() > 2) activity += std::string(activity.size() > 1 ? "," : "") + "\"assets\":" + assets;
    activity += "}";
    return "{\"cmd\":\"SET_ACTIVITY\",\"args\":{\"pid\":" + std::to_string(::getpid()) + ",\"activity\":" + activity + "},\"nonce\":\"" +
           std::to_string(nonce) + "\"}";
}

// What a read found out, held by value so that the handlers can run once the lock is released.
struct Event {
    enum Kind { Ready, Errored, Disconnected } kind;
    int code = 0;
    std::string message;
};

// The shared state behind the static calls. Its methods do not lock, so the caller must hold
// `lock` already; the mutex is not recursive. An fd of -1 means no connection, and isReady is true
// only while a connection stands that has answered with READY.
class Connection {
public:
    std::mutex lock;
    std::string applicationId;
    PresenceHandlers handlers;
    bool initialized = false;
    std::string path;
    int fd = -1;
    bool isReady = false;
    // Bytes received but not yet split into frames, and bytes queued but not yet accepted by the
    // socket. Both belong to the current connection and are cleared with it.
    std::string incoming, outgoing;
    std::optional<PresenceRecord> last;
    bool lastSent = false;
    long nonce = 0;

    // Does nothing on a live connection, so it can run on each callback pass. A failure leaves fd
    // at -1 without an event, and the next pass tries again.
    void open() {
        if (fd >= 0) return;
        int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0) return;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path needs room for its terminating zero too, so one exactly as long as the array is
        // refused.
        if (path.size() >= sizeof address.sun_path) {
            ::close(socket);
            return;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(socket);
            return;
        }
        ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
        fd = socket;
        incoming.clear();
        outgoing.clear();
        // The handshake goes into the emptied queue first, ahead of any activity; isReady stays
        // false until the answer is read.
        queue(HANDSHAKE, "{\"v\":1,\"client_id\":" + jsonQuoted(applicationId) + "}");
        flush();
    }

    void drop() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        isReady = false;
        // The next connection shows the latest record again.
        lastSent = false;
        incoming.clear();
        outgoing.clear();
    }

    void queue(uint32_t opcode, const std::string& payload) {
        uint32_t header[2] = {opcode, static_cast<uint32_t>(payload.size())};  // little-endian on the machines we build for
        outgoing.append(reinterpret_cast<const char*>(header), sizeof header);
        outgoing += payload;
    }

    void flush() {
        // The socket may take part of the queue; the rest stays at the front for a later flush,
        // keeping frames whole and in order. A full socket buffer ends the attempt without loss,
        // while other errors drop the connection, which also ends this loop.
        while (fd >= 0 && !outgoing.empty()) {
            ssize_t wrote = ::send(fd, outgoing.data(), outgoing.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote > 0) {
                outgoing.erase(0, static_cast<size_t>(wrote));
            } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                return;
            } else {
                drop();
            }
        }
    }

    void sendLast() {
        if (!isReady || !last || lastSent) return;
        queue(FRAME, activityJson(*last, ++nonce));
        // Set before flushing, because a failed flush calls drop, which clears the mark again.
        // Setting it afterwards would hide that and the record would not be sent on the next
        // connection.
        lastSent = true;
        flush();
    }

    // Reads everything waiting and turns whole frames into events.
    void read(std::vector<Event>& events) {
        char buffer[4096];
        while (fd >= 0) {
            ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) {
                incoming.append(buffer, static_cast<size_t>(got));
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
            // Read before drop clears it. A connection lost before READY raises no event, so
            // repeated attempts against an application that does not answer stay silent.
            bool wasReady = isReady;
            drop();
            if (wasReady) events.push_back({Event::Disconnected, 0, "connection closed"});
            return;
        }
        while (incoming.size() >= 8) {
            uint32_t header[2];
            std::memcpy(header, incoming.data(), sizeof header);
            // Checked before waiting for the payload, so a bad length cannot make the buffer grow
            // towards it.
            if (header[1] > MAX_FRAME) {
                drop();
                events.push_back({Event::Errored, 0, "frame too long"});
                return;
            }
            // A frame is complete once its 8 header bytes and its payload are there: a 20-byte
            // payload needs 28. A shorter rest stays in `incoming` for the next read.
            if (incoming.size() < 8 + header[1]) break;
            std::string payload = incoming.substr(8, header[1]);
            incoming.erase(0, 8 + header[1]);
            // After a drop the buffer is empty and the socket closed, so there is nothing left to
            // split.
            if (!handle(header[0], payload, events)) return;
        }
    }

    // False when the connection ended.
    bool handle(uint32_t opcode, const std::string& payload, std::vector<Event>& events) {
        // Answered before the JSON is parsed, since the payload is echoed back as it came and need
        // not be JSON.
        if (opcode == PING) {
            queue(PONG, payload);
            flush();
            return fd >= 0;
        }
        rt::Dynamic message;
        try {
            message = rt::Json::parse(payload);
        } catch (const rt::Failure&) {
            drop();
            events.push_back({Event::Errored, 0, "unreadable frame"});
            return false;
        }
        // Gives a string as it is, null as empty text, and other values in their printed form.
        auto text = [&](const rt::Dynamic& value) {
            return value.isString() ? value.str() : value.isNull() ? std::string() : value.toString();
        };
        if (opcode == CLOSE) {
            drop();
            events.push_back({Event::Disconnected, message.field("code").asInt(), text(message.field("message"))});
            return false;
        }
        if (opcode != FRAME) return true;
        std::string event = text(message.field("evt"));
        if (text(message.field("cmd")) == "DISPATCH" && event == "READY") {
            // Must come before sendLast, which sends nothing while this is false.
            isReady = true;
            events.push_back({Event::Ready, 0, {}});
            sendLast();
        } else if (event == "ERROR") {
            rt::Dynamic data = message.field("data");
            events.push_back({Event::Errored, data.field("code").asInt(), text(data.field("message"))});
        }
        // sendLast may have dropped the connection while flushing; an ERROR event by itself leaves
        // it open.
        return fd >= 0;
    }
};

Connection& connection() {
    static Connection shared;
    return shared;
}

}  // namespace

std::string PresenceClient::defaultSocketPath() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/discord-ipc-0";
}

void PresenceClient::setSocketPath(const std::string& path) {
    std::lock_guard hold(connection().lock);
    connection().path = path;
}

std::string PresenceClient::socketPath() {
    std::lock_guard hold(connection().lock);
    // defaultSocketPath takes no lock, so it can be called while this one is held.
    return connection().path.empty() ? defaultSocketPath() : connection().path;
}

void PresenceClient::initialize(const std::string& applicationId, PresenceHandlers handlers, bool) {
    auto& c = connection();
    std::lock_guard hold(c.lock);
    // Replaced before the early return, so a second call on a live connection still changes the
    // handlers, though its application id is ignored. When the connection is down, the call starts
    // over and forgets the kept record.
    c.handlers = std::move(handlers);
    if (c.initialized && c.fd >= 0) return;
    c.initialized = true;
    c.applicationId = applicationId;
    c.last.reset();
    c.lastSent = false;
    if (c.path.empty()) c.path = defaultSocketPath();
    c.open();
}

void PresenceClient::runCallbacks() {
    auto& c = connection();
    std::vector<Event> events;
    PresenceHandlers handlers;
    {
        std::lock_guard hold(c.lock);
        if (!c.initialized) return;
        // Reconnects if needed, then sends what an earlier flush left over, then reads. Replies
        // queued during the read are flushed there.
        c.open();
        c.flush();
        c.read(events);
        // A copy, so a handler may call initialize or shutdown without destroying the function
        // that is running.
        handlers = c.handlers;
    }
    // Outside the lock: a handler may update the presence.
    for (const auto& event : events) {
        if (event.kind == Event::Ready && handlers.ready) handlers.ready();
        if (event.kind == Event::Errored && handlers.errored) handlers.errored(event.code, event.message);
        if (event.kind == Event::Disconnected && handlers.disconnected) handlers.disconnected(event.code, event.message);
    }
}

void PresenceClient::updatePresence(const PresenceRecord& record) {
    auto& c = connection();
    std::lock_guard hold(c.lock);
    c.last = record;
    // The copy kept in `last` gets the spare room, so a later text of up to 256 bytes can be
    // assigned into the same string without allocating.
    keepPresenceRoom(c.last->details);
    keepPresenceRoom(c.last->state);
    // Marks the new record as unsent even if it equals the previous one; sendLast then sends it
    // now or leaves it for READY.
    c.lastSent = false;
    c.sendLast();
}

void PresenceClient::shutdown() {
    auto& c = connection();
    std::lock_guard hold(c.lock);
    c.drop();
    c.handlers = {};
    // Stops runCallbacks from reconnecting. The last record and the socket path are kept, so
    // lastPresence still answers until the next initialize.
    c.initialized = false;
}

bool PresenceClient::ready() {
    std::lock_guard hold(connection().lock);
    return connection().isReady;
}

std::optional<PresenceRecord> PresenceClient::lastPresence() {
    std::lock_guard hold(connection().lock);
    return connection().last;
}

}  // namespace platform::presence
