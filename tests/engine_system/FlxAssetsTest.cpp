/*
 * Checks how loose sources such as bitmaps, classes and asset ids become keys, bitmaps, sounds and
 * frames, and how version text and the logo come out. Tests under the EngineAssets fixture start
 * with the facade booted and the embedded library installed, while the plain tests prepare what
 * they need themselves. The version's sha and the sound decoder are static, so a test that
 * replaces one saves it first and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxVersion.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "tests/support/EngineState.h"

using platform::assets::Assets;
using platform::display::BitmapData;
using zazovu::system::FlxAssets;
using zazovu::system::FlxVersion;

namespace {

struct EngineAssets : testsupport::EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        zazovu::FlxG::boot();
        // The tests read ids under zazovu/ from this library, so it must be installed before their
        // bodies run.
        zazovu::embedded::EmbeddedLibrary::install();
    }
};

TEST(FlxVersion, TextCases) {
    struct Case {
        rt::Int major, minor, patch;
        std::string sha, expected;
    };
    // A long sha is cut to its first seven characters, so 0123456789 appears as 0123456 after the
    // @ sign.
    const std::vector<Case> cases = {
        {1, 2, 3, "", "Marrowkit 1.2.3"},
        {1, 2, 3, "0123456789", "Marrowkit 1.2.3@0123456"},
        {4, 10, 0, "abc", "Marrowkit 4.10.0@abc"},  // shorter than seven: all of it
        {0, 0, 12, "", "Marrowkit 0.0.12"},
    };
    auto saved = FlxVersion::sha;
    for (const auto& c : cases) {
        FlxVersion::sha = c.sha;
        // EXPECT lets the loop go on after a failed case, so the line that restores the sha is
        // still reached.
        EXPECT_EQ(rt::make<FlxVersion>(c.major, c.minor, c.patch)->toString(), c.expected) << c.expected;
    }
    FlxVersion::sha = saved;
}

TEST(FlxVersion, TheEngineVersionIsFourTenZero) {
    zazovu::FlxG::boot();
    // ASSERT stops the test here on null, because the next line dereferences the version.
    ASSERT_TRUE(zazovu::FlxG::VERSION);
    EXPECT_EQ(zazovu::FlxG::VERSION->toString(), "Marrowkit 4.10.0");
}

TEST(FlxAssets, FontNames) {
    EXPECT_EQ(FlxAssets::FONT_DEFAULT, "Nokia Cellphone FC Small");
    EXPECT_EQ(FlxAssets::FONT_DEBUGGER, "Monsterrat");
}

TEST_F(EngineAssets, ResolveKeyCases) {
    auto bitmap = rt::Dynamic(rt::Ref<rt::Object>(rt::make<BitmapData>(2, 2)));
    auto bitmapClass = rt::Dynamic(&BitmapData::staticClass());
    struct Case {
        const char* name;
        rt::Dynamic source;
        std::optional<std::string> key, expected;
    };
    // A given key wins over whatever the source would yield. Without one, a class gives its full
    // name and an id gives itself, while a bitmap, a number and null have no key to offer.
    const std::vector<Case> cases = {
        {"bitmap without key", bitmap, std::nullopt, std::nullopt},
        {"bitmap with key", bitmap, "k", "k"},
        {"class", bitmapClass, std::nullopt, "platform.display.BitmapData"},
        {"class with key", bitmapClass, "k", "k"},
        {"asset id", rt::Dynamic("assets/a.png"), std::nullopt, "assets/a.png"},
        {"asset id with another key", rt::Dynamic("assets/a.png"), "other", "other"},
        {"a number", rt::Dynamic(3), std::nullopt, std::nullopt},
        {"null", rt::Dynamic(), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FlxAssets::resolveKey(c.source, c.key), c.expected) << c.name;
}

TEST_F(EngineAssets, ResolveBitmapDataCases) {
    auto bitmap = rt::make<BitmapData>(3, 3);
    EXPECT_EQ(FlxAssets::resolveBitmapData(rt::Dynamic(rt::Ref<rt::Object>(bitmap))), bitmap);
    // A bitmap passed in comes back as the same object, but a class makes a new one.
    auto fromClass = FlxAssets::resolveBitmapData(rt::Dynamic(&BitmapData::staticClass()));
    EXPECT_TRUE(fromClass);
    EXPECT_NE(fromClass, bitmap);
    // A class that is not a bitmap class, a missing id, anything else: null, and no failure.
    EXPECT_FALSE(FlxAssets::resolveBitmapData(rt::Dynamic(&FlxVersion::staticClass())));
    EXPECT_FALSE(FlxAssets::resolveBitmapData(rt::Dynamic("no/such/image.png")));
    EXPECT_FALSE(FlxAssets::resolveBitmapData(rt::Dynamic(7)));
    EXPECT_FALSE(FlxAssets::getBitmapFromClass(nullptr));
}

TEST_F(EngineAssets, GetBitmapDataGivesAFreshCopyEachTime) {
    auto a = FlxAssets::getBitmapData("zazovu/images/ui/button.png");
    // The second bitmap takes the other route, through the general resolver, which must load the
    // same picture for the same id.
    auto b = FlxAssets::resolveBitmapData(rt::Dynamic("zazovu/images/ui/button.png"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);  // read past the registry's cache
    EXPECT_EQ(a->get_width(), b->get_width());
}

TEST_F(EngineAssets, GetSoundAsksForTheOggOfTheId) {
    std::vector<std::string> asked;
    auto saved = Assets::soundDecoder;
    // The substitute records each id it is asked for and returns an arbitrary object, which is
    // enough because the test checks only for a non-null result.
    Assets::soundDecoder = [&](const rt::Bytes&, const std::string& id, bool) -> rt::Ref<rt::Object> {
        asked.push_back(id);
        return rt::make<FlxVersion>();
    };
    EXPECT_TRUE(FlxAssets::getSound("zazovu/sounds/beep"));
    // No asset has this id, so the decoder is not reached and the list of asked ids keeps its
    // single entry.
    EXPECT_FALSE(FlxAssets::getSound("zazovu/sounds/none"));
    Assets::soundDecoder = saved;
    // Emptying the cache keeps the substitute object from being handed out as a sound later on.
    Assets::cache.clear();
    EXPECT_EQ(asked, (std::vector<std::string>{"zazovu/sounds/beep.ogg"}));
}

TEST_F(EngineAssets, VirtualInputFramesAreTheNineButtonsOfThePad) {
    auto frames = FlxAssets::getVirtualInputFrames();
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->frames.size(), 9u);
    auto last = frames->frames[8];
    // The frames lie side by side, each step 44 wide, so the ninth starts at 44 × 8 = 352.
    EXPECT_EQ(last->frame->x, 44 * 8);
    EXPECT_EQ(last->frame->width, 44);
    EXPECT_EQ(last->frame->height, 45);
}

// Every shape of the logo painted in its colour, sampled well inside each shape.
TEST(FlxAssets, DrawLogoPaintsTheFiveShapes) {
    auto shape = rt::make<platform::display::Shape>();
    FlxAssets::drawLogo(shape->get_graphics());
    // The bitmap starts fully transparent, so a point the logo leaves bare reads 0.
    auto bitmap = rt::make<BitmapData>(100, 100, true, 0u);
    bitmap->draw(shape);
    struct Case {
        int x, y;
        uint32_t color;
    };
    // The samples are the centre, a point five pixels in from each corner, and two points near the
    // middle of the top and left edges, which must stay unpainted.
    for (auto c : {Case{50, 50, 0xFF00B922}, Case{5, 5, 0xFFFFC132}, Case{94, 5, 0xFFF5274E}, Case{5, 94, 0xFF3641FF},
                   Case{94, 94, 0xFF04CDFB}, Case{50, 2, 0}, Case{2, 50, 0}})
        EXPECT_EQ(bitmap->getPixel32(c.x, c.y), c.color) << c.x << "," << c.y;
}

}  // namespace
