#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/FlxG.h"
#include "engine/FlxSubState.h"
#include "engine/effects/transition/FlxTransitionableState.h"
#include "engine/group/FlxTypedGroup.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Json.h"
#include "source/app/PLio.h"
#include "source/app/SaveData.h"
#include "source/controls/KeyBinds.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/MainMenuState.h"
#include "source/play/Note.h"
#include "source/results/ResultsScreen.h"
#include "source/script/ModchartState.h"
#include "source/session/PlaySession.h"
#include "source/song/Highscore.h"
#include "source/song/Replay.h"
#include "source/song/Song.h"
#include "source/startup/ApplicationMain.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/support/RecordingPortal.h"
#include "tests/support/TestPads.h"

namespace fs = std::filesystem;
using gameplay::chart;
using gameplay::ChartNote;
using gameplay::PlayScreen;
using gameplay::section;
using zazovu::FlxG;

namespace {

// Every note the chart gave: those the first frame already spawned, then those still waiting.
std::vector<rt::Ref<Note>> allNotes(PlayState& play) {
    std::vector<rt::Ref<Note>> all;
    for (auto& note : *play.notes->members)
        if (note) all.push_back(note);
    all.insert(all.end(), play.unspawnNotes->begin(), play.unspawnNotes->end());
    return all;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// ---- statics and small operations ----------------------------------------------------------------

TEST(PlayStateByName, FieldsStaticsAndMethodsResolveWithTheirInitialValues) {
    auto play = rt::make<PlayState>();
    const rt::ClassInfo& info = PlayState::staticClass();
    struct Field {
        const char* name;
        rt::Dynamic value;
    };
    for (const Field& f :
         {Field{"resyncingVocals", true}, Field{"gfSpeed", 1}, Field{"health", 1.0}, Field{"defaultCamZoom", 1.05}, Field{"fc", true},
          Field{"talking", true}, Field{"canPause", true}, Field{"trainCars", 8}, Field{"lightningOffset", 8}, Field{"fuckingVolume", 1.0},
          Field{"fastCarCanDrive", true}, Field{"curSong", ""}, Field{"songScore", 0}}) {
        const rt::FieldInfo* field = info.findField(f.name);
        ASSERT_NE(field, nullptr) << f.name;
        EXPECT_EQ(field->read(*play).toString(), f.value.toString()) << f.name;
    }
    EXPECT_EQ(info.findField("dialogue")->read(*play).toString(),
              rt::toDynamic(std::vector<std::string>{"dad:blah blah blah", "bf:coolswag"}).toString());
    EXPECT_EQ(info.getStaticByName("daPixelZoom").asFloat(), 6);
    EXPECT_EQ(info.getStaticByName("songRate").asFloat(), 1.5);
    EXPECT_TRUE(info.getStaticByName("theFunne").asBool());
    EXPECT_EQ(info.getStaticByName("noteBools").arr()->size(), 4u);
    EXPECT_EQ(info.getStaticByName("instance").object(), play) << "the latest play screen, read by name as a reference";
    for (const char* method : {"addObject", "removeObject", "create", "generateSong", "sortByShit", "generateStaticArrows", "endSong",
                               "NearlyEquals", "noteCheck", "focusOut", "focusIn", "keyShit", "goodNoteHit", "crashLol", "beatHit"})
        EXPECT_NE(info.findMethod(method), nullptr) << method;

    auto second = rt::make<PlayState>();
    EXPECT_EQ(PlayState::instance, second.get());
}

// The song session's fields answer by name as the play screen's statics: a write by name lands
// in the session, and a write to the session reads back by name, with the statics' conversions.
TEST(PlayStateByName, SessionStaticsAreTheSessionsOwnFields) {
    const rt::ClassInfo& info = PlayState::staticClass();
    auto check = [&](const char* name, auto& field, rt::Dynamic byName, rt::Dynamic inSession) {
        SCOPED_TRACE(name);
        const auto saved = field;
        info.setStaticByName(name, byName);
        const rt::Dynamic landed = rt::toDynamic(field);
        if (byName.isArray())
            EXPECT_EQ(landed.toString(), byName.toString());
        else
            EXPECT_EQ(landed, byName);
        field = rt::fromDynamic<std::decay_t<decltype(field)>>(inSession);
        const rt::Dynamic read = info.getStaticByName(name);
        if (inSession.isArray())
            EXPECT_EQ(read.toString(), inSession.toString());
        else
            EXPECT_EQ(read, inSession);
        field = saved;
    };
    auto song = Song::parseJSONshit(R"({"song":{"song":"Session","notes":[]}})");
    auto replay = rt::make<Replay>(std::string("session"));
    check("curStage", PlaySession::curStage, std::string("mall"), std::string("school"));
    check("SONG", PlaySession::SONG, rt::Dynamic(song), rt::Dynamic());
    check("isStoryMode", PlaySession::isStoryMode, true, false);
    check("storyWeek", PlaySession::storyWeek, 3, 5);
    check("storyPlaylist", PlaySession::storyPlaylist, rt::Dynamic::array({"a", "b"}), rt::Dynamic::array({"c"}));
    check("storyDifficulty", PlaySession::storyDifficulty, 2.0, 0);
    check("sicks", PlaySession::sicks, 7, 8);
    check("rep", PlaySession::rep, rt::Dynamic(replay), rt::Dynamic());
    check("loadRep", PlaySession::loadRep, true, false);
    check("misses", PlaySession::misses, 4, 9);
    check("offsetTesting", PlaySession::offsetTesting, true, false);
    check("campaignScore", PlaySession::campaignScore, 1200, 30);
    check("songOffset", PlaySession::songOffset, 12.5, -3.25);
    check("highestCombo", PlaySession::highestCombo, 41, 2);
    check("daPixelZoom", PlaySession::daPixelZoom, 4.0, 6.0);
    // The play screen's own spelling is the same variable.
    EXPECT_EQ(&PlayState::SONG, &PlaySession::SONG);
    EXPECT_EQ(&PlayState::storyPlaylist, &PlaySession::storyPlaylist);
}

TEST(PlayStateByName, NearlyEqualsComparesValuesRoundedToOneDecimal) {
    auto play = rt::make<PlayState>();
    struct Case {
        double a, b, difference;
        bool nearly;
    };
    for (const Case& c : {Case{1.04, 1.06, 10, true}, Case{1.04, 1.06, 0.1, false}, Case{1.04, 1.06, 0.11, true}, Case{5, 15, 10, false},
                          Case{5, 14.9, 10, true}, Case{-0.05, 0.06, 0.1, false}})
        EXPECT_EQ(play->NearlyEquals(c.a, c.b, c.difference), c.nearly) << c.a << " " << c.b << " " << c.difference;
}

TEST_F(PlayScreen, RemoveObjectLeavesAnEmptySlotAndIgnoresStrangers) {
    auto play = start(chart("Plain", 120, {}));
    ASSERT_TRUE(play);
    auto prop = rt::make<zazovu::FlxSprite>();
    play->add(prop);
    rt::Int before = play->length;
    play->removeObject(rt::make<zazovu::FlxSprite>());
    EXPECT_EQ(play->length, before);
    play->removeObject(prop);
    EXPECT_EQ(play->length, before);
    EXPECT_EQ(play->members->back(), nullptr);
}

TEST_F(PlayScreen, LosingTheFocusPausesOnceAndCountersReset) {
    PlayState::isStoryMode = false;
    PlayState::sicks = 9;
    PlayState::misses = 4;
    PlayState::repPresses = 3;
    auto play = start(chart("Plain", 120, {}));
    EXPECT_EQ(PlayState::sicks, 0);
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(PlayState::repPresses, 0);
    play->focusOut();
    EXPECT_TRUE(play->paused);
    EXPECT_FALSE(play->persistentUpdate);
    auto opened = play->subState;
    play->focusOut();
    EXPECT_EQ(play->subState, opened) << "an already paused screen opens nothing more";
}

// The judgement counts add up over a story week; the misses and the highest combo are the
// play's own, so a long combo of an earlier play is not shown for the next.
TEST_F(PlayScreen, StoryCountersCarryOverButMissesAndTheHighestComboDoNot) {
    for (bool story : {true, false}) {
        PlayState::isStoryMode = story;
        PlayState::storyPlaylist = rt::newList<std::string>({"Plain"});
        PlayState::sicks = 9;
        PlayState::goods = 2;
        PlayState::misses = 4;
        PlayState::highestCombo = 500;
        start(chart("Plain", 120, {}));
        EXPECT_EQ(PlayState::sicks, story ? 9 : 0);
        EXPECT_EQ(PlayState::goods, story ? 2 : 0);
        EXPECT_EQ(PlayState::misses, 0);
        EXPECT_EQ(PlayState::highestCombo, 0) << story;
    }
}

TEST_F(PlayScreen, ANullSongFallsBackToAChartAndARecordingReplay) {
    auto play = start(nullptr);
    ASSERT_TRUE(play);
    ASSERT_TRUE(PlayState::SONG);
    ASSERT_TRUE(PlayState::rep);
    EXPECT_EQ(PlayState::rep->path, "na");
    EXPECT_TRUE(play->startingSong);
}

TEST_F(PlayScreen, AReplayForcesItsSettingsAndShowsReplayNotBotplay) {
    setting("downscroll", false);
    setting("frames", 10);
    PlayState::loadRep = true;
    PlayState::rep = rt::make<Replay>("na");
    PlayState::rep->replay.rec()->set("isDownscroll", true);
    PlayState::rep->replay.rec()->set("sf", 7);
    auto play = start(chart("Plain", 120, {}));
    EXPECT_TRUE(PlayStateChangeables::useDownscroll);
    EXPECT_EQ(PlayStateChangeables::safeFrames, 7);
    EXPECT_TRUE(PlayStateChangeables::botPlay);
    auto members = *play->members;
    EXPECT_NE(std::find(members.begin(), members.end(), play->replayTxt), members.end());
    EXPECT_EQ(std::find(members.begin(), members.end(), play->botPlayState), members.end());
}

TEST_F(PlayScreen, DownscrollMovesTheLineTheBarAndTheLabels) {
    for (bool down : {false, true}) {
        setting("downscroll", down);
        setting("botplay", true);
        auto play = start(chart("Plain", 120, {}));
        EXPECT_DOUBLE_EQ(play->strumLine->y, down ? FlxG::height - 165 : 50) << down;
        EXPECT_DOUBLE_EQ(play->healthBarBG->y, down ? 50 : FlxG::height * 0.9) << down;
        EXPECT_DOUBLE_EQ(play->botPlayState->y, play->healthBarBG->y + (down ? 100 : -100)) << down;
        auto members = *play->members;
        EXPECT_NE(std::find(members.begin(), members.end(), play->botPlayState), members.end()) << down;
    }
}

// ---- chart to notes ------------------------------------------------------------------------------

TEST_F(PlayScreen, ChartNotesBecomeSortedHeadsAndHoldTrails) {
    // 120 bpm: a step is 125 ms.
    auto song = chart("Notes", 120,
                      {section(true, {{1000, 0}, {1000, 5}, {2000, 2, 250}, {3000, 7, 312.5}, {-50, 1}, {4000, 3, 100}, {5000, 3.5}}),
                       section(false, {{500, 1}, {1500, 6}})});
    auto play = start(song);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->curSong, "Notes");
    EXPECT_TRUE(play->generatedMusic);
    struct Expected {
        double time;
        rt::Int lane;
        bool player;
        bool trail;
    };
    std::vector<Expected> want = {
        {0, 1, true, false},                                                       // -50 is clamped to the song's start
        {500, 1, false, false},                                                    // an earlier note of a later section sorts first
        {1000, 0, true, false},                                                    // equal times keep the order of the chart
        {1000, 1, false, false},                                                   // code 5 in a player section is the opponent's lane 1
        {1500, 2, true, false},                                                    // code 6 in an opponent section is the player's
        {2000, 2, true, false},                                                    // two steps of hold: two trail notes
        {2125, 2, true, true},   {2250, 2, true, true},  {3000, 3, false, false},  // 2.5 steps of hold: two trail notes
        {3125, 3, false, true},  {3250, 3, false, true}, {4000, 3, true, false},   // less than a step: no trail
        {5000, 3, false, false},  // code 3.5 is above 3: the opponent's, in lane 3 (its whole part)
    };
    auto notes = allNotes(*play);
    ASSERT_EQ(notes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const Note& note = *notes[i];
        EXPECT_DOUBLE_EQ(note.strumTime, want[i].time) << i;
        EXPECT_EQ(note.noteData, want[i].lane) << i;
        EXPECT_EQ(note.mustPress, want[i].player) << i;
        EXPECT_EQ(note.isSustainNote, want[i].trail) << i;
    }
    // The player's notes stand in the right half, half a screen right of the same lane's opponent notes.
    const Note& playerUp = *notes[4];
    auto opponent = rt::make<Note>(0.0, 2);
    EXPECT_DOUBLE_EQ(playerUp.x, opponent->x + FlxG::width / 2.0);
}

// A negative lane code names no lane: the note is left out, with a line saying where.
TEST_F(PlayScreen, NotesWithANegativeLaneCodeAreLeftOutAndReported) {
    auto play = start(chart("Lanes", 120, {section(true, {{1000, 2}}), section(true, {{2000, -1}, {2500, -6}, {3000, 4}})}));
    ASSERT_TRUE(play);
    auto notes = allNotes(*play);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->noteData, 2);
    EXPECT_EQ(notes[1]->noteData, 0);
    EXPECT_FALSE(notes[1]->mustPress);
    EXPECT_NE(std::find(traces.begin(), traces.end(),
                        "Lanes: 2 chart note(s) with a negative lane code left out, the first at 2000 ms in section 1"),
              traces.end());
}

