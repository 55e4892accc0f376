#pragma once
// Which objects a large group holds, so that adding a member finds out whether the object is
// a member already, and which slot is the first empty one, without walking every slot: a
// count per object in an open-addressed table, the number of empty slots and a slot below
// which none is empty. Built from the member list and then kept in step by the group's own
// operations. A list the group did not change itself (a new list, another size, moved storage)
// is seen and read again whole; code that writes slots of the list in place instead calls
// `forget`, after which the next question reads the list again.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zazovu::group {

class GroupMembership {
public:
    // Below this many slots a walk of the list costs less than keeping the table.
    static constexpr std::size_t smallestIndexed = 64;

    // Whether the table describes `list`, read again whole when it does not.
    template <class List>
    void follow(const List& list) {
        if (valid_ && seen_ == list.get() && seenSize_ == list->size() && seenData_ == list->data()) return;
        clear(list->size());
        for (const auto& member : *list) {
            if (member)
                increment(member.get());
            else
                ++emptySlots_;
        }
        valid_ = true;
        note(list);
    }
    // After the group's own change of the list, which the table has been told of.
    template <class List>
    void note(const List& list) {
        seen_ = list.get();
        seenSize_ = list->size();
        seenData_ = list->data();
    }
    void forget() { valid_ = false; }
    // Room in the table for `count` members ahead, for a group that will hold that many at once.
    void reserve(std::size_t count) {
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * count, 2 * smallestIndexed));
        if (slots_.size() >= size) return;
        slots_.assign(size, Slot{});
        valid_ = false;
    }

    bool contains(const void* object) const { return find(object) != none; }
    void added(const void* object) {
        if (object)
            increment(object);
        else
            ++emptySlots_;
    }
    void removed(const void* object) {
        if (!object) {
            if (emptySlots_ > 0) --emptySlots_;
            return;
        }
        std::size_t at = find(object);
        if (at == none) return;
        if (--slots_[at].count == 0) erase(at);
    }
    // A slot below `index` changed, or slots moved: empty ones may lie lower than thought.
    void mayHaveEmptyFrom(std::size_t index) {
        if (index < noEmptyBelow_) noEmptyBelow_ = index;
    }
    // The first empty slot below `length`, or -1.
    template <class List>
    std::int64_t firstEmpty(const List& list, std::size_t length) {
        if (emptySlots_ == 0) return -1;
        const std::size_t end = length < list->size() ? length : list->size();
        for (std::size_t i = noEmptyBelow_; i < end; ++i)
            if (!(*list)[i]) {
                noEmptyBelow_ = i;
                return static_cast<std::int64_t>(i);
            }
        noEmptyBelow_ = end;
        return -1;
    }

private:
    static constexpr std::size_t none = ~std::size_t{0};
    struct Slot {
        const void* object = nullptr;
        std::size_t count = 0;
    };
    std::size_t home(const void* object) const {
        auto word = reinterpret_cast<std::uintptr_t>(object);
        return static_cast<std::size_t>((word >> 4) * 0x9E3779B97F4A7C15ull >> 32) & (slots_.size() - 1);
    }
    std::size_t find(const void* object) const {
        if (slots_.empty()) return none;
        for (std::size_t i = home(object);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].object == object) return i;
            if (!slots_[i].object) return none;
        }
    }
    void clear(std::size_t expected) {
        // At most half full: room for the list, grown as it grows, kept as it shrinks.
        std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * expected, 2 * smallestIndexed));
        if (slots_.size() < size)
            slots_.assign(size, Slot{});
        else
            std::fill(slots_.begin(), slots_.end(), Slot{});
        objects_ = emptySlots_ = noEmptyBelow_ = 0;
    }
    void increment(const void* object) {
        if (2 * (objects_ + 1) > slots_.size()) grow();
        std::size_t i = home(object);
        while (slots_[i].object && slots_[i].object != object) i = (i + 1) & (slots_.size() - 1);
        if (!slots_[i].object) {
            slots_[i].object = object;
            ++objects_;
        }
        ++slots_[i].count;
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(std::max<std::size_t>(2 * old.size(), 2 * smallestIndexed), Slot{});
        for (const Slot& slot : old) {
            if (!slot.object) continue;
            std::size_t i = home(slot.object);
            while (slots_[i].object) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = slot;
        }
    }
    // Empties slot i, moving back every later slot of its run that would no longer be found.
    void erase(std::size_t i) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t j = (i + 1) & mask; slots_[j].object; j = (j + 1) & mask) {
            std::size_t wanted = home(slots_[j].object);
            bool between = i <= j ? (wanted > i && wanted <= j) : (wanted > i || wanted <= j);
            if (between) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = Slot{};
        --objects_;
    }

    std::vector<Slot> slots_;
    std::size_t objects_ = 0, emptySlots_ = 0, noEmptyBelow_ = 0;
    bool valid_ = false;
    const void* seen_ = nullptr;
    std::size_t seenSize_ = 0;
    const void* seenData_ = nullptr;
};

}  // namespace zazovu::group
