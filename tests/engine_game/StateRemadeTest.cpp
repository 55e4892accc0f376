// A screen the player leaves and comes back to again and again (menus, a song replayed) is
// made anew each time: what the old one put in the graphics cache must go with it, or the cache
// and the heap grow with every visit.
#include <gtest/gtest.h>

#include <string>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/FlxState.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "tests/support/GameHarness.h"

using enginegame::GameHarness;
using zazovu::FlxG;

namespace enginegame {

// Texts with their own bitmaps and sprites with their own graphics, as a menu has.
class RemadeScreen : public zazovu::FlxState {
    RT_CLASS(RemadeScreen)
public:
    void create() override {
        for (int i = 0; i < 20; ++i) {
            add(rt::make<zazovu::text::FlxText>(10, 10 + i * 20, 200, "Entry " + std::to_string(i), 12));
            auto box = rt::make<zazovu::FlxSprite>(300, 10 + i * 20);
            box->makeGraphic(16, 16, static_cast<rt::Int>(0xFF000000u | static_cast<unsigned>(i * 1000)), true);
            add(box);
        }
    }
};

TEST(RemadeScreen, LeavesNothingInTheCacheOnceLeft) {
    GameHarness g(&RemadeScreen::staticClass());
    g.drawAsAGlWindowDoes();
    g.frame(9);
    g.frame(9);
    size_t afterFirst = 0;
    for (int visit = 0; visit < 12; ++visit) {
        FlxG::switchState(rt::make<RemadeScreen>());
        g.frame(9);
        g.frame(9);
        if (visit == 0) afterFirst = FlxG::bitmap->_cache.size();
        ASSERT_EQ(FlxG::bitmap->_cache.size(), afterFirst) << "visit " << visit;
    }
    EXPECT_GE(afterFirst, 40u);  // the screen's own 40 graphics, which it uses while shown
}

}  // namespace enginegame

RT_REGISTER(enginegame::RemadeScreen, "enginegame.RemadeScreen", zazovu::FlxState) {}