TEST_F(PlayScreen, SongAndSavedOffsetsMoveEveryNoteBeforeTheClamp) {
    setting("offset", 30);
    fs::create_directories("assets/data/shifted");
    std::ofstream("assets/data/shifted/-100.offset");
    auto play = start(chart("Shifted", 120, {section(true, {{1000, 0}, {50, 1}})}));
    EXPECT_DOUBLE_EQ(PlayState::songOffset, -100);
    auto notes = allNotes(*play);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[0]->strumTime, 0);
    EXPECT_DOUBLE_EQ(notes[1]->strumTime, 930);
}

TEST_F(PlayScreen, TheOffsetFileIsReadOrMadeForTheSongAlone) {
    struct Case {
        const char* name;
        std::vector<std::string> files;    // in the song's folder beforehand
        std::vector<std::string> folders;  // sub-folders in it
        double previousOffset;
        double offset;
        std::vector<std::string> after;
    };
    for (const Case& c : {
             Case{"an existing file is read and nothing is made", {"5.offset"}, {}, 0, 5, {"5.offset"}},
             Case{"a missing file is made from no offset, not the last song's", {}, {}, 12, 0, {"0.offset"}},
             Case{"of several files the first by name wins",
                  {"5.offset", "-3.offset", "12.5.offset"},
                  {},
                  0,
                  -3,
                  {"-3.offset", "12.5.offset", "5.offset"}},
             Case{"a folder named like an offset file is not one", {}, {"7.offset"}, 0, 0, {"0.offset", "7.offset"}},
             Case{"a name that is no number is passed over", {"abc.offset", "2.5.offset"}, {}, 0, 2.5, {"2.5.offset", "abc.offset"}},
             Case{"other files are left alone", {"offset.txt", "offsets"}, {}, 4, 0, {"0.offset", "offset.txt", "offsets"}},
         }) {
        fs::remove_all("assets");
        fs::path folder = "assets/data/tune";
        fs::create_directories(folder);
        for (auto& f : c.files) std::ofstream(folder / f);
        for (auto& d : c.folders) fs::create_directories(folder / d);
        PlayState::songOffset = c.previousOffset;
        start(chart("Tune", 120, {}));
        EXPECT_DOUBLE_EQ(PlayState::songOffset, c.offset) << c.name;
        EXPECT_EQ(filesIn(folder), c.after) << c.name;
    }
}

