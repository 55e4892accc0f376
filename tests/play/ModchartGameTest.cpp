// The built game with a modchart a player dropped into its folder, beside the first song's
// chart where no manifest lists it: the binary run headless with bot play from the title through
// free play to that song on easy. A script that does not load sends the player back to the main
// menu; a script that misbehaves in every way a script can has each misdeed stopped or refused
// within the time limit, once, while the song plays on to its results. Labelled "play".
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Json.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"
#include "tests/support/GameRunFolder.h"

// A namespace of its own: the whole-game tests are built as one unit.
namespace modchartgame {

namespace fs = std::filesystem;

using testsupport::builtGame;
using testsupport::readWholeFile;

// Every misdeed in a hook of its own, since a hook stopped for its time is not called again.
// The globals' metatable never returns, so the hooks keep to locals and raw writes.
const char* const misbehavingScript = R"(
local huge = string.rep("z", 20 * 2^20)
local wide = string.rep("x", 300000)
local far = {}
for i = 1, 11000 do far[i * 7919] = i end
local list

function start(song)
    print("misbehaving modchart starts for " .. song)
    rawset(_G, "camHudAngle", far)
    string.find(("a"):rep(40), ("a?"):rep(40) .. ("a"):rep(40) .. "b")
end

function update(elapsed)
    while true do end
end

function beatHit(beat)
    wide:find(".-y")
end

function stepHit(step)
    for i = 1, 20 do print(huge) end
end

function playerTwoSing(lane, position)
    rawset(_G, "cameraAngle", 0/0)
    getActorX(far)
    tweenCameraZoom(1.05, 0.1, "")
    tweenCameraZoomIn(0/0, 0.1, "")
end

-- The first turn makes the list, which the top level has no time for on a busy machine.
function playerOneTurn()
    if not list then
        list = {}
        for i = 1, 2^20 do list[i] = i end
        return
    end
    table.sort(list, function(a, b) return a > b end)
end

setmetatable(_G, {__newindex = function() while true do end end})
)";

struct GameRun {
    int exitCode = -1;
    std::string screens;  // --trace-screens, one line a change
    std::string traces;   // the game's trace
};

// The game's folder: the built one, with the first song's data folder a folder of its own
// holding `script` as its modchart, and a save with bot play on.
struct ScriptedFolder : testsupport::GameRunFolder {
    ScriptedFolder(const std::string& name, const std::string& script) : GameRunFolder(builtGame(), name) {
        fs::path data = dir / "assets" / "data";
        fs::remove(data);
        fs::create_directory(data);
        for (auto& entry : fs::directory_iterator(builtGame() / "assets" / "data"))
            if (entry.path().filename() != "tutorial") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
        fs::create_directory(data / "tutorial");
        for (auto& entry : fs::directory_iterator(builtGame() / "assets" / "data" / "tutorial"))
            fs::create_symlink(entry.path(), data / "tutorial" / entry.path().filename());
        std::ofstream(data / "tutorial" / "modchart.lua") << script;
        fs::create_directories(save() / "lanternfoxy99");
        std::ofstream(save() / "lanternfoxy99" / "tunevale.sol") << rt::Serializer::run(rt::Dynamic::record({{"botplay", true}}));
        std::ofstream(dir / "input.txt") << testsupport::toFirstFreePlaySong;
    }

