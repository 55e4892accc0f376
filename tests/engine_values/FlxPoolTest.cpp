/*
 * Covers the object pool, the slab allocator beneath pooled points and the helpers that destroy or
 * recycle members. The pool keeps an array and a separate count of available items: taking one
 * lowers the count but leaves the reference in its slot, and several tests turn on such stale
 * slots. Counters in a small item type show how often destroy and put ran, and local references
 * keep items alive so that identity checks cannot be fooled by a reused address.
 */
#include <gtest/gtest.h>

#include "engine/math/FlxPoint.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxPool.h"
#include "engine/util/SlabAllocator.h"

using namespace zazovu::util;

namespace {

// Tallies the calls made by the pool and the destroy helpers. With appendTo set, its first destroy
// also pushes a new item into that array, imitating cleanup code that changes the list being
// walked. appendTo is a plain pointer, so the array must outlive the destroy call.
struct Item : rt::Object, IFlxPooled {
    int destroyed = 0;
    int puts = 0;
    std::vector<rt::Ref<Item>>* appendTo = nullptr;  // a destroy that grows the array it is in
    void destroy() override {
        ++destroyed;
        if (appendTo) {
            auto extra = rt::make<Item>();
            appendTo->push_back(extra);
            // Cleared after one use, so a further destroy of this item adds nothing.
            appendTo = nullptr;
            lastAppended = extra;
        }
    }
    void put() override { ++puts; }
    // Keeps the appended item reachable after the array is emptied, so the test can read its
    // counter.
    rt::Ref<Item> lastAppended;
};

rt::Ref<FlxPool<Item>> newPool() { return rt::make<FlxPool<Item>>(); }

}  // namespace

TEST(FlxPool, FreshPoolMakesNewItemsWithoutRecordingThem) {
    auto pool = newPool();
    auto a = pool->get();
    ASSERT_TRUE(a);
    EXPECT_EQ(pool->get_length(), 0);
    // a is still held here, so a different pointer proves a different item.
    EXPECT_NE(pool->get(), a);
}

TEST(FlxPool, HandsItemsBackLastInFirstOut) {
    auto pool = newPool();
    auto a = rt::make<Item>(), b = rt::make<Item>();
    pool->put(a);
    pool->put(b);
    EXPECT_EQ(pool->get_length(), 2);
    // The latest put comes out first, so b precedes a. Once the count is 0 the pool makes new
    // items, although both old references still sit in its slots.
    EXPECT_EQ(pool->get(), b);
    EXPECT_EQ(pool->get_length(), 1);
    EXPECT_EQ(pool->get(), a);
    EXPECT_EQ(pool->get_length(), 0);
    auto c = pool->get();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool->get_length(), 0);
}

TEST(FlxPool, PutIgnoresAnItemAlreadyAvailable) {
    auto pool = newPool();
    auto a = rt::make<Item>();
    pool->put(a);
    pool->put(a);
    EXPECT_EQ(pool->get_length(), 1);
    // One destroy in total: the second put neither stores the item nor destroys it again.
    EXPECT_EQ(a->destroyed, 1);
}

TEST(FlxPool, PutAcceptsAnItemLeftInAStaleSlot) {
    auto pool = newPool();
    auto a = rt::make<Item>();
    pool->put(a);
    ASSERT_EQ(pool->get(), a);  // a stays in slot 0, beyond the count
    // A search of the whole array would find a in its old slot and refuse it, losing the item to
    // the pool. Just the slots below the count make an item available, and the second destroy
    // proves this put was accepted.
    pool->put(a);
    EXPECT_EQ(pool->get_length(), 1);
    EXPECT_EQ(a->destroyed, 2);
}

TEST(FlxPool, PutUnsafeStoresWithoutSearching) {
    auto pool = newPool();
    auto a = rt::make<Item>();
    pool->putUnsafe(a);
    EXPECT_EQ(pool->get_length(), 1);
    // Skipping the search does not skip the cleanup; the item is destroyed as with put.
    EXPECT_EQ(a->destroyed, 1);
    pool->putUnsafe(a);  // the caller's duty to avoid: the pool does not check
    // The same item now fills two slots, so two later gets could give one object to two holders.
    EXPECT_EQ(pool->get_length(), 2);
}

