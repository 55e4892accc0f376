#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Ref.h"

namespace zazovu::graphics::frames {

class FlxFrame;

// A collection's frames by name: the names' text in one flat buffer and an open-addressed
// index over it, so an atlas of thousands of regions costs a few allocations instead of a
// hash node and a key string per name. Keys are copied in: renaming a frame later does not
// move it in the table. Entries are listed in the order their names were first added.
class FrameNameTable {
public:
    struct Entry {
        uint32_t start = 0;
        uint32_t length = 0;
        rt::Ref<FlxFrame> frame;
        std::string_view name(const std::string& text) const { return std::string_view(text).substr(start, length); }
    };

    // The frame under name, or null.
    const rt::Ref<FlxFrame>& get(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) >= 0; }
    // Stores frame under name unless the name is taken; answers the frame held under it.
    const rt::Ref<FlxFrame>& insert(std::string_view name, const rt::Ref<FlxFrame>& frame);
    // The place for name: the frame held under it (added false), or a new empty entry to fill
    // (added true). The reference is good until the next change of the table.
    std::pair<rt::Ref<FlxFrame>*, bool> tryInsert(std::string_view name);
    // Stores frame under name, replacing a frame held there.
    void assign(std::string_view name, const rt::Ref<FlxFrame>& frame);
    // Room for count more names of about averageLength characters each.
    void reserve(size_t count, size_t averageLength = 16);
    void clear();
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Visits (name, frame) in insertion order.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (auto& entry : entries_) visit(entry.name(text_), entry.frame);
    }

private:
    static uint64_t hash(std::string_view name);
    // The entry index of name, or -1.
    int64_t find(std::string_view name) const { return find(name, hash(name)); }
    int64_t find(std::string_view name, uint64_t hash) const;
    void grow(size_t minimumSlots);
    void place(uint32_t entryIndex, uint64_t hash);

    std::string text_;
    std::vector<Entry> entries_;
    // Slot values are entry index + 1; 0 is an empty slot. The slot count is a power of two.
    std::vector<uint32_t> slots_;
    std::vector<uint32_t> hashes_;  // the low bits of each entry's hash, to skip most key compares
};

}  // namespace zazovu::graphics::frames
