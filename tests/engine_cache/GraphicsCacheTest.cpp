// The graphics cache's keys, sweeps, white pixel and by-key removal.
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "tests/platform_app/HeadlessRun.h"
#include "tests/support/EngineState.h"

using platform::display::BitmapData;
using zazovu::FlxG;
using zazovu::graphics::FlxGraphic;

namespace {

// Tests reach the cache through FlxG::bitmap and count on finding it empty with its key counter at
// 0: one of them expects `_cache.size()` to be 1 after a single insertion, another expects the
// first numbered key to end in 1.
class GraphicsCache : public testsupport::EngineTest {
protected:
    // A graphic cached under `key` with the given flags, set on the fields so that no setter
    // removes it on the way.
    static rt::Ref<FlxGraphic> cached(const std::string& key, bool persist = false, rt::Int useCount = 0, bool destroyOnNoUse = true) {
        auto graphic = rt::make<FlxGraphic>(key, rt::make<BitmapData>(2, 2, true, 0xFF102030u));
        graphic->persist = persist;
        graphic->_useCount = useCount;
        graphic->_destroyOnNoUse = destroyOnNoUse;
        // The entry goes under the graphic's own key, so a second call with the same key takes
        // that entry over. The returned reference keeps the object alive, which lets a test ask
        // isDestroyed() after the cache has dropped it.
        FlxG::bitmap->addGraphic(graphic);
        return graphic;
    }
};

// A bitmap class for the class key: made with no arguments, a 3 x 3 picture.
class Tile3 : public BitmapData {
    RT_CLASS(Tile3)
public:
    void construct() { BitmapData::construct(3, 3, true, 0xFF00FF00u); }
};

}  // namespace

// getKeyForClass returns this registered name as the class key, so the string expected in
// KeysForClassesRectanglesAndBorders has to change along with it.
RT_REGISTER(Tile3, "tests.cache.Tile3", platform::display::BitmapData) {}

TEST_F(GraphicsCache, UniqueKeysShareOneCounterThatOnlyGrows) {
    auto& cache = *FlxG::bitmap;
    // Asking for a key reserves nothing. A base that is still free comes back without a number,
    // and it stays free until a graphic is cached under it.
    EXPECT_EQ(cache.getUniqueKey(), "pixels");
    cached("pixels");
    EXPECT_EQ(cache.getUniqueKey(), "pixels1");
    cached("pixels1");
    // With "pixels" and "pixels1" both taken, the counter goes on from 1 to 2; it does not start
    // over for each request.
    EXPECT_EQ(cache.getUniqueKey(), "pixels2");
    EXPECT_EQ(cache._lastUniqueKeyIndex, 2);
    EXPECT_EQ(cache.getUniqueKey(std::string("free")), "free");
    EXPECT_EQ(cache._lastUniqueKeyIndex, 2) << "a free key leaves the counter alone";
    cache.getUniqueKey(std::string("pixels"));  // counter to 3 ("pixels2" is still free)
    cached("a");
    // All bases draw on the same counter, so the first clash on "a" gets 4 and not 1.
    EXPECT_EQ(cache.getUniqueKey(std::string("a")), "a4");
    cache.reset();
    EXPECT_EQ(cache._lastUniqueKeyIndex, 4) << "a reset keeps the counter";
}

