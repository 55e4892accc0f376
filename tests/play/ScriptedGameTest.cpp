// The built game run as a player runs it: the binary, headless with a fixed step and an input
// file, from the title screen through the menus to the first free-play song on easy, its notes
// pressed on the frames their times come round; the outcome read back from what the game
// printed and saved. Labelled "play": each run of the binary takes about a minute.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/Sound.h"
#include "runtime/Json.h"
#include "runtime/Unserializer.h"
#include "source/song/EtternaFunctions.h"
#include "tests/support/ChartNotes.h"
#include "tests/support/GameRunFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr double framePeriodMs = 1000.0 / 120.0;
const char* const laneKeys[] = {"LEFT", "DOWN", "UP", "RIGHT"};

const char* const menuScript = testsupport::toFirstFreePlaySong;
using testsupport::builtGame;
const auto readFile = testsupport::readWholeFile;

// One line of --trace-screens.
struct Seen {
    int frame = 0;
    std::string screens;
    double songAt = 0;
    bool hasFigures = false;
    long score = 0;
    double accuracy = 0;
    int misses = 0;
};

std::vector<Seen> readTrace(const std::string& text) {
    static const std::regex line(R"(frame (\d+): (.+?), song at (-?\d+) ms(, score (-?\d+), accuracy ([^,]+), misses (\d+))?)");
    std::vector<Seen> seen;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (!std::regex_match(l, m, line)) continue;
        Seen s;
        s.frame = std::stoi(m[1]);
        s.screens = m[2];
        s.songAt = std::stod(m[3]);
        if (m[4].matched) {
            s.hasFigures = true;
            s.score = std::stol(m[5]);
            s.accuracy = std::stod(m[6]);
            s.misses = std::stoi(m[7]);
        }
        seen.push_back(s);
    }
    return seen;
}

// The --trace-screens lines of a run's output, in order.
std::vector<std::string> screenLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("frame ", 0) == 0) lines.push_back(l);
    return lines;
}

const Seen* firstShowing(const std::vector<Seen>& seen, const std::string& screens) {
    for (auto& s : seen)
        if (s.screens == screens) return &s;
    return nullptr;
}

using RunFolder = testsupport::GameRunFolder;

struct GameRun {
    int exitCode = -1;
    std::string trace;  // standard output
    std::vector<Seen> seen;
    std::string replay;  // the one replay file's text
    size_t replayFiles = 0;
    std::string saveText;
};

// Runs the built game in `folder` with `script` for `frames` frames.
GameRun runGame(const RunFolder& folder, const std::string& script, int frames) {
    GameRun run;
    std::ofstream(folder.dir / "input.txt") << script;
    // The version check asks a port where nothing listens, so that no run waits on the network.
    std::string command = "cd '" + folder.dir.string() + "' && TUNEVALE_VERSION_URL=https://localhost:1/version.txt '" +
                          (builtGame() / "tunevale").string() + "' --headless --fixed-step --null-sound --trace-screens --frames " +
                          std::to_string(frames) +
                          // A sixteenth of the pixels to draw; the game keeps its own size.
                          " --width 320 --height 180" + " --input input.txt --save-dir save 2> stderr.txt";
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) run.trace += buffer.data();
    int status = pipe ? pclose(pipe) : -1;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.seen = readTrace(run.trace);
    for (auto& entry : fs::directory_iterator(folder.dir / "assets" / "replays")) {
        ++run.replayFiles;
        run.replay = readFile(entry.path());
    }
    run.saveText = readFile(folder.save() / "lanternfoxy99" / "tunevale.sol");
    return run;
}

using testsupport::Head;
using testsupport::playerHeads;

