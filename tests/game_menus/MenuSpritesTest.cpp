// The story menu's week items and menu characters.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "source/menus/CharacterSetting.h"
#include "source/menus/MenuCharacter.h"
#include "source/menus/MenuItem.h"

using zazovu::FlxG;

// Tests the flash cycle formula on its own, then builds real week items and menu characters on the
// headless game and calls their methods directly. Week items are updated by hand, so a test
// controls the number of steps and reads position or colour after them. A MenuItem takes its flash
// cycle from FlxG::elapsed when it is built, which is why the fixture's item() sets that value
// around the construction and then puts it back.
TEST(MenuItemFlashCycle, IsATenthOfTheFrameRateAndNeverZero) {
    struct Case {
        double elapsed;
        rt::Int cycle;
    };
    // The cycle is the frame rate, 1 / elapsed, divided by 10 and rounded: 1/144 gives 14.4, so
    // 14, and 1/15 gives 1.5, so 2. Very long, zero and negative times end at 1, since a cycle
    // needs at least one frame.
    for (auto c : {Case{1.0 / 120, 12}, Case{1.0 / 60, 6}, Case{1.0 / 144, 14}, Case{1.0 / 15, 2}, Case{0.2, 1},  // 0.5 rounds up
                   Case{0.25, 1}, Case{3.0, 1}, Case{0.0, 1}, Case{-0.01, 1}})
        EXPECT_EQ(MenuItem::flashCycleFor(c.elapsed), c.cycle) << c.elapsed;
}

namespace {

struct MenuSprites : menutest::MenuGame {
    rt::Ref<MenuItem> item(double elapsed = 0.01) {
        double saved = FlxG::elapsed;
        FlxG::elapsed = elapsed;
        auto made = rt::make<MenuItem>(0.0, 466.0, rt::Int(0));
        FlxG::elapsed = saved;
        return made;
    }
    static char colourOf(MenuItem& week) {
        rt::Int colour = week.week->color & 0xFFFFFF;
        if (colour == 0x33FFFF) return 'C';
        if (colour == 0xFFFFFF) return 'W';
        return '?';
    }
};

}  // namespace

TEST_F(MenuSprites, AWeekItemGlidesToItsSlot) {
    struct Case {
        double targetY, settled;
    };
    // A slot lies at 480 + 120 * targetY, so -1 gives 360. From the start at 466, the first update
    // toward 480 covers 14 * 0.085 = 1.19.
    for (auto c : {Case{0, 480}, Case{1, 600}, Case{-1, 360}, Case{2, 720}}) {
        auto week = item();
        ASSERT_TRUE(week->week) << "the week picture";
        EXPECT_GT(week->week->width, 0) << "storymenu/week0 is loaded";
        week->targetY = c.targetY;
        week->update(0.01);
        // 8.5 % of the distance a frame at the default cap of 120.
        EXPECT_NEAR(week->y, 466 + (c.settled - 466) * 0.085, 1e-9) << c.targetY;
        for (int i = 0; i < 400; ++i) week->update(0.01);
        EXPECT_NEAR(week->y, c.settled, 1e-6) << c.targetY;
        EXPECT_NEAR(week->week->y, c.settled, 1e-6) << "the picture moves with its item";
    }
}

TEST_F(MenuSprites, FlashingAlternatesCyanAndWhiteRunsOfHalfACycle) {
    struct Case {
        bool flashingSetting;
        const char* colours;
    };
    // The count is 1 on the first update and a cycle has 12 frames: remainders of 6 or more show
    // cyan, the others white. That gives 5 white (1 to 5), 6 cyan (6 to 11), 6 white (12 to 17)
    // and so on. With the setting off nothing is painted white, so cyan stays once set.
    for (auto c : {Case{true, "WWWWWCCCCCCWWWWWWCCCCCCW"}, Case{false, "?????CCCCCCCCCCCCCCCCCCC"}}) {
        setSaved("flashing", c.flashingSetting);
        auto week = item(1.0 / 120);
        ASSERT_EQ(week->fakeFramerate, 12);
        // A grey that is neither cyan nor white, so frames before the first colour change show up
        // as '?'.
        week->week->set_color(static_cast<rt::Int>(0xFF808080u));
        week->startFlashing();
        std::string seen;
        for (int frame = 0; frame < 24; ++frame) {
            week->update(1.0 / 120);
            seen += colourOf(*week);
        }
        EXPECT_EQ(seen, c.colours) << "flashing setting " << c.flashingSetting;
    }
}

