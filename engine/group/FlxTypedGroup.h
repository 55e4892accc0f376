#pragma once
// The engine's ordered container of engine objects: reuses null slots before growing,
// recycles through a ring once a size limit is reached, looks up and counts members by life
// state, walks them (optionally into nested groups), sorts them stably, updates and draws
// them, and reports members added and removed.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/group/FlxTypedGroupBase.h"
#include "engine/group/FlxTypedGroupIterator.h"
#include "engine/group/GroupMembership.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/FlxArrayUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxSort.h"
#include "engine/util/FlxTypedSignal.h"
#include "runtime/ClassValueConvert.h"
#include "runtime/List.h"
#include "runtime/TemplateClass.h"

namespace zazovu::group {

template <class T = FlxBasic>
class FlxTypedGroup : public FlxTypedGroupBase {
    RT_TEMPLATE_CLASS(FlxTypedGroup, FlxBasic, "zazovu.group.FlxTypedGroup")
public:
    using MemberRef = rt::Ref<T>;
    using MemberList = rt::List<MemberRef>;
    using Signal = util::FlxTypedSignal<void(MemberRef)>;
    using Iterator = FlxTypedGroupIterator<T>;
    using MemberFunction = std::function<void(MemberRef)>;
    using Comparison = std::function<rt::Int(rt::Int, MemberRef, MemberRef)>;
    using Factory = std::function<MemberRef()>;

    // Slots may hold null (left by remove without splicing). Null once the group is destroyed.
    // Code that writes slots of the list in place, rather than through the group's operations,
    // calls membersWritten() afterwards (a new list, or a list of another size, is seen anyway).
    MemberList members;
    // 0: no limit. Written through set_maxSize.
    rt::Int maxSize = 0;
    // Always the size of members; the member loops run below it.
    rt::Int length = 0;
    rt::Ref<Signal> _memberAdded;
    rt::Ref<Signal> _memberRemoved;
    // The slot the recycling ring hands out next once the group is full.
    rt::Int _marker = 0;

    void construct(rt::Int maxSize = 0) {
        _marker = 0;
        length = 0;
        FlxBasic::construct();
        members = rt::newList<MemberRef>();
        set_maxSize(absolute(maxSize));
        zazovuType = GROUP_TYPE;
    }

    rt::Ref<Signal> get_memberAdded() {
        if (!_memberAdded) _memberAdded = rt::make<Signal>();
        return _memberAdded;
    }
    rt::Ref<Signal> get_memberRemoved() {
        if (!_memberRemoved) _memberRemoved = rt::make<Signal>();
        return _memberRemoved;
    }

    rt::Int set_maxSize(rt::Int value) {
        maxSize = absolute(value);
        if (_marker >= maxSize) _marker = 0;
        if (maxSize == 0 || !members || maxSize >= length) return maxSize;
        rt::Int oldLength = length;
        for (rt::Int i = maxSize; i < oldLength; ++i) {
            auto member = slot(i);
            if (!member) continue;
            notifyRemoved(member);
            member->destroy();
        }
        if (members) {
            util::FlxArrayUtil::setLength(members, maxSize);
            length = static_cast<rt::Int>(members->size());
        }
        membership_.forget();
        return maxSize;
    }

    MemberRef add(MemberRef object) {
        if (!object || !members) return nullptr;
        auto place = placementFor(object, std::nullopt);
        if (!place) return object;
        if (place->fillsSlot) {
            (*members)[static_cast<size_t>(place->index)] = object;
        } else {
            members->push_back(object);
            length = rt::num::add(length, 1);
        }
        placed(object, *place);
        notifyAdded(object);
        return object;
    }

