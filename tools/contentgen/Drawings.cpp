/*
 * Draws with cairo from JSON descriptions: nested lists of shapes, and cartoon figures posed by
 * name. drawShapes walks a list, builds a path for each simple shape and hands it to finish, which
 * paints it and clears it; groups call drawShapes again under a changed transform. poseFor turns a
 * pose name and frame into numbers, and drawFigure turns those numbers and a look into a picture,
 * painted from back to front. Cairo's save and restore do not cover the current path, so each
 * helper must leave it empty for the next one.
 */
#include "Drawings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace contentgen {

namespace {
const Colour black{0, 0, 0, 1}, white{1, 1, 1, 1};
}  // namespace

// The four bounds matter only for a list of colours: a vertical gradient runs from y0 to y1, a
// horizontal one from x0 to x1. A plain string ignores them.
void setFill(cairo_t* cr, const Json& value, double y0, double y1, double x0, double x1, bool horizontal) {
    if (value.IsString()) {
        setColour(cr, parseColour(value.GetString()));
        return;
    }
    // At least two colours are needed, since the stop positions below divide by the size less one.
    if (!value.IsArray() || value.Size() < 2) throw std::runtime_error("a fill is a colour or a list of colours");
    cairo_pattern_t* gradient = horizontal ? cairo_pattern_create_linear(x0, 0, x1, 0) : cairo_pattern_create_linear(0, y0, 0, y1);
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        Colour c = parseColour(value[i].GetString());
        // Stops are spread evenly: three colours land at 0, 0.5 and 1.
        cairo_pattern_add_color_stop_rgba(gradient, double(i) / (value.Size() - 1), c.r, c.g, c.b, c.a);
    }
    cairo_set_source(cr, gradient);
    // The context holds its own reference once the gradient is its source, so the one made here
    // can be dropped.
    cairo_pattern_destroy(gradient);
}

namespace {

// Fills and outlines the current path with the shape's "fill", "stroke" and "width".
void finish(cairo_t* cr, const Json& shape) {
    double x0, y0, x1, y1;
    // The extents are those of the bare path without the stroke, so a gradient spans the shape
    // itself. They must be taken while the path still exists.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    if (has(shape, "fill")) {
        setFill(cr, shape["fill"], y0, y1, x0, x1, flag(shape, "horizontal", false));
        // Preserving keeps the path for the stroke, which is laid over the edge of the fill.
        cairo_fill_preserve(cr);
    }
    if (has(shape, "stroke")) {
        setColour(cr, colour(shape, "stroke"));
        cairo_set_line_width(cr, number(shape, "width", 4));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
    }
    // Drops the preserved path. Without this the next shape would be added to it and both would be
    // painted again.
    cairo_new_path(cr);
}

void pointsPath(cairo_t* cr, const std::vector<double>& p, bool close) {
    // Two points are the least allowed, so four numbers, and an odd count is refused because a
    // point would lack its y.
    if (p.size() < 4 || p.size() % 2) throw std::runtime_error("a point list needs pairs of numbers");
    cairo_move_to(cr, p[0], p[1]);
    for (size_t i = 2; i + 1 < p.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    if (close) cairo_close_path(cr);
}

}  // namespace

// An arrow of half-size `s` around (cx, cy), pointing left (0), down (1), up (2) or right (3).
void arrowPath(cairo_t* cr, double cx, double cy, double s, int direction) {
    // The outline below points up, with y growing downward, and is turned by these angles. For
    // direction 0 the tip (0, -s) turned by -90 degrees becomes (-s, 0), which is left.
    static const double angle[4] = {-M_PI / 2, M_PI, 0, M_PI / 2};
    const double shape[][2] = {{0, -1}, {0.92, -0.05}, {0.4, -0.05}, {0.4, 0.9}, {-0.4, 0.9}, {-0.4, -0.05}, {-0.92, -0.05}};
    // The mask keeps the index within the table: 4 wraps to 0 and -1 to 3.
    double a = angle[direction & 3];
    for (size_t i = 0; i < 7; ++i) {
        double x = shape[i][0] * s, y = shape[i][1] * s;
        double rx = cx + x * std::cos(a) - y * std::sin(a), ry = cy + x * std::sin(a) + y * std::cos(a);
        if (i == 0)
            cairo_move_to(cr, rx, ry);
        else
            cairo_line_to(cr, rx, ry);
    }
    cairo_close_path(cr);
}

