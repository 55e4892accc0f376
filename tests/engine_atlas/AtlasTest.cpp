/*
 * Checks how FlxAtlas packs images into a tree of rectangles, draws them into one bitmap and
 * serves frames from it. An image goes into a free leaf if one fits; otherwise the root grows to
 * the right or downwards within the maximum, or the image is refused and the tree stays as it was.
 * Expected positions are worked out by hand from the image size plus the border, so the order of
 * the addNode calls matters in each test. The atlas shares its graphic with the cache in
 * FlxG::bitmap under its own name, and the later tests follow that graphic through growth,
 * clearing, destruction and a state switch.
 */
#include <string>
#include <vector>

#include "AtlasTestSupport.h"
#include "engine/FlxSprite.h"
#include "engine/FlxState.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/atlas/FlxNode.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

using platform::display::BitmapData;
using zazovu::FlxG;
using zazovu::graphics::atlas::FlxAtlas;
using zazovu::graphics::atlas::FlxNode;
using zazovu::graphics::frames::FlxFrame;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

namespace {

struct R {
    double x, y, w, h;
};

class Atlas : public atlastest::CacheTest {
protected:
    // Null sizes leave the engine's defaults in force, which the tests below rely on: a minimum of
    // 128 and a maximum of 1024 on each side.
    static rt::Ref<FlxAtlas> atlas(const std::string& name, bool powerOfTwo = false, rt::Int border = 1, bool rotation = false,
                                   rt::Ref<FlxPoint> min = nullptr, rt::Ref<FlxPoint> max = nullptr) {
        return rt::make<FlxAtlas>(name, powerOfTwo, border, rotation, min, max);
    }
    static rt::Ref<FlxPoint> size(double w, double h) { return rt::make<FlxPoint>(w, h); }
    // A failed ASSERT returns from this helper only and the calling test goes on, so a test that
    // uses the node afterwards needs its own null check.
    static void expectRect(const rt::Ref<FlxNode>& node, R r) {
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->rect, nullptr);
        EXPECT_EQ(node->rect->x, r.x);
        EXPECT_EQ(node->rect->y, r.y);
        EXPECT_EQ(node->rect->width, r.w);
        EXPECT_EQ(node->rect->height, r.h);
    }
    static void expectRect(const rt::Ref<FlxRect>& rect, R r) {
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->x, r.x);
        EXPECT_EQ(rect->y, r.y);
        EXPECT_EQ(rect->width, r.w);
        EXPECT_EQ(rect->height, r.h);
    }
    // Wraps the bitmap as an rt::Object in a Dynamic, because addNode takes either a bitmap or an
    // asset path in the same argument.
    static rt::Dynamic value(const rt::Ref<BitmapData>& b) { return rt::Dynamic(std::static_pointer_cast<rt::Object>(b)); }
    // Lists the keys in the order the node map yields them, which the batch tests read as the
    // order of packing.
    static std::vector<std::string> keysInOrder(const rt::Ref<FlxAtlas>& a) {
        std::vector<std::string> keys;
        for (auto& [key, node] : a->nodes->entries()) keys.push_back(key);
        return keys;
    }
    // Splits at each newline and keeps empty lines, but a newline at the very end adds no extra
    // one: "\nfirst\n" gives an empty line and "first". The line counts in the description tests
    // depend on this.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') {
                out.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        if (start < text.size()) out.push_back(text.substr(start));
        return out;
    }
};