    MemberRef insert(rt::Int position, MemberRef object) {
        if (!object || !members) return nullptr;
        auto place = placementFor(object, position);
        if (!place) return object;
        if (place->fillsSlot) {
            (*members)[static_cast<size_t>(place->index)] = object;
        } else {
            members->insert(members->begin() + static_cast<std::ptrdiff_t>(place->index), object);
            length = rt::num::add(length, 1);
        }
        placed(object, *place);
        notifyAdded(object);
        return object;
    }

    // Where add (no position) or insert (a position) puts the object: the empty slot it fills,
    // or the index it is inserted at (appended, for add); none when the group will not take it
    // in: null, already a member, or no empty slot and no room to grow. The one statement of
    // the admission rules, which the sprite group asks before it adjusts a sprite.
    struct Placement {
        rt::Int index;
        bool fillsSlot;
    };
    std::optional<Placement> placementFor(const MemberRef& object, std::optional<rt::Int> position) {
        if (!object || !members) return std::nullopt;
        // Both questions of an add: whether the object is a member already, and which slot is
        // the first empty one. A large group answers them from its membership table (so that
        // filling a group is linear, not quadratic), a small one in one walk.
        rt::Int firstNull = -1;
        if (GroupMembership* index = membership()) {
            if (index->contains(object.get())) return std::nullopt;
            if (!position) firstNull = static_cast<rt::Int>(index->firstEmpty(members, static_cast<size_t>(std::max<rt::Int>(length, 0))));
        } else {
            for (size_t i = 0; i < members->size(); ++i) {
                const MemberRef& held = (*members)[i];
                if (held == object) return std::nullopt;
                if (!held && firstNull < 0 && static_cast<rt::Int>(i) < length && !position) firstNull = static_cast<rt::Int>(i);
            }
        }
        bool full = maxSize > 0 && length >= maxSize;
        if (position) {
            // A negative position counts as the front.
            rt::Int at = *position < 0 ? 0 : *position;
            if (at < length && !(*members)[static_cast<size_t>(at)]) return Placement{at, true};
            if (full) return std::nullopt;
            return Placement{static_cast<rt::Int>(std::min(static_cast<size_t>(at), members->size())), false};
        }
        if (firstNull != -1) return Placement{firstNull, true};
        if (full) return std::nullopt;
        return Placement{static_cast<rt::Int>(members->size()), false};
    }

    MemberRef remove(MemberRef object, bool splice = false) {
        if (!members) return nullptr;
        rt::Int index = indexOf(object);
        if (index < 0) return nullptr;
        GroupMembership* table = membership();
        if (splice) {
            members->erase(members->begin() + index);
            length = rt::num::sub(length, 1);
        } else {
            (*members)[static_cast<size_t>(index)] = nullptr;
        }
        if (table) {
            table->removed(object.get());
            if (!splice) table->added(nullptr);
            // The slot emptied, or the later ones moved down onto it.
            table->mayHaveEmptyFrom(static_cast<size_t>(index));
            table->note(members);
        }
        notifyRemoved(object);
        return object;
    }

    MemberRef replace(MemberRef oldObject, MemberRef newObject) {
        if (!members) return nullptr;
        rt::Int index = indexOf(oldObject);
        if (index < 0) return nullptr;
        GroupMembership* table = membership();
        (*members)[static_cast<size_t>(index)] = newObject;
        if (table) {
            table->removed(oldObject.get());
            table->added(newObject.get());
            table->mayHaveEmptyFrom(static_cast<size_t>(index));
            table->note(members);
        }
        notifyRemoved(oldObject);
        notifyAdded(newObject);
        return newObject;
    }

    // Tells the group that slots of `members` were written in place by code outside it.
    void membersWritten() { membership_.forget(); }

