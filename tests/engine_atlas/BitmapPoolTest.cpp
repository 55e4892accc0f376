/*
 * Checks a static pool of bitmaps kept as a doubly linked list, newest at the head and oldest at
 * the tail. The tests put bitmaps in, ask for one by size, transparency and fill colour, and then
 * use identity, pixels and disposal to tell a reused bitmap from a new one. The pool outlives a
 * single test, so the fixture empties it and resets its capacity on both sides of each one.
 */
#include <gtest/gtest.h>

#include "engine/util/FlxBitmapDataPool.h"
#include "platform/display/BitmapData.h"
#include "runtime/Object.h"

using platform::display::BitmapData;
using zazovu::util::FlxBitmapDataPool;

namespace {

class BitmapPool : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        FlxBitmapDataPool::clear();
        // The capacity is set again because tests change it; CapacityDisposesTheOldest relies on 8
        // when it puts nine bitmaps.
        FlxBitmapDataPool::set_maxLength(8);
    }
    static rt::Ref<BitmapData> make(rt::Int w, rt::Int h, bool transparent = true, uint32_t color = 0xFF123456u) {
        return rt::make<BitmapData>(w, h, transparent, color);
    }
    // The pool's list walked both ways agrees with its length.
    static void expectConsistent() {
        rt::Int forward = 0, backward = 0;
        for (auto node = FlxBitmapDataPool::_head; node; node = node->next) ++forward;
        // The backward walk catches a prev link left wrong by a removal, which the forward walk
        // would not notice.
        for (auto node = FlxBitmapDataPool::_tail; node; node = node->prev) ++backward;
        EXPECT_EQ(forward, FlxBitmapDataPool::length);
        EXPECT_EQ(backward, FlxBitmapDataPool::length);
    }
};

