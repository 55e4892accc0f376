// The portal glue over our https portal client, against a portal served on 127.0.0.1: the
// published-version call two seconds after noLogin, and the login constructor through a stored
// session and through the portal's login page. Calls are signed with the application's key,
// and the session is kept where only the user can read it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "ScreenTestSupport.h"
#include "engine/FlxState.h"
#include "platform/Lib.h"
#include "platform/app/Application.h"
#include "platform/app/MainQueue.h"
#include "platform/net/Hmac.h"
#include "runtime/Json.h"
#include "source/app/HttpsPortalClient.h"
#include "source/app/PLio.h"
#include "tests/platform_net/TlsTestServer.h"
#include "tests/support/GameHarness.h"

namespace {

using platform::app::MainQueue;

// Used on both sides: the tests hand it to the client, and the fake portal works out the expected
// signature with it.
const char* const KEY = "a-test-key";

// A portal that answers the calls of our client, checking each call's signature.
struct FakePortal {
    // What one request carried, kept for the test to look at later. The two flags tell a call
    // without a signature from one whose signature is wrong.
    struct Call {
        std::string component, appId, sessionId;
        rt::Dynamic parameters;
        bool signedRight = false, isSigned = false;
    };
    // Guards `calls`, since requests are answered off the test's thread and may come in at the
    // same time.
    std::mutex lock;
    std::vector<Call> calls;
    // After this many session checks of a new session, its player has logged in.
    int checksBeforeLogin = 2;
    // Counted for the session "new-456" alone, because the && in respond() skips the increment for
    // other sessions.
    int newSessionChecks = 0;

    std::string respond(const std::string& request) {
        // The body starts after the blank line that ends the headers; the 4 steps over "\r\n\r\n".
        std::string body = request.substr(request.find("\r\n\r\n") + 4);
        rt::Dynamic sent = rt::Json::parse(body);
        // The call travels as JSON text inside the outer JSON, and the signature covers exactly
        // that text. It is kept as received, because parsing and writing it again could change the
        // order or spacing and with them the signature.
        std::string callText = sent.field("call").str();
        rt::Dynamic call = rt::Json::parse(callText);
        Call seen;
        seen.component = call.field("component").str();
        seen.parameters = call.field("parameters");
        seen.appId = sent.field("app_id").toString();
        // A call made before there is a session has no string here and is recorded with an empty
        // one.
        seen.sessionId = sent.field("session_id").isString() ? sent.field("session_id").str() : "";
        seen.isSigned = sent.field("signature").isString();
        seen.signedRight = seen.isSigned && sent.field("signature").str() == platform::net::hmacSha256Hex(KEY, callText);
        // Stays an empty record for a component not handled below, which is still answered as a
        // success.
        rt::Dynamic data = rt::Dynamic::record();
        if (seen.component == "App.getCurrentVersion") {
            data = rt::Dynamic::record({{"current_version", "1.5.0 beta"}});
        } else if (seen.component == "Gateway.checkSession") {
            // The stored session is logged in from the start. For the new one the count goes up
            // before it is compared: with checksBeforeLogin at 2, checks 1 and 2 answer no and
            // check 3 answers yes.
            bool in = seen.sessionId == "kept-123" || (seen.sessionId == "new-456" && ++newSessionChecks > checksBeforeLogin);
            data = rt::Dynamic::record(
                {{"session",
                  rt::Dynamic::record({{"id", seen.sessionId}, {"logged_in", in}, {"user", rt::Dynamic::record({{"name", "tester"}})}})}});
        } else if (seen.component == "Gateway.startSession") {
            // Starting a session gives an id that is not logged in yet, and the page on which the
            // player is to log in.
            data = rt::Dynamic::record(
                {{"session",
                  rt::Dynamic::record({{"id", "new-456"}, {"logged_in", false}, {"passport_url", "https://localhost/login?s=new-456"}})}});
        } else if (seen.component == "Medal.getList") {
            // One medal of each kind, so that a test can tell that the client really reads the
            // unlocked flag.
            data = rt::Json::parse(R"({"medals": [{"id": 60960, "unlocked": false}, {"id": 1, "unlocked": true}]})");
        } else if (seen.component == "ScoreBoard.getBoards") {
            data = rt::Json::parse(R"({"scoreboards": [{"id": 7, "name": "Bopeebo"}]})");
        }
        {
            // Recorded before the reply goes out, so once the client has acted on an answer the
            // call is already in the list. The lock covers the push alone.
            std::lock_guard<std::mutex> hold(lock);
            calls.push_back(seen);
        }
        std::string reply = rt::Json::stringify(
            rt::Dynamic::record({{"success", true}, {"result", rt::Dynamic::record({{"component", seen.component}, {"data", data}})}}));
        return tlstest::answer("200 OK", "Content-Type: application/json\r\nContent-Length: " + std::to_string(reply.size()) + "\r\n",
                               reply);
    }
    // Copies the names under the lock, so the caller can compare or sort the result while further
    // requests arrive.
    std::vector<std::string> components() {
        std::lock_guard<std::mutex> hold(lock);
        std::vector<std::string> names;
        for (auto& call : calls) names.push_back(call.component);
        return names;
    }
};

// Points the portal client at the fake by way of its static settings. The old options and check
// interval are read when the fixture is constructed, ahead of SetUp changing them, and are put
// back in TearDown.
struct PortalOverHttps : ::testing::Test {
    FakePortal fake;
    std::unique_ptr<tlstest::TestServer> server;
    screentest::ScratchSave save;
    platform::net::HttpsOptions savedOptions = HttpsPortalClient::options();
    int savedCheckMs = HttpsPortalClient::loginCheckMs;

