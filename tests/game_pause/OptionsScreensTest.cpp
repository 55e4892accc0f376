/*
 * Drives the options menu and the sprite-placing screen with simulated keys, pad and mouse, then
 * checks their public fields, the bound save and the screen switch they ask for. Both fixtures
 * extend the shared game fixture, and a test must call open() before it touches `screen`, which is
 * null until then. Values a screen should find at its start are saved before open(); values saved
 * after it show what the running screen picks up. Input is noticed when frames() runs an update,
 * so the frame counts are part of what is tested.
 */
#include <gtest/gtest.h>

#include "PauseTestSupport.h"
#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/text/FlxText.h"
#include "platform/events/MouseEvent.h"
#include "source/menus/Alphabet.h"
#include "source/menus/MainMenuState.h"
#include "source/options/GameplayCustomizeState.h"
#include "source/options/OptionCategory.h"
#include "source/options/OptionsMenu.h"
#include "tests/support/TestPads.h"

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

namespace {

struct OptionsFixture : pausetest::GameFixture {
    rt::Ref<OptionsMenu> screen;

    // GTEST_SKIP in the base SetUp returns from that function alone, so the skip has to be asked
    // for again here before the save is used. The two values give the offset and frame-rate tests
    // a known start.
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped()) return;
        setSaved("offset", 0);
        setSaved("fpsCap", 120);
    }
    // switchState asks for the change and the frames carry it out. The final assertion ends this
    // helper but not the calling test, so a failure here is followed by the test's own.
    void open() {
        screen = rt::make<OptionsMenu>();
        FlxG::switchState(screen);
        frames(2);
        ASSERT_EQ(FlxG::get_state(), screen);
    }
    // Empty slots in the group's member list are skipped, so the result holds the visible order
    // without gaps.
    std::vector<std::string> lineTexts() {
        std::vector<std::string> texts;
        for (auto& line : *screen->grpControls->members)
            if (line) texts.push_back(line->text);
        return texts;
    }
    std::vector<double> lineAlphas() {
        std::vector<double> alphas;
        for (auto& line : *screen->grpControls->members)
            if (line) alphas.push_back(line->alpha);
        return alphas;
    }
    std::string bottomLine() { return OptionsMenu::versionShit->text; }
};

}  // namespace