// The key presses of the play: each note but `missed` pressed on the first frame whose song
// position has reached its time, held through its trail; `firstFrame` shows the song at
// `firstSongAt`.
std::string notePresses(const std::vector<Head>& heads, size_t missed, int firstFrame, double firstSongAt) {
    auto frameAt = [&](double ms) { return firstFrame + static_cast<int>(std::ceil((ms - firstSongAt) / framePeriodMs)); };
    struct Key {
        int down, up, lane;
    };
    std::vector<Key> keys;
    for (size_t i = 0; i < heads.size(); ++i) {
        if (i == missed) continue;
        int down = frameAt(heads[i].time);
        keys.push_back({down, std::max(down + 1, frameAt(heads[i].time + heads[i].sustain + 60)), heads[i].lane});
    }
    // A held key is let go before the same lane's next note.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            if (keys[j].lane == keys[i].lane) {
                keys[i].up = std::min(keys[i].up, keys[j].down - 1);
                break;
            }
    std::ostringstream script;
    for (auto& k : keys) script << k.down << " down " << laneKeys[k.lane] << "\n" << k.up << " up " << laneKeys[k.lane] << "\n";
    return script.str();
}

class ScriptedGame : public testing::Test {
protected:
    void SetUp() override {
        if (auto missing = testsupport::builtGameMissing()) GTEST_SKIP() << *missing;
    }
};

}  // namespace

TEST_F(ScriptedGame, FromTheTitleThroughASongPlayedFromAnInputFileToTheResultsTwiceAlike) {
    const rt::Dynamic chart = rt::Json::parse(readFile(builtGame() / "assets/data/tutorial/tutorial-easy.json"));
    const std::vector<Head> heads = playerHeads(chart);
    ASSERT_GE(heads.size(), 3u);
    // The note left unpressed: the first after the opening one without a trail.
    size_t missed = 1;
    while (missed < heads.size() && heads[missed].sustain > 0) ++missed;
    ASSERT_LT(missed, heads.size());

    // Where the song begins is learned from a first, shorter run through the menus.
    GameRun probe;
    {
        RunFolder folder(builtGame(), "menus");
        probe = runGame(folder, menuScript, 2000);
    }
    ASSERT_EQ(probe.exitCode, 0) << probe.trace;
    for (const char* screen : {"TitleState", "MainMenuState", "FreeplayState"})
        ASSERT_TRUE(firstShowing(probe.seen, screen)) << screen << " was never shown:\n" << probe.trace;
    const Seen* start = firstShowing(probe.seen, "PlayState");
    ASSERT_TRUE(start) << "the song did not start:\n" << probe.trace;
    ASSERT_LT(start->songAt, 0) << "the countdown comes first";

    const double songLength = [] {
        std::string text = readFile(builtGame() / "assets/songs/tutorial/Inst.ogg");
        rt::Bytes data(text.begin(), text.end());
        return platform::sound::Sound::fromOggVorbis(data, true)->get_length();
    }();
    const int frames = start->frame + static_cast<int>((songLength - start->songAt + 3000) / framePeriodMs);
    const std::string script = std::string(menuScript) + notePresses(heads, missed, start->frame, start->songAt);

    // The same input twice, side by side.
    GameRun first, second;
    {
        RunFolder a(builtGame(), "first"), b(builtGame(), "second");
        std::thread other([&] { second = runGame(b, script, frames); });
        first = runGame(a, script, frames);
        other.join();
    }
    ASSERT_EQ(first.exitCode, 0) << first.trace;
    EXPECT_EQ(firstShowing(first.seen, "PlayState")->frame, start->frame) << "the menus took as long as in the first run";

    // The song ends with its instrumental and the results follow, with the figures the rules
    // give: 350 for each sick head, 10 off for the miss.
    const Seen* results = firstShowing(first.seen, "PlayState > ResultsScreen");
    ASSERT_TRUE(results) << first.trace;
    ASSERT_TRUE(results->hasFigures);
    EXPECT_NEAR(results->songAt, songLength, 50) << first.trace;
    EXPECT_EQ(results->misses, 1);
    const long expectedScore = static_cast<long>(heads.size() - 1) * 350 - 10;
    EXPECT_EQ(results->score, expectedScore);

    // The replay: every note hit sick but the one missed, recorded at its time and lane, and
    // the accuracy of those hits (the timing curve for a head, 1 for a trail piece, 1 off for
    // the miss, over the notes played).
    ASSERT_EQ(first.replayFiles, 1u);
    const rt::Dynamic replay = rt::Json::parse(first.replay);
    EXPECT_EQ(replay.field("songName").toString(), "Tutorial");
    EXPECT_EQ(replay.field("songDiff").asInt(), 0) << "easy";
    auto notes = replay.field("songNotes").arr();
    auto judgements = replay.field("songJudgements").arr();
    ASSERT_EQ(notes->size(), judgements->size());
    std::map<std::string, int> counted;
    double hit = 0;
    size_t headsHit = 0, headsSick = 0;
    for (size_t i = 0; i < notes->size(); ++i) {
        auto entry = (*notes)[i].arr();
        std::string judgement = (*judgements)[i].toString();
        ++counted[judgement];
        if (judgement == "miss") {
            EXPECT_DOUBLE_EQ((*entry)[0].asFloat(), heads[missed].time);
            EXPECT_EQ((*entry)[2].asInt(), heads[missed].lane);
            hit -= 1;
        } else if ((*entry)[1].asFloat() < 0) {
            hit += 1;  // a trail piece
        } else {
            ++headsHit;
            if (judgement == "sick") ++headsSick;
            hit += EtternaFunctions::wife3(-(*entry)[3].asFloat(), 1);
        }
    }
    EXPECT_EQ(counted["miss"], 1);
    EXPECT_EQ(headsHit, heads.size() - 1);
    EXPECT_EQ(headsSick, headsHit) << "every pressed note was sick";
    EXPECT_NEAR(results->accuracy, std::max(0.0, hit / static_cast<double>(notes->size()) * 100), 1e-9);
    EXPECT_GT(results->accuracy, 80);
    EXPECT_LT(results->accuracy, 100);

    // The score is kept in the save under the song's easy key.
    rt::Unserializer reader(first.saveText);
    rt::Dynamic save = reader.unserialize();
    auto scores = save.field("songScores").stringMap();
    ASSERT_TRUE(scores && scores->has("Tutorial-easy")) << first.saveText;
    EXPECT_EQ(scores->get("Tutorial-easy").asInt(), expectedScore);

    // The second run gave the same play, to the byte: the same screens at the same frames with
    // the same figures (the game's own trace lines also name each run's folder, and the presence
    // thread's lines fall between them as its thread runs).
    ASSERT_EQ(second.exitCode, 0) << second.trace;
    EXPECT_EQ(screenLines(second.trace), screenLines(first.trace));
    EXPECT_EQ(second.replay, first.replay);
    EXPECT_EQ(second.saveText, first.saveText);
}