    void SetUp() override {
        // The handler refers to this fixture's `fake`, so the server has to stop before the
        // fixture goes.
        server = std::make_unique<tlstest::TestServer>([this](const std::string& request) { return fake.respond(request); });
        // The port is known only after the server has started, so the address is set here and not
        // earlier.
        PLio::endpoint = tlstest::localUrl(server->port(), "/portal");
        // The server's certificate comes from the test's own authority, which the client must be
        // told to trust or the TLS handshake fails.
        HttpsPortalClient::options() = tlstest::trusting(tlstest::Credentials::shared().authorityPem);
        // The wait between two checks for a finished login, cut to 20 ms so that the three checks
        // take little time.
        HttpsPortalClient::loginCheckMs = 20;
        PLio::isLoggedIn = false;
        PLio::gotOnlineVer = false;
    }
    void TearDown() override {
        // The client is let go first and the server last, so the client does not outlive the
        // portal it talks to.
        PLio::client = nullptr;
        PLio::endpoint.clear();
        PLio::isLoggedIn = false;
        PLio::gotOnlineVer = false;
        // The listeners refer to locals of the test that added them, while the signal is a static.
        PLio::plDataLoaded->removeAll();
        HttpsPortalClient::options() = savedOptions;
        HttpsPortalClient::loginCheckMs = savedCheckMs;
        platform::Lib::setUrlOpener(nullptr);
        server.reset();
    }
    // Frames of the game with the main thread's queue drained, until `done` or about 10 s.
    static bool runUntil(enginegame::GameHarness& harness, const std::function<bool()>& done) {
        // Two clocks run here: each round sleeps 5 ms of real time, so 2000 rounds last about 10
        // s, while the game moves on 10 ms a round. The sleep gives the network threads time to
        // answer, and draining before the frame lets their results take effect on the game's
        // thread.
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
            MainQueue::drain();
            harness.frame(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more, so a result that came in the very last round still counts.
        return done();
    }
};

}  // namespace

TEST_F(PortalOverHttps, NoLoginAsksForThePublishedVersionTwoSecondsLater) {
    enginegame::GameHarness harness(&zazovu::FlxState::staticClass(), 100);
    auto application = rt::make<platform::app::Application>();
    application->meta->set("version", "0.2.7");
    screentest::TraceCapture traces;
    PLio::noLogin("app-1");
    EXPECT_EQ(PLio::GAME_VER, "v0.2.7");
    // 190 frames of 10 ms are 1.9 s of game time, just short of the two seconds. The queue is
    // drained as well, so a call that was merely queued would show up.
    for (int frame = 0; frame < 190; ++frame) {
        MainQueue::drain();
        harness.frame(10);
    }
    EXPECT_TRUE(fake.components().empty()) << "nothing is asked before two seconds";
    // The wait is for the flag and not for the request, as the versions checked below are set when
    // the answer has been handled.
    ASSERT_TRUE(runUntil(harness, [] { return PLio::gotOnlineVer; }));
    EXPECT_EQ(fake.components(), std::vector<std::string>{"App.getCurrentVersion"});
    EXPECT_EQ(fake.calls[0].appId, "app-1");
    // The client sends its own version with the "v" in front, as noLogin built it from the
    // application's meta data.
    EXPECT_EQ(fake.calls[0].parameters.field("version").toString(), "v0.2.7");
    EXPECT_FALSE(fake.calls[0].isSigned) << "no key was given";
    EXPECT_EQ(PLio::GAME_VER, "1.5.0 beta");
    // The numbers are the part before the space: "1.5.0 beta" gives "1.5.0".
    EXPECT_EQ(PLio::GAME_VER_NUMS, "1.5.0");
    EXPECT_TRUE(traces.has("CURRENT PL VERSION: 1.5.0 beta"));
    EXPECT_TRUE(traces.has("CURRENT PL VERSION: 1.5.0"));
}

TEST_F(PortalOverHttps, AStoredSessionLogsInSignedAndIsKeptForTheOwnerOnly) {
    enginegame::GameHarness harness(&zazovu::FlxState::staticClass(), 100);
    screentest::TraceCapture traces;
    int loaded = 0;
    // Added before the glue is made, because the constructor itself begins the login.
    PLio::plDataLoaded->add(rt::Listener<void()>([&] { ++loaded; }));
    auto glue = rt::make<PLio>("app-1", KEY, "kept-123");
    EXPECT_TRUE(traces.has("connecting to playcorner"));
    // Traces whether a session was passed in, not the session itself; the test without one expects
    // "false".
    EXPECT_TRUE(traces.has("true"));
    EXPECT_TRUE(traces.has("attempting login"));
    glue = nullptr;  // the handlers keep the glue
    // The medals and boards are asked for by the login handler, so three recorded calls mean that
    // the login has already been handled.
    ASSERT_TRUE(runUntil(harness, [&] { return fake.components().size() >= 3; }));
    EXPECT_TRUE(PLio::isLoggedIn);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(traces.has("logged in! user:tester"));
    // The medals and the boards are asked for at once, each on a thread of its own: either may
    // reach the portal first.
    auto components = fake.components();
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0], "Gateway.checkSession");
    // The session check has to come first and stays in place; the other two are sorted because
    // their order is open.
    std::sort(components.begin() + 1, components.end());
    EXPECT_EQ(components[1], "Medal.getList");
    EXPECT_EQ(components[2], "ScoreBoard.getBoards");
    // Each call carries the session and a signature that matches its text, the session check
    // included.
    for (auto& call : fake.calls) {
        EXPECT_TRUE(call.signedRight) << call.component;
        EXPECT_EQ(call.sessionId, "kept-123") << call.component;
    }
    // A recorded call does not mean that its answer has been read, so the test waits again until
    // the client has both the boards and the medals.
    EXPECT_TRUE(runUntil(harness, [] { return PLio::client->scoreboards().size() == 1 && PLio::client->medalUnlocked(1); }));
    EXPECT_TRUE(PLio::client->medalUnlocked(1));
    EXPECT_FALSE(PLio::client->medalUnlocked(60960));
    // Traces may be kept or shown, so neither the session nor the key may appear in one.
    for (auto& line : traces.lines) EXPECT_EQ(line.find("kept-123"), std::string::npos) << "a trace shows the session: " << line;
    for (auto& line : traces.lines) EXPECT_EQ(line.find(KEY), std::string::npos) << "a trace shows the key: " << line;

    struct stat kept {};
    ASSERT_EQ(::stat(HttpsPortalClient::keptSessionPath().c_str(), &kept), 0);
    // The mask leaves the permission bits: 0600 lets the owner read and write and shuts out group
    // and others.
    EXPECT_EQ(kept.st_mode & 0777, 0600u);
    EXPECT_EQ(HttpsPortalClient::keptSession(), "kept-123");
}