TEST_F(Atlas, FirstImageSetsTheRootAndSplitsByTheLargerLeftover) {
    auto a = atlas("first");
    auto image = pattern(100, 100);
    auto node = a->addNode(value(image), std::string("img"));
    // The node covers the image and the border on its right and bottom, so 100 x 100 takes 101 x
    // 101 of the 128 x 128 root.
    expectRect(node, {0, 0, 101, 101});
    EXPECT_TRUE(node->filled);
    EXPECT_EQ(node->key, "img");
    EXPECT_EQ(a->get_width(), 128);
    EXPECT_EQ(a->get_height(), 128);
    // Equal leftovers (27 and 27) stack the split.
    expectRect(a->root->left, {0, 0, 128, 101});
    expectRect(a->root->right, {0, 101, 128, 27});
    EXPECT_EQ(a->root->left->left, node);
    // The upper half is split again: the image takes 101 of the 128 columns, and the remaining 27
    // form a free leaf of the same height.
    expectRect(a->root->left->right, {101, 0, 27, 101});
    EXPECT_TRUE(a->root->left->right->get_isEmpty());

    ASSERT_NE(a->bitmapData, nullptr);
    EXPECT_EQ(a->bitmapData->get_width(), 128);
    EXPECT_EQ(a->bitmapData->getPixel32(37, 59), image->getPixel32(37, 59));
    EXPECT_EQ(a->bitmapData->getPixel32(100, 100), 0u);  // the border stays clear

    auto frames = a->getAtlasFrames();
    ASSERT_NE(frames, nullptr);
    auto frame = frames->getByName("img");
    ASSERT_NE(frame, nullptr);
    // The frame leaves out the border that the node's rectangle includes, so drawing it never
    // shows the gap between images.
    expectRect(frame->frame, {0, 0, 100, 100});
    EXPECT_EQ(frame->sourceSize->x, 100);
    EXPECT_EQ(frame->sourceSize->y, 100);
    EXPECT_EQ(frame->angle, 0);
    EXPECT_TRUE(samePixels(frame->paint(), image));
    EXPECT_EQ(a->get_graphic(), FlxG::bitmap->get("first"));
}