void drawText(cairo_t* cr, const std::string& words, double x, double y, double size, Face face, Colour fill, const Colour* outline,
              double outlineWidth, const std::string& align, const Json* gradient) {
    // The face and size must be set before measuring, since the extents depend on them.
    useFace(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, words.c_str(), &e);
    // Sideways placement uses the advance width; a word other than "left" or "right" centres the
    // text on x.
    double left = align == "left" ? x : align == "right" ? x - e.x_advance : x - e.x_advance / 2;
    // Centres the inked height on y rather than the baseline. With a bearing of -20 and a height
    // of 24 the baseline is y + 8, so the ink runs from y - 12 to y + 12.
    double baseline = y - (e.y_bearing + e.height / 2);
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, words.c_str());
    // The outline goes down first, and the fill then covers its inner half. A width of 6 therefore
    // shows as about 3 outside the letters.
    if (outline) {
        setColour(cr, *outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (gradient) {
        double x0, y0, x1, y1;
        // Measures the letters themselves, so the gradient runs its full length over the text
        // whatever its size.
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        setFill(cr, *gradient, y0, y1);
    } else {
        setColour(cr, fill);
    }
    cairo_fill(cr);
}

// The first key that matches decides the kind of a shape, so the order of the tests matters:
// "text" with "rotate" is a turned text, not a turned group. Each shape is wrapped in save and
// restore, which keeps its transform and colours from reaching its neighbours.
void drawShapes(cairo_t* cr, const Json& shapes, Random& random) {
    if (!shapes.IsArray()) throw std::runtime_error("\"shapes\" must be a list");
    for (auto& s : shapes.GetArray()) {
        cairo_save(cr);
        if (has(s, "rect")) {
            auto r = numbers(s, "rect");
            if (r.size() != 4) throw std::runtime_error("\"rect\" is x, y, width, height");
            if (has(s, "radius"))
                roundedRect(cr, r[0], r[1], r[2], r[3], number(s, "radius"));
            else
                cairo_rectangle(cr, r[0], r[1], r[2], r[3]);
            finish(cr, s);
        } else if (has(s, "ellipse") || has(s, "circle")) {
            auto e = numbers(s, has(s, "ellipse") ? "ellipse" : "circle");
            // A third number alone serves as both radii, so [10, 20, 5] is a circle of radius 5.
            // With fewer than three numbers at() throws.
            double rx = e.at(2), ry = e.size() > 3 ? e[3] : e[2];
            cairo_save(cr);
            cairo_translate(cr, e.at(0), e.at(1));
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // The scale is undone before painting, because a pen under it would draw a thicker
            // line along the longer axis. The path keeps its stretched form.
            cairo_restore(cr);
            finish(cr, s);
        } else if (has(s, "poly")) {
            pointsPath(cr, numbers(s, "poly"), true);
            finish(cr, s);
        } else if (has(s, "line")) {
            pointsPath(cr, numbers(s, "line"), false);
            finish(cr, s);
        } else if (has(s, "arrow")) {
            auto at = numbers(s, "at");
            arrowPath(cr, at.at(0), at.at(1), number(s, "size", 40), int(number(s, "arrow")));
            finish(cr, s);
        } else if (has(s, "text")) {
            auto at = numbers(s, "at");
            Colour outline = colour(s, "stroke", black);
            bool outlined = has(s, "stroke");
            if (has(s, "rotate")) {
                // Moves the origin to the anchor and then draws at (0, 0), so the text turns about
                // its own anchor and not the corner of the picture.
                cairo_translate(cr, at.at(0), at.at(1));
                cairo_rotate(cr, number(s, "rotate") * M_PI / 180);
                at = {0, 0};
            }
            // A list of colours has to go in as a gradient, since colour() accepts only a string
            // and would throw. White merely fills the unused parameter.
            bool gradient = has(s, "fill") && s["fill"].IsArray();
            drawText(cr, text(s, "text"), at.at(0), at.at(1), number(s, "size", 32), faceByName(text(s, "face", "bold")),
                     gradient ? white : colour(s, "fill", white), outlined ? &outline : nullptr, number(s, "width", 6),
                     text(s, "align", "center"), gradient ? &s["fill"] : nullptr);
        } else if (has(s, "rays")) {
            auto c = numbers(s, "centre");
            int n = int(number(s, "rays"));
            double r = number(s, "radius");
            for (int i = 0; i < n; ++i) {
                // Each ray takes half of its step and leaves the other half open: 12 rays are 30
                // degrees apart and 15 degrees wide. All go into one path, so a gradient runs
                // across the whole burst.
                double a0 = 2 * M_PI * i / n, a1 = a0 + M_PI / n;
                cairo_move_to(cr, c.at(0), c.at(1));
                cairo_line_to(cr, c[0] + r * std::cos(a0), c[1] + r * std::sin(a0));
                cairo_line_to(cr, c[0] + r * std::cos(a1), c[1] + r * std::sin(a1));
                cairo_close_path(cr);
            }
            finish(cr, s);
        } else if (has(s, "figure")) {
            auto at = numbers(s, "at");
            auto size = numbers(s, "size");
            cairo_translate(cr, at.at(0), at.at(1));
            if (flag(s, "mirror", false)) {
                // Shifting by the width and then flipping maps x to width - x, so the mirrored
                // figure stays in the same box.
                cairo_translate(cr, size.at(0), 0);
                cairo_scale(cr, -1, 1);
            }
            // A figure in a list of shapes is a still one: frame 0 of 1, the start of its pose.
            drawFigure(cr, s["figure"], int(size.at(0)), int(size.at(1)), poseFor(text(s, "pose", "still"), 0, 1));
        } else if (has(s, "repeat")) {
            auto r = numbers(s, "repeat");
            if (r.size() != 4) throw std::runtime_error("\"repeat\" is columns, rows, step x, step y");
            for (int j = 0; j < int(r[1]); ++j)
                for (int i = 0; i < int(r[0]); ++i) {
                    cairo_save(cr);
                    // The steps are offsets from the original place, so 3 columns with a step of
                    // 100 are drawn at 0, 100 and 200.
                    cairo_translate(cr, i * r[2], j * r[3]);
                    drawShapes(cr, member(s, "shapes"), random);
                    cairo_restore(cr);
                }
        } else if (has(s, "scatter")) {
            auto area = numbers(s, "area");
            // The stream is seeded from the shape itself, so the arrangement does not depend on
            // what was drawn earlier. For the same reason a scatter inside a repeat looks alike in
            // each copy.
            Random own(std::uint64_t(integer(s, "seed", 1)));
            std::vector<double> scale = has(s, "scale") ? numbers(s, "scale") : std::vector<double>{1, 1};
            for (int i = 0; i < int(number(s, "scatter")); ++i) {
                cairo_save(cr);
                cairo_translate(cr, own.range(area.at(0), area[0] + area.at(2)), own.range(area.at(1), area[1] + area.at(3)));
                // A number is drawn even for the default scale of 1 to 1, so giving a "scale"
                // changes sizes without moving the pieces.
                double k = own.range(scale.at(0), scale.at(1));
                cairo_scale(cr, k, k);
                drawShapes(cr, member(s, "shapes"), own);
                cairo_restore(cr);
            }
        } else if (has(s, "rotate") && has(s, "shapes")) {
            auto about = has(s, "about") ? numbers(s, "about") : std::vector<double>{0, 0};
            // Cairo applies the transform added last to the points first: the centre goes to the
            // origin, the turn is made there, and the centre goes back.
            cairo_translate(cr, about.at(0), about.at(1));
            cairo_rotate(cr, number(s, "rotate") * M_PI / 180);
            cairo_translate(cr, -about[0], -about[1]);
            drawShapes(cr, member(s, "shapes"), random);
        } else if (has(s, "alpha") && has(s, "shapes")) {
            // The children are drawn opaque into a group and faded once as a whole. Fading them
            // one by one would let overlapping shapes show through each other.
            cairo_push_group(cr);
            drawShapes(cr, member(s, "shapes"), random);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, number(s, "alpha"));
        } else if (has(s, "shapes")) {
            drawShapes(cr, member(s, "shapes"), random);
        } else {
            throw std::runtime_error("a shape of no known kind");
        }
        cairo_restore(cr);
    }
}

