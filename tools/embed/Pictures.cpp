/*
 * Draws each picture from rectangles, lines, circles and polygons on a Canvas and returns it
 * unencoded. Because the canvas overwrites instead of blending, outlines come from painting a
 * large dark shape and then a smaller light one over it. The frame sheets place their cells by
 * fixed steps, and the virtual pad's picture and its text description share one button list and
 * one cell size, so they must change together.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace embed {

namespace {

constexpr Rgba white{255, 255, 255, 255};
constexpr Rgba ink{24, 26, 32, 255};
constexpr Rgba clear{0, 0, 0, 0};

// Scales the colour and keeps alpha. The clamp stops bright channels from wrapping: 200 × 1.35 =
// 270 becomes 255. Fractions are cut off, so 90 × 1.25 gives 112.
Rgba shade(Rgba c, double factor) {
    auto f = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * factor, 0.0, 255.0)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// Light falls from the top left: bright top row, slightly less bright left column, dark bottom
// row. These sit one pixel in, leaving the outermost pixels to the ink frame. Where they meet, the
// later one wins.
void bevel(Canvas& c, int x, int y, int w, int h, Rgba fill) {
    c.fillRect(x, y, w, h, fill);
    c.fillRect(x + 1, y + 1, w - 2, 1, shade(fill, 1.35));
    c.fillRect(x + 1, y + 1, 1, h - 2, shade(fill, 1.2));
    c.fillRect(x + 1, y + h - 2, w - 2, 1, shade(fill, 0.7));
    c.strokeRect(x, y, w, h, ink);
}

// Sizes the arrow by the shorter side, so it keeps its shape in wide frames. In a 20 × 10 frame s
// is 3, and "up" has its tip at y = 2 and its base at y = 6.8. An unknown mark draws nothing.
void drawMark(Canvas& c, const std::string& mark, int x, int y, int w, int h, Rgba colour) {
    double cx = x + w / 2.0, cy = y + h / 2.0, s = std::min(w, h) * 0.3;
    if (mark == "up")
        c.fillPolygon({{cx, cy - s}, {cx + s, cy + s * 0.6}, {cx - s, cy + s * 0.6}}, colour);
    else if (mark == "down")
        c.fillPolygon({{cx - s, cy - s * 0.6}, {cx + s, cy - s * 0.6}, {cx, cy + s}}, colour);
    else if (mark == "left")
        c.fillPolygon({{cx - s, cy}, {cx + s * 0.6, cy - s}, {cx + s * 0.6, cy + s}}, colour);
    else if (mark == "right")
        c.fillPolygon({{cx + s, cy}, {cx - s * 0.6, cy - s}, {cx - s * 0.6, cy + s}}, colour);
}

}  // namespace

Canvas buttonFrames(int width, int frameHeight, int frames, Rgba base, const std::string& mark) {
    Canvas c(width, frameHeight * frames, clear);
    for (int k = 0; k < frames; ++k) {
        // The frames repeat in threes: plain, lighter, darker.
        double factor = k % 3 == 1 ? 1.25 : k % 3 == 2 ? 0.75 : 1.0;
        Rgba fill = shade(base, factor);
        // From the fourth frame on, green replaces the caller's base colour but keeps the same
        // brightness step: frame 4 is (112, 187, 112).
        if (k >= 3) fill = shade(Rgba{90, 150, 90, 255}, factor);  // toggled states
        bevel(c, 0, k * frameHeight, width, frameHeight, fill);
        if (!mark.empty()) drawMark(c, mark, 0, k * frameHeight, width, frameHeight, white);
    }
    return c;
}

Canvas panel(int width, int height, Rgba fill, Rgba border, Rgba light) {
    Canvas c(width, height, fill);
    c.strokeRect(0, 0, width, height, border);
    // Pictures of 4 pixels or less on a side get no light edge, which would take up much of their
    // inside.
    if (width > 4 && height > 4) {
        c.fillRect(1, 1, width - 2, 1, light);
        c.fillRect(1, 1, 1, height - 2, light);
    }
    return c;
}

// Coordinates scale with w and h, though some strokes and margins are fixed in pixels. An unknown
// name returns a fully transparent picture.
Canvas symbol(const std::string& name, int w, int h) {
    Canvas c(w, h, clear);
    Rgba grey{200, 204, 214, 255};
    if (name == "check") {
        c.line(2, h / 2, w / 2 - 1, h - 4, ink);
        c.line(w / 2 - 1, h - 4, w - 3, 2, ink);
        // The same two strokes again, one pixel to the right, thicken the tick.
        c.line(3, h / 2, w / 2, h - 4, ink);
        c.line(w / 2, h - 4, w - 2, 2, ink);
    } else if (name == "plus") {
        c.fillRect(0, h / 2 - 1, w, 2, white);
        c.fillRect(w / 2 - 1, 0, 2, h, white);
    } else if (name == "minus") {
        c.fillRect(0, h / 2 - 1, w, 2, white);
    } else if (name == "dropdown") {
        c.fillPolygon({{0, 0}, {double(w), 0}, {w / 2.0, double(h)}}, white);
    } else if (name == "dot") {
        c.fillCircle(w / 2.0, h / 2.0, std::min(w, h) / 4.0, ink);
    } else if (name == "radio") {
        c.fillCircle(w / 2.0, h / 2.0, std::min(w, h) / 2.0, ink);
        // The white disc is one pixel smaller in radius, so a thin ink ring remains.
        c.fillCircle(w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 1, white);
    } else if (name == "box") {
        c = panel(w, h, white, ink, grey);
    } else if (name == "finger") {
        c.fillPolygon(
            {{0, h * 0.3}, {w * 0.6, h * 0.3}, {w * 0.6, 0}, {double(w), h * 0.5}, {w * 0.6, double(h)}, {w * 0.6, h * 0.7}, {0, h * 0.7}},
            white);
    } else if (name == "tooltip") {
        c.fillPolygon({{0, 0}, {double(w), 0}, {w / 2.0, double(h)}}, Rgba{250, 250, 210, 255});
    } else if (name == "close") {
        c.line(0, 0, w - 1, h - 1, white);
        c.line(w - 1, 0, 0, h - 1, white);
    } else if (name == "handle") {
        // Three parallel diagonals, 3 pixels apart, run from the right edge to the bottom edge.
        for (int k = 0; k < 3; ++k) c.line(w - 1, 3 * k + 1, 3 * k + 1, h - 1, grey);
    } else if (name == "interactive" || name == "transform") {
        c.strokeRect(1, 1, w - 2, h - 2, white);
        c.fillRect(0, 0, 3, 3, white);
        c.fillRect(w - 3, h - 3, 3, 3, white);
    } else if (name == "mover") {
        c.fillPolygon({{0, 0}, {w * 0.8, h * 0.45}, {w * 0.45, h * 0.55}, {w * 0.3, double(h)}}, white);
    } else if (name == "eraser") {
        c.fillPolygon({{w * 0.4, 0}, {double(w), h * 0.6}, {w * 0.6, double(h)}, {0, h * 0.4}}, white);
    } else if (name == "cross") {
        c.fillRect(w / 2, 0, 1, h, white);
        c.fillRect(0, h / 2, w, 1, white);
    } else if (name == "rotate") {
        for (int k = 0; k < 12; ++k) {
            // Twelve points cover three quarters of a circle, from 0 to 1.5π. As y grows
            // downwards, they run clockwise from the right, through the bottom and left, to the
            // top.
            double a = M_PI * 1.5 * k / 11;
            c.set(int(w / 2.0 + std::cos(a) * (w / 2.0 - 1)), int(h / 2.0 + std::sin(a) * (h / 2.0 - 1)), white);
        }
    } else if (name == "scaleX") {
        c.fillRect(0, h / 2, w, 1, white);
        c.fillPolygon({{0, h / 2.0}, {3, h / 2.0 - 3}, {3, h / 2.0 + 3}}, white);
        c.fillPolygon({{double(w), h / 2.0}, {w - 3.0, h / 2.0 - 3}, {w - 3.0, h / 2.0 + 3}}, white);
    } else if (name == "scaleY") {
        c.fillRect(w / 2, 0, 1, h, white);
        c.fillPolygon({{w / 2.0, 0}, {w / 2.0 - 3, 3}, {w / 2.0 + 3, 3}}, white);
        c.fillPolygon({{w / 2.0, double(h)}, {w / 2.0 - 3, h - 3.0}, {w / 2.0 + 3, h - 3.0}}, white);
    } else if (name == "scaleXY") {
        c.line(0, 0, w - 1, h - 1, white);
        c.fillRect(0, 0, 3, 3, white);
        c.fillRect(w - 3, h - 3, 3, 3, white);
    }
    return c;
}

// Four triangles meet at the centre (m, m): upper left, upper right, lower right, lower left. The
// corners outside the diamond stay transparent.
Canvas logo(int size) {
    Canvas c(size, size, clear);
    double m = size / 2.0;
    const Rgba quarters[] = {{0, 184, 230, 255}, {255, 196, 0, 255}, {230, 60, 110, 255}, {80, 200, 90, 255}};
    c.fillPolygon({{m, 0}, {m, m}, {0, m}}, quarters[0]);
    c.fillPolygon({{m, 0}, {double(size), m}, {m, m}}, quarters[1]);
    c.fillPolygon({{double(size), m}, {m, double(size)}, {m, m}}, quarters[2]);
    c.fillPolygon({{0, m}, {m, m}, {m, double(size)}}, quarters[3]);
    return c;
}

Canvas cursor() {
    Canvas c(24, 32, clear);
    std::vector<std::pair<double, double>> arrow = {{0, 0}, {0, 26}, {6.5, 20}, {11, 31}, {15, 29}, {10.5, 19}, {19, 19}};
    c.fillPolygon(arrow, Rgba{12, 14, 20, 255});
    c.set(0, 0, Rgba{12, 14, 20, 255});  // the tip sits on an edge of the polygon: make sure it is drawn
    // The lighter body lies inside the dark arrow, which is left showing as an outline; the white
    // glint goes on last.
    std::vector<std::pair<double, double>> body = {{1.5, 3.5}, {1.5, 22.5}, {6.8, 17.6}, {11.6, 28.6}, {13, 28}, {8.3, 17.2}, {15.3, 17.2}};
    c.fillPolygon(body, Rgba{176, 190, 214, 255});
    c.fillPolygon({{2.2, 5}, {2.2, 12}, {6, 9.5}}, white);
    return c;
}

Canvas transitionTiles(const std::string& shape) {
    // Circle radii for tiles 1 to 15. The first lights the four centre pixels, and the last covers
    // all but the four corner pixels.
    static const double radii[] = {0.8, 2.6, 4.6, 6.7, 8.9, 10.8, 13, 15, 16, 17, 18, 18.8, 20, 20.6, 21.3};
    Canvas c(544, 32, clear);
    for (int k = 0; k <= 16; ++k) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool on = false;
                double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
                // The two end tiles are fixed for every shape, which also keeps k - 1 within the
                // radius table. For "square", tile k is a centred block 2k pixels wide. For
                // "diamond", tile 1 is the four centre pixels. Any other name gives circles.
                if (k == 16)
                    on = true;
                else if (k == 0)
                    on = false;
                else if (shape == "square")
                    on = std::abs(dx) < k && std::abs(dy) < k;
                else if (shape == "diamond")
                    on = std::abs(x - 15.5) + std::abs(y - 15.5) <= 2 * k - 1;
                else
                    on = dx * dx + dy * dy <= radii[k - 1] * radii[k - 1];
                if (on) c.set(32 * k + x, y, white);
            }
    }
    return c;
}

Canvas diagonalGradient() {
    // The ramp's profile along x + y: an S-shaped fall, steepest at mid-grey (x + y = 127),
    // given at these points and followed linearly between them.
    static const std::pair<int, double> profile[] = {{84, 255}, {87, 252}, {95, 234}, {103, 212}, {111, 186}, {119, 158}, {127, 128},
                                                     {135, 99}, {143, 70}, {151, 45}, {159, 22},  {167, 5},   {170, 0}};
    auto grey = [](int s) {
        if (s <= profile[0].first) return 255.0;
        for (size_t i = 1; i < std::size(profile); ++i)
            if (s <= profile[i].first) {
                auto [s0, g0] = profile[i - 1];
                auto [s1, g1] = profile[i];
                // Linear step between two neighbours: s = 91 lies halfway between 87 and 95, so
                // the grey is 252 - 18 × 4 / 8 = 243.
                return g0 + (g1 - g0) * (s - s0) / (s1 - s0);
            }
        return 0.0;
    };
    Canvas c(128, 128, white);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Adding a half before floor rounds to the nearest value: 220.25 gives 220.
            auto g = static_cast<std::uint8_t>(std::floor(grey(x + y) + 0.5));
            c.set(x, y, Rgba{g, g, g, 255});
        }
    return c;
}

Canvas logoLight() {
    Canvas c(128, 128, clear);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            double d = std::hypot(x + 0.5 - 64, y + 0.5 - 64) / 64;
            // Alpha falls with the square of the distance to the rim: halfway out it is 160 × 0.25
            // = 40. Without the d < 1 test the square would rise again outside the circle, to
            // about 26 in the corners.
            if (d < 1) c.set(x, y, Rgba{255, 255, 255, static_cast<std::uint8_t>(std::floor(160 * (1 - d) * (1 - d) + 0.5))});
        }
    return c;
}

Canvas logoCorners() {
    Canvas c(128, 128, clear);
    Rgba edge{255, 255, 255, 200};
    // Each pass draws four L-shaped corners with arms 24 pixels long, one pixel further in than
    // the last. 104 is 128 - 24, where the right and bottom arms begin. Overlapping pixels keep
    // alpha 200, since nothing blends.
    for (int t = 0; t < 3; ++t) {
        c.fillRect(t, t, 24, 1, edge);
        c.fillRect(t, t, 1, 24, edge);
        c.fillRect(104 - t, t, 24, 1, edge);
        c.fillRect(127 - t, t, 1, 24, edge);
        c.fillRect(t, 127 - t, 24, 1, edge);
        c.fillRect(t, 104 - t, 1, 24, edge);
        c.fillRect(104 - t, 127 - t, 24, 1, edge);
        c.fillRect(127 - t, 104 - t, 1, 24, edge);
    }
    return c;
}

namespace {
// The order sets each button's place in the sheet, for both functions below.
const char* padButtons[] = {"a", "b", "c", "down", "left", "right", "up", "x", "y"};
}

Canvas virtualPad() {
    Canvas c(44 * 9, 45, clear);
    for (int i = 0; i < 9; ++i) {
        c.fillCircle(44 * i + 22, 22.5, 21, Rgba{40, 44, 56, 200});
        // The smaller disc leaves a dark rim 3 pixels wide.
        c.fillCircle(44 * i + 22, 22.5, 18, Rgba{120, 130, 150, 200});
        std::string name = padButtons[i];
        // Directions get an arrow; the letter buttons all get the same plain dot.
        if (name == "up" || name == "down" || name == "left" || name == "right")
            drawMark(c, name, 44 * i, 0, 44, 45, white);
        else
            c.fillCircle(44 * i + 22, 22.5, 6, white);
    }
    return c;
}

// One line per button, with its name, left, top, width and height: the second is "b = 44 0 44 45".
// The numbers must match the cells drawn by virtualPad.
std::string virtualPadDescription() {
    std::string out;
    for (int i = 0; i < 9; ++i) out += std::string(padButtons[i]) + " = " + std::to_string(44 * i) + " 0 44 45\n";
    return out;
}

}  // namespace embed
