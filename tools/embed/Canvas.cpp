/*
 * Draws simple shapes into a row-by-row pixel grid and encodes the grid as PNG. The shapes all
 * place their pixels through set, which drops points off the canvas, so callers may draw partly
 * outside it. Colours replace what was there, alpha included, without blending, so the order of
 * drawing decides what shows.
 */
#include "Canvas.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/image/PngWriter.h"

namespace embed {

Canvas::Canvas(int width, int height, Rgba fill) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

void Canvas::set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y * width_ + x)] = colour;
}

// Reading outside the canvas gives transparent black.
Rgba Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y * width_ + x)];
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, colour);
}

void Canvas::strokeRect(int x, int y, int w, int h, Rgba colour, int thickness) {
    fillRect(x, y, w, thickness, colour);
    fillRect(x, y + h - thickness, w, thickness, colour);
    fillRect(x, y, thickness, h, colour);
    fillRect(x + w - thickness, y, thickness, h, colour);
}

void Canvas::fillCircle(double cx, double cy, double radius, Rgba colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Distances are measured from the pixel's centre, hence the half.
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) set(x, y, colour);
        }
}

// Bresenham's line, with both end points drawn. From (0,0) to (2,1) the error starts at 1, and the
// pixels are (0,0), (1,1) and (2,1).
void Canvas::line(int x0, int y0, int x1, int y1, Rgba colour) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Canvas::fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            double px = x + 0.5, py = y + 0.5;
            bool inside = false;
            // j trails i and starts at the last point, which closes the outline without repeating
            // the first point. With no points the loop never runs.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                auto [xi, yi] = points[i];
                auto [xj, yj] = points[j];
                // Each edge crossed to the right of the centre flips the state. The first test
                // fails for a horizontal edge, so the division never meets a zero height.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
            }
            if (inside) set(x, y, colour);
        }
}

std::vector<std::uint8_t> Canvas::encodePng(bool withAlpha) const {
    platform::image::PngSettings settings;
    settings.alpha = withAlpha;
    settings.compressionLevel = 9;
    settings.filters = platform::image::PngFilters::None;
    size_t channels = withAlpha ? 4 : 3;
    auto fillRow = [&](int y, std::uint8_t* row) {
        for (int x = 0; x < width_; ++x) {
            Rgba p = get(x, y);
            std::uint8_t* at = &row[static_cast<size_t>(x) * channels];
            at[0] = p.r;
            at[1] = p.g;
            at[2] = p.b;
            if (withAlpha) at[3] = p.a;
        }
    };
    std::string error;
    auto out = platform::image::encodePng(width_, height_, settings, fillRow, &error);
    // An empty result is how the encoder's failure shows here.
    if (out.empty()) throw std::runtime_error("cannot encode a picture as PNG: " + error);
    return out;
}

}  // namespace embed
