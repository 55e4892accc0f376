// The presence client against a fake presence application on a Unix socket in a temporary
// folder: framed JSON in both directions, the handshake, activity updates and the events.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/presence/PresenceClient.h"
#include "runtime/Json.h"

namespace fs = std::filesystem;
using platform::presence::PresenceClient;
using platform::presence::PresenceHandlers;
using platform::presence::PresenceRecord;

namespace {

struct Frame {
    uint32_t opcode;
    std::string payload;
};

// Listens on a socket path, takes one client at a time, records its frames and sends ours.
class FakePresenceApp {
public:
    explicit FakePresenceApp(std::string path) : path_(std::move(path)) {
        fs::remove(path_);
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakePresenceApp() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        {
            std::lock_guard hold(lock_);
            if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);
        }
        thread_.join();
        fs::remove(path_);
    }

    void send(uint32_t opcode, const std::string& payload) {
        std::lock_guard hold(lock_);
        uint32_t header[2] = {opcode, static_cast<uint32_t>(payload.size())};
        std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
        bytes += payload;
        ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void sendReady() { send(1, R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1}})"); }

    // Waits until `count` frames have arrived (or the time passed); answers what came.
    std::vector<Frame> waitFor(size_t count, int ms = 2000) {
        std::unique_lock hold(lock_);
        arrived_.wait_for(hold, std::chrono::milliseconds(ms), [&] { return frames_.size() >= count; });
        return frames_;
    }
    bool waitForClient() {
        std::unique_lock hold(lock_);
        return arrived_.wait_for(hold, std::chrono::seconds(2), [&] { return client_ >= 0; });
    }

private:
    void serve() {
        while (!stopping_) {
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            {
                std::lock_guard hold(lock_);
                client_ = fd;
            }
            arrived_.notify_all();
            std::string buffer;
            char chunk[4096];
            ssize_t got;
            while ((got = ::recv(fd, chunk, sizeof chunk, 0)) > 0) {
                buffer.append(chunk, static_cast<size_t>(got));
                while (buffer.size() >= 8) {
                    uint32_t header[2];
                    std::memcpy(header, buffer.data(), 8);
                    if (buffer.size() < 8 + header[1]) break;
                    {
                        std::lock_guard hold(lock_);
                        frames_.push_back({header[0], buffer.substr(8, header[1])});
                    }
                    buffer.erase(0, 8 + header[1]);
                    arrived_.notify_all();
                }
            }
            std::lock_guard hold(lock_);
            ::close(fd);
            client_ = -1;
        }
    }

    std::string path_;
    int listener_ = -1;
    int client_ = -1;
    std::atomic<bool> stopping_{false};
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Frame> frames_;
    std::thread thread_;
};

struct Events {
    std::mutex lock;
    std::vector<std::string> seen;
    void add(std::string e) {
        std::lock_guard hold(lock);
        seen.push_back(std::move(e));
    }
    std::vector<std::string> list() {
        std::lock_guard hold(lock);
        return seen;
    }
};

struct Presence : ::testing::Test {
    std::string path = (fs::temp_directory_path() / ("tunevale-presence-" + std::to_string(::getpid()) + ".sock")).string();
    Events events;

    PresenceHandlers handlers() {
        return {[this] { events.add("ready"); },
                [this](int code, const std::string& m) { events.add("error " + std::to_string(code) + " " + m); },
                [this](int code, const std::string& m) { events.add("disconnected " + std::to_string(code) + " " + m); }};
    }
    void SetUp() override { PresenceClient::setSocketPath(path); }
    void TearDown() override { PresenceClient::shutdown(); }

    // Runs the callbacks until `done` holds or a second passed.
    template <class Done>
    void pumpUntil(Done done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            PresenceClient::runCallbacks();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

PresenceRecord menuRecord() {
    PresenceRecord r;
    r.details = "Playing";
    r.state = "Bopeebo \"hard\"";
    r.largeImageKey = "icon";
    r.largeImageText = "tunevale";
    r.smallImageKey = "bf";
    r.startTimestamp = 1700000000;
    r.endTimestamp = 1700000090;
    return r;
}

}  // namespace

TEST_F(Presence, SendsTheHandshakeThenTheActivityOnceReady) {
    FakePresenceApp app(path);
    PresenceClient::initialize("884413520317292584", handlers());
    auto frames = app.waitFor(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].opcode, 0u);
    auto handshake = rt::Json::parse(frames[0].payload);
    EXPECT_EQ(handshake.field("v").asInt(), 1);
    EXPECT_EQ(handshake.field("client_id").str(), "884413520317292584");

    // Given before the application is ready: kept, and only the latest is sent.
    PresenceRecord early = menuRecord();
    early.details = "Early";
    PresenceClient::updatePresence(early);
    PresenceClient::updatePresence(menuRecord());
    EXPECT_FALSE(PresenceClient::ready());

    app.sendReady();
    pumpUntil([&] { return !events.list().empty(); });
    EXPECT_EQ(events.list(), std::vector<std::string>{"ready"});
    EXPECT_TRUE(PresenceClient::ready());

