// The hidden credits screen: its music fades in and nothing leaves it.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/FlxSprite.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "source/menus/CreditsState.h"

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

using Credits = menutest::MenuGame;

// Opens the credits once and samples the music's volume at the start, halfway and at the end of
// its fade, with key presses during the second half.
TEST_F(Credits, FadeTheirMusicInAndAnswerNoInput) {
    auto credits = open<CreditsState>();
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    EXPECT_LT(FlxG::sound->music->get_volume(), 0.01);
    // open() already ran one frame, so these make 200, or 2 s at 10 ms a frame: halfway to 0.7 is
    // 0.35.
    frames(199);
    EXPECT_NEAR(FlxG::sound->music->get_volume(), 0.35, 0.01);
    for (rt::Int key : {FlxKey::ESCAPE, FlxKey::ENTER, FlxKey::BACKSPACE, FlxKey::SPACE}) tap(key);
    frames(200);
    EXPECT_NEAR(FlxG::sound->music->get_volume(), 0.7, 1e-9);
    EXPECT_FALSE(requested());
    EXPECT_EQ(harness->game->_state, credits);
    rt::Ref<zazovu::FlxSprite> picture;
    // There is no break, so the last sprite among the members is kept.
    for (auto& member : *credits->members)
        if (auto sprite = rt::cast<zazovu::FlxSprite>(member)) picture = sprite;
    ASSERT_TRUE(picture) << "the picture";
    EXPECT_GT(picture->width, 0);
    EXPECT_DOUBLE_EQ(picture->x, (FlxG::width - picture->width) / 2);
}
