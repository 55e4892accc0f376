#include "platform/video/YuvToArgb.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::video {

namespace {

// Six fraction bits, so every sum but blue's fits 16 bits; blue's saturates, which the clamp
// to 255 makes harmless. The vector and the scalar paths compute the same values.
constexpr int Y_SCALE = 75;    // 1.164
constexpr int R_FROM_V = 102;  // 1.596
constexpr int G_FROM_U = 25;   // 0.391
constexpr int G_FROM_V = 52;   // 0.813
constexpr int B_FROM_U = 129;  // 2.018

inline std::int16_t saturate16(int value) { return std::int16_t(std::clamp(value, -32768, 32767)); }
inline std::uint32_t channel(std::int16_t q6) { return std::uint32_t(std::clamp((q6 + 32) >> 6, 0, 255)); }

inline std::uint32_t pixel(int y, int u, int v) {
    int yy = (y - 16) * Y_SCALE, uu = u - 128, vv = v - 128;
    std::uint32_t r = channel(saturate16(yy + R_FROM_V * vv));
    std::uint32_t g = channel(saturate16(yy - G_FROM_U * uu - G_FROM_V * vv));
    std::uint32_t b = channel(saturate16(yy + B_FROM_U * uu));
    return 0xFFu | (r << 8) | (g << 16) | (b << 24);
}

#if defined(__SSE2__)
// The chroma terms of 8 pixels (4 chroma samples each serving two neighbours), shared by the
// two rows a chroma row covers.
struct ChromaTerms {
    __m128i red, green, blue;
};

inline ChromaTerms chromaTerms(const std::uint8_t* u, const std::uint8_t* v) {
    const __m128i zero = _mm_setzero_si128();
    std::int32_t u4, v4;
    __builtin_memcpy(&u4, u, 4);
    __builtin_memcpy(&v4, v, 4);
    __m128i uu = _mm_cvtsi32_si128(u4), vv = _mm_cvtsi32_si128(v4);
    uu = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_unpacklo_epi8(uu, uu), zero), _mm_set1_epi16(128));
    vv = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_unpacklo_epi8(vv, vv), zero), _mm_set1_epi16(128));
    // Rounding is folded into the terms: every sum below adds exactly one of them.
    const __m128i half = _mm_set1_epi16(32);
    return {
        _mm_add_epi16(_mm_mullo_epi16(vv, _mm_set1_epi16(R_FROM_V)), half),
        _mm_sub_epi16(half, _mm_add_epi16(_mm_mullo_epi16(uu, _mm_set1_epi16(G_FROM_U)), _mm_mullo_epi16(vv, _mm_set1_epi16(G_FROM_V)))),
        _mm_mullo_epi16(uu, _mm_set1_epi16(B_FROM_U))};
}

// Eight pixels of one row from their luma and the row's chroma terms.
inline void eightPixels(const std::uint8_t* y, const ChromaTerms& chroma, std::uint32_t* out) {
    const __m128i zero = _mm_setzero_si128();
    __m128i luma = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y)), zero);
    __m128i yy = _mm_mullo_epi16(_mm_sub_epi16(luma, _mm_set1_epi16(16)), _mm_set1_epi16(Y_SCALE));
    __m128i r = _mm_srai_epi16(_mm_adds_epi16(yy, chroma.red), 6);
    __m128i g = _mm_srai_epi16(_mm_adds_epi16(yy, chroma.green), 6);
    __m128i b = _mm_srai_epi16(_mm_adds_epi16(_mm_adds_epi16(yy, chroma.blue), _mm_set1_epi16(32)), 6);
    __m128i r8 = _mm_packus_epi16(r, r), g8 = _mm_packus_epi16(g, g), b8 = _mm_packus_epi16(b, b);
    __m128i ar = _mm_unpacklo_epi8(_mm_set1_epi8(char(0xFF)), r8);
    __m128i gb = _mm_unpacklo_epi8(g8, b8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(ar, gb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(ar, gb));
}
#endif

}  // namespace

void i420ToArgbBytes(const YuvPlanes& planes, int width, int height, std::uint32_t* out) {
    // Two rows at a time: both use the same chroma row.
    for (int row = 0; row < height; row += 2) {
        const bool pair = row + 1 < height;
        const std::uint8_t* y0 = planes.y + std::ptrdiff_t(row) * planes.yStride;
        const std::uint8_t* y1 = pair ? y0 + planes.yStride : y0;
        const std::uint8_t* u = planes.u + std::ptrdiff_t(row >> 1) * planes.uStride;
        const std::uint8_t* v = planes.v + std::ptrdiff_t(row >> 1) * planes.vStride;
        std::uint32_t* line0 = out + std::ptrdiff_t(row) * width;
        std::uint32_t* line1 = pair ? line0 + width : line0;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 8 <= width; x += 8) {
            ChromaTerms chroma = chromaTerms(u + x / 2, v + x / 2);
            eightPixels(y0 + x, chroma, line0 + x);
            if (pair) eightPixels(y1 + x, chroma, line1 + x);
        }
#endif
        for (; x < width; ++x) {
            line0[x] = pixel(y0[x], u[x >> 1], v[x >> 1]);
            if (pair) line1[x] = pixel(y1[x], u[x >> 1], v[x >> 1]);
        }
    }
}

}  // namespace platform::video
