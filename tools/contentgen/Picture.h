#pragma once
// A picture drawn with Cairo and written as PNG with fixed settings, so that the same drawing
// always gives the same bytes. Text is drawn with font files loaded once at start, never with
// whatever fonts the machine happens to have.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

using Bytes = std::vector<std::uint8_t>;

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};
// "#RRGGBB", or "#RRGGBBAA" with the opacity last; fails naming the text otherwise.
Colour parseColour(const std::string& text);
Colour mix(Colour a, Colour b, double t);
Colour shade(Colour c, double factor);  // factor < 1 darkens, > 1 lightens

class Picture {
public:
    Picture(int width, int height);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    ~Picture();

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Draws `other` with its top-left corner at (x, y).
    void paint(const Picture& other, double x, double y);
    // Every pixel snapped to fully opaque or fully clear, for pixel-art sheets.
    void hardenAlpha();
    // A picture of `scale` times the size, each pixel a block (nearest neighbour).
    Picture upscaled(int scale) const;
    // 8-bit straight RGBA PNG.
    Bytes png() const;

private:
    int width_ = 0, height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

enum class Face { Regular, Bold, Mono, MonoBold };
// Loads the faces from the font folder; call once before any text is drawn.
void loadFaces(const std::string& fontFolder);
// Selects the face at `size` pixels, with fixed rendering options.
void useFace(cairo_t* cr, Face face, double size);
Face faceByName(const std::string& name);

void setColour(cairo_t* cr, Colour c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace contentgen
