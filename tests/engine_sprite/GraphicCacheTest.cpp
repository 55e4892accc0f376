#include <atomic>
#include <set>
#include <thread>

#include "SpriteTestSupport.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

using platform::display::BitmapData;
using zazovu::FlxG;
using zazovu::graphics::FlxGraphic;
using zazovu::graphics::frames::FlxFrame;
using zazovu::graphics::frames::FlxImageFrame;

using GraphicCache = spritetest::CacheTest;

TEST_F(GraphicCache, RectanglesShareOneEntryAndUniqueRequestsCountUp) {
    auto black = FlxGraphic::fromRectangle(16, 8, static_cast<rt::Int>(0xFF000000u));
    ASSERT_TRUE(black);
    EXPECT_EQ(black->key, "16x8:-16777216");
    EXPECT_EQ(FlxGraphic::fromRectangle(16, 8, static_cast<rt::Int>(0xFF000000u)), black);
    auto copy = FlxGraphic::fromRectangle(16, 8, static_cast<rt::Int>(0xFF000000u), true);
    EXPECT_NE(copy, black);
    EXPECT_EQ(copy->key, "16x8:-167772161");
    EXPECT_FALSE(copy->unique);
    EXPECT_EQ(FlxG::bitmap->_lastUniqueKeyIndex, 1);
    EXPECT_EQ(copy->bitmap->getPixel32(3, 3), 0xFF000000u);
}

TEST_F(GraphicCache, KeysFollowTheUniqueRules) {
    FlxGraphic::fromRectangle(1, 1, 0, false, std::string("taken"));
    struct Case {
        std::optional<std::string> system, user;
        bool unique;
        std::string expected;
    };
    for (auto c : {Case{"free", std::nullopt, true, "free"}, Case{"free", "mine", false, "mine"}, Case{std::nullopt, std::nullopt, false, "pixels"},
                   Case{"taken", std::nullopt, false, "taken"}, Case{"x", "taken", true, "taken1"}})
        EXPECT_EQ(FlxG::bitmap->generateKey(c.system, c.user, c.unique), c.expected) << c.expected;
}

TEST_F(GraphicCache, ABitmapAlreadyCachedGivesItsEntryBackOrAUniqueClone) {
    auto pixels = bitmap();
    auto first = FlxGraphic::fromBitmapData(pixels, false, std::string("hero"));
    first->assetsKey = "images/hero.png";
    EXPECT_EQ(FlxGraphic::fromBitmapData(pixels), first);
    auto clone = FlxGraphic::fromBitmapData(pixels, true);
    EXPECT_NE(clone, first);
    EXPECT_EQ(clone->key, "hero1");
    EXPECT_NE(clone->bitmap, pixels);
    EXPECT_EQ(clone->assetsKey, "images/hero.png");
    EXPECT_EQ(FlxG::bitmap->findKeyForBitmap(pixels), "hero");
    EXPECT_EQ(FlxGraphic::fromGraphic(first, false, std::string("other")), first);
}

TEST_F(GraphicCache, MissingAssetsGiveNullAndCacheNothing) {
    EXPECT_EQ(FlxGraphic::fromAssetKey("no/such/image.png"), nullptr);
    EXPECT_EQ(FlxG::bitmap->add(std::string("no/such/image.png")), nullptr);
    EXPECT_TRUE(FlxG::bitmap->_cache.empty());
}

TEST_F(GraphicCache, MakingAGraphicLeavesTheShaderToTheRenderer) {
    auto graphic = rt::make<FlxGraphic>(std::string("k"), bitmap(4, 3));
    EXPECT_EQ(graphic->shader, nullptr);
    EXPECT_EQ(graphic->width, 4);
    EXPECT_EQ(graphic->height, 3);
    EXPECT_FALSE(FlxG::bitmap->checkCache("k"));
}

TEST_F(GraphicCache, DestroyDisposesTheBitmapOnceAndClearsTheEntry) {
    auto graphic = FlxGraphic::fromBitmapData(bitmap(), false, std::string("g"));
    auto pixels = graphic->bitmap;
    auto image = graphic->get_imageFrame();
    auto frame = image->get_frame();
    graphic->destroy();
    EXPECT_TRUE(pixels->disposed());
    EXPECT_EQ(graphic->bitmap, nullptr);
    EXPECT_EQ(graphic->key, std::nullopt);
    EXPECT_EQ(graphic->width, 10);
    EXPECT_TRUE(image->frames.empty());
    EXPECT_EQ(frame->frame, nullptr);
    graphic->destroy();  // nothing left to release
    EXPECT_EQ(graphic->bitmap, nullptr);
}