TEST_F(Atlas, RefusesWhatCannotBePacked) {
    auto a = atlas("refuse");
    // At 2001 pixels with its border the image passes the maximum of 1024. The refusal must come
    // before any change, so the root stays at 128 and unsplit.
    EXPECT_EQ(a->addNode(value(bitmap(2000, 10)), std::string("huge")), nullptr);
    EXPECT_EQ(a->get_width(), 128);
    EXPECT_EQ(a->root->left, nullptr);
    EXPECT_EQ(a->addNode(value(bitmap(10, 10))), nullptr);  // a bitmap needs a key
    EXPECT_EQ(a->addNode(rt::Dynamic(std::string("no/such/image.png"))), nullptr);
    // The three refusals above must not create the bitmap; it appears with the first image that is
    // really packed.
    EXPECT_EQ(a->bitmapData, nullptr);

    auto first = a->addNode(value(bitmap(10, 10)), std::string("k"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(a->addNode(value(bitmap(50, 50, 0xFFFF0000u)), std::string("k")), first);  // a packed key is kept as it is
    // The colour is still that of the first image, so the 50 x 50 one was neither packed nor drawn
    // under the used key.
    EXPECT_EQ(a->bitmapData->getPixel32(5, 5), 0xFF00FF00u);
    EXPECT_EQ(a->nodes->size(), 1u);
    EXPECT_TRUE(a->hasNodeWithName("k"));
    EXPECT_EQ(a->getNode("k"), first);
    EXPECT_EQ(a->getNode("other"), nullptr);
}

TEST_F(Atlas, PicksTheSmallestFreeLeafAndTheFirstOfEqualOnes) {
    auto a = atlas("fit");
    a->addNode(value(bitmap(100, 100)), std::string("big"));
    // Free leaves: (101, 0, 27, 101) of area 2727 and (0, 101, 128, 27) of area 3456.
    auto small = a->addNode(value(bitmap(20, 20)), std::string("small"));
    // With its border the image is 21 x 21 and fits both leaves. The smaller area wins, although
    // the larger leaf would do as well.
    expectRect(small, {101, 0, 21, 21});
    auto wide = a->addNode(value(bitmap(60, 10)), std::string("wide"));  // only the bottom strip holds it
    // At 61 pixels wide it cannot enter the side leaf, which has only 27 columns, or what is left
    // of it.
    expectRect(wide, {0, 101, 61, 11});
    EXPECT_EQ(a->get_width(), 128);  // nothing grew

    // Two leaves of one area: the one met first, first children before second ones.
    auto b = atlas("tie", false, 0, false, size(16, 16), size(64, 64));
    b->addNode(value(bitmap(8, 16)), std::string("left"));
    b->set_width(24);  // a free 8 x 16 strip to the right of the root, next to the free 8 x 16 leaf
    auto placed = b->addNode(value(bitmap(8, 16)), std::string("next"));
    // Both free leaves are 8 x 16, so area cannot decide. Landing at x = 8 and not at 16 shows
    // that the leaf inside the old root is met before the added strip.
    expectRect(placed, {8, 0, 8, 16});
}

TEST_F(Atlas, AFailedGrowthLeavesTheTreeAsItWasAndFreeLeavesAreStillUsed) {
    // Minimum and maximum are both 64, so this atlas can never grow and each new image must fit a
    // leaf that is already free.
    auto a = atlas("full", false, 1, false, size(64, 64), size(64, 64));
    a->addNode(value(bitmap(40, 40)), std::string("a"));
    auto before = a->root;
    // "big" needs 61 x 61. The free leaves beside and below "a" are only 23 pixels across, and no
    // growth is allowed.
    EXPECT_EQ(a->addNode(value(bitmap(60, 60)), std::string("big")), nullptr);
    EXPECT_EQ(a->root, before);  // not wrapped in an extra root
    ASSERT_NE(a->root->right, nullptr);
    // The root has a second child again, and the free leaf beside "a" still takes a small image.
    auto small = a->addNode(value(bitmap(10, 10)), std::string("small"));
    expectRect(small, {41, 0, 11, 11});
    EXPECT_EQ(a->get_width(), 64);

    // A root without a second child (here after wrapRoot by name) still searches its free leaves.
    a->wrapRoot();
    ASSERT_EQ(a->root->right, nullptr);
    auto more = a->addNode(value(bitmap(10, 10)), std::string("more"));
    ASSERT_NE(more, nullptr);
    // The exact leaf is left open here; what counts is that the right edge stays within the 64
    // pixels of the atlas.
    EXPECT_LT(more->get_x() + more->get_width(), 65);
    EXPECT_EQ(a->get_width(), 64);
    EXPECT_EQ(a->get_height(), 64);
}

TEST_F(Atlas, GrowsRightOnEqualAreasElseWhereTheAreaIsSmaller) {
    auto a = atlas("grow", false, 0, false, size(16, 16), size(1024, 1024));
    a->addNode(value(bitmap(16, 16)), std::string("a"));
    // The first image fills the 16 x 16 root completely, so the second one has to make it grow.
    // Both directions would give an area of 512.
    auto right = a->addNode(value(bitmap(16, 16)), std::string("b"));  // 32 x 16 or 16 x 32: right
    expectRect(right, {16, 0, 16, 16});
    EXPECT_EQ(a->get_width(), 32);
    EXPECT_EQ(a->get_height(), 16);
    auto down = a->addNode(value(bitmap(32, 4)), std::string("c"));  // right 64 x 16 = 1024, bottom 32 x 20 = 640
    expectRect(down, {0, 16, 32, 4});
    EXPECT_EQ(a->get_width(), 32);
    EXPECT_EQ(a->get_height(), 20);
    EXPECT_EQ(a->bitmapData->get_height(), 20);
    // Growing wraps the old root in new ones, yet the nodes packed earlier must stay registered,
    // filled and in their order.
    EXPECT_EQ(keysInOrder(a), (std::vector<std::string>{"a", "b", "c"}));
    for (auto key : {"a", "b", "c"}) EXPECT_TRUE(a->getNode(key)->filled) << key;
}

TEST_F(Atlas, GrowsOnlyWithinTheMaximum) {
    auto tall = atlas("tall", false, 0, false, size(16, 16), size(16, 1024));
    tall->addNode(value(bitmap(16, 16)), std::string("a"));
    // The areas would tie as in the test above and favour the right, but the width may not pass
    // 16, so the atlas grows downwards.
    expectRect(tall->addNode(value(bitmap(16, 16)), std::string("b")), {0, 16, 16, 16});

    auto boxed = atlas("boxed", false, 0, false, size(16, 16), size(16, 16));
    boxed->addNode(value(bitmap(16, 16)), std::string("a"));
    auto root = boxed->root;
    // Neither direction is allowed, so the call must return null and leave the same root and a
    // single node.
    EXPECT_EQ(boxed->addNode(value(bitmap(16, 16)), std::string("b")), nullptr);
    EXPECT_EQ(boxed->root, root);
    EXPECT_EQ(boxed->nodes->size(), 1u);
}

TEST_F(Atlas, PowerOfTwoRoundsTheRootWhileTheBitmapFollowsAtTheNextDrawing) {
    auto a = atlas("pow", true, 0, false, size(16, 16), size(1024, 1024));
    a->addNode(value(bitmap(16, 16)), std::string("a"));
    a->addNode(value(bitmap(20, 16)), std::string("b"));  // right: 36 x 16 rounds to 64 x 16
    EXPECT_EQ(a->get_width(), 64);
    EXPECT_EQ(a->get_height(), 16);
    // Only the root was rounded up after "b" was drawn. The bitmap still has the 36 columns that
    // were in use, so its size may lag behind get_width().
    EXPECT_EQ(a->bitmapData->get_width(), 36);
    expectRect(a->getNode("b"), {16, 0, 20, 16});
    a->addNode(value(bitmap(8, 8)), std::string("c"));
    EXPECT_EQ(a->bitmapData->get_width(), 64);
    // "c" goes into the 28 columns that the rounding added (64 - 36), and drawing it there brings
    // the bitmap up to 64.
    expectRect(a->getNode("c"), {36, 0, 8, 8});
}

TEST_F(Atlas, RotatedImagesUseStrictlySmallerLeavesAndReadBackUpright) {
    auto a = atlas("turn", false, 1, true);
    a->addNode(value(bitmap(100, 100)), std::string("big"));
    // 10 x 20 fits the 27-wide leaf both ways: equal areas keep it upright.
    auto upright = a->addNode(value(bitmap(10, 20)), std::string("upright"));
    // Only a strictly smaller leaf makes an image turn. Here both ways would use the same leaf, so
    // there is nothing to gain.
    EXPECT_FALSE(upright->rotated);

    auto b = atlas("turn2", false, 1, true);
    b->addNode(value(bitmap(100, 100)), std::string("big"));
    // 80 x 20 fits upright only in the bottom strip (area 3456); turned, in the side leaf (2727).
    auto image = pattern(80, 20);
    auto turned = b->addNode(value(image), std::string("turned"));
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->rotated);
    // The node is stored on its side: 80 x 20 becomes 20 x 80, plus 1 for the border on each axis.
    expectRect(turned, {101, 0, 21, 81});
    auto frame = b->getAtlasFrames()->getByName("turned");
    ASSERT_NE(frame, nullptr);
    expectRect(frame->frame, {101, 0, 20, 80});
    // sourceSize gives the image as drawn while the frame rectangle gives the region as stored.
    // Code that needs the visible size of a rotated frame must use sourceSize.
    EXPECT_EQ(frame->sourceSize->x, 80);
    EXPECT_EQ(frame->sourceSize->y, 20);
    EXPECT_TRUE(samePixels(frame->paint(), image));

    // Its single-image frame shows it upright as well, and is made once.
    auto single = turned->getImageFrame();
    ASSERT_NE(single, nullptr);
    ASSERT_NE(single->get_frame(), nullptr);
    EXPECT_EQ(single->get_frame()->sourceSize->x, 80);
    EXPECT_TRUE(samePixels(single->get_frame()->paint(), image));
    EXPECT_EQ(turned->getImageFrame(), single);
}

TEST_F(Atlas, NextPowerOfTwo) {
    struct Case {
        double in;
        rt::Int out;
    };
    // The fraction is dropped before rounding up, so 2.9 counts as 2 and stays 2, while 5 goes to
    // 8. Zero and negative input give 1, the smallest power.
    for (auto c : std::vector<Case>{{0, 1}, {1, 1}, {2, 2}, {2.9, 2}, {5, 8}, {8, 8}, {-3, 1}, {1025, 2048}})
        EXPECT_EQ(FlxAtlas::getNextPowerOfTwo(c.in), c.out) << c.in;
}

// The limit setters return the value now in force, so a refused change shows as the old number.
// The steps build on each other: each refusal depends on the limits and the root size left by the
// lines before it.
TEST_F(Atlas, SizeSettersKeepTheirLimits) {
    auto a = atlas("sizes");
    EXPECT_EQ(a->set_maxWidth(100), 1024);  // below the minimum
    a->set_width(300);
    EXPECT_EQ(a->get_width(), 300);
    EXPECT_EQ(a->set_maxWidth(200), 1024);  // below the root
    EXPECT_EQ(a->set_maxWidth(512), 512);
    EXPECT_EQ(a->set_minWidth(600), 128);  // above the maximum
    // Raising the minimum above the current height of 128 also makes the root grow at once.
    EXPECT_EQ(a->set_minHeight(200), 200);
    EXPECT_EQ(a->get_height(), 200);
    // Unlike the limit setters, set_width hands back the requested number even if nothing changed.
    // The real size has to be read with get_width().
    EXPECT_EQ(a->set_width(2000), 2000);  // past the maximum: nothing grows
    EXPECT_EQ(a->get_width(), 300);
    // The old area sits at the top-left and the new strip is free.
    auto node = a->addNode(value(bitmap(100, 100)), std::string("x"));
    expectRect(node, {0, 0, 101, 101});
    EXPECT_TRUE(a->set_powerOfTwo(true));  // 300 x 200 rounds to 512 x 256, within the maximum
    EXPECT_EQ(a->get_width(), 512);
    EXPECT_EQ(a->get_height(), 256);
    EXPECT_EQ(a->getNode("x")->get_x(), 0);

    auto capped = atlas("capped", false, 1, false, size(150, 150), size(200, 200));
    // A refusal must leave the flag off as well; with the flag on and a width of 150 the atlas
    // would break its own rule.
    EXPECT_FALSE(capped->set_powerOfTwo(true));  // 256 would pass the maximum
    EXPECT_FALSE(capped->powerOfTwo);
    EXPECT_EQ(capped->get_width(), 150);
}

TEST_F(Atlas, BatchesPackWidestFirstOrLargestAreaWithRotation) {
    auto a = atlas("batch");
    // Without rotation the widest image goes first, and of the two that are 30 wide the taller one
    // leads.
    a->addNodes({value(bitmap(10, 5)), value(bitmap(30, 8)), value(bitmap(30, 20))}, {"small", "thin", "tall"});
    EXPECT_EQ(keysInOrder(a), (std::vector<std::string>{"tall", "thin", "small"}));
    EXPECT_EQ(a->_tempStorage, nullptr);

    auto r = atlas("batchRotated", false, 1, true);
    // With rotation the area decides: 30 x 20 is 600 and comes before 10 x 40, which is 400
    // although its longer side is greater.
    r->createQueue()->addToQueue(value(bitmap(10, 40)), "narrow")->addToQueue(value(bitmap(30, 20)), "broad");
    r->generateFromQueue();
    EXPECT_EQ(keysInOrder(r), (std::vector<std::string>{"broad", "narrow"}));
    EXPECT_EQ(r->_tempStorage, nullptr);

    auto same = atlas("same");
    // Images of equal size must keep the order in which they were queued, so that the same input
    // gives the same layout.
    same->addToQueue(value(bitmap(8, 8)), "one")->addToQueue(value(bitmap(8, 8)), "two")->addToQueue(value(bitmap(8, 8)), "three");
    same->generateFromQueue();
    EXPECT_EQ(keysInOrder(same), (std::vector<std::string>{"one", "two", "three"}));

    EXPECT_EQ(same->generateFromQueue(), same);  // no queue: nothing happens
    EXPECT_EQ(same->nodes->size(), 3u);
    // The lists must be of equal length. One bitmap without a key makes the whole call return
    // null, and nothing is packed.
    EXPECT_EQ(same->addNodes({value(bitmap(4, 4))}, {}), nullptr);
    EXPECT_EQ(same->nodes->size(), 3u);

    // An entry that cannot be packed is skipped; the others go in.
    auto mixed = atlas("mixed");
    mixed->addNodes({value(bitmap(4000, 4)), value(bitmap(4, 4))}, {"huge", "fine"});
    EXPECT_EQ(keysInOrder(mixed), (std::vector<std::string>{"fine"}));
}

TEST_F(Atlas, DescriptionWritesImageSizesWithoutTheBorder) {
    auto a = atlas("desc");
    a->addNode(value(bitmap(16, 16)), std::string("sq"));
    auto l = lines(a->getLibGdxData());
    // The header takes 5 lines, the first of them empty, and each node adds 7.
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 5),
              (std::vector<std::string>{"", "desc", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"}));
    EXPECT_EQ(
        std::vector<std::string>(l.begin() + 5, l.end()),
        (std::vector<std::string>{"sq", "  rotate: false", "  xy: 0, 0", "size: 16, 16", "orig: 16, 16", "  offset: 0, 0", "  index: -1"}));
    // With no nodes only the header is written.
    EXPECT_EQ(lines(atlas("empty")->getLibGdxData()).size(), 5u);

    // Sizes follow the node, not the atlas flag: upright nodes of a rotating atlas are not swapped.
    auto r = atlas("descRotated", false, 1, true);
    r->addNode(value(bitmap(100, 100)), std::string("big"));
    r->addNode(value(bitmap(80, 20)), std::string("turned"));
    r->addNode(value(bitmap(4, 5)), std::string("upright"));
    ASSERT_TRUE(r->getNode("turned")->rotated);
    ASSERT_FALSE(r->getNode("upright")->rotated);
    auto t = lines(r->getLibGdxData());
    ASSERT_EQ(t.size(), 5u + 21u);
    EXPECT_EQ(t[13], "  rotate: true");
    EXPECT_EQ(t[14], "  xy: 101, 0");
    EXPECT_EQ(t[15], "size: 20, 80");  // the region as stored
    EXPECT_EQ(t[16], "orig: 80, 20");  // the image as drawn
    EXPECT_EQ(t[20], "  rotate: false");
    EXPECT_EQ(t[22], "size: 4, 5");
    EXPECT_EQ(t[23], "orig: 4, 5");
}

TEST_F(Atlas, GrownAtlasKeepsItsFramesPointingAtTheirPixels) {
    auto a = atlas("uv", false, 0, false, size(16, 16), size(1024, 1024));
    a->addNode(value(bitmap(16, 16)), std::string("a"));
    auto frames = a->getAtlasFrames();
    auto first = frames->getByName("a");
    ASSERT_NE(first, nullptr);
    // The single image fills the whole 16 x 16 graphic, so its width as a fraction is 1.
    EXPECT_EQ(first->uv->width, 1.0);
    a->addNode(value(bitmap(16, 16)), std::string("b"));  // the atlas doubles in width
    EXPECT_EQ(a->get_graphic()->width, 32);
    EXPECT_EQ(first->uv->x, 0.0);
    EXPECT_EQ(first->uv->width, 0.5);  // right edge, as a fraction of the grown graphic
    // The collection fetched before the growth also knows the new image, so callers may keep it
    // and need not ask the atlas again.
    auto second = frames->getByName("b");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->uv->x, 0.5);
}

TEST_F(Atlas, NodesGiveImageAndTileFrames) {
    auto a = atlas("frames");
    auto image = pattern(16, 8);
    auto node = a->addNode(value(image), std::string("strip"));
    auto single = node->getImageFrame();
    ASSERT_NE(single, nullptr);
    ASSERT_NE(single->get_frame(), nullptr);
    expectRect(single->get_frame()->frame, {0, 0, 16, 8});
    // The frame points into the atlas's graphic and not into a copy, so images packed together are
    // drawn from one bitmap.
    EXPECT_EQ(single->get_parent(), a->get_graphic());

    auto tileSize = FlxPoint::get(8, 8);
    auto tiles = node->getTileFrames(tileSize);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->get_numFrames(), 2);
    auto second = tiles->getByIndex(1)->paint();
    // The tile's own origin corresponds to column 8 of the strip, where the second 8-pixel tile
    // begins.
    EXPECT_EQ(second->getPixel32(0, 0), image->getPixel32(8, 0));
    EXPECT_EQ(tileSize->x, 8);

    // A node without a frame of its own answers nothing.
    auto loose = rt::make<FlxNode>(FlxRect::get(0, 0, 4, 4), a, true, std::string("not packed"));
    EXPECT_EQ(loose->getImageFrame(), nullptr);
    EXPECT_EQ(loose->getTileFrames(FlxPoint::get(2, 2)), nullptr);
}

