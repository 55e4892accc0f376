/*
 * Maps names to frames by linear probing over a power-of-two slot array, whose values lead to
 * entries whose text lies in one shared buffer. Lookups and inserts walk the same probe path from
 * the name's hash, so a name is found where an earlier insert left it. Entries, stored hashes and
 * slots must change together. Names leave only all at once, through clear, which is why a probe
 * may stop at the first empty slot.
 */
#include "engine/graphics/frames/FrameNameTable.h"

#include <cstring>

#include "engine/graphics/frames/FlxFrame.h"

namespace zazovu::graphics::frames {

namespace {
// get answers by reference, so a miss needs a null that outlives the call.
const rt::Ref<FlxFrame> noNamedFrame;
}

uint64_t FrameNameTable::hash(std::string_view name) {
    // A word at a time with a multiply-mix: names are short, and each region of an atlas is
    // hashed as it is read. The final mix spreads every bit into the low ones the slots use.
    const char* p = name.data();
    size_t n = name.size();
    // The length seeds the hash because a short tail is padded with zeros: "a" and "a" plus a zero
    // byte give the same word.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (n > 0) {
        uint64_t word = 0;
        if (name.size() >= 8) {
            // The last eight bytes, overlapping the words already taken, in one read.
            std::memcpy(&word, p + n - 8, 8);
        } else {
            for (size_t i = 0; i < n; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        }
        h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

int64_t FrameNameTable::find(std::string_view name, uint64_t h) const {
    if (slots_.empty()) return -1;
    size_t mask = slots_.size() - 1;
    // Ends only because at least one slot is empty, which the half-full limit in tryInsert
    // ensures.
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        uint32_t slot = slots_[i];
        if (slot == 0) return -1;
        const Entry& entry = entries_[slot - 1];
        if (hashes_[slot - 1] == static_cast<uint32_t>(h) && entry.name(text_) == name) return slot - 1;
    }
}

void FrameNameTable::place(uint32_t entryIndex, uint64_t h) {
    size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = entryIndex + 1;
}

void FrameNameTable::grow(size_t minimumSlots) {
    size_t count = 16;
    while (count < minimumSlots) count *= 2;
    if (count <= slots_.size()) return;
    slots_.assign(count, 0);
    // Hashes are computed again from the text, since hashes_ keeps just their low 32 bits.
    for (uint32_t e = 0; e < entries_.size(); ++e) place(e, hash(entries_[e].name(text_)));
}

void FrameNameTable::reserve(size_t count, size_t averageLength) {
    entries_.reserve(entries_.size() + count);
    hashes_.reserve(hashes_.size() + count);
    text_.reserve(text_.size() + count * averageLength);
    // Two slots per name, so the announced names cause no rebuild: 100 names in an empty table ask
    // for 200 slots and get 256.
    grow((entries_.size() + count) * 2);
}

const rt::Ref<FlxFrame>& FrameNameTable::get(std::string_view name) const {
    int64_t at = find(name);
    return at < 0 ? noNamedFrame : entries_[static_cast<size_t>(at)].frame;
}

std::pair<rt::Ref<FlxFrame>*, bool> FrameNameTable::tryInsert(std::string_view name) {
    uint64_t h = hash(name);
    // Kept at most half full, so probe runs stay short; one probe finds the name or its place.
    if ((entries_.size() + 1) * 2 > slots_.size()) grow((entries_.size() + 1) * 2);
    // Taken after any growth, which moves the slots. Sixteen slots hold eight names; the ninth
    // asks for 18 and gets 32.
    size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    for (;; i = (i + 1) & mask) {
        uint32_t slot = slots_[i];
        if (slot == 0) break;
        if (hashes_[slot - 1] == static_cast<uint32_t>(h) && entries_[slot - 1].name(text_) == name)
            return {&entries_[slot - 1].frame, false};
    }
    auto index = static_cast<uint32_t>(entries_.size());
    // Must come before the append: the text's present size is where this name will start. Offsets
    // stay right when the buffer moves.
    entries_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(name.size()), nullptr});
    hashes_.push_back(static_cast<uint32_t>(h));
    text_.append(name);
    slots_[i] = index + 1;
    return {&entries_.back().frame, true};
}

const rt::Ref<FlxFrame>& FrameNameTable::insert(std::string_view name, const rt::Ref<FlxFrame>& frame) {
    auto [held, added] = tryInsert(name);
    if (added) *held = frame;
    return *held;
}

void FrameNameTable::assign(std::string_view name, const rt::Ref<FlxFrame>& frame) {
    // A replaced frame keeps its entry, and so its place in the listing order.
    if (int64_t at = find(name); at >= 0)
        entries_[static_cast<size_t>(at)].frame = frame;
    else
        insert(name, frame);
}

void FrameNameTable::clear() {
    text_.clear();
    entries_.clear();
    slots_.clear();
    hashes_.clear();
}

}  // namespace zazovu::graphics::frames