// A song whose data folder below the working folder holds no offset file takes the one beside
// its chart where the assets find the chart (a mod's folder, or the game's elsewhere), and the
// working folder gets a file of that offset for the pause screen to rename.
TEST_F(PlayScreen, WithoutItsOwnOffsetFileASongTakesTheOneBesideItsChart) {
    fs::create_directories("elsewhere/assets/data/tune");
    std::ofstream("elsewhere/assets/data/tune/tune-hard.json") << "{}";
    std::ofstream("elsewhere/assets/data/tune/7.offset");
    std::ofstream("elsewhere/assets/data/tune/9.offset");
    platform::assets::Assets::registerLibrary("default", rt::make<platform::assets::FolderAssetLibrary>((work / "elsewhere").string()));
    fs::create_directories("assets/data/tune");
    start(chart("Tune", 120, {}));
    EXPECT_DOUBLE_EQ(PlayState::songOffset, 7);
    EXPECT_EQ(filesIn("assets/data/tune"), std::vector<std::string>{"7.offset"});
    EXPECT_NE(std::find(traces.begin(), traces.end(), "Found offset file: " + (work / "elsewhere/assets/data/tune/7.offset").string()),
              traces.end());

    // The player's own file, once there, is the one read.
    fs::rename("assets/data/tune/7.offset", "assets/data/tune/-4.offset");
    start(chart("Tune", 120, {}));
    EXPECT_DOUBLE_EQ(PlayState::songOffset, -4);
    platform::assets::Assets::reset();
}