TEST_F(PortalOverHttps, WithoutASessionThePlayerLogsInOnThePortalsPage) {
    enginegame::GameHarness harness(&zazovu::FlxState::staticClass(), 100);
    std::vector<std::string> opened;
    // Catches the login page's address, so no browser opens during the test.
    platform::Lib::setUrlOpener([&](const std::string& url, const std::string&) { opened.push_back(url); });
    screentest::TraceCapture traces;
    auto glue = rt::make<PLio>("app-1", KEY);
    EXPECT_TRUE(traces.has("false"));
    EXPECT_FALSE(traces.has("attempting login"));
    // The client starts a session, opens the login page and then checks the session at the set
    // interval until the portal says the player is logged in.
    ASSERT_TRUE(runUntil(harness, [] { return PLio::isLoggedIn; }));
    // One entry exactly: the page is opened once, however many checks follow.
    EXPECT_EQ(opened, std::vector<std::string>{"https://localhost/login?s=new-456"});
    auto components = fake.components();
    // One start and three checks are certain by now. The medal and board calls run on their own
    // threads and may or may not have arrived, hence "at least".
    ASSERT_GE(components.size(), 4u);
    EXPECT_EQ(components[0], "Gateway.startSession");
    // Two checks are answered with no and the third with yes, after which the checking stops.
    EXPECT_EQ(std::count(components.begin(), components.end(), "Gateway.checkSession"), fake.checksBeforeLogin + 1);
    // The new session is stored after the login, so it can be passed in as the stored session on a
    // later start.
    EXPECT_EQ(HttpsPortalClient::keptSession(), "new-456");
    EXPECT_EQ(PLio::client->userName(), "tester");
}
