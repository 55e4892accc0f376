#pragma once
// A small RGBA picture drawn with simple shapes, encoded as PNG with fixed settings so that
// the same drawing always gives the same bytes.
#include <cstdint>
#include <vector>

namespace embed {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    void set(int x, int y, Rgba colour);
    Rgba get(int x, int y) const;
    void fillRect(int x, int y, int w, int h, Rgba colour);
    // A frame of `thickness` pixels just inside the rectangle.
    void strokeRect(int x, int y, int w, int h, Rgba colour, int thickness = 1);
    void fillCircle(double cx, double cy, double radius, Rgba colour);
    void line(int x0, int y0, int x1, int y1, Rgba colour);
    // A filled polygon (pixel centres inside by the even-odd rule).
    void fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba colour);

    // 8-bit RGBA, or 8-bit RGB when `withAlpha` is false.
    std::vector<std::uint8_t> encodePng(bool withAlpha = true) const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

}  // namespace embed