TEST_F(PlayScreen, SongNamesThatLeaveTheirFolderTouchNoFile) {
    fs::create_directories("assets/data");
    for (const char* name : {"../../escape", "..", "a/b", "C:\\x", ".hidden"}) {
        EXPECT_FALSE(PlayState::songKey(name)) << name;
        PlayState::songOffset = 3;
        start(chart(name, 120, {section(true, {{1000, 0}})}));
        EXPECT_DOUBLE_EQ(PlayState::songOffset, 3) << name;
    }
    std::vector<std::string> everything;
    for (auto& entry : fs::recursive_directory_iterator(work)) everything.push_back(entry.path().lexically_relative(work).string());
    std::sort(everything.begin(), everything.end());
    EXPECT_EQ(everything, (std::vector<std::string>{"assets", "assets/data"}));
    EXPECT_EQ(PlayState::songKey("Dad Battle"), "vivuririr");
    EXPECT_EQ(PlayState::songKey("Philly Nice"), "philly");
    EXPECT_EQ(PlayState::songKey("Milf_2.0"), "milf_2.0");
}

// ---- receptors -----------------------------------------------------------------------------------

TEST_F(PlayScreen, ReceptorsStandInTheirLanesOnBothSides) {
    struct Case {
        bool optimize;
        std::vector<double> cpu, player;
    };
    for (const Case& c : {Case{false, {50, 162, 274, 386}, {690, 802, 914, 1026}}, Case{true, {}, {415, 527, 639, 751}}}) {
        setting("optimize", c.optimize);
        auto play = start(chart("Lanes", 120, {}));
        ASSERT_TRUE(play->startedCountdown);
        std::vector<double> cpu, player, all;
        for (auto& r : *PlayState::cpuStrums->members) cpu.push_back(r->x);
        for (auto& r : *PlayState::playerStrums->members) player.push_back(r->x);
        EXPECT_EQ(cpu, c.cpu) << c.optimize;
        EXPECT_EQ(player, c.player) << c.optimize;
        EXPECT_EQ(PlayState::strumLineNotes->length, rt::Int(c.cpu.size() + c.player.size())) << c.optimize;
        for (auto& r : *PlayState::playerStrums->members) EXPECT_EQ(r->ID, rt::Int(&r - &PlayState::playerStrums->members->front()));
    }
}

TEST_F(PlayScreen, ReceptorsFadeInOutsideStoryModeOnly) {
    for (bool story : {false, true}) {
        PlayState::isStoryMode = story;
        PlayState::storyPlaylist = rt::newList<std::string>({"Fade"});
        auto play = start(chart("Fade", 120, {}));
        auto right = PlayState::playerStrums->members->back();
        double lineY = play->strumLine->y;
        if (story) {
            EXPECT_DOUBLE_EQ(right->alpha, 1);
            EXPECT_DOUBLE_EQ(right->y, lineY);
            continue;
        }
        EXPECT_DOUBLE_EQ(right->alpha, 0);
        EXPECT_DOUBLE_EQ(right->y, lineY - 10);
        frames(125);  // 1.0 s: the lane 3 fade starts at 1.1 s
        EXPECT_DOUBLE_EQ(right->alpha, 0);
        frames(150);  // 2.2 s
        EXPECT_DOUBLE_EQ(right->alpha, 1);
        EXPECT_DOUBLE_EQ(right->y, lineY);
    }
}

// ---- countdown and song start --------------------------------------------------------------------

TEST_F(PlayScreen, TheCountdownStartsFiveBeatsEarlyAndTheSongAtZero) {
    auto play = start(chart("Count", 100, {}));  // a beat of 600 ms
    EXPECT_TRUE(play->startedCountdown);
    EXPECT_FALSE(play->talking);
    EXPECT_NEAR(Conductor::songPosition, -3000 + 8, 8.5);
    EXPECT_FALSE(play->songStarted);
    frames(380);  // 3.04 s
    EXPECT_TRUE(play->songStarted);
    EXPECT_FALSE(play->startingSong);
}