TEST_F(GraphicsCache, KeysForClassesRectanglesAndBorders) {
    using zazovu::math::FlxPoint;
    using zazovu::math::FlxRect;
    auto& cache = *FlxG::bitmap;
    EXPECT_EQ(cache.getKeyForClass(&Tile3::staticClass()), "tests.cache.Tile3");
    EXPECT_EQ(cache.getKeyForClass(&FlxGraphic::staticClass()), "zazovu.graphics.FlxGraphic");
    // The colour enters the key as a signed number: opaque white, 0xFFFFFFFF, becomes -1 as an
    // rt::Int.
    EXPECT_EQ(cache.create(10, 10, static_cast<rt::Int>(0xFFFFFFFFu))->key, "10x10:-1");
    EXPECT_EQ(cache.getKeyWithSpacesAndBorders("k"), "k");
    // 32 next to 32.5 shows that whole values print without a fraction while others keep theirs. A
    // change in number formatting would change the keys and miss entries already cached.
    EXPECT_EQ(cache.getKeyWithSpacesAndBorders("k", nullptr, nullptr, nullptr, FlxRect::get(0, 0, 32, 32.5)), "k_Region:0_0_32_32.5");
    // The null between the two points leaves no trace in the key: the border part follows the
    // frame size directly.
    EXPECT_EQ(cache.getKeyWithSpacesAndBorders("tiles", FlxPoint::get(16, 16), nullptr, FlxPoint::get(2, 2)),
              "tiles_FrameSize:16_16_Border:2_2");
}

// Which graphics each sweep drops, by persistence, use count and destroy-on-no-use.
TEST_F(GraphicsCache, EachSweepDropsByItsOwnTest) {
    struct Case {
        const char* name;
        bool persist;
        rt::Int useCount;
        bool destroyOnNoUse;
        bool keptByClearCache, keptByClearUnused, keptByRemoveIfNoUse;
    };
    // The rows tell the three tests apart. clearCache spares a persistent graphic or one with a
    // use count of 1. clearUnused also spares an idle one whose destroy-on-no-use is off.
    // removeIfNoUse ignores that flag and drops at a count of 0 but not at -1.
    const Case cases[] = {
        {"persistent", true, 0, true, true, true, true},         {"negative use", false, -1, true, false, false, true},
        {"kept on no use", false, 0, false, false, true, false}, {"in use", false, 1, true, true, true, true},
        {"idle", false, 0, true, false, false, false},
    };
    using Sweep = void (*)(const rt::Ref<FlxGraphic>&);
    struct Run {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. The two sweeps over the
        // whole cache ignore the graphic they are given, so all three fit one signature.
        Sweep sweep;
        // Points at the column of Case that holds this sweep's expected result; `c.*run.kept`
        // reads it for the row at hand.
        bool Case::*kept;
    };
    const Run runs[] = {
        {"clearCache", [](const rt::Ref<FlxGraphic>&) { FlxG::bitmap->clearCache(); }, &Case::keptByClearCache},
        {"clearUnused", [](const rt::Ref<FlxGraphic>&) { FlxG::bitmap->clearUnused(); }, &Case::keptByClearUnused},
        {"removeIfNoUse", [](const rt::Ref<FlxGraphic>& g) { FlxG::bitmap->removeIfNoUse(g); }, &Case::keptByRemoveIfNoUse},
    };
    for (const auto& run : runs)
        for (const auto& c : cases) {
            // Each pair of sweep and case gets a new graphic, because a sweep destroys what it
            // drops and leaves nothing to use for the next pair.
            auto graphic = cached(c.name, c.persist, c.useCount, c.destroyOnNoUse);
            run.sweep(graphic);
            bool kept = c.*run.kept;
            EXPECT_EQ(FlxG::bitmap->checkCache(c.name), kept) << run.name << ": " << c.name;
            EXPECT_EQ(graphic->isDestroyed(), !kept) << run.name << ": " << c.name;
            // This also empties the cache between pairs. Without it a survivor such as
            // "persistent" would still be cached when the next case is swept.
            FlxG::bitmap->reset();
            EXPECT_TRUE(graphic->isDestroyed()) << "reset drops everything: " << c.name;
        }
}

