/*
 * Checks how graphics get into the bitmap cache, which key they get there, when they leave it and
 * what destroying one releases. The static makers of FlxGraphic enter their results into
 * FlxG::bitmap under a key, and the tests then look there to see whether a second request gave the
 * same entry or a numbered one. Because that cache is shared state, the exact counts hold only if
 * a test starts with it empty. Some tests write underscore fields directly, to set up a state
 * without running the setter.
 */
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

namespace graphiccachetest {
// A bitmap class: made with no arguments, it draws its own 4 x 3 picture.
class Swatch : public BitmapData {
    RT_CLASS(Swatch)
public:
    void construct() { BitmapData::construct(4, 3, true, 0xFF336699u); }
};
}  // namespace graphiccachetest

RT_REGISTER(graphiccachetest::Swatch, "tests.Swatch", platform::display::BitmapData) {}

using graphiccachetest::Swatch;

TEST_F(GraphicCache, RectanglesShareOneEntryAndUniqueRequestsCountUp) {
    auto black = FlxGraphic::fromRectangle(16, 8, static_cast<rt::Int>(0xFF000000u));
    ASSERT_TRUE(black);
    // The colour goes into the key as a signed 32-bit number: 0xFF000000 is 4278190080 -
    // 4294967296 = -16777216.
    EXPECT_EQ(black->key, "16x8:-16777216");
    EXPECT_EQ(FlxGraphic::fromRectangle(16, 8, static_cast<rt::Int>(0xFF000000u)), black);
    auto copy = FlxGraphic::fromRectangle(16, 8, static_cast<rt::Int>(0xFF000000u), true);
    EXPECT_NE(copy, black);
    // The same base key with the counter's 1 put straight after it, not a longer colour value. The
    // result's unique flag reads false although a unique graphic was asked for.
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
    // The user key wins over the system key, and with neither the base is "pixels". A number is
    // added only when a unique key is asked for and the base is already cached: "free" stays as it
    // is, "taken" with unique false stays too, and "taken" with unique true becomes "taken1".
    for (auto c :
         {Case{"free", std::nullopt, true, "free"}, Case{"free", "mine", false, "mine"}, Case{std::nullopt, std::nullopt, false, "pixels"},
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
    // No key was passed, so the base comes from the entry that already holds the bitmap, and hero
    // becomes hero1. The clone has pixels of its own but carries the assets key over.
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
    // Making the object directly, without one of the static makers, does not enter it into the
    // cache, even though it has a key.
    EXPECT_FALSE(FlxG::bitmap->checkCache("k"));
}

TEST_F(GraphicCache, DestroyDisposesTheBitmapOnceAndClearsTheEntry) {
    auto graphic = FlxGraphic::fromBitmapData(bitmap(), false, std::string("g"));
    // These references are taken before destroy, which sets graphic->bitmap to null; through them
    // the test can still look at what was released.
    auto pixels = graphic->bitmap;
    auto image = graphic->get_imageFrame();
    auto frame = image->get_frame();
    graphic->destroy();
    EXPECT_TRUE(pixels->disposed());
    EXPECT_EQ(graphic->bitmap, nullptr);
    EXPECT_EQ(graphic->key, std::nullopt);
    // The size is left as it was, so a width above zero does not mean that there is still a
    // bitmap.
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
    // persist outweighs both triggers that follow: a count of 0 and destroyOnNoUse being turned
    // on.
    kept->persist = true;
    kept->set_useCount(0);
    kept->set_destroyOnNoUse(true);
    EXPECT_TRUE(FlxG::bitmap->checkCache("kept"));

    auto idle = FlxGraphic::fromBitmapData(bitmap(), false, std::string("idle"));
    // Written to the field, not through the setter, so that the setter call below is a real change
    // from false to true. With a count of 0 that change removes the entry at once.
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
    auto key = FlxG::bitmap->getKeyWithSpacesAndBorders("k", rt::make<FlxPoint>(16, 8), rt::make<FlxPoint>(1, 1),
                                                        rt::make<FlxPoint>(2, 0.5), rt::make<zazovu::math::FlxRect>(0, 0, 32, 16));
    // The region comes first although it is the last argument. Whole numbers print without a
    // decimal point, so the border (2, 0.5) gives 2_0.5.
    EXPECT_EQ(key, "k_Region:0_0_32_16_FrameSize:16_8_Spaces:1_1_Border:2_0.5");
}

// The loader thread adds graphics while the main thread makes its own; no key is lost or shared.
TEST_F(GraphicCache, TwoThreadsAddingUniqueGraphicsGetDistinctKeys) {
    auto pixels = bitmap(2, 2);
    std::vector<rt::Ref<FlxGraphic>> a, b;
    auto work = [&](std::vector<rt::Ref<FlxGraphic>>& out) {
        // Both threads ask for the same bitmap under the same key, so each add after the first has
        // to find another key while the other thread does the same.
        for (int i = 0; i < 200; ++i) out.push_back(FlxGraphic::fromBitmapData(pixels, true, std::string("shared")));
    };
    std::thread other(work, std::ref(a));
    work(b);
    other.join();
    std::set<std::string> keys;
    for (auto* list : {&a, &b})
        for (auto& g : *list) keys.insert(*g->key);
    EXPECT_EQ(keys.size(), 400u);
    // The entries are counted as well as the keys: two graphics stored under one key would leave
    // fewer than 400 here.
    EXPECT_EQ(FlxG::bitmap->_cache.size(), 400u);
}

TEST_F(GraphicCache, ClassesAreCachedUnderTheirNameAndCanBeMadeAgain) {
    auto graphic = FlxGraphic::fromClass(&Swatch::staticClass());
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->key, "tests.Swatch");
    EXPECT_EQ(graphic->assetsClass, "tests.Swatch");
    EXPECT_EQ(graphic->width, 4);
    EXPECT_EQ(graphic->bitmap->getPixel32(3, 2), 0xFF336699u);
    EXPECT_EQ(FlxGraphic::fromClass(&Swatch::staticClass()), graphic);
    EXPECT_TRUE(graphic->get_canBeDumped());
    auto before = graphic->bitmap;
    graphic->undump();  // fetched anew from the class
    EXPECT_NE(graphic->bitmap, before);
    EXPECT_EQ(graphic->bitmap->getPixel32(0, 0), 0xFF336699u);

    auto unique = FlxGraphic::fromClass(&Swatch::staticClass(), true);
    EXPECT_NE(unique, graphic);
    EXPECT_EQ(unique->key, "tests.Swatch1");
    // With cache false the entry under tests.Swatch is not handed out, and the result has neither
    // a key nor a class name. fromFrame differs: it gives back a cached graphic even then.
    auto loose = FlxGraphic::fromClass(&Swatch::staticClass(), false, std::nullopt, false);
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->key, std::nullopt);
    EXPECT_EQ(loose->assetsClass, std::nullopt);
    // A class that makes no bitmap gives nothing and caches nothing.
    EXPECT_EQ(FlxGraphic::fromClass(&zazovu::math::FlxPoint::staticClass()), nullptr);
    EXPECT_EQ(FlxG::bitmap->get("zazovu.math.FlxPoint"), nullptr);
    EXPECT_EQ(FlxGraphic::fromClass(nullptr), nullptr);
    // By name, with the class value.
    auto fromClass = rt::ClassInfo::byName("zazovu.graphics.FlxGraphic")->getStaticByName("fromClass");
    ASSERT_TRUE(fromClass.isFunction());
    // The arguments are the class, unique false, a null key and cache true, the same request as
    // the direct call above, so the cached entry must come back.
    EXPECT_EQ(rt::fromDynamic<rt::Ref<FlxGraphic>>(fromClass.fn()->call({rt::Dynamic(&Swatch::staticClass()), false, rt::Dynamic(), true})),
              graphic);
}

