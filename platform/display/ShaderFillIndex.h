#pragma once
// The fills a shader keeps, found by a key of what they hold: an open-addressed table of fill
// numbers, so that finding the kept fill that holds a shader's current values compares the
// few fills whose key is the same instead of every fill kept. The key reads the shader's sizes
// and identities and a few of each parameter's values, not all of them (a batch's per-vertex
// values run to hundreds of thousands): two different states may share a key, so a fill found
// is confirmed by comparing it whole.
#include <cstdint>
#include <vector>

namespace platform::display {

class Shader;

class ShaderFillIndex {
public:
    static std::uint64_t keyOf(const Shader& shader);

    // Fill numbers run below `limit`; the table has room for that many.
    explicit ShaderFillIndex(std::uint32_t limit);
    void insert(std::uint32_t fill, std::uint64_t key);
    void erase(std::uint32_t fill, std::uint64_t key);
    // The first fill under `key` that `holds(fill)` accepts, or -1.
    template <class Holds>
    std::int64_t find(std::uint64_t key, Holds&& holds) const {
        for (std::size_t i = home(key);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.fill == empty) return -1;
            if (slot.key == key && holds(slot.fill)) return slot.fill;
        }
    }

private:
    static constexpr std::uint32_t empty = ~0u;
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t fill = empty;
    };
    std::size_t home(std::uint64_t key) const { return static_cast<std::size_t>(key >> 32) & mask_; }
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

}  // namespace platform::display
