// The sub-state background of tile rendering: one unique pixel per background, coloured by the
// sub-state and stretched over each visible camera's whole view.
#include "CameraTestSupport.h"

#include "engine/FlxSubState.h"
#include "engine/system/FlxBGSprite.h"

using zazovu::FlxCamera;
using zazovu::FlxG;
using zazovu::FlxSubState;
using zazovu::system::FlxBGSprite;

using BackgroundSprite = cameratest::TileTest;
using BlitBackground = cameratest::BlitTest;

namespace {

// A camera with no quad batch gives an empty list, so "drew nothing" can be compared like any
// other result. The list is a copy and stays valid after the camera changes.
std::vector<double> transformsOf(const FlxCamera& camera) {
    return camera._headTiles ? camera._headTiles->transforms : std::vector<double>{};
}

}  // namespace

TEST_F(BackgroundSprite, EachSubStateOwnsItsPixel) {
    auto first = rt::make<FlxSubState>(static_cast<rt::Int>(0x80FF0000u));
    auto second = rt::make<FlxSubState>();
    ASSERT_TRUE(first->_bgSprite && second->_bgSprite);
    // The first background finds the bare key free. The second asks while it is taken and gets a
    // number appended, so only its prefix is checked below.
    EXPECT_EQ(first->_bgSprite->graphic->key, std::optional<std::string>("bg_graphic_"));
    EXPECT_NE(second->_bgSprite->graphic->key, first->_bgSprite->graphic->key);
    EXPECT_EQ(second->_bgSprite->graphic->key->rfind("bg_graphic_", 0), 0u);
    // A scroll factor of 0 keeps the background in place while the camera scrolls.
    EXPECT_EQ(first->_bgSprite->scrollFactor->x, 0);
    EXPECT_EQ(first->_bgSprite->scrollFactor->y, 0);

    EXPECT_EQ(first->_bgSprite->get_pixels()->getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(second->_bgSprite->get_pixels()->getPixel32(0, 0), 0u);  // fully transparent by default
    second->set_bgColor(static_cast<rt::Int>(0xFF00FF00u));
    EXPECT_EQ(second->_bgSprite->get_pixels()->getPixel32(0, 0), 0xFF00FF00u);
    // Recolouring writes into the sub-state's own pixel. With a shared graphic this one would have
    // turned green as well.
    EXPECT_EQ(first->_bgSprite->get_pixels()->getPixel32(0, 0), 0x80FF0000u);
    second->setFieldByName("bgColor", static_cast<rt::Int>(0xFF0000FFu));  // by name through the setter
    EXPECT_EQ(second->_bgSprite->get_pixels()->getPixel32(0, 0), 0xFF0000FFu);
}

TEST_F(BackgroundSprite, CoversEveryVisibleCameraWhereverTheSpriteIs) {
    auto shown = rt::make<FlxCamera>(0, 0, 320, 180);
    auto hidden = rt::make<FlxCamera>(0, 0, 100, 100);
    auto gone = rt::make<FlxCamera>(0, 0, 100, 100);
    hidden->visible = false;
    gone->exists = false;
    auto background = rt::make<FlxBGSprite>();
    background->set_cameras(rt::newList<rt::Ref<FlxCamera>>({shown, hidden, gone}));
    // Position and scale are moved off their defaults to show that draw() ignores them: the single
    // pixel is scaled to the view, 320 x 180 at zoom 1, with a translation of 0, 0.
    background->setPosition(50, 70);
    background->scale->set(3, 3);
    background->draw();
    EXPECT_EQ(transformsOf(*shown), (std::vector<double>{shown->viewWidth, 0, 0, shown->viewHeight, 0, 0}));
    EXPECT_TRUE(transformsOf(*hidden).empty());
    EXPECT_TRUE(transformsOf(*gone).empty());

    auto none = rt::make<FlxBGSprite>();
    none->set_cameras(rt::newList<rt::Ref<FlxCamera>>());
    none->draw();  // an empty camera list draws nothing
}

TEST_F(BackgroundSprite, LeavesTheCacheWithItsSubState) {
    auto sub = rt::make<FlxSubState>();
    // Copied out first, because destroy() sets _bgSprite to null and the key could no longer be
    // read from it.
    std::string key = *sub->_bgSprite->graphic->key;
    // Proves that the entry was there, so that the null after destroy() means it was removed.
    ASSERT_TRUE(FlxG::bitmap->get(key));
    sub->destroy();
    EXPECT_EQ(sub->_bgSprite, nullptr);
    EXPECT_EQ(FlxG::bitmap->get(key), nullptr);
}

TEST_F(BlitBackground, BlitSubStatesMakeNoBackgroundSprite) {
    auto sub = rt::make<FlxSubState>(static_cast<rt::Int>(0xFF123456u));
    // Blit mode has no sprite to colour, yet the sub-state still remembers its background colour.
    EXPECT_EQ(sub->_bgSprite, nullptr);
    EXPECT_EQ(sub->get_bgColor(), static_cast<rt::Int>(0xFF123456u));
}
