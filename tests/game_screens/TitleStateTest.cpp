// The title screen on a headless game: its intro lines, its beats, skipping and confirming,
// the presence's one exit handler, and the way on to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ScreenTestSupport.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/text/FlxText.h"
#include "modloader/Modlayer.h"
#include "modloader/backends/ModlayerAssetLibrary.h"
#include "platform/app/Application.h"
#include "platform/app/MainQueue.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/presence/PresenceClient.h"
#include "source/app/DiscordClient.h"
#include "source/app/VersionCheck.h"
#include "source/menus/Alphabet.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/TitleState.h"
#include "source/song/Conductor.h"
#include "tests/support/GameHarness.h"

using screentest::MemoryLibrary;

// Each result is a list of lines, each line a list of trimmed parts filled up with "" to at least
// two. In " a -- b -- c \n\n" the first line keeps all three parts, and the two newlines leave two
// empty lines behind it, each becoming {"", ""}. The "\r" before a newline goes with the trimming,
// so "to tom\r" is compared as "to tom".
TEST(IntroText, LinesSplitAtDashesIntoTrimmedPartsWithAtLeastTwo) {
    using Lines = std::vector<std::vector<std::string>>;
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"shoutouts--to tom\r\nlove--you", {{"shoutouts", "to tom"}, {"love", "you"}}},
        {"no second part", {{"no second part", ""}}},
        {"", {{"", ""}}},
        {" a -- b -- c \n\n", {{"a", "b", "c"}, {"", ""}, {"", ""}}},
        {"--only second", {{"", "only second"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(TitleState::splitIntroText(c.text), c.lines) << c.text;
}

namespace {

// Runs the title screen in a scratch working folder, because the game looks up mods and creates
// assets/replays relative to the current directory. Tests that need other intro lines, mod files
// or static flags must set them before start(), which builds the game.
struct TitleGame : ::testing::Test {
    std::unique_ptr<screentest::ScratchSave> save;
    std::unique_ptr<enginegame::GameHarness> harness;
    // Kept as a member so a test can add or overwrite texts after SetUp has registered it as the
    // default library.
    rt::Ref<MemoryLibrary> plain = rt::make<MemoryLibrary>();
    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("title-" + std::to_string(::getpid()));
    // Read when the fixture is constructed, before SetUp changes the directory, so TearDown can go
    // back to it.
    std::filesystem::path savedFolder = std::filesystem::current_path();

    void SetUp() override {
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        // The socket path lies in the scratch folder, where no socket is created, so the tests do
        // not depend on a presence service running on the machine.
        platform::presence::PresenceClient::setSocketPath((folder / "no-presence.sock").string());
        platform::assets::Assets::reset();
        // Two lines, so the screen has a choice to make. The "\r\n" between them also covers the
        // line ending that must not stay in "second half".
        plain->addText("assets/data/introText.txt", "first half--second half\r\nother--line");
        platform::assets::Assets::registerLibrary("default", plain);
        resetConductor();
    }
    void TearDown() override {
        // The game goes first, while the scratch save and the asset libraries it uses still exist.
        harness.reset();
        save.reset();
        platform::assets::Assets::reset();
        // This flag is static and stays true once a title has been built. Left set, it would make
        // the next test's first visit behave like a return visit.
        TitleState::initialized = false;
        // The process leaves the folder before it is removed, so the current directory never
        // points at a deleted one.
        std::filesystem::current_path(savedFolder);
        std::filesystem::remove_all(folder);
        resetConductor();
    }
    // The game with a title screen, 100 updates a second, 10 ms a frame.
    rt::Ref<TitleState> start() {
        // The scratch save is in place before the game is built, so whatever the title does to the
        // save on startup happens there.
        save = std::make_unique<screentest::ScratchSave>();
        harness = std::make_unique<enginegame::GameHarness>(&TitleState::staticClass(), 100);
        // One frame runs before the state is read, so callers get the title after its first 10 ms.
        harness->frame(10);
        return title();
    }
    // Null once the game has moved on to another state. onScreen() and shownLines() use the result
    // unchecked, so they are valid only while the title is showing.
    rt::Ref<TitleState> title() { return rt::cast<TitleState>(harness->game->_state); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) harness->frame(10);
    }
    // The press and the release each get a frame of their own, 20 ms in all. Without the release,
    // a second call would look like a key still held and not like a new press.
    void pressAccept() {
        harness->stage->dispatchEvent(
            rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_DOWN, true, false, 13, 13));
        harness->frame(10);
        harness->stage->dispatchEvent(
            rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_UP, true, false, 13, 13));
        harness->frame(10);
    }
    bool onScreen(const rt::Ref<zazovu::FlxBasic>& member) {
        auto& members = *title()->members;
        return std::find(members.begin(), members.end(), member) != members.end();
    }
    // The texts come in group order, and the cast passes over members that are not Alphabet, so
    // only lettering is compared.
    std::vector<std::string> shownLines() {
        std::vector<std::string> texts;
        for (auto& member : *title()->textGroup->members)
            if (auto text = rt::cast<Alphabet>(member)) texts.push_back(text->text);
        return texts;
    }
};

}  // namespace

