/*
 * Keeps fill numbers in a hash table with linear probing, under a 64-bit key that keyOf mixes from
 * a shader's state. erase needs the key the fill was inserted with, since the search starts at
 * that key's home slot. The constructor sets the size and insert does not enlarge it, so the
 * caller must stay within the limit.
 */
#include "platform/display/ShaderFillIndex.h"

#include <bit>

#include "platform/display/Shader.h"

namespace platform::display {

namespace {

struct KeyMixer {
    std::uint64_t value = 0x243F6A8885A308D3ull;
    void add(std::uint64_t word) {
        value = (value ^ word) * 0x9E3779B97F4A7C15ull;
        value ^= value >> 29;
    }
    void add(double number) { add(std::bit_cast<std::uint64_t>(number)); }
};

}  // namespace

std::uint64_t ShaderFillIndex::keyOf(const Shader& shader) {
    KeyMixer key;
    const auto& parameters = shader.parameters();
    const auto& inputs = shader.inputs();
    key.add(static_cast<std::uint64_t>(parameters.size()) << 32 | inputs.size());
    for (const auto& input : inputs) {
        // The address stands for the input, so equal contents in two objects give different keys.
        key.add(reinterpret_cast<std::uintptr_t>(input->input.get()));
        key.add(static_cast<std::uint64_t>(input->filter));
    }
    for (const auto& parameter : parameters) {
        const auto& values = parameter->value;
        key.add(static_cast<std::uint64_t>(values.size()) << 1 | (parameter->isAttribute ? 1 : 0));
        if (values.empty()) continue;
        key.add(values.front());
        // Only the first, middle and last values count, for 6 values those at 0, 3 and 5, so equal
        // keys do not prove equal shaders.
        key.add(values[values.size() / 2]);
        key.add(values.back());
    }
    key.add(static_cast<std::uint64_t>(shader.glVertexSource.size()) << 32 | shader.glFragmentSource.size());
    return key.value;
}

ShaderFillIndex::ShaderFillIndex(std::uint32_t limit) {
    // At most half full, so that runs of slots stay short.
    std::size_t size = std::bit_ceil(static_cast<std::size_t>(limit) * 2);
    // A limit of 100 gives 256 slots and mask 255; the power of two lets & mask_ wrap the index.
    slots_.resize(size);
    mask_ = size - 1;
}

void ShaderFillIndex::insert(std::uint32_t fill, std::uint64_t key) {
    std::size_t i = home(key);
    while (slots_[i].fill != empty) i = (i + 1) & mask_;
    slots_[i] = Slot{key, fill};
}

void ShaderFillIndex::erase(std::uint32_t fill, std::uint64_t key) {
    std::size_t i = home(key);
    while (slots_[i].fill != fill) {
        if (slots_[i].fill == empty) return;
        i = (i + 1) & mask_;
    }
    // Moves back every later slot of the run that would no longer be found past the hole.
    for (std::size_t j = (i + 1) & mask_; slots_[j].fill != empty; j = (j + 1) & mask_) {
        std::size_t wanted = home(slots_[j].key);
        // True when the slot's home lies after the hole, going round the end. With 8 slots, i = 6
        // and j = 1, home 7 stays but home 5 moves into the hole.
        bool between = i <= j ? (wanted > i && wanted <= j) : (wanted > i || wanted <= j);
        if (between) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i] = Slot{};
}

}  // namespace platform::display
