/*
 * Wraps a Cairo image surface and its drawing context in a movable owner, and adds the colour,
 * font and path helpers that drawing on it needs. Drawing goes through the context, while
 * hardenAlpha, upscaled and png work on the pixel memory directly and so flush Cairo first. Those
 * pixels are 32-bit words with premultiplied alpha, which has to be undone wherever straight
 * colour is wanted. loadFaces fills a shared table of fonts and must run before useFace. Bad
 * colours, sizes, fonts and failed encodings are reported as std::runtime_error.
 */
#include "Picture.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/image/PngWriter.h"

namespace contentgen {

// Accepts #RRGGBB, which is opaque, and #RRGGBBAA, with hex digits in either case. #FF8000 becomes
// red 1, green 128/255 (about 0.5) and blue 0.
Colour parseColour(const std::string& text) {
    auto hex = [&](size_t at) {
        unsigned value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            char c = text[i];
            value *= 16;
            if (c >= '0' && c <= '9')
                value += unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                value += unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value += unsigned(c - 'A' + 10);
            else
                throw std::runtime_error("not a colour: \"" + text + "\"");
        }
        return value / 255.0;
    };
    // The length is tested before any digit is read, which keeps hex inside the string.
    if (text.size() == 7 && text[0] == '#') return {hex(1), hex(3), hex(5), 1};
    if (text.size() == 9 && text[0] == '#') return {hex(1), hex(3), hex(5), hex(7)};
    throw std::runtime_error("not a colour: \"" + text + "\"");
}

// Blends straight, not premultiplied, components. t is not clamped, so values outside 0 to 1
// overshoot the two colours.
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Below 1 the factor darkens by multiplying; above 1 the excess is the share of the way to white.
// Factor 1.25 takes a component of 0.4 to 0.4 + 0.6 × 0.25 = 0.55, and 2 or more gives white.
// Alpha is kept.
Colour shade(Colour c, double factor) {
    if (factor < 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    double t = std::min(1.0, factor - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// The size is checked before anything is allocated, so a throw here leaves nothing to release. A
// new surface starts fully transparent.
Picture::Picture(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) throw std::runtime_error("picture size out of range");
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
}

Picture::Picture(Picture&& other) noexcept { *this = std::move(other); }

// Swapping hands this picture's old surface and context to the other object, whose destructor
// releases them, so each pair keeps exactly one owner.
Picture& Picture::operator=(Picture&& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(surface_, other.surface_);
    std::swap(cr_, other.cr_);
    return *this;
}

Picture::~Picture() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// x and y place the other picture's top left corner in this context's current coordinates. Save
// and restore keep the caller's own source colour or pattern from being replaced.
void Picture::paint(const Picture& other, double x, double y) {
    cairo_surface_flush(other.surface_);
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// Makes each pixel either fully opaque or fully transparent, for hard edges without blending.
// Alpha below 128 is cleared; the rest becomes 255.
void Picture::hardenAlpha() {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24;
            if (a == 0 || a == 255) continue;
            if (a < 128) {
                row[x] = 0;
                continue;
            }
            // Dividing by alpha recovers the full colour; without it, edge pixels made opaque
            // would turn dark. A stored red of 100 at alpha 200 becomes 100 × 255 / 200 = 127.
            auto un = [&](unsigned c) { return std::min(255u, c * 255 / a); };
            row[x] = 0xFF000000u | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        }
    }
    // Cairo has to be told that its pixels were changed behind its back before it draws on them
    // again.
    cairo_surface_mark_dirty(surface_);
}

// Repeats each pixel as a scale × scale block with no smoothing: at scale 3, output column 5 reads
// source column 1. The enlarged size must also pass the constructor's 8192 limit, or it throws.
Picture Picture::upscaled(int scale) const {
    Picture out(width_ * scale, height_ * scale);
    cairo_surface_flush(surface_);
    const unsigned char* from = cairo_image_surface_get_data(surface_);
    int fromStride = cairo_image_surface_get_stride(surface_);
    unsigned char* to = cairo_image_surface_get_data(out.surface_);
    int toStride = cairo_image_surface_get_stride(out.surface_);
    for (int y = 0; y < out.height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(to + y * toStride);
        auto* src = reinterpret_cast<const std::uint32_t*>(from + (y / scale) * fromStride);
        for (int x = 0; x < out.width_; ++x) row[x] = src[x / scale];
    }
    cairo_surface_mark_dirty(out.surface_);
    return out;
}

Bytes Picture::png() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    platform::image::PngSettings settings;
    settings.compressionLevel = 6;
    settings.filters = platform::image::PngFilters::SubAndUp;
    // Cairo holds premultiplied native-endian ARGB; PNG wants straight RGBA.
    auto fillRow = [&](int y, std::uint8_t* row) {
        auto* src = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            std::uint32_t p = src[x];
            unsigned a = p >> 24;
            // Half of alpha is added to round to nearest, so 100 at alpha 200 gives 128. Alpha 0
            // is handled apart to avoid dividing by zero.
            auto un = [&](unsigned c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
            row[size_t(x) * 4 + 0] = std::uint8_t(un((p >> 16) & 255));
            row[size_t(x) * 4 + 1] = std::uint8_t(un((p >> 8) & 255));
            row[size_t(x) * 4 + 2] = std::uint8_t(un(p & 255));
            row[size_t(x) * 4 + 3] = std::uint8_t(a);
        }
    };
    std::string error;
    Bytes out = platform::image::encodePng(width_, height_, settings, fillRow, &error);
    if (out.empty()) throw std::runtime_error("cannot encode a picture as PNG: " + error);
    return out;
}

namespace {
// A non-null library marks the fonts as loaded. The faces are indexed by the numeric value of
// Face.
FT_Library library = nullptr;
cairo_font_face_t* faces[4] = {};
}  // namespace

// Once the library is set, later calls return at once, even with another folder. The order of the
// file names must match the values of Face, as useFace looks fonts up by that number.
void loadFaces(const std::string& fontFolder) {
    if (library) return;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not start");
    const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"};
    for (int i = 0; i < 4; ++i) {
        FT_Face face;
        std::string path = fontFolder + "/" + files[i];
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) throw std::runtime_error("cannot read font \"" + path + "\"");
        // The Cairo face refers to the FreeType face without owning it, so the FreeType face must
        // stay open as long as the fonts are in use.
        faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
}

// With hinting off for shapes and metrics, text widths grow in proportion to the size instead of
// snapping to whole pixels. Cairo copies the options, so they can be destroyed right away.
void useFace(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, faces[int(face)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Any other name, including an empty or misspelt one, gives the regular face without an error.
Face faceByName(const std::string& name) {
    if (name == "bold") return Face::Bold;
    if (name == "mono") return Face::Mono;
    if (name == "monobold") return Face::MonoBold;
    return Face::Regular;
}

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Only adds to the current path; filling or stroking is left to the caller. The radius is cut to
// half the shorter side, so a 40 × 10 box with radius 8 uses 5 and gets round ends.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, Cairo would draw a line from the previous point to the first arc.
    // The straight sides need no calls of their own, because each arc is joined to the end of the
    // one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

}  // namespace contentgen