TEST_F(TitleGame, SetsUpTheGameAndBuildsTheIntroASecondLater) {
    auto screen = start();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "assets" / "replays"));
    EXPECT_EQ(zazovu::FlxG::save->name.value_or(""), "tunevale");
    using Parts = std::vector<std::string>;
    // Which of the two lines is picked is left to the screen, so either is accepted, but its two
    // parts must come from the same line.
    EXPECT_TRUE(screen->curWacky == (Parts{"first half", "second half"}) || screen->curWacky == (Parts{"other", "line"}));
    EXPECT_FALSE(screen->introStarted);
    // With the frame run in start() this makes 106 frames of 10 ms, or 1.06 s, just past the
    // one-second wait.
    frames(105);
    EXPECT_TRUE(screen->introStarted);
    EXPECT_TRUE(TitleState::initialized);
    EXPECT_EQ(Conductor::bpm, 102);
    EXPECT_TRUE(onScreen(screen->credGroup)) << "the cover stays until beat 16 or accept";
    EXPECT_FALSE(screen->skippedIntro);
}

TEST_F(TitleGame, TheIntroLinesFollowTheBeats) {
    auto screen = start();
    frames(105);
    // Replaces the picked line with a known one, so that beats 9 to 11 have a single right answer.
    screen->curWacky = {"first half", "second half"};
    using Lines = std::vector<std::string>;
    // Row n holds what is on screen after beat n + 1. Beats 4, 8 and 12 clear the screen, while
    // beats 2, 6 and 10 change nothing.
    std::vector<Lines> expected = {
        {"Larkspire"},
        {"Larkspire"},
        {"Larkspire", "present"},
        {},
        {"Vesk Engine", "by"},
        {"Vesk Engine", "by"},
        {"Vesk Engine", "by", "VeskDeveloper"},
        {},
        {"first half"},
        {"first half"},
        {"first half", "second half"},
        {},
        {"Wendos"},
        {"Wendos", "Zodave"},
        {"Wendos", "Zodave", "In Tunevale"},
    };
    for (rt::Int beat = 1; beat <= 15; ++beat) {
        // Beats are driven by hand with no frames in between, so the music's clock plays no part.
        // The number is set first because beatHit() takes no argument and works from curBeat.
        screen->curBeat = beat;
        screen->beatHit();
        EXPECT_EQ(shownLines(), expected[static_cast<size_t>(beat - 1)]) << "beat " << beat;
    }
    EXPECT_FALSE(screen->skippedIntro);
    screen->curBeat = 16;
    screen->beatHit();
    EXPECT_TRUE(screen->skippedIntro);
    EXPECT_FALSE(onScreen(screen->credGroup));
}