    // A member to reuse: a dead one (unlimited group), the next slot of the ring (full
    // group), or a new one made by factory or from the class.
    MemberRef recycle(const rt::ClassInfo* objectClass = nullptr, Factory objectFactory = {}, bool force = false, bool revive = true) {
        if (maxSize == 0) {
            if (auto member = getFirstAvailable(objectClass, force)) {
                if (revive) member->revive();
                return member;
            }
            return recycleCreateObject(objectClass, objectFactory);
        }
        if (length >= maxSize) {
            auto member = slot(_marker);
            _marker = rt::num::add(_marker, 1);
            if (_marker >= maxSize) _marker = 0;
            // A ring slot emptied by remove without splicing hands out null.
            if (member && revive) member->revive();
            return member;
        }
        return recycleCreateObject(objectClass, objectFactory);
    }

    MemberRef recycleCreateObject(const rt::ClassInfo* objectClass = nullptr, Factory objectFactory = {}) {
        MemberRef object;
        if (objectFactory)
            object = objectFactory();
        else if (objectClass)
            object = rt::cast<T>(objectClass->create());
        else
            return nullptr;
        if (!object) return nullptr;
        if (!members) return object;
        return add(object);
    }

    MemberRef getFirstAvailable(const rt::ClassInfo* objectClass = nullptr, bool force = false) {
        if (force && !objectClass) return nullptr;
        for (rt::Int i = 0; i < length; ++i) {
            auto member = slot(i);
            if (!member || member->exists) continue;
            if (objectClass && !objectClass->isInstance(member.get())) continue;
            if (force && member->classInfo().fullName() != objectClass->fullName()) continue;
            return member;
        }
        return nullptr;
    }

    rt::Int getFirstNull() {
        for (rt::Int i = 0; i < length; ++i)
            if (members && static_cast<size_t>(i) < members->size() && !(*members)[static_cast<size_t>(i)]) return i;
        return -1;
    }

    MemberRef getFirstExisting() {
        return firstWhere([](FlxBasic& m) { return m.exists; });
    }
    MemberRef getFirstAlive() {
        return firstWhere([](FlxBasic& m) { return m.exists && m.alive; });
    }
    MemberRef getFirstDead() {
        return firstWhere([](FlxBasic& m) { return !m.alive; });
    }

    // -1 when no slot holds a member.
    rt::Int countLiving() {
        return countWhere([](FlxBasic& m) { return m.exists && m.alive; });
    }
    rt::Int countDead() {
        return countWhere([](FlxBasic& m) { return !m.alive; });
    }

    // A slot picked by the game's generator between startIndex and that index plus length
    // (the whole group for length <= 0); may be a null slot. Null before the generator exists.
    MemberRef getRandom(rt::Int startIndex = 0, rt::Int length = 0) {
        if (startIndex < 0) startIndex = 0;
        if (length <= 0) length = this->length;
        if (!FlxG::random || !members) return nullptr;
        return FlxG::random->getObject(*members, std::nullopt, startIndex, length);
    }

    void forEach(MemberFunction function, bool recurse = false) {
        walk(
            *this, [](FlxBasic&) { return true; }, function, recurse);
    }
    void forEachAlive(MemberFunction function, bool recurse = false) {
        walk(
            *this, [](FlxBasic& m) { return m.exists && m.alive; }, function, recurse);
    }
    void forEachDead(MemberFunction function, bool recurse = false) {
        walk(
            *this, [](FlxBasic& m) { return !m.alive; }, function, recurse);
    }
    void forEachExists(MemberFunction function, bool recurse = false) {
        walk(
            *this, [](FlxBasic& m) { return m.exists; }, function, recurse);
    }

    // Calls function for the members that are instances of objectClass (and of K), nested
    // groups included when recurse is set.
    template <class K = T>
    void forEachOfType(const rt::ClassInfo* objectClass, std::function<void(rt::Ref<K>)> function, bool recurse = false) {
        walkOfType<K>(*this, objectClass, function, recurse);
    }

    // Room for `count` members, and in the table that answers what a large group holds: a screen
    // whose group grows to a known size as it plays makes it at set-up.
    void reserveMembers(size_t count) {
        if (members) members->reserve(count);
        membership_.reserve(count);
    }