TEST_F(Atlas, TiledImagesGetBordersWithoutChangingTheCallersTileSize) {
    auto a = atlas("tiles");
    auto sheet = pattern(16, 8);
    auto tileSize = FlxPoint::get(8, 8);
    auto border = FlxPoint::get(1, 1);
    EXPECT_EQ(a->addNodeWithSpacesAndBorders(value(sheet), std::nullopt, tileSize, nullptr, border), nullptr);  // no key
    auto tiles = a->addNodeWithSpacesAndBorders(value(sheet), std::string("sheet"), tileSize, nullptr, border);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tileSize->x, 8);  // the caller's point is only read
    EXPECT_EQ(tileSize->y, 8);
    ASSERT_EQ(tiles->get_numFrames(), 2);
    // The node is not stored under "sheet" but under a key made from the tile size, spacing and
    // border, so one sheet can be packed with different borders side by side.
    auto node = a->getNode(FlxG::bitmap->getKeyWithSpacesAndBorders("sheet", tileSize, nullptr, border));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->get_width(), 20 + 1);  // two tiles of 10 with their borders, plus the atlas gap
    for (rt::Int i = 0; i < 2; ++i) {
        auto painted = tiles->getByIndex(i)->paint();
        ASSERT_EQ(painted->get_width(), 8) << i;
        // The border is cut away again when a tile is painted: tile i still begins at column 8 * i
        // of the untouched sheet.
        EXPECT_EQ(painted->getPixel32(0, 0), sheet->getPixel32(8 * i, 0)) << i;
        EXPECT_EQ(painted->getPixel32(7, 7), sheet->getPixel32(8 * i + 7, 7)) << i;
    }
    // Asked again with the same points: the same packed image, cut into the same tiles.
    auto again = a->addNodeWithSpacesAndBorders(value(sheet), std::string("sheet"), tileSize, nullptr, border);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(a->nodes->size(), 1u);
    ASSERT_EQ(again->get_numFrames(), 2);
    for (rt::Int i = 0; i < 2; ++i) EXPECT_TRUE(again->getByIndex(i)->frame->equals(tiles->getByIndex(i)->frame)) << i;
    EXPECT_EQ(tileSize->x, 8);
}

