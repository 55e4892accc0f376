// The row loops on SSE2, four pixels a register: every x86-64 processor has it.
#if defined(__SSE2__)

#include <emmintrin.h>

#include "platform/display/PixelBlendRows.h"

namespace platform::display::pixel {

namespace {

// No target attribute is needed, because the code is compiled only where SSE2 is already enabled.
#define PIXEL_LANES [[gnu::always_inline]] inline

using Lanes = __m128i;
using Floats = __m128;
// The step of the vector loops: a row of 10 pixels takes two registers and leaves 2 pixels to the
// scalar loop.
constexpr size_t kPixels = 4;

PIXEL_LANES Lanes load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
PIXEL_LANES void store(uint32_t* p, Lanes v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
PIXEL_LANES Lanes zero() { return _mm_setzero_si128(); }
PIXEL_LANES Lanes splat32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
PIXEL_LANES Lanes splat16(short v) { return _mm_set1_epi16(v); }
PIXEL_LANES Lanes alphaLanes() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
PIXEL_LANES Lanes and_(Lanes a, Lanes b) { return _mm_and_si128(a, b); }
PIXEL_LANES Lanes or_(Lanes a, Lanes b) { return _mm_or_si128(a, b); }
PIXEL_LANES Lanes andNot(Lanes mask, Lanes v) { return _mm_andnot_si128(mask, v); }
PIXEL_LANES Lanes equal32(Lanes a, Lanes b) { return _mm_cmpeq_epi32(a, b); }
// A register has 16 bytes, so the mask fills only the low 16 bits of the int and a full one is not
// -1.
constexpr int kAllBits = 0xFFFF;
PIXEL_LANES int bitsOf(Lanes mask) { return _mm_movemask_epi8(mask); }
PIXEL_LANES Lanes unpackLow8(Lanes a, Lanes b) { return _mm_unpacklo_epi8(a, b); }
PIXEL_LANES Lanes unpackHigh8(Lanes a, Lanes b) { return _mm_unpackhi_epi8(a, b); }
PIXEL_LANES Lanes unpackLow16(Lanes a, Lanes b) { return _mm_unpacklo_epi16(a, b); }
PIXEL_LANES Lanes unpackHigh16(Lanes a, Lanes b) { return _mm_unpackhi_epi16(a, b); }
PIXEL_LANES Lanes packUnsigned16(Lanes a, Lanes b) { return _mm_packus_epi16(a, b); }
// SSE2 has no unsigned pack from 32 to 16 bits, so quotients above 32767 are clamped there;
// packUnsigned16 then brings them to 255.
PIXEL_LANES Lanes packSigned32(Lanes a, Lanes b) { return _mm_packs_epi32(a, b); }
PIXEL_LANES Lanes shuffleLow16(Lanes v) { return _mm_shufflelo_epi16(v, 0xFF); }
PIXEL_LANES Lanes shuffleHigh16(Lanes v) { return _mm_shufflehi_epi16(v, 0xFF); }
PIXEL_LANES Lanes add16(Lanes a, Lanes b) { return _mm_add_epi16(a, b); }
PIXEL_LANES Lanes sub16(Lanes a, Lanes b) { return _mm_sub_epi16(a, b); }
PIXEL_LANES Lanes mulLow16(Lanes a, Lanes b) { return _mm_mullo_epi16(a, b); }
// In div255Lanes, v = 32640 (128 × 255) becomes 32768, and 32768 × 257 / 65536 gives 128. A signed
// multiply would read 32768 as -32768 and spoil the result.
PIXEL_LANES Lanes mulHigh16(Lanes a, Lanes b) { return _mm_mulhi_epu16(a, b); }
PIXEL_LANES Lanes halve16(Lanes v) { return _mm_srli_epi16(v, 1); }
// The signed maximum is the one SSE2 offers for 16-bit lanes, and it suits alphas of 0 to 255.
// Raising 0 to 1 avoids a division by zero.
PIXEL_LANES Lanes max16(Lanes a, Lanes b) { return _mm_max_epi16(a, b); }
PIXEL_LANES Floats toFloats(Lanes v) { return _mm_cvtepi32_ps(v); }
PIXEL_LANES Floats divide(Floats a, Floats b) { return _mm_div_ps(a, b); }
// Must cut off the fraction, since half the divisor was added beforehand: channel 1 at alpha 200
// gives 355 / 200 = 1.775, which has to become 1, not 2.
PIXEL_LANES Lanes truncate(Floats v) { return _mm_cvttps_epi32(v); }

#include "platform/display/PixelBlendLanes.h"

#undef PIXEL_LANES

}  // namespace

bool overRowSse2(const uint32_t* source, uint32_t* target, size_t count, bool opaqueTarget) {
    return lanesOverRow(source, target, count, opaqueTarget);
}
void premultiplyRowSse2(uint32_t* pixels, size_t count) { lanesPremultiplyRow(pixels, count); }
void unpremultiplyRowSse2(uint32_t* pixels, size_t count) { lanesUnpremultiplyRow(pixels, count); }

}  // namespace platform::display::pixel

#endif
