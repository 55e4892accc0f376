#pragma once
// Blending of straight (unmultiplied) ARGB pixels, shared by the bitmap and text painters.
#include <cstdint>

namespace platform::display::pixel {

// Rounded v / 255 for v up to 65535, without a division.
inline uint32_t div255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// Source-over onto an opaque pixel: the result is opaque and needs no division by alpha.
// Red and blue are mixed together in one word, green in another.
[[gnu::always_inline]] inline uint32_t overOpaque(uint32_t src, uint32_t sa, uint32_t dst) {
    uint32_t ka = 255 - sa;
    uint32_t rb = (src & 0xFF00FF) * sa + (dst & 0xFF00FF) * ka + 0x800080;
    uint32_t g = (src & 0xFF00) * sa + (dst & 0xFF00) * ka + 0x8000;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + ((g >> 8) & 0xFF00)) >> 8) & 0xFF00;
    return 0xFF000000u | rb | g;
}

// Straight source-over of two straight ARGB pixels.
[[gnu::always_inline]] inline uint32_t over(uint32_t src, uint32_t dst) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    uint32_t da = dst >> 24;
    if (da == 0) return src;
    if (da == 255) return overOpaque(src, sa, dst);
    uint32_t keep = div255(da * (255 - sa));  // the destination's share, in alpha units
    uint32_t oa = sa + keep;
    auto mix = [&](int shift) {
        uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return ((s * sa + d * keep) + oa / 2) / oa;
    };
    return (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

// Channels scaled by alpha, rounded; alpha kept.
[[gnu::always_inline]] inline uint32_t premultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    auto scale = [&](int shift) { return div255(((p >> shift) & 0xFF) * a); };
    return (a << 24) | (scale(16) << 16) | (scale(8) << 8) | scale(0);
}

// Channels divided by alpha, rounded and held at 255; alpha 0 and 255 pass through.
[[gnu::always_inline]] inline uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0 || a == 255) return p;
    auto unscale = [&](int shift) {
        uint32_t v = (((p >> shift) & 0xFF) * 255 + a / 2) / a;
        return v > 255 ? 255u : v;
    };
    return (a << 24) | (unscale(16) << 16) | (unscale(8) << 8) | unscale(0);
}

}  // namespace platform::display::pixel
