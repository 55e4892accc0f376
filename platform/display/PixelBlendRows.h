#pragma once
// Whole rows of straight ARGB pixels blended, premultiplied and unpremultiplied at once: the
// loops every software draw ends in. On x86-64 they work on four pixels at a time (eight where
// the processor has AVX2); the scalar loops remain for other machines and for the pixels left
// over at the end of a row. Every implementation gives the same words, bit for bit, as the
// per-pixel functions of PixelBlend.h.
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::display::pixel {

// Source-over of `count` pixels of `source` onto `target`; a source pixel with alpha 0 leaves
// its target pixel alone. With `opaqueTarget` every target pixel counts as opaque and every
// result is opaque. Answers whether any source pixel had alpha above 0 (the target changed).
bool overRow(const uint32_t* source, uint32_t* target, size_t count, bool opaqueTarget);
// Each channel scaled by the pixel's alpha (rounded), alpha kept: what bilinear sampling needs.
void premultiplyRow(uint32_t* pixels, size_t count);
// Back from premultiplied: each channel divided by alpha (rounded, at most 255); pixels with
// alpha 0 or 255 stay as they are.
void unpremultiplyRow(uint32_t* pixels, size_t count);

// One implementation of the three loops.
struct RowBlender {
    const char* name;
    bool (*over)(const uint32_t* source, uint32_t* target, size_t count, bool opaqueTarget);
    void (*premultiply)(uint32_t* pixels, size_t count);
    void (*unpremultiply)(uint32_t* pixels, size_t count);
};

// The implementations this processor runs, the scalar one first and the one the functions
// above use last.
std::span<const RowBlender> rowBlenders();

// The scalar implementation, one pixel at a time; also finishes the rows of the others.
bool overRowScalar(const uint32_t* source, uint32_t* target, size_t count, bool opaqueTarget);
void premultiplyRowScalar(uint32_t* pixels, size_t count);
void unpremultiplyRowScalar(uint32_t* pixels, size_t count);

}  // namespace platform::display::pixel