TEST(FlxPool, NullIsIgnored) {
    auto pool = newPool();
    pool->put(nullptr);
    pool->putUnsafe(nullptr);
    EXPECT_EQ(pool->get_length(), 0);
    // The length alone would miss a null stored beyond the count, so the array itself is checked.
    EXPECT_TRUE(pool->_pool.empty());
}

TEST(FlxPool, PreAllocateFillsWithoutDestroying) {
    struct Case {
        rt::Int count, length;
    };
    // A negative count creates nothing, the same as 0.
    for (auto c : {Case{3, 3}, Case{0, 0}, Case{-1, 0}}) {
        auto pool = newPool();
        pool->preAllocate(c.count);
        EXPECT_EQ(pool->get_length(), c.length) << c.count;
        // New items have no state to drop, so filling the pool does not go through the destroying
        // put.
        for (auto& item : pool->_pool) EXPECT_EQ(item->destroyed, 0);
    }
}

TEST(FlxPool, ClearReturnsTheOldArrayWithStaleSlots) {
    auto pool = newPool();
    auto a = rt::make<Item>(), b = rt::make<Item>();
    pool->put(a);
    pool->put(b);
    pool->get();  // b now sits beyond the count
    auto old = pool->clear();
    // Two entries come back although one item was available, so a caller walking this array also
    // meets items that are in use elsewhere.
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0], a);
    EXPECT_EQ(old[1], b);
    EXPECT_EQ(pool->get_length(), 0);
    auto fresh = pool->get();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST(SlabAllocator, BlocksNeverOverlapAcrossSlabsAndAFreedBlockIsReusedFirst) {
    struct Value {
        double a, b, c;
    };
    std::vector<rt::Ref<Value>> live;
    for (int i = 0; i < 300; ++i) live.push_back(std::allocate_shared<Value>(SlabAllocator<Value>{}, Value{double(i), -double(i), 0.5}));
    // Reading starts after all 300 writes, so a block overlapping an earlier one shows up as a
    // wrong value there.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(live[i]->a, i) << "block " << i << " was written over";
    Value* freed = live[123].get();
    live[123].reset();
    auto next = std::allocate_shared<Value>(SlabAllocator<Value>{}, Value{7, 8, 9});
    // allocate_shared places the object and its counts in one block, and resetting the last
    // reference frees it. The same address therefore means the same block was reused.
    EXPECT_EQ(next.get(), freed);
    // Writing into the reused block must not spill over its neighbours on either side.
    EXPECT_EQ(live[122]->b, -122);
    EXPECT_EQ(live[124]->b, -124);
}

TEST(SlabAllocator, PooledPointsFromSlabsKeepTheirIdentityAndOwnCount) {
    using zazovu::math::FlxPoint;
    FlxPoint::get_pool()->clearItems();  // a fresh point: no stale pool slot shares its count
    auto point = FlxPoint::get(3, 4);
    EXPECT_EQ(point->self<FlxPoint>(), point) << "a slab point hands out references to itself";
    EXPECT_EQ(point.use_count(), 1) << "each point keeps its own count";
    // A weak reference can identify the point later without adding to its count.
    rt::WeakRef<FlxPoint> watch = point;
    point->put();
    auto again = FlxPoint::get(5, 6);
    EXPECT_EQ(again, watch.lock()) << "a point put back is the next one handed out";
    EXPECT_EQ(again->x, 5);
    again->put();
}

TEST(FlxDestroyUtil, NullArgumentsDoNothing) {
    EXPECT_EQ(FlxDestroyUtil::destroy(rt::Ref<Item>()), nullptr);
    EXPECT_EQ(FlxDestroyUtil::put(rt::Ref<Item>()), nullptr);
    // The cast picks the overload taking a pointer to an array, the form used when the array
    // itself may be absent.
    EXPECT_EQ(FlxDestroyUtil::destroyArray(static_cast<std::vector<rt::Ref<Item>>*>(nullptr)), nullptr);
    EXPECT_EQ(FlxDestroyUtil::putArray(static_cast<std::vector<rt::Ref<Item>>*>(nullptr)), nullptr);
}