    // Room for sorting `count` members without growing: a screen whose group grows to a known
    // size and is sorted as it plays (the notes on a beat) makes it at set-up.
    void reserveSort(size_t count) {
        sortItems_.reserve(count);
        sortBuffer_.reserve(count);
    }

    // Stable: members the comparison does not order keep their relative order.
    void sort(Comparison function, rt::Int order = util::FlxSort::ASCENDING) {
        if (!members || !function) return;
        // Sorted in a copy, as a comparison may change the members; the copy and the merge
        // buffer are kept for the next sort (a play screen sorts its notes on every beat), and
        // a sort started by a comparison makes its own.
        std::vector<MemberRef> ownItems, ownBuffer;
        const bool nested = sorting_;
        auto& items = nested ? ownItems : sortItems_;
        auto& buffer = nested ? ownBuffer : sortBuffer_;
        sorting_ = true;
        items.assign(members->begin(), members->end());
        stableSort(items, buffer, [&](const MemberRef& a, const MemberRef& b) { return function(order, a, b) < 0; });
        if (!nested) sorting_ = false;
        if (members) {
            members->assign(items.begin(), items.end());
            length = static_cast<rt::Int>(members->size());
        }
        // The same members in other slots (unless a comparison changed the group meanwhile).
        membership_.forget();
        items.clear();
        buffer.clear();
    }

    void clear() {
        length = 0;
        if (!members) return;
        if (_memberRemoved) {
            for (size_t i = 0; members && i < members->size(); ++i) {
                auto member = (*members)[i];
                if (member) _memberRemoved->dispatch1(member);
            }
        }
        util::FlxArrayUtil::clearArray(members);
        membership_.forget();
    }

    rt::Ref<Iterator> iterator(typename Iterator::Filter filter = {}) { return rt::make<Iterator>(members, filter); }

    void update(rt::Float elapsed) override {
        const bool ahead = fetchesAhead();
        for (rt::Int i = 0; i < length; ++i) {
            if (ahead) prefetchAheadForUpdate(i);
            auto member = slot(i);
            if (member && member->exists && member->active) member->update(elapsed);
        }
    }

    void draw() override {
        // Members without cameras of their own draw to the group's cameras.
        struct Restore {
            FlxCameraList saved;
            ~Restore() { FlxCamera::_defaultCameras = saved; }
        } restore{FlxCamera::_defaultCameras};
        if (auto cameras = get_cameras()) FlxCamera::_defaultCameras = cameras;
        const bool ahead = fetchesAhead();
        for (rt::Int i = 0; i < length; ++i) {
            if (ahead) prefetchAhead(i);
            // A plain sprite draws without a copy of its reference: that draw runs no code that
            // could take it out of the group. Any other member is held while it draws.
            T* seen = borrowedSlot(i);
            if (!seen || !seen->exists || !seen->visible || seen->drawIfPlain()) continue;
            auto member = slot(i);
            member->draw();
        }
    }

    void kill() override {
        for (rt::Int i = 0; i < length; ++i) {
            auto member = slot(i);
            if (member && member->exists) member->kill();
        }
        FlxBasic::kill();
    }

    void revive() override {
        for (rt::Int i = 0; i < length; ++i) {
            auto member = slot(i);
            if (member && !member->exists) member->revive();
        }
        FlxBasic::revive();
    }

    void destroy() override {
        FlxBasic::destroy();
        _memberAdded = util::FlxDestroyUtil::destroy(_memberAdded);
        _memberRemoved = util::FlxDestroyUtil::destroy(_memberRemoved);
        if (!members) return;
        for (rt::Int i = 0; i < length; ++i) {
            auto member = slot(i);
            if (member) member->destroy();
        }
        members = nullptr;
        membership_ = GroupMembership{};
    }

