/*
 * Packs images into a rotating atlas, writes its description as text, reads that text back over a
 * copy of the bitmap and expects the same frames as the atlas's own.
 */
#include <string>
#include <utility>
#include <vector>

#include "AtlasTestSupport.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/atlas/FlxNode.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

using platform::display::BitmapData;
using zazovu::graphics::atlas::FlxAtlas;

namespace {

class AtlasDescription : public atlastest::CacheTest {
protected:
    static rt::Dynamic value(const rt::Ref<BitmapData>& b) { return rt::Dynamic(std::static_pointer_cast<rt::Object>(b)); }
};

TEST_F(AtlasDescription, ReadsBackAsTheSameFrames) {
    auto a = rt::make<FlxAtlas>("roundTrip", false, 1, true);
    // Each image covers one case: "turned" fits the 27-wide strip beside "big" only on its side,
    // "upright" stays as it is, and "grown" at 61 x 61 with its border fits no free leaf and makes
    // the atlas grow.
    std::vector<std::pair<std::string, rt::Ref<BitmapData>>> images{
        {"big", pattern(100, 100)}, {"turned", pattern(80, 20)}, {"upright", pattern(4, 5)}, {"grown", pattern(60, 60)}};
    for (auto& [key, image] : images) ASSERT_NE(a->addNode(value(image), key), nullptr) << key;
    ASSERT_TRUE(a->getNode("turned")->rotated);
    auto own = a->getAtlasFrames();

    // The same pixels under another cache entry, read through the atlas reader from the text.
    auto read = zazovu::graphics::frames::FlxAtlasFrames::fromLibGdx(value(a->bitmapData->clone()), a->getLibGdxData());
    ASSERT_NE(read, nullptr);
    // If the reader returned the atlas's own collection, the loop below would compare the frames
    // with themselves.
    ASSERT_NE(read, own);
    ASSERT_EQ(read->get_numFrames(), static_cast<rt::Int>(images.size()));
    for (auto& [key, image] : images) {
        auto mine = own->getByName(key), theirs = read->getByName(key);
        ASSERT_NE(mine, nullptr) << key;
        ASSERT_NE(theirs, nullptr) << key;
        EXPECT_EQ(theirs->angle, mine->angle) << key;
        EXPECT_TRUE(theirs->frame->equals(mine->frame)) << key;
        EXPECT_TRUE(theirs->sourceSize->equals(mine->sourceSize)) << key;
        EXPECT_TRUE(theirs->offset->equals(mine->offset)) << key;
        // Painting is compared with the source image, since two equal frames could both be wrong.
        EXPECT_TRUE(samePixels(theirs->paint(), image)) << key;
    }
}

}  // namespace
