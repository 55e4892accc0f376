/*
 * Runs the pause menu as a sub-screen over the harness's plain state and checks its selection, its
 * per-song offset, its music and its ways out. The menu works on static play data, such as the
 * chart and the song offset, which the base fixture resets for each test. An offset step renames a
 * file below the working directory, so a test that expects a step to succeed creates "0.offset"
 * before it. Tests for leaving look at the pending switch right after the key's update, before a
 * further frame can carry it out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "PauseTestSupport.h"
#include "engine/FlxG.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxSound.h"
#include "engine/text/FlxText.h"
#include "source/menus/Alphabet.h"
#include "source/menus/MainMenuState.h"
#include "source/play/PauseSubState.h"
#include "source/script/ModchartState.h"
#include "source/song/Replay.h"
#include "tests/support/ScriptHost.h"
#include "tests/support/TestPads.h"

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;
namespace fs = std::filesystem;

namespace {

struct PauseFixture : pausetest::GameFixture {
    rt::Ref<PauseSubState> menu;

    // The menu is attached to whatever state is current, which here is not `play`. One frame makes
    // it active, and `menu` keeps it reachable after it closes.
    void open() {
        menu = rt::make<PauseSubState>(0.0, 0.0);
        FlxG::get_state()->openSubState(menu);
        frames(1);
    }
    std::vector<std::string> lineTexts() {
        std::vector<std::string> texts;
        for (auto& line : *menu->grpMenuShit->members)
            if (line) texts.push_back(line->text);
        return texts;
    }
    // Relative to the scratch folder that is the working directory, and lower-case where the
    // chart's name is "Zodave".
    static fs::path songFolder() { return "assets/data/zodave"; }
};

}  // namespace

TEST_F(PauseFixture, SelectionWrapsAndUpWinsOverDownAndTheOffsetKeys) {
    open();
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Resume", "Restart Song", "Exit to menu"}));
    tap(FlxKey::UP);
    EXPECT_EQ(menu->curSelected, 2) << "up from the top";
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 0) << "down from the bottom";

    // The file must be there for this check to mean anything: without it a left step would fail to
    // rename and the offset would stay 0 anyway.
    touch(songFolder() / "0.offset");
    down(FlxKey::UP);
    down(FlxKey::DOWN);
    down(FlxKey::LEFT);
    frames(1);
    // From 0, up wraps to 2. If down had acted as well, the selection would be back at 0.
    EXPECT_EQ(menu->curSelected, 2);
    EXPECT_EQ(PlayState::songOffset, 0) << "left is ignored in a frame with up";
    EXPECT_TRUE(fs::exists(songFolder() / "0.offset"));
}

TEST_F(PauseFixture, AnOffsetStepRenamesTheFileAndDropsResumeOnce) {
    // The selection keeps its number when the menu loses "Resume".
    struct Case {
        rt::Int selected;
        const char* selectedAfter;
    };
    // With two lines left, 0 is now "Restart Song" and 1 is "Exit to menu"; 2 is past the end and
    // wraps to 0, "Restart Song" again.
    for (const Case& c : {Case{0, "Restart Song"}, Case{1, "Exit to menu"}, Case{2, "Restart Song"}}) {
        // The previous case ends with "1.offset" on disk, which would satisfy this case's last
        // file check without any rename.
        fs::remove_all("assets");
        touch(songFolder() / "0.offset");
        PlayState::songOffset = 0;
        open();
        menu->changeSelection(c.selected);
        // One step from 0 to -1 renames "0.offset" to "-1.offset", so the file name always matches
        // the offset in these checks.
        tap(FlxKey::LEFT);
        EXPECT_EQ(PlayState::songOffset, -1) << c.selected;
        EXPECT_TRUE(fs::exists(songFolder() / "-1.offset")) << c.selected;
        EXPECT_FALSE(fs::exists(songFolder() / "0.offset")) << c.selected;
        EXPECT_EQ(menu->perSongOffset->text, "Additive Offset (Left, Right): -1 - Description - Adds value to global offset, per song.")
            << c.selected;
        EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Restart Song", "Exit to menu"})) << c.selected;
        EXPECT_EQ(menu->menuItems[size_t(menu->curSelected)], c.selectedAfter) << c.selected;

        // Later steps only rename.
        tap(FlxKey::RIGHT);
        // Two steps go from -1 through 0 to 1, and the file follows from "-1.offset" to "0.offset"
        // to "1.offset".
        tap(FlxKey::RIGHT);
        EXPECT_EQ(PlayState::songOffset, 1) << c.selected;
        EXPECT_TRUE(fs::exists(songFolder() / "1.offset")) << c.selected;
        EXPECT_EQ(lineTexts().size(), 2u) << c.selected;
        menu->close();
        // The frame lets the close take effect, so the next case opens its menu on a state without
        // a sub-screen.
        frames(1);
    }
}

// The offset follows the file: when the rename fails, the number, the menu lines and the
// offsetChanged flag stay as they were, and the failure is shown in the offset line and traced.
TEST_F(PauseFixture, AFailedRenameKeepsTheOffsetTheFileAndResume) {
    open();  // no offset file at all
    tap(FlxKey::RIGHT);
    EXPECT_EQ(PlayState::songOffset, 0);
    // The text is checked in two pieces, the old value and the failure notice, so the words around
    // them may vary.
    EXPECT_NE(menu->perSongOffset->text.find("Additive Offset (Left, Right): 0 - "), std::string::npos) << menu->perSongOffset->text;
    EXPECT_NE(menu->perSongOffset->text.find("Could not rename"), std::string::npos) << menu->perSongOffset->text;
    EXPECT_FALSE(menu->offsetChanged);
    EXPECT_EQ(lineTexts().front(), "Resume");
    EXPECT_TRUE(traces->hasPrefix("cannot change the song offset"));
}

TEST_F(PauseFixture, TheOffsetFolderNeverLeavesTheDataFolder) {
    struct Case {
        const char* song;
        // No value means that the name gives no usable folder: it is empty, is made of dots, or
        // contains a slash or backslash. Other names are mapped as well as lower-cased, as "Philly
        // Nice" to "philly".
        std::optional<std::string> folder;
    };
    for (const Case& c : {Case{"Zodave", "assets/data/zodave/"}, Case{"Dad Battle", "assets/data/vivuririr/"},
                          Case{"Philly Nice", "assets/data/philly/"}, Case{"..", std::nullopt}, Case{"../../etc", std::nullopt},
                          Case{"a/b", std::nullopt}, Case{"a\\b", std::nullopt}, Case{"", std::nullopt}, Case{".", std::nullopt}})
        EXPECT_EQ(PauseSubState::offsetFolder(c.song), c.folder) << c.song;

    // A chart named to climb out: the file beside the data folder is left alone.
    PlayState::SONG->song = "..";
    // "assets/data/../0.offset" is this very file, so using the name as it stands would rename it
    // to "assets/-1.offset".
    touch("assets/0.offset");
    open();
    tap(FlxKey::LEFT);
    EXPECT_TRUE(fs::exists("assets/0.offset"));
    EXPECT_FALSE(fs::exists("assets/-1.offset"));
    EXPECT_EQ(PlayState::songOffset, 0);
}

TEST_F(PauseFixture, ResumeClosesAndRestartAsksForTheSameScreenAgain) {
    open();
    tap(FlxKey::ENTER);
    EXPECT_FALSE(FlxG::get_state()->subState) << "resume closes the menu";

    auto host = FlxG::get_state();
    open();
    menu->changeSelection(1);
    down(FlxKey::ENTER);
    frames(1);
    ASSERT_TRUE(requested());
    // A restart asks for a new object of the same class and not for the old one again; here that
    // class is the harness's plain state.
    EXPECT_NE(requested(), host);
    EXPECT_EQ(&requested()->classInfo(), &host->classInfo());
}

// The saved settings and the play's own are separate stores. Scroll speed tells them apart by
// number: 2.5 saved, 3 in the play, and 1 in the play after leaving.
TEST_F(PauseFixture, LeavingAReplayResetsThePlaysSettingsButNotTheSavedOnes) {
    setSaved("downscroll", true);
    setSaved("scrollSpeed", 2.5);
    setSaved("botplay", true);
    PlayState::loadRep = true;
    PlayState::rep = rt::make<Replay>("na");
    PlayStateChangeables::useDownscroll = true;
    PlayStateChangeables::scrollSpeed = 3;
    PlayStateChangeables::botPlay = true;
    PlayState::luaModchart = testsupport::emptyModchartHost();
    // Leaving clears the static reference, so the script state is held here to be asked afterwards
    // whether it was closed.
    auto state = ModchartState::lua;

    open();
    menu->changeSelection(2);
    press(FlxKey::ENTER);
    EXPECT_TRUE(switchingTo<MainMenuState>());
    EXPECT_EQ(saved("downscroll"), rt::Dynamic(true));
    EXPECT_EQ(saved("scrollSpeed"), rt::Dynamic(2.5));
    EXPECT_EQ(saved("botplay"), rt::Dynamic(true));
    EXPECT_FALSE(PlayStateChangeables::useDownscroll);
    EXPECT_EQ(PlayStateChangeables::scrollSpeed, 1);
    EXPECT_FALSE(PlayStateChangeables::botPlay);
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_FALSE(PlayState::rep);
    EXPECT_FALSE(state->isOpen()) << "the script's state is closed";
    EXPECT_FALSE(ModchartState::lua);
    EXPECT_FALSE(PlayState::luaModchart);
}

TEST_F(PauseFixture, ABackgroundVideoTakesResumeAwayAndLeavesTheScreenOnExit) {
    play->useVideo = true;
    play->videoSprite = rt::make<zazovu::FlxSprite>();
    // The sprite is made a member of the play screen so that its removal on exit can be seen.
    play->add(play->videoSprite);
    open();
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Restart Song", "Exit to menu"}));
    // Without "Resume" a single step down, from 0 to 1, reaches "Exit to menu".
    tap(FlxKey::DOWN);
    press(FlxKey::ENTER);
    EXPECT_TRUE(switchingTo<MainMenuState>());
    EXPECT_TRUE(play->removedVideo);
    EXPECT_EQ(play->members->end(), std::find(play->members->begin(), play->members->end(), play->videoSprite));
}

TEST_F(PauseFixture, TheMusicStartsSilentInItsFirstHalfAndRisesSlowly) {
    open();
    // This reference outlives the menu's own, so the sound can still be questioned after the menu
    // is gone.
    auto music = menu->pauseMusic;
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->looped);
    // The 20 ms of slack cover the playing time that passes while open() runs its frame of 10 ms.
    EXPECT_LE(music->get_time(), music->get_length() / 2 + 20);
    // One hundred updates are one second, so at 0.01 a second the volume should be 0.01.
    frames(100);
    EXPECT_NEAR(music->get_volume(), 0.01, 0.0005) << "0.01 a second";
    menu->close();
    frames(1);
    EXPECT_FALSE(music->get_playing()) << "destroyed with the menu";
}

// Gamepad mode with a pad of each model in use: the keyboard's arrows and the pad's own directions
// (its d-pad, or its stick where it has none, as on a Joy-Con held alone) both move the
// selection, and either way "Exit to menu" is reached and chosen. The d-pad alone once left a
// Joy-Con, and the keyboard beside any pad, with nothing to choose but Resume.
struct PausePadRoute : PauseFixture, ::testing::WithParamInterface<std::tuple<testsupport::PadModel, bool>> {};

TEST_P(PausePadRoute, EveryPadModelReachesExitToMenuByKeysAndByPadInGamepadMode) {
    using ID = zazovu::input::gamepad::FlxGamepadInputID;
    const testsupport::PadModel& model = std::get<0>(GetParam());
    const bool byPad = std::get<1>(GetParam());
    auto pad = testsupport::TestPad::plug(model.name);
    auto gamepad = pad.padAs(FlxG::gamepads, model.forced);
    ASSERT_TRUE(gamepad);
    ASSERT_EQ(gamepad->model, model.model);
    // The menu's pad input is tested through the active pad, so the plugged one must hold that
    // place before the menu opens.
    ASSERT_EQ(FlxG::gamepads->lastActive, gamepad);
    KeyBinds::gamepad = true;
    touch(songFolder() / "0.offset");
    open();
    // Both branches take two frames, one held and one released, so the same route can be walked by
    // key or by pad and repeated steps count separately.
    auto step = [&](rt::Int dpad, rt::Int key) {
        if (!byPad) return tap(key);
        pad.holdDirection(FlxG::gamepads, dpad, true);
        frames(1);
        pad.holdDirection(FlxG::gamepads, dpad, false);
        frames(1);
    };
    step(ID::DPAD_DOWN, FlxKey::DOWN);
    step(ID::DPAD_DOWN, FlxKey::DOWN);
    EXPECT_EQ(menu->curSelected, 2);
    step(ID::DPAD_UP, FlxKey::UP);
    // Two steps down and one up give 0, 1, 2, 1, which leaves the selection on "Restart Song"
    // before the offset step.
    EXPECT_EQ(menu->curSelected, 1);
    // The first offset step drops Resume, so the index that was Restart Song is Exit to menu.
    step(ID::DPAD_RIGHT, FlxKey::RIGHT);
    EXPECT_EQ(PlayState::songOffset, 1) << "the offset step is in reach too";
    EXPECT_TRUE(fs::exists(songFolder() / "1.offset"));
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Restart Song", "Exit to menu"}));
    ASSERT_EQ(menu->menuItems[size_t(menu->curSelected)], "Exit to menu");
    if (byPad) {
        // The button stays down and one frame runs, as press does for the key, so the requested
        // switch is still pending for the check below.
        pad.hold(FlxG::gamepads, ID::A, true);
        frames(1);
    } else {
        press(FlxKey::ENTER);
    }
    EXPECT_TRUE(switchingTo<MainMenuState>());
}

// Combine runs each listed pad model twice, once by keys and once by pad.
INSTANTIATE_TEST_SUITE_P(PadModels, PausePadRoute, ::testing::Combine(::testing::ValuesIn(testsupport::padModels()), ::testing::Bool()),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so the model's enum name is used with a suffix for the
                             // route.
                             return rt::enumName(std::get<0>(info.param).model) + (std::get<1>(info.param) ? "_ByPad" : "_ByKeys");
                         });