TEST_F(Atlas, ClearAndDestroyDropEverything) {
    auto a = atlas("life");
    a->addNode(value(bitmap(10, 10)), std::string("x"));
    a->get_graphic();
    a->createQueue();
    // clear() empties the atlas but leaves it usable: the graphic leaves the cache, the root
    // returns to the minimum size, and a new image can be packed afterwards.
    a->clear();
    EXPECT_EQ(FlxG::bitmap->get("life"), nullptr);
    EXPECT_EQ(a->nodes->size(), 0u);
    EXPECT_EQ(a->bitmapData, nullptr);
    EXPECT_EQ(a->_graphic, nullptr);
    EXPECT_NE(a->_tempStorage, nullptr);  // the queue stays
    EXPECT_EQ(a->get_width(), 128);
    EXPECT_EQ(a->root->left, nullptr);
    EXPECT_NE(a->addNode(value(bitmap(10, 10)), std::string("y")), nullptr);

    a->destroy();
    EXPECT_EQ(a->root, nullptr);
    EXPECT_EQ(a->nodes, nullptr);
    EXPECT_EQ(FlxG::bitmap->get("life"), nullptr);
    a->destroy();  // twice is harmless, and so is using what is left
    EXPECT_EQ(a->addNode(value(bitmap(10, 10)), std::string("z")), nullptr);
    // With no root left the size reads as 0, and the calls around this one answer null instead of
    // failing.
    EXPECT_EQ(a->get_width(), 0);
    EXPECT_EQ(a->getAtlasFrames(), nullptr);
    EXPECT_EQ(a->getLibGdxData(), "\nlife\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n");
}