// A song whose music could not be loaded: the clock goes on with the frames to its last note
// (here at 30 s); it is not pulled back at every step to the time of a music that never plays.
TEST_F(PlayScreen, WithoutItsMusicTheSongClockStillMovesOn) {
    auto play = start(chart("No Music Here", 150, {section(true, {{30000, 0}})}));
    frames(380);
    ASSERT_TRUE(play->songStarted);
    ASSERT_FALSE(FlxG::sound->music && FlxG::sound->music->get_playing());
    double startedAt = Conductor::songPosition;
    frames(1250);  // ten seconds
    EXPECT_NEAR(Conductor::songPosition - startedAt, 10000, 50);
    EXPECT_NEAR(play->curStep, Conductor::songPosition / 100, 2) << "the steps follow the clock (a step is 100 ms)";
}

TEST_F(PlayScreen, AScriptedSongStartsItsHostWithTheSongKey) {
    auto play = start(chart("Dad Battle", 100, {}));
    EXPECT_FALSE(play->executeModchart) << "no script file";
    EXPECT_FALSE(PlayState::luaModchart);
    play->executeModchart = true;
    play->startCountdown();
    ASSERT_TRUE(PlayState::luaModchart);
    PlayState::luaModchart = nullptr;
}

// The score pop-up's fades run on behind the pause, as the engine's tweens do, while the
// pieces stay where the pause held them.
TEST_F(PlayScreen, PopUpsFadeOnBehindThePause) {
    auto play = start(chart("Fading", 120, {}));  // a beat of 500 ms: the digits fade from 1 s to 1.2 s
    auto note = rt::make<Note>(Conductor::songPosition, 0);
    note->mustPress = true;
    note->rating = "sick";
    play->popUpScore(note);
    ASSERT_FALSE(play->popUpPieces.empty());
    auto digit = play->popUpPieces.front().sprite;
    play->paused = true;
    play->persistentUpdate = false;
    play->openSubState(rt::make<zazovu::FlxSubState>());
    frames(2);
    ASSERT_TRUE(play->subState);
    const double heldAt = digit->y;
    frames(100);  // 0.8 s
    EXPECT_FALSE(play->popUpPieces.empty()) << "a digit still waits for its fade";
    EXPECT_EQ(digit->y, heldAt) << "the pieces do not move under the pause";
    frames(60);  // 1.28 s
    EXPECT_TRUE(play->popUpPieces.empty()) << "every fade ran to its end behind the pause";
}

TEST_F(PlayScreen, ResyncingVocalsStopsAfterACrash) {
    auto play = start(chart("Sync", 100, {}));
    Conductor::songPosition = 1234;
    play->resyncingVocals = false;
    play->resyncVocals();
    EXPECT_DOUBLE_EQ(Conductor::songPosition, 1234);
}

// ---- leaving the screen --------------------------------------------------------------------------

TEST_F(PlayScreen, ALeftScreenNoLongerJudgesKeys) {
    auto play = start(chart("Keys", 120, {}));
    auto press = [&] { harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>("keyDown", true, false, 0, 37)); };
    press();
    size_t judged = play->replayAna->pressCount();
    EXPECT_EQ(judged, 1u) << "a left-arrow press is judged while the screen runs";
    FlxG::switchState(rt::make<MainMenuState>());
    frames(2);
    ASSERT_NE(FlxG::game->_state, play);
    press();
    EXPECT_EQ(play->replayAna->pressCount(), judged) << "the destroyed screen still held alive hears nothing";
}

// What the screen made goes when it is left, though the play screen's statics name it: the next
// screen (the same song again) loads with none of the old one's characters or receptors still
// holding their pictures. (The song position bar, static too, is let go of the same way; this
// song has no music for it to measure.)
TEST_F(PlayScreen, ALeftScreenLetsGoOfWhatItsStaticsHeld) {
    auto play = start(chart("Leave", 150, {section(true, {{30000, 0}})}));
    frames(380);
    ASSERT_TRUE(play->songStarted);
    std::vector<std::pair<const char*, std::weak_ptr<const void>>> held;
    auto hold = [&](const char* name, std::shared_ptr<const void> object) {
        if (object) held.emplace_back(name, std::move(object));
    };
    hold("girlfriend", PlayState::gf);
    hold("boyfriend", PlayState::boyfriend);
    hold("opponent", PlayState::dad);
    hold("receptors", PlayState::strumLineNotes);
    hold("player's receptors", PlayState::playerStrums);
    hold("opponent's receptors", PlayState::cpuStrums);
    ASSERT_GE(held.size(), 4u) << "the screen made its characters and receptors: " << held.size();
    play = nullptr;
    FlxG::switchState(rt::make<MainMenuState>());
    frames(2);
    for (const auto& [name, object] : held) EXPECT_TRUE(object.expired()) << name;
}