// ---------------------------------------------------------------------------------------------
// Figures

Pose poseFor(const std::string& name, int frame, int frames) {
    Pose p;
    // Runs from 0 on the first frame to 1 on the last. A single frame stays at 0, which also
    // avoids dividing by zero.
    double t = frames > 1 ? double(frame) / (frames - 1) : 0;
    // Falls from 1 to about 0.05 over the pose, so what is multiplied by it starts strongly and
    // eases off.
    double settle = std::exp(-3 * t);
    std::string base = name;
    bool miss = false;
    // The prefix is five characters long: "miss-left" is built as "left", and the changes for a
    // miss are made at the end.
    if (base.rfind("miss-", 0) == 0) {
        miss = true;
        base = base.substr(5);
    }
    // drawFigure reads 0 as a smile, 2 as a frown, 3 as a wide-open mouth and other values as a
    // smaller open one.
    p.mouth = 1;
    if (base == "idle") {
        p.crouch = 0.5 * (1 - t);
        p.armLeft = p.armRight = 0.35;
        p.mouth = 0;
    } else if (base == "left" || base == "right") {
        double side = base == "left" ? -1 : 1;
        // The lean starts at 0.3 to the named side and eases to about 0.19, so the note is held
        // rather than dropped. The arm on that side is raised.
        p.lean = side * 0.3 * (0.6 + 0.4 * settle);
        (side < 0 ? p.armLeft : p.armRight) = 1.7;
        (side < 0 ? p.armRight : p.armLeft) = 0.5;
        p.tilt = side * 0.15;
    } else if (base == "up") {
        p.lift = 0.03 * settle;
        // Arm angles are in radians from hanging straight down: about 1.57 is level and 3.14
        // straight up, so 2.7 is almost overhead.
        p.armLeft = 2.7;
        p.armRight = 0.5;
        p.mouth = 3;
    } else if (base == "down") {
        p.crouch = 0.5 + 0.3 * settle;
        p.armLeft = p.armRight = 0.15;
        p.tilt = 0.05;
    } else if (base == "hey" || base == "cheer") {
        // The arms alternate between 2.8 and 2.5 on even and odd frames, which makes them wave.
        p.armLeft = p.armRight = 2.8 - 0.3 * (frame % 2);
        p.lift = 0.02 * settle;
        p.mouth = 3;
    } else if (base == "attack") {
        p.lean = 0.4 * settle;
        p.armRight = 1.5;
        p.armLeft = 0.8;
        p.mouth = 2;
    } else if (base == "hit") {
        p.lean = -0.25;
        p.eyes = 2;
        p.mouth = 3;
        p.shake = frame % 2 ? 6 : -6;
    } else if (base == "dies") {
        // The fall is complete at about 71% of the frames, and the body then lies still while the
        // tint goes on deepening.
        p.fall = std::min(1.0, t * 1.4);
        p.eyes = 2;
        p.mouth = 3;
        p.tint = Colour{0.35, 0.4, 0.6, 0.35 * t};
    } else if (base == "deadloop") {
        // The fall and tint equal the last frame of "dies", so the loop can follow it without a
        // jump in either.
        p.fall = 1;
        p.eyes = 2;
        p.mouth = 2;
        p.crouch = 0.1 * (frame % 2);
        p.tint = Colour{0.35, 0.4, 0.6, 0.35};
    } else if (base == "deadconfirm") {
        p.fall = 1;
        p.eyes = 1;
        p.mouth = 0;
        // The glow and the white tint are strongest on the first frame and gone by the last.
        p.glow = 1 - t;
        p.tint = Colour{1, 1, 1, 0.6 * (1 - t)};
    } else if (base == "shaking" || base == "fear") {
        p.shake = frame % 2 ? 5 : -5;
        p.mouth = base == "fear" ? 3 : 2;
        p.armLeft = p.armRight = base == "fear" ? 2.0 : 0.9;
        p.crouch = 0.3;
    } else if (base == "sad") {
        p.crouch = 0.4;
        p.tilt = 0.25;
        p.mouth = 2;
        p.eyes = 1;
        p.armLeft = p.armRight = 0.1;
    } else if (base == "dance") {
        // 31 frames: 0 to 14 swing left, 15 to 29 swing right, 30 the start of the left swing.
        int k = frame == 30 ? 0 : frame;
        double side = k < 15 ? -1 : 1;
        // Progress within the current swing. Frame 20 is 5 frames into the right swing, so phase
        // is 0.33 and the crouch 0.45 * 0.67 = 0.3.
        double phase = double(k % 15) / 15;
        p.lean = side * 0.1;
        // The hair is thrown against the lean and comes to rest as the swing ends.
        p.hair = -side * 0.5 * (1 - phase);
        p.crouch = 0.45 * (1 - phase);
        p.armLeft = 0.4 + (side < 0 ? 0.5 : 0);
        p.armRight = 0.4 + (side > 0 ? 0.5 : 0);
        p.tilt = side * 0.08;
        p.mouth = 0;
    } else if (base == "hairblow") {
        p.hair = 1;
        p.lean = -0.05;
        p.crouch = 0.1 * (frame % 2);
        p.mouth = 0;
    } else if (base == "hairfall") {
        // Starts at the full sway that "hairblow" holds and lets it sink to nothing.
        p.hair = 1 - t;
        p.crouch = 0.3 * t;
        p.mouth = 0;
    } else if (base == "math") {
        p.prop = "book";
        p.armRight = 1.3;
        p.armLeft = 1.1;
    } else if (base == "good") {
        p.prop = "thumb";
        p.armRight = 2.2;
        p.eyes = 1;
        p.mouth = 0;
    } else if (base == "still") {
        p.mouth = 0;
    } else {
        throw std::runtime_error("no pose named \"" + name + "\"");
    }
    // Comes after the base pose because it overrides its mouth, eyes and tint; the lean and arms
    // stay, so a missed note still shows its direction.
    if (miss) {
        p.mouth = 2;
        p.eyes = 1;
        p.tint = Colour{0.35, 0.2, 0.7, 0.45};
    }
    return p;
}