TEST_F(Atlas, StateSwitchKeepsOnlyPersistentAtlasesInUse) {
    auto plain = atlas("plain");
    auto unused = atlas("unused");
    unused->set_persist(true);
    unused->addNode(value(bitmap(4, 4)), std::string("a"));
    // Asking for the graphic matters: it gives this atlas a graphic with no users, which is the
    // case that gets destroyed. Without it the atlas would be in the same position as
    // "neverDrawn".
    unused->get_graphic();
    auto used = atlas("used");
    used->set_persist(true);
    used->addNode(value(bitmap(4, 4)), std::string("a"));
    // The count is set by hand in place of a sprite that uses the atlas.
    used->get_graphic()->set_useCount(1);
    auto neverDrawn = atlas("neverDrawn");
    neverDrawn->set_persist(true);

    // Sending the signal directly runs the handlers of a state change without switching states.
    FlxG::signals->preStateCreate->dispatch(nullptr);
    EXPECT_EQ(plain->root, nullptr);
    EXPECT_EQ(unused->root, nullptr);
    EXPECT_NE(used->root, nullptr);
    EXPECT_TRUE(used->get_graphic()->persist);
    // An atlas with no graphic yet has no use count to judge, so being persistent is enough to
    // keep it.
    EXPECT_NE(neverDrawn->root, nullptr);
    // A destroyed atlas no longer listens.
    EXPECT_EQ(FlxG::signals->preStateCreate->handlers->size(), 2u);
}