    frames = app.waitFor(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].opcode, 1u);
    auto message = rt::Json::parse(frames[1].payload);
    EXPECT_EQ(message.field("cmd").str(), "SET_ACTIVITY");
    EXPECT_EQ(message.field("args").field("pid").asInt(), static_cast<int>(::getpid()));
    auto activity = message.field("args").field("activity");
    EXPECT_EQ(activity.field("details").str(), "Playing");
    EXPECT_EQ(activity.field("state").str(), "Bopeebo \"hard\"");
    EXPECT_EQ(activity.field("assets").field("large_image").str(), "icon");
    EXPECT_EQ(activity.field("assets").field("large_text").str(), "tunevale");
    EXPECT_EQ(activity.field("assets").field("small_image").str(), "bf");
    EXPECT_EQ(activity.field("timestamps").field("start").asInt(), 1700000000);
    EXPECT_EQ(activity.field("timestamps").field("end").asInt(), 1700000090);
}

TEST_F(Presence, LeavesOutWhatTheRecordDoesNotHold) {
    FakePresenceApp app(path);
    PresenceClient::initialize("1", handlers());
    ASSERT_TRUE(app.waitForClient());
    app.sendReady();
    pumpUntil([] { return PresenceClient::ready(); });
    PresenceRecord r;
    r.details = "In the Menus";
    r.largeImageKey = "icon";
    PresenceClient::updatePresence(r);
    auto frames = app.waitFor(2);
    ASSERT_EQ(frames.size(), 2u);
    auto activity = rt::Json::parse(frames[1].payload).field("args").field("activity");
    EXPECT_TRUE(activity.field("state").isNull());
    EXPECT_TRUE(activity.field("timestamps").isNull());
    EXPECT_TRUE(activity.field("assets").field("small_image").isNull());
}

TEST_F(Presence, ReportsErrorsClosesAndAnswersPings) {
    FakePresenceApp app(path);
    PresenceClient::initialize("1", handlers());
    ASSERT_TRUE(app.waitForClient());
    app.sendReady();
    app.send(3, "ping-7");
    app.send(1, R"({"cmd":"SET_ACTIVITY","evt":"ERROR","data":{"code":4000,"message":"bad activity"}})");
    app.send(2, R"({"code":4003,"message":"going away"})");
    pumpUntil([&] { return events.list().size() >= 3; });
    EXPECT_EQ(events.list(), (std::vector<std::string>{"ready", "error 4000 bad activity", "disconnected 4003 going away"}));
    EXPECT_FALSE(PresenceClient::ready());
    auto frames = app.waitFor(2);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[1].opcode, 4u);
    EXPECT_EQ(frames[1].payload, "ping-7");
}

TEST_F(Presence, WithoutTheApplicationCallsOnlyRecordAndALaterStartIsFound) {
    PresenceClient::initialize("1", handlers());
    PresenceClient::updatePresence(menuRecord());
    PresenceClient::runCallbacks();
    EXPECT_FALSE(PresenceClient::ready());
    ASSERT_TRUE(PresenceClient::lastPresence());
    EXPECT_EQ(*PresenceClient::lastPresence(), menuRecord());
    EXPECT_TRUE(events.list().empty());

    // The application starts later: the next callback run connects, and the kept record is
    // shown once it is ready.
    FakePresenceApp app(path);
    PresenceClient::runCallbacks();
    ASSERT_TRUE(app.waitForClient());
    app.sendReady();
    pumpUntil([] { return PresenceClient::ready(); });
    auto frames = app.waitFor(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(rt::Json::parse(frames[1].payload).field("args").field("activity").field("details").str(), "Playing");
}

TEST_F(Presence, UpdatesFromTwoThreadsWhileCallbacksRunKeepFramesWhole) {
    FakePresenceApp app(path);
    PresenceClient::initialize("1", handlers());
    ASSERT_TRUE(app.waitForClient());
    app.sendReady();
    pumpUntil([] { return PresenceClient::ready(); });
    std::atomic<bool> go{true};
    std::thread pump([&] {
        while (go) PresenceClient::runCallbacks();
    });
    auto writer = [](const char* who) {
        for (int i = 0; i < 200; ++i) {
            PresenceRecord r = menuRecord();
            r.details = std::string(who) + std::to_string(i);
            PresenceClient::updatePresence(r);
        }
    };
    std::thread a(writer, "a"), b(writer, "b");
    a.join();
    b.join();
    go = false;
    pump.join();
    // What the socket could not take at once goes out with the next callback runs.
    std::vector<Frame> frames;
    for (int i = 0; i < 200 && frames.size() < 401; ++i) {
        PresenceClient::runCallbacks();
        frames = app.waitFor(401, 20);
    }
    ASSERT_EQ(frames.size(), 401u);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(rt::Json::parse(frames[i].payload).field("cmd").str(), "SET_ACTIVITY") << i;
}

TEST(PresenceSocket, DefaultsToTheApplicationsSocketInTheRuntimeFolder) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    std::string keep = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    EXPECT_EQ(PresenceClient::defaultSocketPath(), "/run/user/1234/discord-ipc-0");
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(PresenceClient::defaultSocketPath(), "/tmp/discord-ipc-0");
    if (saved) ::setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
}