namespace {

// Paints the current path and uses it up, because the last stroke does not preserve it. The
// callers rely on this to start their next path clean.
void blob(cairo_t* cr, Colour fill, Colour outline, double width) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Only adds to the path, so the caller must paint it. The scale is undone first, which keeps the
// outline evenly thick.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Draws the line twice, wide in the outline colour and then narrower in the fill, which leaves a
// border of `line` on each side. A width of 10 with a line of 2 is stroked at 14 and then at 10.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour fill, Colour outline, double line) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, outline);
    cairo_set_line_width(cr, width + 2 * line);
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

bool hasExtra(const Json& look, const std::string& what) {
    // A look without "extras" has none; a list with anything but strings throws.
    for (auto& e : texts(look, "extras"))
        if (e == what) return true;
    return false;
}

}  // namespace

// Finds the centre and radius of the head from the same proportions as drawFigure, so a change to
// the measures there must be made here too. Lean and shake are counted; crouch, lift, fall and
// tilt are not. With no seat and the default look, a frame of 200 by 400 gives a figure of 368, a
// radius of about 58.9 and a centre near (100, 125.5).
Head figureHead(const Json& look, int width, int height, const Pose& pose) {
    double W = width, H = height;
    double seatHeight = text(look, "seat", "").empty() ? 0 : H * 0.26;
    double figure = (H * 0.92 - seatHeight) * number(look, "scale", 1.0);
    double bodyW = std::min(W * number(look, "bodyWidth", 0.3), figure * 0.32);
    double headR = figure * number(look, "head", 0.16);
    double legLen = figure * (seatHeight == 0 ? 0.3 : 0.2), torsoH = figure * 0.28;
    double neck = (H * 0.97 - seatHeight) - legLen - torsoH + torsoH * 0.05;
    return {W / 2 + pose.lean * bodyW + pose.shake, neck - headR * 0.92, headR};
}

