#include "engine/FlxG.h"

#include <gtest/gtest.h>

#include "engine/math/FlxRect.h"

using zazovu::FlxG;

TEST(FlxG, ProgramStartValues) {
    FlxG::shutdown();
    EXPECT_EQ(FlxG::timeScale, 1.0);
    EXPECT_EQ(FlxG::maxElapsed, 0.1);
    EXPECT_EQ(FlxG::worldDivisions, 6);
    EXPECT_EQ(FlxG::width, 0);
    EXPECT_EQ(FlxG::height, 0);
    EXPECT_FALSE(FlxG::renderBlit);
    EXPECT_FALSE(FlxG::renderTile);
    FlxG::boot();
    ASSERT_TRUE(FlxG::worldBounds);
    EXPECT_EQ(FlxG::worldBounds->width, 0);
}