TEST_F(GraphicCache, UseCountAndDestroyOnNoUseRemoveOnlyUnprotectedEntries) {
    auto used = FlxGraphic::fromBitmapData(bitmap(), false, std::string("used"));
    used->set_useCount(2);
    used->set_useCount(0);
    EXPECT_FALSE(FlxG::bitmap->checkCache("used"));
    EXPECT_TRUE(used->isDestroyed());
    EXPECT_EQ(used->get_useCount(), 0);

    auto kept = FlxGraphic::fromBitmapData(bitmap(), false, std::string("kept"));
    kept->persist = true;
    kept->set_useCount(0);
    kept->set_destroyOnNoUse(true);
    EXPECT_TRUE(FlxG::bitmap->checkCache("kept"));

    auto idle = FlxGraphic::fromBitmapData(bitmap(), false, std::string("idle"));
    idle->_destroyOnNoUse = false;
    idle->set_destroyOnNoUse(true);
    EXPECT_FALSE(FlxG::bitmap->checkCache("idle"));
}

TEST_F(GraphicCache, ClearingKeepsPersistentAndUsedGraphics) {
    auto persistent = FlxGraphic::fromBitmapData(bitmap(), false, std::string("p"));
    persistent->persist = true;
    auto used = FlxGraphic::fromBitmapData(bitmap(), false, std::string("u"));
    used->_useCount = 1;
    auto idle = FlxGraphic::fromBitmapData(bitmap(), false, std::string("i"));
    FlxG::bitmap->clearCache();
    EXPECT_TRUE(FlxG::bitmap->checkCache("p"));
    EXPECT_TRUE(FlxG::bitmap->checkCache("u"));
    EXPECT_FALSE(FlxG::bitmap->checkCache("i"));
    EXPECT_TRUE(idle->isDestroyed());
}

TEST_F(GraphicCache, EmptyFramesHaveTheAskedSourceSize) {
    auto graphic = FlxGraphic::fromBitmapData(bitmap(), false, std::string("g"));
    auto size = zazovu::math::FlxPoint::weak(7, 9);
    auto frame = graphic->getEmptyFrame(size);
    EXPECT_EQ(frame->type, FlxFrame::EMPTY);
    EXPECT_EQ(frame->frame->width, 0);
    EXPECT_EQ(frame->sourceSize->x, 7);
    EXPECT_EQ(frame->sourceSize->y, 9);
}

TEST_F(GraphicCache, KeysWithSpacesAndBordersListThePartsInOrder) {
    using zazovu::math::FlxPoint;
    auto key = FlxG::bitmap->getKeyWithSpacesAndBorders("k", rt::make<FlxPoint>(16, 8), rt::make<FlxPoint>(1, 1), rt::make<FlxPoint>(2, 0.5),
                                                        rt::make<zazovu::math::FlxRect>(0, 0, 32, 16));
    EXPECT_EQ(key, "k_Region:0_0_32_16_FrameSize:16_8_Spaces:1_1_Border:2_0.5");
}

// The loader thread adds graphics while the main thread makes its own; no key is lost or shared.
TEST_F(GraphicCache, TwoThreadsAddingUniqueGraphicsGetDistinctKeys) {
    auto pixels = bitmap(2, 2);
    std::vector<rt::Ref<FlxGraphic>> a, b;
    auto work = [&](std::vector<rt::Ref<FlxGraphic>>& out) {
        for (int i = 0; i < 200; ++i) out.push_back(FlxGraphic::fromBitmapData(pixels, true, std::string("shared")));
    };
    std::thread other(work, std::ref(a));
    work(b);
    other.join();
    std::set<std::string> keys;
    for (auto* list : {&a, &b})
        for (auto& g : *list) keys.insert(*g->key);
    EXPECT_EQ(keys.size(), 400u);
    EXPECT_EQ(FlxG::bitmap->_cache.size(), 400u);
}