// Paints one frame of a figure: glow, seat, back hair, legs, left arm, body, head, right arm, then
// props. Later parts cover earlier ones, so the order of the blocks is the depth order.
void drawFigure(cairo_t* cr, const Json& look, int width, int height, const Pose& pose) {
    Colour skin = colour(look, "skin", parseColour("#F3C9A6")), hair = colour(look, "hair", parseColour("#3A2A20"));
    Colour shirt = colour(look, "shirt", parseColour("#E0E0E0")), pants = colour(look, "pants", parseColour("#303860"));
    Colour shoes = colour(look, "shoes", parseColour("#202020")), accent = colour(look, "accent", parseColour("#D02020"));
    Colour ink = colour(look, "outline", black);
    std::string hairStyle = text(look, "hairStyle", "short");
    std::string seat = text(look, "seat", "");
    // The outline grows with the frame, 3 at a height of 480, and never gets thinner than 2.
    double line = std::max(2.0, height / 160.0);

    double W = width, H = height;
    double seatHeight = seat.empty() ? 0 : H * 0.26;
    // With a seat, the "ground" of the figure is the top of the seat, and the figure is made
    // smaller to fit above it.
    double ground = H * 0.97 - seatHeight;
    double figure = (H * 0.92 - seatHeight) * number(look, "scale", 1.0);
    // The body is also held to 32% of the figure's height, so a wide frame does not make it squat.
    double bodyW = std::min(W * number(look, "bodyWidth", 0.3), figure * 0.32);
    double headR = figure * number(look, "head", 0.16);
    double legLen = figure * (seat.empty() ? 0.3 : 0.2);
    double torsoH = figure * 0.28;

    cairo_save(cr);
    // Painted before the group opens, so the light lies behind the figure and the tint does not
    // touch it.
    if (pose.glow > 0) {
        cairo_pattern_t* g = cairo_pattern_create_radial(W / 2, H * 0.55, 0, W / 2, H * 0.55, W * 0.5);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.8 * pose.glow);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    // Everything up to the pop is collected in a group, which serves later as both the picture and
    // the mask for the tint. The seat is in it too and is tinted along with the figure.
    cairo_push_group(cr);

    if (seat == "speaker") {
        double sx = W * 0.12, sw = W * 0.76, sy = H * 0.97 - seatHeight;
        roundedRect(cr, sx, sy, sw, seatHeight, 10);
        blob(cr, parseColour("#3A3F52"), ink, line);
        for (int i = 0; i < 2; ++i) {
            // The two cones sit at 27% and 73% of the width, evenly about the middle.
            ellipse(cr, sx + sw * (0.27 + 0.46 * i), sy + seatHeight * 0.5, seatHeight * 0.36, seatHeight * 0.36);
            blob(cr, parseColour("#1C1F2A"), ink, line);
            ellipse(cr, sx + sw * (0.27 + 0.46 * i), sy + seatHeight * 0.5, seatHeight * 0.14, seatHeight * 0.14);
            blob(cr, parseColour("#5A6075"), ink, line);
        }
    } else if (seat == "chair") {
        double sx = W * 0.22, sw = W * 0.56, sy = H * 0.97 - seatHeight;
        cairo_rectangle(cr, sx, sy, sw, seatHeight * 0.18);
        blob(cr, parseColour("#8A5A30"), ink, line);
        // The legs are 12 wide, so starting 20 before the right edge leaves the same gap of 8 as
        // on the left.
        for (double lx : {sx + 8, sx + sw - 20}) {
            cairo_rectangle(cr, lx, sy, 12, seatHeight);
            blob(cr, parseColour("#6A4020"), ink, line);
        }
    }

    double cx = W / 2 + pose.lean * bodyW + pose.shake;
    double feet = ground;
    // Falling turns the whole figure about its feet and lays it down, raised by the thickness of
    // its back and arm so that the body lying on the ground stays inside the frame.
    cairo_translate(cr, W / 2 + pose.fall * figure * 0.4, feet - pose.fall * bodyW * 0.85);
    // A full fall turns the figure by about 83 degrees with its head to the left, which is why it
    // is also moved to the right. Points meet these transforms from the last to the first: the
    // squash about the feet, then the lift, then the turn. The seat is already drawn and does not
    // move.
    cairo_rotate(cr, -pose.fall * 1.45);
    cairo_translate(cr, -W / 2, -feet);
    cairo_translate(cr, 0, -pose.lift * figure);
    cairo_translate(cr, 0, feet);
    // Squashes the height about the feet, which stay in place: a crouch of 0.5 gives 93% of the
    // height.
    cairo_scale(cr, 1, 1 - 0.14 * pose.crouch);
    cairo_translate(cr, 0, -feet);

    double hip = feet - legLen;
    double shoulder = hip - torsoH;
    // Slightly below the shoulder line, so the head overlaps the body and leaves no gap.
    double neck = shoulder + torsoH * 0.05;
    double headCy = neck - headR * 0.92;
    // The hips take only 60% of the lean. With a lean of 0.3 and a body width of 60, the shoulders
    // move by 18 and the hips by 10.8, which slants the body.
    double hipX = cx - pose.lean * bodyW * 0.4;

    // Back hair (long styles hang behind the body).
    if (hairStyle == "long" || hairStyle == "ponytail") {
        // The factors on the sway grow from 1 to 1.6 down the hair, so the tips swing furthest
        // while the roots stay at the head.
        double sway = pose.hair * headR * 1.2;
        cairo_move_to(cr, cx - headR * 1.05, headCy - headR * 0.2);
        cairo_curve_to(cr, cx - headR * 1.3 + sway, shoulder + torsoH * 0.3, cx - headR * 1.1 + sway * 1.4, shoulder + torsoH * 0.7,
                       cx - headR * 0.6 + sway * 1.6, shoulder + torsoH * 0.75);
        cairo_line_to(cr, cx + headR * 0.6 + sway * 1.6, shoulder + torsoH * 0.75);
        cairo_curve_to(cr, cx + headR * 1.1 + sway * 1.4, shoulder + torsoH * 0.7, cx + headR * 1.3 + sway, shoulder + torsoH * 0.3,
                       cx + headR * 1.05, headCy - headR * 0.2);
        cairo_close_path(cr);
        blob(cr, hair, ink, line);
    }

    // Legs.
    double legW = bodyW * 0.3;
    for (int side : {-1, 1}) {
        double top = hipX + side * bodyW * 0.22;
        // Crouching spreads the feet, from a quarter of the body width on each side to a half at a
        // crouch of 1.
        double footX = cx + side * bodyW * (0.25 + 0.25 * pose.crouch);
        if (seat.empty()) {
            limb(cr, top, hip, footX, feet - legW * 0.4, legW, pants, ink, line);
            ellipse(cr, footX + side * legW * 0.3, feet - legW * 0.35, legW * 0.75, legW * 0.42);
            blob(cr, shoes, ink, line);
        } else {
            // Seated legs hang a little below the top of the seat, in front of it, and do not
            // spread with the crouch.
            limb(cr, top, hip, top + side * legW * 0.3, feet + seatHeight * 0.1 - legW * 0.3, legW, pants, ink, line);
            ellipse(cr, top + side * legW * 0.45, feet + seatHeight * 0.1 - legW * 0.3, legW * 0.7, legW * 0.4);
            blob(cr, shoes, ink, line);
        }
    }

    // Arms go behind or in front of the body by side; the back one first.
    double armW = bodyW * 0.22, armLen = torsoH * 1.05;
    auto arm = [&](int side, double angle) {
        double sx = cx + side * bodyW * 0.42, sy = shoulder + armW * 0.7;
        // Multiplying by the side mirrors the arm, so a positive angle swings either arm outward.
        // At 0 it hangs straight down.
        double ex = sx + side * std::sin(angle) * armLen, ey = sy + std::cos(angle) * armLen;
        double mx = sx + side * std::sin(angle) * armLen * 0.45, my = sy + std::cos(angle) * armLen * 0.45;
        limb(cr, sx, sy, ex, ey, armW, skin, ink, line);
        // The sleeve lies over the upper 45% of the arm and is 15% thicker, so that it hides the
        // skin beneath.
        limb(cr, sx, sy, mx, my, armW * 1.15, shirt, ink, line);
        ellipse(cr, ex, ey, armW * 0.62, armW * 0.62);
        blob(cr, skin, ink, line);
        // The end of the arm is returned so that props can be placed in the hand.
        return std::pair<double, double>(ex, ey);
    };
    // The left arm is drawn before the body, which covers its shoulder; the right one waits until
    // after the head so that it lies in front.
    auto leftHand = arm(-1, pose.armLeft);

    // Body.
    if (hasExtra(look, "dress") || hasExtra(look, "skirt")) {
        cairo_move_to(cr, cx - bodyW * 0.45, shoulder);
        cairo_line_to(cr, cx + bodyW * 0.45, shoulder);
        // The hem hangs from the hips, not the shoulders, so it follows the lean. A dress reaches
        // 35% down the legs and a skirt 15%; with both, the dress decides.
        cairo_line_to(cr, hipX + bodyW * 0.7, hip + legLen * (hasExtra(look, "dress") ? 0.35 : 0.15));
        cairo_line_to(cr, hipX - bodyW * 0.7, hip + legLen * (hasExtra(look, "dress") ? 0.35 : 0.15));
        cairo_close_path(cr);
        blob(cr, shirt, ink, line);
    } else {
        cairo_move_to(cr, cx - bodyW * 0.5, shoulder + bodyW * 0.1);
        cairo_line_to(cr, cx + bodyW * 0.5, shoulder + bodyW * 0.1);
        // The shirt ends a little below the hips to cover the tops of the legs.
        cairo_line_to(cr, hipX + bodyW * 0.42, hip + legW * 0.3);
        cairo_line_to(cr, hipX - bodyW * 0.42, hip + legW * 0.3);
        cairo_close_path(cr);
        blob(cr, shirt, ink, line);
    }
    if (hasExtra(look, "tie")) {
        cairo_move_to(cr, cx, shoulder + 4);
        cairo_line_to(cr, cx + bodyW * 0.08, shoulder + torsoH * 0.5);
        cairo_line_to(cr, cx, shoulder + torsoH * 0.62);
        cairo_line_to(cr, cx - bodyW * 0.08, shoulder + torsoH * 0.5);
        cairo_close_path(cr);
        blob(cr, accent, ink, line * 0.7);
    }
    if (hasExtra(look, "stripe")) {
        cairo_rectangle(cr, cx - bodyW * 0.46, shoulder + torsoH * 0.35, bodyW * 0.92, torsoH * 0.14);
        setColour(cr, accent);
        cairo_fill(cr);
    }

    // Head.
    cairo_save(cr);
    // The tilt turns the head about the neck, so it stays joined to the body. The save around it
    // ends after the mouth, which keeps the right arm and the props from tilting.
    cairo_translate(cr, cx, neck);
    cairo_rotate(cr, pose.tilt);
    cairo_translate(cr, -cx, -neck);
    double hx = cx, hy = headCy;
    // Horns come before the skull, which then hides their bases.
    if (hasExtra(look, "horns")) {
        for (int side : {-1, 1}) {
            cairo_move_to(cr, hx + side * headR * 0.45, hy - headR * 0.7);
            cairo_line_to(cr, hx + side * headR * 0.95, hy - headR * 1.55);
            cairo_line_to(cr, hx + side * headR * 0.8, hy - headR * 0.55);
            cairo_close_path(cr);
            blob(cr, accent, ink, line);
        }
    }
    ellipse(cr, hx, hy, headR, headR * 1.02);
    blob(cr, skin, ink, line);
    // Hair on top.
    double sway = pose.hair * headR * 0.4;
    if (hairStyle == "spiky") {
        cairo_move_to(cr, hx - headR * 1.02, hy - headR * 0.05);
        for (int i = 0; i <= 6; ++i) {
            double a = M_PI + M_PI * i / 6;
            // Seven points lie 30 degrees apart over the top half of the head. The odd ones stand
            // out to 1.45 radii, giving three spikes, and only these tips move with the sway.
            double r = i % 2 ? headR * 1.45 : headR * 1.02;
            cairo_line_to(cr, hx + std::cos(a) * r + sway * (i % 2), hy + std::sin(a) * r);
        }
        cairo_line_to(cr, hx + headR * 1.02, hy - headR * 0.05);
        cairo_curve_to(cr, hx + headR * 0.5, hy - headR * 0.55, hx - headR * 0.5, hy - headR * 0.55, hx - headR * 1.02, hy - headR * 0.05);
        blob(cr, hair, ink, line);
    } else if (hairStyle != "bald") {
        // Any style other than "spiky" and "bald" gets this cap of hair, so an unknown name looks
        // like "short". Long hair starts lower, beside the cheeks.
        cairo_move_to(cr, hx - headR * 1.06, hy + headR * (hairStyle == "long" ? 0.35 : -0.05));
        cairo_curve_to(cr, hx - headR * 1.2, hy - headR * 1.5, hx + headR * 1.2, hy - headR * 1.5, hx + headR * 1.06,
                       hy + headR * (hairStyle == "long" ? 0.35 : -0.05));
        // The way back forms the fringe; only its middle moves with the sway, so the sides stay
        // fixed to the head.
        cairo_curve_to(cr, hx + headR * 0.7, hy - headR * 0.45, hx + sway, hy - headR * 0.75, hx - headR * 0.2 + sway, hy - headR * 0.45);
        cairo_curve_to(cr, hx - headR * 0.6, hy - headR * 0.6, hx - headR * 0.9, hy - headR * 0.3, hx - headR * 1.06,
                       hy + headR * (hairStyle == "long" ? 0.35 : -0.05));
        blob(cr, hair, ink, line);
        if (hairStyle == "bun") {
            ellipse(cr, hx + headR * 0.2, hy - headR * 1.25, headR * 0.38, headR * 0.32);
            blob(cr, hair, ink, line);
        }
    }
    if (hasExtra(look, "cap")) {
        cairo_move_to(cr, hx - headR * 0.95, hy - headR * 0.35);
        cairo_curve_to(cr, hx - headR * 0.9, hy - headR * 1.35, hx + headR * 0.9, hy - headR * 1.35, hx + headR * 0.95, hy - headR * 0.35);
        cairo_close_path(cr);
        blob(cr, accent, ink, line);
        cairo_move_to(cr, hx + headR * 0.3, hy - headR * 0.45);
        cairo_line_to(cr, hx + headR * 1.55, hy - headR * 0.35);
        cairo_line_to(cr, hx + headR * 0.9, hy - headR * 0.2);
        cairo_close_path(cr);
        blob(cr, shade(accent, 0.7), ink, line);
    }
    if (hasExtra(look, "bow")) {
        for (int side : {-1, 1}) {
            // Both loops share this corner, which makes the knot of the bow.
            cairo_move_to(cr, hx + headR * 0.55, hy - headR * 0.95);
            cairo_line_to(cr, hx + headR * 0.55 + side * headR * 0.45, hy - headR * 1.25);
            cairo_line_to(cr, hx + headR * 0.55 + side * headR * 0.45, hy - headR * 0.65);
            cairo_close_path(cr);
            blob(cr, accent, ink, line);
        }
    }
    // Face, looking the way the body leans.
    double gaze = pose.lean * headR * 0.5;
    // Without an "eyes" colour the pupils take the outline colour.
    Colour pupil = colour(look, "eyes", ink);
    for (int side : {-1, 1}) {
        // The eyes shift a little with the gaze and the pupils further still, so the figure looks
        // the way it leans.
        double ex = hx + side * headR * 0.36 + gaze * 0.3, ey = hy + headR * 0.02;
        if (pose.eyes == 0) {
            ellipse(cr, ex, ey, headR * 0.16, headR * 0.22);
            blob(cr, white, ink, line * 0.8);
            ellipse(cr, ex + gaze * 0.25, ey + headR * 0.03, headR * 0.08, headR * 0.11);
            setColour(cr, pupil);
            cairo_fill(cr);
        } else if (pose.eyes == 1) {
            // The upper part of a circle, which reads as a closed eye.
            cairo_arc(cr, ex, ey + headR * 0.08, headR * 0.14, M_PI * 1.1, M_PI * 1.9);
            setColour(cr, ink);
            cairo_set_line_width(cr, line * 1.2);
            cairo_stroke(cr);
        } else {
            setColour(cr, ink);
            cairo_set_line_width(cr, line * 1.2);
            double d = headR * 0.12;
            // Two crossing strokes in one path make an X for an eye.
            cairo_move_to(cr, ex - d, ey - d);
            cairo_line_to(cr, ex + d, ey + d);
            cairo_move_to(cr, ex + d, ey - d);
            cairo_line_to(cr, ex - d, ey + d);
            cairo_stroke(cr);
        }
    }
    if (hasExtra(look, "glasses")) {
        setColour(cr, ink);
        cairo_set_line_width(cr, line);
        for (int side : {-1, 1}) {
            // The offsets 0.36 and gaze * 0.3 repeat those of the eyes and must change with them,
            // or the lenses would slip off.
            cairo_rectangle(cr, hx + side * headR * 0.36 + gaze * 0.3 - headR * 0.24, hy - headR * 0.2, headR * 0.48, headR * 0.4);
            cairo_stroke(cr);
        }
    }
    double my = hy + headR * 0.5, mx = hx + gaze * 0.3;
    setColour(cr, ink);
    cairo_set_line_width(cr, line * 1.2);
    if (pose.mouth == 0) {
        // With y growing downward these angles cover the bottom of the circle, so the corners turn
        // up; the frown below uses the top.
        cairo_arc(cr, mx, my - headR * 0.15, headR * 0.25, M_PI * 0.2, M_PI * 0.8);
        cairo_stroke(cr);
    } else if (pose.mouth == 2) {
        cairo_arc(cr, mx, my + headR * 0.18, headR * 0.22, M_PI * 1.2, M_PI * 1.8);
        cairo_stroke(cr);
    } else {
        double open = pose.mouth == 3 ? 0.22 : 0.13;
        ellipse(cr, mx, my, headR * 0.2, headR * open);
        blob(cr, parseColour("#7A1020"), ink, line);
    }
    cairo_restore(cr);

    auto rightHand = arm(1, pose.armRight);
    (void)leftHand;
    if (hasExtra(look, "mic")) {
        // The microphone is placed from the hand but stands upright whatever the angle of the arm.
        double x = rightHand.first, y = rightHand.second;
        cairo_rectangle(cr, x - armW * 0.18, y - armW * 1.2, armW * 0.36, armW * 1.2);
        blob(cr, parseColour("#303030"), ink, line * 0.7);
        ellipse(cr, x, y - armW * 1.35, armW * 0.4, armW * 0.4);
        blob(cr, parseColour("#B0B0B8"), ink, line * 0.7);
    }
    if (pose.prop == "book") {
        cairo_rectangle(cr, rightHand.first - armW * 1.6, rightHand.second - armW * 2.2, armW * 2.6, armW * 2.0);
        blob(cr, parseColour("#2E7D32"), ink, line);
        useFace(cr, Face::Bold, armW * 1.1);
        setColour(cr, white);
        cairo_move_to(cr, rightHand.first - armW * 1.25, rightHand.second - armW * 0.75);
        cairo_show_text(cr, "1+1");
    } else if (pose.prop == "thumb") {
        cairo_rectangle(cr, rightHand.first - armW * 0.15, rightHand.second - armW * 1.3, armW * 0.3, armW * 0.8);
        blob(cr, skin, ink, line);
    }

    // Popping the group also brings back the state from before the push, so the transforms of the
    // pose end here and the finished picture is painted in plain frame coordinates.
    cairo_pattern_t* drawn = cairo_pop_group(cr);
    cairo_set_source(cr, drawn);
    cairo_paint(cr);
    if (pose.tint.a > 0) {
        // The tint lies only on what the figure covers.
        setColour(cr, pose.tint);
        cairo_mask(cr, drawn);
    }
    // The pattern belongs to this function after the pop, and is released only once both the paint
    // and the mask have used it.
    cairo_pattern_destroy(drawn);
    cairo_restore(cr);
}

}  // namespace contentgen