TEST_F(GraphicsCache, RemovingAKeyForgetsItWithoutDestroying) {
    auto graphic = cached("hero");
    // The same key is filled in a second place, the platform's asset cache, since removeKey has to
    // clear both.
    platform::assets::Assets::cache.setBitmapData("hero", graphic->bitmap);
    FlxG::bitmap->removeKey(std::string("hero"));
    EXPECT_FALSE(FlxG::bitmap->checkCache("hero"));
    EXPECT_FALSE(platform::assets::Assets::cache.hasBitmapData("hero")) << "the registry's bitmap cache forgets it too";
    // Only the two entries go. The graphic and its pixels stay usable for whoever still holds
    // them, unlike after remove(), which destroys the graphic.
    EXPECT_FALSE(graphic->isDestroyed());
    EXPECT_FALSE(graphic->bitmap->disposed());
    FlxG::bitmap->removeKey(std::nullopt);  // nothing to forget

    // removeByKey of a key that holds nothing still clears the registry's entry.
    platform::assets::Assets::cache.setBitmapData("ghost", graphic->bitmap);
    FlxG::bitmap->removeByKey(std::string("ghost"));
    EXPECT_FALSE(platform::assets::Assets::cache.hasBitmapData("ghost"));

    // By name, as the system's scripts reach it.
    cached("named");
    auto removeKey = FlxG::bitmap->getFieldByName("removeKey");
    // An assertion and not an expectation, because the next line calls through fn() and needs a
    // function there.
    ASSERT_TRUE(removeKey.isFunction());
    removeKey.fn()->call({rt::Dynamic(std::string("named"))});
    EXPECT_FALSE(FlxG::bitmap->checkCache("named"));
}

TEST_F(GraphicsCache, AddingAGraphicOverAKeyReplacesWithoutDestroying) {
    auto old = cached("k");
    auto replacement = rt::make<FlxGraphic>(std::string("k"), rt::make<BitmapData>(1, 1, true, 0u));
    EXPECT_EQ(FlxG::bitmap->addGraphic(replacement), replacement);
    EXPECT_EQ(FlxG::bitmap->get("k"), replacement);
    // The displaced graphic loses its entry but lives on for its holders; the size of 1 below
    // shows that the new one took its place and was not added beside it.
    EXPECT_FALSE(old->isDestroyed());
    EXPECT_EQ(FlxG::bitmap->_cache.size(), 1u);
}

TEST_F(GraphicsCache, RemovingAGraphicLeavesTheEntryANewerGraphicTookOverItsKey) {
    auto old = cached("k");
    auto newer = rt::make<FlxGraphic>(std::string("k"), rt::make<BitmapData>(1, 1, true, 0u));
    FlxG::bitmap->addGraphic(newer);
    platform::assets::Assets::cache.setBitmapData("k", newer->bitmap);

    // `old` still carries the key "k". Dropping entries by key alone would throw out `newer` and
    // its bitmap in the asset cache, so both may go only while the entry is the very graphic being
    // removed.
    FlxG::bitmap->remove(old);
    EXPECT_TRUE(old->isDestroyed());
    EXPECT_EQ(FlxG::bitmap->get("k"), newer) << "the key now names the newer graphic";
    EXPECT_TRUE(platform::assets::Assets::cache.hasBitmapData("k"));
    EXPECT_FALSE(newer->isDestroyed());

    // Now the entry does belong to the graphic being removed, so both caches let go of the key.
    FlxG::bitmap->remove(newer);
    EXPECT_FALSE(FlxG::bitmap->checkCache("k"));
    EXPECT_FALSE(platform::assets::Assets::cache.hasBitmapData("k"));
}

TEST_F(GraphicsCache, WhitePixelIsMadeOnceAndPersists) {
    auto& cache = *FlxG::bitmap;
    auto pixel = cache.get_whitePixel();
    ASSERT_TRUE(pixel);
    EXPECT_EQ(cache.get_whitePixel(), pixel);
    auto graphic = cache.get("whitePixels");
    ASSERT_TRUE(graphic);
    EXPECT_EQ(cache._cache.size(), 1u);
    EXPECT_TRUE(graphic->persist);
    EXPECT_EQ(graphic->width, 10);
    EXPECT_EQ(graphic->height, 10);
    // (9, 9) is the last pixel of the 10 x 10 picture, so the white reaches the far corner.
    EXPECT_EQ(graphic->bitmap->getPixel32(9, 9), 0xFFFFFFFFu);
    EXPECT_EQ(pixel->parent.lock(), graphic);
    // The graphic has persist set, which is what carries it through clearCache; the getter can
    // then return the same frame.
    cache.clearCache();
    EXPECT_EQ(cache.get_whitePixel(), pixel) << "a state switch keeps it";
    EXPECT_EQ(cache.getFieldByName("whitePixel", true).object(), pixel);
}