    rt::Int memberCount() override { return members ? length : 0; }
    rt::Ref<FlxBasic> memberAt(rt::Int index) override { return slot(index); }
    FlxBasic* borrowMemberAt(rt::Int index) override {
        if (!members || index < 0 || static_cast<size_t>(index) >= members->size()) return nullptr;
        return (*members)[static_cast<size_t>(index)].get();
    }
    void removeMember(const rt::Ref<FlxBasic>& object) override {
        if (auto member = std::dynamic_pointer_cast<T>(object)) remove(member);
    }

    static bool overlaps(OverlapCallback callback, rt::Ref<FlxTypedGroupBase> group, rt::Float x, rt::Float y, bool inScreenSpace,
                         rt::Ref<FlxCamera> camera) {
        return FlxTypedGroupBase::overlaps(std::move(callback), std::move(group), x, y, inScreenSpace, std::move(camera));
    }
    static rt::Ref<FlxTypedGroupBase> resolveGroup(rt::Ref<FlxBasic> objectOrGroup) {
        return FlxTypedGroupBase::resolveGroup(std::move(objectOrGroup));
    }

    static void describe(rt::ClassBuilder<FlxTypedGroup>& c);

private:
    std::vector<MemberRef> sortItems_, sortBuffer_;
    bool sorting_ = false;
    GroupMembership membership_;

    // The membership table, up to date, once the group is large enough to keep one; else null.
    GroupMembership* membership() {
        if (!members || members->size() < GroupMembership::smallestIndexed) return nullptr;
        membership_.follow(members);
        return &membership_;
    }
    // Keeps the table in step after add or insert placed the object.
    void placed(const MemberRef& object, const Placement& place) {
        if (!members || members->size() < GroupMembership::smallestIndexed) return;
        // The list may have just grown to the size that keeps a table: then it is read whole.
        if (members->size() == GroupMembership::smallestIndexed && !place.fillsSlot) {
            membership_.forget();
            return;
        }
        membership_.added(object.get());
        if (place.fillsSlot)
            membership_.removed(nullptr);
        else
            membership_.mayHaveEmptyFrom(static_cast<size_t>(place.index));
        membership_.note(members);
    }

    static rt::Int absolute(rt::Int value) {
        if (value == INT32_MIN) return INT32_MAX;  // |INT32_MIN| does not fit; the largest limit stands for it
        return value < 0 ? -value : value;
    }

    // The slot's content; null past the end or once the members are gone, so that a walk
    // survives members being removed or the group destroyed under it.
    // Members far apart in memory each cost the draw loop a wait on memory, one after the
    // other: ahead of member i's draw, the object lines of the member `objectDistance` further
    // on are fetched, and the member `partDistance` further on (whose lines came earlier) asks
    // for the parts its draw reads. Reads nothing but the member list; changes nothing.
    void prefetchAhead(rt::Int i) const {
        constexpr size_t objectDistance = 8, partDistance = 4;
        if (!members || i < 0) return;
        const size_t size = members->size(), at = static_cast<size_t>(i);
        if (at + objectDistance < size) {
            if (const T* ahead = (*members)[at + objectDistance].get()) {
                // From the line before the object (a shared object's count sits just before it,
                // which a member held while it draws changes) to the screen point, then the
                // sprite's own draw members (frame, parts, turn): none of the lines in between
                // or after, which no draw reads and which would only take memory's time.
                const auto first = reinterpret_cast<std::uintptr_t>(ahead);
                constexpr FlxBasic::DrawBytes bytes = FlxBasic::plainDrawBytes;
                prefetchBytes(first - 1, bytes.firstEnd + 1);
                prefetchBytes(first + bytes.ownBegin, bytes.ownEnd - bytes.ownBegin);
            }
        }
        if (at + partDistance < size)
            if (const T* ahead = (*members)[at + partDistance].get()) ahead->prefetchDraw();
    }