// A press that hits is judged once: its analysis entry and the replay's note record of the hit
// carry the same judgement, note and offset, for keyboard and gamepad presses alike, and also
// when the play's own safe frames differ from the judge's window. The notes stand at the song's
// start, so they are pressed during the countdown.
TEST_F(PlayScreen, APressHitRecordsOneJudgementInTheReplayAndTheAnalysis) {
    using zazovu::input::gamepad::FlxGamepadInputID;
    struct Press {
        double noteTime;
        rt::Int lane;
        bool pad;
        double at;  // the press comes on the first frame at or after this song position
    };
    const Press presses[] = {{0, 0, true, -150}, {0, 1, false, -100}, {0, 2, true, -60}, {0, 3, false, -20}};
    const rt::Int padButtons[] = {FlxGamepadInputID::DPAD_LEFT, FlxGamepadInputID::DPAD_DOWN, FlxGamepadInputID::DPAD_UP,
                                  FlxGamepadInputID::DPAD_RIGHT};
    const rt::Int arrows[] = {37, 40, 38, 39};
    for (rt::Int playFrames : {10, 5}) {
        SCOPED_TRACE("the play's safe frames " + std::to_string(playFrames));
        PlayerSettings::reset();
        auto pad = testsupport::TestPad::plug();
        PlayerSettings::init();
        KeyBinds::gamepad = true;
        std::vector<ChartNote> notes;
        for (const auto& p : presses) notes.push_back({p.noteTime, static_cast<double>(p.lane)});
        auto play = start(chart("Presses", 120, {section(true, notes)}));
        ASSERT_TRUE(play);
        PlayStateChangeables::safeFrames = playFrames;
        std::set<std::string> judgements;
        for (const auto& p : presses) {
            SCOPED_TRACE(p.noteTime);
            for (int frame = 0; frame < 1000 && Conductor::songPosition < p.at; ++frame) frames(1);
            const size_t recorded = play->savedNoteCount();
            const size_t entries = play->replayAna->pressCount();
            if (p.pad) {
                pad.hold(FlxG::gamepads, padButtons[p.lane], true);
                frames(1);
                pad.hold(FlxG::gamepads, padButtons[p.lane], false);
                frames(1);
            } else {
                harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>("keyDown", true, false, 0, arrows[p.lane]));
            }
            ASSERT_EQ(play->savedNoteCount(), recorded + 1) << "one note record for the hit";
            ASSERT_EQ(play->replayAna->pressCount(), entries + 1) << "one analysis entry for the press";
            auto record = play->savedNotes()->back().arr();
            const auto& entry = play->replayAna->presses()->back();
            EXPECT_TRUE(entry->hit);
            EXPECT_EQ(entry->key, p.lane);
            EXPECT_EQ(entry->hitJudge, play->saveJudge->back());
            EXPECT_EQ(entry->nearestNote.toString(), rt::Dynamic::array({p.noteTime, p.lane, 0}).toString());
            EXPECT_EQ((*record)[0].asFloat(), p.noteTime);
            EXPECT_EQ((*record)[2].asInt(), p.lane);
            EXPECT_DOUBLE_EQ((*record)[3].asFloat(), entry->hitTime - p.noteTime) << "the offset the hit was scored by";
            judgements.insert(entry->hitJudge);
        }
        EXPECT_EQ(judgements, (std::set<std::string>{"sick", "good", "bad", "shit"})) << "every judgement was pressed";
        pad.unplug();
        KeyBinds::gamepad = false;
        PlayerSettings::reset();
    }
    PlayStateChangeables::safeFrames = 10;
}

namespace {

// A note of the player (or the opponent) placed `ahead` ms after the song position.
struct PlacedNote {
    double ahead;
    rt::Int lane;
    bool player = true;
    bool alreadyHit = false;
};

// Takes every note off the screen and places the given ones, in that group order.
std::vector<rt::Ref<Note>> placeNotes(PlayState& play, const std::vector<PlacedNote>& placed) {
    std::vector<rt::Ref<Note>> live(play.notes->members->begin(), play.notes->members->begin() + play.notes->length);
    for (auto& note : live)
        if (note) {
            note->kill();
            play.notes->remove(note, true);
            note->destroy();
        }
    std::vector<rt::Ref<Note>> made;
    for (const auto& p : placed) {
        auto note = rt::make<Note>(0, p.lane);
        // In the countdown's time, before the song's start, where a chart places none.
        note->strumTime = Conductor::songPosition + p.ahead;
        note->mustPress = p.player;
        note->wasGoodHit = p.alreadyHit;
        play.notes->add(note);
        note->update(0);
        made.push_back(note);
    }
    return made;
}

const rt::Int padButtons[] = {zazovu::input::gamepad::FlxGamepadInputID::DPAD_LEFT, zazovu::input::gamepad::FlxGamepadInputID::DPAD_DOWN,
                              zazovu::input::gamepad::FlxGamepadInputID::DPAD_UP, zazovu::input::gamepad::FlxGamepadInputID::DPAD_RIGHT};
const rt::Int arrows[] = {37, 40, 38, 39};

}  // namespace