TEST_F(MenuSprites, AnItemBuiltOnASlowFrameFlashesWithoutFailing) {
    auto week = item(0.5);  // a tenth of 2 frames a second rounds to 0
    EXPECT_EQ(week->fakeFramerate, 1);
    week->update(0.5);
    EXPECT_EQ(colourOf(*week), 'C') << "a cycle of one frame is always in its cyan half";
    week->startFlashing();
    week->update(0.5);
    EXPECT_EQ(colourOf(*week), 'C');
}

TEST_F(MenuSprites, AMenuCharacterTakesItsPlacementFromTheTable) {
    struct Case {
        const char* id;
        bool spriteFlipped;
        double offsetX, offsetY, widthFactor;
        bool flipX;
    };
    for (auto c :
         {Case{"bf", false, 0, -20, 1.0, true}, Case{"bf", true, 0, -20, 1.0, false}, Case{"gf", false, 50, 80, 1.5, true},
          Case{"dad", false, -15, 130, 1.0, false}, Case{"mom", true, -30, 140, 0.85, true}, Case{"senpai", false, -40, -45, 1.4, false}}) {
        auto character = rt::make<MenuCharacter>(rt::Int(10), rt::Int(20), 1.0, c.spriteFlipped);
        // Read before setCharacter, since the width factor applies to the width the sprite was
        // built with. Showing the same character again must not multiply it once more: 1.5 would
        // become 2.25.
        double hitbox = character->width;
        ASSERT_GT(hitbox, 0) << "the characters' atlas is loaded";
        character->setCharacter(c.id);
        EXPECT_TRUE(character->visible);
        ASSERT_TRUE(character->animation->get_curAnim()) << c.id;
        EXPECT_EQ(character->animation->get_curAnim()->name, c.id);
        EXPECT_EQ(character->offset->x, c.offsetX) << c.id;
        EXPECT_EQ(character->offset->y, c.offsetY) << c.id;
        // The sprite ends up flipped when exactly one of table and constructor flag says so: bf
        // flips an unflipped sprite and turns a flipped one back.
        EXPECT_EQ(character->flipX, c.flipX) << c.id << " on a sprite flipped " << c.spriteFlipped;
        EXPECT_NEAR(character->frameWidth * character->scale->x, std::floor(hitbox * c.widthFactor), 1e-6) << c.id;
        character->setCharacter(c.id);
        EXPECT_NEAR(character->frameWidth * character->scale->x, std::floor(hitbox * c.widthFactor), 1e-6) << c.id << " shown again";
    }
}

TEST_F(MenuSprites, AnEmptyCharacterHidesTheSpriteAndKeepsTheRest) {
    auto character = rt::make<MenuCharacter>(rt::Int(0), rt::Int(0), 1.0, false);
    character->setCharacter("gf");
    double scale = character->scale->x;
    character->setCharacter("");
    EXPECT_FALSE(character->visible);
    EXPECT_EQ(character->animation->get_curAnim()->name, "gf");
    EXPECT_EQ(character->offset->x, 50);
    EXPECT_EQ(character->scale->x, scale);
    EXPECT_TRUE(character->flipX);
    character->setCharacter("dad");
    EXPECT_TRUE(character->visible);
}

TEST_F(MenuSprites, EveryCharacterOfTheTableHasItsAnimation) {
    auto character = rt::make<MenuCharacter>(rt::Int(0), rt::Int(0), 1.0, false);
    for (const auto& [id, setting] : MenuCharacter::settings->entries()) {
        EXPECT_TRUE(setting.as<CharacterSetting>()) << id;
        // setCharacter plays the animation named after the id, so a table entry without one could
        // not be shown.
        auto animation = character->animation->getByName(id);
        ASSERT_TRUE(animation) << id;
        EXPECT_GT(animation->get_numFrames(), 0) << id;
    }
    ASSERT_TRUE(character->animation->getByName("bfConfirm"));
    EXPECT_FALSE(character->animation->getByName("bfConfirm")->looped);
}
