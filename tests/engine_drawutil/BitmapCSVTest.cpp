/*
 * Checks how bitmaps become CSV text, with one number per pixel, commas between columns and line
 * breaks between rows. Most cases feed the same 2 by 2 bitmap through the converter with different
 * options, so a changed digit points at the option. The rest cover input that must fail and a call
 * through the class registry.
 */
#include "DrawUtilSupport.h"
#include "engine/util/FlxStringUtil.h"
#include "runtime/Failure.h"

using zazovu::util::FlxStringUtil;

namespace {
// Black at the top left, white elsewhere.
rt::Ref<platform::display::BitmapData> corner() {
    auto bitmap = rt::make<platform::display::BitmapData>(2, 2, true, 0xFFFFFFFFu);
    bitmap->setPixel32(0, 0, 0xFF000000u);
    return bitmap;
}
}  // namespace

TEST(BitmapCSV, BlackIsOneUnlessInverted) {
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(corner()), "1, 0\n0, 0");
    // Inverting swaps the two digits, so only the black corner gives 0.
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(corner(), true), "0, 1\n1, 1");
    // Alpha is not looked at: transparent black is black.
    auto clear = rt::make<platform::display::BitmapData>(1, 1, true, 0x00000000u);
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(clear), "1");
}

TEST(BitmapCSV, AColourMapGivesIndexesAndIsRewrittenTo24Bits) {
    auto map = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(static_cast<rt::Int>(0xFFFFFFFFu)), rt::Dynamic(0x12345678)});
    // White matches entry 0 once both sides are cut to 24 bits. Black is not in the map and
    // becomes -1.
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(corner(), false, 1, map), "-1, 0\n0, 0");
    // The caller's own array is changed, so a map shared with other code loses its alpha bytes.
    EXPECT_EQ((*map)[0].asInt(), 0xFFFFFF);
    EXPECT_EQ((*map)[1].asInt(), 0x345678);

    auto both = std::make_shared<rt::Array>(
        rt::Array{rt::Dynamic(static_cast<rt::Int>(0xFFFFFFFFu)), rt::Dynamic(static_cast<rt::Int>(0xFF000000u))});
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(corner(), true, 1, both), "1, 0\n0, 0");  // invert does not apply to indexes
}

TEST(BitmapCSV, ScaleEnlargesEveryPixelToABlock) {
    // Each pixel becomes a 2 by 2 block, so the text grows to four rows of four.
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(corner(), false, 2), "1, 1, 0, 0\n1, 1, 0, 0\n0, 0, 0, 0\n0, 0, 0, 0");
    EXPECT_EQ(FlxStringUtil::bitmapToCSV(corner(), false, 1), FlxStringUtil::bitmapToCSV(corner(), false, 0));
}

TEST(BitmapCSV, MissingImagesAreReportedNotRead) {
    EXPECT_THROW(FlxStringUtil::bitmapToCSV(nullptr), rt::Failure);
    EXPECT_THROW(FlxStringUtil::bitmapToCSV(corner(), false, 0x40000000), rt::Failure);  // too large to scale
    EXPECT_THROW(FlxStringUtil::imageToCSV(rt::Dynamic(std::string("no/such/image.png"))), rt::Failure);
    EXPECT_THROW(FlxStringUtil::imageToCSV(rt::Dynamic()), rt::Failure);
}

TEST(BitmapCSV, ReachableByName) {
    auto info = rt::ClassInfo::byName("zazovu.util.FlxStringUtil");
    ASSERT_TRUE(info);
    auto function = info->getStaticByName("bitmapToCSV");
    // Only the bitmap is passed; the arguments left out take their defaults.
    auto result = function({rt::toDynamic(corner())});
    EXPECT_EQ(result.str(), "1, 0\n0, 0");
}
