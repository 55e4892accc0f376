// The rich presence's records and its one presence thread. With no presence
// application listening, the client records what it was asked to show.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScreenTestSupport.h"
#include "platform/presence/PresenceClient.h"
#include "source/app/DiscordClient.h"

using platform::presence::PresenceClient;
using platform::presence::PresenceRecord;

namespace {

// Fixes the two outside inputs of a presence, the application it would reach and the current time,
// so whole records can be compared exactly.
struct Presence : ::testing::Test {
    void SetUp() override {
        // A socket path where nothing listens.
        PresenceClient::setSocketPath((std::filesystem::temp_directory_path() / "tunevale-no-presence.sock").string());
        // Half a second past a whole one, so a result that rounded up instead of dropping the
        // fraction would be noticed.
        DiscordClient::nowMs = [] { return 1700000000500.0; };
    }
    // The clock is static, so the fixed time would otherwise stay on for later tests.
    void TearDown() override { DiscordClient::nowMs = nullptr; }
};

// Fills in the image key and text that are the same for every presence. Records are compared as a
// whole, so an empty optional here means that the client must leave that field unset too.
PresenceRecord expected(std::optional<std::string> details, std::optional<std::string> state, std::optional<std::string> small, int start,
                        int end) {
    PresenceRecord r;
    r.details = std::move(details);
    r.state = std::move(state);
    r.largeImageKey = "icon";
    r.largeImageText = "tunevale";
    r.smallImageKey = std::move(small);
    r.startTimestamp = start;
    r.endTimestamp = end;
    return r;
}

}  // namespace

// Times go in as milliseconds and come out as whole seconds. With a start, a positive end is added
// to now: 1700000000500 + 90000 gives 1700000090 after division. Without one it is only divided,
// 90000 to 90. An end of -5500 isn't added either, and -5.5 is cut toward zero to -5.
TEST_F(Presence, ChangePresenceSendsWholeSecondsFromNowOrTheBareEnd) {
    struct Case {
        const char* what;
        std::optional<bool> hasStart;
        std::optional<double> end;
        int startSeconds, endSeconds;
    } cases[] = {
        {"start now, end 90 s later", true, 90000, 1700000000, 1700000090},
        {"no times", false, std::nullopt, 0, 0},
        {"absent start counts as false", std::nullopt, std::nullopt, 0, 0},
        {"an end without a start is the bare duration", false, 90000, 0, 90},
        {"an end of 0 is not added", true, 0, 1700000000, 0},
        {"a negative end is sent divided", true, -5500, 1700000000, -5},
    };
    for (const auto& c : cases) {
        DiscordClient::changePresence("Playing", std::string("Bopeebo"), std::string("bf"), c.hasStart, c.end);
        // Stops the test before the next line reads through an empty result.
        ASSERT_TRUE(PresenceClient::lastPresence()) << c.what;
        EXPECT_EQ(*PresenceClient::lastPresence(), expected("Playing", "Bopeebo", "bf", c.startSeconds, c.endSeconds)) << c.what;
    }
}

TEST_F(Presence, ReadyShowsTheMenusWithoutStateOrTimes) {
    // A full presence goes first, so the check fails if ready leaves the old state, small image or
    // times in place.
    DiscordClient::changePresence("Playing", std::string("Bopeebo"), std::string("bf"), true, 1000.0);
    DiscordClient::onReady();
    EXPECT_EQ(*PresenceClient::lastPresence(), expected("In the Menus", std::nullopt, std::nullopt, 0, 0));
}

TEST_F(Presence, ErrorsAndDisconnectsAreOnlyTraced) {
    screentest::TraceCapture traces;
    DiscordClient::onError(4000, "bad");
    DiscordClient::onDisconnected(1000, "gone");
    EXPECT_TRUE(traces.has("Error! 4000 : bad"));
    EXPECT_TRUE(traces.has("Disconnected! 1000 : gone"));
}

TEST_F(Presence, OneThreadRunsUntilShutdownEndsIt) {
    screentest::TraceCapture traces;
    DiscordClient::shutdown();  // whatever an earlier test of this process left running
    // The result tells whether this call started the thread: true for the first call, false while
    // one is already running.
    bool first = DiscordClient::initialize();
    bool second = DiscordClient::initialize();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second) << "a repeated initialize returns at once";
    EXPECT_TRUE(DiscordClient::running());
    // Calls with no application listening never fail.
    DiscordClient::changePresence("Menus", std::nullopt);
    DiscordClient::shutdown();
    // A second shutdown with no thread left must simply return, and must not block the later
    // start.
    DiscordClient::shutdown();
    EXPECT_FALSE(DiscordClient::running());
    EXPECT_TRUE(DiscordClient::initialize()) << "after a shutdown the next start makes a new thread";
    EXPECT_TRUE(DiscordClient::running());
    // Ends the restarted thread, so none outlives the test or its trace capture.
    DiscordClient::shutdown();
    EXPECT_FALSE(DiscordClient::running());
    EXPECT_TRUE(traces.has("Discord Client initialized"));
}
