/*
 * Checks what a player sees and can do when a song has ended. The first tests call the screen's
 * static helpers for ratios, score keys and the mean; the others run the screen over a PlayState
 * in a headless game. The fixture fills the static play values, open() lays the screen over the
 * play, and key() and frames() drive it. The outcome is then read from the screen's parts or from
 * the state the game has moved to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/log/Trace.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "runtime/Json.h"
#include "source/controls/KeyBinds.h"
#include "source/controls/PlayerSettings.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/MainMenuState.h"
#include "source/play/PlayState.h"
#include "source/results/ResultsScreen.h"
#include "source/session/PlaySession.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Analysis.h"
#include "source/song/Highscore.h"
#include "source/song/Ratings.h"
#include "source/song/Replay.h"
#include "source/song/Song.h"
#include "tests/support/GameHarness.h"

using rt::Dynamic;
using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

TEST(ResultsStatistics, RatiosAreRoundedTwiceAndZeroWithoutADivisor) {
    struct Case {
        rt::Int sicks, goods, bads;
        const char* text;
    };
    // The first rounding is to one decimal and the second to a whole number: 49/20 is 2.45, then
    // 2.5, then 3, where a single rounding would give 2. The second ratio is goods to bads, so 12
    // to 3 gives 4:1.
    for (const Case& c : {Case{40, 12, 3, "3:1 4:1"}, Case{40, 0, 3, "0:1 0:1"}, Case{12, 5, 0, "2:1 0:1"}, Case{49, 20, 10, "3:1 2:1"},
                          Case{0, 0, 0, "0:1 0:1"}})
        EXPECT_EQ(ResultsScreen::ratioText(c.sicks, c.goods, c.bads), c.text) << c.sicks << "/" << c.goods << "/" << c.bads;
}

TEST(ResultsStatistics, ScoresAreKeptUnderTheSongsKey) {
    struct Case {
        const char *song, *key;
    };
    // Two titles have keys of their own, matched with exact case, so "dad battle" does not get the
    // key of "Dad Battle". Otherwise each space becomes one dash, and two spaces become two.
    for (const Case& c : {Case{"Tutorial", "Tutorial"}, Case{"Dad Battle", "Vivuririr"}, Case{"Philly Nice", "Philly"},
                          Case{"dad battle", "dad-battle"}, Case{"Milf  Two", "Milf--Two"}})
        EXPECT_EQ(ResultsScreen::songKey(c.song), c.key) << c.song;
}

// The mean is of the judged presses: hold pieces and misses are left out of it, and the points
// leave out the hold pieces.
TEST(ResultsStatistics, TheMeanIsOfTheJudgedPressesAndThePointsLeaveOutHoldPieces) {
    struct Case {
        const char* record;
        double mean;
        size_t points;
    };
    // The mean of 12 and -5 is 3.5, while the two misses beside them still count as points. In the
    // last case the three-value record, the empty one and the text each read as offset 0 and count
    // as presses, so the mean is -3 / 4 = -0.75.
    for (
        const Case& c : {
            Case{R"({"songNotes":[],"songJudgements":[]})", 0, 0},  // nothing recorded: 0, not 0 ÷ 0
            Case{R"({})", 0, 0},
            Case{R"({"songNotes":[[100,0,0,-10],[150,-1,0,4],[200,0,1,166]],"songJudgements":["sick","sick","miss"]})", -10, 2},
            // Every press dead on, with the hold pieces taken as they came within reach.
            Case{
                R"({"songNotes":[[100,300,0,0],[200,-1,0,-67],[300,-1,0,-67],[400,0,1,0]],"songJudgements":["sick","sick","sick","sick"]})",
                0, 2},
            Case{R"({"songNotes":[[100,0,0,12],[200,0,1,-5],[300,0,2,166],[400,0,3,166]],"songJudgements":["sick","sick","miss","miss"]})",
                 3.5, 4},
            Case{R"({"songNotes":[[200,0,1,166]],"songJudgements":["miss"]})", 0, 1},  // no press judged
            Case{R"({"songNotes":[[100,0,0],[],"x",[300,0,2,-3]],"songJudgements":["good"]})", -0.75, 4},
        }) {
        auto summary = ResultsScreen::summarize(rt::Json::parse(c.record));
        EXPECT_EQ(summary.mean, c.mean) << c.record;
        EXPECT_EQ(summary.points.size(), c.points) << c.record;
    }
    // One judgement for two notes: the second point is kept with an empty judgement and its own
    // offset.
    auto summary = ResultsScreen::summarize(rt::Json::parse(R"({"songNotes":[[100,0,0,-10],[200,0,1,166]],"songJudgements":["sick"]})"));
    ASSERT_EQ(summary.points.size(), 2u);
    EXPECT_EQ(summary.points[0].judgement, "sick");
    EXPECT_EQ(summary.points[0].time, 100);
    EXPECT_EQ(summary.points[1].judgement, "") << "a missing judgement";
    EXPECT_EQ(summary.points[1].offset, 166);
}

namespace {

// The results screen over a play screen, on a headless game of 100 frames a second with the
// virtual sound output, so a frame is 10 ms of game and of sound.
class ResultsScreenGame : public ::testing::Test {
protected:
    void SetUp() override {
        previousClock = platform::Lib::clock();
        // Starts at 0 and moves only when a test advances it, so the timing does not depend on the
        // machine. The clock, mixer and sink are replaced before the game is built, so its first
        // frame already runs on them.
        clock = std::make_shared<platform::app::ManualClock>(0);
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        previousSink = platform::log::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        harness = std::make_unique<enginegame::GameHarness>(&PlayState::staticClass(), 100);
        frames(1);
        // Set after the first frame, so that these values replace whatever the start of the play
        // screen put there.
        FlxG::save = rt::make<zazovu::util::FlxSave>();
        FlxG::save->data = Dynamic::record();
        PlayerSettings::init();
        auto chart = rt::make<Song>();
        chart->song = "Tutorial";
        PlayState::SONG = chart;
        PlayState::storyDifficulty = 1;
        PlayState::isStoryMode = false;
        PlayState::sicks = 40;
        PlayState::goods = 12;
        PlayState::bads = 3;
        PlayState::misses = 2;
        PlayState::highestCombo = 57;
        PlayState::loadRep = false;
        PlayState::rep = rt::make<Replay>("na");
        // A press, a hold piece and a miss. Only the press counts for the mean, which is -10, and
        // the hold piece is not plotted, which leaves two points.
        PlayState::rep->replay.rec()->set("songNotes", rt::Json::parse("[[100,0,0,-10],[150,-1,0,4],[200,0,1,166]]"));
        PlayState::rep->replay.rec()->set("songJudgements", rt::Json::parse(R"(["sick","sick","miss"])"));
        // What the play leaves the results screen.
        PlaySession::playScore = 12350;
        PlaySession::playAccuracy = 97.18;
    }

    void TearDown() override {
        // The game goes first, while the clock, mixer and sink it uses are still in place.
        harness.reset();
        platform::sound::SoundMixer::shutdown();
        platform::Lib::setClock(previousClock);
        platform::log::setTraceSink(previousSink);
        PlayState::rep = nullptr;
        PlayState::SONG = nullptr;
        PlayState::loadRep = false;
        PlayState::isStoryMode = false;
        PlaySession::playScore = 0;
        PlaySession::playAccuracy = 0;
        KeyBinds::gamepad = false;
    }

    static PlayState* play() { return PlayState::instance; }

    rt::Ref<ResultsScreen> open() {
        // The end of a song takes the pause away before it shows the results; otherwise the
        // accept key, which also pauses, would open the pause menu in place of this screen. And
        // the song has ended: this one, without music or notes, would otherwise end under it.
        play()->canPause = false;
        play()->endingSong = true;
        auto screen = rt::make<ResultsScreen>();
        FlxG::get_state()->openSubState(screen);
        // The frame lets the game take the screen in, since tests read its texts as soon as this
        // returns.
        frames(1);
        return screen;
    }

    // The clock moves first, then the mixer and the game take the same 10 ms, so sound and game
    // stay in step.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->advance(10);
            platform::sound::SoundMixer::update();
            harness->frame(10);
        }
    }

    // Only sends the event; tests run frames before they look for its effect. A key stays down
    // until KEY_UP is sent, which matters to tests that go on using the keyboard.
    void key(const char* type, rt::Int code) {
        harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(type, true, false, 0, code));
    }

    std::unique_ptr<enginegame::GameHarness> harness;
    std::shared_ptr<platform::app::ManualClock> clock;
    std::shared_ptr<platform::app::Clock> previousClock;
    platform::log::TraceSink previousSink;
    std::vector<std::string> traces;
};

}  // namespace

TEST_F(ResultsScreenGame, ShowsThePlayAndSlidesItsPartsIn) {
    auto screen = open();
    EXPECT_EQ(screen->text->text, "Song Cleared!");
    // The text is compared in full, with the carriage return and the spaces at its end. The letter
    // rank comes from the same function the game has, so this checks its place in the text, not
    // its value.
    EXPECT_EQ(screen->comboText->text,
              "Judgements:\nSicks - 40\nGoods - 12\nBads - 3\n\nCombo Breaks: 2\nHighest Combo: 57\n\nScore: 12350\nAccuracy: 97.18%\n\n" +
                  Ratings::GenerateLetterRank(97.18) + "\n\nF1 - View replay\nF2 - Replay song\r\n        ");
    // 40 sicks to 12 goods round to 3, and 12 goods to 3 bads are 4. The mean is that of the one
    // judged press in the replay.
    EXPECT_EQ(screen->settingsText->text, "SF: 10 | Ratio (SA/GA): 3:1 4:1 | Mean: -10ms | Played on Tutorial NORMAL");
    EXPECT_EQ(screen->contText->text, "Press ENTER to continue.");
    EXPECT_EQ(screen->graph->history.arr()->size(), 2u) << "the hold piece is not plotted";
    // The screen draws on one camera, the last in the game's list, so its parts lie over those of
    // the play.
    ASSERT_EQ(screen->get_cameras()->size(), 1u);
    EXPECT_EQ(screen->get_cameras()->front(), FlxG::cameras->list->back());

    // 55 frames are 550 ms, enough for movements of half a second to end, so the values below are
    // the final ones.
    frames(55);
    EXPECT_DOUBLE_EQ(screen->text->y, 20);
    EXPECT_DOUBLE_EQ(screen->comboText->y, 145);
    EXPECT_DOUBLE_EQ(screen->contText->y, FlxG::height - 45);
    EXPECT_DOUBLE_EQ(screen->settingsText->y, FlxG::height - 35);
    EXPECT_DOUBLE_EQ(screen->background->alpha, 0.5);
    EXPECT_DOUBLE_EQ(screen->anotherBackground->alpha, 0.6);
    EXPECT_DOUBLE_EQ(screen->graphSprite->alpha, 1);
    EXPECT_DOUBLE_EQ(screen->graph->alpha, 1);
}

// At a frame rate that does not divide the fade's half second the last step overshoots it:
// the graph rises with the fade, never past 1, and ends at exactly 1.
TEST_F(ResultsScreenGame, TheGraphFadesInToExactlyOneAndNeverPastIt) {
    auto screen = open();
    double before = 0;
    // 29 steps of 17 ms make 493 ms and 30 make 510, so no step lands on 500. The loop steps by
    // hand because frames() is fixed at 10 ms, and it runs on to 680 ms to see that the value
    // stays.
    for (int i = 0; i < 40; ++i) {
        clock->advance(17);
        platform::sound::SoundMixer::update();
        harness->frame(17);
        EXPECT_LE(screen->graph->alpha, 1) << "frame " << i;
        EXPECT_GE(screen->graph->alpha, before) << "frame " << i;
        EXPECT_EQ(screen->graphSprite->alpha, screen->graph->alpha) << "frame " << i;
        before = screen->graph->alpha;
    }
    // Compared without tolerance: the fade has to end on 1 itself, not on a value close to it.
    EXPECT_EQ(screen->graph->alpha, 1);
    EXPECT_EQ(screen->graphSprite->alpha, 1);
}

TEST_F(ResultsScreenGame, AWeekShowsTheWeeksMissesAndScoreAndTheComboAsReached) {
    PlayState::isStoryMode = true;
    // Differs from the week's 7 so that the text shows which of the two was used. The score is
    // told apart the same way: 40000 for the week against the fixture's 12350.
    PlayState::misses = 1;  // the last song's
    PlayState::campaignMisses = 7;
    PlayState::campaignScore = 40000;
    PlayState::highestCombo = 0;  // no hits at all
    // Changes the prompt from ENTER to A; TearDown switches it back for the other tests.
    KeyBinds::gamepad = true;
    auto screen = open();
    EXPECT_EQ(screen->text->text, "Week Cleared!");
    const std::string& combo = screen->comboText->text;
    EXPECT_NE(combo.find("\n\nCombo Breaks: 7\nHighest Combo: 0\n\nScore: 40000\n"), std::string::npos) << combo;
    EXPECT_EQ(screen->contText->text, "Press A to continue.");
}

TEST_F(ResultsScreenGame, MusicRisesSlowlyToHalfVolume) {
    auto screen = open();
    // 1000 frames are 10 seconds, and a volume of 0.1 after them means a rise of 0.01 a second.
    frames(1000);
    EXPECT_NEAR(screen->music->get_volume(), 0.1, 0.002);
    // Jumps close to the top, as the full rise would take some 50 seconds. One more second would
    // lead to 0.509, so ending at 0.5 shows the limit.
    screen->music->set_volume(0.499);
    frames(100);
    EXPECT_DOUBLE_EQ(screen->music->get_volume(), 0.5);
}

TEST_F(ResultsScreenGame, ContinueAndTheReplayKeyInOneFrameGoOnOnce) {
    auto screen = open();
    // Both keys go down before a frame is run, so the screen meets them together. Continuing has
    // to win: had the replay key acted as well, loadRep would be set and a replay loaded.
    key(platform::events::KeyboardEvent::KEY_DOWN, FlxKey::ENTER);
    key(platform::events::KeyboardEvent::KEY_DOWN, FlxKey::F1);
    frames(2);
    EXPECT_TRUE(dynamic_cast<FreeplayState*>(FlxG::get_state().get())) << FlxG::get_state()->classInfo().fullName();
    EXPECT_FALSE(PlayState::rep);
    EXPECT_FALSE(PlayState::loadRep);
}

TEST_F(ResultsScreenGame, TheScreensMusicStopsWhenTheScreenGoes) {
    auto screen = open();
    // A tone in place of the menu track, which this test's assets do not hold.
    std::vector<float> samples(44100, 0.25f);
    // The tone lasts a full second and the test runs only 30 ms after the key, so it cannot have
    // ended by itself.
    screen->music->loadEmbedded(rt::Dynamic(platform::sound::Sound::fromSamples(samples, 1, 44100)), true, true);
    screen->music->play();
    // A reference of the test's own keeps the sound readable after the screen has gone.
    rt::Ref<zazovu::system::FlxSound> music = screen->music;
    ASSERT_TRUE(music->get_playing());
    key(platform::events::KeyboardEvent::KEY_DOWN, FlxKey::ENTER);
    frames(3);
    EXPECT_TRUE(dynamic_cast<FreeplayState*>(FlxG::get_state().get()));
    EXPECT_FALSE(music->get_playing());
}

TEST_F(ResultsScreenGame, StoryModeGoesOnToTheMainMenu) {
    // Outside story mode the same key leads to FreeplayState.
    PlayState::isStoryMode = true;
    open();
    key(platform::events::KeyboardEvent::KEY_DOWN, FlxKey::ENTER);
    frames(2);
    EXPECT_TRUE(dynamic_cast<MainMenuState*>(FlxG::get_state().get())) << FlxG::get_state()->classInfo().fullName();
}

TEST_F(ResultsScreenGame, OnlyThePlayersOwnPlayIsStoredAsAHighScore) {
    // After a replay was shown the play screen has turned bot play off again; the results
    // screen clears the playback switch before it saves, so it must remember it.
    for (bool watchedReplay : {false, true}) {
        // New maps for each pass, so a score stored by the first cannot be found by the second.
        Highscore::songScores = std::make_shared<rt::StringMap>();
        Highscore::songCombos = std::make_shared<rt::StringMap>();
        // Off in both passes, so loadRep alone decides whether the score is kept.
        PlayStateChangeables::botPlay = false;
        PlayState::loadRep = watchedReplay;
        open();
        key(platform::events::KeyboardEvent::KEY_DOWN, FlxKey::ENTER);
        frames(2);
        EXPECT_EQ(Highscore::songScores->has("Tutorial"), !watchedReplay) << watchedReplay;
        EXPECT_EQ(Highscore::songCombos->has("Tutorial"), !watchedReplay) << watchedReplay;
        if (!watchedReplay) {
            EXPECT_EQ(Highscore::songScores->get("Tutorial"), Dynamic(12350));
        }
        // Continuing has left the play screen, so the next pass needs a new game. The old one is
        // destroyed before the new one is built, so the two never exist together.
        harness.reset();
        harness = std::make_unique<enginegame::GameHarness>(&PlayState::staticClass(), 100);
        frames(1);
        // Going on from the results clears the replay, and the next pass needs one to show.
        PlayState::rep = rt::make<Replay>("na");
    }
}

TEST_F(ResultsScreenGame, AChartThatCannotBeReadKeepsTheScreenOpenAndUsable) {
    // The test's asset tree holds no charts: watching the replay and playing again both fail.
    for (rt::Int code : {FlxKey::F1, FlxKey::F2}) {
        auto screen = open();
        // The line starting with "cannot " has to come from this key, not from the one before.
        traces.clear();
        key(platform::events::KeyboardEvent::KEY_DOWN, code);
        frames(2);
        // The key is released so that it is not still held when the screen is opened again for the
        // next one.
        key(platform::events::KeyboardEvent::KEY_UP, code);
        EXPECT_TRUE(dynamic_cast<PlayState*>(FlxG::get_state().get())) << code;
        // The very same screen must still be open, not a new one in its place.
        EXPECT_EQ(FlxG::get_state()->subState, screen) << code;
        EXPECT_FALSE(PlayState::loadRep) << code;
        bool reported = false;
        for (auto& line : traces) reported = reported || line.rfind("cannot ", 0) == 0;
        EXPECT_TRUE(reported) << code;
        FlxG::get_state()->closeSubState();
        frames(1);
    }
    // After two failed attempts the screen must still let the player go on.
    open();
    key(platform::events::KeyboardEvent::KEY_DOWN, FlxKey::ENTER);
    frames(2);
    EXPECT_TRUE(dynamic_cast<FreeplayState*>(FlxG::get_state().get()));
}

namespace {

// Chart texts by asset id, in place of the game's asset tree.
class ChartLibrary : public platform::assets::AssetLibrary {
public:
    std::map<std::string, std::string> texts;
    // Looks up the id alone and ignores the type asked for.
    bool exists(const std::string& id, std::optional<platform::assets::AssetType> = std::nullopt) override { return texts.count(id) != 0; }
    // Each entry is reported as text, and an id that is not in the map has no type.
    std::optional<platform::assets::AssetType> getType(const std::string& id) override {
        if (!texts.count(id)) return std::nullopt;
        return platform::assets::AssetType::TEXT;
    }
    std::optional<std::string> getText(const std::string& id) override {
        auto it = texts.find(id);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace

TEST_F(ResultsScreenGame, TheReplayKeyShowsTheReplayJustWrittenOfItsOwnChart) {
    // Replays are written below the working directory, and this fixture, unlike the one for replay
    // files, does not change it.
    std::string folder = (std::filesystem::temp_directory_path() / "results-replay-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    auto previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    auto charts = rt::make<ChartLibrary>();
    // The asset id is made of the song's key in small letters and the suffix for difficulty 2. The
    // name and speed inside let the test tell this chart from the fixture's Tutorial.
    charts->texts["assets/data/vivuririr/vivuririr-hard.json"] = R"({"song":{"song":"Dad Battle","bpm":180,"speed":2.5,"notes":[]}})";
    platform::assets::Assets::registerLibrary("default", charts);

    PlayState::SONG->song = "Dad Battle";
    PlayState::storyDifficulty = 2;
    PlayState::isStoryMode = true;
    // Watching a replay has to leave story mode, so the week and the mode start at values that
    // must change to 0 and false.
    PlayState::storyWeek = 3;
    Dynamic notes = rt::Json::parse("[[100,0,0,-10],[200,0,1,12]]");
    Dynamic judgements = rt::Json::parse(R"(["sick","good"])");
    // The file is written before the screen opens, so the replay key finds it through the path
    // that SaveReplay left in rep.
    PlayState::rep->SaveReplay(notes, judgements, rt::make<Analysis>());
    std::string written = PlayState::rep->path;
    // The path stays "na" when nothing could be written, and the checks below would then be of no
    // use.
    ASSERT_NE(written, "na");

    // Twice: the second time right after the first playback, which shows the same file again.
    for (int pass = 0; pass < 2; ++pass) {
        open();
        key(platform::events::KeyboardEvent::KEY_DOWN, FlxKey::F1);
        frames(2);
        key(platform::events::KeyboardEvent::KEY_UP, FlxKey::F1);
        frames(1);
        ASSERT_TRUE(PlayState::rep) << pass;
        // The path survives the first playback, which is what lets the second pass find the same
        // file again.
        EXPECT_EQ(PlayState::rep->path, written) << pass;
        EXPECT_EQ(PlayState::rep->replay.field("songNotes").arr()->size(), 2u) << pass;
        EXPECT_TRUE(PlayState::loadRep) << pass;
        ASSERT_TRUE(PlayState::SONG) << pass;
        EXPECT_EQ(PlayState::SONG->song, "Dad Battle") << pass;
        EXPECT_EQ(PlayState::SONG->speed, 2.5) << pass;
        EXPECT_EQ(PlayState::storyDifficulty, 2) << pass;
        EXPECT_FALSE(PlayState::isStoryMode) << pass;
        EXPECT_EQ(PlayState::storyWeek, 0) << pass;
        EXPECT_TRUE(play() && play()->subState == nullptr) << "a new play screen";
    }
    platform::assets::Assets::reset();
    // The folder is left before it is removed, so that it is not the working directory at that
    // moment.
    std::filesystem::current_path(previousDirectory);
    std::filesystem::remove_all(folder);
}