TEST_F(TitleGame, ALineWithoutItsSecondPartShowsAnEmptyOne) {
    // Overwrites the fixture's text before start(), since the screen picks its line while it is
    // being set up.
    plain->addText("assets/data/introText.txt", "lonely line");
    auto screen = start();
    frames(105);
    // Beat 9 shows the first part and beat 11 the second. The missing second part was filled up
    // with "", so beat 11 still adds an entry, with empty text.
    screen->curBeat = 9;
    screen->beatHit();
    screen->curBeat = 11;
    screen->beatHit();
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"lonely line", ""}));
}

TEST_F(TitleGame, AcceptDuringTheIntroOnlySkipsItAndTheNextConfirmsOnce) {
    VersionCheck::endpoint = "https://localhost:1/version.txt";  // nothing listens there
    auto screen = start();
    frames(105);
    pressAccept();
    EXPECT_TRUE(screen->skippedIntro);
    EXPECT_FALSE(screen->transitioning);
    EXPECT_FALSE(onScreen(screen->credGroup));
    // Cleared here so that the true expected after the second press can only come from confirming.
    MainMenuState::firstStart = false;
    pressAccept();
    EXPECT_TRUE(screen->transitioning);
    EXPECT_TRUE(MainMenuState::firstStart);
    pressAccept();  // ignored from now on
    // Two seconds later the version check runs; refused, it still leads to the main menu.
    for (int frame = 0; frame < 2000 && !rt::cast<MainMenuState>(harness->game->_state); ++frame) {
        // Hands over work queued for this thread, so the check's answer can arrive between frames.
        // The loop gives up after 2000 frames, 20 s of game time.
        platform::app::MainQueue::drain();
        harness->frame(10);
    }
    EXPECT_TRUE(rt::cast<MainMenuState>(harness->game->_state));
}

TEST_F(TitleGame, OnAReturnVisitAnEarlyAcceptWaitsForTheTitle) {
    // Set before start() to stand for a title that was already built earlier in the run.
    TitleState::initialized = true;
    auto screen = start();
    frames(20);
    pressAccept();  // before the title is built: nothing to skip yet
    EXPECT_FALSE(screen->skippedIntro);
    // Together with the frames before it this comes to 113 frames, or 1.13 s, so the title has
    // been built by now. A return visit skips the intro by itself, and the early press must not
    // have been kept as a confirmation.
    frames(90);
    EXPECT_TRUE(screen->introStarted);
    EXPECT_TRUE(screen->skippedIntro);
    EXPECT_FALSE(onScreen(screen->credGroup)) << "the white cover must not stay in front of the title";
    EXPECT_FALSE(screen->transitioning);
}

TEST_F(TitleGame, EveryVisitLeavesOneExitHandlerForThePresence) {
    // The first visit of a run starts the presence: an earlier test's is ended first.
    DiscordClient::shutdown();
    // One application spans both visits, so handlers added by either would gather on the same
    // onExit.
    auto application = rt::make<platform::app::Application>();
    start();
    // The first game is taken down before the second starts, which makes the next start() a second
    // visit and not a second game beside the first.
    harness.reset();
    start();
    EXPECT_TRUE(DiscordClient::running());
    application->onExit.dispatch(0);
    EXPECT_FALSE(DiscordClient::running());
    // Exactly one: taken out once, it is gone.
    const auto& handler = TitleState::presenceExitHandler();
    ASSERT_TRUE(application->onExit.has(handler));
    application->onExit.remove(handler);
    EXPECT_FALSE(application->onExit.has(handler));
}