// A key press and a pad press choose their note by the same rule: of the notes in reach that
// are the player's, not yet hit and of the lane, the earliest by whole milliseconds, notes
// less than 1 ms apart in the order they came. The notes stand just ahead of the countdown's
// clock, so nothing else touches them.
TEST_F(PlayScreen, KeyAndPadPressesTakeTheSameNote) {
    struct Layout {
        const char* what;
        std::vector<PlacedNote> notes;
        int taken;  // the note a press of lane 1 hits; -1 for none
    };
    const Layout layouts[] = {
        {"the earlier of two, whatever their order", {{15, 1}, {5, 1}}, 1},
        {"under 1 ms apart, the first that came", {{5.6, 1}, {5, 1}}, 0},
        {"a note already hit is passed over", {{5, 1, true, true}, {8, 1}}, 1},
        {"the opponent's note is passed over", {{5, 1, false}, {8, 1}}, 1},
        {"another lane's note is passed over", {{5, 2}, {8, 1}}, 1},
        {"a note out of reach is not taken", {{400, 1}}, -1},
    };
    PlayerSettings::reset();
    auto pad = testsupport::TestPad::plug();
    PlayerSettings::init();
    KeyBinds::gamepad = true;
    setting("ghost", true);
    auto play = start(chart("Choices", 120, {}));
    ASSERT_TRUE(play);
    for (const auto& layout : layouts)
        for (bool onPad : {false, true}) {
            SCOPED_TRACE(std::string(layout.what) + (onPad ? ", pad" : ", keyboard"));
            auto notes = placeNotes(*play, layout.notes);
            if (onPad) {
                pad.hold(FlxG::gamepads, padButtons[1], true);
                frames(1);
                pad.hold(FlxG::gamepads, padButtons[1], false);
            } else {
                harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>("keyDown", true, false, 0, arrows[1]));
                frames(1);
            }
            frames(1);
            for (size_t i = 0; i < notes.size(); ++i) {
                if (!layout.notes[i].player || layout.notes[i].alreadyHit) continue;
                EXPECT_EQ(notes[i]->wasGoodHit, int(i) == layout.taken) << "note " << i;
            }
        }
    ASSERT_LT(Conductor::songPosition, -100) << "the presses all came in the countdown";
    pad.unplug();
    KeyBinds::gamepad = false;
    PlayerSettings::reset();
}

// What a pad press does beyond the keyboard's: a second note of the lane under 10 ms from the
// one it hits is a duplicate and leaves the screen unhit, and with ghost tapping off a pressed
// lane with nothing to hit costs a miss, when another lane has a note to hit or none has. A key
// press on an empty lane never costs one.
TEST_F(PlayScreen, APadPressDropsDuplicatesAndChargesGhostTapsAKeyPressNever) {
    struct Case {
        bool ghost;
        bool onPad;
        std::vector<PlacedNote> notes;
        rt::Int misses;
    };
    const Case cases[] = {
        {false, true, {{5, 1}, {9, 1}}, 1},  {false, true, {}, 2},  {true, true, {{5, 1}, {9, 1}}, 0},
        {false, false, {{5, 1}, {9, 1}}, 0}, {false, false, {}, 0},
    };
    PlayerSettings::reset();
    auto pad = testsupport::TestPad::plug();
    PlayerSettings::init();
    KeyBinds::gamepad = true;
    auto play = start(chart("Taps", 120, {}));
    ASSERT_TRUE(play);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.onPad ? "pad" : "keyboard") + (c.ghost ? ", ghost tapping" : "") + ", " +
                     std::to_string(c.notes.size()) + " notes");
        setting("ghost", c.ghost);
        auto notes = placeNotes(*play, c.notes);
        const rt::Int missesBefore = PlayState::misses;
        // Lanes 1 and 2 at once; only lane 1 has notes.
        if (c.onPad) {
            for (rt::Int lane : {1, 2}) pad.hold(FlxG::gamepads, padButtons[lane], true);
            frames(1);
            for (rt::Int lane : {1, 2}) pad.hold(FlxG::gamepads, padButtons[lane], false);
        } else {
            for (rt::Int lane : {1, 2})
                harness->stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>("keyDown", true, false, 0, arrows[lane]));
            frames(1);
        }
        frames(1);
        EXPECT_EQ(PlayState::misses - missesBefore, c.misses);
        if (notes.empty()) continue;
        EXPECT_TRUE(notes[0]->wasGoodHit);
        EXPECT_FALSE(notes[1]->wasGoodHit);
        const bool live = std::find(play->notes->members->begin(), play->notes->members->end(), notes[1]) != play->notes->members->end();
        EXPECT_EQ(live, !c.onPad) << "a duplicate leaves the screen with a pad press; a key press leaves it for the next";
    }
    ASSERT_LT(Conductor::songPosition, -100) << "the presses all came in the countdown";
    pad.unplug();
    KeyBinds::gamepad = false;
    PlayerSettings::reset();
}

// ---- end of song ---------------------------------------------------------------------------------

TEST_F(PlayScreen, FreePlayEndsInTheResultsOrTheList) {
    for (bool results : {false, true}) {
        setting("scoreScreen", results);
        auto play = start(chart("Free", 120, {}));
        play->songScore = 420;
        play->endSong();
        EXPECT_TRUE(play->paused);
        EXPECT_FALSE(play->canPause);
        frames(1);
        if (results) {
            EXPECT_TRUE(rt::cast<ResultsScreen>(play->subState)) << "the results open over the play";
            EXPECT_EQ(FlxG::get_state(), play);
        } else {
            EXPECT_TRUE(rt::cast<FreeplayState>(FlxG::get_state()));
        }
    }
}