TEST_F(BitmapPool, ReusesTheNewestFittingBitmapAndFillsOnlyTheAskedArea) {
    auto older = make(20, 20);
    auto newer = make(20, 20);
    FlxBitmapDataPool::put(older);
    FlxBitmapDataPool::put(newer);
    // Both 20 x 20 bitmaps fit a 10 x 10 request, and the search starts at the head, so the later
    // put wins. The caller gets the whole 20 x 20 bitmap, not a cropped one.
    auto got = FlxBitmapDataPool::get(10, 10, true, static_cast<rt::Int>(0xFFFF0000u));
    EXPECT_EQ(got, newer);
    EXPECT_EQ(got->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(got->getPixel32(9, 9), 0xFFFF0000u);
    EXPECT_EQ(got->getPixel32(10, 10), 0xFF123456u);  // outside the asked area: old pixels stay
    EXPECT_EQ(got->getPixel32(19, 0), 0xFF123456u);
    EXPECT_EQ(FlxBitmapDataPool::length, 1);
    expectConsistent();

    auto plain = FlxBitmapDataPool::get(5, 5);  // no fill colour: all old pixels kept
    EXPECT_EQ(plain, older);
    EXPECT_EQ(plain->getPixel32(0, 0), 0xFF123456u);
    EXPECT_EQ(FlxBitmapDataPool::length, 0);
    // Taking the last node must clear both ends; a stale tail would still point at a bitmap that
    // now belongs to the caller.
    EXPECT_EQ(FlxBitmapDataPool::_head, nullptr);
    EXPECT_EQ(FlxBitmapDataPool::_tail, nullptr);
}

TEST_F(BitmapPool, MatchesOnTransparencySizeAndExactSize) {
    auto big = make(20, 20);
    auto opaque = make(10, 10, false);
    FlxBitmapDataPool::put(big);
    FlxBitmapDataPool::put(opaque);

    // With the exact flag the size must be equal, and the 10 x 10 one fails on transparency.
    // Nothing matches, so a new bitmap filled with 0 comes back and the pool keeps both of its
    // own.
    auto exact = FlxBitmapDataPool::get(10, 10, true, 0, true);  // the 20 x 20 is skipped
    EXPECT_NE(exact, big);
    EXPECT_NE(exact, opaque);
    EXPECT_EQ(exact->get_width(), 10);
    EXPECT_EQ(exact->getPixel32(3, 3), 0u);

    auto tooLarge = FlxBitmapDataPool::get(30, 10);  // nothing wide enough: new, opaque white
    EXPECT_NE(tooLarge, big);
    EXPECT_EQ(tooLarge->getPixel32(0, 0), 0xFFFFFFFFu);

    // The two misses above took nothing out, so both bitmaps are still there to be matched by
    // transparency.
    EXPECT_EQ(FlxBitmapDataPool::get(10, 10, false), opaque);  // never a transparent one for an opaque request
    EXPECT_EQ(FlxBitmapDataPool::get(10, 10, true), big);
    expectConsistent();
}

TEST_F(BitmapPool, CapacityDisposesTheOldest) {
    // Keeps a reference to each bitmap by put order, so disposal can be checked after the pool has
    // dropped it.
    std::vector<rt::Ref<BitmapData>> put;
    for (int i = 0; i < 9; ++i) {
        put.push_back(make(4, 4));
        FlxBitmapDataPool::put(put.back());
    }
    // The ninth put exceeds the capacity of 8, and the bitmap at the tail, put[0], pays for it.
    EXPECT_EQ(FlxBitmapDataPool::length, 8);
    EXPECT_TRUE(put[0]->disposed());
    EXPECT_FALSE(put[1]->disposed());
    EXPECT_EQ(FlxBitmapDataPool::_head->bmd, put[8]);
    EXPECT_EQ(FlxBitmapDataPool::_tail->bmd, put[1]);
    expectConsistent();

    // Lowering the capacity trims at once from the tail: of put[1] to put[8], the six oldest are
    // disposed and the last two stay.
    EXPECT_EQ(FlxBitmapDataPool::set_maxLength(2), 2);
    EXPECT_EQ(FlxBitmapDataPool::length, 2);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(put[i]->disposed()) << i;
    EXPECT_FALSE(put[7]->disposed());
    EXPECT_FALSE(put[8]->disposed());
    EXPECT_EQ(FlxBitmapDataPool::_tail->bmd, put[7]);
    expectConsistent();
}

TEST_F(BitmapPool, ClearDisposesEverything) {
    auto a = make(4, 4), b = make(4, 4);
    FlxBitmapDataPool::put(a);
    FlxBitmapDataPool::put(b);
    FlxBitmapDataPool::clear();
    EXPECT_TRUE(a->disposed());
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(FlxBitmapDataPool::length, 0);
    EXPECT_EQ(FlxBitmapDataPool::_head, nullptr);
    // The emptied pool must still serve requests, with a new live bitmap rather than a disposed
    // one.
    auto fresh = FlxBitmapDataPool::get(4, 4);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_FALSE(fresh->disposed());
}

TEST_F(BitmapPool, ABitmapIsNeverPooledTwiceNorWhenUnusable) {
    auto a = make(4, 4);
    FlxBitmapDataPool::put(a);
    FlxBitmapDataPool::put(a);  // a second put would hand one bitmap to two callers
    FlxBitmapDataPool::put(nullptr);
    auto gone = make(4, 4);
    gone->dispose();
    // Null and disposed bitmaps are ignored without an error, so the length stays at the single
    // entry for a.
    FlxBitmapDataPool::put(gone);
    EXPECT_EQ(FlxBitmapDataPool::length, 1);
    EXPECT_EQ(FlxBitmapDataPool::get(4, 4), a);
    // The first get took the one entry; had the second put added another node, a would come back
    // here again.
    EXPECT_NE(FlxBitmapDataPool::get(4, 4), a);
}

TEST_F(BitmapPool, ReachableByName) {
    auto info = rt::ClassInfo::byName("zazovu.util.FlxBitmapDataPool");
    ASSERT_NE(info, nullptr);
    // Writing through the class info must reach the same static that C++ code reads; TearDown
    // resets it.
    info->setStaticByName("maxLength", 3);
    EXPECT_EQ(FlxBitmapDataPool::maxLength, 3);
    EXPECT_EQ(info->getStaticByName("length").asInt(), 0);
    EXPECT_NE(rt::ClassInfo::byName("zazovu.util._FlxBitmapDataPool.FlxBitmapDataPoolNode"), nullptr);
}

}  // namespace