    GameRun run(int frames) const {
        // A trace that floods stops the game at some tens of megabytes rather than filling the disk.
        std::string command = "cd '" + dir.string() + "' && ulimit -f 100000 && TUNEVALE_VERSION_URL=https://localhost:1/version.txt '" +
                              (builtGame() / "tunevale").string() + "' --headless --fixed-step --null-sound --trace-screens --frames " +
                              std::to_string(frames) +
                              " --width 320 --height 180 --input input.txt --save-dir save > screens.txt 2> traces.txt";
        int status = std::system(command.c_str());
        GameRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.screens = readWholeFile(dir / "screens.txt");
        // Trace lines go to standard output beside the screens' lines; standard error holds what
        // must reach a user even with the traces silenced.
        run.traces = run.screens + readWholeFile(dir / "traces.txt");
        return run;
    }
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The screens shown in turn, as --trace-screens names them ("PlayState > ResultsScreen").
std::vector<std::string> screensShown(const GameRun& run) {
    std::vector<std::string> shown;
    for (const std::string& line : linesOf(run.screens)) {
        std::size_t from = line.find(": "), to = line.find(", song at");
        if (line.rfind("frame ", 0) == 0 && from != std::string::npos && to != std::string::npos)
            shown.push_back(line.substr(from + 2, to - from - 2));
    }
    return shown;
}

int linesWith(const GameRun& run, const std::string& part) {
    int count = 0;
    for (const std::string& line : linesOf(run.traces)) count += line.find(part) != std::string::npos;
    return count;
}

class ModchartGame : public testing::Test {
protected:
    void SetUp() override {
        if (auto missing = testsupport::builtGameMissing()) GTEST_SKIP() << *missing;
    }
};

TEST_F(ModchartGame, AScriptThatDoesNotLoadSendsThePlayerBackToTheMainMenu) {
    ScriptedFolder folder("broken_modchart", "function update(\n");
    GameRun run = folder.run(2300);
    ASSERT_EQ(run.exitCode, 0) << run.traces;
    EXPECT_EQ(linesWith(run, "Mod chart: true - assets/data/tutorial/modchart.lua"), 1) << run.traces;
    EXPECT_EQ(linesWith(run, "Vesk Engine Modcharts: LUA COMPILE ERROR:"), 1) << run.traces;
    EXPECT_EQ(linesWith(run, "assets/data/tutorial/modchart.lua:2:"), 1) << "the compiler's message follows";
    std::vector<std::string> shown = screensShown(run);
    auto play = std::find_if(shown.begin(), shown.end(), [](const std::string& s) { return s.rfind("PlayState", 0) == 0; });
    ASSERT_NE(play, shown.end()) << run.screens;
    EXPECT_NE(std::find(play, shown.end(), "MainMenuState"), shown.end()) << "the main menu follows the play screen:\n" << run.screens;
    EXPECT_EQ(std::find_if(play, shown.end(), [](const std::string& s) { return s.find("ResultsScreen") != std::string::npos; }),
              shown.end())
        << "the song is not played";
}

TEST_F(ModchartGame, EachMisdeedOfAScriptIsStoppedOnceAndTheSongPlaysToItsResults) {
    const rt::Dynamic chart = rt::Json::parse(readWholeFile(builtGame() / "assets/data/tutorial/tutorial-easy.json"));
    const double songMs = double(chart.field("song").field("notes").arr()->size()) * 4 * 60000 / chart.field("song").field("bpm").asFloat();
    ScriptedFolder folder("misbehaving_modchart", misbehavingScript);
    const int frames = 2200 + int(songMs / (1000.0 / 120)) + 600;
    GameRun run = folder.run(frames);
    ASSERT_EQ(run.exitCode, 0) << run.traces.substr(0, 20000);

    EXPECT_EQ(linesWith(run, "misbehaving modchart starts for tutorial"), 1) << "the dropped script runs";
    // Each hook that ran out of time was stopped once, then left alone.
    for (const char* hook : {"start", "update", "beatHit", "playerOneTurn"})
        EXPECT_EQ(linesWith(run, std::string("the script ran for more than 500 ms and was stopped; ") + hook + " is not called again"), 1)
            << hook;
    EXPECT_EQ(linesWith(run, "ran for more than"), 4) << "nothing else ran out of time";
    // A NaN zoom is refused, said once; the zoom tweens of every other note go on.
    EXPECT_EQ(linesWith(run, "tweenCameraZoomIn: argument 1 is NaN, not a number the game can use"), 1);
    EXPECT_EQ(linesWith(run, "is not numeric"), 0);
    // The printing: cut lines, at most a frame's worth each frame, the cap said once.
    int printed = 0;
    for (const std::string& line : linesOf(run.traces)) {
        // A trace line starts with the place that traced it ("File.cpp:10: ").
        const std::size_t text = line.find(": zzz");
        if (text != std::string::npos) {
            ++printed;
            EXPECT_LT(line.size() - text - 2, 600u);
        }
    }
    EXPECT_GT(printed, 100) << "the script's printing is still written";
    EXPECT_LE(printed, 8 * frames);
    EXPECT_GE(linesWith(run, "the script writes more than 16 KB a second: the lines are left out for a while"), 1);
    EXPECT_GE(linesWith(run, " lines the script wrote were left out"), 1) << "how many is said";
    EXPECT_LT(run.traces.size(), std::size_t(16) << 20);

    std::vector<std::string> shown = screensShown(run);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "PlayState > ResultsScreen"), shown.end()) << "the song plays to its results:\n"
                                                                                               << run.screens;
}

// A script whose error handlers loop, in one tween completion after another, holds the game in
// script calls for many seconds; a SIGTERM then ends the game within a second, the ordinary way,
// with its save written whole.
const char* const loopingHandlersScript = R"(
local function loop() while true do end end
for i = 1, 40 do _G["done" .. i] = function() xpcall(loop, loop) end end
function start(song)
    for i = 1, 40 do tweenCameraZoom(1.05, 0.01 * i, "done" .. i) end
    print("the looping handlers begin")
end
function update(elapsed) xpcall(loop, loop) end
)";

TEST_F(ModchartGame, SigtermEndsTheGameWithinASecondWhateverTheScriptDoes) {
    ScriptedFolder folder("terminated_modchart", loopingHandlersScript);
    const std::string command = "cd '" + folder.dir.string() + "' && exec '" + (builtGame() / "tunevale").string() +
                                "' --headless --fixed-step --null-sound --frames 1000000 --width 320 --height 180 --input input.txt "
                                "--save-dir save > traces.txt 2>&1";
    pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Waits for the game to end, up to `seconds`; its status, or none.
    auto waitFor = [&](double seconds) -> std::optional<int> {
        for (auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
            int status = 0;
            if (waitpid(game, &status, WNOHANG) == game) return status;
        }
        return std::nullopt;
    };
    bool looping = false;
    for (int i = 0; i < 24000 && !looping; ++i) {
        looping = readWholeFile(folder.dir / "traces.txt").find("the looping handlers begin") != std::string::npos;
        if (!looping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!looping) kill(game, SIGKILL);
    ASSERT_TRUE(looping) << "the song never started:\n" << readWholeFile(folder.dir / "traces.txt").substr(0, 20000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // inside a handler's loop
    kill(game, SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    std::optional<int> status = waitFor(10);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    if (!status) kill(game, SIGKILL), waitFor(10);
    ASSERT_TRUE(status) << "the game did not end";
    EXPECT_LT(seconds, 1.0);
    RecordProperty("msFromSigtermToExit", int(seconds * 1000));
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    const std::string traces = readWholeFile(folder.dir / "traces.txt");
    EXPECT_NE(traces.find("the game is closing: the modchart was stopped and is not called again"), std::string::npos) << traces;
    const rt::Dynamic save = rt::Unserializer::run(readWholeFile(folder.save() / "lanternfoxy99" / "tunevale.sol"));
    EXPECT_TRUE(save.field("botplay").asBool()) << "the save is whole";
}

}  // namespace modchartgame
