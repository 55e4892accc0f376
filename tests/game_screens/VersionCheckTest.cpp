// The version check against https servers on 127.0.0.1: whatever the server does, the check
// returns at once and the title goes on to the main menu, within the check's deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ScreenTestSupport.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "platform/app/MainQueue.h"
#include "source/app/VersionCheck.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/TitleState.h"
#include "tests/platform_net/TlsTestServer.h"
#include "tests/support/GameHarness.h"

using platform::app::MainQueue;

namespace {

// An empty state for the game to sit in, so that a change to the main menu can only come from the
// check.
class Idle : public MusicBeatState {
    RT_CLASS(Idle)
};

// The endpoint and the options are shared by the whole process. They are copied before a test
// changes them and put back afterwards.
struct Check : ::testing::Test {
    std::string savedEndpoint = VersionCheck::endpoint;
    platform::net::HttpsOptions savedOptions = VersionCheck::options();
    void TearDown() override {
        VersionCheck::endpoint = savedEndpoint;
        VersionCheck::options() = savedOptions;
    }

    // Runs the title's check on a running game; answers whether the main menu followed, and
    // how long the check took to call back.
    struct Outcome {
        bool mainMenu = false;
        // The first is the time checkVersion() itself took, the second the time until the main
        // menu showed or the loop gave up. Both are real milliseconds, not game time.
        double returnedAfterMs = 0, finishedAfterMs = 0;
    };
    Outcome confirm() {
        enginegame::GameHarness harness(&Idle::staticClass());
        harness.frame(10);
        // The title is never made the game's state; only its check is called. The reference lasts
        // until confirm() returns, so the title is still there when the answer comes.
        auto title = rt::make<TitleState>();
        auto started = std::chrono::steady_clock::now();
        auto elapsed = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(); };
        title->checkVersion();
        Outcome outcome;
        outcome.returnedAfterMs = elapsed();
        // The frame loop keeps running while the request is out.
        for (int frame = 0; frame < 1500 && !rt::cast<MainMenuState>(harness.game->_state); ++frame) {
            MainQueue::drain();
            harness.frame(8);
            // Gives the request real time to proceed. At 5 ms or more a pass, 1500 passes last at
            // least 7.5 s, which is longer than any wait the tests expect.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        outcome.finishedAfterMs = elapsed();
        // Looked up again, because the loop also ends when its passes run out.
        outcome.mainMenu = rt::cast<MainMenuState>(harness.game->_state) != nullptr;
        return outcome;
    }
};

}  // namespace

RT_REGISTER(Idle, "VersionCheckIdle", MusicBeatState) {}

TEST_F(Check, AnyReplyLeadsToTheMainMenu) {
    // A version number and an empty body: what the reply says must not decide whether the menu
    // follows.
    for (const char* body : {"1.4.2\n", ""}) {
        tlstest::TestServer server([&](const std::string&) {
            // The length is counted from the body, 6 for "1.4.2\n" and 0 for the empty one.
            return tlstest::answer("200 OK", "Content-Length: " + std::to_string(std::string(body).size()) + "\r\n", body);
        });
        // The port is known only once the server exists, so the endpoint is set after it.
        VersionCheck::endpoint = tlstest::localUrl(server.port());
        VersionCheck::options() = tlstest::trusting(tlstest::Credentials::shared().authorityPem);
        screentest::TraceCapture traces;
        auto outcome = confirm();
        EXPECT_TRUE(outcome.mainMenu) << '"' << body << '"';
        EXPECT_FALSE(traces.hasPrefix("error: ")) << '"' << body << '"';
        EXPECT_NE(server.lastRequest().find("GET /version.txt HTTP/1.1"), std::string::npos);
    }
}

TEST_F(Check, AnAddressInTheEnvironmentComesBeforeTheSetting) {
    tlstest::TestServer server([](const std::string&) { return tlstest::answer("200 OK", "Content-Length: 6\r\n", "1.4.2\n"); });
    // If this address were asked, the refused connection would leave an "error: " trace, which the
    // test rules out below.
    VersionCheck::endpoint = "https://localhost:1/version.txt";  // nothing listens there
    VersionCheck::options() = tlstest::trusting(tlstest::Credentials::shared().authorityPem);
    // The last argument, 1, replaces a value already set in the environment.
    setenv("TUNEVALE_VERSION_URL", tlstest::localUrl(server.port()).c_str(), 1);
    screentest::TraceCapture traces;
    auto outcome = confirm();
    // Removed as soon as the check is over, so that later tests use their own endpoint again.
    unsetenv("TUNEVALE_VERSION_URL");
    EXPECT_TRUE(outcome.mainMenu);
    EXPECT_FALSE(traces.hasPrefix("error: ")) << "the setting's address was asked";
    EXPECT_NE(server.lastRequest().find("GET /version.txt HTTP/1.1"), std::string::npos);
}

TEST_F(Check, FailuresAreTracedAndLeadToTheMainMenu) {
    struct Case {
        const char* what;
        std::string status;
        // The authority the client is told to trust. The 404 case trusts the right one, so only
        // the status can fail; the other case answers 200, so only the certificate can.
        std::string anchor;
        const char* reason;
    } cases[] = {
        {"an error status", "404 Not Found", tlstest::Credentials::shared().authorityPem, "404"},
        // A server whose certificate no trusted authority signed is refused.
        {"an untrusted certificate", "200 OK", tlstest::Credentials::shared().strangerPem, "certificate"},
    };
    for (const auto& c : cases) {
        tlstest::TestServer server([&](const std::string&) { return tlstest::answer(c.status, "Content-Length: 2\r\n", "hi"); });
        VersionCheck::endpoint = tlstest::localUrl(server.port());
        VersionCheck::options() = tlstest::trusting(c.anchor);
        screentest::TraceCapture traces;
        auto outcome = confirm();
        EXPECT_TRUE(outcome.mainMenu) << c.what;
        EXPECT_TRUE(traces.hasPrefix("error: cannot fetch \"" + VersionCheck::endpoint + "\"")) << c.what;
        bool named = false;
        // The reason may stand in any captured line, not only in the one that begins with the
        // error.
        for (auto& line : traces.lines) named = named || line.find(c.reason) != std::string::npos;
        EXPECT_TRUE(named) << c.what;
    }
}

TEST_F(Check, ASilentServerIsLeftAtTheDeadlineWithoutStoppingTheFrames) {
    tlstest::TestServer server([](const std::string&) { return std::string(); }, tlstest::TestServer::Mode::Silent);
    VersionCheck::endpoint = tlstest::localUrl(server.port());
    // The deadline is 1000 ms, since this server never answers and nothing else would end the
    // request.
    VersionCheck::options() = tlstest::trusting(tlstest::Credentials::shared().authorityPem, 1000);
    screentest::TraceCapture traces;
    auto outcome = confirm();
    EXPECT_TRUE(outcome.mainMenu);
    EXPECT_LT(outcome.returnedAfterMs, 200) << "the check never waits on the frame loop's thread";
    // The lower bound sits a little under the deadline and shows that the check really waited. The
    // upper one stays below the loop's 7.5 s, so running out of passes cannot count as finishing.
    EXPECT_GE(outcome.finishedAfterMs, 900);
    EXPECT_LT(outcome.finishedAfterMs, 5000);
    EXPECT_TRUE(traces.hasPrefix("error: "));
}