TEST_F(Atlas, SpritesLettingGoOfTheAtlasKeepItsPixels) {
    auto a = atlas("shared");
    auto image = pattern(10, 10);
    auto node = a->addNode(value(image), std::string("a"));
    auto user = rt::make<zazovu::FlxSprite>();
    user->set_frames(node->getImageFrame());
    EXPECT_EQ(a->get_graphic()->get_useCount(), 1);
    user->destroy();
    // The count falls to 0 when the sprite goes, but the atlas still draws into this graphic. Its
    // bitmap must not be disposed, and its cache entry must stay.
    EXPECT_EQ(a->get_graphic()->get_useCount(), 0);
    EXPECT_FALSE(a->bitmapData->disposed());
    EXPECT_EQ(FlxG::bitmap->get("shared"), a->get_graphic());
    a->addNode(value(bitmap(20, 20)), std::string("b"));
    // Packing "b" after the sprite has gone draws into the atlas again, and the pixels of "a" must
    // come through unchanged.
    EXPECT_TRUE(samePixels(a->getAtlasFrames()->getByName("a")->paint(), image));
}

TEST_F(Atlas, EmptyAtlasStillAnswersFrames) {
    auto a = atlas("blank");
    auto frames = a->getAtlasFrames();
    // An atlas without images answers with a collection of no frames and not with null. Its
    // graphic already has the full 128 pixels of the root.
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->get_numFrames(), 0);
    EXPECT_EQ(a->get_graphic()->width, 128);
}

TEST_F(Atlas, ReachableByName) {
    auto info = rt::ClassInfo::byName("zazovu.graphics.atlas.FlxAtlas");
    ASSERT_NE(info, nullptr);
    // Only the name and the power-of-two flag are passed, so the border of 1 and the maximum of
    // 1024 checked below must come from the defaults on this path too.
    auto made = rt::cast<FlxAtlas>(info->create({rt::Dynamic(std::string("named")), rt::Dynamic(true)}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "named");
    EXPECT_TRUE(made->powerOfTwo);
    EXPECT_EQ(made->border, 1);
    EXPECT_EQ(made->getFieldByName("maxWidth").asInt(), 1024);
    EXPECT_NE(rt::ClassInfo::byName("zazovu.graphics.atlas.FlxNode"), nullptr);
}

}  // namespace