TEST_F(GraphicCache, FramesArePaintedIntoAGraphicKeyedByTheirNameOrRectangle) {
    auto sheet = rt::make<BitmapData>(8, 4, true, 0u);
    // This pixel is followed through the painting: at (5, 1) on the sheet it is (1, 1) inside the
    // region that starts at x 4, and the offset of (1, 1) moves it to (2, 2) in the new bitmap.
    sheet->setPixel32(5, 1, 0xFFFF0000u);
    auto parent = FlxGraphic::fromBitmapData(sheet, false, std::string("hero"));
    auto named = rt::make<FlxFrame>(parent);
    named->name = "idle0000";
    named->set_frame(zazovu::math::FlxRect::get(4, 0, 4, 4));
    named->sourceSize->set(6, 5);
    named->offset->set(1, 1);
    named->cacheFrameMatrix();

    auto graphic = FlxGraphic::fromFrame(named);
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->key, "hero:idle0000");
    EXPECT_EQ(graphic->width, 6);  // the untrimmed size, the region at its offset
    EXPECT_EQ(graphic->bitmap->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(graphic->bitmap->getPixel32(0, 0), 0u);
    EXPECT_EQ(graphic->get_imageFrame()->get_frame()->name, "idle0000");
    EXPECT_EQ(FlxGraphic::fromFrame(named), graphic);
    EXPECT_EQ(FlxGraphic::fromFrame(named, false, std::nullopt, false), graphic);  // looked up whatever cache says

    auto unnamed = rt::make<FlxFrame>(parent);
    unnamed->set_frame(zazovu::math::FlxRect::get(0, 0, 32, 32));
    unnamed->sourceSize->set(4, 4);
    auto loose = FlxGraphic::fromFrame(unnamed, false, std::nullopt, false);
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->key, std::nullopt);
    // The parent's key and the rectangle as text make the key this graphic would have had; with
    // cache false nothing is stored under it.
    EXPECT_EQ(FlxG::bitmap->get("hero:(x: 0 | y: 0 | w: 32 | h: 32)"), nullptr);
    auto cached = FlxGraphic::fromFrame(unnamed);
    EXPECT_EQ(cached->key, "hero:(x: 0 | y: 0 | w: 32 | h: 32)");
    EXPECT_EQ(cached->get_imageFrame()->get_frame()->name, std::nullopt);
}