// Every press of an input file reaches the game, whatever the frame rate: eight presses of RIGHT
// on the frame-rate cap, some 7 and some 10 frames apart, step it eight times. Above the game's
// 120 updates a second some frames run no update, and a press let go on the next frame used to
// fall between two updates and be lost.
TEST_F(ScriptedGame, EveryPressOfAnInputFileStepsTheFrameRateCap) {
    std::string script =
        "150 press ENTER\n"  // past the intro
        "180 press ENTER\n"  // confirm: the main menu follows
        "700 press UP\n"     // from the top to "options"
        "720 press ENTER\n"
        "1080 press ENTER\n"  // "Gameplay"
        "1100 press DOWN\n"
        "1110 press DOWN\n"
        "1120 press DOWN\n"
        "1130 press DOWN\n";  // "Cap your FPS", at 120
    for (int frame : {1200, 1210, 1217, 1230, 1240, 1247, 1260, 1270}) script += std::to_string(frame) + " press RIGHT\n";
    RunFolder folder(builtGame(), "fpscap");
    GameRun run = runGame(folder, script, 1320);
    ASSERT_EQ(run.exitCode, 0) << run.trace;
    ASSERT_TRUE(firstShowing(run.seen, "OptionsMenu")) << run.trace;
    rt::Unserializer reader(run.saveText);
    rt::Dynamic save = reader.unserialize();
    EXPECT_EQ(save.field("fpsCap").asInt(), 200) << "120 and eight steps of 10";
}