    // Whether the members are too many to stay in the caches from one frame to the next, so
    // that asking for them ahead saves more than the asking costs (below that, a member's
    // lines are mostly still there, and asking is only extra work).
    bool fetchesAhead() const { return length >= 4096; }

    // The same for the update: the object lines of the member `objectDistance` ahead (its
    // count, which the loop's copy of its reference changes, and its fields up to the sprite's
    // turn), the parts of the one `partDistance` ahead, what those lead to two ahead.
    void prefetchAheadForUpdate(rt::Int i) const {
        constexpr size_t objectDistance = 8, partDistance = 4, deepDistance = 2;
        if (!members || i < 0) return;
        const size_t size = members->size(), at = static_cast<size_t>(i);
        if (at + objectDistance < size)
            if (const T* ahead = (*members)[at + objectDistance].get())
                prefetchBytes(reinterpret_cast<std::uintptr_t>(ahead) - 16, FlxBasic::plainDrawBytes.ownEnd + 16);
        if (at + partDistance < size)
            if (const T* ahead = (*members)[at + partDistance].get()) ahead->prefetchUpdate(true);
        if (at + deepDistance < size)
            if (const T* ahead = (*members)[at + deepDistance].get()) ahead->prefetchUpdate(false);
    }

    // Asks memory for every line holding one of the `count` bytes from `first`: a line's
    // worth apart, then the last byte (a count known when compiled unrolls to plain prefetches).
    static void prefetchBytes(std::uintptr_t first, size_t count) {
        for (size_t byte = 0; byte < count; byte += 64) __builtin_prefetch(reinterpret_cast<const void*>(first + byte));
        __builtin_prefetch(reinterpret_cast<const void*>(first + count - 1));
    }

    T* borrowedSlot(rt::Int index) const {
        if (!members || index < 0 || static_cast<size_t>(index) >= members->size()) return nullptr;
        return (*members)[static_cast<size_t>(index)].get();
    }

    MemberRef slot(rt::Int index) {
        if (!members || index < 0 || static_cast<size_t>(index) >= members->size()) return nullptr;
        return (*members)[static_cast<size_t>(index)];
    }

    // By identity, so null finds the first empty slot: remove(null, true) cuts one out, and
    // replace(null, x) fills it.
    rt::Int indexOf(const MemberRef& object) {
        if (!members) return -1;
        for (size_t i = 0; i < members->size(); ++i)
            if ((*members)[i] == object) return static_cast<rt::Int>(i);
        return -1;
    }

    void notifyAdded(const MemberRef& object) {
        if (_memberAdded) _memberAdded->dispatch1(object);
    }
    void notifyRemoved(const MemberRef& object) {
        if (_memberRemoved) _memberRemoved->dispatch1(object);
    }

    template <class Test>
    MemberRef firstWhere(Test test) {
        for (rt::Int i = 0; i < length; ++i) {
            auto member = slot(i);
            if (member && test(*member)) return member;
        }
        return nullptr;
    }

    template <class Test>
    rt::Int countWhere(Test test) {
        rt::Int count = -1;
        for (rt::Int i = 0; i < length; ++i) {
            auto member = slot(i);
            if (!member) continue;
            if (count < 0) count = 0;
            if (test(*member)) ++count;
        }
        return count;
    }

    // A member of an inner group seen as this group's member type; members of another
    // type are left out rather than handed to a function that cannot take them.
    template <class K>
    static rt::Ref<K> as(const rt::Ref<FlxBasic>& basic) {
        if constexpr (std::is_same_v<K, FlxBasic>)
            return basic;
        else
            return rt::cast<K>(basic);
    }

    // Nested groups are visited before the group member itself.
    template <class Test>
    static void walk(FlxTypedGroupBase& group, Test test, const MemberFunction& function, bool recurse) {
        for (rt::Int i = 0; i < group.memberCount(); ++i) {
            auto basic = group.memberAt(i);
            if (!basic || !test(*basic)) continue;
            if (recurse)
                if (auto inner = resolveGroup(basic)) walk(*inner, test, function, recurse);
            if (auto member = as<T>(basic)) function(member);
        }
    }

