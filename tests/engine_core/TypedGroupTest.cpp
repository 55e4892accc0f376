/*
 * Checks a typed group's slots against the order of events its members and signals leave behind.
 * Fixture members write their update, draw, revive and destroy calls to one shared log, and
 * watched groups add "+name" and "-name" to it, so a single comparison covers both what happened
 * and in which order. The group's list may hold null slots, and its length counts them; many cases
 * turn on whether a slot is emptied, filled or cut out. The last test plays random operations on a
 * group and on a plain vector and compares the two after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/FlxCamera.h"
#include "engine/group/FlxGroup.h"
#include "engine/util/FlxSort.h"

using namespace zazovu;
using rt::make;
using rt::Ref;
using zazovu::group::FlxGroup;
using zazovu::group::FlxTypedGroup;

namespace grouptest {

// A member that records what happens to it and can run a hook from its update and draw.
class Member : public FlxBasic {
    RT_CLASS(Member)
public:
    std::string name;
    rt::Int key = 0;
    // Not owned. It points at the fixture's log, which has to outlive the member's calls; while it
    // is null, note() records nothing, as for members made without the fixture.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onUpdate;
    FlxCameraList camerasSeenInDraw;

    // The note is written before the hook runs, so whatever the hook sets off, such as destroying
    // the group, appears after "update" in the log.
    void update(rt::Float) override {
        note("update");
        if (onUpdate) onUpdate();
    }
    void draw() override {
        note("draw");
        // Read during the draw itself, because the group lends its cameras only while it draws;
        // asking afterwards would give another answer.
        camerasSeenInDraw = get_cameras();
    }
    void destroy() override {
        // Noted before the base class tears the object down, so a signal sent earlier for the same
        // member comes first in the log.
        note("destroy");
        FlxBasic::destroy();
    }
    void revive() override {
        note("revive");
        FlxBasic::revive();
    }

private:
    void note(const std::string& what) {
        if (log) log->push_back(name + "." + what);
    }
};

// A member class below Member, to tell exact class matches from instance matches.
class SpecialMember : public Member {
    RT_CLASS(SpecialMember)
};

// A member carrying an inner group, as a sprite group does.
class Holder : public Member {
    RT_CLASS(Holder)
public:
    Ref<zazovu::group::FlxGroup> group;
};

}  // namespace grouptest

// The group field is registered by name because a walk finds a holder's inner group through that
// name. NestedWalksAcrossMemberTypes depends on it.
RT_REGISTER(grouptest::Holder, "grouptest.Holder", grouptest::Member) { c.field("group", &grouptest::Holder::group); }
RT_REGISTER(grouptest::Member, "grouptest.Member", zazovu::FlxBasic) {}
RT_REGISTER(grouptest::SpecialMember, "grouptest.SpecialMember", grouptest::Member) {}

using grouptest::Member;
using grouptest::SpecialMember;
using MemberGroup = FlxTypedGroup<Member>;

namespace {

// Owns the log that members and watch handlers write to through a raw pointer and a captured this.
// Tests declare it ahead of their groups, so it is destroyed after them.
struct GroupFixture {
    std::vector<std::string> log;
    Ref<Member> member(const std::string& name, rt::Int key = 0) {
        auto m = make<Member>();
        m->name = name;
        m->key = key;
        m->log = &log;
        return m;
    }
    // Records memberAdded/memberRemoved of a group as "+name" / "-name".
    template <class G>
    void watch(const Ref<G>& g) {
        // Reading the two signals creates them, so a watched group no longer has the null signal
        // fields of a fresh one. Members added before this call are not reported, which some tests
        // use to start with an empty log.
        g->get_memberAdded()->add([this](Ref<typename G::MemberRef::element_type> m) { log.push_back("+" + name(m)); });
        g->get_memberRemoved()->add([this](Ref<typename G::MemberRef::element_type> m) { log.push_back("-" + name(m)); });
    }
    // A null or an object that is not a Member gives "?", so the removal of an empty slot shows up
    // in a log as "-?".
    static std::string name(const Ref<FlxBasic>& b) {
        auto m = rt::cast<Member>(b);
        return m ? m->name : "?";
    }
};

// Lists slots rather than members: an empty slot appears as "null", so a comparison also pins down
// positions and the slot count.
std::vector<std::string> names(const MemberGroup& g) {
    std::vector<std::string> out;
    for (auto& m : *g.members) out.push_back(m ? m->name : "null");
    return out;
}

}  // namespace

TEST(FlxTypedGroup, Construction) {
    struct Case {
        rt::Int argument, maxSize;
    };
    // A negative limit is taken by its magnitude, so -3 becomes 3. The magnitude of INT32_MIN does
    // not fit a 32-bit integer, hence the expected INT32_MAX. Zero stays zero and means no limit.
    for (auto c : {Case{0, 0}, Case{5, 5}, Case{-3, 3}, Case{INT32_MIN, INT32_MAX}}) {
        auto g = make<MemberGroup>(c.argument);
        EXPECT_EQ(g->maxSize, c.maxSize) << c.argument;
        EXPECT_EQ(g->zazovuType, 2);
        EXPECT_EQ(g->length, 0);
        ASSERT_NE(g->members, nullptr);
        EXPECT_EQ(g->_memberAdded, nullptr);  // made on first read only
    }
}

TEST(FlxTypedGroup, AddReusesNullSlotsAndRespectsMaxSize) {
    GroupFixture f;
    auto g = make<MemberGroup>(2);
    f.watch(g);
    auto a = f.member("a"), b = f.member("b"), c = f.member("c");
    // The return value of add does not tell whether the object got in: a duplicate and an object
    // refused by a full group are both handed back. Only the length and the log show the
    // difference; null gives null.
    EXPECT_EQ(g->add(nullptr), nullptr);
    EXPECT_EQ(g->add(a), a);
    EXPECT_EQ(g->add(a), a);  // already a member: nothing happens
    g->add(b);
    EXPECT_EQ(g->add(c), c);  // full: refused silently
    EXPECT_EQ(g->length, 2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"+a", "+b"}));

    g->remove(a);
    EXPECT_EQ(names(*g), (std::vector<std::string>{"null", "b"}));
    EXPECT_EQ(g->getFirstNull(), 0);
    // The group is still at its limit of 2, but c needs no new slot: it takes slot 0, which a left
    // empty, and the length stays 2.
    g->add(c);
    EXPECT_EQ(names(*g), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(f.log, (std::vector<std::string>{"+a", "+b", "-a", "+c"}));
    EXPECT_EQ(g->getFirstNull(), -1);
}

TEST(FlxTypedGroup, InsertPositions) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    auto a = f.member("a"), b = f.member("b"), c = f.member("c"), d = f.member("d"), e = f.member("e");
    // The slots go [a], then [a, b] as 5 is past the end, then [a, c, b], then [d, a, c, b].
    g->insert(0, a);
    g->insert(5, b);   // past the end appends
    g->insert(1, c);   // shifts b up
    g->insert(-4, d);  // a negative position counts as the front
    EXPECT_EQ(names(*g), (std::vector<std::string>{"d", "a", "c", "b"}));
    // Leaves [d, a, null, b]. Since position 2 is now empty, the next insert writes there and b
    // keeps index 3 instead of moving to 4.
    g->remove(c);
    g->insert(2, e);  // fills the null slot in place
    EXPECT_EQ(names(*g), (std::vector<std::string>{"d", "a", "e", "b"}));
    EXPECT_EQ(g->length, 4);
    // A member already present is handed back and not moved, so a stays at index 1 although
    // position 0 was asked for.
    EXPECT_EQ(g->insert(0, a), a);
    EXPECT_EQ(g->insert(0, nullptr), nullptr);
    EXPECT_EQ(g->length, 4);

    // With a limit of 1 and slot 0 taken, the second insert has neither an empty slot to fill nor
    // room to grow, so b is refused.
    auto full = make<MemberGroup>(1);
    full->insert(0, a);
    full->insert(0, b);
    EXPECT_EQ(names(*full), (std::vector<std::string>{"a"}));
}

// The admission rules that add, insert and the sprite group's placement all follow.
TEST(FlxTypedGroup, PlacementSaysWhereAnObjectWouldGo) {
    GroupFixture f;
    auto a = f.member("a"), b = f.member("b"), c = f.member("c"), stranger = f.member("s");
    auto full = make<MemberGroup>(3);  // [a, null, c]: full, one empty slot
    full->add(a);
    full->add(b);
    full->add(c);
    full->remove(b);
    auto open = make<MemberGroup>();  // [a]: no limit
    open->add(a);
    // Without a position the case asks what add would do, with one what insert would do. An
    // expected index without fillsSlot means the list grows there and later slots move up.
    struct Case {
        const char* what;
        Ref<MemberGroup> group;
        Ref<Member> object;
        std::optional<rt::Int> position;
        std::optional<rt::Int> index;  // none: refused
        bool fillsSlot;
    };
    // The third case separates the two calls: add looks for an empty slot anywhere, while insert
    // considers only its own position, so position 0 is refused even though slot 1 is free.
    const Case cases[] = {
        {"add fills the empty slot of a full group", full, stranger, std::nullopt, 1, true},
        {"insert at the empty slot fills it", full, stranger, 1, 1, true},
        {"insert elsewhere in a full group is refused", full, stranger, 0, std::nullopt, false},
        {"a member is refused", full, a, std::nullopt, std::nullopt, false},
        {"null is refused", full, nullptr, 0, std::nullopt, false},
        {"add appends without an empty slot", open, stranger, std::nullopt, 1, false},
        {"insert past the end appends", open, stranger, 9, 1, false},
        {"a negative position is the front", open, stranger, -3, 0, false},
    };
    for (auto& c : cases) {
        auto place = c.group->placementFor(c.object, c.position);
        // Must come before the values are compared: once both sides agree on being present, a
        // returned place guarantees that the case has an index to dereference.
        ASSERT_EQ(place.has_value(), c.index.has_value()) << c.what;
        if (!place) continue;
        EXPECT_EQ(place->index, *c.index) << c.what;
        EXPECT_EQ(place->fillsSlot, c.fillsSlot) << c.what;
    }
}

TEST(FlxTypedGroup, RemoveAndReplace) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    auto a = f.member("a"), b = f.member("b"), c = f.member("c"), x = f.member("x");
    // Added before the group is watched, so the log expected at the end holds no "+a", "+b" or
    // "+c".
    for (auto& m : {a, b, c}) g->add(m);
    f.watch(g);
    // With splice the slot itself goes, so c moves from index 2 to 1 and the length drops. The
    // second removal of b finds nothing, returns null and reports nothing.
    EXPECT_EQ(g->remove(b, true), b);
    EXPECT_EQ(names(*g), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(g->length, 2);
    EXPECT_EQ(g->remove(b), nullptr);
    // x takes over slot 0 in place, reported as a removal followed by an addition. Replacing b,
    // which has already left, returns null and changes neither slots nor log.
    EXPECT_EQ(g->replace(a, x), x);
    EXPECT_EQ(g->replace(b, x), nullptr);
    EXPECT_EQ(names(*g), (std::vector<std::string>{"x", "c"}));
    EXPECT_EQ(f.log, (std::vector<std::string>{"-b", "-a", "+x"}));
}

// Null is searched for by identity like any object: it finds the first empty slot, which
// remove cuts out (with splice) or leaves, and replace fills; both report as for a member. A
// group with no empty slot answers null and reports nothing. A large group keeps its table of
// members right through it.
TEST(FlxTypedGroup, RemoveAndReplaceOfNullWorkOnTheFirstEmptySlot) {
    // Runs the same steps with 3 and with 83 slots, so that lookups through the large group's
    // table must give the same answers as in the small group.
    for (int extra : {0, 80}) {
        SCOPED_TRACE(extra ? "large group" : "small group");
        GroupFixture f;
        auto g = make<MemberGroup>();
        auto a = f.member("a"), b = f.member("b"), c = f.member("c"), x = f.member("x"), y = f.member("y");
        for (auto& m : {a, b, c}) g->add(m);
        // The fillers share the name "m" but are separate objects; membership goes by identity, so
        // none of them is refused as a duplicate.
        for (int i = 0; i < extra; ++i) g->add(f.member("m"));
        f.watch(g);
        g->remove(b);
        f.log.clear();

        // Null comes back whether or not an empty slot was found, so the length and the log have
        // to tell the two apart.
        EXPECT_EQ(g->remove(nullptr), nullptr);
        EXPECT_EQ(g->length, 3 + extra) << "without splice the empty slot stays";
        EXPECT_EQ(g->remove(nullptr, true), nullptr);
        EXPECT_EQ(g->length, 2 + extra);
        EXPECT_EQ((*g->members)[1], c);
        // One report is for the call that left the slot in place, the other for the call that cut
        // it out. Both name null, which the fixture prints as "?".
        EXPECT_EQ(f.log, (std::vector<std::string>{"-?", "-?"}));
        f.log.clear();
        // With no empty slot left, neither call may touch the list. In particular, replace must
        // not append x when it finds nothing to replace.
        EXPECT_EQ(g->remove(nullptr, true), nullptr);
        EXPECT_EQ(g->replace(nullptr, x), nullptr);
        EXPECT_EQ(g->length, 2 + extra) << "no empty slot is left";
        EXPECT_TRUE(f.log.empty());

        g->remove(a);
        // Here the return value is x, because removing a had just left slot 0 empty. The log shows
        // null leaving and x arriving.
        EXPECT_EQ(g->replace(nullptr, x), x);
        EXPECT_EQ((*g->members)[0], x);
        EXPECT_EQ(f.log, (std::vector<std::string>{"-a", "-?", "+x"}));
        // The group still knows what it holds and where it has room.
        EXPECT_EQ(g->getFirstNull(), -1);
        // x came in through replace, not add, so this is refused only if replace also recorded it
        // as a member.
        g->add(x);
        EXPECT_EQ(g->length, 2 + extra) << "x is a member";
        // c sits in slot 1 since the earlier splice. Emptying it must be noticed by the lookup for
        // free slots, or y would go to the end instead.
        g->remove(c);
        g->add(y);
        EXPECT_EQ((*g->members)[1], y);
    }
}

TEST(FlxTypedGroup, RecycleRingOnceFull) {
    GroupFixture f;
    auto g = make<MemberGroup>(3);
    int made = 0;
    // Counts its calls, so the test can tell new members from recycled ones: seven requests on a
    // group limited to 3 may create only three.
    auto factory = [&] { return f.member("m" + std::to_string(made++)); };
    std::vector<Ref<Member>> handed;
    for (int i = 0; i < 7; ++i) {
        auto m = g->recycle(nullptr, factory);
        // Each member is killed as soon as it is handed out, so a revive in the log can come only
        // from a later recycle.
        m->kill();
        handed.push_back(m);
    }
    EXPECT_EQ(made, 3);
    EXPECT_EQ(g->length, 3);
    // Calls 0 to 2 fill the slots and calls 3 to 6 go round them again, so call 6 returns slot 6 %
    // 3 = 0.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(handed[i], (*g->members)[i % 3]) << i;
    // The three new ones are not revived; the ring hands out 0, 1, 2, 0 revived.
    EXPECT_EQ(f.log, (std::vector<std::string>{"m0.revive", "m1.revive", "m2.revive", "m0.revive"}));

    // A ring slot emptied without splicing gives null instead of failing.
    g->remove((*g->members)[g->_marker]);
    // After four ring steps the marker stands at slot 1, the one just emptied. The ring answers
    // for that slot alone: slots 0 and 2 hold killed members, yet null is returned.
    EXPECT_EQ(g->recycle(nullptr, factory), nullptr);
}

TEST(FlxTypedGroup, RecycleUnlimited) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    auto fresh = g->recycle(&Member::staticClass());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(g->length, 1);
    // recycle built this member from its class, without the fixture, so the log and the name have
    // to be attached by hand before its events can be seen.
    fresh->log = &f.log;
    fresh->name = "fresh";
    fresh->kill();
    // The last two arguments are force and revive. The killed member is handed back both times,
    // but only the second call revives it, which is why the log holds a single entry.
    EXPECT_EQ(g->recycle(&Member::staticClass(), {}, false, false), fresh);
    EXPECT_FALSE(fresh->exists);  // not revived when asked not to
    EXPECT_EQ(g->recycle(&Member::staticClass()), fresh);
    EXPECT_TRUE(fresh->exists);
    EXPECT_EQ(f.log, (std::vector<std::string>{"fresh.revive"}));
    EXPECT_EQ(g->recycle(), nullptr);  // neither class nor factory
}

TEST(FlxTypedGroup, RecycleWithForceWantsTheExactClass) {
    auto g = make<MemberGroup>();
    auto special = make<SpecialMember>();
    g->add(special);
    special->kill();
    // Without force an instance of a subclass will do, so the killed SpecialMember counts as
    // available for Member. With force it does not, and a null class then matches nothing.
    EXPECT_EQ(g->getFirstAvailable(&Member::staticClass()), special);
    EXPECT_EQ(g->getFirstAvailable(&Member::staticClass(), true), nullptr);
    EXPECT_EQ(g->getFirstAvailable(nullptr, true), nullptr);
    // The killed special member is passed over and a new object of exactly Member is added, so the
    // group grows to 2.
    auto made = g->recycle(&Member::staticClass(), {}, true);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, special);
    EXPECT_EQ(&made->classInfo(), &Member::staticClass());
    EXPECT_EQ(g->length, 2);
}

TEST(FlxTypedGroup, LoweringMaxSizeDropsAndDestroysTheTail) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    for (int i = 0; i < 5; ++i) g->add(f.member("m" + std::to_string(i)));
    g->remove((*g->members)[3]);
    f.watch(g);
    // Puts the recycling marker on a slot that the lower limit cuts off, so set_maxSize has to
    // bring it back to 0.
    g->_marker = 4;
    EXPECT_EQ(g->set_maxSize(2), 2);
    // The slots were [m0, m1, m2, null, m4]. Slots 2 to 4 go from the front: each member is
    // reported as removed before it is destroyed, and the null slot is dropped without a report.
    EXPECT_EQ(f.log, (std::vector<std::string>{"-m2", "m2.destroy", "-m4", "m4.destroy"}));
    EXPECT_EQ(g->length, 2);
    EXPECT_EQ(g->members->size(), 2u);
    EXPECT_EQ(g->_marker, 0);
    // The limit again goes by magnitude. Raising it from 2 to 3 drops nothing and adds no slots,
    // so the length stays 2.
    EXPECT_EQ(g->set_maxSize(-3), 3);
    EXPECT_EQ(g->length, 2);
}

TEST(FlxTypedGroup, LookupsAndCounts) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    // -1 means there was no member to count, which differs from 0, where members exist but none
    // qualifies. A list holding only null slots also counts as having none.
    EXPECT_EQ(g->countLiving(), -1);
    EXPECT_EQ(g->countDead(), -1);
    auto a = f.member("a"), b = f.member("b"), c = f.member("c");
    g->add(a);
    g->remove(a);
    EXPECT_EQ(g->countLiving(), -1);  // only null slots
    g->add(a);
    g->add(b);
    g->add(c);
    // Clears alive but leaves exists set, while kill() on b clears both. That sets the lookups
    // apart: both count as dead, but only b is available for recycling, because a still exists.
    a->set_alive(false);  // dead but existing
    b->kill();
    EXPECT_EQ(g->countLiving(), 1);
    EXPECT_EQ(g->countDead(), 2);
    EXPECT_EQ(g->getFirstExisting(), a);
    EXPECT_EQ(g->getFirstAlive(), c);
    EXPECT_EQ(g->getFirstDead(), a);
    EXPECT_EQ(g->getFirstAvailable(), b);
    c->kill();
    a->set_alive(true);
    // Now a is alive but does not exist and c is killed, so nobody counts as living: both flags
    // are required. The answer is 0, not -1, since members are present.
    a->set_exists(false);
    EXPECT_EQ(g->countLiving(), 0);
    EXPECT_EQ(g->getFirstAlive(), nullptr);
}

TEST(FlxTypedGroup, ForEachVisitsNestedGroupsBeforeTheGroupItself) {
    GroupFixture f;
    auto outer = make<FlxGroup>();
    auto inner = make<FlxGroup>();
    auto a = f.member("a"), b = f.member("b"), c = f.member("c");
    outer->add(a);
    outer->add(inner);
    inner->add(b);
    inner->add(c);
    c->kill();
    // Both groups get the label "group"; the inner one is the only group the walks hand out, since
    // the outer group does not visit itself.
    auto label = [](const Ref<FlxBasic>& m) { return m->zazovuType == 2 ? std::string("group") : GroupFixture::name(m); };

    struct Case {
        const char* variant;
        bool recurse;
        std::vector<std::string> expected;
    };
    // The members of a nested group come before the group itself, and each variant applies its
    // test at both levels: the killed c is missing from the alive and exists walks.
    std::vector<Case> cases = {
        {"forEach", true, {"a", "b", "c", "group"}},
        {"forEach", false, {"a", "group"}},
        {"forEachAlive", true, {"a", "b", "group"}},
        {"forEachDead", true, {}},  // the inner group is alive itself, so its dead member is not reached
        {"forEachExists", true, {"a", "b", "group"}},
    };
    for (auto& c : cases) {
        std::vector<std::string> seen;
        auto fn = [&](Ref<FlxBasic> m) { seen.push_back(label(m)); };
        std::string v = c.variant;
        if (v == "forEach") outer->forEach(fn, c.recurse);
        if (v == "forEachAlive") outer->forEachAlive(fn, c.recurse);
        if (v == "forEachDead") outer->forEachDead(fn, c.recurse);
        if (v == "forEachExists") outer->forEachExists(fn, c.recurse);
        EXPECT_EQ(seen, c.expected) << c.variant << " recurse " << c.recurse;
    }

    std::vector<std::string> members;
    // The type walk looks at the class alone. The killed c is therefore included, and the inner
    // group, not being a Member, is left out although its members are visited.
    outer->forEachOfType<Member>(
        &Member::staticClass(), [&](Ref<Member> m) { members.push_back(m->name); }, true);
    EXPECT_EQ(members, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(FlxTypedGroup, SortIsStable) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    // Keys with many ties: members of equal key must keep their insertion order.
    std::vector<rt::Int> keys = {3, 1, 2, 1, 3, 2, 1, 0, 2, 3, 1, 0, 2};
    for (size_t i = 0; i < keys.size(); ++i) g->add(f.member(std::to_string(i), keys[i]));
    auto before = names(*g);
    // A comparison that calls everything equal must leave the order as it was, which an unstable
    // sort would not guarantee.
    g->sort([](rt::Int, Ref<Member>, Ref<Member>) { return 0; });
    EXPECT_EQ(names(*g), before);

    auto byKey = [](rt::Int order, Ref<Member> a, Ref<Member> b) { return util::FlxSort::byValues(order, a->key, b->key); };
    g->sort(byKey);
    // Names are insertion indices, so ties can be read directly: 7 and 11 have key 0, then 1, 3,
    // 6, 10 have key 1, and so on.
    EXPECT_EQ(names(*g), (std::vector<std::string>{"7", "11", "1", "3", "6", "10", "2", "5", "8", "12", "0", "4", "9"}));
    // Descending turns round the keys but not the ties: key 3 gives 0, 4, 9 in insertion order, so
    // the result is not the ascending list reversed.
    g->sort(byKey, util::FlxSort::DESCENDING);
    EXPECT_EQ(names(*g), (std::vector<std::string>{"0", "4", "9", "2", "5", "8", "12", "1", "3", "6", "10", "7", "11"}));

    // Null slots are handed to the comparison; one that is not consistent must not break the sort.
    g->remove((*g->members)[4]);
    // A fixed seed makes the contradictory answers of -1, 0 and 1 the same on each run. No order
    // can be expected from them, so only the slot count is checked.
    unsigned seed = 1;
    g->sort([&](rt::Int, Ref<Member>, Ref<Member>) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<rt::Int>((seed >> 16) % 3) - 1;
    });
    EXPECT_EQ(g->members->size(), keys.size());
    EXPECT_EQ(g->length, static_cast<rt::Int>(keys.size()));
}

TEST(FlxTypedGroup, ASortKeepsNoMemberAliveAfterItAndASortInsideAComparisonSortsToo) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    // Weak references watch the members without keeping them alive. After the loop the group holds
    // the strong ones, so any reference left behind by a sort would show at the end.
    std::vector<std::weak_ptr<Member>> weak;
    for (rt::Int key : {2, 0, 1}) {
        auto m = f.member(std::to_string(key), key);
        weak.push_back(m);
        g->add(m);
    }
    auto byKey = [](rt::Int order, Ref<Member> a, Ref<Member> b) { return util::FlxSort::byValues(order, a->key, b->key); };
    bool inner = false;
    g->sort([&](rt::Int order, Ref<Member> a, Ref<Member> b) {
        // Starts the inner sort once, from the first comparison of the outer one. Without the flag
        // each comparison would start another sort, and the inner sort must not disturb what the
        // outer one is working on.
        if (!inner) {
            inner = true;
            g->sort(byKey, util::FlxSort::DESCENDING);
            EXPECT_EQ(names(*g), (std::vector<std::string>{"2", "1", "0"})) << "the inner sort";
        }
        return byKey(order, a, b);
    });
    // The outer sort finishes last and its order stands, even though the inner sort had already
    // written 2, 1, 0 to the group.
    EXPECT_EQ(names(*g), (std::vector<std::string>{"0", "1", "2"}));
    g->sort(byKey, util::FlxSort::DESCENDING);
    EXPECT_EQ(names(*g), (std::vector<std::string>{"2", "1", "0"}));
    g->clear();
    for (auto& w : weak) EXPECT_TRUE(w.expired()) << "a removed member is gone once the group lets go";
}

TEST(FlxTypedGroup, UpdateAndDrawReachMembersAddedDuringTheWalk) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    auto a = f.member("a"), b = f.member("b"), idle = f.member("idle"), hidden = f.member("hidden"), gone = f.member("gone");
    a->onUpdate = [&] {
        // The first update appends b as the fifth slot, and the walk goes on to reach it in the
        // same pass, so the end cannot be fixed when the walk begins.
        if (g->length < 6) g->add(b);
    };
    idle->set_active(false);
    hidden->set_visible(false);
    gone->set_exists(false);
    for (auto& m : {a, idle, hidden, gone}) g->add(m);
    g->update(0.1);
    // The active flag keeps idle out of update only, and the visible flag keeps hidden out of draw
    // only. gone does not exist and is left out of both.
    EXPECT_EQ(f.log, (std::vector<std::string>{"a.update", "hidden.update", "b.update"}));
    f.log.clear();
    g->draw();
    EXPECT_EQ(f.log, (std::vector<std::string>{"a.draw", "idle.draw", "b.draw"}));
}

TEST(FlxTypedGroup, DrawLendsTheGroupCamerasAsDefaults) {
    GroupFixture f;
    auto defaults = rt::newList<Ref<FlxCamera>>({make<FlxCamera>()});
    auto own = rt::newList<Ref<FlxCamera>>({make<FlxCamera>()});
    // This is static state shared by all groups. The group replaces it while drawing and has to
    // put it back, and the test sets it to null at the end so later tests don't inherit these
    // cameras.
    FlxCamera::_defaultCameras = defaults;
    auto g = make<MemberGroup>();
    auto a = f.member("a");
    g->add(a);

    g->draw();
    EXPECT_EQ(a->camerasSeenInDraw, defaults);
    g->set_cameras(own);
    g->draw();
    EXPECT_EQ(a->camerasSeenInDraw, own);
    EXPECT_EQ(FlxCamera::_defaultCameras, defaults);

    // Restored even when a member's draw fails.
    struct Breaks : FlxBasic {
        // Throws from the middle of the group's draw, so the default cameras come back only if
        // restoring them does not depend on the walk reaching its end.
        void draw() override { rt::fail("draw broke"); }
    };
    auto failing = make<Breaks>();
    auto basics = make<FlxGroup>();
    basics->set_cameras(own);
    basics->add(failing);
    EXPECT_THROW(basics->draw(), rt::Failure);
    EXPECT_EQ(FlxCamera::_defaultCameras, defaults);
    FlxCamera::_defaultCameras = nullptr;
}

TEST(FlxTypedGroup, KillAndReviveReachTheMembers) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    auto a = f.member("a"), dead = f.member("dead");
    g->add(a);
    g->add(dead);
    dead->kill();
    g->kill();
    EXPECT_FALSE(a->exists || a->alive || g->exists || g->alive);
    f.log.clear();
    g->revive();
    // The group does not remember who was dead before it was killed: dead had been killed on its
    // own beforehand and is revived along with a.
    EXPECT_EQ(f.log, (std::vector<std::string>{"a.revive", "dead.revive"}));
    EXPECT_TRUE(g->exists && g->alive);
}

TEST(FlxTypedGroup, IteratorSkipsNullsAndDoesNotSeeAppendedMembers) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    auto a = f.member("a", 1), b = f.member("b", 2), c = f.member("c", 3);
    g->add(a);
    g->add(b);
    g->add(c);
    g->remove(b);
    auto it = g->iterator();
    g->add(f.member("later"));  // fills b's slot: seen, since that slot existed
    g->add(f.member("appended"));
    std::vector<std::string> seen;
    while (it->hasNext()) seen.push_back(it->next()->name);
    // The iterator was made over three slots, [a, null, c]. The slot at index 1 is filled before
    // the walk gets there and is seen; the new slot 3 lies beyond the recorded end.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "later", "c"}));
    EXPECT_EQ(it->next(), nullptr);

    // The filter sees keys 1, 0, 3 and 0, the zeros being the fixture's default for later and
    // appended, so just a and c pass.
    auto odd = g->iterator([](Ref<Member> m) { return m->key % 2 == 1; });
    seen.clear();
    while (auto m = odd->next()) seen.push_back(m->name);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));

    // A member array that shrank after the iterator was made ends the walk early.
    auto shrinking = g->iterator();
    // The iterator recorded four slots, but two splices leave [later, appended]. The walk has to
    // check the current size too, or it would read past the end.
    g->remove(c, true);
    g->remove(a, true);
    seen.clear();
    while (auto m = shrinking->next()) seen.push_back(m->name);
    EXPECT_EQ(seen, (std::vector<std::string>{"later", "appended"}));
}

TEST(FlxTypedGroup, ClearReportsButKeepsMembers) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    auto a = f.member("a"), b = f.member("b");
    // Keeps hold of the list object to show that clear empties it in place. Code that holds the
    // same list sees it become empty, not a stale copy.
    auto list = g->members;
    g->add(a);
    g->add(b);
    g->remove(a);
    f.watch(g);
    g->clear();
    // Slot 0 was already empty and gives no report. Unlike lowering the maximum size, clear does
    // not destroy what it removes: b still exists.
    EXPECT_EQ(f.log, (std::vector<std::string>{"-b"}));
    EXPECT_EQ(g->length, 0);
    EXPECT_EQ(g->members, list);
    EXPECT_TRUE(list->empty());
    EXPECT_TRUE(b->exists);
}

TEST(FlxTypedGroup, DestroyDestroysMembersAndLeavesAHarmlessShell) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    auto a = f.member("a"), b = f.member("b");
    g->add(a);
    g->add(b);
    // Being killed does not spare a member from the group's destroy, so the log must still show
    // "a.destroy".
    a->kill();
    // A reference of its own lets the test look at the signal after the group has dropped it, and
    // see that its handler list was released as well.
    auto added = g->get_memberAdded();
    added->add([](Ref<Member>) {});
    g->destroy();
    EXPECT_EQ(f.log, (std::vector<std::string>{"a.destroy", "b.destroy"}));
    EXPECT_EQ(g->members, nullptr);
    EXPECT_EQ(g->_memberAdded, nullptr);
    EXPECT_EQ(added->handlers, nullptr);
    EXPECT_FALSE(g->exists);
    // From here on members is null, so each call has to cope without a list. add now returns null,
    // whereas a group that is merely full hands the object back.
    EXPECT_EQ(g->remove(a), nullptr);
    EXPECT_EQ(g->set_maxSize(1), 1);
    g->update(0);
    g->draw();
    g->clear();
    EXPECT_EQ(g->add(f.member("late")), nullptr);
}

TEST(FlxTypedGroup, MemberDestroyingItsGroupDuringUpdate) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    auto a = f.member("a"), b = f.member("b");
    // The list disappears while update is still walking it. The walk has to notice that before
    // going on to b, which is destroyed but must not be updated.
    a->onUpdate = [&] { g->destroy(); };
    g->add(a);
    g->add(b);
    g->update(0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a.update", "a.destroy", "b.destroy"}));
}

TEST(FlxTypedGroup, ByName) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    for (int i = 0; i < 3; ++i) g->add(f.member("m" + std::to_string(i)));
    std::vector<std::string> fields;
    g->listFieldNames(fields);
    // The group's own fields come first and the inherited ones after them. The comparison is on
    // the exact sequence, so moving a registered field changes the result.
    EXPECT_EQ(fields, (std::vector<std::string>{"members", "maxSize", "length", "memberAdded", "memberRemoved", "_memberAdded",
                                                "_memberRemoved", "_marker", "ID", "active", "visible", "alive", "exists", "camera",
                                                "cameras", "zazovuType", "_cameras"}));
    g->setFieldByName("maxSize", 1, false);  // a plain store: nothing is dropped
    EXPECT_EQ(g->length, 3);
    g->setFieldByName("maxSize", 2, true);  // through set_maxSize
    EXPECT_EQ(g->length, 2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"m2.destroy"}));

    // The last argument chooses between the plain field and the property getter. The plain read
    // must not create the signal, while the getter creates it on demand, as a direct call does.
    EXPECT_TRUE(g->getFieldByName("memberAdded", false).isNull());
    EXPECT_EQ(g->_memberAdded, nullptr);
    EXPECT_TRUE(g->getFieldByName("memberAdded", true).isObject());
    EXPECT_NE(g->_memberAdded, nullptr);
    // Reading a method by name gives something callable, whose result comes back wrapped. Two
    // members are left, m0 and m1, both alive.
    EXPECT_EQ(g->getFieldByName("countLiving")(), rt::Dynamic(2));
    EXPECT_EQ(g->getFieldByName("length"), rt::Dynamic(2));

    const rt::ClassInfo* cls = rt::ClassInfo::byName("zazovu.group.FlxTypedGroup");
    ASSERT_NE(cls, nullptr);
    auto made = rt::cast<FlxGroup>(cls->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->zazovuType, 2);
    // Passes just the class; the other parameters of recycle take their defaults in a call by name
    // too. The group starts empty, so a member is created and added.
    auto recycled = made->getFieldByName("recycle")({rt::Dynamic(&Member::staticClass())});
    EXPECT_TRUE(Member::staticClass().isInstance(recycled));
    EXPECT_EQ(made->length, 1);
    // Every typed group carries the one class name, so an exact-class test treats them alike.
    EXPECT_EQ(g->classInfo().fullName(), made->classInfo().fullName());
}

TEST(FlxTypedGroup, ResolveGroupAndOverlaps) {
    GroupFixture f;
    auto g = make<FlxGroup>();
    auto a = f.member("a"), b = f.member("b");
    g->add(a);
    g->add(b);
    g->remove(a);
    EXPECT_EQ(FlxGroup::resolveGroup(g), g);
    EXPECT_EQ(FlxGroup::resolveGroup(a), nullptr);
    EXPECT_EQ(FlxGroup::resolveGroup(nullptr), nullptr);
    std::vector<std::string> asked;
    // Records whom it is asked about and answers true. Slot 0 is empty after the removal and must
    // be skipped, so b is the only one asked and its answer becomes the result.
    auto callback = [&](Ref<FlxBasic> m, rt::Float, rt::Float, bool, Ref<FlxCamera>) {
        asked.push_back(GroupFixture::name(m));
        return true;
    };
    EXPECT_TRUE(FlxGroup::overlaps(callback, g, 1, 2, false, nullptr));
    EXPECT_EQ(asked, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(FlxGroup::overlaps(callback, nullptr, 1, 2, false, nullptr));
}

TEST(FlxTypedGroup, GetRandomPicksWithinTheAskedSlots) {
    GroupFixture f;
    auto g = make<MemberGroup>();
    auto a = f.member("a"), b = f.member("b"), c = f.member("c");
    for (auto& m : {a, b, c}) g->add(m);
    g->remove(b);
    // The generator is global, so it is saved here and put back at the end; otherwise the null or
    // the seeded one would leak into other tests.
    auto saved = FlxG::random;
    FlxG::random = nullptr;
    EXPECT_EQ(g->getRandom(), nullptr);  // no generator yet
    FlxG::random = make<math::FlxRandom>(7);
    for (int i = 0; i < 20; ++i) {
        // Starting at slot 2 leaves c as the only choice. Empty slots are not filtered out of the
        // draw, which is why null is an accepted answer in the other two calls.
        EXPECT_EQ(g->getRandom(2), c);
        auto front = g->getRandom(-5, 1);  // a negative start counts as 0: slots 0 and 1
        EXPECT_TRUE(front == a || front == nullptr);
        auto any = g->getRandom();
        EXPECT_TRUE(any == a || any == nullptr || any == c);
    }
    FlxG::random = saved;
}

TEST(FlxTypedGroup, NestedWalksAcrossMemberTypes) {
    GroupFixture f;
    // A group of basic objects holding a group of members: the inner members are reached.
    auto outer = make<FlxGroup>();
    auto inner = make<MemberGroup>();
    outer->add(inner);
    inner->add(f.member("deep"));
    std::vector<std::string> seen;
    outer->forEach([&](Ref<FlxBasic> m) { seen.push_back(m->zazovuType == 2 ? "group" : GroupFixture::name(m)); }, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"deep", "group"}));

    // A sprite-group-like member (kind 4) hands out its inner group by name; that group may
    // hold objects that are not members, which are not handed to a function that cannot take them.
    auto typed = make<MemberGroup>();
    auto holder = make<grouptest::Holder>();
    holder->name = "holder";
    holder->zazovuType = 4;
    holder->group = make<FlxGroup>();
    // This plain object is no Member, so the typed walk below has to pass over it and still reach
    // held, instead of handing the function a failed cast.
    holder->group->add(make<FlxBasic>());
    holder->group->add(f.member("held"));
    typed->add(holder);
    EXPECT_EQ(MemberGroup::resolveGroup(holder), holder->group);
    seen.clear();
    typed->forEach([&](Ref<Member> m) { seen.push_back(m->name); }, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"held", "holder"}));
}

// A large group keeps a table of its members for add and insert. Random operations of every
// kind (the group's own, in-place writes told with membersWritten, a list replaced or resized
// behind the group's back, sorts) are played on the group and on a plain copy of its slots,
// and after each one both must hold the same slots: the copy admits by the plain rules (no
// duplicate, the first empty slot below the length, else appended, refused when full).
TEST(FlxTypedGroup, ALargeGroupAdmitsMembersAsAPlainWalkWould) {
    // Zero means no limit; 150 is below the pool of 260, so refusals by a full group can come up
    // as well.
    for (rt::Int maxSize : {0, 150}) {
        auto g = make<MemberGroup>(maxSize);
        std::vector<Ref<Member>> model, pool;
        for (int i = 0; i < 260; ++i) pool.push_back(make<Member>());
        std::uint32_t state = 7;
        auto next = [&](std::uint32_t n) {
            // Unsigned arithmetic wraps, and the fixed start repeats the same run each time. The
            // low 8 bits are shifted out because in a generator of this form they repeat in short
            // cycles.
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % n;
        };
        auto modelAdd = [&](const Ref<Member>& m, std::optional<rt::Int> position) {
            if (std::find(model.begin(), model.end(), m) != model.end()) return;
            // Compares with >= because the appends made behind the group's back ignore the limit
            // and can push the size beyond it.
            bool full = maxSize > 0 && static_cast<rt::Int>(model.size()) >= maxSize;
            if (position) {
                // Negative positions become 0 before the conversion; -1 turned straight into a
                // size_t would be a huge index and append instead of going to the front.
                size_t at = static_cast<size_t>(std::max<rt::Int>(*position, 0));
                if (at < model.size() && !model[at])
                    model[at] = m;
                else if (!full)
                    model.insert(model.begin() + static_cast<std::ptrdiff_t>(std::min(at, model.size())), m);
                return;
            }
            auto empty = std::find(model.begin(), model.end(), nullptr);
            if (empty != model.end())
                *empty = m;
            else if (!full)
                model.push_back(m);
        };
        for (int step = 0; step < 6000; ++step) {
            const auto& m = pool[next(static_cast<std::uint32_t>(pool.size()))];
            std::uint32_t what = next(100);
            if (what < 45) {
                g->add(m);
                modelAdd(m, std::nullopt);
            } else if (what < 55) {
                // Covers one position before the front up to one past the end: with 4 slots,
                // next(7) - 1 gives -1 to 5.
                auto position = static_cast<rt::Int>(next(static_cast<std::uint32_t>(model.size() + 3))) - 1;
                g->insert(position, m);
                modelAdd(m, position);
            } else if (what < 80) {
                bool splice = next(2) == 0;
                g->remove(m, splice);
                // Only the first occurrence goes. Later steps can put the same object in two
                // slots, so the first match matters here and in replace.
                auto at = std::find(model.begin(), model.end(), m);
                if (at != model.end()) {
                    if (splice)
                        model.erase(at);
                    else
                        *at = nullptr;
                }
            } else if (what < 85) {
                // The other member may already be in the group. replace does not refuse it, so a
                // duplicate can arise, and the plain copy writes it in the same way.
                const auto& other = pool[next(static_cast<std::uint32_t>(pool.size()))];
                g->replace(m, other);
                auto at = std::find(model.begin(), model.end(), m);
                if (at != model.end()) *at = other;
            } else if (what < 90 && !model.empty()) {
                // Written in place by code outside the group, which then says so.
                size_t at = next(static_cast<std::uint32_t>(model.size()));
                (*g->members)[at] = model[at] = next(3) == 0 ? nullptr : m;
                // Overwriting a slot leaves the list's size unchanged, so the group has no sign
                // that its table is out of date until it is told.
                g->membersWritten();
            } else if (what < 93) {
                // Appended behind the group's back: another size, seen without being told.
                g->members->push_back(m);
                // The length is stored apart from the list and does not follow a direct push_back,
                // so it has to be set by hand.
                g->length = static_cast<rt::Int>(g->members->size());
                model.push_back(m);
            } else if (what < 95) {
                // A new list, as a write by name makes.
                auto list = rt::newList<Ref<Member>>();
                list->assign(model.begin(), model.end());
                // The slots are equal but the list is another object. The length still fits, as
                // the copy has the same number of slots.
                g->members = list;
            } else if (what < 98) {
                // Orders by the references themselves, so only equal references tie, and both
                // sorts must arrive at the same slots.
                g->sort([](rt::Int, const Ref<Member>& a, const Ref<Member>& b) { return a < b ? -1 : a == b ? 0 : 1; });
                std::stable_sort(model.begin(), model.end(), [](const Ref<Member>& a, const Ref<Member>& b) { return a < b; });
            } else {
                // Null slots are dropped without drawing a number; others are kept three times out
                // of four. The survivors are collected before clear empties the group, then added
                // again one by one, which also removes duplicates.
                auto keep = [&](const Ref<Member>& a) { return a && next(4) != 0; };
                std::vector<Ref<Member>> kept;
                for (auto& a : model)
                    if (keep(a)) kept.push_back(a);
                g->clear();
                model.clear();
                for (auto& a : kept) {
                    g->add(a);
                    modelAdd(a, std::nullopt);
                }
            }
            // Compared after each step, so a failure names the operation that caused it and not a
            // later one that met the damage.
            ASSERT_TRUE(*g->members == model) << "maxSize " << maxSize << ", step " << step << ", operation " << what;
            ASSERT_EQ(g->length, static_cast<rt::Int>(model.size()));
        }
    }
}