TEST_F(PlayScreen, TheEndSavesTheReplayAndTheScoreOnlyForARealPlay) {
    struct Case {
        bool replay, bot;
        bool saved;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        fs::remove_all("assets/replays");
        fs::create_directories("assets/replays");
        setting("botplay", c.bot);
        PlayState::loadRep = c.replay;
        PlayState::rep = c.replay ? rt::make<Replay>("na") : nullptr;
        if (c.replay) PlayState::rep->replay.rec()->set("sf", 10);
        auto play = start(chart("Scored", 120, {}));
        rt::Int before = Highscore::getScore("Scored", 1);
        play->songScore = before + 1000;
        play->endSong();
        EXPECT_EQ(Highscore::getScore("Scored", 1) > before, c.saved) << c.replay << c.bot;
        EXPECT_EQ(!filesIn("assets/replays").empty(), !c.replay)
            << "a replay is written for every play but a replay's" << c.replay << c.bot;
        if (c.replay) {
            EXPECT_FALSE(PlayStateChangeables::botPlay);
            EXPECT_DOUBLE_EQ(PlayStateChangeables::scrollSpeed, 1);
            EXPECT_FALSE(PlayStateChangeables::useDownscroll);
        }
    }
}

TEST_F(PlayScreen, TheOffsetTestSavesItsOffsetAndLeavesForTheOptions) {
    PlayState::offsetTesting = true;
    PlayState::isStoryMode = true;  // the offset test goes first
    PlayState::storyPlaylist = rt::newList<std::string>({"Probe", "Other"});
    auto play = start(chart("Probe", 120, {}));
    play->offsetTest = -12.5;
    play->endSong();
    EXPECT_FALSE(PlayState::offsetTesting);
    EXPECT_DOUBLE_EQ(SaveData::field("offset").asFloat(), -12.5);
    EXPECT_EQ(PlayState::storyPlaylist->size(), 2u) << "no story progress";
}

TEST_F(PlayScreen, AStoryWeekHandsOnToItsNextSongAndUnlocksTheNextWeekAtItsEnd) {
    PlayState::isStoryMode = true;
    PlayState::storyWeek = 6;
    PlayState::storyDifficulty = 2;
    PlayState::campaignScore = 100;
    PlayState::campaignMisses = 0;
    PlayState::storyPlaylist = rt::newList<std::string>({"First", "Second"});
    rt::Dynamic weeksBefore = rt::Json::parse("[true, false, false]");
    setting("weekUnlocked", weeksBefore);
    // The story menu keeps the list; the save holds a copy of it.
    auto story = rt::ClassInfo::byName("StoryMenuState");
    ASSERT_TRUE(story);
    story->setStaticByName("weekUnlocked", rt::Json::parse("[true, false, false]"));
    auto play = start(chart("First", 120, {}));
    play->songScore = 50;
    PlayState::misses = 3;
    auto follow = play->camFollow;
    play->endSong();
    EXPECT_EQ(*PlayState::storyPlaylist, std::vector<std::string>{"Second"});
    EXPECT_EQ(PlayState::campaignScore, 150);
    EXPECT_EQ(PlayState::campaignMisses, 3);
    EXPECT_TRUE(zazovu::effects::transition::FlxTransitionableState::skipNextTransIn);
    EXPECT_EQ(PlayState::prevCamFollow, follow);
    EXPECT_NE(std::find(traces.begin(), traces.end(), "Second-hard"), traces.end()) << "the next chart keeps the difficulty";

    // The screen's song has ended: a second end changes nothing.
    play->endSong();
    EXPECT_EQ(*PlayState::storyPlaylist, std::vector<std::string>{"Second"});
    EXPECT_EQ(PlayState::campaignScore, 150);

    // The last song of the week, on a screen of its own: the next week is unlocked, clamped to
    // the last one, and the portal's week medal asked for.
    auto portal = std::make_shared<testsupport::RecordingPortal>();
    PLio::client = portal;
    PLio::isLoggedIn = true;
    auto last = start(chart("Second", 120, {}));
    ASSERT_NE(last, play);
    PlayState::misses = 4;
    last->endSong();
    PLio::isLoggedIn = false;
    PLio::client = nullptr;
    EXPECT_EQ(portal->calls, (std::vector<std::string>{"unlocked? 60961", "unlock 60961"}));
    EXPECT_TRUE(PlayState::storyPlaylist->empty());
    EXPECT_EQ(PlayState::campaignMisses, 7) << "the week's misses add up over its songs";
    rt::Dynamic weeks = SaveData::field("weekUnlocked");
    ASSERT_TRUE(weeks.arr());
    EXPECT_TRUE(weeks.arr()->back().asBool());
    EXPECT_FALSE((*weeks.arr())[1].asBool());
    rt::Dynamic live = story->getStaticByName("weekUnlocked");
    EXPECT_EQ(live.toString(), "[true,false,true]");
    EXPECT_NE(weeks.arr(), live.arr()) << "the save keeps a copy, not the menu's own list";
    frames(1);
    EXPECT_TRUE(rt::cast<MainMenuState>(FlxG::get_state()));
}

// --trace-screens prints a line whenever the screens shown change: the screens themselves, so
// a story week's next song, a new play screen in place of the last, has its line.
TEST_F(PlayScreen, TheScreenTracePrintsTheNextSongOfAStoryWeek) {
    PlayState::isStoryMode = true;
    PlayState::storyPlaylist = rt::newList<std::string>({"First", "Second"});
    ApplicationMain::traceScreens(harness->stage);
    testing::internal::CaptureStdout();
    auto first = start(chart("First", 120, {}));
    ASSERT_TRUE(first);
    frames(2);
    first->endSong();
    for (int frame = 0; frame < 600 && PlayState::instance == first.get(); ++frame) frames(1);
    frames(2);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_NE(PlayState::instance, first.get()) << "the next song's screen followed";
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("frame ", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << printed;
    for (const auto& line : lines) EXPECT_NE(line.find(": PlayState, song at "), std::string::npos) << line;
}