TEST_F(GraphicsCache, WhitePixelTakesACounterWhenItsKeyIsTaken) {
    cached("whitePixels");
    // An ordinary graphic that happens to hold the key is not adopted as the white one. The getter
    // asks for a unique key instead, and the counter's first number is 1.
    auto pixel = FlxG::bitmap->get_whitePixel();
    auto graphic = pixel->parent.lock();
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->key, "whitePixels1");
    EXPECT_EQ(FlxG::bitmap->get("whitePixels1"), graphic);
}

// A game reset destroys the white graphic; the next read must not hand out its dead frame.
TEST_F(GraphicsCache, WhitePixelIsRebuiltAfterAReset) {
    auto& cache = *FlxG::bitmap;
    auto before = cache.get_whitePixel();
    // Locked before the reset, because this reference keeps the graphic alive so that its
    // destroyed state can be read afterwards.
    auto oldGraphic = before->parent.lock();
    cache.reset();
    EXPECT_TRUE(oldGraphic->isDestroyed());
    // The remembered frame has to go together with its graphic: while it is set, the getter
    // returns it instead of building a new one.
    EXPECT_EQ(cache._whitePixel, nullptr);
    auto after = cache.get_whitePixel();
    ASSERT_TRUE(after);
    // `before` is still held here, so the new frame cannot sit at the old one's address and the
    // comparison is meaningful.
    EXPECT_NE(after, before);
    auto graphic = after->parent.lock();
    ASSERT_TRUE(graphic);
    EXPECT_FALSE(graphic->isDestroyed());
    EXPECT_EQ(graphic->bitmap->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(cache.get(*graphic->key), graphic);
}

TEST_F(GraphicsCache, UndumpingReloadsOnlyDumpedGraphics) {
    // A graphic made from a class can get its pixels again by making the class anew; `plain` has
    // only the bitmap it was given.
    auto fromClass = FlxGraphic::fromClass(&Tile3::staticClass());
    auto plain = cached("plain");
    auto classBitmap = fromClass->bitmap;
    auto plainBitmap = plain->bitmap;
    FlxG::bitmap->dumpCache();  // dumping frees nothing here
    EXPECT_EQ(fromClass->bitmap, classBitmap);
    EXPECT_FALSE(classBitmap->disposed());
    FlxG::bitmap->undumpCache();
    EXPECT_EQ(fromClass->bitmap, classBitmap) << "not dumped, so not reloaded";

    // Set by hand, since dumpCache above left the graphic undumped and undumpCache passes over
    // those.
    fromClass->isDumped = true;
    FlxG::bitmap->undumpCache();
    EXPECT_NE(fromClass->bitmap, classBitmap);
    EXPECT_FALSE(fromClass->isDumped);
    // (2, 2) lies inside the 3 x 3 picture of Tile3 and holds its green, so the reload really went
    // through the class.
    EXPECT_EQ(fromClass->bitmap->getPixel32(2, 2), 0xFF00FF00u);
    EXPECT_EQ(plain->bitmap, plainBitmap);
}

TEST_F(GraphicsCache, MaxTextureSizeIsZeroWithoutAWindow) {
    EXPECT_EQ(FlxG::bitmap->get_maxTextureSize(), 0);
    EXPECT_EQ(FlxG::bitmap->getFieldByName("maxTextureSize", true).asInt(), 0);
}

TEST_F(GraphicsCache, MaxTextureSizeComesFromTheWindowsGlContext) {
    // Supplies the window and GL context for as long as it is in scope; it has to exist before the
    // size is asked for, as the answer is 0 without a window.
    HeadlessRun run;
    rt::Int size = FlxG::bitmap->get_maxTextureSize();
    EXPECT_GE(size, 64) << "the least any GL ES 2 context may answer";
}