TEST_F(TitleGame, LoadsTheIntroModBeforeAnythingElse) {
    // The working folder's mods/introMod appends an intro line and replaces a picture the
    // plain library lacks.
    std::filesystem::create_directories(folder / "mods" / "introMod" / "_append" / "data");
    std::ofstream(folder / "mods" / "introMod" / "_append" / "data" / "introText.txt") << "from--the mod";
    std::filesystem::create_directories(folder / "mods" / "introMod" / "images");
    std::ofstream(folder / "mods" / "introMod" / "images" / "extra.png") << "png";
    // The mod's files must be on disk by now, because the loader looks for them while the title
    // starts.
    start();
    ASSERT_NE(modlayer::Modlayer::library, nullptr);
    EXPECT_EQ(*modlayer::Modlayer::library->dirs, (std::vector<std::optional<std::string>>{"mods/introMod"}));
    using Lines = std::vector<std::vector<std::string>>;
    // The plain text does not end in a newline, yet the appended text comes out as a third line of
    // its own and is not joined to "other--line".
    EXPECT_EQ(title()->getIntroTextShit(), (Lines{{"first half", "second half"}, {"other", "line"}, {"from", "the mod"}}));
    EXPECT_EQ(platform::assets::Assets::getPath("assets/images/extra.png"), "mods/introMod/images/extra.png");
}

TEST_F(TitleGame, ABrokenModIsReportedInTheTraceNamingTheModAndTheFile) {
    // Metadata that is not JSON, and merges and appends that cannot be applied to the game's
    // own texts: each is said once it is met, and the game's text stays as it was.
    const auto introMod = folder / "mods" / "introMod";
    std::filesystem::create_directories(introMod / "_merge" / "data");
    std::filesystem::create_directories(introMod / "_append" / "data");
    std::ofstream(introMod / "_modlayer_meta.json") << "{\"api_version\": \"0.1.0\",";
    std::ofstream(introMod / "_modlayer_icon.png") << "png";
    std::ofstream(introMod / "_merge" / "data" / "weeks.json") << "{\"merge\": [ oops ]}";
    std::ofstream(introMod / "_merge" / "data" / "stage.xml") << "<data><merge key=\"id\" value=\"1\"><unclosed></data>";
    std::ofstream(introMod / "_merge" / "data" / "scores.csv") << "song,score\nzoddave,20\n";
    plain->addText("assets/data/weeks.json", "{\"weeks\": []}");
    plain->addText("assets/data/stage.xml", "<data><prop id=\"1\"/></data>");
    plain->addText("assets/data/scores.csv", "song,score\nzodave,10\n");

    // Capturing begins before start(), because the metadata is read and reported while the game
    // starts.
    screentest::TraceCapture traces;
    start();
    EXPECT_TRUE(traces.contains("mod error in \"mods/introMod\", file \"mods/introMod/_modlayer_meta.json\": parse_mod_meta: "))
        << "the metadata";
    struct Case {
        const char* id;
        const char* said;  // the trace line's start, up to what it says of the file
    };
    for (const Case& c : {Case{"assets/data/weeks.json",
                               "mod error in \"mods/introMod\", file \"mods/introMod/_merge/data/weeks.json\": "
                               "merge_error: JSON merge error (data/weeks.json): couldn't parse merge text!"},
                          Case{"assets/data/stage.xml",
                               "mod error in \"mods/introMod\", file \"mods/introMod/_merge/data/stage.xml\": "
                               "merge_error: Error parsing XML files during merge (data/stage.xml)"},
                          Case{"assets/data/scores.csv",
                               "mod warning in \"mods/introMod\", file \"mods/introMod/_merge/data/scores.csv\": "
                               "merge_error: CSV merge (data/scores.csv): 1 row with a key that no row of the base "
                               "file has: \"zoddave\""}}) {
        // Asking for the text is what applies the merge, so each report is expected only after
        // this call.
        const std::string text = platform::assets::Assets::getText(c.id).value_or("");
        // Each marker occurs in one of the mod's files and in none of the game's texts: the game's
        // score is 10, the mod's 20.
        EXPECT_TRUE(text.find("oops") == std::string::npos && text.find("unclosed") == std::string::npos &&
                    text.find("20") == std::string::npos)
            << c.id << ": nothing of the broken file gets in: " << text;
        EXPECT_TRUE(traces.contains(c.said)) << c.said;
    }
    EXPECT_FALSE(traces.contains("framework_autodetect")) << "a notice only tells what the loader chose";
}