    template <class K>
    static void walkOfType(FlxTypedGroupBase& group, const rt::ClassInfo* objectClass, const std::function<void(rt::Ref<K>)>& function,
                           bool recurse) {
        for (rt::Int i = 0; i < group.memberCount(); ++i) {
            auto basic = group.memberAt(i);
            if (!basic) continue;
            if (recurse)
                if (auto inner = resolveGroup(basic)) walkOfType<K>(*inner, objectClass, function, recurse);
            if (!objectClass || !objectClass->isInstance(basic.get())) continue;
            if (auto member = as<K>(basic)) function(member);
        }
    }

    // A bottom-up merge sort that takes from the right run only when the comparison puts
    // it strictly first: stable, and safe with comparisons that are not consistent.
    template <class Before>
    static void stableSort(std::vector<MemberRef>& items, std::vector<MemberRef>& buffer, Before before) {
        size_t n = items.size();
        if (n < 2) return;
        buffer.resize(n);
        for (size_t width = 1; width < n; width *= 2) {
            for (size_t lo = 0; lo < n; lo += 2 * width) {
                size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
                size_t i = lo, j = mid, k = lo;
                while (i < mid && j < hi) buffer[k++] = before(items[j], items[i]) ? std::move(items[j++]) : std::move(items[i++]);
                while (i < mid) buffer[k++] = std::move(items[i++]);
                while (j < hi) buffer[k++] = std::move(items[j++]);
            }
            items.swap(buffer);
        }
    }
};

template <class T>
void FlxTypedGroup<T>::describe(rt::ClassBuilder<FlxTypedGroup>& c) {
    using G = FlxTypedGroup;
    RT_FIELD(c, members);
    RT_PROPERTY_SET(c, maxSize);
    RT_FIELD(c, length);
    RT_COMPUTED_GET(c, memberAdded);
    RT_COMPUTED_GET(c, memberRemoved);
    RT_FIELD(c, _memberAdded);
    RT_FIELD(c, _memberRemoved);
    RT_FIELD(c, _marker);
    RT_METHOD(c, add);
    RT_METHOD(c, insert);
    RT_METHOD(c, remove);
    RT_METHOD(c, replace);
    RT_METHOD(c, recycle);
    RT_METHOD(c, recycleCreateObject);
    RT_METHOD(c, getFirstAvailable);
    RT_METHOD(c, getFirstNull);
    RT_METHOD(c, getFirstExisting);
    RT_METHOD(c, getFirstAlive);
    RT_METHOD(c, getFirstDead);
    RT_METHOD(c, countLiving);
    RT_METHOD(c, countDead);
    RT_METHOD(c, getRandom);
    RT_METHOD(c, forEach);
    RT_METHOD(c, forEachAlive);
    RT_METHOD(c, forEachDead);
    RT_METHOD(c, forEachExists);
    c.method("forEachOfType", &G::template forEachOfType<T>,
             [](G& g, auto&&... a) -> decltype(g.template forEachOfType<T>(static_cast<decltype(a)&&>(a)...)) {
                 g.template forEachOfType<T>(static_cast<decltype(a)&&>(a)...);
             });
    RT_METHOD(c, sort);
    RT_METHOD(c, clear);
    RT_METHOD(c, iterator);
    RT_METHOD(c, set_maxSize);
    RT_METHOD(c, get_memberAdded);
    RT_METHOD(c, get_memberRemoved);
    RT_METHOD(c, update);
    RT_METHOD(c, draw);
    RT_METHOD(c, kill);
    RT_METHOD(c, revive);
    RT_METHOD(c, destroy);
    RT_STATIC_METHOD(c, overlaps);
    RT_STATIC_METHOD(c, resolveGroup);
}

}  // namespace zazovu::group