TEST(FlxDestroyUtil, ReleaseAndClearInOneAssignment) {
    auto a = rt::make<Item>();
    rt::Ref<Item> member = a;
    // The helpers return null, so one assignment both releases the object and clears the member.
    // The separate reference a keeps the item alive for reading its counters.
    member = FlxDestroyUtil::destroy(member);
    EXPECT_EQ(member, nullptr);
    EXPECT_EQ(a->destroyed, 1);
    member = a;
    member = FlxDestroyUtil::put(member);
    EXPECT_EQ(a->puts, 1);
}

// Destroying b grows the array from three entries to four during the walk. The helper has to read
// the size again at each step and hold no iterator or element reference across the call, since
// push_back may move the storage. The appended item is then destroyed once as well.
TEST(FlxDestroyUtil, DestroyArraySkipsNullsVisitsAppendedAndEmpties) {
    auto a = rt::make<Item>(), b = rt::make<Item>();
    std::vector<rt::Ref<Item>> array{a, nullptr, b};
    b->appendTo = &array;
    FlxDestroyUtil::destroyArray(array);
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(b->destroyed, 1);
    ASSERT_TRUE(b->lastAppended);
    EXPECT_EQ(b->lastAppended->destroyed, 1);
    EXPECT_TRUE(array.empty());
    array.push_back(a);  // still usable
    EXPECT_EQ(array.size(), 1u);
}

TEST(FlxDestroyUtil, PutArrayPutsEveryElement) {
    auto a = rt::make<Item>(), b = rt::make<Item>();
    std::vector<rt::Ref<Item>> array{a, nullptr, b};
    // Elements are recycled through put, not destroyed, and the null between them is skipped.
    FlxDestroyUtil::putArray(array);
    EXPECT_EQ(a->puts, 1);
    EXPECT_EQ(b->puts, 1);
    EXPECT_TRUE(array.empty());
}

namespace {
struct FakeBitmap {
    int width = 0, height = 0;
    bool disposed = false;
    void dispose() { disposed = true; }
};
struct FakeChild {};
struct FakeContainer {
    std::vector<rt::Ref<FakeChild>> children;
    bool contains(const rt::Ref<FakeChild>& c) const { return std::find(children.begin(), children.end(), c) != children.end(); }
    // c must be among the children: erasing the end iterator is undefined, so contains has to be
    // asked first.
    void removeChild(const rt::Ref<FakeChild>& c) { children.erase(std::find(children.begin(), children.end(), c)); }
};
}  // namespace

TEST(FlxDestroyUtil, DisposeIfNotEqualKeepsOnlyAnExactSize) {
    struct Case {
        double w, h;
        bool kept;
    };
    // Sizes are compared as doubles. Cutting 100.5 to 100 first would wrongly keep the bitmap.
    for (auto c : {Case{100, 50, true}, Case{100, 51, false}, Case{100.5, 50, false}}) {
        auto bmp = std::make_shared<FakeBitmap>(FakeBitmap{100, 50});
        // A kept bitmap is returned as it is; otherwise it is disposed and null returned, so the
        // result can be assigned straight back to the member.
        auto result = FlxDestroyUtil::disposeIfNotEqual(bmp, c.w, c.h);
        EXPECT_EQ(result == bmp, c.kept) << c.w << "x" << c.h;
        EXPECT_EQ(bmp->disposed, !c.kept) << c.w << "x" << c.h;
        if (!c.kept) {
            EXPECT_EQ(result, nullptr);
        }
    }
    EXPECT_EQ(FlxDestroyUtil::disposeIfNotEqual(rt::Ref<FakeBitmap>(), 1, 1), nullptr);
    EXPECT_EQ(FlxDestroyUtil::dispose(rt::Ref<FakeBitmap>()), nullptr);
}

TEST(FlxDestroyUtil, RemoveChildOnlyFromItsOwnParent) {
    auto parent = std::make_shared<FakeContainer>(), other = std::make_shared<FakeContainer>();
    auto child = std::make_shared<FakeChild>();
    other->children.push_back(child);
    // Naming the wrong parent is a quiet no-op and leaves the child where it really is.
    FlxDestroyUtil::removeChild(parent, child);
    EXPECT_EQ(other->children.size(), 1u);
    FlxDestroyUtil::removeChild(other, child);
    EXPECT_TRUE(other->children.empty());
    EXPECT_EQ(FlxDestroyUtil::removeChild(rt::Ref<FakeContainer>(), child), nullptr);
}