TEST_F(OptionsFixture, OpensOnTheCategoriesAllOpaqueWithTheOffsetLine) {
    open();
    EXPECT_EQ(OptionsMenu::instance, screen.get());
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Gameplay", "Appearance", "Misc"}));
    // Opening dims nothing although the first line is already selected; the 0.6 for unselected
    // lines comes with the first move, as does the category hint in the bottom line.
    EXPECT_EQ(lineAlphas(), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0 - Description - none");
    tap(FlxKey::UP);
    EXPECT_EQ(screen->curSelected, 2) << "up from the top";
    EXPECT_EQ(lineAlphas(), (std::vector<double>{0.6, 0.6, 1}));
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0 - Description - Please select a category");
    tap(FlxKey::DOWN);
    EXPECT_EQ(screen->curSelected, 0) << "down from the bottom";
}

// A left Joy-Con alone has no d-pad: its stick moves through the categories and the options,
// as it does in every other menu.
TEST_F(OptionsFixture, APadsLeftStickMovesThroughTheCategoriesAndTheOptions) {
    open();
    auto pad = testsupport::TestPad::plug("Joy-Con (L)");
    frames(1);
    using ID = zazovu::input::gamepad::FlxGamepadInputID;
    // The release gets a frame of its own, so that two pushes in the same direction count as two
    // presses and not as one long hold.
    auto push = [&](rt::Int direction) {
        pad.hold(FlxG::gamepads, direction, true);
        frames(1);
        pad.hold(FlxG::gamepads, direction, false);
        frames(1);
    };
    push(ID::LEFT_STICK_DIGITAL_DOWN);
    EXPECT_EQ(screen->curSelected, 1);
    push(ID::LEFT_STICK_DIGITAL_UP);
    // From 1 the two pushes go to 0 and then wrap to 2; the push down after them wraps back to 0,
    // which is why ENTER opens Gameplay.
    push(ID::LEFT_STICK_DIGITAL_UP);
    EXPECT_EQ(screen->curSelected, 2) << "up from the top";
    push(ID::LEFT_STICK_DIGITAL_DOWN);
    tap(FlxKey::ENTER);
    ASSERT_TRUE(screen->isCat);
    push(ID::LEFT_STICK_DIGITAL_DOWN);
    push(ID::LEFT_STICK_DIGITAL_DOWN);
    EXPECT_EQ(screen->curSelected, 2);
    EXPECT_EQ(screen->currentDescription, "Ghost Tapping is when you tap a direction and it doesn't give you a miss.");
    pad.unplug();
}

TEST_F(OptionsFixture, ACategoryShowsItsOptionsAndBackReturnsThenLeaves) {
    open();
    tap(FlxKey::ENTER);
    ASSERT_TRUE(screen->isCat);
    EXPECT_EQ(screen->currentSelectedCat->getName(), "Gameplay");
    EXPECT_EQ(lineTexts().size(), 9u);
    EXPECT_EQ(screen->curSelected, 0);
    tap(FlxKey::DOWN);
    EXPECT_EQ(screen->currentDescription, "Change the layout of the strumline.");

    tap(FlxKey::ESCAPE);
    EXPECT_FALSE(screen->isCat);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Gameplay", "Appearance", "Misc"}));
    EXPECT_EQ(screen->curSelected, 0);
    // press, not tap: the second frame of a tap would carry out the switch, and switchingTo looks
    // at one still pending.
    press(FlxKey::ESCAPE);
    EXPECT_TRUE(switchingTo<MainMenuState>());
}

TEST_F(OptionsFixture, LeftAndRightMoveTheOffsetHeldOrOncePerPressWithShift) {
    open();
    down(FlxKey::RIGHT);
    // Twelve frames at 0.1 each make 1.2. The sum of repeated 0.1 steps is not exact in binary,
    // hence EXPECT_NEAR.
    frames(12);
    up(FlxKey::RIGHT);
    frames(1);
    EXPECT_NEAR(saved("offset").asFloat(), 1.2, 1e-9) << "0.1 a frame while held";
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 1.2 - Description - none");

    down(FlxKey::SHIFT);
    down(FlxKey::LEFT);
    // Twelve held frames again, but with shift they count as one step: 1.2 - 0.1 = 1.1.
    frames(12);
    up(FlxKey::LEFT);
    frames(1);
    EXPECT_NEAR(saved("offset").asFloat(), 1.1, 1e-9) << "with shift, once a press";

    up(FlxKey::SHIFT);
    // This sum is 0.30000000000000004 as a double, so it shows whether the text is rounded. No key
    // is pressed: one frame is enough for the line to follow the saved value.
    setSaved("offset", 0.1 + 0.2);
    frames(1);
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0.3 - Description - none") << "two decimals";
}

TEST_F(OptionsFixture, AResetSetsTheOffsetToZeroInAnyList) {
    // The bind is saved first and the controls are rebuilt after it, because the fixture had
    // already made them before this value existed.
    setSaved("killBind", "R");
    PlayerSettings::reset();
    PlayerSettings::init();
    open();
    setSaved("offset", 4.5);
    // Going into Gameplay first makes the reset act from an option list and not from the
    // categories.
    tap(FlxKey::ENTER);
    tap(FlxKey::R);
    EXPECT_EQ(saved("offset").asFloat(), 0);
}

TEST_F(OptionsFixture, AValueOptionTakesLeftAndRightAndTheOffsetStays) {
    open();
    tap(FlxKey::ENTER);
    screen->changeSelection(4);  // the frame-rate cap
    tap(FlxKey::RIGHT);
    // One tap is one step of 10, from the 120 set in SetUp. The offset, which the same key moves
    // elsewhere, must stay at 0.
    EXPECT_EQ(saved("fpsCap").asFloat(), 130);
    EXPECT_EQ(saved("offset").asFloat(), 0);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the description open.
    EXPECT_EQ(bottomLine().rfind("Current FPS Cap: 130 - Description - Cap your FPS", 0), 0u) << bottomLine();
}

TEST_F(OptionsFixture, APressRetypesItsLineAndTheSaveIsOnDiskThatFrame) {
    setSaved("downscroll", false);
    open();
    tap(FlxKey::ENTER);
    screen->changeSelection(1);  // downscroll
    std::string before = lineTexts()[1];
    // With press a single update lies between the key and the checks, so the new text and the
    // write to disk must both happen in it.
    press(FlxKey::ENTER);
    EXPECT_EQ(saved("downscroll"), rt::Dynamic(true));
    EXPECT_NE(lineTexts()[1], before);
    EXPECT_EQ(onDisk("downscroll"), rt::Dynamic(true));
}

TEST_F(OptionsFixture, NoInputActsWhileInputIsSuspended) {
    open();
    screen->acceptInput = false;
    tap(FlxKey::DOWN);
    down(FlxKey::RIGHT);
    // Were input accepted, five held frames would bring the offset to 0.5.
    frames(5);
    up(FlxKey::RIGHT);
    press(FlxKey::ENTER);
    EXPECT_EQ(screen->curSelected, 0);
    EXPECT_EQ(saved("offset").asFloat(), 0);
    EXPECT_FALSE(screen->isCat);
}

namespace {

struct CustomizeFixture : pausetest::GameFixture {
    rt::Ref<GameplayCustomizeState> screen;

    void open() {
        screen = rt::make<GameplayCustomizeState>();
        FlxG::switchState(screen);
        frames(2);
        ASSERT_EQ(FlxG::get_state(), screen);
    }
    // The event carries a type and no position; the cursor is placed separately through the
    // stage's setMousePosition.
    void mouse(const char* type) { harness->stage->dispatchEvent(rt::make<platform::events::MouseEvent>(type)); }
};

}  // namespace

// With no place saved, opening writes the default coordinates back. It leaves "changedHit" unset,
// which the dragging test relies on.
TEST_F(CustomizeFixture, FirstUseShowsAndStoresTheDefaultPlace) {
    open();
    EXPECT_DOUBLE_EQ(screen->sick->x, 569);
    EXPECT_DOUBLE_EQ(screen->sick->y, 310);
    EXPECT_EQ(saved("changedHitX").asFloat(), 569);
    EXPECT_EQ(saved("changedHitY").asFloat(), 310);
    EXPECT_TRUE(FlxG::mouse->visible);
}

TEST_F(CustomizeFixture, AChosenPlaceIsShownAndRResetsIt) {
    // The flag goes with the coordinates: R puts the sprite back at 569, 310, stores that place
    // and turns the flag to false.
    setSaved("changedHit", true);
    setSaved("changedHitX", 100);
    setSaved("changedHitY", 50);
    open();
    EXPECT_DOUBLE_EQ(screen->sick->x, 100);
    EXPECT_DOUBLE_EQ(screen->sick->y, 50);
    tap(FlxKey::R);
    EXPECT_DOUBLE_EQ(screen->sick->x, 569);
    EXPECT_DOUBLE_EQ(screen->sick->y, 310);
    EXPECT_EQ(saved("changedHit"), rt::Dynamic(false));
    EXPECT_EQ(saved("changedHitX").asFloat(), 569);
}

TEST_F(CustomizeFixture, DownscrollPutsTheStrumLineAndEveryArrowLow) {
    setSaved("downscroll", true);
    open();
    EXPECT_DOUBLE_EQ(screen->strumLine->y, 720 - 165);
    // Asserting the count first keeps the loop below from passing on an empty group.
    ASSERT_EQ(screen->strumLineNotes->length, 8);
    EXPECT_EQ(screen->playerStrums->length, 4);
    for (auto& arrow : *screen->strumLineNotes->members) EXPECT_DOUBLE_EQ(arrow->y, 720 - 165) << arrow->ID;
}

TEST_F(CustomizeFixture, BackHidesTheCursorAndReturnsToTheOptions) {
    open();
    press(FlxKey::ESCAPE);
    EXPECT_TRUE(switchingTo<OptionsMenu>());
    EXPECT_FALSE(FlxG::mouse->visible);
}

TEST_F(CustomizeFixture, DraggingMovesTheSpriteAndTheDropStoresItsPlace) {
    open();
    auto& sick = screen->sick;
    // The sprite draws on the HUD camera at its place; the cursor goes to its middle.
    harness->stage->setMousePosition(sick->x + sick->get_width() / 2, sick->y + sick->get_height() / 2);
    frames(1);
    // The press has to land on the sprite to pick it up, so a wrong cursor position stops the test
    // here with its coordinates.
    ASSERT_TRUE(FlxG::mouse->overlaps(sick)) << FlxG::mouse->x << "," << FlxG::mouse->y;
    mouse(platform::events::MouseEvent::MOUSE_DOWN);
    frames(1);
    // The cursor holds the sprite at the middle of its bottom edge.
    EXPECT_DOUBLE_EQ(sick->x + sick->get_width() / 2, FlxG::mouse->x);
    // The cursor was at half height and is now at the bottom edge, so the sprite has jumped up by
    // half its height: one 100 high at y 310 has the cursor at 360 and ends at y 260.
    EXPECT_DOUBLE_EQ(sick->y + sick->get_height(), FlxG::mouse->y);
    EXPECT_EQ(saved("changedHit"), rt::Dynamic()) << "nothing stored while dragging";
    mouse(platform::events::MouseEvent::MOUSE_UP);
    frames(1);
    EXPECT_EQ(saved("changedHit"), rt::Dynamic(true));
    EXPECT_EQ(saved("changedHitX").asFloat(), sick->x);
    EXPECT_EQ(saved("changedHitY").asFloat(), sick->y);
}

TEST_F(CustomizeFixture, ABeatPulsesBothCamerasWhichThenEaseBack) {
    open();
    frames(1);
    EXPECT_NEAR(FlxG::camera->zoom, 0.9, 1e-9);
    EXPECT_NEAR(screen->camHUD->zoom, 1, 1e-9);
    // 60000 / 102 is about 588.2 ms a beat, so the song stands at about 589.2 ms, just inside the
    // second beat.
    Conductor::songPosition = 60000.0 / 102 + 1;  // past the first beat at 102 beats a minute
    frames(1);
    EXPECT_TRUE(traces->has("beat"));
    EXPECT_GT(FlxG::camera->zoom, 0.91);
    EXPECT_GT(screen->camHUD->zoom, 1.009);
    // At 100 updates a second this is two seconds, enough for both zooms to settle within 0.0001
    // of their resting values.
    frames(200);
    EXPECT_NEAR(FlxG::camera->zoom, 0.9, 1e-4);
    EXPECT_NEAR(screen->camHUD->zoom, 1, 1e-4);
}

TEST_F(OptionsFixture, TheSaveIsWrittenAgainOnlyWhenItChanged) {
    open();
    frames(1);
    std::filesystem::path file;
    // The save's subfolder is not assumed: the whole tree is searched for the file name.
    for (auto& entry : std::filesystem::recursive_directory_iterator(root / "save"))
        if (entry.path().filename() == std::string(pausetest::SAVE_NAME) + ".sol") file = entry.path();
    ASSERT_FALSE(file.empty()) << "the screen's first frame writes the save";
    // With the file gone, its return proves a write, even one that would have stored the same
    // content.
    std::filesystem::remove(file);
    frames(3);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed";
    tap(FlxKey::RIGHT);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_NEAR(onDisk("offset").asFloat(), 0.1, 1e-9);
}

TEST_F(OptionsFixture, TheKeyBindScreenHoldsTheInputAndGivesItBackWhereItWas) {
    open();
    tap(FlxKey::ENTER);  // Gameplay; its first line opens the key-bind screen
    tap(FlxKey::ENTER);
    ASSERT_TRUE(screen->subState);
    frames(1);
    EXPECT_FALSE(screen->acceptInput);
    tap(FlxKey::DOWN);
    EXPECT_EQ(screen->curSelected, 0);
    tap(FlxKey::ESCAPE);  // saves and fades out
    // One and a half seconds of game time let the fade end and the sub-screen close.
    frames(150);
    EXPECT_FALSE(screen->subState);
    EXPECT_TRUE(screen->acceptInput);
    EXPECT_TRUE(screen->isCat);
    EXPECT_EQ(screen->currentSelectedCat->getName(), "Gameplay");
    // The selection moves from 0 to 1, which shows that input works again and that the list kept
    // its place.
    tap(FlxKey::DOWN);
    EXPECT_EQ(screen->curSelected, 1);
}
