/*
 * Holds the scalar row loops and chooses the implementation that overRow, premultiplyRow and
 * unpremultiplyRow call through. The list is built on first use, from scalar to the widest
 * registers that the build and the processor allow, and best keeps its last entry. The scalar
 * loops still run after a vector one is chosen, as they finish the end of each row.
 */
#include "platform/display/PixelBlendRows.h"

#include <vector>

#include "platform/display/PixelBlend.h"

namespace platform::display::pixel {

#if defined(__SSE2__)
bool overRowSse2(const uint32_t* source, uint32_t* target, size_t count, bool opaqueTarget);
void premultiplyRowSse2(uint32_t* pixels, size_t count);
void unpremultiplyRowSse2(uint32_t* pixels, size_t count);
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// This is the condition that guards the AVX2 source file, so its functions are named only where
// they are defined.
#define PIXEL_BLEND_AVX2 1
bool overRowAvx2(const uint32_t* source, uint32_t* target, size_t count, bool opaqueTarget);
void premultiplyRowAvx2(uint32_t* pixels, size_t count);
void unpremultiplyRowAvx2(uint32_t* pixels, size_t count);
#endif

bool overRowScalar(const uint32_t* source, uint32_t* target, size_t count, bool opaqueTarget) {
    uint32_t seen = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t s = source[i], sa = s >> 24;
        // ORing the alphas together leaves a nonzero value if even one pixel was visible.
        seen |= sa;
        if (sa == 0) continue;
        if (sa == 255)
            target[i] = s;
        else
            target[i] = opaqueTarget ? overOpaque(s, sa, target[i]) : over(s, target[i]);
    }
    return seen != 0;
}

void premultiplyRowScalar(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) pixels[i] = premultiply(pixels[i]);
}

void unpremultiplyRowScalar(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) pixels[i] = unpremultiply(pixels[i]);
}

std::span<const RowBlender> rowBlenders() {
    static const std::vector<RowBlender> blenders = [] {
        std::vector<RowBlender> list{{"scalar", overRowScalar, premultiplyRowScalar, unpremultiplyRowScalar}};
#if defined(__SSE2__)
        list.push_back({"sse2", overRowSse2, premultiplyRowSse2, unpremultiplyRowSse2});
#endif
#if defined(PIXEL_BLEND_AVX2)
        // Fills in the processor data that the next check reads, in case this runs during static
        // initialization.
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2")) list.push_back({"avx2", overRowAvx2, premultiplyRowAvx2, unpremultiplyRowAvx2});
#endif
        return list;
    }();
    return blenders;
}

namespace {

// The scalar entry is always present, so back() has an element, and the static vector is not
// changed afterwards, so the reference stays valid.
const RowBlender& best() {
    static const RowBlender& chosen = rowBlenders().back();
    return chosen;
}

}  // namespace

bool overRow(const uint32_t* source, uint32_t* target, size_t count, bool opaqueTarget) {
    return best().over(source, target, count, opaqueTarget);
}

void premultiplyRow(uint32_t* pixels, size_t count) { best().premultiply(pixels, count); }

void unpremultiplyRow(uint32_t* pixels, size_t count) { best().unpremultiply(pixels, count); }

}  // namespace platform::display::pixel
