// The row loops on AVX2, eight pixels a register, for processors that have it: the functions
// carry the instruction set themselves, so the rest of the program stays runnable anywhere.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include "platform/display/PixelBlendRows.h"

namespace platform::display::pixel {

namespace {

// The target is repeated on every helper because an always_inline function using AVX2 can only be
// inlined into a caller that has AVX2 enabled too; the three row functions at the end carry it for
// the same reason.
#define PIXEL_LANES [[gnu::always_inline, gnu::target("avx2")]] inline

using Lanes = __m256i;
using Floats = __m256;
constexpr size_t kPixels = 8;

// A row may start at any pixel, so the address need not be a multiple of 32, which an aligned load
// would demand.
PIXEL_LANES Lanes load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
PIXEL_LANES void store(uint32_t* p, Lanes v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
PIXEL_LANES Lanes zero() { return _mm256_setzero_si256(); }
PIXEL_LANES Lanes splat32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
PIXEL_LANES Lanes splat16(short v) { return _mm256_set1_epi16(v); }
// Arguments run from the highest lane down, so -1 lands on lanes 3, 7, 11 and 15, the alphas of
// four unpacked pixels.
PIXEL_LANES Lanes alphaLanes() { return _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0); }
PIXEL_LANES Lanes and_(Lanes a, Lanes b) { return _mm256_and_si256(a, b); }
PIXEL_LANES Lanes or_(Lanes a, Lanes b) { return _mm256_or_si256(a, b); }
// Inverts the first operand, giving ~mask & v; choose relies on the mask coming first.
PIXEL_LANES Lanes andNot(Lanes mask, Lanes v) { return _mm256_andnot_si256(mask, v); }
PIXEL_LANES Lanes equal32(Lanes a, Lanes b) { return _mm256_cmpeq_epi32(a, b); }
// The mask has one bit for each of 32 bytes, so a full one is 0xFFFFFFFF, which is -1 as an int.
constexpr int kAllBits = -1;
PIXEL_LANES int bitsOf(Lanes mask) { return _mm256_movemask_epi8(mask); }
PIXEL_LANES Lanes unpackLow8(Lanes a, Lanes b) { return _mm256_unpacklo_epi8(a, b); }
PIXEL_LANES Lanes unpackHigh8(Lanes a, Lanes b) { return _mm256_unpackhi_epi8(a, b); }
PIXEL_LANES Lanes unpackLow16(Lanes a, Lanes b) { return _mm256_unpacklo_epi16(a, b); }
PIXEL_LANES Lanes unpackHigh16(Lanes a, Lanes b) { return _mm256_unpackhi_epi16(a, b); }
PIXEL_LANES Lanes packUnsigned16(Lanes a, Lanes b) { return _mm256_packus_epi16(a, b); }
// Clamps to 32767. Unpremultiplying channel 255 at alpha 1 gives 65025, which becomes 32767 here
// and 255 in packUnsigned16, the same as the scalar cap.
PIXEL_LANES Lanes packSigned32(Lanes a, Lanes b) { return _mm256_packs_epi32(a, b); }
PIXEL_LANES Lanes shuffleLow16(Lanes v) { return _mm256_shufflelo_epi16(v, 0xFF); }
PIXEL_LANES Lanes shuffleHigh16(Lanes v) { return _mm256_shufflehi_epi16(v, 0xFF); }
PIXEL_LANES Lanes add16(Lanes a, Lanes b) { return _mm256_add_epi16(a, b); }
PIXEL_LANES Lanes sub16(Lanes a, Lanes b) { return _mm256_sub_epi16(a, b); }
PIXEL_LANES Lanes mulLow16(Lanes a, Lanes b) { return _mm256_mullo_epi16(a, b); }
// Has to be the unsigned product: lanes reach 65025 + 128 = 65153, which a signed multiply would
// take as negative.
PIXEL_LANES Lanes mulHigh16(Lanes a, Lanes b) { return _mm256_mulhi_epu16(a, b); }
PIXEL_LANES Lanes halve16(Lanes v) { return _mm256_srli_epi16(v, 1); }
PIXEL_LANES Lanes max16(Lanes a, Lanes b) { return _mm256_max_epi16(a, b); }
PIXEL_LANES Floats toFloats(Lanes v) { return _mm256_cvtepi32_ps(v); }
PIXEL_LANES Floats divide(Floats a, Floats b) { return _mm256_div_ps(a, b); }
PIXEL_LANES Lanes truncate(Floats v) { return _mm256_cvttps_epi32(v); }

#include "platform/display/PixelBlendLanes.h"

#undef PIXEL_LANES

}  // namespace

// May run only on a processor with AVX2; rowBlenders checks that before listing it.
[[gnu::target("avx2")]] bool overRowAvx2(const uint32_t* source, uint32_t* target, size_t count, bool opaqueTarget) {
    return lanesOverRow(source, target, count, opaqueTarget);
}
[[gnu::target("avx2")]] void premultiplyRowAvx2(uint32_t* pixels, size_t count) { lanesPremultiplyRow(pixels, count); }
[[gnu::target("avx2")]] void unpremultiplyRowAvx2(uint32_t* pixels, size_t count) { lanesUnpremultiplyRow(pixels, count); }

}  // namespace platform::display::pixel

#endif
